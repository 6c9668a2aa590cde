/*
 * Reads an XML property list straight into Foundation objects, without building the tree.
 * parseXMLPropertyList runs an XMLReader over UTF-8 text. read takes one value, optionally inside
 * a <plist> wrapper, and valueFor dispatches on each element's tag name; array and dictionary
 * recurse through valueFor, carrying a depth count, and content gathers an element's text with
 * entities and CDATA decoded. Every step shares the single position pos_, which only moves
 * forward, and any nil ends the whole read. A dictionary whose only entry is "CF$UID" with a
 * non-negative integer comes back as a keyed-archiver UID.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_nesting.h>
#include <Foundation/property_list_xml.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Foundation {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only XML white space is trimmed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Four characters make three bytes. White space and '=' are skipped wherever they stand, and any
// other character outside the alphabet refuses the data.
std::optional<std::string> base64Decoded(std::string_view text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (isSpace(c) || c == '=') continue;
        int value = base64Value(c);
        if (value < 0) return std::nullopt;
        bits = bits << 6 | static_cast<uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>(bits >> 8);
            out += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries only 6 bits, less than a byte, so the data is refused.
    if (count == 1) return std::nullopt;
    // Two leftover characters hold 12 bits, giving one byte: "QQ==" makes bits 16 << 6 | 16 =
    // 1040, and 1040 >> 4 = 65 ('A').
    if (count == 2) out += static_cast<char>(bits >> 4);
    if (count == 3) {
        // Three leftover characters hold 18 bits, giving two bytes; the low two bits are dropped.
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>(bits >> 2);
    }
    return out;
}

objc::Strong<objc_object> integerFromText(std::string_view text) {
    text = trimmed(text);
    // The '+' is removed because std::from_chars does not take a leading plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    // Negative numbers are parsed as signed, everything else as unsigned, so values up to 2^64-1
    // are kept. "-5" makes an Integer, while text out of range or with trailing characters makes
    // nil.
    if (text.starts_with('-')) {
        long long value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return nil;
        return NSNumberWithInteger(value);
    }
    unsigned long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return nil;
    return NSNumberWithUnsignedInteger(value);
}

objc::Strong<objc_object> realFromText(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    // The whole trimmed text must parse as a double; any trailing character refuses it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return nil;
    return NSNumberWithDouble(value);
}

class XMLReader {
public:
    XMLReader(std::string_view text, bool mutableContainers) : text_(text), mutableContainers_(mutableContainers) {}

    objc::Strong<objc_object> read() {
        Tag tag;
        if (!nextTag(tag)) return nil;
        // The <plist> wrapper is optional; without it, the first element is the value.
        bool wrapped = tag.name == "plist";
        if (wrapped) {
            // "<plist/>" holds no value, so nothing is read.
            if (tag.selfClosing || !nextTag(tag)) return nil;
        }
        objc::Strong<objc_object> value = valueFor(tag, 0);
        if (!value) return nil;
        // A wrapped value must be followed by </plist>.
        if (wrapped && (!nextTag(tag) || !tag.closing || tag.name != "plist")) return nil;
        // Only white space and markup may follow.
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                ++pos_;
                continue;
            }
            if (!skipMarkup()) return nil;
        }
        return value;
    }

private:
    struct Tag {
        std::string_view name;
        bool closing = false;
        bool selfClosing = false;
    };

    // Skips a comment, processing instruction or declaration at pos_.
    bool skipMarkup() {
        std::string_view rest = text_.substr(pos_);
        std::string_view end;
        if (rest.starts_with("<!--")) end = "-->";
        else if (rest.starts_with("<?")) end = "?>";
        else if (rest.starts_with("<!")) {
            // A declaration with an internal subset ends at "]>".
            size_t close = rest.find('>');
            end = close != std::string_view::npos && rest.substr(0, close).find('[') != std::string_view::npos ? "]>" : ">";
        }
        else return false;
        // The search starts past the "<!" or "<?" that opened the markup.
        size_t close = text_.find(end, pos_ + 2);
        if (close == std::string_view::npos) return false;
        pos_ = close + end.size();
        return true;
    }

    // The next element tag, past white space and markup.
    bool nextTag(Tag& tag) {
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
            // Text where a tag is expected ends the search with a failure.
            if (pos_ >= text_.size() || text_[pos_] != '<') return false;
            if (pos_ + 1 < text_.size() && (text_[pos_ + 1] == '!' || text_[pos_ + 1] == '?')) {
                if (!skipMarkup()) return false;
                continue;
            }
            size_t close = text_.find('>', pos_);
            if (close == std::string_view::npos) return false;
            // Anything after the name is ignored, so <plist version="1.0"> is named plist; in
            // <true/>, the trailing slash marks the tag self-closing.
            std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            tag.closing = inside.starts_with('/');
            if (tag.closing) inside.remove_prefix(1);
            tag.selfClosing = !tag.closing && inside.ends_with('/');
            if (tag.selfClosing) inside.remove_suffix(1);
            size_t nameEnd = 0;
            while (nameEnd < inside.size() && !isSpace(inside[nameEnd])) ++nameEnd;
            tag.name = inside.substr(0, nameEnd);
            // "<>" or "</>" gives an empty name and fails.
            return !tag.name.empty();
        }
    }

    // The text of an element up to its closing tag, entities and CDATA
    // decoded; none when anything else is inside.
    std::optional<std::string> content(const Tag& open) {
        std::string out;
        // A self-closing element holds empty text, so <string/> reads as "".
        if (open.selfClosing) return out;
        for (;;) {
            // Text and entities accumulate: "<string>a&amp;b</string>" gives "a&b".
            size_t next = text_.find_first_of("<&", pos_);
            if (next == std::string_view::npos) return std::nullopt;
            out.append(text_.substr(pos_, next - pos_));
            pos_ = next;
            if (text_[pos_] == '&') {
                if (!appendEntity(out)) return std::nullopt;
                continue;
            }
            std::string_view rest = text_.substr(pos_);
            if (rest.starts_with("<![CDATA[")) {
                size_t end = text_.find("]]>", pos_ + 9);
                if (end == std::string_view::npos) return std::nullopt;
                out.append(text_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
            } else if (rest.starts_with("<!--")) {
                if (!skipMarkup()) return std::nullopt;
            } else {
                // Any other '<' must be the element's own closing tag, so an element nested in a
                // value refuses it.
                Tag close;
                if (!nextTag(close) || !close.closing || close.name != open.name) return std::nullopt;
                return out;
            }
        }
    }

    bool appendEntity(std::string& out) {
        // The ';' must lie within 13 bytes of the '&', which leaves room for names of up to 11
        // characters, such as "#x10FFFF". pos_ moves past the ';' before the name is judged.
        size_t semicolon = text_.substr(pos_, 13).find(';');
        if (semicolon == std::string_view::npos) return false;
        semicolon += pos_;
        std::string_view name = text_.substr(pos_ + 1, semicolon - pos_ - 1);
        pos_ = semicolon + 1;
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.starts_with('#') && name.size() > 1) {
            // "&#65;" and "&#x41;" both give 'A'. An empty digit string, as in "&#x;", or a code
            // above 0x10FFFF refuses the text.
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t code = 0;
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF) return false;
            appendUTF8(out, code);
        } else {
            // Named entities other than the five XML ones are refused.
            return false;
        }
        return true;
    }

    objc::Strong<objc_object> valueFor(const Tag& tag, int depth) {
        // Catches a closing tag in place of a value, as when </dict> follows a <key>.
        if (tag.closing) return nil;
        std::string_view name = tag.name;
        if (name == "dict" || name == "array") {
            // Only containers count toward the limit; their children are read at depth + 1.
            if (depth >= propertyListMaximumNesting) return nil;
            return name == "dict" ? dictionary(tag, depth + 1) : array(tag, depth + 1);
        }
        if (name == "true" || name == "false") {
            // The tag may be <true/> or hold text, which is read and dropped.
            if (!tag.selfClosing && !content(tag)) return nil;
            return NSNumberWithBool(name == "true");
        }
        // The content is read before the tag is judged, so an unknown element is consumed and then
        // gives nil.
        std::optional<std::string> text = content(tag);
        if (!text) return nil;
        if (name == "string") return NSStringFromStd(*text);
        if (name == "integer") return integerFromText(*text);
        if (name == "real") return realFromText(*text);
        if (name == "date") {
            // Seconds since the reference date come from propertyListDateFromText; text it cannot
            // parse gives nil.
            std::optional<double> seconds = propertyListDateFromText(trimmed(*text));
            return seconds ? objc::Strong<objc_object>(NSDateWithTimeIntervalSinceReferenceDate(*seconds)) : nil;
        }
        if (name == "data") {
            std::optional<std::string> bytes = base64Decoded(*text);
            return bytes ? objc::Strong<objc_object>(NSDataFromBytes(*bytes)) : nil;
        }
        return nil;
    }

    objc::Strong<objc_object> array(const Tag& open, int depth) {
        // mutableContainers chooses the mutable classes for every array and dictionary read.
        objc::Strong<NSArray> array = makeInstance<NSArray>(mutableContainers_ ? NSMutableArray::cls() : NSArray::cls());
        if (open.selfClosing) return array;
        for (;;) {
            Tag tag;
            if (!nextTag(tag)) return nil;
            // Only </array> may close an array; any other closing tag refuses it.
            if (tag.closing) return tag.name == "array" ? array : nil;
            objc::Strong<objc_object> item = valueFor(tag, depth);
            if (!item) return nil;
            array->objects.push_back(std::move(item));
        }
    }

    objc::Strong<objc_object> dictionary(const Tag& open, int depth) {
        objc::Strong<NSDictionary> dictionary =
            makeInstance<NSDictionary>(mutableContainers_ ? NSMutableDictionary::cls() : NSDictionary::cls());
        if (open.selfClosing) return dictionary;
        for (;;) {
            Tag tag;
            if (!nextTag(tag)) return nil;
            if (tag.closing) {
                if (tag.name != "dict") return nil;
                break;
            }
            if (tag.name != "key") return nil;
            std::optional<std::string> key = content(tag);
            // Keys holding a NUL byte are refused, and a value element must follow each key.
            if (!key || key->find('\0') != std::string::npos || !nextTag(tag)) return nil;
            objc::Strong<objc_object> value = valueFor(tag, depth);
            if (!value) return nil;
            dictionary->set(NSStringFromStd(*key), value);
        }
        // A dictionary shaped like a UID is returned as the UID in its place.
        if (objc::Strong<objc_object> uid = xmlSpelledUID(dictionary)) return uid;
        return dictionary;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool mutableContainers_;
};

}  // namespace

objc::Strong<objc_object> xmlSpelledUID(NSDictionary* dictionary) {
    if (dictionary->entries.size() != 1 || !NSStringEquals(dictionary->entries[0].key, "CF$UID")) return nil;
    id value = dictionary->entries[0].value;
    std::optional<NSNumberKind> kind = NSNumberKindOf(value);
    // The number is read only after the kind shows it is an NSNumber.
    auto* number = static_cast<NSNumber*>(value);
    if (kind == NSNumberKind::Unsigned || (kind == NSNumberKind::Integer && number->integer >= 0))
        return NSKeyedArchiverUIDWithValue(static_cast<uint64_t>(number->integer));
    return nil;
}

objc::Strong<objc_object> parseXMLPropertyList(std::string_view utf8, bool mutableContainers) {
    return XMLReader(utf8, mutableContainers).read();
}

}  // namespace Foundation
