// Objects written as an XML property list, in the layout the phone's own
// writer uses: one element a line, indented by tabs.
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_objects.h>
#include <Foundation/property_list_writable.h>

#include <charconv>
#include <cmath>

namespace Foundation {

namespace {

// Written once before the root element, which xmlFromPropertyList follows with the closing plist
// tag.
constexpr std::string_view header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

}  // namespace

// Escapes text for element content: "a<b&c" becomes "a&lt;b&amp;c". Quotes need no escape there,
// and every other byte, control characters and zero included, is copied as it is.
void appendXMLText(std::string& out, std::string_view text) {
    std::string repaired;
    // Malformed input is swapped for replacingMalformedUTF8's result, held in `repaired` so that
    // `text` can keep viewing it.
    if (!isWellFormedUTF8(text)) text = repaired = replacingMalformedUTF8(text);
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        // Unescaped runs are appended whole, between the escaped characters, rather than byte by
        // byte.
        switch (text[i]) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        default: continue;
        }
        out.append(text.substr(plain, i - plain));
        out.append(entity);
        plain = i + 1;
    }
    out.append(text.substr(plain));
}

namespace {

// Writes base64 as one line with no breaks, four characters for every three bytes.
void appendBase64(std::string& out, std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    // Each full group of three bytes becomes four 6-bit indexes, high first.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t bits = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                        static_cast<uint8_t>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += alphabet[bits >> shift & 0x3F];
    }
    // One byte left: its 8 bits fill two characters and "==" pads, so "A" (0x41) gives "QQ==".
    if (i + 1 == bytes.size()) {
        uint32_t bits = static_cast<uint8_t>(bytes[i]) << 16;
        out += alphabet[bits >> 18 & 0x3F];
        out += alphabet[bits >> 12 & 0x3F];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        // Two bytes left: their 16 bits fill three characters and one '=' pads.
        uint32_t bits = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += alphabet[bits >> 18 & 0x3F];
        out += alphabet[bits >> 12 & 0x3F];
        out += alphabet[bits >> 6 & 0x3F];
        out += '=';
    }
}

template <class T>
void appendNumber(std::string& out, T value) {
    // 32 bytes hold the longest 64-bit integer and the shortest round-trip text of a double.
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// NaN and the infinities have no decimal form, so they are written as words that the reader's
// real() parses back once the '+' is stripped.
void appendReal(std::string& out, double value) {
    if (std::isnan(value)) out += "nan";
    else if (std::isinf(value)) out += value > 0 ? "+infinity" : "-infinity";
    else appendNumber(out, value);  // the shortest text that reads back as the same double
}

// `text` is written without escaping, so it suits only text free of '<' and '&', such as the date
// text.
void appendElement(std::string& out, std::string_view name, std::string_view text) {
    out += '<';
    out += name;
    out += '>';
    out += text;
    out += "</";
    out += name;
    out += '>';
}

// Each element is appended with no leading indent and no trailing newline; containers add both
// around each child, one tab per level of depth.
class XMLWriter {
public:
    explicit XMLWriter(std::string& out) : out_(out) {}

    // One element; `depth` counts the containers around it.
    bool element(id object, int depth) {
        // writablePropertyListType decides which element to write and whether the object may be
        // written at this depth. Nothing is written when it gives no type.
        std::optional<PropertyListType> type = writablePropertyListType(object, depth);
        if (!type) return false;
        switch (*type) {
        case PropertyListType::string:
            out_ += "<string>";
            appendXMLText(out_, static_cast<NSString*>(object)->utf8);
            out_ += "</string>";
            return true;
        case PropertyListType::integer:
        case PropertyListType::real:
        case PropertyListType::boolean: return number(static_cast<NSNumber*>(object), *NSNumberKindOf(object));
        case PropertyListType::date:
            appendElement(out_, "date", *propertyListDateText(NSDateTimeIntervalSinceReferenceDate(object)));
            return true;
        case PropertyListType::data:
            out_ += "<data>";
            appendBase64(out_, NSDataBytes(object));
            out_ += "</data>";
            return true;
        // A UID is written as a dict with the single key CF$UID, the form that the reader's
        // spelledUID turns back into a UID.
        case PropertyListType::uid:
            out_ += "<dict>\n";
            indent(depth + 1);
            out_ += "<key>CF$UID</key>\n";
            indent(depth + 1);
            out_ += "<integer>";
            appendNumber(out_, NSKeyedArchiverUIDValue(object));
            out_ += "</integer>\n";
            indent(depth);
            out_ += "</dict>";
            return true;
        case PropertyListType::array: return array(object, depth);
        case PropertyListType::dictionary: return dictionary(object, depth);
        }
        return false;
    }

private:
    void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

    // Booleans use the empty-element form, which the reader's boolean() requires.
    bool number(NSNumber* number, NSNumberKind kind) {
        switch (kind) {
        case NSNumberKind::Boolean: out_ += number->integer ? "<true/>" : "<false/>"; return true;
        case NSNumberKind::Integer:
            out_ += "<integer>";
            appendNumber(out_, number->integer);
            out_ += "</integer>";
            return true;
        // The stored bits are written as unsigned, so a value stored as -1 writes
        // 18446744073709551615, the reverse of the reader's isUnsigned case.
        case NSNumberKind::Unsigned:
            out_ += "<integer>";
            appendNumber(out_, static_cast<unsigned long long>(number->integer));
            out_ += "</integer>";
            return true;
        case NSNumberKind::Real:
            out_ += "<real>";
            appendReal(out_, number->real);
            out_ += "</real>";
            return true;
        }
        return false;
    }

    // A failing child returns false and leaves the output written so far in out_.
    bool array(id object, int depth) {
        const auto& items = static_cast<NSArray*>(object)->objects;
        // Empty containers use the self-closing form.
        if (items.empty()) {
            out_ += "<array/>";
            return true;
        }
        out_ += "<array>\n";
        for (const auto& item : items) {
            indent(depth + 1);
            if (!element(item, depth + 1)) return false;
            out_ += '\n';
        }
        indent(depth);
        out_ += "</array>";
        return true;
    }

    // Entries are written in the order of `entries`, each key on its own line before its value, at
    // the same indent.
    bool dictionary(id object, int depth) {
        const auto& entries = static_cast<NSDictionary*>(object)->entries;
        if (entries.empty()) {
            out_ += "<dict/>";
            return true;
        }
        out_ += "<dict>\n";
        for (const auto& entry : entries) {
            indent(depth + 1);
            out_ += "<key>";
            // The key is taken as an NSString and escaped like string text.
            appendXMLText(out_, static_cast<NSString*>(entry.key.get())->utf8);
            out_ += "</key>\n";
            indent(depth + 1);
            if (!element(entry.value, depth + 1)) return false;
            out_ += '\n';
        }
        indent(depth);
        out_ += "</dict>";
        return true;
    }

    std::string& out_;
};

}  // namespace

bool appendXMLElement(std::string& out, id object, int depth) {
    return XMLWriter(out).element(object, depth);
}

// An array holding 1 gives the header, then "<array>\n\t<integer>1</integer>\n</array>", then the
// closing plist tag.
std::optional<std::string> xmlFromPropertyList(id object) {
    std::string out(header);
    // On failure the partial output is dropped and nothing is returned.
    if (!appendXMLElement(out, object, 0)) return std::nullopt;
    out += "\n</plist>\n";
    return out;
}

}  // namespace Foundation
