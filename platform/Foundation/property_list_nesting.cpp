#include <Foundation/property_list_nesting.h>

#include <algorithm>
#include <cstring>

namespace Foundation {

namespace {

// Tag names are compared as libplist does not care about case; `prefix` is
// lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != prefix[i]) return false;
    return true;
}

bool holdsNul(std::string_view text) {
    return std::memchr(text.data(), 0, text.size()) != nullptr;
}

}  // namespace

bool xmlPropertyListIsSafeToParse(std::string_view utf8) {
    const char* const begin = utf8.data();
    const char* const end = begin + utf8.size();
    int depth = 0;
    const char* keyStart = nullptr;  // set while inside <key>
    // Keys need looking at only when the text holds U+0000 at all.
    const bool watchKeys = holdsNul(utf8);
    // Every level opens with "<dict>" or "<array>" at least: a shorter text
    // can't nest past the limit.
    constexpr size_t shortestOpening = std::string_view("<dict>").size();
    if (!watchKeys && utf8.size() < (propertyListMaximumNesting + 1) * shortestOpening) return true;
    const char* at = begin;
    for (;;) {
        const char* open = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!open) return !keyStart || !holdsNul({keyStart, static_cast<size_t>(end - keyStart)});
        if (end - open <= 2) return false;  // unreadable anyway
        char next = open[1];
        if (next == '!' || next == '?') {
            std::string_view rest(open, static_cast<size_t>(end - open));
            std::string_view terminator = rest.starts_with("<!--")        ? "-->"
                                          : rest.starts_with("<![CDATA[") ? "]]>"
                                                                          : ">";
            size_t close = rest.find(terminator, 2);
            if (close == std::string_view::npos) return false;
            at = open + close + terminator.size();
            continue;
        }
        // Only tags whose names start like "dict", "array" or "key" matter;
        // the rest are passed over without looking for their end.
        char first = static_cast<char>((next == '/' ? open[2] : next) | 0x20);
        at = open + 1;
        if (first != 'd' && first != 'a' && (first != 'k' || !watchKeys)) continue;

        const char* close = static_cast<const char*>(std::memchr(at, '>', static_cast<size_t>(end - at)));
        if (!close) return false;
        at = close + 1;
        std::string_view tag(open + 1, static_cast<size_t>(close - open - 1));
        bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        // Attributes may hide a '>' in quotes: such a tag never counts as
        // self-closing.
        bool selfClosing = !closing && tag.ends_with('/') && tag.find_first_of("\"'") == std::string_view::npos;
        if (first == 'k') {
            if (!startsWithIgnoringCase(tag, "key")) continue;
            if (closing && keyStart) {
                if (holdsNul({keyStart, static_cast<size_t>(open - keyStart)})) return false;
                keyStart = nullptr;
            } else if (!closing && !selfClosing && !keyStart) {
                keyStart = at;
            }
        } else if (startsWithIgnoringCase(tag, "dict") || startsWithIgnoringCase(tag, "array")) {
            if (closing) depth = std::max(0, depth - 1);
            else if (!selfClosing && ++depth > propertyListMaximumNesting) return false;
        }
    }
}

}  // namespace Foundation
