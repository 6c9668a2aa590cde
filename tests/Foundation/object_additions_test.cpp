/*
 * Checks the NSObject additions on Alarm, a class built at run time with five properties.
 * description spells the class and address, valueForKey: sends the key's getter and wraps scalar
 * results in NSNumbers of the matching kind, and a key with no getter raises
 * NSUnknownKeyException. Dictionaries answer valueForKey: from their entries instead.
 */
#include "foundation_test.h"

#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <cstdio>

namespace {

using ObjectAdditions = FoundationTest;

struct Alarm : objc_object {
    objc::Strong<NSString> title;
    bool enabled = true;
    bool snooze = false;
    NSInteger hour = 7;
    double volume = 0.5;
};

// snooze is reached through the getter isSnooze; only title has a setter.
Class alarmClass() {
    return objc::ClassBuilder<Alarm>("Alarm", "NSObject")
        .property<&Alarm::title>("title", "setTitle:")
        .property<&Alarm::enabled>("enabled")
        .property<&Alarm::snooze>("isSnooze")
        .property<&Alarm::hour>("hour")
        .property<&Alarm::volume>("volume")
        .registerClass();
}

TEST_F(ObjectAdditions, DescriptionNamesTheClassAndAddress) {
    Class cls = alarmClass();
    objc::Strong<objc_object> alarm = objc::adopt(msg(cls, "new"_sel));
    char expected[64];
    // Built with the C library's %p so the address matches however the platform spells pointers.
    std::snprintf(expected, sizeof expected, "<Alarm: %p>", static_cast<void*>(alarm.get()));
    EXPECT_TRUE(NSStringEquals(msg(alarm, "description"_sel), expected));
    // A class object describes itself by its bare name.
    EXPECT_TRUE(NSStringEquals(msg(cls, "description"_sel), "Alarm"));
}

TEST_F(ObjectAdditions, ValueForKeySendsTheGetterAndBoxesScalars) {
    objc::Strong<objc_object> alarm = objc::adopt(msg(alarmClass(), "new"_sel));
    msg<void>(alarm, "setTitle:"_sel, "Wake"_ns);
    // An object property comes back unboxed, the very string that was set.
    EXPECT_EQ(msg(alarm, "valueForKey:"_sel, "title"_ns), "Wake"_ns);

    const struct {
        NSString* key;
        NSNumberKind kind;
        const char* description;
    } scalars[] = {
        {"enabled"_ns, NSNumberKind::Boolean, "1"},
        {"snooze"_ns, NSNumberKind::Boolean, "0"},  // through isSnooze
        {"hour"_ns, NSNumberKind::Integer, "7"},
        {"volume"_ns, NSNumberKind::Real, "0.5"},
    };
    // Trace: there is no snooze getter, so valueForKey: reaches isSnooze and gives a Boolean 0.
    for (const auto& s : scalars) {
        id value = msg(alarm, "valueForKey:"_sel, s.key);
        EXPECT_EQ(NSNumberKindOf(value), s.kind) << s.description;
        EXPECT_TRUE(NSStringEquals(msg(value, "description"_sel), s.description));
    }
}

TEST_F(ObjectAdditions, AKeyWithoutAGetterRaisesAnUnknownKeyException) {
    objc::Strong<objc_object> alarm = objc::adopt(msg(alarmClass(), "new"_sel));
    try {
        msg(alarm, "valueForKey:"_sel, "missing"_ns);
        FAIL() << "no exception";
    } catch (const objc::Exception& e) {
        // what() begins with the exception's name and a colon.
        EXPECT_TRUE(std::string_view(e.what()).starts_with("NSUnknownKeyException: ")) << e.what();
    }
    // Dictionaries answer valueForKey: with their entries.
    objc::Strong<NSDictionary> dictionary = NSDictionaryWithEntries({{"missing"_ns, "found"_ns}});
    EXPECT_TRUE(NSStringEquals(msg(dictionary, "valueForKey:"_sel, "missing"_ns), "found"));
    // A key the dictionary lacks gives nil, with no exception.
    EXPECT_EQ(msg(dictionary, "valueForKey:"_sel, "other"_ns), nil);
}

}  // namespace
