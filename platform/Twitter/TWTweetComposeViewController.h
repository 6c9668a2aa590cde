// TWTweetComposeViewController: the tweet sheet. The app gives it a text,
// images and links; the user sends or cancels (TWTweetComposeFinish), and
// the completion handler hears the result (without one, the sheet closes
// itself).
#pragma once

#include <UIKit/UIViewController.h>

#include <functional>
#include <vector>

struct NSString;

enum TWTweetComposeViewControllerResult : NSInteger {
    TWTweetComposeViewControllerResultCancelled = 0,
    TWTweetComposeViewControllerResultDone = 1,
};

using TWTweetComposeViewControllerCompletionHandler = std::function<void(TWTweetComposeViewControllerResult)>;

// The most characters a tweet holds.
inline constexpr size_t TWTweetMaximumLength = 140;

struct TWTweetComposeViewController : UIViewController {
    objc::Strong<NSString> initialText;
    std::vector<objc::Strong<objc_object>> images;
    std::vector<objc::Strong<objc_object>> urls;
    TWTweetComposeViewControllerCompletionHandler completionHandler;

    static Class cls();
};

// Whether the device has a Twitter account: +canSendTweet. YES until set.
void TWTweetComposeSetCanSendTweet(bool canSend);

// The user's Send (Done) or Cancel: calls the completion handler, which
// then has to dismiss the sheet; without a handler the sheet dismisses
// itself. Answers whether there was a handler.
bool TWTweetComposeFinish(id controller, TWTweetComposeViewControllerResult result);
