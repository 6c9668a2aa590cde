/*
 * Checks NSString and NSNumber behaviour through message sends: UTF-16 length, equality and
 * hashing, constant literals, reading a leading number, and the prefix, suffix and path helpers.
 * For NSNumber it covers kind, description, comparison across kinds and conversions. Each
 * table-driven loop streams the input text or description on failure, so the failing case is
 * named.
 */
#include "foundation_test.h"

#include <Foundation/NSNumber.h>
#include <Foundation/NSObjCRuntime.h>
#include <Foundation/NSString.h>
#include <objc/message.h>

#include <limits>

namespace {

using Strings = FoundationTest;
using Numbers = FoundationTest;

TEST_F(Strings, LengthCountsUTF16Units) {
    const struct {
        const char* text;
        NSUInteger length;
    } cases[] = {{"", 0}, {"abc", 3}, {"caf\u00e9", 4}, {"\u263a!", 2}, {"\U0001F600", 2}};
    for (const auto& c : cases) EXPECT_EQ(msg<NSUInteger>(NSStringFromStd(c.text), "length"_sel), c.length) << c.text;
}

TEST_F(Strings, EqualStringsAreEqualAndHashAlike) {
    objc::Strong<NSString> a = NSStringFromStd("com.apple.springboard");
    NSString* b = msg<NSString*>(objc_getClass("NSString"), "stringWithUTF8String:"_sel, "com.apple.springboard");
    // Two distinct objects, so the checks below compare contents rather than identity.
    ASSERT_NE(a.get(), b);
    EXPECT_TRUE(msg<BOOL>(a, "isEqual:"_sel, b));
    EXPECT_TRUE(msg<BOOL>(a, "isEqualToString:"_sel, b));
    EXPECT_EQ(msg<NSUInteger>(a, "hash"_sel), msg<NSUInteger>(b, "hash"_sel));
    EXPECT_FALSE(msg<BOOL>(a, "isEqual:"_sel, "com.apple.Springboard"_ns));
    EXPECT_FALSE(msg<BOOL>(a, "isEqual:"_sel, NSNumberWithInteger(1).get()));
    EXPECT_FALSE(msg<BOOL>(a, "isEqual:"_sel, nil));
    // A null C string gives nil rather than an empty string.
    EXPECT_EQ(msg(objc_getClass("NSString"), "stringWithUTF8String:"_sel, static_cast<const char*>(nullptr)), nil);
}

TEST_F(Strings, ConstantStringsAreSharedAndImmortal) {
    NSString* first = "Alarm"_ns;
    EXPECT_EQ(first, "Alarm"_ns);
    // Releasing a constant string twice must not free it: the next line still reads it, and copy
    // returns the same object.
    msg<void>(first, "release"_sel);
    msg<void>(first, "release"_sel);
    EXPECT_TRUE(NSStringEquals(first, "Alarm"));
    EXPECT_EQ(msg(first, "copy"_sel), first);
    EXPECT_EQ(StdStringFromNSString(nil), "");
    // StdStringFromNSString gives an empty string both for nil and for an object that is not a
    // string.
    EXPECT_EQ(StdStringFromNSString(NSNumberWithInteger(3)), "");
}

TEST_F(Strings, NumericValuesReadTheLeadingNumber) {
    const struct {
        const char* text;
        NSInteger integer;
        BOOL boolean;
    } cases[] = {
        {"42", 42, YES},  {"  -7 apples", -7, YES},
        {"+3", 3, YES},   {"abc", 0, NO},
        {"", 0, NO},      {"0", 0, NO},
        {"007", 7, YES},  {"YES", 0, YES},
        {"true", 0, YES}, {"no", 0, NO},
        {"-0", 0, NO},    {"99999999999999999999", NSIntegerMax, YES},
    };
    for (const auto& c : cases) {
        objc::Strong<NSString> text = NSStringFromStd(c.text);
        EXPECT_EQ(msg<NSInteger>(text, "integerValue"_sel), c.integer) << c.text;
        EXPECT_EQ(msg<BOOL>(text, "boolValue"_sel), c.boolean) << c.text;
    }
    // intValue clamps the same way at the int limit, and doubleValue ignores leading space and
    // trailing text.
    EXPECT_EQ(msg<int>("99999999999"_ns, "intValue"_sel), std::numeric_limits<int>::max());
    EXPECT_DOUBLE_EQ(msg<double>(" 2.5x"_ns, "doubleValue"_sel), 2.5);
}

TEST_F(Strings, PrefixesSuffixesAndAppending) {
    NSString* path = "/var/mobile/Library/Preferences/com.example.plist"_ns;
    EXPECT_TRUE(msg<BOOL>(path, "hasPrefix:"_sel, "/var/mobile"_ns));
    EXPECT_TRUE(msg<BOOL>(path, "hasSuffix:"_sel, ".plist"_ns));
    EXPECT_FALSE(msg<BOOL>(path, "hasPrefix:"_sel, ""_ns));  // as on the phone
    EXPECT_FALSE(msg<BOOL>(path, "hasSuffix:"_sel, nil));
    EXPECT_TRUE(NSStringEquals(msg(path, "lastPathComponent"_sel), "com.example.plist"));
    EXPECT_TRUE(NSStringEquals(msg("Alarm"_ns, "stringByAppendingString:"_sel, " 1"_ns), "Alarm 1"));
    // Appending nil raises objc::Exception rather than returning the receiver unchanged.
    EXPECT_THROW(msg("Alarm"_ns, "stringByAppendingString:"_sel, nil), objc::Exception);

    // Each row gives a base, a component to append, the joined result and the base's parent. A
    // trailing slash on the base and a leading slash on the component collapse to one separator,
    // and the trailing slash is ignored when finding the parent, so /var/mobile/ gives /var. The
    // root is its own parent, and a path with no slash, or an empty one, has an empty parent.
    const struct {
        const char* base;
        const char* component;
        const char* joined;
        const char* parent;
    } paths[] = {
        {"/var/mobile/", "Library", "/var/mobile/Library", "/var"},
        {"/", "tmp", "/tmp", "/"},
        {"relative", "/file", "relative/file", ""},
        {"", "file", "file", ""},
    };
    for (const auto& p : paths) {
        objc::Strong<NSString> base = NSStringFromStd(p.base);
        EXPECT_EQ(StdStringFromNSString(msg(base, "stringByAppendingPathComponent:"_sel, NSStringFromStd(p.component))),
                  p.joined);
        EXPECT_EQ(StdStringFromNSString(msg(base, "stringByDeletingLastPathComponent"_sel)), p.parent) << p.base;
    }
}

TEST_F(Numbers, KeepTheirKind) {
    Class number = objc_getClass("NSNumber");
    // numberWithBool: keeps a Boolean kind, every integer constructor gives Integer and float or
    // double give Real. A whole double prints without a fraction, so 1.0 prints as 1.
    const struct {
        id value;
        NSNumberKind kind;
        const char* description;
    } cases[] = {
        {msg(number, "numberWithBool:"_sel, true), NSNumberKind::Boolean, "1"},
        {msg(number, "numberWithInt:"_sel, -3), NSNumberKind::Integer, "-3"},
        {msg(number, "numberWithInteger:"_sel, NSInteger{1}), NSNumberKind::Integer, "1"},
        {msg(number, "numberWithLongLong:"_sel, 1LL << 40), NSNumberKind::Integer, "1099511627776"},
        {msg(number, "numberWithFloat:"_sel, 0.5f), NSNumberKind::Real, "0.5"},
        {msg(number, "numberWithDouble:"_sel, 1.0), NSNumberKind::Real, "1"},
        {msg(number, "numberWithDouble:"_sel, 0.1), NSNumberKind::Real, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NSNumberKindOf(c.value), c.kind) << c.description;
        EXPECT_TRUE(NSStringEquals(msg(c.value, "description"_sel), c.description)) << c.description;
    }
    // Anything that is not an NSNumber, nil included, has no kind.
    EXPECT_EQ(NSNumberKindOf("1"_ns), std::nullopt);
    EXPECT_EQ(NSNumberKindOf(nil), std::nullopt);
}

TEST_F(Numbers, CompareByValueAcrossKindsAndHashAlike) {
    objc::Strong<NSNumber> one = NSNumberWithInteger(1);
    objc::Strong<NSNumber> oneReal = NSNumberWithDouble(1.0);
    objc::Strong<NSNumber> yes = NSNumberWithBool(true);
    // Equality is by value across kinds, so integer 1, real 1.0 and YES are all equal, and equal
    // values hash alike.
    EXPECT_TRUE(msg<BOOL>(one, "isEqual:"_sel, oneReal.get()));
    EXPECT_TRUE(msg<BOOL>(one, "isEqual:"_sel, yes.get()));
    EXPECT_EQ(msg<NSUInteger>(one, "hash"_sel), msg<NSUInteger>(oneReal, "hash"_sel));
    EXPECT_FALSE(msg<BOOL>(oneReal, "isEqual:"_sel, NSNumberWithDouble(1.5).get()));
    EXPECT_FALSE(msg<BOOL>(one, "isEqual:"_sel, "1"_ns));
}

TEST_F(Numbers, ConvertBetweenKinds) {
    objc::Strong<NSNumber> real = NSNumberWithDouble(-2.9);
    // Real to integer truncates toward zero, so -2.9 gives -2, and a real beyond NSInteger's range
    // clamps to NSIntegerMax.
    EXPECT_EQ(msg<int>(real, "intValue"_sel), -2);
    EXPECT_EQ(msg<NSInteger>(NSNumberWithDouble(1e300), "integerValue"_sel), NSIntegerMax);
    // boolValue treats any nonzero value as true, whatever its kind, so 0.25 and -1 are YES.
    EXPECT_TRUE(msg<BOOL>(NSNumberWithDouble(0.25), "boolValue"_sel));
    EXPECT_FALSE(msg<BOOL>(NSNumberWithInteger(0), "boolValue"_sel));
    EXPECT_TRUE(msg<BOOL>(NSNumberWithInteger(-1), "boolValue"_sel));
    EXPECT_EQ(msg<float>(NSNumberWithInteger(3), "floatValue"_sel), 3.0f);
    EXPECT_EQ(msg<long long>(NSNumberWithBool(true), "longLongValue"_sel), 1);
    // numberWithFloat: keeps the float's value, so doubleValue equals 0.1f widened, not the double
    // nearest 0.1.
    EXPECT_EQ(msg<double>(msg(objc_getClass("NSNumber"), "numberWithFloat:"_sel, 0.1f), "doubleValue"_sel),
              static_cast<double>(0.1f));
}

}  // namespace
