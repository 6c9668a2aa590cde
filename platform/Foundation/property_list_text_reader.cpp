// The text ("OpenStep") property-list format, as string tables and
// injection filters are often written:
//   { Filter = { Bundles = ( "com.apple.springboard" ); }; }
//   /* comment */ "KEY" = "value";   // a string table: a dictionary
// Every value is a string, data, an array or a dictionary. The file must be
// well-formed UTF-8 (or UTF-16): a byte of another encoding could not be
// written back as it was, so such a file is refused.
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_readers.h>

#include <cctype>

namespace Foundation {

namespace {

using detail::PropertyListEntry;

// Unquoted strings are runs of these characters: letters and digits as std::isalnum reports them,
// plus _ $ + / : . -. Any other byte, such as a space, quote, '=', ';' or brace, ends the run.
bool isUnquotedCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           (c && std::string_view("_$+/:.-").find(c) != std::string_view::npos);
}

// -1 marks a byte that is not a hex digit; callers test the sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when c lies in the 1024 code units from `first`. 0xD800 selects the high surrogates
// D800–DBFF, and 0xDC00 the low ones DC00–DFFF.
bool isSurrogate(char32_t c, char32_t first) {
    return c >= first && c <= first + 0x3FF;
}

// The characters of a quoted string's inside, its escapes decoded; none for
// an escape that stands for no character (a lone surrogate).
std::optional<std::string> decodeQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    auto hexUnit = [&]() -> std::optional<char32_t> {
        char32_t unit = 0;
        int digits = 0;
        for (; digits < 4 && at < text.size() && hexValue(text[at]) >= 0; ++digits)
            unit = unit << 4 | hexValue(text[at++]);
        if (digits == 0) return std::nullopt;
        return unit;
    };
    while (at < text.size()) {
        // Each run of bytes between backslashes is copied in one append.
        size_t run = text.find('\\', at);
        if (run == std::string_view::npos) run = text.size();
        out.append(text.substr(at, run - at));
        at = run;
        if (at == text.size()) break;
        char escaped = text[at + 1];
        // Skips both the backslash and the escape letter; hexUnit then reads from just after the
        // letter.
        at += 2;
        switch (escaped) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'U':
        case 'u': {
            std::optional<char32_t> unit = hexUnit();
            if (!unit) {
                out += escaped;
                break;
            }
            char32_t code = *unit;
            if (isSurrogate(code, 0xD800)) {
                std::string_view next = text.substr(at, 2);
                if (next != "\\U" && next != "\\u") return std::nullopt;
                at += 2;
                std::optional<char32_t> low = hexUnit();
                if (!low || !isSurrogate(*low, 0xDC00)) return std::nullopt;
                code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            } else if (isSurrogate(code, 0xDC00)) {
                // A low surrogate with no high one before it stands for no character, so the whole
                // string is refused.
                return std::nullopt;
            }
            appendUTF8(out, code);
            break;
        }
        default:
            if (escaped >= '0' && escaped <= '7') {
                // Up to three octal digits: a character code of the legacy
                // 8-bit encoding, which agrees with ASCII and is taken as
                // Latin-1 above it.
                char32_t code = static_cast<char32_t>(escaped - '0');
                // At most three octal digits are taken in all. "\101" gives 65 ('A'), and in
                // "\1018" the '8' stays a literal character.
                for (int digits = 1; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++digits)
                    code = code * 8 + static_cast<char32_t>(text[at++] - '0');
                appendUTF8(out, code);
            } else {
                out += escaped;  // \" \' \\ and anything else stand for themselves
            }
        }
    }
    return out;
}

// A recursive-descent reader that appends nodes to the builder in document order as pos_ moves
// forward. Each method returns false on anything it refuses, and that false travels up to read and
// from there to readTextPropertyList.
class TextReader {
public:
    // The builder writes straight into parts.nodes, while text_ views parts.buffer, which must not
    // change during the read.
    TextReader(PropertyListTree::Parts& parts, size_t start)
        : text_(parts.buffer), pos_(start), builder_(parts.nodes) {}

    bool read() {
        // UTF-8 is checked once over the whole buffer before any node is made. Input that is
        // empty, or holds only space and comments, is refused.
        if (!isWellFormedUTF8(text_) || !skipSpace() || atEnd()) return false;
        // A first value that is not a container or data is either a lone string or the first key
        // of a string table; it is read once to find out which.
        if (peek() != '{' && peek() != '(' && peek() != '<') {
            size_t start = pos_;
            size_t nodes = builder_.size();
            if (!string() || !skipSpace()) return false;
            // A single string that fills the file is the whole property list.
            if (atEnd()) return true;
            if (peek() != '=' && peek() != ';') return false;
            // A string table: entries without the outer braces.
            builder_.nodes().resize(nodes);
            pos_ = start;
            // A braceless dictionary begins at its first key, with no delimiter to skip.
            if (!builder_.open(PropertyListType::dictionary, at(), at())) return false;
            return entries(false);
        }
        return value() && skipSpace() && atEnd();
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    uint32_t at() const { return static_cast<uint32_t>(pos_); }

    // Skips white space and comments; false inside a comment left open.
    bool skipSpace() {
        while (!atEnd()) {
            char c = peek();
            // The byte is cast to unsigned char so that UTF-8 bytes above 0x7F do not reach
            // std::isspace as negative values.
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                size_t newline = text_.find('\n', pos_);
                // A line comment runs through its newline, or to the end of a file that has none.
                pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                size_t close = text_.find("*/", pos_ + 2);
                // A block comment that is never closed refuses the whole file.
                if (close == std::string_view::npos) return false;
                pos_ = close + 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool value() {
        switch (peek()) {
        case '{': return dictionary();
        case '(': return array();
        case '<': return data();
        default: return string();
        }
    }

    bool dictionary() {
        // The dictionary's inside begins just past '{'; close later sets its end at '}'.
        if (!builder_.open(PropertyListType::dictionary, at(), at() + 1)) return false;
        ++pos_;
        return entries(true);
    }

    // `key = value;` entries up to the closing brace, or up to the end for a
    // string table. A lone `key;` maps the key to itself; the last entry may
    // leave out its semicolon.
    bool entries(bool braces) {
        // count counts entries, not nodes: a key and its value count once.
        uint32_t count = 0;
        for (;;) {
            if (!skipSpace()) return false;
            if (atEnd()) {
                if (braces) return false;
                builder_.close(count, at(), at());
                return true;
            }
            if (braces && peek() == '}') {
                builder_.close(count, at(), at() + 1);
                ++pos_;
                return true;
            }
            size_t key = builder_.size();
            if (!string() || !skipSpace() || atEnd()) return false;
            if (peek() == ';') {
                // The entry is copied, not referenced, because add may reallocate the vector and
                // leave a reference into it dangling.
                PropertyListEntry same = builder_.nodes()[key];
                builder_.add(same);
            } else {
                if (peek() != '=') return false;
                ++pos_;
                if (!skipSpace() || atEnd() || !value() || !skipSpace()) return false;
            }
            ++count;
            // Only a string table may end right after an entry; with braces, the file needs its
            // '}'.
            if (atEnd()) {
                if (braces) return false;
                builder_.close(count, at(), at());
                return true;
            }
            // A ';' is consumed, while a '}' is left for the next turn to close. So "{a=b}" is
            // taken and "{a=b c=d}" is refused.
            if (peek() == ';') ++pos_;
            else if (!braces || peek() != '}') return false;
        }
    }

    bool array() {
        if (!builder_.open(PropertyListType::array, at(), at() + 1)) return false;
        ++pos_;
        uint32_t count = 0;
        for (;;) {
            if (!skipSpace() || atEnd()) return false;
            if (peek() == ')') {
                builder_.close(count, at(), at() + 1);
                ++pos_;
                return true;
            }
            if (!value() || !skipSpace() || atEnd()) return false;
            ++count;
            // A comma just before ')' is accepted, so "(a, b,)" holds two items, while "(a b)" is
            // refused.
            if (peek() == ',') ++pos_;
            else if (peek() != ')') return false;
        }
    }

    // <0fbd771c 2735ae>
    bool data() {
        PropertyListEntry entry;
        entry.type = PropertyListType::data;
        entry.spelling = PropertyListSpelling::hex;
        entry.elementBegin = at();
        entry.begin = at() + 1;
        ++pos_;
        // Counts hex digits, ignoring white space between them. "<0fbd 771c>" holds eight digits,
        // making four bytes, and "<abc>" is refused for its odd count.
        size_t digits = 0;
        for (; !atEnd(); ++pos_) {
            char c = peek();
            if (c == '>') {
                if (digits % 2 != 0) return false;
                // The spelling spans the digits with their spaces; decodeHexData skips the spaces
                // later.
                entry.end = at();
                entry.elementEnd = at() + 1;
                ++pos_;
                builder_.add(entry);
                return true;
            }
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            if (hexValue(c) < 0) return false;
            ++digits;
        }
        return false;
    }

    bool string() {
        if (atEnd()) return false;
        PropertyListEntry entry;
        entry.type = PropertyListType::string;
        entry.elementBegin = at();
        char quote = peek();
        if (quote != '"' && quote != '\'') {
            while (!atEnd() && isUnquotedCharacter(peek())) ++pos_;
            // Refuses when no unquoted character stands at pos_, as for '=' or ')' where a value
            // is expected.
            if (at() == entry.elementBegin) return false;
            entry.begin = entry.elementBegin;
            entry.end = entry.elementEnd = at();
            builder_.add(entry);
            return true;
        }
        entry.begin = at() + 1;
        // A backslash skips the next byte, so \" does not end the string. The spelling becomes
        // quoted only when an escape is present; otherwise it stays plain and is used as it lies.
        for (size_t i = pos_ + 1; i < text_.size(); ++i) {
            if (text_[i] == '\\') {
                entry.spelling = PropertyListSpelling::quoted;
                ++i;
                continue;
            }
            if (text_[i] != quote) continue;
            entry.end = static_cast<uint32_t>(i);
            entry.elementEnd = entry.end + 1;
            pos_ = i + 1;
            // The decoding here only checks that the string stands for characters; its result is
            // dropped, and the string is decoded again when asked for, through decodeTextString.
            if (entry.spelling == PropertyListSpelling::quoted &&
                !decodeQuoted(text_.substr(entry.begin, entry.end - entry.begin)))
                return false;
            builder_.add(entry);
            return true;
        }
        // A string whose closing quote never comes is refused.
        return false;
    }

    std::string_view text_;
    size_t pos_;
    PropertyListTreeBuilder builder_;
};

}  // namespace

// start is the offset past any byte-order mark and leading space that decodeText found.
bool readTextPropertyList(PropertyListTree::Parts& parts, size_t start) {
    return TextReader(parts, start).read();
}

std::string decodeTextString(std::string_view spelled) {
    // Gives an empty string when the spelling stands for no character; strings this reader
    // accepted were already checked to decode.
    return decodeQuoted(spelled).value_or(std::string());
}

// Turns pairs of hex digits into bytes, skipping any other character: "0f bd" gives 0x0F 0xBD. A
// final unpaired digit is dropped.
std::string decodeHexData(std::string_view spelled) {
    std::string bytes;
    int high = -1;
    for (char c : spelled) {
        int digit = hexValue(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes += static_cast<char>(high << 4 | digit);
            high = -1;
        }
    }
    return bytes;
}

}  // namespace Foundation
