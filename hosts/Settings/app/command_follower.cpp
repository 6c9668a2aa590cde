// The Settings app as the device runs it: the user's hands on the list of
// settings and the bundles' pages, one function for each of the Settings
// app's steps (steps/steps.h), and what the page in front shows after each.

#include "app/page_description.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSString.h>
#include <MessageUI/MFMailComposeViewController.h>
#include <Settings/App.h>
#include <Settings/Settings.h>
#include <Twitter/TWTweetComposeViewController.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIBarButtonItem.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>
#include <steps/ad_network.h>
#include <steps/arguments.h>
#include <steps/perform.h>
#include <steps/screen_follower.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Settings::app {

namespace {

using Refused = steps::StepRefused;

// Each step runs inside follow(); a check that fails throws Refused naming what the step needed,
// otherwise the step says what the user does and does it.
class Follower : public steps::ScreenFollower {
public:
    Follower(std::ostream& out, double dayStart) : ScreenFollower(out, dayStart, "Settings", "the Settings app") {}

    void perform(const steps::Step& step) override {
        using Performer = Follower;
        // Built once, one function for each Settings step; steps::perform picks the one for the
        // step.
        static constexpr steps::StepFunction<Follower> functions[] = {MB_SETTINGS_STEPS(MB_STEP_FUNCTION)};
        follow(step, [&] { steps::perform(*this, functions, step); });
    }

private:
    void startApp() override {
        app_.emplace();
        // URLs opened before this app started are counted, so tellOpenedURLs tells only later
        // ones.
        urlsOpened_ = UIKit::openedURLs().size();
    }

    void runMainLoop() override {
        app_->runMainLoop();
        // Opened URLs are told after the loop runs, since deferred work may open them.
        tellOpenedURLs();
    }

    // --- the device's

    void time(const steps::Step& step) { followTime(step); }
    void ads(const steps::Step& step) { steps::followAdNetwork(step); }
    void mailAccount(const steps::Step& step) {
        // Mail can be sent unless the argument says there is no mail account.
        MFMailComposeSetCanSendMail(!steps::hasNoMailAccount(step.argument(0)));
    }

    // --- the user's

    void show(const steps::Step&) { followLook(); }

    void open(const steps::Step& step) {
        const std::string& text = step.argument(0);
        // openPage has already acted when it answers, so the line is said after it; even a false
        // answer has popped back to the root list.
        if (!app_->openPage(text)) throw Refused{"an entry \"" + text + "\" in the list of settings"};
        say("The user taps \"" + text + "\" in the list of settings.");
    }

    void tap(const steps::Step& step) {
        const std::string& text = step.argument(0);
        needPage();
        // The row is checked before the line is said, so a refused tap neither says nor does
        // anything.
        if (!hasRow(text)) throw Refused{"a row \"" + text + "\" on the page in front"};
        say("The user taps \"" + text + "\".");
        app_->tapRow(text);
    }

    void rowSwitch(const steps::Step& step) {
        auto [row, on] = steps::switchedRow(step.argument(0));
        needPage();
        // Only a row with a switch will do; a row with that text but no switch is refused.
        if (!hasSwitch(row)) throw Refused{"a row \"" + row + "\" with a switch on the page in front"};
        say("The user turns \"" + row + "\" " + (on ? "on" : "off") + ".");
        app_->setSwitch(row, on);
    }

    void back(const steps::Step&) {
        needPage();
        // The root list alone is one view controller; a page pushed over it makes two, the fewest
        // that have a back button.
        if (!msg(app_->navigationController(), "topViewController"_sel) ||
            msg<NSUInteger>(msg(app_->navigationController(), "viewControllers"_sel), "count"_sel) < 2)
            throw Refused{"a page with a back button (the list of settings has none)"};
        say("The user taps the back button.");
        app_->goBack();
    }

    void mail(const steps::Step& step) {
        // Mail steps need the mail sheet rather than the page, so needPage is not asked.
        MFMailComposeViewController* sheet = mailSheet(*app_);
        if (!sheet) throw Refused{"the mail sheet on screen"};
        bool send = steps::isSend(step.argument(0));
        say(std::string("The user taps ") + (send ? "Send" : "Cancel") + " on the mail sheet.");
        MFMailComposeFinish(sheet, send ? MFMailComposeResultSent : MFMailComposeResultCancelled);
    }

    void compose(const steps::Step&) {
        needPage();
        id button = composeButton();
        if (!button) throw Refused{"a compose button on the page's navigation bar"};
        say("The user taps the compose button.");
        UIKit::pressBarButtonItem(button);
    }

    void tweet(const steps::Step& step) {
        TWTweetComposeViewController* sheet = tweetSheet(*app_);
        if (!sheet) throw Refused{"the tweet sheet on screen"};
        bool send = steps::isSend(step.argument(0));
        say(std::string("The user taps ") + (send ? "Send" : "Cancel") + " on the tweet sheet.");
        TWTweetComposeFinish(
            sheet, send ? TWTweetComposeViewControllerResultDone : TWTweetComposeViewControllerResultCancelled);
    }

private:
    void needPage() {
        // The mail sheet is checked first, so with both sheets up the refusal names the mail
        // sheet.
        if (mailSheet(*app_)) throw Refused{"the settings page (the mail sheet is up)"};
        if (tweetSheet(*app_)) throw Refused{"the settings page (the tweet sheet is up)"};
    }

    bool hasRow(const std::string& text) const {
        // Both helpers read the rows afresh on each call.
        for (const auto& section : app_->rows())
            for (const Row& row : section)
                if (row.text == text) return true;
        return false;
    }

    bool hasSwitch(const std::string& text) const {
        for (const auto& section : app_->rows())
            for (const Row& row : section)
                if (row.text == text && row.switchOn) return true;
        return false;
    }

    id composeButton() const {
        id item = msg(app_->topPage(), "navigationItem"_sel);
        // The first right-hand item that is the system compose item; left items are not searched.
        for (const auto& button : NSArrayElements(msg(item, "rightBarButtonItems"_sel)))
            if (static_cast<UIBarButtonItem*>(button.get())->systemItem == UIBarButtonSystemItemCompose) return button;
        return nil;
    }

    void tellOpenedURLs() {
        std::vector<objc::Strong<objc_object>> urls = UIKit::openedURLs();
        // Tells only URLs past the count: with one told and three opened, the second and third are
        // told and the count becomes three.
        for (size_t i = urlsOpened_; i < urls.size(); ++i)
            say("The phone opens " + StdStringFromNSString(msg(urls[i], "absoluteString"_sel)) + ".");
        urlsOpened_ = urls.size();
    }

    std::vector<std::string> describeScreen() const override { return describeSettingsScreen(*app_); }

    // Empty until startApp, so the app is built when the follower starts it, not when the follower
    // is made.
    std::optional<App> app_;
    size_t urlsOpened_ = 0;
};

void prepare() {
    // The main bundle path and the classes are set before any App is made, since App needs its
    // classes registered at start.
    NSBundleSetMainBundlePath("/Applications/Preferences.app");
    SettingsRegisterClasses();
}

}  // namespace

}  // namespace Settings::app

// Ties the Settings addressee to its preparation and to a factory for this follower.
const steps::AppDefinition steps::thisApp = {steps::Addressee::Settings, &Settings::app::prepare,
                                             &steps::makeFollower<Settings::app::Follower>};
