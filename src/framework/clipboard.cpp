/*
 * Moves text between SDL's UTF-8 clipboard and Windows-1252 strings, giving up early unless SDL's
 * video subsystem is running.
 */
#include "framework/clipboard.h"

#include <SDL.h>

#include "platform/text_encoding.h"

namespace Sexy {

std::string GetClipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return {};
    std::string text = platform::Utf8ToCp1252(utf8);
    // SDL allocated this text, so SDL_free must release it, after the conversion.
    SDL_free(utf8);
    return text;
}

bool SetClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(platform::Cp1252ToUtf8(text).c_str()) == 0;
}

}  // namespace Sexy
