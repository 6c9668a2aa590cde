#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Rect {
    double x, y, width, height;
    static constexpr const char* objc_encoding = "{Rect=dddd}";
};

struct Counter : objc_object {
    NSInteger count = 0;
};

void add(Counter* self, SEL, NSInteger amount) {
    self->count += amount;
}
Rect frame(id, SEL) {
    return {1, 2, 3, 4};
}
id echo(id, SEL, id value) {
    return value;
}
void touch(Counter* self, SEL, id) {
    ++self->count;
}

Class counterClass() {
    return objc::ClassBuilder<Counter>("Counter", "NSObject")
        .property<&Counter::count>("count", "setCount:")
        .method("add:", &add)
        .method("frame", &frame)
        .method("echo:", &echo)
        .method("touch:", &touch)
        .registerClass();
}

TEST(Messaging, SendsReachImplementationsAlongTheChain) {
    Class counter = counterClass();
    Class sub = objc::ClassBuilder<>("SubCounter", counter).registerClass();
    objc::Strong<objc_object> object = objc::adopt(msg(sub, "new"_sel));
    msg<void>(object, "add:"_sel, NSInteger{5});
    msg<void>(object, "setCount:"_sel, msg<NSInteger>(object, "count"_sel) + 1);
    EXPECT_EQ(msg<NSInteger>(object, "count"_sel), 6);
    Rect r = msg<Rect>(object, "frame"_sel);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(msg(object, "performSelector:withObject:"_sel, "echo:"_sel, object.get()), object.get());
    EXPECT_EQ(msg(object, "performSelector:withObject:"_sel, "touch:"_sel, object.get()), nullptr);
    EXPECT_EQ(msg<NSInteger>(object, "count"_sel), 7);
}

TEST(Messaging, MessagesToNilAnswerZero) {
    counterClass();
    id none = nil;
    EXPECT_EQ(msg(none, "echo:"_sel, none), nullptr);
    EXPECT_EQ(msg<NSInteger>(none, "count"_sel), 0);
    EXPECT_FALSE(msg<BOOL>(none, "isEqual:"_sel, none));
    Rect r = msg<Rect>(none, "frame"_sel);
    EXPECT_EQ(r.x + r.y + r.width + r.height, 0);
    msg<void>(none, "add:"_sel, NSInteger{1});
}

TEST(Messaging, AnUnrecognizedSelectorIsAnError) {
    Class counter = counterClass();
    objc::Strong<objc_object> object = objc::adopt(msg(counter, "new"_sel));
    EXPECT_THROW(msg<void>(object, "noSuchMethod"_sel), objc::Exception);
    EXPECT_THROW(msg<void>(counter, "noSuchClassMethod"_sel), objc::Exception);
}

// Whatever was sent before, with the right signature or the wrong one, a
// send whose signature does not match is refused, and one that matches
// goes through.
TEST(Messaging, ASendWhoseSignatureDoesNotMatchTheEncodingIsRefusedEveryTime) {
    objc::Strong<objc_object> object = objc::adopt(msg(counterClass(), "new"_sel));
    for (int round = 0; round < 3; ++round) {
        EXPECT_THROW(msg<void>(object, "add:"_sel, 5), objc::Exception) << round;  // int, not NSInteger
        EXPECT_NO_THROW(msg<void>(object, "add:"_sel, NSInteger{5})) << round;
        EXPECT_THROW(msg<void>(object, "add:"_sel, 5), objc::Exception) << round;
        EXPECT_THROW(msg<id>(object, "count"_sel), objc::Exception) << round;
        EXPECT_THROW(msg<void>(object, "echo:"_sel, object.get()), objc::Exception) << round;
    }
    EXPECT_EQ(msg<NSInteger>(object, "count"_sel), 15);
}

// Pointers to different classes travel alike and have the same encoding:
// sends with either reach the method, in any order, among refused ones.
TEST(Messaging, SendsWithPointersOfDifferentClassesReachTheSameMethod) {
    objc::Strong<objc_object> object = objc::adopt(msg(counterClass(), "new"_sel));
    auto* counter = static_cast<Counter*>(object.get());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(msg(object, "echo:"_sel, object.get()), object.get());
        EXPECT_EQ(msg<Counter*>(object, "echo:"_sel, counter), counter);
        EXPECT_THROW(msg<void>(object, "echo:"_sel, counter), objc::Exception);
        msg<void>(counter, "touch:"_sel, counter);
        msg<void>(object, "touch:"_sel, nullptr);
    }
    EXPECT_EQ(counter->count, 6);
}

// Resolved as the library loads, before any of its initialisers run, even
// the first of them.
SEL selectorSeenByAnInitialiser = nullptr;
__attribute__((constructor(102))) void seeASelectorLiteral() {
    selectorSeenByAnInitialiser = "selectorOfAnInitialiser:"_sel;
}

TEST(Messaging, ASelectorLiteralIsTheInternedSelectorAlreadyInInitialisers) {
    EXPECT_EQ(selectorSeenByAnInitialiser, sel_registerName("selectorOfAnInitialiser:"));
    EXPECT_EQ("count"_sel, sel_getUid("count"));
    EXPECT_STREQ(sel_getName("setCount:"_sel), "setCount:");
}

NSInteger answerOne(id, SEL) {
    return 1;
}
NSInteger answerTwo(id, SEL) {
    return 2;
}

// Whatever sends have cached, a method added or replaced afterwards is what
// the next send reaches: in the class that inherited it, in a cache grown
// past its first table, where a miss was cached, on a metaclass, and again
// after an earlier change had emptied the caches once.
TEST(Messaging, ChangedMethodsAreReachedWhateverSendsCachedBefore) {
    Class counter = counterClass();
    Class sub = objc::ClassBuilder<>("ChangingCounter", counter).registerClass();
    objc::Strong<objc_object> object = objc::adopt(msg(sub, "new"_sel));
    const char* encoding = method_getTypeEncoding(class_getInstanceMethod(counter, "count"_sel));

    EXPECT_EQ(msg<NSInteger>(object, "count"_sel), 0);
    EXPECT_FALSE(msg<BOOL>(object, "respondsToSelector:"_sel, "answer"_sel));
    // Enough selectors that the subclass's cache outgrows its first table.
    for (int i = 0; i < 40; ++i)
        msg<BOOL>(object, "respondsToSelector:"_sel, sel_registerName(("missing" + std::to_string(i)).c_str()));

    ASSERT_TRUE(class_addMethod(counter, "answer"_sel, reinterpret_cast<IMP>(&answerOne), encoding));
    EXPECT_TRUE(msg<BOOL>(object, "respondsToSelector:"_sel, "answer"_sel));
    EXPECT_EQ(msg<NSInteger>(object, "answer"_sel), 1);

    ASSERT_TRUE(class_addMethod(sub, "count"_sel, reinterpret_cast<IMP>(&answerTwo), encoding));
    EXPECT_EQ(msg<NSInteger>(object, "count"_sel), 2);

    method_setImplementation(class_getInstanceMethod(counter, "answer"_sel), reinterpret_cast<IMP>(&answerTwo));
    EXPECT_EQ(msg<NSInteger>(object, "answer"_sel), 2);

    EXPECT_FALSE(msg<BOOL>(sub, "respondsToSelector:"_sel, "classAnswer"_sel));
    ASSERT_TRUE(
        class_addMethod(object_getClass(counter), "classAnswer"_sel, reinterpret_cast<IMP>(&answerOne), encoding));
    EXPECT_EQ(msg<NSInteger>(sub, "classAnswer"_sel), 1);
}

TEST(Messaging, EqualityAndHashDefaultToIdentity) {
    Class counter = counterClass();
    objc::Strong<objc_object> a = objc::adopt(msg(counter, "new"_sel));
    objc::Strong<objc_object> b = objc::adopt(msg(counter, "new"_sel));
    EXPECT_TRUE(msg<BOOL>(a, "isEqual:"_sel, a.get()));
    EXPECT_FALSE(msg<BOOL>(a, "isEqual:"_sel, b.get()));
    EXPECT_EQ(msg<NSUInteger>(a, "hash"_sel), reinterpret_cast<NSUInteger>(a.get()));
    EXPECT_TRUE(msg<BOOL>(a, "isKindOfClass:"_sel, objc_getClass("NSObject")));
    EXPECT_FALSE(msg<BOOL>(a, "isMemberOfClass:"_sel, objc_getClass("NSObject")));
}

}  // namespace
