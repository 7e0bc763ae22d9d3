// What the online service's stand-in logged of a posted solution, decrypted as the service would.
#pragma once

#include <string>
#include <utility>

#include "build_settings.h"
#include "data/blob.h"

namespace test {

inline std::string FromBase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t v = digits.find(c);
        if (v == std::string::npos)
            break;
        bits = bits << 6 | uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += char((bits >> count) & 0xFF);
        }
    }
    return out;
}

// The userfile part of a logged post: its file name and its decrypted content.
inline std::pair<std::string, std::string> PostedSolution(const std::string& requestJson) {
    const std::string fileKey = "\"filename\": \"";
    const size_t at = requestJson.find(fileKey);
    if (at == std::string::npos)
        return {};
    const size_t nameStart = at + fileKey.size();
    const std::string name = requestJson.substr(nameStart, requestJson.find('"', nameStart) - nameStart);
    const std::string contentKey = "\"content\": \"";
    const size_t contentStart = requestJson.find(contentKey, nameStart) + contentKey.size();
    const std::string blob =
        FromBase64(requestJson.substr(contentStart, requestJson.find('"', contentStart) - contentStart));
    auto plain = DecryptBlob(qp2::build::kResultPhrase, blob);
    return {name, plain ? std::string(plain->begin(), plain->end()) : "<undecryptable>"};
}

}  // namespace test
