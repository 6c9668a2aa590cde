// Objects written as a binary property list ("bplist00"): every value is
// an object of its own, numbered in the order it is reached (the root
// first), and containers refer to their items by number. Values are written
// at the width that carries them whole.
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_binary_format.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_objects.h>
#include <Foundation/property_list_writable.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace Foundation {

namespace {

using namespace binary_property_list;

// The bytes that carry `value` as an unsigned number: 1, 2, 4 or 8.
uint8_t widthOf(uint64_t value) {
    // For example, 300 needs 2 bytes and 70000 needs 4.
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFF) return 4;
    return 8;
}

void appendBigEndian(std::string& out, uint64_t value, size_t size) {
    // Writes `size` bytes, most significant first. For a 16-byte integer, the upper eight bytes
    // are zero, so 0x0102 at size 4 becomes 00 00 01 02.
    for (size_t i = size; i-- > 0;) out += static_cast<char>(i < 8 ? value >> (8 * i) : 0);
}

// The code points of well-formed UTF-8 as big-endian UTF-16.
std::string bigEndianUTF16(std::string_view text) {
    // The input must be well-formed UTF-8; `appendString` repairs it first, because nothing here
    // checks continuation bytes or bounds.
    std::string out;
    out.reserve(text.size() * 2);
    auto appendUnit = [&](uint32_t unit) {
        out += static_cast<char>(unit >> 8);
        out += static_cast<char>(unit);
    };
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<uint8_t>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The lead byte keeps 7 bits for one byte, 5 for two (0x7F >> 2), 4 for three and 3 for
        // four.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t j = 1; j < length; ++j) code = code << 6 | (static_cast<uint8_t>(text[i + j]) & 0x3F);
        i += length;
        if (code >= 0x10000) {
            // Code points above the BMP become surrogate pairs: U+1F600 gives D83D DE00.
            appendUnit(0xD800 + ((code - 0x10000) >> 10));
            appendUnit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            appendUnit(code);
        }
    }
    return out;
}

class BinaryWriter {
public:
    std::optional<std::string> write(id root) {
        // Every object is numbered before any byte is written, so the reference width is known in
        // advance.
        if (!add(root, 0)) return std::nullopt;
        // The highest number is the count minus one, so 300 objects need two-byte references.
        referenceSize_ = widthOf(objects_.size() - 1);
        std::string out(header);
        std::vector<uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(out.size());
            append(out, object);
        }
        uint64_t tableStart = out.size();
        // Offsets only grow, so the last one decides the width of the offset table.
        uint8_t offsetSize = widthOf(offsets.back());
        for (uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
        // The trailer's six unused bytes.
        out.append(offsetSizeAt, '\0');
        out += static_cast<char>(offsetSize);
        out += static_cast<char>(referenceSize_);
        appendBigEndian(out, objects_.size(), 8);
        // `add` numbers the root first, so the root is always object 0.
        appendBigEndian(out, 0, 8);  // the root
        appendBigEndian(out, tableStart, 8);
        return out;
    }

private:
    struct Object {
        id value;
        PropertyListType type;
        // The index into `references_` of the container's first reference.
        size_t firstReference = 0;  // a container's, in references_
        size_t count = 0;           // a container's items or entries
    };

    // Numbers `value` and everything under it; false for what no property
    // list may hold (property_list_writable.h).
    bool add(id value, int depth) {
        std::optional<PropertyListType> type = writablePropertyListType(value, depth);
        if (!type) return false;
        // Children are pushed during recursion and may move `objects_`. So the entry is later
        // reached by `index`, never through a reference held across the loop.
        size_t index = objects_.size();
        objects_.push_back({value, *type});
        std::vector<uint64_t> items;
        if (*type == PropertyListType::array) {
            for (const auto& item : static_cast<NSArray*>(value)->objects) {
                items.push_back(objects_.size());
                if (!add(item, depth + 1)) return false;
            }
        } else if (*type == PropertyListType::dictionary) {
            const auto& entries = static_cast<NSDictionary*>(value)->entries;
            // Keys take slots 0 to n - 1 and values n to 2n - 1, while objects are numbered key,
            // value, key, value.
            items.resize(entries.size() * 2);
            for (size_t i = 0; i < entries.size(); ++i) {
                items[i] = objects_.size();
                if (!add(entries[i].key, depth + 1)) return false;
                items[entries.size() + i] = objects_.size();
                if (!add(entries[i].value, depth + 1)) return false;
            }
        }
        // A container's references are stored after its children's, yet they stay contiguous
        // because all are inserted at once.
        objects_[index].firstReference = references_.size();
        objects_[index].count = *type == PropertyListType::dictionary ? items.size() / 2 : items.size();
        references_.insert(references_.end(), items.begin(), items.end());
        return true;
    }

    // An integer of 2^n bytes.
    static void appendInteger(std::string& out, uint64_t bits, uint8_t width) {
        // The width's trailing zeros give the size exponent, so 16 bytes give marker 0x14.
        out += marker(integerKind, static_cast<unsigned>(std::countr_zero(width)));
        appendBigEndian(out, bits, width);
    }

    // A marker with its count in the low four bits, or after it.
    static void appendMarker(std::string& out, Kind kind, uint64_t count) {
        // Counts up to 14 fit in the marker. For example, 20 is written as 0xF, then the integer
        // 0x10 0x14.
        if (count < countFollows) {
            out += marker(kind, static_cast<unsigned>(count));
            return;
        }
        out += marker(kind, countFollows);
        appendInteger(out, count, widthOf(count));
    }

    static void appendNumber(std::string& out, const NSNumber* number) {
        auto bits = static_cast<uint64_t>(number->integer);
        // One, two and four bytes are unsigned, eight signed; above the
        // signed range, sixteen with the high half zero.
        if (number->kind == NSNumberKind::Unsigned && bits >> 63) appendInteger(out, bits, 16);
        else if (number->integer < 0) appendInteger(out, bits, 8);
        else appendInteger(out, bits, widthOf(bits));
    }

    static void appendDouble(std::string& out, Kind kind, double value) {
        out += marker(kind, 3);
        appendBigEndian(out, std::bit_cast<uint64_t>(value), 8);
    }

    static void appendString(std::string& out, std::string_view text) {
        std::string repaired;
        // Malformed UTF-8 is replaced first, because `bigEndianUTF16` trusts its input.
        if (!isWellFormedUTF8(text)) text = repaired = replacingMalformedUTF8(text);
        if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
            appendMarker(out, asciiKind, text.size());
            out += text;
            return;
        }
        std::string units = bigEndianUTF16(text);
        // The count is in UTF-16 units, so a character outside the BMP counts as two.
        appendMarker(out, utf16Kind, units.size() / 2);
        out += units;
    }

    void append(std::string& out, const Object& object) const {
        switch (object.type) {
        case PropertyListType::string: appendString(out, static_cast<NSString*>(object.value)->utf8); return;
        case PropertyListType::integer: appendNumber(out, static_cast<NSNumber*>(object.value)); return;
        case PropertyListType::real:
            // The real passes through `writableReal` before being written.
            appendDouble(out, realKind, writableReal(static_cast<NSNumber*>(object.value)->real));
            return;
        case PropertyListType::boolean:
            out += marker(scalarKind, static_cast<NSNumber*>(object.value)->integer ? trueValue : falseValue);
            return;
        case PropertyListType::date:
            appendDouble(out, dateKind, NSDateTimeIntervalSinceReferenceDate(object.value));
            return;
        case PropertyListType::data: {
            std::string_view bytes = NSDataBytes(object.value);
            appendMarker(out, dataKind, bytes.size());
            out += bytes;
            return;
        }
        case PropertyListType::uid: {
            uint64_t value = NSKeyedArchiverUIDValue(object.value);
            uint8_t width = widthOf(value);
            // The width minus one goes in the low nibble: a UID of 256 gives 0x81 0x01 0x00, and 0
            // gives 0x80 0x00.
            out += marker(uidKind, width - 1u);
            appendBigEndian(out, value, width);
            return;
        }
        case PropertyListType::array:
        case PropertyListType::dictionary: {
            appendMarker(out, object.type == PropertyListType::array ? arrayKind : dictionaryKind, object.count);
            // A dictionary's count is its entries, but it writes twice that many references.
            size_t references = object.type == PropertyListType::array ? object.count : object.count * 2;
            for (size_t i = 0; i < references; ++i)
                appendBigEndian(out, references_[object.firstReference + i], referenceSize_);
            return;
        }
        }
    }

    std::vector<Object> objects_;
    std::vector<uint64_t> references_;
    // Set in `write` before anything is appended.
    uint8_t referenceSize_ = 1;
};

}  // namespace

// A new writer for each call; nullopt when any value cannot be written.
std::optional<std::string> binaryFromPropertyList(id object) {
    return BinaryWriter().write(object);
}

}  // namespace Foundation
