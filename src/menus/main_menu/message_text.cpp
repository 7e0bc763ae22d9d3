/*
 * Looks menu texts up by key and fills their placeholders in one left-to-right pass, so an
 * inserted argument is not itself searched for placeholders.
 */
#include "menus/main_menu/message_text.h"

#include "data/text_table.h"

std::string MenuText(const std::string& key) {
    return g_TextTable ? g_TextTable->GetText(key) : key;
}

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' that ends the text has no following character to read, so it is copied as it is.
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[i + 1];
        if (c == '%') {
            out += '%';
            ++i;
        } else if (c == 's') {
            if (next < args.size())
                out += args[next++];
            ++i;
        } else {
            out += '%';
        }
    }
    return out;
}
