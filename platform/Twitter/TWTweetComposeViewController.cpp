/*
 * Registers the tweet sheet class and implements its methods over the C++ fields. The app fills
 * the sheet through setInitialText:, addImage: and addURL:, and can set a completion handler.
 * TWTweetComposeFinish later reads that handler with a message and calls it, or dismisses the
 * sheet itself when there is none. +canSendTweet reads a process-wide flag that
 * TWTweetComposeSetCanSendTweet changes. A load-time constructor registers the class so that code
 * naming it finds it.
 */
#include <Twitter/TWTweetComposeViewController.h>

#include <Foundation/NSString.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// A property of the device's accounts, process-wide as the account store's
// answer is.
bool& canSendTweetSetting() {
    // Starts true, so +canSendTweet answers YES until it is set.
    static bool canSend = true;
    return canSend;
}

BOOL canSendTweet(Class, SEL) {
    return canSendTweetSetting();
}

size_t characterCount(const std::string& utf8) {
    size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point
    // counts once: "héllo" is 6 bytes and counts 5.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// Refused when the text does not fit a tweet.
BOOL setInitialText(TWTweetComposeViewController* self, SEL, NSString* text) {
    // 140 code points fit and 141 are refused, which leaves the previous text unchanged.
    if (characterCount(StdStringFromNSString(text)) > TWTweetMaximumLength) return NO;
    // The copy keeps later changes to a mutable string from reaching the stored text; copy answers
    // +1, which adopt takes over.
    self->initialText = objc::adopt(msg<NSString*>(text, "copy"_sel));
    return YES;
}

BOOL addImage(TWTweetComposeViewController* self, SEL, id image) {
    // A nil image is refused; the same image added twice is kept twice.
    if (!image) return NO;
    self->images.emplace_back(image);
    return YES;
}

BOOL removeAllImages(TWTweetComposeViewController* self, SEL) {
    self->images.clear();
    return YES;
}

BOOL addURL(TWTweetComposeViewController* self, SEL, id url) {
    if (!url) return NO;
    self->urls.emplace_back(url);
    return YES;
}

BOOL removeAllURLs(TWTweetComposeViewController* self, SEL) {
    self->urls.clear();
    return YES;
}

TWTweetComposeViewControllerCompletionHandler completionHandler(TWTweetComposeViewController* self, SEL) {
    return self->completionHandler;
}

void setCompletionHandler(TWTweetComposeViewController* self, SEL,
                          TWTweetComposeViewControllerCompletionHandler handler) {
    self->completionHandler = std::move(handler);
}

Class registerTWTweetComposeViewController() {
    return objc::ClassBuilder<TWTweetComposeViewController>("TWTweetComposeViewController", UIViewController::cls())
        .classMethod("canSendTweet", &canSendTweet)
        .property<&TWTweetComposeViewController::initialText>("initialText")
        .method("setInitialText:", &setInitialText)
        .method("addImage:", &addImage)
        .method("removeAllImages", &removeAllImages)
        .method("addURL:", &addURL)
        .method("removeAllURLs", &removeAllURLs)
        .method("completionHandler", &completionHandler)
        .method("setCompletionHandler:", &setCompletionHandler)
        .registerClass();
}

// Runs as the library loads, before main.
__attribute__((constructor)) void loadTwitter() {
    TWTweetComposeViewController::cls();
}

}  // namespace

Class TWTweetComposeViewController::cls() {
    static const Class registered = registerTWTweetComposeViewController();
    return registered;
}

void TWTweetComposeSetCanSendTweet(bool canSend) {
    canSendTweetSetting() = canSend;
}

bool TWTweetComposeFinish(id controller, TWTweetComposeViewControllerResult result) {
    // A copy: the handler may release the sheet, and itself with it.
    TWTweetComposeViewControllerCompletionHandler handler =
        msg<TWTweetComposeViewControllerCompletionHandler>(controller, "completionHandler"_sel);
    if (!handler) {
        // Without a handler nobody else will take the sheet down.
        msg<void>(controller, "dismissViewControllerAnimated:completion:"_sel, YES, dispatch_block_t{});
        return false;
    }
    // Dismissal is left to the handler.
    handler(result);
    return true;
}
