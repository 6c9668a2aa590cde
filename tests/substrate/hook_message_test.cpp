/*
 * Tests MSHookMessageEx on classes built at run time: a base class with an instance and a class
 * method, a subclass that inherits both, and in one case a third class below them. Each hook adds
 * a fixed amount to what the original it was handed returns. The sum shows whether the hook ran
 * and what it forwarded to: 101 means the hook plus baseValue, and 110 means the hook plus
 * laterBaseValue. Cases that hook nothing leave the class as it was and read their warnings back
 * from the system log.
 */
#include <substrate/substrate.h>

#include <device/system_log.h>
#include <device/temporary_root.h>
#include <objc/class_builder.h>
#include <objc/message.h>

#include <gtest/gtest.h>

namespace {

NSInteger baseValue(id, SEL) {
    return 1;
}
NSInteger laterBaseValue(id, SEL) {
    return 10;
}
NSInteger classValue(Class, SEL) {
    return 3;
}

// MSHookMessageEx writes the previous implementation here, and the hook calls through it.
NSInteger (*Orig_value)(id, SEL) = nullptr;
NSInteger Hook_value(id self, SEL sel) {
    return 100 + Orig_value(self, sel);
}

NSInteger (*Orig_classValue)(Class, SEL) = nullptr;
NSInteger Hook_classValue(Class self, SEL sel) {
    return 200 + Orig_classValue(self, sel);
}

class Hooking : public ::testing::Test {
protected:
    device::TemporaryRoot root;
    Class base = objc::ClassBuilder<>("Base", "NSObject")
                     .method("value", &baseValue)
                     .classMethod("classValue", &classValue)
                     .registerClass();
    Class sub = objc::ClassBuilder<>("Sub", base).registerClass();

    NSInteger valueOf(Class cls) {
        // "new" answers an object the caller owns, and adopt hands it to the Strong, which
        // releases it when valueOf returns.
        objc::Strong<objc_object> object = objc::adopt(msg(cls, "new"_sel));
        return msg<NSInteger>(object, "value"_sel);
    }
};

TEST_F(Hooking, ReplacesTheClassOwnMethodAndHandsBackThePrevious) {
    MSHookMessageEx(base, "value"_sel, &Hook_value, &Orig_value);
    // The original handed back is baseValue itself, not a wrapper.
    EXPECT_EQ(Orig_value, &baseValue);
    EXPECT_EQ(valueOf(base), 101);
    EXPECT_EQ(valueOf(sub), 101);
}

TEST_F(Hooking, AnInheritedMethodGetsAnOverrideThatForwardsToTheSuperclassAsItStands) {
    // Sub has no method of its own, so the hook is added as an override on Sub that forwards to
    // the superclass.
    MSHookMessageEx(sub, "value"_sel, &Hook_value, &Orig_value);
    EXPECT_EQ(valueOf(sub), 101);
    EXPECT_EQ(valueOf(base), 1);  // the superclass is untouched
    // The 110 that follows proves the forward looks up Base's method at each call rather than
    // keeping the one it found when hooked.
    method_setImplementation(class_getInstanceMethod(base, "value"_sel), reinterpret_cast<IMP>(&laterBaseValue));
    EXPECT_EQ(valueOf(sub), 110);
}

void answerNothing(id, SEL) {}

// The superclass's method is looked up at each call, and checked against
// the hook's signature as a send is.
TEST_F(Hooking, AnInheritedHookRefusesASuperclassMethodOfAnotherSignature) {
    Class leaf = objc::ClassBuilder<>("Leaf", sub).registerClass();
    // Leaf inherits through Sub from Base, so the first call gives 100 + 1 = 101.
    MSHookMessageEx(leaf, "value"_sel, &Hook_value, &Orig_value);
    EXPECT_EQ(valueOf(leaf), 101);
    ASSERT_TRUE(class_addMethod(sub, "value"_sel, reinterpret_cast<IMP>(&answerNothing), "v@:"));
    // Sub now answers "value" with a void method, and the hook expects an NSInteger. Both rounds
    // throw, so the refusal is not only at the first call.
    for (int round = 0; round < 2; ++round) EXPECT_THROW(valueOf(leaf), objc::Exception) << round;
}

TEST_F(Hooking, ClassMethodsAreHookedOnTheMetaclass) {
    MSHookMessageEx(object_getClass(base), "classValue"_sel, &Hook_classValue, &Orig_classValue);
    // 200 + 3 = 203, and Sub inherits the hooked class method from the metaclass.
    EXPECT_EQ(msg<NSInteger>(base, "classValue"_sel), 203);
    EXPECT_EQ(msg<NSInteger>(sub, "classValue"_sel), 203);
}

TEST_F(Hooking, NothingToHookChangesNothingAndWarns) {
    struct Case {
        Class cls;
        SEL sel;
    } cases[] = {{nullptr, "value"_sel}, {base, nullptr}, {base, "missing"_sel}};
    for (const Case& c : cases) {
        // Orig_value is reset before each case, so finding it unchanged shows that nothing was
        // written through it.
        Orig_value = &laterBaseValue;
        MSHookMessageEx(c.cls, c.sel, &Hook_value, &Orig_value);
        EXPECT_EQ(Orig_value, &laterBaseValue);
    }
    EXPECT_EQ(valueOf(base), 1);
    auto lines = device::systemLogLines();
    // One warning per case: a null class, a null selector, and a selector the class lacks.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_NE(line.find("MS:Warning"), std::string::npos) << line;
}

TEST_F(Hooking, AHookWhoseSignatureDoesNotMatchTheMethodIsRefused) {
    void (*orig)(id, SEL) = nullptr;
    void (*hook)(id, SEL) = [](id, SEL) {};
    // The hook is void, but "value" answers an NSInteger. The call throws and leaves Base's method
    // as it was.
    EXPECT_THROW(MSHookMessageEx(base, "value"_sel, hook, &orig), objc::Exception);
    EXPECT_EQ(valueOf(base), 1);
}

}  // namespace
