// The binary property-list format ("bplist00") as its reader and writer
// share it: the header, the objects, a table of the objects' offsets and a
// trailer. Each object starts with a marker byte: its kind in the high four
// bits, a size or count in the low four. Numbers are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Foundation::binary_property_list {

inline constexpr std::string_view header = "bplist00";

// Six unused bytes, the sizes of an offset and of a reference (one byte
// each), then the object count, the root's number and where the offset
// table starts (eight bytes each).
inline constexpr size_t trailerSize = 32;
inline constexpr size_t offsetSizeAt = 6, referenceSizeAt = 7, objectCountAt = 8, rootAt = 16, offsetTableAt = 24;

enum Kind : uint8_t {
    scalarKind = 0x0,   // the low four bits: falseValue or trueValue
    integerKind = 0x1,  // 2^n bytes
    realKind = 0x2,     // 2^n bytes
    dateKind = 0x3,     // an eight-byte real: seconds since 2001
    dataKind = 0x4,
    asciiKind = 0x5,  // a byte a character
    utf16Kind = 0x6,  // big-endian UTF-16, counted in units
    uidKind = 0x8,    // n + 1 bytes
    arrayKind = 0xA,
    dictionaryKind = 0xD,  // the keys' references, then the values'
};

inline constexpr uint8_t falseValue = 0x8, trueValue = 0x9;
// A count of 15 or more follows the marker as an integer object.
inline constexpr uint8_t countFollows = 0xF;

inline constexpr char marker(Kind kind, unsigned low) {
    return static_cast<char>(kind << 4 | low);
}

}  // namespace Foundation::binary_property_list
