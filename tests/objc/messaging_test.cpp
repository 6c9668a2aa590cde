#include <objc/class_builder.h>
#include <objc/message.h>

#include <gtest/gtest.h>

namespace {

struct Rect {
    double x, y, width, height;
    static constexpr const char* objc_encoding = "{Rect=dddd}";
};

struct Counter : objc_object {
    NSInteger count = 0;
};

void add(Counter* self, SEL, NSInteger amount) { self->count += amount; }
Rect frame(id, SEL) { return {1, 2, 3, 4}; }
id echo(id, SEL, id value) { return value; }
void touch(Counter* self, SEL, id) { ++self->count; }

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

TEST(Messaging, ASendWhoseSignatureDoesNotMatchTheEncodingIsCaught) {
    objc::Strong<objc_object> object = objc::adopt(msg(counterClass(), "new"_sel));
    EXPECT_THROW(msg<void>(object, "add:"_sel, 5), objc::Exception);  // int, not NSInteger
    EXPECT_THROW(msg<id>(object, "count"_sel), objc::Exception);
    EXPECT_THROW(msg<void>(object, "echo:"_sel, object.get()), objc::Exception);
    EXPECT_NO_THROW(msg<void>(object, "add:"_sel, NSInteger{5}));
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
