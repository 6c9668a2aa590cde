/*
 * Checks the tweet sheet by messaging TWTweetComposeViewController instances: the text length
 * limit, the images and links it keeps, its completion handler, how it is dismissed and the
 * canSendTweet control. TWTweetComposeFinish ends the sheet with a result as a send or cancel
 * would. It returns true when a completion handler heard the result and false when there was none.
 * Some tests also read the sheet's C++ fields directly, to see what it stored rather than what it
 * answers.
 */
#include <Foundation/NSString.h>
#include <Twitter/TWTweetComposeViewController.h>
#include <dispatch/dispatch.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// adopt takes the reference that alloc/init returns, so the sheet is released along with the
// fixture.
class TweetSheet : public ::testing::Test {
protected:
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> sheet =
        objc::adopt(msg(msg(objc_getClass("TWTweetComposeViewController"), "alloc"_sel), "init"_sel));
};

TEST_F(TweetSheet, TakesATextThatFitsAndRefusesOneThatDoesNot) {
    struct Case {
        std::string text;
        bool taken;
    };
    // U+2603 takes 3 bytes in UTF-8, so 140 snowmen are 140 characters but 420 bytes. Accepting
    // them shows that the 140 limit is applied to characters.
    const std::string snowmen = [] {
        std::string s;
        for (int i = 0; i < 140; ++i) s += "\u2603";
        return s;
    }();
    // 140 characters is the longest accepted length, and 141 is the first refused.
    const Case cases[] = {
        {"I woke up on time", true},
        {std::string(140, 'a'), true},
        {std::string(141, 'a'), false},
        {snowmen, true},  // characters are counted, not bytes
    };
    for (const Case& c : cases) {
        // Each case gets a fresh sheet, so a refused text is checked against an empty initialText
        // and not against the previous case's text.
        objc::Strong<objc_object> fresh =
            objc::adopt(msg(msg(objc_getClass("TWTweetComposeViewController"), "alloc"_sel), "init"_sel));
        EXPECT_EQ(msg<BOOL>(fresh, "setInitialText:"_sel, NSStringFromStd(c.text).get()), c.taken) << c.text;
        // A refused text leaves initialText empty.
        EXPECT_EQ(StdStringFromNSString(msg(fresh, "initialText"_sel)), c.taken ? c.text : "");
    }
}

TEST_F(TweetSheet, KeepsImagesAndLinks) {
    objc::Strong<objc_object> image = objc::adopt(msg(objc_getClass("NSObject"), "new"_sel));
    EXPECT_TRUE(msg<BOOL>(sheet, "addImage:"_sel, image.get()));
    // Adding nil is refused and stores nothing, so images holds exactly one entry below.
    EXPECT_FALSE(msg<BOOL>(sheet, "addImage:"_sel, static_cast<id>(nil)));
    EXPECT_TRUE(msg<BOOL>(sheet, "addURL:"_sel, static_cast<id>("https://example.com"_ns)));
    // The cast reaches the stored images and urls vectors, checking the object kept is the very
    // one passed in.
    auto* tweet = static_cast<TWTweetComposeViewController*>(sheet.get());
    ASSERT_EQ(tweet->images.size(), 1u);
    EXPECT_EQ(tweet->images[0].get(), image.get());
    ASSERT_EQ(tweet->urls.size(), 1u);
    EXPECT_TRUE(msg<BOOL>(sheet, "removeAllImages"_sel));
    EXPECT_TRUE(tweet->images.empty());
}

TEST_F(TweetSheet, TheCompletionHandlerHearsSendAndCancel) {
    // With no handler set, finishing reports that nobody heard.
    EXPECT_FALSE(TWTweetComposeFinish(sheet, TWTweetComposeViewControllerResultDone)) << "no handler yet";
    std::vector<TWTweetComposeViewControllerResult> results;
    msg<void>(sheet, "setCompletionHandler:"_sel,
              TWTweetComposeViewControllerCompletionHandler(
                  [&](TWTweetComposeViewControllerResult result) { results.push_back(result); }));
    // Both results reach the handler in the order they were given.
    EXPECT_TRUE(TWTweetComposeFinish(sheet, TWTweetComposeViewControllerResultDone));
    EXPECT_TRUE(TWTweetComposeFinish(sheet, TWTweetComposeViewControllerResultCancelled));
    EXPECT_EQ(results, (std::vector<TWTweetComposeViewControllerResult>{TWTweetComposeViewControllerResultDone,
                                                                        TWTweetComposeViewControllerResultCancelled}));
}

TEST_F(TweetSheet, WithoutAHandlerTheSheetClosesItselfAndWithOneItStays) {
    auto presenter = objc::adopt(msg(objc_getClass("UIViewController"), "new"_sel));
    msg<void>(presenter, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(sheet.get()),
              true, dispatch_block_t{});
    ASSERT_EQ(msg(presenter, "presentedViewController"_sel), sheet.get());
    // Without a handler, finishing returns false and the sheet takes itself off its presenter, so
    // presentedViewController turns nil.
    EXPECT_FALSE(TWTweetComposeFinish(sheet, TWTweetComposeViewControllerResultDone));
    EXPECT_EQ(msg(presenter, "presentedViewController"_sel), nil);

    int heard = 0;
    msg<void>(sheet, "setCompletionHandler:"_sel,
              TWTweetComposeViewControllerCompletionHandler([&](TWTweetComposeViewControllerResult) { ++heard; }));
    msg<void>(presenter, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(sheet.get()),
              true, dispatch_block_t{});
    // With a handler set, the handler hears the result once and the sheet stays presented.
    EXPECT_TRUE(TWTweetComposeFinish(sheet, TWTweetComposeViewControllerResultCancelled));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(msg(presenter, "presentedViewController"_sel), sheet.get()) << "the handler's owner takes it down";
}

TEST_F(TweetSheet, CanSendTweetIsADeviceControl) {
    // canSendTweet answers YES until TWTweetComposeSetCanSendTweet turns it off.
    Class cls = objc_getClass("TWTweetComposeViewController");
    EXPECT_TRUE(msg<BOOL>(cls, "canSendTweet"_sel));
    TWTweetComposeSetCanSendTweet(false);
    EXPECT_FALSE(msg<BOOL>(cls, "canSendTweet"_sel));
}

}  // namespace
