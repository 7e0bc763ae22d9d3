// Texts of the text table that carry placeholders for the menu's messages.
#pragma once

#include <string>
#include <vector>

// The text of a key, or the key itself where there is no text table.
std::string MenuText(const std::string& key);

// Fills a text's placeholders: each "%s" takes the next argument (nothing once they run out),
// "%%" is one '%'; every other '%' stays as it stands. A translated text is data, never a format
// that could read more than it is given.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);
