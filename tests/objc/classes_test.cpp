/*
 * Tests the Objective-C runtime's class registry through objc::ClassBuilder, which names a class
 * and its superclass, adds methods, class methods and ivars, and registers the pair. The tests
 * then look classes, ivars and protocols up by name through the runtime functions and send
 * messages with msg and "_sel" selector literals. The cases cover metaclasses, class_addMethod on
 * a defined versus an inherited selector, ivar offsets against a C++ layout, and when a protocol
 * can be found.
 */
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

namespace {

// The distinct return values 1, 2 and 3 show which implementation a send reached; classAnswer
// takes a Class receiver because it is installed on the metaclass.
NSInteger answer(id, SEL) {
    return 1;
}
NSInteger otherAnswer(id, SEL) {
    return 2;
}
NSInteger classAnswer(Class, SEL) {
    return 3;
}

// The C++ layout of Point instances, which derives from objc_object so the object header comes
// first. Its Strong label is released by the layout's destructor.
struct PointLayout : objc_object {
    objc::Strong<objc_object> label;
    double x = 0;
};

TEST(Classes, AreFoundByNameAndHaveMetaclassesForClassMethods) {
    EXPECT_EQ(objc_getClass("NoSuchClass"), nullptr);
    Class base = objc::ClassBuilder<>("Base", "NSObject").classMethod("answer", &classAnswer).registerClass();
    ASSERT_EQ(objc_getClass("Base"), base);
    Class meta = object_getClass(base);
    EXPECT_TRUE(class_isMetaClass(meta));
    // The metaclass chain mirrors the class chain: Base's metaclass has NSObject's metaclass as
    // its superclass.
    EXPECT_EQ(class_getSuperclass(meta), object_getClass(objc_getClass("NSObject")));
    EXPECT_EQ(msg<NSInteger>(base, "answer"_sel), 3);
    EXPECT_EQ(msg<Class>(base, "class"_sel), base);
    // The root metaclass inherits from the root class: classes answer NSObject's instance methods.
    EXPECT_TRUE(msg<BOOL>(base, "respondsToSelector:"_sel, "answer"_sel));
    EXPECT_FALSE(msg<BOOL>(base, "respondsToSelector:"_sel, "missing"_sel));
}

TEST(Classes, AllocatingATakenNameGivesNone) {
    objc::ClassBuilder<>("Taken", "NSObject").registerClass();
    // Allocating a class pair under a name that is already registered gives nullptr instead of a
    // second class.
    EXPECT_EQ(objc_allocateClassPair(objc_getClass("NSObject"), "Taken", 0), nullptr);
}

TEST(Classes, AddMethodOnlyWhereTheClassItselfLacksTheSelector) {
    Class base = objc::ClassBuilder<>("Base", "NSObject").method("answer", &answer).registerClass();
    Class sub = objc::ClassBuilder<>("Sub", base).registerClass();
    IMP other = reinterpret_cast<IMP>(&otherAnswer);

    // The add fails because Base defines answer itself, and the existing implementation stays:
    // instances still answer 1.
    EXPECT_FALSE(class_addMethod(base, "answer"_sel, other, "q@:"));  // already there: unchanged
    // adopt takes over the +1 reference from new, so the Strong releases it; the instances made
    // later are released by hand at the end of the test.
    objc::Strong<objc_object> first = objc::adopt(msg(base, "new"_sel));
    EXPECT_EQ(msg<NSInteger>(first, "answer"_sel), 1);

    // Sub only inherits answer, so adding it succeeds and overrides it for Sub alone, while Base
    // instances keep answering 1.
    EXPECT_TRUE(class_addMethod(sub, "answer"_sel, other, "q@:"));  // inherited only: overrides
    id instance = msg(sub, "new"_sel);
    EXPECT_EQ(msg<NSInteger>(instance, "answer"_sel), 2);
    id baseInstance = msg(base, "new"_sel);
    EXPECT_EQ(msg<NSInteger>(baseInstance, "answer"_sel), 1);
    objc_release(instance);
    objc_release(baseInstance);
}

TEST(Classes, IvarsAreFoundByNameWithTheirOffsets) {
    Class point = objc::ClassBuilder<PointLayout>("Point", "NSObject")
                      .ivar("_label", &PointLayout::label)
                      .ivar("_x", &PointLayout::x)
                      .registerClass();
    // A subclass made at run time adds an ivar after the C++ layout.
    Class sub = objc_allocateClassPair(point, "LabelledPoint", 0);
    // The alignment argument is a power of two given by its exponent: 3 means 1 << 3 = 8 bytes,
    // which fits a pointer-sized "@" ivar.
    ASSERT_TRUE(class_addIvar(sub, "_extra", sizeof(id), 3, "@"));
    objc_registerClassPair(sub);

    Ivar label = class_getInstanceVariable(sub, "_label");
    Ivar extra = class_getInstanceVariable(sub, "_extra");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(class_getInstanceVariable(point, "_extra"), nullptr);
    EXPECT_EQ(class_getInstanceVariable(sub, "_missing"), nullptr);
    EXPECT_STREQ(ivar_getTypeEncoding(class_getInstanceVariable(point, "_x")), "d");
    // The runtime-added ivar is placed after the whole C++ layout, so its offset is at least
    // sizeof(PointLayout).
    EXPECT_GE(ivar_getOffset(extra), static_cast<ptrdiff_t>(sizeof(PointLayout)));

    id instance = msg(sub, "new"_sel);
    id text = msg(objc_getClass("NSObject"), "new"_sel);
    static_cast<PointLayout*>(instance)->label = text;
    // Reading a pointer at _label's reported offset finds the value written through the C++
    // member, which shows that the ivar offset matches the layout.
    EXPECT_EQ(*reinterpret_cast<id*>(reinterpret_cast<char*>(instance) + ivar_getOffset(label)), text);
    // An added ivar starts out nil in a new instance.
    EXPECT_EQ(object_getIvar(instance, extra), nullptr);
    objc_release(text);
    objc_release(instance);  // the C++ layout's destructor releases the label
}

TEST(Classes, ProtocolsByName) {
    Protocol* proto = objc_allocateProtocol("Delegate");
    ASSERT_NE(proto, nullptr);
    // A second allocation under a pending name fails, and the first protocol cannot be found until
    // it is registered.
    EXPECT_EQ(objc_allocateProtocol("Delegate"), nullptr);
    EXPECT_EQ(objc_getProtocol("Delegate"), nullptr);  // not registered yet
    objc_registerProtocol(proto);
    EXPECT_EQ(objc_getProtocol("Delegate"), proto);

    Class cls = objc::ClassBuilder<>("Conforming", "NSObject").registerClass();
    EXPECT_TRUE(class_addProtocol(cls, proto));
    // Adding a protocol the class already has returns false; the subclass still conforms through
    // its superclass.
    EXPECT_FALSE(class_addProtocol(cls, proto));
    Class sub = objc::ClassBuilder<>("ConformingSub", cls).registerClass();
    EXPECT_TRUE(msg<BOOL>(sub, "conformsToProtocol:"_sel, proto));
}

}  // namespace
