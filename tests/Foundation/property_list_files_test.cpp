/*
 * Checks that property lists saved to and read from files keep every value, its kind and its key
 * order, in XML and binary form, and that unreadable input gives nil and unwritable values give
 * NO. Small helpers map device paths through device::resolve, so a test can read raw text, write
 * raw bytes or list a folder alongside what the Foundation methods report. The round-trip tests
 * run once per format, and the last test switches to an unprivileged effective user to make a
 * folder unwritable.
 */
#include "foundation_test.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSObjCRuntime.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <Foundation/property_list_tree.h>
#include <device/device_root.h>
#include <objc/message.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace {

using PropertyListFiles = FoundationTest;

Class dictionaryClass() {
    return objc_getClass("NSDictionary");
}

// Reads the whole file at the host path that device::resolve gives for the device path, copying
// its stream buffer, and returns the bytes as they are.
std::string fileText(std::string_view phonePath) {
    std::ifstream in(device::resolve(phonePath));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates any missing parent folders, then writes in binary mode so NULs and line ends reach the
// file unchanged, replacing any earlier content.
void writeText(std::string_view phonePath, std::string_view text) {
    std::filesystem::path file = device::resolve(phonePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Returns names in the directory iterator's order; callers compare the result only with one-name
// lists, so that order never matters.
std::vector<std::string> folderEntries(std::string_view phonePath) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(device::resolve(phonePath)))
        names.push_back(entry.path().filename().string());
    return names;
}

// One dictionary with a value at each edge a format must carry: XML-special characters and one
// outside the BMP, an empty string, both booleans, the signed extremes, unsigned values at and
// above 2^63, embedded NULs, dates at negative and very large intervals, a UID, whole and inexact
// reals, bytes including zero and 0xff, and empty nested containers.
objc::Strong<NSDictionary> everyKind() {
    return NSDictionaryWithEntries({
        {"string"_ns, "caf\u00e9 <&> \U0001F600"_ns},
        {"empty"_ns, ""_ns},
        {"true"_ns, NSNumberWithBool(true).get()},
        {"false"_ns, NSNumberWithBool(false).get()},
        {"zero"_ns, NSNumberWithInteger(0).get()},
        {"negative"_ns, NSNumberWithInteger(-5).get()},
        {"largest"_ns, NSNumberWithInteger(NSIntegerMax).get()},
        {"smallest"_ns, NSNumberWithInteger(std::numeric_limits<long long>::min()).get()},
        {"above the signed range"_ns, NSNumberWithUnsignedInteger(1ull << 63).get()},
        {"largest unsigned"_ns, NSNumberWithUnsignedInteger(~0ull).get()},
        {"nul inside"_ns, NSStringFromStd(std::string_view("a\0b <&>\0", 8)).get()},
        {"date"_ns, NSDateWithTimeIntervalSinceReferenceDate(730902896).get()},
        {"before 1970"_ns, NSDateWithTimeIntervalSinceReferenceDate(-3187296000).get()},
        {"after 2038"_ns, NSDateWithTimeIntervalSinceReferenceDate(6311347199).get()},
        {"uid"_ns, NSKeyedArchiverUIDWithValue(42).get()},
        {"one as real"_ns, NSNumberWithDouble(1.0).get()},
        {"tenth"_ns, NSNumberWithDouble(0.1).get()},
        {"data"_ns, NSDataFromBytes(std::string("\0\x01\xff", 3)).get()},
        {"array"_ns, NSArrayWithObjects({"a"_ns, NSNumberWithInteger(2).get(), NSArrayWithObjects({}).get()}).get()},
        {"dictionary"_ns, NSDictionaryWithEntries({{"inner"_ns, NSDictionaryWithEntries({}).get()}}).get()},
    });
}

// The class and NSNumberKindOf checks catch a value that still compares equal but changed kind,
// such as the real 1.0 read back as the integer 1. A key missing from the read dictionary yields
// nil and fails the class check.
void expectSameKinds(id expected, id actual) {
    for (const auto& [key, value] : NSDictionaryEntries(expected)) {
        id read = msg(actual, "objectForKey:"_sel, key.get());
        EXPECT_EQ(object_getClass(read), object_getClass(value)) << StdStringFromNSString(key);
        EXPECT_EQ(NSNumberKindOf(read), NSNumberKindOf(value)) << StdStringFromNSString(key);
        EXPECT_TRUE(msg<BOOL>(read, "isEqual:"_sel, value.get())) << StdStringFromNSString(key);
    }
}

class RoundTrips : public FoundationTest, public ::testing::WithParamInterface<NSPropertyListFormat> {};

TEST_P(RoundTrips, EveryKindComesBackAsItWent) {
    objc::Strong<NSDictionary> original = everyKind();
    std::optional<std::string> bytes = NSPropertyListToBytes(original, GetParam());
    ASSERT_TRUE(bytes);
    // Writing the bytes through NSData puts the chosen format in the file, so the dictionary
    // reader must recognise XML or binary by content.
    ASSERT_TRUE(msg<BOOL>(NSDataFromBytes(*bytes), "writeToFile:atomically:"_sel, "/tmp/all.plist"_ns, true));

    id read = msg(dictionaryClass(), "dictionaryWithContentsOfFile:"_sel, "/tmp/all.plist"_ns);
    ASSERT_NE(read, nil);
    EXPECT_TRUE(msg<BOOL>(read, "isEqual:"_sel, original.get()));
    expectSameKinds(original, read);
    // Comparing the allKeys arrays checks that the written key order survives, not merely the same
    // set of keys.
    EXPECT_TRUE(msg<BOOL>(msg(read, "allKeys"_sel), "isEqual:"_sel, msg(original, "allKeys"_sel)));  // same order
}

// Text that is not well-formed UTF-8 (a string read raw from a text-format
// file, say) is written with U+FFFD for each byte that starts no sequence,
// in keys and in values, and the file reads again.
TEST_P(RoundTrips, MalformedUTF8IsWrittenAsReplacementCharacters) {
    // The first case is well-formed and must pass unchanged, which shows that replacement touches
    // only the bad bytes.
    const struct {
        std::string_view raw, written;
    } cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"},
        {"a\xC0\xC0z", "a\uFFFD\uFFFDz"},                      // a lead byte that is never valid
        {"a\xC0\x80z", "a\uFFFD\uFFFDz"},                      // U+0000 in an overlong form
        {"a\xED\xA0\x80z", "a\uFFFD\uFFFD\uFFFDz"},            // a surrogate
        {"a\xF5\x80\x80\x80z", "a\uFFFD\uFFFD\uFFFD\uFFFDz"},  // above U+10FFFF
        {"a\xE2\x82", "a\uFFFD\uFFFD"},                        // cut short at the end
        {"\xFF", "\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.raw));
        objc::Strong<NSString> raw = NSStringFromStd(c.raw);
        // The same string is both key and value, so one dictionary exercises both the key and the
        // value writing paths.
        objc::Strong<NSDictionary> original = NSDictionaryWithEntries({{raw.get(), raw.get()}});
        std::optional<std::string> bytes = NSPropertyListToBytes(original, GetParam());
        ASSERT_TRUE(bytes);
        objc::Strong<objc_object> read = NSPropertyListFromBytes(*bytes);
        ASSERT_NE(read, nil);
        auto entries = NSDictionaryEntries(read.get());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(NSStringEquals(entries.front().first.get(), c.written));
        EXPECT_TRUE(NSStringEquals(entries.front().second.get(), c.written));
    }
}

// Runs each TEST_P once as XML and once as binary; the lambda names the instances so a failure
// shows which format broke.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTrips,
                         ::testing::Values(NSPropertyListXMLFormat_v1_0, NSPropertyListBinaryFormat_v1_0),
                         [](const auto& info) {
                             return info.param == NSPropertyListXMLFormat_v1_0 ? "XML" : "Binary";
                         });

TEST_F(PropertyListFiles, AreWrittenAsXMLInTheOrderTheyWereBuilt) {
    // Keys are built out of alphabetical order, so a writer that sorted them would fail the order
    // checks below.
    objc::Strong<NSMutableDictionary> settings =
        NSMutableDictionaryWithEntries({{"zeta"_ns, NSNumberWithBool(true).get()},
                                        {"alpha"_ns, NSArrayWithObjects({"x"_ns}).get()},
                                        {"mid"_ns, "m"_ns}});
    ASSERT_TRUE(msg<BOOL>(settings, "writeToFile:atomically:"_sel, "/tmp/ordered.plist"_ns, true));
    std::string text = fileText("/tmp/ordered.plist");
    EXPECT_TRUE(text.starts_with("<?xml"));
    size_t zeta = text.find("<key>zeta</key>"), alpha = text.find("<key>alpha</key>"),
           mid = text.find("<key>mid</key>");
    EXPECT_LT(zeta, alpha);
    EXPECT_LT(alpha, mid);
    // find returns npos, the largest size_t, for a missing key, so the two comparisons above still
    // pass if mid is absent; this check covers that case, while a missing zeta or alpha already
    // fails a comparison.
    EXPECT_NE(mid, std::string::npos);

    // A non-atomic write must work too, and an array keeps its element order: joined, it reads
    // back as b,a.
    ASSERT_TRUE(
        msg<BOOL>(NSArrayWithObjects({"b"_ns, "a"_ns}), "writeToFile:atomically:"_sel, "/tmp/list.plist"_ns, false));
    id list = msg(objc_getClass("NSArray"), "arrayWithContentsOfFile:"_sel, "/tmp/list.plist"_ns);
    EXPECT_TRUE(NSStringEquals(msg(list, "componentsJoinedByString:"_sel, ","_ns), "b,a"));
}

TEST_F(PropertyListFiles, ReadingGivesNilForWhatIsNoDictionary) {
    writeText("/tmp/empty.plist", "");
    writeText("/tmp/garbage.plist", "\x01\x02 not a property list {");
    writeText("/tmp/truncated.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>");
    // A text-format array, which the array reader accepts below, so the dictionary reader must
    // refuse it by its top-level kind, not only on parse errors.
    writeText("/tmp/array.plist", "( a, b )");
    writeText("/tmp/string.plist", "\"just a string\"");
    std::filesystem::create_directories(device::resolve("/tmp/folder.plist"));
    for (const char* path : {"/tmp/missing.plist", "/tmp/empty.plist", "/tmp/garbage.plist", "/tmp/truncated.plist",
                             "/tmp/array.plist", "/tmp/string.plist", "/tmp/folder.plist"}) {
        EXPECT_EQ(msg(dictionaryClass(), "dictionaryWithContentsOfFile:"_sel, NSStringFromStd(path).get()), nil)
            << path;
    }
    EXPECT_NE(msg(objc_getClass("NSArray"), "arrayWithContentsOfFile:"_sel, "/tmp/array.plist"_ns), nil);
    EXPECT_EQ(msg(objc_getClass("NSArray"), "arrayWithContentsOfFile:"_sel, "/tmp/string.plist"_ns), nil);
    EXPECT_EQ(msg(objc_getClass("NSData"), "dataWithContentsOfFile:"_sel, "/tmp/missing.plist"_ns), nil);
}

// Files are read in one piece however their size falls against the
// reader's buffers: every byte of the value arrives, through the objects
// and through the tree.
TEST_F(PropertyListFiles, AreReadWholeAtEverySize) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>v</key><string>";
    const std::string tail = "</string></dict></plist>";
    // Sizes just below, at and just above 65536, plus one much larger file, make the file end
    // before, on and after that boundary.
    for (size_t size : {size_t{100}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300000}}) {
        SCOPED_TRACE(size);
        // The value fills what the head and tail leave: for size 65536 it is 65536 minus both
        // their lengths, so the file is exactly the target size.
        std::string value(size - head.size() - tail.size(), 'x');
        // The last byte differs from the rest, so a read that loses the final byte or chunk no
        // longer matches.
        value.back() = 'y';
        writeText("/tmp/sized.plist", head + value + tail);
        ASSERT_EQ(std::filesystem::file_size(device::resolve("/tmp/sized.plist")), size);

        id read = msg(dictionaryClass(), "dictionaryWithContentsOfFile:"_sel, "/tmp/sized.plist"_ns);
        EXPECT_TRUE(NSStringEquals(msg(read, "objectForKey:"_sel, "v"_ns), value));
        // The same file read a second way, through the tree, must give the same value.
        Foundation::PropertyListTree tree = Foundation::PropertyListTree::fromFile("/tmp/sized.plist");
        EXPECT_TRUE(tree.root().objectForKey("v").isStringEqualTo(value));
    }
}

TEST_F(PropertyListFiles, TheReceivingClassDecidesWhetherTheTopLevelIsMutable) {
    writeText("/tmp/filter.plist", "{ Filter = { Bundles = ( \"com.apple.springboard\" ); }; }");
    id immutable = msg(dictionaryClass(), "dictionaryWithContentsOfFile:"_sel, "/tmp/filter.plist"_ns);
    EXPECT_FALSE(msg<BOOL>(immutable, "respondsToSelector:"_sel, "setObject:forKey:"_sel));
    id mutableDictionary =
        msg(objc_getClass("NSMutableDictionary"), "dictionaryWithContentsOfFile:"_sel, "/tmp/filter.plist"_ns);
    // Through the mutable class the top level takes a new key, giving two entries, Filter and k.
    msg<void>(mutableDictionary, "setObject:forKey:"_sel, "v"_ns, "k"_ns);
    EXPECT_EQ(msg<NSUInteger>(mutableDictionary, "count"_sel), 2u);
    // Nested containers stay immutable even when the top level is mutable.
    EXPECT_FALSE(msg<BOOL>(msg(mutableDictionary, "objectForKey:"_sel, "Filter"_ns), "respondsToSelector:"_sel,
                           "setObject:forKey:"_sel));
}

TEST_F(PropertyListFiles, WhatIsNoPropertyListIsNotWritten) {
    objc::Strong<objc_object> object = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
    // A plain NSObject is no property list value, so the array holding it is refused; a number key
    // is refused the same way below.
    EXPECT_FALSE(msg<BOOL>(NSArrayWithObjects({object.get()}), "writeToFile:atomically:"_sel, "/tmp/x.plist"_ns, true));
    EXPECT_FALSE(msg<BOOL>(NSDictionaryWithEntries({{NSNumberWithInteger(1).get(), "v"_ns}}),
                           "writeToFile:atomically:"_sel, "/tmp/x.plist"_ns, true));
    // Neither refused write leaves a file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(device::resolve("/tmp/x.plist")));
}

// Switches the effective user to an unprivileged one, so that permissions
// hold even when the tests run as root.
class UnprivilegedUser {
public:
    // A non-root process switches nothing and counts as active, since permissions already apply to
    // it; a root process becomes uid 65534, and switched_ records whether seteuid succeeded.
    UnprivilegedUser() : previous_(::geteuid()) { switched_ = previous_ != 0 || ::seteuid(65534) == 0; }
    // Returns to root only when root was the starting user; any other user was never changed.
    ~UnprivilegedUser() {
        if (previous_ == 0) (void)::seteuid(0);
    }
    bool active() const { return switched_; }

private:
    uid_t previous_;
    bool switched_;
};

TEST_F(PropertyListFiles, AFailedAtomicWriteAnswersNoAndLeavesTheOldFileWhole) {
    objc::Strong<NSDictionary> oldSettings = NSDictionaryWithEntries({{"version"_ns, "old"_ns}});
    objc::Strong<NSDictionary> newSettings = NSDictionaryWithEntries({{"version"_ns, "new"_ns}});
    std::filesystem::create_directories(device::resolve("/var/mobile/Library/Preferences"));
    NSString* path = "/var/mobile/Library/Preferences/com.example.plist"_ns;
    ASSERT_TRUE(msg<BOOL>(oldSettings, "writeToFile:atomically:"_sel, path, true));
    // Keeps the old file's exact text to compare after the failed writes.
    std::string oldText = fileText("/var/mobile/Library/Preferences/com.example.plist");

    EXPECT_FALSE(
        msg<BOOL>(newSettings, "writeToFile:atomically:"_sel, "/var/mobile/Missing/com.example.plist"_ns, true));
    // A path naming an existing folder is refused as well.
    EXPECT_FALSE(
        msg<BOOL>(newSettings, "writeToFile:atomically:"_sel, "/var/mobile/Library/Preferences"_ns, true));  // a folder

    std::filesystem::path folder = device::resolve("/var/mobile/Library/Preferences");
    ::chmod(root.path().c_str(), 0755);
    // The unprivileged user needs search permission on each folder above Preferences, from
    // root.path() down, so that only the folder's own mode refuses the write.
    for (const char* step : {"var", "var/mobile", "var/mobile/Library"}) ::chmod((root.path() / step).c_str(), 0755);
    if (::geteuid() == 0) (void)::chown(folder.c_str(), 65534, 65534);  // so that only the mode keeps the user out
    ::chmod(folder.c_str(), 0555);
    {
        UnprivilegedUser user;
        if (!user.active()) GTEST_SKIP() << "cannot switch to an unprivileged user";
        // With the folder read-only even to its owner, the atomic write cannot create its file
        // there and must answer NO.
        EXPECT_FALSE(msg<BOOL>(newSettings, "writeToFile:atomically:"_sel, path, true));
    }
    ::chmod(folder.c_str(), 0755);

    EXPECT_EQ(fileText("/var/mobile/Library/Preferences/com.example.plist"), oldText);
    // The folder still holds only that file, so no failed atomic write left a temporary file
    // behind.
    EXPECT_EQ(folderEntries("/var/mobile/Library/Preferences"), std::vector<std::string>{"com.example.plist"});

    // Once the folder is writable again, the same atomic write succeeds, replaces the file rather
    // than adding one, and the new value reads back.
    ASSERT_TRUE(msg<BOOL>(newSettings, "writeToFile:atomically:"_sel, path, true));
    EXPECT_EQ(folderEntries("/var/mobile/Library/Preferences"), std::vector<std::string>{"com.example.plist"});
    EXPECT_TRUE(msg<BOOL>(msg(dictionaryClass(), "dictionaryWithContentsOfFile:"_sel, path), "isEqual:"_sel,
                          newSettings.get()));
}

}  // namespace
