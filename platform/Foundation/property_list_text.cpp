/*
 * Parses the text property-list format into Foundation objects with a recursive-descent TextParser
 * that walks a string_view by a byte position. parseDocument decides whether the text is one
 * string, a string table (entries without braces) or a single value. parseValue dispatches to
 * containers, hex data or strings, so every scalar comes out as an NSString. A depth counter
 * shared by all levels refuses nesting past propertyListMaximumNesting. Any syntax error anywhere
 * makes the whole result nil.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_nesting.h>
#include <Foundation/property_list_text.h>

#include <cctype>
#include <optional>
#include <string>

namespace Foundation {

namespace {

bool isUnquotedCharacter(char c) {
    // Bytes allowed in an unquoted string. isalnum is given an unsigned char so that bytes above
    // 0x7F are not passed as negative values.
    return std::isalnum(static_cast<unsigned char>(c)) || (c && std::string_view("_$+/:.-").find(c) != std::string_view::npos);
}

// Returns -1 for any non-hex byte, and callers use that as the test for a digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class TextParser {
public:
    TextParser(std::string_view text, bool mutableContainers) : text_(text), mutableContainers_(mutableContainers) {}

    objc::Strong<objc_object> parseDocument() {
        // Text that is empty or holds only white space and comments has no value.
        if (!skipSpace() || atEnd()) return nil;
        if (peek() != '{' && peek() != '(' && peek() != '<') {
            // The position is kept so that, on finding a string table, the first key can be read
            // again as an entry.
            size_t start = pos_;
            std::optional<std::string> first = parseString();
            if (!first || !skipSpace()) return nil;
            // A lone string, such as `hello`, is the whole document. Text like `a b` fails at the
            // check below.
            if (atEnd()) return NSStringFromStd(*first);
            if (peek() != '=' && peek() != ';') return nil;
            // A string table: entries without the outer braces.
            pos_ = start;
            // The implicit table counts as one level, just as braces would in parseContainer, so
            // both forms leave the same depth for nested containers.
            depth_ = 1;
            objc::Strong<NSDictionary> table = makeDictionary();
            return parseEntries(table, false) ? table : nil;
        }
        objc::Strong<objc_object> value = parseValue();
        // Anything other than white space or comments after the value fails the whole document.
        if (!value || !skipSpace() || !atEnd()) return nil;
        return value;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Precondition: not at the end; every caller checks atEnd first.
    char peek() const { return text_[pos_]; }

    objc::Strong<NSDictionary> makeDictionary() const {
        return mutableContainers_ ? makeInstance<NSDictionary>(NSMutableDictionary::cls())
                                  : makeInstance<NSDictionary>(NSDictionary::cls());
    }

    // Skips white space and comments; false inside a comment left open.
    bool skipSpace() {
        while (!atEnd()) {
            char c = peek();
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                // A `//` comment with no newline after it runs to the end of the text.
                size_t newline = text_.find('\n', pos_);
                pos_ = newline == std::string_view::npos ? text_.size() : newline + 1;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                size_t close = text_.find("*/", pos_ + 2);
                if (close == std::string_view::npos) return false;
                pos_ = close + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Deeper nesting is refused rather than allowed to exhaust the stack.
    objc::Strong<objc_object> parseContainer() {
        // Checked before incrementing, so with a limit of 512 a container opened at depth 512 is
        // refused.
        if (depth_ >= propertyListMaximumNesting) return nil;
        ++depth_;
        objc::Strong<objc_object> value;
        // The caller has seen `{` or `(` here; consuming it decides which kind of container to
        // parse.
        if (text_[pos_++] == '{') {
            objc::Strong<NSDictionary> dictionary = makeDictionary();
            if (parseEntries(dictionary, true)) value = dictionary;
        } else {
            value = parseArray();
        }
        // There is no early return above, so the depth is restored on failure as well as on
        // success.
        --depth_;
        return value;
    }

    objc::Strong<objc_object> parseValue() {
        switch (peek()) {
        case '{':
        case '(':
            return parseContainer();
        case '<':
            ++pos_;
            return parseData();
        default:
            // Any other byte must begin a string. Something like `)` or `=` in value position
            // makes parseString fail.
            std::optional<std::string> text = parseString();
            return text ? NSStringFromStd(*text) : nil;
        }
    }

    // `key = value;` entries up to the closing brace, or up to the end for a
    // string table. A lone `key;` maps the key to itself; the last entry may
    // leave out its semicolon.
    bool parseEntries(NSDictionary* dictionary, bool braces) {
        for (;;) {
            if (!skipSpace()) return false;
            if (atEnd()) return !braces;
            if (braces && peek() == '}') {
                ++pos_;
                return true;
            }
            std::optional<std::string> key = parseString();
            // A key holding U+0000 could not be written again.
            if (!key || key->find('\0') != std::string::npos || !skipSpace() || atEnd()) return false;
            objc::Strong<objc_object> value;
            if (peek() == ';') {
                // `a;` stores the string "a" under the key "a".
                value = objc::Strong<objc_object>(NSStringFromStd(*key));
            } else {
                if (peek() != '=') return false;
                ++pos_;
                if (!skipSpace() || atEnd()) return false;
                value = parseValue();
                if (!value || !skipSpace()) return false;
            }
            dictionary->set(NSStringFromStd(*key), value);
            // Running out of text right after a value ends only a string table; inside braces it
            // is an error.
            if (atEnd()) return !braces;
            // The semicolon is optional only before `}`. In a string table, anything but `;` after
            // a value fails.
            if (peek() == ';') ++pos_;
            else if (!braces || peek() != '}') return false;
        }
    }

    // Items are separated by commas, and a trailing comma is accepted: `(a, b,)` gives [a, b] and
    // `()` gives an empty array.
    objc::Strong<objc_object> parseArray() {
        objc::Strong<NSArray> array = mutableContainers_ ? makeInstance<NSArray>(NSMutableArray::cls())
                                                         : makeInstance<NSArray>(NSArray::cls());
        for (;;) {
            if (!skipSpace() || atEnd()) return nil;
            if (peek() == ')') {
                ++pos_;
                return array;
            }
            objc::Strong<objc_object> value = parseValue();
            if (!value || !skipSpace() || atEnd()) return nil;
            array->objects.push_back(std::move(value));
            if (peek() == ',') ++pos_;
            else if (peek() != ')') return nil;
        }
    }

    // <0fbd771c 2735ae>
    objc::Strong<objc_object> parseData() {
        std::string bytes;
        // Holds the first nibble of a byte until its second digit arrives, and -1 when no nibble
        // is pending.
        int high = -1;
        for (; !atEnd(); ++pos_) {
            char c = peek();
            if (c == '>') {
                ++pos_;
                // An odd number of digits leaves a nibble pending and fails. For example, `<0fbd>`
                // gives bytes 0x0F 0xBD, while `<0fb>` gives nil.
                return high < 0 ? NSDataFromBytes(bytes) : nil;
            }
            // White space may appear anywhere, even between the two digits of one byte: `<0 f>` is
            // the single byte 0x0F.
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            int digit = hexValue(c);
            if (digit < 0) return nil;
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high << 4 | digit);
                high = -1;
            }
        }
        // Data with no closing `>` fails.
        return nil;
    }

    std::optional<std::string> parseString() {
        if (atEnd()) return std::nullopt;
        char c = peek();
        if (c == '"' || c == '\'') return parseQuoted(c);
        size_t start = pos_;
        while (!atEnd() && isUnquotedCharacter(peek())) ++pos_;
        // A zero-length unquoted run means the byte cannot start a string.
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<std::string> parseQuoted(char quote) {
        // The opening quote is consumed here. The other quote character inside the string is an
        // ordinary byte.
        ++pos_;
        std::string out;
        while (!atEnd()) {
            // Plain characters up to the next quote or escape, in one piece.
            size_t run = pos_;
            while (run < text_.size() && text_[run] != quote && text_[run] != '\\') ++run;
            out.append(text_.substr(pos_, run - pos_));
            pos_ = run;
            if (atEnd()) break;
            char c = text_[pos_++];
            if (c == quote) return out;
            // A backslash as the last byte of the text leaves the string unterminated.
            if (atEnd()) return std::nullopt;
            char escaped = text_[pos_++];
            switch (escaped) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            case 'U':
            // When no hex digits follow, only the letter is kept: `\Uzz` gives "Uzz".
            case 'u': appendUnicodeEscape(out, escaped); break;
            default:
                if (escaped >= '0' && escaped <= '7') appendOctalEscape(out, escaped);
                else out += escaped;  // \" \' \\ and anything else stand for themselves
            }
        }
        return std::nullopt;
    }

    // Up to four hexadecimal digits after \U; a surrogate pair may be written
    // as two escapes.
    std::optional<char32_t> readHexUnit() {
        char32_t unit = 0;
        int digits = 0;
        // Reads at most four digits, and any further digits stay as text: `\U12345` gives U+1234
        // followed by "5".
        for (; digits < 4 && !atEnd() && hexValue(peek()) >= 0; ++digits) unit = unit << 4 | hexValue(text_[pos_++]);
        if (digits == 0) return std::nullopt;
        return unit;
    }

    void appendUnicodeEscape(std::string& out, char letter) {
        std::optional<char32_t> unit = readHexUnit();
        if (!unit) {
            out += letter;
            return;
        }
        char32_t codePoint = *unit;
        std::string_view next = text_.substr(pos_, 2);
        // A high surrogate followed by another escape is combined with it. For example,
        // `\UD83D\UDE00` gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && (next == "\\U" || next == "\\u")) {
            size_t mark = pos_;
            pos_ += 2;
            std::optional<char32_t> low = readHexUnit();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (*low - 0xDC00);
            else pos_ = mark;
        }
        appendUTF8(out, codePoint);
    }

    // Up to three octal digits: a character code of the legacy 8-bit
    // encoding, which agrees with ASCII and is taken as Latin-1 above it.
    void appendOctalEscape(std::string& out, char first) {
        char32_t code = static_cast<char32_t>(first - '0');
        for (int digits = 1; digits < 3 && !atEnd() && peek() >= '0' && peek() <= '7'; ++digits)
            code = code * 8 + static_cast<char32_t>(text_[pos_++] - '0');
        appendUTF8(out, code);
    }

    // Not owned; the text must outlive the parser, which parseTextPropertyList guarantees by using
    // it as a temporary.
    std::string_view text_;
    // Index of the next unread byte.
    size_t pos_ = 0;
    // Number of containers open at the current point, including a string table's implicit
    // dictionary.
    int depth_ = 0;
    bool mutableContainers_;
};

}  // namespace

objc::Strong<objc_object> parseTextPropertyList(std::string_view utf8, bool mutableContainers) {
    // Uses a fresh parser for each call, so no position or depth carries over between documents.
    return TextParser(utf8, mutableContainers).parseDocument();
}

}  // namespace Foundation
