// Binary property lists: what a file holds is read exactly, what could not
// be written back unchanged (in binary and in XML) refuses the file whole,
// and every value written comes back as it went.
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_tree.h>
#include <objc/message.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using BinaryPropertyLists = FoundationTest;

// Writes the low `size` bytes of value, most significant first; positions beyond the eighth byte
// are zero. Example: bigEndian(300, 2) is 01 2C, and bigEndian(5, 16) is fifteen zero bytes then
// 05.
std::string bigEndian(uint64_t value, int size) {
    std::string bytes;
    for (int i = size - 1; i >= 0; --i) bytes += static_cast<char>(i < 8 ? value >> (8 * i) : 0);
    return bytes;
}

// The double's IEEE bits in big-endian order, the form the files hold reals and dates in.
std::string bigEndianDouble(double value) {
    return bigEndian(std::bit_cast<uint64_t>(value), 8);
}

// A binary property list of `objects`, each its marker and bytes with
// references `referenceSize` bytes wide, whose root is object `top`.
std::string bplist(const std::vector<std::string>& objects, uint64_t top = 0, int referenceSize = 1) {
    // Layout: the bplist00 header, the objects back to back, a table of four-byte offsets, then a
    // 32-byte trailer of six zero bytes, the offset width, the reference width, and the object
    // count, root index and table offset, eight bytes each.
    std::string bytes = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects) {
        // Each object's offset counts from the start of the file, header included, so the first
        // object sits at 8.
        offsets.push_back(bytes.size());
        bytes += object;
    }
    uint64_t table = bytes.size();
    for (uint64_t offset : offsets) bytes += bigEndian(offset, 4);
    bytes += std::string(6, '\0');
    bytes += '\x04';
    // References inside the objects are written by the caller; this only declares their width.
    bytes += static_cast<char>(referenceSize);
    bytes += bigEndian(objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
    return bytes;
}

// Where a trailer's fields lie, from the end of the file.
constexpr size_t offsetSizeField = 26, referenceSizeField = 25, objectCountField = 24, topField = 16, tableField = 8;

// Overwrites bytes counted back from the end, using the trailer positions above: after the six pad
// bytes the offset width lies 26 bytes from the end, and the eight-byte fields start 24, 16 and 8
// from it.
std::string patched(std::string bytes, size_t fromEnd, const std::string& with) {
    bytes.replace(bytes.size() - fromEnd, with.size(), with);
    return bytes;
}

// Whether two property lists hold the same values of the same kinds, as a
// file would tell them apart: 1, YES and 1.0 differ; reals and dates are
// compared bit for bit.
bool same(id a, id b) {
    // The classes must match first; nil equals nothing, not even nil.
    if (!a || !b || object_getClass(a) != object_getClass(b)) return false;
    if (NSIsString(a)) return StdStringFromNSString(a) == StdStringFromNSString(b);
    // Kinds must agree, so Boolean YES and Integer 1 differ; reals compare by bits, so -0.0
    // differs from 0.0 and a NaN equals one with the same bits.
    if (std::optional<NSNumberKind> kind = NSNumberKindOf(a)) {
        auto* x = static_cast<NSNumber*>(a);
        auto* y = static_cast<NSNumber*>(b);
        if (kind != NSNumberKindOf(b)) return false;
        return kind == NSNumberKind::Real ? std::bit_cast<uint64_t>(x->real) == std::bit_cast<uint64_t>(y->real)
                                          : x->integer == y->integer;
    }
    // Dates also compare by bits, so the sign of a zero interval counts.
    if (NSIsDate(a))
        return std::bit_cast<uint64_t>(NSDateTimeIntervalSinceReferenceDate(a)) ==
               std::bit_cast<uint64_t>(NSDateTimeIntervalSinceReferenceDate(b));
    if (NSIsData(a)) return NSDataBytes(a) == NSDataBytes(b);
    if (NSIsKeyedArchiverUID(a)) return NSKeyedArchiverUIDValue(a) == NSKeyedArchiverUIDValue(b);
    if (NSIsArray(a)) {
        std::vector<objc::Strong<objc_object>> x = NSArrayElements(a), y = NSArrayElements(b);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i])) return false;
        return true;
    }
    if (NSIsDictionary(a)) {
        // Entries are compared in order, so the same pairs in another order differ.
        std::vector<NSDictionaryEntry> x = NSDictionaryEntries(a), y = NSDictionaryEntries(b);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!same(x[i].first, y[i].first) || !same(x[i].second, y[i].second)) return false;
        return true;
    }
    // Any other class never counts as the same, even against itself.
    return false;
}

// Prints nil as nil so failure messages can show a refused read.
std::string describe(id object) {
    return object ? StdStringFromNSString(msg(object, "description"_sel)) : "nil";
}

objc::Strong<objc_object> text(std::string_view utf8) {
    return NSStringFromStd(utf8);
}

// Seconds from the reference date to the first second of year 1 and the last second of year 9999;
// the tests below read and write dates only within this range.
constexpr double firstSecondOfYear1 = -63113904000;    // 0001-01-01T00:00:00Z
constexpr double lastSecondOfYear9999 = 252423993599;  // 9999-12-31T23:59:59Z
constexpr uint64_t signBit = uint64_t{1} << 63;

TEST_F(BinaryPropertyLists, ValuesAreReadAsTheFileHoldsThem) {
    // Each case is one file whose root is the first object, with any others reachable by
    // reference. Traces: marker 10 FF holds one byte read unsigned, 255; 13 holds eight bytes read
    // signed; 14 holds sixteen, kept when the high half is zero or only extends the sign of the
    // low half. A lone CF$UID key with an integer of zero or more would read as a UID in XML, so
    // these dictionaries keep -1, a string, YES, a second key, or a repeated key whose last value
    // is a string.
    const struct {
        const char* name;
        std::vector<std::string> objects;
        objc::Strong<objc_object> expected;
        int referenceSize = 1;
    } cases[] = {
        {"true", {"\x09"}, NSNumberWithBool(true)},
        {"false", {"\x08"}, NSNumberWithBool(false)},
        {"one byte is unsigned", {"\x10\xFF"}, NSNumberWithInteger(255)},
        {"two bytes", {"\x11\xFF\xFF"}, NSNumberWithInteger(65535)},
        {"four bytes", {"\x12\xFF\xFF\xFF\xFF"}, NSNumberWithInteger(4294967295)},
        {"eight bytes are signed", {"\x13" + bigEndian(~uint64_t{0}, 8)}, NSNumberWithInteger(-1)},
        {"smallest", {"\x13" + bigEndian(signBit, 8)}, NSNumberWithInteger(std::numeric_limits<int64_t>::min())},
        {"sixteen bytes, small", {"\x14" + bigEndian(5, 16)}, NSNumberWithInteger(5)},
        {"sixteen bytes, above the signed range",
         {"\x14" + bigEndian(signBit, 16)},
         NSNumberWithUnsignedInteger(signBit)},
        {"sixteen bytes, largest", {"\x14" + bigEndian(~uint64_t{0}, 16)}, NSNumberWithUnsignedInteger(~uint64_t{0})},
        {"sixteen bytes, sign-extended",
         {"\x14" + bigEndian(~uint64_t{0}, 8) + bigEndian(signBit, 8)},
         NSNumberWithInteger(std::numeric_limits<int64_t>::min())},
        {"float", {"\x22" + bigEndian(std::bit_cast<uint32_t>(1.5f), 4)}, NSNumberWithDouble(1.5)},
        {"double", {"\x23" + bigEndianDouble(0.1)}, NSNumberWithDouble(0.1)},
        {"date", {"\x33" + bigEndianDouble(730902896)}, NSDateWithTimeIntervalSinceReferenceDate(730902896)},
        {"the reference date as -0, as XML reads it",
         {"\x33" + bigEndianDouble(-0.0)},
         NSDateWithTimeIntervalSinceReferenceDate(0)},
        {"date of the year 1",
         {"\x33" + bigEndianDouble(firstSecondOfYear1)},
         NSDateWithTimeIntervalSinceReferenceDate(firstSecondOfYear1)},
        {"date of the year 9999",
         {"\x33" + bigEndianDouble(lastSecondOfYear9999)},
         NSDateWithTimeIntervalSinceReferenceDate(lastSecondOfYear9999)},
        {"data", {std::string("\x43\x00\x01\xFF", 4)}, NSDataFromBytes(std::string("\x00\x01\xFF", 3))},
        {"empty data", {"\x40"}, NSDataFromBytes("")},
        {"ASCII", {"\x55hello"}, text("hello")},
        {"ASCII holding U+0000", {std::string("\x53\x00\x00z", 4)}, text(std::string_view("\0\0z", 3))},
        {"one byte a character above ASCII",
         {"\x54"
          "caf\xE9"},
         text("caf\u00e9")},
        {"UTF-16 with a pair", {std::string("\x63\x00\xE9\xD8\x3D\xDE\x00", 7)}, text("\u00e9\U0001F600")},
        {"UTF-16 keeps a leading U+FEFF", {std::string("\x62\xFE\xFF\x00\x41", 5)}, text("\uFEFFA")},
        {"UTF-16 holding U+0000", {std::string("\x61\x00\x00", 3)}, text(std::string_view("\0", 1))},
        {"count after the marker", {"\x5F\x10\x14" + std::string(20, 'x')}, text(std::string(20, 'x'))},
        {"count of two bytes",
         {std::string("\x4F\x11\x01\x00", 4) + std::string(256, 'd')},
         NSDataFromBytes(std::string(256, 'd'))},
        {"UID", {"\x80\x07"}, NSKeyedArchiverUIDWithValue(7)},
        {"UID of six bytes",
         {"\x85" + bigEndian(uint64_t{1} << 40, 6)},
         NSKeyedArchiverUIDWithValue(uint64_t{1} << 40)},
        {"UID of 64 bits", {"\x87" + bigEndian(~uint64_t{0}, 8)}, NSKeyedArchiverUIDWithValue(~uint64_t{0})},
        {"UID of 16 bytes, high half zero", {"\x8F" + bigEndian(9, 16)}, NSKeyedArchiverUIDWithValue(9)},
        {"array",
         {"\xA2\x01\x02",
          "\x51"
          "a",
          "\x10\x02"},
         NSArrayWithObjects({"a"_ns, NSNumberWithInteger(2).get()})},
        {"empty array", {"\xA0"}, NSArrayWithObjects({})},
        {"empty dictionary", {"\xD0"}, NSDictionaryWithEntries({})},
        {"dictionary, keys first",
         {"\xD2\x01\x02\x03\x04", "\x51k", "\x51l", "\x09", "\x51v"},
         NSDictionaryWithEntries({{"k"_ns, NSNumberWithBool(true).get()}, {"l"_ns, "v"_ns}})},
        {"a key holding U+0000, in UTF-16",
         {"\xD1\x01\x02", std::string("\x62\x00\xE9\x00\x00", 5), "\x51x"},
         NSDictionaryWithEntries({{NSStringFromStd(std::string_view("\u00e9\0", 3)).get(), "x"_ns}})},
        {"a shared object stands at each reference",
         {"\xA3\x01\x01\x01", "\x51s"},
         NSArrayWithObjects({"s"_ns, "s"_ns, "s"_ns})},
        {"references two bytes wide",
         {std::string("\xA1\x00\x01", 3), "\x10\x01"},
         NSArrayWithObjects({NSNumberWithInteger(1).get()}),
         2},
        // Only a dictionary that XML would read back as a UID is one.
        {"CF$UID of -1",
         {"\xD1\x01\x02",
          "\x56"
          "CF$UID",
          "\x13" + bigEndian(~uint64_t{0}, 8)},
         NSDictionaryWithEntries({{"CF$UID"_ns, NSNumberWithInteger(-1).get()}})},
        {"CF$UID of a string",
         {"\xD1\x01\x02",
          "\x56"
          "CF$UID",
          "\x51"
          "7"},
         NSDictionaryWithEntries({{"CF$UID"_ns, "7"_ns}})},
        {"CF$UID of YES",
         {"\xD1\x01\x02",
          "\x56"
          "CF$UID",
          "\x09"},
         NSDictionaryWithEntries({{"CF$UID"_ns, NSNumberWithBool(true).get()}})},
        {"CF$UID beside another key",
         {"\xD2\x01\x02\x03\x03",
          "\x56"
          "CF$UID",
          "\x51k", "\x10\x07"},
         NSDictionaryWithEntries(
             {{"CF$UID"_ns, NSNumberWithInteger(7).get()}, {"k"_ns, NSNumberWithInteger(7).get()}})},
        {"CF$UID twice, the last a string",
         {"\xD2\x01\x01\x02\x03",
          "\x56"
          "CF$UID",
          "\x10\x07",
          "\x51"
          "7"},
         NSDictionaryWithEntries({{"CF$UID"_ns, "7"_ns}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value read must keep the expected kind and bits, as same checks.
        objc::Strong<objc_object> read = NSPropertyListFromBytes(bplist(c.objects, 0, c.referenceSize));
        EXPECT_TRUE(same(read, c.expected)) << describe(read);
    }
}

// Each of these has no form that XML and binary would both read back as it
// is: alone or deep inside a file, it leaves the whole file unread.
TEST_F(BinaryPropertyLists, WhatCannotBeWrittenBackRefusesTheWholeFile) {
    // Traces: marker 14 with a nonzero high half carries more than 64 bits; a date of 0.5 seconds,
    // or one second outside the year range, is refused; UTF-16 surrogates must come in pairs; and
    // only strings may be keys.
    const struct {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"null", {std::string(1, '\0')}},
        {"fill", {"\x0F"}},
        {"another scalar marker", {"\x0C"}},
        {"a set", {"\xC1\x01", "\x51s"}},
        {"an ordered set", {"\xB1\x01", "\x51s"}},
        {"a UTF-8 string marker", {"\x71z"}},
        {"marker 0x9", {"\x91z"}},
        {"marker 0xE", {"\xE0"}},
        {"marker 0xF", {"\xF0"}},
        {"an integer of 32 bytes", {"\x15" + std::string(32, '\0')}},
        {"sixteen bytes beyond 64 bits", {"\x14" + bigEndian(1, 8) + bigEndian(0, 8)}},
        {"sixteen bytes, high half ones over a positive low half",
         {"\x14" + bigEndian(~uint64_t{0}, 8) + bigEndian(5, 8)}},
        {"a real of two bytes", {"\x21\x3C\x00"}},
        {"a real of sixteen bytes", {"\x24" + std::string(16, '\0')}},
        {"a fraction of a second", {"\x33" + bigEndianDouble(0.5)}},
        {"the year 10000", {"\x33" + bigEndianDouble(lastSecondOfYear9999 + 1)}},
        {"the year 0", {"\x33" + bigEndianDouble(firstSecondOfYear1 - 1)}},
        {"a date that is not a number", {"\x33" + bigEndianDouble(std::nan(""))}},
        {"a date of four bytes", {"\x32" + bigEndian(0, 4)}},
        {"a lone high surrogate", {"\x61\xD8\x3D"}},
        {"a high surrogate before another unit", {std::string("\x62\xD8\x3D\x00\x41", 5)}},
        {"a lone low surrogate", {std::string("\x62\x00\x41\xDC\x00", 5)}},
        {"a UID of 9 bytes", {"\x88\x01" + bigEndian(0, 8)}},
        {"a UID of 16 bytes beyond 64 bits", {"\x8F" + bigEndian(1, 8) + bigEndian(0, 8)}},
        {"an integer key", {"\xD1\x01\x02", "\x10\x01", "\x51v"}},
        {"a data key", {"\xD1\x01\x02", "\x41k", "\x51v"}},
        {"an array key", {"\xD1\x01\x02", "\xA0", "\x51v"}},
        {"CF$UID of 7",
         {"\xD1\x01\x02",
          "\x56"
          "CF$UID",
          "\x10\x07"}},
        {"CF$UID of 0, in UTF-16",
         {"\xD1\x01\x02", std::string("\x66\0C\0F\0$\0U\0I\0D", 13), std::string("\x10\x00", 2)}},
        {"CF$UID twice, the last 7",
         {"\xD2\x01\x01\x02\x03",
          "\x56"
          "CF$UID",
          "\x51"
          "7",
          "\x10\x07"}},
        {"CF$UID above the signed range",
         {"\xD1\x01\x02",
          "\x56"
          "CF$UID",
          "\x14" + bigEndian(~uint64_t{0}, 16)}},
    };
    // Object 0 beside good values: { good = good; list = (good, object 0); }
    auto inFile = [](std::vector<std::string> objects) {
        // Appends the root dictionary and its parts after the case's objects, so the case's own
        // references stay valid and object 0 appears only as the second element of list. With one
        // case object: root 1, good 2, list 3, items 4.
        auto root = static_cast<char>(objects.size());
        char good = root + 1, list = root + 2, items = root + 3;
        // Two keys then two values: good maps to good and list maps to the items array.
        objects.push_back(std::string("\xD2") + good + list + good + items);
        objects.push_back("\x54good");
        objects.push_back("\x54list");
        // The items array refers to good and then to object 0, the case's root.
        objects.push_back(std::string("\xA2") + good + '\0');
        return bplist(objects, static_cast<uint64_t>(root));
    };
    // With YES as object 0 the wrapper reads as planned, so a nil in the loop comes from the
    // case's object alone.
    ASSERT_EQ(describe(NSPropertyListFromBytes(inFile({"\x09"}))),
              "{\n    good = good;\n    list = (\n        good,\n        1\n    );\n}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSPropertyListFromBytes(bplist(c.objects)), nil);
        EXPECT_EQ(NSPropertyListFromBytes(inFile(c.objects)), nil);
        // The tree also gets no root: the whole file is refused, not just the bad value.
        EXPECT_FALSE(Foundation::PropertyListTree::fromBytes(inFile(c.objects)).root());
    }
}

TEST_F(BinaryPropertyLists, BrokenFilesAreRefused) {
    // One array of one string: the header in bytes 0 to 7, the array at 8, the string at 10, the
    // offset table at 12 holding 8 and 10 in four bytes each, and the trailer from 20, 52 bytes in
    // all.
    const std::string good = bplist({"\xA1\x01", "\x51s"});
    ASSERT_NE(NSPropertyListFromBytes(good), nil);
    // Traces: 12 + 3 is the last byte of the root's offset, set to 2 so it points into the header;
    // 5F 10 40 promises 64 bytes where three remain; AF 10 09 promises nine references with one
    // byte left before the table; A1 00 refers to itself.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another version", "bplist01" + good.substr(8)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"only a header and a trailer", "bplist00" + good.substr(good.size() - 32)},
        {"offsets of no bytes", patched(good, offsetSizeField, std::string(1, '\0'))},
        {"offsets of nine bytes", patched(good, offsetSizeField, "\x09")},
        {"references of no bytes", patched(good, referenceSizeField, std::string(1, '\0'))},
        {"no objects", patched(good, objectCountField, bigEndian(0, 8))},
        {"more objects than the table holds", patched(good, objectCountField, bigEndian(3, 8))},
        {"a root beyond the objects", patched(good, topField, bigEndian(2, 8))},
        {"a table inside the header", patched(good, tableField, bigEndian(4, 8))},
        {"a table beyond the file", patched(good, tableField, bigEndian(1u << 20, 8))},
        {"an object inside the header", std::string(good).replace(12 + 3, 1, "\x02")},  // the root's offset
        {"a reference beyond the objects", bplist({"\xA1\x05", "\x51s"})},
        {"a string running into the table", bplist({"\x5F\x10\x40"
                                                    "abc"})},
        {"a count that is no integer", bplist({"\x5F\x51"
                                               "abc"})},
        {"a count of sixteen bytes", bplist({"\x5F\x14" + bigEndian(3, 16) + "abc"})},
        {"an array holding itself", bplist({std::string("\xA1\x00", 2)})},
        {"references running into the table", bplist({"\xAF\x10\x09\x01"})},
    };
    // Each kind of damage is refused whole, with nil rather than a partial result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NSPropertyListFromBytes(c.bytes), nil);
    }
}

// Readers take the last value of a key that stands twice, as a dictionary
// made from the file would; the tree keeps every pair, so nothing is lost
// when the file is written back from it.
TEST_F(BinaryPropertyLists, AKeyThatStandsTwiceKeepsBothEntries) {
    // Two keys, both reference 1, the string k, with the values first and last.
    std::string bytes = bplist({"\xD2\x01\x01\x02\x03", "\x51k",
                                "\x55"
                                "first",
                                "\x54last"});
    Foundation::PropertyListTree tree = Foundation::PropertyListTree::fromBytes(bytes);
    ASSERT_TRUE(tree.root());
    // The tree keeps both pairs, while objectForKey gives the last one.
    EXPECT_EQ(tree.root().count(), 2u);
    EXPECT_TRUE(tree.root().objectForKey("k").isStringEqualTo("last"));
    objc::Strong<objc_object> read = NSPropertyListFromBytes(bytes);
    // The dictionary keeps one entry, with the last value.
    EXPECT_EQ(describe(read), "{\n    k = last;\n}");
}

// The tree gives strings as the store reads them, whatever their spelling.
TEST_F(BinaryPropertyLists, TheTreeGivesEveryStringWhole) {
    // One ASCII string with U+0000 at both ends, one string of a byte per character where E9 is é,
    // and UTF-16 holding U+0000 then a surrogate pair.
    Foundation::PropertyListTree tree =
        Foundation::PropertyListTree::fromBytes(bplist({"\xA3\x01\x02\x03", std::string("\x53\x00z\x00", 4),
                                                        "\x54"
                                                        "caf\xE9",
                                                        std::string("\x63\x00\x00\xD8\x3D\xDE\x00", 7)}));
    ASSERT_TRUE(tree.root());
    std::vector<std::string> strings;
    for (Foundation::PropertyListNode item : tree.root().children()) strings.push_back(item.stringValue());
    // stringValue gives UTF-8 with the NULs kept: U+1F600 takes four bytes, so the third string is
    // five bytes long.
    EXPECT_EQ(strings,
              (std::vector<std::string>{std::string("\0z\0", 3), "caf\u00e9", std::string("\0\U0001F600", 5)}));
    // The comparison covers the whole length, past embedded NULs.
    EXPECT_TRUE((*tree.root().children().begin()).isStringEqualTo(std::string_view("\0z\0", 3)));
}

// A file of a few hundred bytes can refer to its objects over and over:
// twenty arrays, each holding the next twice, stand for a million objects.
// Such a file is refused before it is expanded; the same shape a few levels
// deep is read whole.
std::string doublingArrays(int levels) {
    // Array i refers twice to object i + 1 and the string x ends the chain, so n levels stand for
    // 2^n strings.
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i)
        objects.push_back(std::string("\xA2") + static_cast<char>(i + 1) + static_cast<char>(i + 1));
    objects.push_back("\x51x");
    return bplist(objects);
}

TEST_F(BinaryPropertyLists, SharedReferencesThatExpandFarBeyondTheFileAreRefused) {
    std::string small = doublingArrays(8);
    objc::Strong<objc_object> read = NSPropertyListFromBytes(small);
    ASSERT_NE(read, nil);
    int leaves = 1;
    // Follows lastObject down, doubling once per array: eight levels give 256.
    for (id level = read; NSIsArray(level); level = msg(level, "lastObject"_sel)) leaves *= 2;
    EXPECT_EQ(leaves, 256);

    std::string huge = doublingArrays(20);
    // Twenty levels come to 62 object bytes, 84 bytes of offsets, the header and the trailer: 186
    // bytes standing for about a million strings.
    EXPECT_LT(huge.size(), 200u);
    EXPECT_EQ(NSPropertyListFromBytes(huge), nil);
    EXPECT_FALSE(Foundation::PropertyListTree::fromBytes(huge).root());
}

// Arrays each holding the next, with references two bytes wide; `bottom`
// is the last object.
std::string nestedArrays(int levels, const std::string& bottom) {
    // Array i refers to i + 1 in two bytes, since more than 255 objects need wider references.
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i) objects.push_back("\xA1" + bigEndian(static_cast<uint64_t>(i + 1), 2));
    objects.push_back(bottom);
    return bplist(objects, 0, 2);
}

// Zero levels give bottom itself; each level wraps the previous result in a one-element array.
objc::Strong<objc_object> nestedObjects(int levels, id bottom) {
    objc::Strong<objc_object> inner(bottom);
    for (int i = 0; i < levels; ++i) inner = NSArrayWithObjects({inner.get()});
    return inner;
}

// XML spells a UID as a dictionary: it counts as one level of nesting.
TEST_F(BinaryPropertyLists, AUIDCountsAsOneLevelOfNesting) {
    // A string is read under 512 arrays but not under 513; a UID, counting as one more level, is
    // read under 511 and refused under 512.
    EXPECT_NE(NSPropertyListFromBytes(nestedArrays(511, "\x80\x01")), nil);
    EXPECT_EQ(NSPropertyListFromBytes(nestedArrays(512, "\x80\x01")), nil);
    EXPECT_NE(NSPropertyListFromBytes(nestedArrays(512, "\x51s")), nil);
    EXPECT_EQ(NSPropertyListFromBytes(nestedArrays(513, "\x51s")), nil);

    objc::Strong<objc_object> uid = NSKeyedArchiverUIDWithValue(1);
    // Both writers keep the same limit, and what they write at the limit reads back equal.
    for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
        SCOPED_TRACE(format);
        std::optional<std::string> deepest = NSPropertyListToBytes(nestedObjects(511, uid), format);
        ASSERT_TRUE(deepest);
        EXPECT_TRUE(same(NSPropertyListFromBytes(*deepest), nestedObjects(511, uid)));
        EXPECT_FALSE(NSPropertyListToBytes(nestedObjects(512, uid), format));
    }
}

objc::Strong<NSArray> extremes() {
    // Values sit at each edge of a layout choice: integers on either side of one, two, four and
    // eight bytes, unsigned ones beyond the signed range, strings of 14 and 15 characters, one
    // long enough to need a count wider than two bytes, text with NULs or characters beyond ASCII,
    // and a CF$UID dictionary that stays a dictionary.
    std::vector<objc::Strong<objc_object>> values = {
        NSNumberWithBool(true),
        NSNumberWithBool(false),
        NSNumberWithInteger(0),
        NSNumberWithInteger(-1),
        NSNumberWithInteger(255),
        NSNumberWithInteger(256),
        NSNumberWithInteger(65536),
        NSNumberWithInteger(4294967295),
        NSNumberWithInteger(4294967296),
        NSNumberWithInteger(std::numeric_limits<int64_t>::max()),
        NSNumberWithInteger(std::numeric_limits<int64_t>::min()),
        NSNumberWithUnsignedInteger(signBit),
        NSNumberWithUnsignedInteger(~uint64_t{0}),
        NSNumberWithDouble(0.1),
        NSNumberWithDouble(-0.0),
        NSNumberWithDouble(1.0),
        NSNumberWithDouble(std::numeric_limits<double>::infinity()),
        NSNumberWithDouble(std::numeric_limits<double>::denorm_min()),
        NSNumberWithDouble(std::numeric_limits<double>::max()),
        NSDateWithTimeIntervalSinceReferenceDate(firstSecondOfYear1),
        NSDateWithTimeIntervalSinceReferenceDate(lastSecondOfYear9999),
        NSDateWithTimeIntervalSinceReferenceDate(-1),
        NSKeyedArchiverUIDWithValue(0),
        NSKeyedArchiverUIDWithValue(256),
        NSKeyedArchiverUIDWithValue(uint64_t{1} << 40),
        NSKeyedArchiverUIDWithValue(37865559219930758),
        NSKeyedArchiverUIDWithValue(~uint64_t{0}),
        NSStringFromStd(""),
        NSStringFromStd(std::string_view("\0", 1)),
        NSStringFromStd(std::string_view("a\0b\0", 4)),
        NSStringFromStd("caf\u00e9"),
        NSStringFromStd(std::string_view("\u00e9\0\U0001F600", 7)),
        NSStringFromStd("\uFEFFleading mark"),
        NSStringFromStd(std::string(14, 'a')),
        NSStringFromStd(std::string(15, 'a')),
        NSStringFromStd(std::string(70000, 'z')),
        NSStringFromStd(std::string(300, 'a') + "\u20ac"),
        NSDataFromBytes(""),
        NSDataFromBytes(std::string("\0\xFF", 2)),
        NSArrayWithObjects({}),
        NSDictionaryWithEntries({}),
        NSDictionaryWithEntries({{NSStringFromStd(std::string_view("k\0", 2)).get(), "v"_ns},
                                 {"\u00e9"_ns, NSArrayWithObjects({NSDictionaryWithEntries({}).get()}).get()}}),
        NSDictionaryWithEntries({{"CF$UID"_ns, NSNumberWithInteger(-1).get()}}),
    };
    objc::Strong<NSArray> array = NSArrayWithObjects({});
    // Appends straight to the array's storage.
    for (auto& value : values) array->objects.push_back(value);
    // Enough objects for references of two bytes.
    for (int i = 0; i < 300; ++i) array->objects.push_back(NSNumberWithInteger(i));
    return array;
}

// Every value, at its extremes, comes back as it went, with its kind; and
// what is read is written again byte for byte.
TEST_F(BinaryPropertyLists, EveryValueComesBackExactly) {
    objc::Strong<NSArray> original = extremes();
    std::optional<std::string> bytes = NSPropertyListToBytes(original, NSPropertyListBinaryFormat_v1_0);
    ASSERT_TRUE(bytes);
    objc::Strong<objc_object> read = NSPropertyListFromBytes(*bytes);
    ASSERT_NE(read, nil);
    std::vector<objc::Strong<objc_object>> sent = NSArrayElements(original), came = NSArrayElements(read);
    ASSERT_EQ(came.size(), sent.size());
    // Each element must keep its kind and bits; the index tells which one failed.
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(same(came[i], sent[i])) << i << ": " << describe(sent[i]);
    // Writing what was read gives the same bytes, so the reader keeps everything the writer uses.
    EXPECT_EQ(NSPropertyListToBytes(read, NSPropertyListBinaryFormat_v1_0), bytes);

    // And through XML and back.
    std::optional<std::string> xml = NSPropertyListToBytes(read, NSPropertyListXMLFormat_v1_0);
    ASSERT_TRUE(xml);
    // Binary to XML and back to binary also ends at the same bytes.
    EXPECT_EQ(NSPropertyListToBytes(NSPropertyListFromBytes(*xml), NSPropertyListBinaryFormat_v1_0), bytes);

    // NaN has no equal; its bits come back.
    std::optional<std::string> nan =
        NSPropertyListToBytes(NSNumberWithDouble(std::nan("")), NSPropertyListBinaryFormat_v1_0);
    ASSERT_TRUE(nan);
    // same compares bits, so this passes where == on the values would not.
    EXPECT_TRUE(same(NSPropertyListFromBytes(*nan), NSNumberWithDouble(std::nan(""))));
}

// XML spells every NaN as "nan": one with a sign or a payload reads as that
// one NaN, so that the file writes back the same in either format.
TEST_F(BinaryPropertyLists, EveryNaNReadsAsTheOneXMLSpells) {
    // The bytes the writer gives for the standard quiet NaN.
    const std::optional<std::string> canonical = NSPropertyListToBytes(
        NSNumberWithDouble(std::numeric_limits<double>::quiet_NaN()), NSPropertyListBinaryFormat_v1_0);
    // A negative NaN, a signalling one with a payload, a four-byte NaN, and XML's signed spelling.
    const std::string files[] = {
        bplist({"\x23" + bigEndianDouble(-std::numeric_limits<double>::quiet_NaN())}),
        bplist({"\x23" + bigEndian(0x7FF0000000000001ull, 8)}),  // a signalling NaN with a payload
        bplist({"\x22" + bigEndian(0xFFC00001u, 4)}),            // a four-byte one
        "<plist><real>-nan</real></plist>",
    };
    for (const std::string& file : files) {
        objc::Strong<objc_object> read = NSPropertyListFromBytes(file);
        ASSERT_NE(read, nil);
        std::optional<std::string> binary = NSPropertyListToBytes(read, NSPropertyListBinaryFormat_v1_0);
        ASSERT_TRUE(binary);
        // Each reads as the one NaN, whatever its sign, payload or width.
        EXPECT_EQ(binary, canonical);
        // Going through XML first gives the same bytes.
        EXPECT_EQ(
            NSPropertyListToBytes(NSPropertyListFromBytes(*NSPropertyListToBytes(read, NSPropertyListXMLFormat_v1_0)),
                                  NSPropertyListBinaryFormat_v1_0),
            binary);
    }
}

// The layout other readers of the format expect: ASCII as one byte a
// character, other text as big-endian UTF-16, integers of one, two, four
// or eight bytes (unsigned ones above the signed range in sixteen), UIDs
// at the width that carries them, the count after the marker from 15 on.
TEST_F(BinaryPropertyLists, ValuesAreWrittenInTheFormatsOwnLayout) {
    // One value for each layout rule shown in the expected objects below.
    objc::Strong<NSArray> values = NSArrayWithObjects({
        "ab"_ns,
        "\u00e9"_ns,
        NSNumberWithInteger(300).get(),
        NSNumberWithInteger(-2).get(),
        NSNumberWithUnsignedInteger(signBit).get(),
        NSKeyedArchiverUIDWithValue(uint64_t{1} << 40).get(),
        NSNumberWithDouble(2.0).get(),
        NSDateWithTimeIntervalSinceReferenceDate(0).get(),
        NSDataFromBytes(std::string(15, 'd')).get(),
        NSNumberWithBool(true).get(),
        NSDictionaryWithEntries({{"k"_ns, NSArrayWithObjects({}).get()}}).get(),
    });
    std::optional<std::string> bytes = NSPropertyListToBytes(values, NSPropertyListBinaryFormat_v1_0);
    ASSERT_TRUE(bytes);
    // Expected objects in written order: the root array, counted 11 in its marker with references
    // 1 to 11, then its elements, then the dictionary's key and value as 12 and 13. Traces: 300
    // takes two bytes, 01 2C; a UID of 2^40 takes eight; 15 bytes of data put the count 0F after
    // the marker.
    std::vector<std::string> objects = {
        "\xAB\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B",
        "\x52"
        "ab",
        std::string("\x61\x00\xE9", 3),
        "\x11\x01\x2C",
        "\x13" + bigEndian(static_cast<uint64_t>(-2), 8),
        "\x14" + bigEndian(signBit, 16),
        "\x87" + bigEndian(uint64_t{1} << 40, 8),
        "\x23" + bigEndianDouble(2.0),
        "\x33" + bigEndianDouble(0),
        "\x4F\x10\x0F" + std::string(15, 'd'),
        "\x09",
        "\xD1\x0C\x0D",
        "\x51k",
        "\xA0",
    };
    std::string expected = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        // The file stays under 256 bytes, so each offset takes one byte, and the trailer declares
        // offsets and references one byte wide.
        table += static_cast<char>(expected.size());
        expected += object;
    }
    uint64_t tableStart = expected.size();
    expected += table + std::string(6, '\0') + "\x01\x01" + bigEndian(objects.size(), 8) + bigEndian(0, 8) +
                bigEndian(tableStart, 8);
    EXPECT_EQ(*bytes, expected);
}

// The binary writer refuses what the XML writer refuses: nothing is
// written that would not read back as it was.
TEST_F(BinaryPropertyLists, BothWritersRefuseTheSameObjects) {
    // A plain NSObject, which neither writer can spell.
    objc::Strong<objc_object> object = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
    const struct {
        const char* name;
        objc::Strong<objc_object> value;
    } cases[] = {
        {"nil", nil},
        {"an object of another class", object},
        {"inside an array", NSArrayWithObjects({"a"_ns, object.get()})},
        {"a number as a key", NSDictionaryWithEntries({{NSNumberWithInteger(1).get(), "v"_ns}})},
        {"a fraction of a second", NSDateWithTimeIntervalSinceReferenceDate(0.5)},
        {"the year 10000", NSDateWithTimeIntervalSinceReferenceDate(lastSecondOfYear9999 + 1)},
        {"the year 0", NSDateWithTimeIntervalSinceReferenceDate(firstSecondOfYear1 - 1)},
        {"a dictionary that reads as a UID", NSDictionaryWithEntries({{"CF$UID"_ns, NSNumberWithInteger(7).get()}})},
        {"deeper than the limit", nestedObjects(513, "s"_ns)},
    };
    // Each value is refused by both writers, alone and buried in a dictionary holding an array.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (NSPropertyListFormat format : {NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0}) {
            EXPECT_FALSE(NSPropertyListToBytes(c.value, format)) << format;
            // Skipped for nil, which the array could not hold.
            if (c.value) {
                objc::Strong<NSDictionary> inside =
                    NSDictionaryWithEntries({{"k"_ns, NSArrayWithObjects({"v"_ns, c.value.get()}).get()}});
                EXPECT_FALSE(NSPropertyListToBytes(inside, format)) << format;
            }
        }
    }
}

}  // namespace
