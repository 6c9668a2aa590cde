#include <Foundation/property_list_nesting.h>

#include <algorithm>
#include <cctype>

namespace Foundation {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool holdsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

}  // namespace

bool xmlPropertyListIsSafeToParse(std::string_view utf8) {
    int depth = 0;
    size_t keyStart = std::string_view::npos;  // set while inside <key>
    // Keys need looking at only when the text holds U+0000 at all.
    bool watchKeys = holdsNul(utf8);
    size_t pos = 0;
    for (;;) {
        size_t open = utf8.find('<', pos);
        if (open == std::string_view::npos) return keyStart == std::string_view::npos || !holdsNul(utf8.substr(keyStart));
        if (open + 2 >= utf8.size()) return false;  // unreadable anyway
        char next = utf8[open + 1];
        if (next == '!' || next == '?') {
            std::string_view rest = utf8.substr(open);
            std::string_view end = rest.starts_with("<!--") ? "-->" : rest.starts_with("<![CDATA[") ? "]]>" : ">";
            size_t close = utf8.find(end, open + 2);
            if (close == std::string_view::npos) return false;
            pos = close + end.size();
            continue;
        }
        // Only tags whose names start like "dict", "array" or "key" matter;
        // the rest are passed over without looking for their end.
        char first = static_cast<char>((next == '/' ? utf8[open + 2] : next) | 0x20);
        pos = open + 1;
        if (first != 'd' && first != 'a' && (first != 'k' || !watchKeys)) continue;

        size_t close = utf8.find('>', open + 1);
        if (close == std::string_view::npos) return false;
        pos = close + 1;
        std::string_view tag = utf8.substr(open + 1, close - open - 1);
        bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        // Attributes may hide a '>' in quotes: such a tag never counts as
        // self-closing.
        bool selfClosing = !closing && tag.ends_with('/') && tag.find_first_of("\"'") == std::string_view::npos;
        if (startsWithIgnoringCase(tag, "key")) {
            if (closing && keyStart != std::string_view::npos) {
                if (holdsNul(utf8.substr(keyStart, open - keyStart))) return false;
                keyStart = std::string_view::npos;
            } else if (!closing && !selfClosing && keyStart == std::string_view::npos) {
                keyStart = pos;
            }
        } else if (startsWithIgnoringCase(tag, "dict") || startsWithIgnoringCase(tag, "array")) {
            if (closing) depth = std::max(0, depth - 1);
            else if (!selfClosing && ++depth > propertyListMaximumNesting) return false;
        }
    }
}

}  // namespace Foundation
