// Binary property lists ("bplist00"), read into the tree. Objects lie in
// the file once and are reached through an offset table; an object that
// several references share stands in the tree at each of them, so a budget
// on the objects read keeps a small file from growing into a huge tree.
#include <Foundation/property_list_binary_format.h>
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_limits.h>
#include <Foundation/property_list_readers.h>
#include <Foundation/property_list_writable.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace Foundation {

namespace {

using detail::PropertyListEntry;
using namespace binary_property_list;

class BinaryReader {
public:
    explicit BinaryReader(PropertyListTree::Parts& parts) : bytes_(parts.buffer), builder_(parts.nodes) {}

    bool read() {
        if (!bytes_.starts_with(header) || bytes_.size() < header.size() + 2 + trailerSize ||
            bytes_.size() > std::numeric_limits<uint32_t>::max())
            return false;
        size_t trailer = bytes_.size() - trailerSize;
        offsetSize_ = static_cast<uint8_t>(bytes_[trailer + offsetSizeAt]);
        referenceSize_ = static_cast<uint8_t>(bytes_[trailer + referenceSizeAt]);
        objectCount_ = unsignedAt(trailer + objectCountAt, 8);
        uint64_t top = unsignedAt(trailer + rootAt, 8);
        uint64_t tableStart = unsignedAt(trailer + offsetTableAt, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return false;
        if (objectCount_ == 0 || top >= objectCount_ || tableStart < header.size() || tableStart >= trailer)
            return false;
        if (objectCount_ > (trailer - tableStart) / offsetSize_) return false;
        tableStart_ = static_cast<size_t>(tableStart);
        // Far more objects than the file has bytes can only come from
        // references shared over and over: such a file is refused rather
        // than expanded.
        budget_ = bytes_.size() * 2 + 1024;
        builder_.nodes().reserve(static_cast<size_t>(std::min<uint64_t>(objectCount_, budget_)));
        return object(top, 0);
    }

private:
    // Big-endian; the caller has checked that the bytes are there.
    uint64_t unsignedAt(size_t at, size_t size) const {
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes_[at + i]);
        return value;
    }

    double doubleAt(size_t at) const { return std::bit_cast<double>(unsignedAt(at, 8)); }

    // Whether [at, at + size) lies inside the objects, before the offset table.
    bool inObjects(size_t at, uint64_t size) const { return at <= tableStart_ && size <= tableStart_ - at; }

    // A marker's count: its low four bits, or the integer after it.
    bool count(uint8_t info, size_t& at, uint64_t& value) const {
        if (info != countFollows) {
            value = info;
            return true;
        }
        if (!inObjects(at, 1)) return false;
        auto marker = static_cast<uint8_t>(bytes_[at]);
        if (marker >> 4 != integerKind || (marker & 0x0F) > 3) return false;
        size_t size = size_t{1} << (marker & 0x0F);
        if (!inObjects(at + 1, size)) return false;
        value = unsignedAt(at + 1, size);
        at += 1 + size;
        return true;
    }

    // A leaf whose value (and element) are the bytes [begin, end).
    static PropertyListEntry leaf(PropertyListType type, size_t begin, size_t end) {
        PropertyListEntry entry;
        entry.type = type;
        entry.begin = entry.elementBegin = static_cast<uint32_t>(begin);
        entry.end = entry.elementEnd = static_cast<uint32_t>(end);
        return entry;
    }

    // Object `index` of the offset table, `depth` containers deep.
    bool object(uint64_t index, int depth) {
        if (index >= objectCount_ || budget_ == 0) return false;
        --budget_;
        uint64_t offset = unsignedAt(tableStart_ + static_cast<size_t>(index) * offsetSize_, offsetSize_);
        if (offset < header.size() || !inObjects(static_cast<size_t>(offset), 1)) return false;
        auto begin = static_cast<size_t>(offset);
        auto marker = static_cast<uint8_t>(bytes_[begin]);
        uint8_t info = marker & 0x0F;
        size_t at = begin + 1;
        switch (marker >> 4) {
        case scalarKind: {
            // Null and fill have no XML form; neither have sets.
            if (info != falseValue && info != trueValue) return false;
            PropertyListEntry entry = leaf(PropertyListType::boolean, begin, at);
            entry.integer = info == trueValue;
            builder_.add(entry);
            return true;
        }
        case integerKind: return integer(begin, info);
        case realKind: return real(begin, info);
        case dateKind: return date(begin, info);
        case dataKind:
        case asciiKind:
        case utf16Kind: return bytesObject(begin, static_cast<Kind>(marker >> 4), info);
        case uidKind: return uid(begin, info, depth);
        case arrayKind: return array(begin, info, depth);
        case dictionaryKind: return dictionary(begin, info, depth);
        default: return false;
        }
    }

    // Integers of one, two and four bytes are unsigned, of eight signed;
    // sixteen bytes carry the unsigned ones above the signed range (or a
    // sign-extended signed one). Wider values have no place in XML.
    bool integer(size_t begin, uint8_t info) {
        if (info > 4) return false;
        size_t size = size_t{1} << info;
        size_t at = begin + 1;
        if (!inObjects(at, size)) return false;
        PropertyListEntry entry = leaf(PropertyListType::integer, begin, at + size);
        if (size <= 8) {
            entry.integer = static_cast<int64_t>(unsignedAt(at, size));
        } else {
            uint64_t high = unsignedAt(at, 8), low = unsignedAt(at + 8, 8);
            bool signExtended = high == std::numeric_limits<uint64_t>::max() && low >> 63;
            if (high != 0 && !signExtended) return false;
            entry.integer = static_cast<int64_t>(low);
            entry.isUnsigned = high == 0 && low >> 63;
        }
        builder_.add(entry);
        return true;
    }

    bool real(size_t begin, uint8_t info) {
        size_t at = begin + 1;
        PropertyListEntry entry;
        if (info == 3 && inObjects(at, 8)) {
            entry = leaf(PropertyListType::real, begin, at + 8);
            entry.real = writableReal(doubleAt(at));
        } else if (info == 2 && inObjects(at, 4)) {
            entry = leaf(PropertyListType::real, begin, at + 4);
            entry.real = writableReal(std::bit_cast<float>(static_cast<uint32_t>(unsignedAt(at, 4))));
        } else {
            return false;
        }
        builder_.add(entry);
        return true;
    }

    // Only a date that XML can spell, so that every file read can be
    // written again in either format.
    bool date(size_t begin, uint8_t info) {
        size_t at = begin + 1;
        if (info != 3 || !inObjects(at, 8) || !propertyListDateText(doubleAt(at))) return false;
        PropertyListEntry entry = leaf(PropertyListType::date, begin, at + 8);
        entry.real = doubleAt(at) + 0.0;  // -0 is the reference date, as XML reads it
        builder_.add(entry);
        return true;
    }

    // Data, and strings of one byte or of one UTF-16 unit a character; the
    // node's bytes are the content.
    bool bytesObject(size_t begin, Kind kind, uint8_t info) {
        size_t at = begin + 1;
        uint64_t length = 0;
        if (!count(info, at, length)) return false;
        if (kind == utf16Kind) {
            if (length > tableStart_ / 2) return false;
            length *= 2;
        }
        if (!inObjects(at, length)) return false;
        std::string_view content = bytes_.substr(at, static_cast<size_t>(length));
        PropertyListEntry entry =
            leaf(kind == dataKind ? PropertyListType::data : PropertyListType::string, at, at + content.size());
        if (kind == utf16Kind) {
            // An unpaired surrogate has no UTF-8 form.
            if (!decodeUTF16Text(content, true)) return false;
            entry.spelling = PropertyListSpelling::utf16;
        } else if (kind == asciiKind && std::any_of(content.begin(), content.end(), [](char c) { return c & 0x80; })) {
            entry.spelling = PropertyListSpelling::latin1;
        }
        builder_.add(entry);
        return true;
    }

    // XML spells a UID as a dictionary, so it nests as one.
    bool uid(size_t begin, uint8_t info, int depth) {
        size_t size = info + 1u;
        size_t at = begin + 1;
        if (depth >= propertyListMaximumNesting || !inObjects(at, size)) return false;
        if (size > 8 && unsignedAt(at, size - 8) != 0) return false;
        PropertyListEntry entry = leaf(PropertyListType::uid, begin, at + size);
        entry.uid = size > 8 ? unsignedAt(at + size - 8, 8) : unsignedAt(at, size);
        builder_.add(entry);
        return true;
    }

    // Where `items` references start after a container's marker, if they
    // all lie inside the objects.
    bool references(size_t& at, uint8_t info, uint64_t perItem, uint64_t& items) const {
        if (!count(info, at, items)) return false;
        return items <= tableStart_ / referenceSize_ / perItem && inObjects(at, items * perItem * referenceSize_);
    }

    uint64_t referenceAt(size_t start, uint64_t i) const {
        return unsignedAt(start + static_cast<size_t>(i) * referenceSize_, referenceSize_);
    }

    bool array(size_t begin, uint8_t info, int depth) {
        size_t start = begin + 1;
        uint64_t items = 0;
        if (!references(start, info, 1, items)) return false;
        if (!builder_.open(PropertyListType::array, static_cast<uint32_t>(begin), static_cast<uint32_t>(begin)))
            return false;
        for (uint64_t i = 0; i < items; ++i)
            if (!object(referenceAt(start, i), depth + 1)) return false;
        auto end = static_cast<uint32_t>(start + items * referenceSize_);
        builder_.close(static_cast<uint32_t>(items), end, end);
        return true;
    }

    // Keys come first, then the values in the same order; the tree holds
    // them alternating. A key that stands twice keeps both entries.
    bool dictionary(size_t begin, uint8_t info, int depth) {
        size_t start = begin + 1;
        uint64_t entries = 0;
        if (!references(start, info, 2, entries)) return false;
        size_t index = builder_.size();
        if (!builder_.open(PropertyListType::dictionary, static_cast<uint32_t>(begin), static_cast<uint32_t>(begin)))
            return false;
        for (uint64_t i = 0; i < entries; ++i) {
            size_t key = builder_.size();
            if (!object(referenceAt(start, i), depth + 1) || builder_.nodes()[key].type != PropertyListType::string ||
                !object(referenceAt(start, entries + i), depth + 1))
                return false;
        }
        auto end = static_cast<uint32_t>(start + entries * 2 * referenceSize_);
        builder_.close(static_cast<uint32_t>(entries), end, end);
        return !readsAsUID(index);
    }

    // { CF$UID = n } with an integer n of 0 or more is how XML spells a
    // UID: written back, such a dictionary would come back as one.
    bool readsAsUID(size_t index) { return spelledUIDValue(builder_.nodes(), index, bytes_).has_value(); }

    std::string_view bytes_;
    PropertyListTreeBuilder builder_;
    uint8_t offsetSize_ = 0;
    uint8_t referenceSize_ = 0;
    uint64_t objectCount_ = 0;
    size_t tableStart_ = 0;
    size_t budget_ = 0;
};

}  // namespace

bool readBinaryPropertyList(PropertyListTree::Parts& parts) {
    return BinaryReader(parts).read();
}

std::string decodeBinaryString(std::string_view spelled, PropertyListSpelling spelling) {
    switch (spelling) {
    case PropertyListSpelling::utf16: return decodeUTF16Text(spelled, true).value_or(std::string());
    case PropertyListSpelling::latin1: return decodeSingleByte(spelled, TextEncoding::latin1);
    default: return std::string(spelled);
    }
}

}  // namespace Foundation
