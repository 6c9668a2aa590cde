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
    size_t pos = 0;
    for (;;) {
        size_t open = utf8.find('<', pos);
        if (open == std::string_view::npos) return keyStart == std::string_view::npos || !holdsNul(utf8.substr(keyStart));
        std::string_view rest = utf8.substr(open);
        std::string_view end = ">";
        if (rest.starts_with("<!--")) end = "-->";
        else if (rest.starts_with("<![CDATA[")) end = "]]>";
        size_t close = utf8.find(end, open + 1);
        if (close == std::string_view::npos) return false;  // unreadable anyway
        pos = close + end.size();
        if (end != ">" || rest.starts_with("<?") || rest.starts_with("<!")) continue;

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
