/*
 * Tests PSSpecifier's property storage and its ownership of the objects it is given, using
 * messages sent through the runtime. Weak handles observe whether a value stays alive after the
 * test's own Strong handle goes out of scope. This shows that the specifier retains its values and
 * releases them when they are replaced, removed or the specifier is deallocated. The last test
 * checks that identifier falls back to name until an id is set, and that setIdentifier: writes the
 * id property.
 */
#include <Foundation/NSDictionary.h>
#include <Foundation/NSString.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

namespace {

class Specifier : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    // alloc followed by init gives an owned reference, and adopt takes it over, so assigning nil
    // to this handle deallocates the specifier.
    objc::Strong<objc_object> specifier = objc::adopt(msg(msg(objc_getClass("PSSpecifier"), "alloc"_sel), "init"_sel));
};

objc::Strong<objc_object> newObject() {
    return objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
}

TEST_F(Specifier, HoldsItsPropertiesUntilTheyAreRemovedOrReplaced) {
    EXPECT_EQ(msg(specifier, "propertyForKey:"_sel, "cell"_ns), nil);

    // A weak handle turns false once its object is deallocated, so it shows whether the specifier
    // still holds a reference.
    objc::Weak<objc_object> first, second;
    {
        // The scope ends the test's Strong handle, which leaves the specifier as the value's only
        // owner.
        objc::Strong<objc_object> value = newObject();
        first = value.get();
        msg<void>(specifier, "setProperty:forKey:"_sel, value, "cell"_ns);
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(msg(specifier, "propertyForKey:"_sel, "cell"_ns), first.get());

    {
        objc::Strong<objc_object> value = newObject();
        second = value.get();
        msg<void>(specifier, "setProperty:forKey:"_sel, value, "cell"_ns);
        // Storing the same value under a second key shows that clearing one key does not release a
        // value that another key still holds.
        msg<void>(specifier, "setProperty:forKey:"_sel, value, "other"_ns);
    }
    EXPECT_FALSE(first) << "the replaced value is released";
    EXPECT_EQ(msg(specifier, "propertyForKey:"_sel, "cell"_ns), second.get());

    // Setting nil removes the key rather than storing a null value.
    msg<void>(specifier, "setProperty:forKey:"_sel, nil, "cell"_ns);
    EXPECT_EQ(msg(specifier, "propertyForKey:"_sel, "cell"_ns), nil);
    EXPECT_EQ(msg(specifier, "propertyForKey:"_sel, "other"_ns), second.get()) << "other keys stay";
    msg<void>(specifier, "setProperty:forKey:"_sel, nil, "other"_ns);
    EXPECT_FALSE(second) << "a removed value is released";
}

TEST_F(Specifier, ReleasesWhatItHoldsWhenItGoes) {
    objc::Weak<objc_object> property, title, shortTitle, name;
    {
        objc::Strong<objc_object> value = newObject();
        objc::Strong<NSDictionary> titles = NSDictionaryWithEntries({{"en"_ns, "Chimes"_ns}});
        objc::Strong<NSDictionary> shortTitles = NSDictionaryWithEntries({{"en"_ns, "Ch"_ns}});
        objc::Strong<NSString> label = NSStringFromStd("Chimes");
        property = value.get();
        title = titles.get();
        shortTitle = shortTitles.get();
        name = label.get();
        msg<void>(specifier, "setProperty:forKey:"_sel, value, "cell"_ns);
        msg<void>(specifier, "setTitleDictionary:"_sel, titles);
        msg<void>(specifier, "setShortTitleDictionary:"_sel, shortTitles);
        msg<void>(specifier, "setName:"_sel, label);
    }
    EXPECT_TRUE(property && title && shortTitle && name);
    EXPECT_EQ(msg(specifier, "titleDictionary"_sel), title.get());
    EXPECT_EQ(msg(specifier, "shortTitleDictionary"_sel), shortTitle.get());
    // Dropping the fixture's only reference deallocates the specifier, which must then release the
    // property, both title dictionaries and the name.
    specifier = nil;
    EXPECT_FALSE(property || title || shortTitle || name);
}

TEST_F(Specifier, IdentifierIsTheIdPropertyElseTheName) {
    EXPECT_EQ(msg(specifier, "identifier"_sel), nil);
    EXPECT_EQ(msg(specifier, "titleDictionary"_sel), nil);
    EXPECT_EQ(msg(specifier, "shortTitleDictionary"_sel), nil);
    // With no id property set, identifier returns the name.
    msg<void>(specifier, "setName:"_sel, "Snooze"_ns);
    EXPECT_TRUE(NSStringEquals(msg(specifier, "identifier"_sel), "Snooze"));
    // setIdentifier: stores into the id property, which then takes precedence over the name and
    // leaves the name unchanged.
    msg<void>(specifier, "setIdentifier:"_sel, "snoozeMinutes"_ns);
    EXPECT_TRUE(NSStringEquals(msg(specifier, "identifier"_sel), "snoozeMinutes"));
    EXPECT_TRUE(NSStringEquals(msg(specifier, "propertyForKey:"_sel, "id"_ns), "snoozeMinutes"));
    EXPECT_TRUE(NSStringEquals(msg(specifier, "name"_sel), "Snooze"));
}

}  // namespace
