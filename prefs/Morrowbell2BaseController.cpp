#include "Morrowbell2BaseController.h"

#include "MB2AccentColor.h"
#include "MB2CustomHeaderView.h"
#include "MB2Localizer.h"
#include "bundle_settings.h"
#include "localized_title.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <Foundation/NSTimer.h>
#include <UIKit/UIViewAnimation.h>
#include <ads/AdRequest.h>
#include <ads/AdSize.h>
#include <dispatch/dispatch.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <string>

using Page = Morrowbell2BaseController;

namespace {

constexpr double bannerHeight = 50.0;

id navigationBar(id page) {
    return msg(msg(page, "navigationItem"_sel), "navigationBar"_sel);
}

AdRequest* testRequest() {
    id request = msg(objc_getClass("AdRequest"), "request"_sel);
    objc::Strong<NSMutableArray> devices = NSMutableArrayWithObjects();
    for (const char* device : MB2Prefs::testDevices)
        msg<void>(devices, "addObject:"_sel, NSStringFromStd(device).get());
    msg<void>(request, "setTestDevices:"_sel, static_cast<NSArray*>(devices.get()));
    return static_cast<AdRequest*>(request);
}

NSArray* specifiers(Page* self, SEL) {
    if (!self->specifiers)
        self->specifiers = msg<NSArray*>(self, "loadSpecifiersFromPlistName:target:"_sel, self->plistName.get(),
                                         static_cast<id>(self));
    msg(msg(MB2LocalizerClass(), "sharedLocalizer"_sel), "localizedSpecifiersForSpecifiers:"_sel,
        static_cast<id>(self->specifiers.get()));
    return self->specifiers;
}

double preferredHeightForWidth(Page*, SEL, double) {
    return 100.0;
}

void viewDidLoad(Page* self, SEL sel) {
    objc::Strong<objc_object> compose = objc::adopt(msg(msg(objc_getClass("UIBarButtonItem"), "alloc"_sel),
                                                        "initWithBarButtonSystemItem:target:action:"_sel, NSInteger{7},
                                                        static_cast<id>(self), "tweetSP"_sel));
    msg<void>(msg(self, "navigationItem"_sel), "setRightBarButtonItem:"_sel,
              static_cast<UIBarButtonItem*>(compose.get()));
    msgSuper<void>(Morrowbell2BaseControllerClass(), self, sel);
    msg(objc_getClass("NSTimer"), "scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:"_sel, 0.5,
        static_cast<id>(self), "increaseAlpha"_sel, id{nil}, false);
}

void tweetSP(Page* self, SEL) {
    objc::Strong<objc_object> sheet =
        objc::adopt(msg(msg(objc_getClass("TWTweetComposeViewController"), "alloc"_sel), "init"_sel));
    std::string text =
        std::string("Morrowbell 2 Lite, the best way customize alarms, thanks @") + MB2Prefs::makerAccount;
    msg<BOOL>(sheet, "setInitialText:"_sel, NSStringFromStd(text).get());
    msg<void>(self, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(sheet.get()), true,
              dispatch_block_t{});
}

void viewWillAppear(Page* self, SEL sel, BOOL animated) {
    msgSuper<void>(Morrowbell2BaseControllerClass(), self, sel, animated);
    id view = msg(self, "view"_sel);
    msg<void>(view, "setTintColor:"_sel, MB2AccentColor());
    msg<void>(navigationBar(self), "setTintColor:"_sel, MB2AccentColor());
    msg<void>(msg(objc_getClass("UISwitch"), "appearanceWhenContainedIn:"_sel, object_getClass(self)),
              "setOnTintColor:"_sel, MB2AccentColor());

    CGRect screen = msg<CGRect>(msg(objc_getClass("UIScreen"), "mainScreen"_sel), "bounds"_sel);
    self->bannerView = objc::adopt(msg<AdBannerView*>(msg(objc_getClass("AdBannerView"), "alloc"_sel),
                                                      "initWithAdSize:"_sel, kAdSizeSmartBannerPortrait));
    msg<void>(self->bannerView, "setDelegate:"_sel, static_cast<id>(self));
    msg<void>(self->bannerView, "setAdUnitID:"_sel, NSStringFromStd(MB2Prefs::adUnitID).get());
    id root = msg(msg(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "keyWindow"_sel),
                  "rootViewController"_sel);
    msg<void>(self->bannerView, "setRootViewController:"_sel, static_cast<UIViewController*>(root));
    msg<void>(self->bannerView, "setFrame:"_sel,
              CGRect{{0.0, screen.size.height - bannerHeight}, {screen.size.width, bannerHeight}});
    msg<void>(view, "addSubview:"_sel, static_cast<UIView*>(self->bannerView.get()));
    msg<void>(self->bannerView, "loadRequest:"_sel, testRequest());
}

void viewDidAppear(Page* self, SEL sel, BOOL animated) {
    msgSuper<void>(Morrowbell2BaseControllerClass(), self, sel, animated);
    msg<void>(navigationBar(self), "setTintColor:"_sel, MB2AccentColor());
}

void bannerFailed(Page* self, SEL, id, id) {
    msg<void>(self->bannerView, "setHidden:"_sel, true);
    msg<void>(self, "performSelector:withObject:afterDelay:"_sel, "repeatAdRequest"_sel, id{nil}, 60.0);
}

void bannerReceived(Page* self, SEL, id) {
    msg<void>(self->bannerView, "setHidden:"_sel, false);
}

void repeatAdRequest(Page* self, SEL) {
    msg<void>(self->bannerView, "loadRequest:"_sel, testRequest());
}

void viewWillDisappear(Page* self, SEL sel, BOOL animated) {
    msgSuper<void>(Morrowbell2BaseControllerClass(), self, sel, animated);
    msg<void>(self->bannerView, "removeFromSuperview"_sel);
}

id cellForRow(Page* self, SEL sel, id table, id indexPath) {
    id cell = msgSuper<id>(Morrowbell2BaseControllerClass(), self, sel, table, indexPath);
    msg<void>(msg(cell, "titleLabel"_sel), "setTextColor:"_sel, MB2AccentColor());
    return cell;
}

void increaseAlpha(Page* self, SEL) {
    objc::Strong<Page> page(self);
    msg<void>(objc_getClass("UIView"), "animateWithDuration:animations:completion:"_sel, 0.5,
              UIViewAnimationsBlock(
                  [page] { msg<void>(msg(msg(page, "navigationItem"_sel), "titleView"_sel), "setAlpha:"_sel, 1.0); }),
              UIViewAnimationCompletionBlock{});
}

void setTitle(Page* self, SEL, NSString* key) {
    MB2Prefs::showLocalizedTitle(self, key);
}

id viewForHeader(Page*, SEL, id, NSInteger section) {
    if (section != 0) return nil;
    return objc_autorelease(msg(msg(MB2CustomHeaderViewClass(), "alloc"_sel), "init"_sel));
}

double heightForHeader(Page*, SEL, id, NSInteger section) {
    return section == 0 ? 140.0 : -1.0;
}

}  // namespace

Class Morrowbell2BaseControllerClass() {
    static const Class registered = objc::ClassBuilder<Page>("Morrowbell2BaseController", PSListController::cls())
                                        .protocol("MFMailComposeViewControllerDelegate")
                                        .protocol("AdBannerViewDelegate")
                                        .ivar("bannerView_", &Page::bannerView)
                                        .method("specifiers", &specifiers)
                                        .method("preferredHeightForWidth:", &preferredHeightForWidth)
                                        .method("viewDidLoad", &viewDidLoad)
                                        .method("tweetSP", &tweetSP)
                                        .method("viewWillAppear:", &viewWillAppear)
                                        .method("viewDidAppear:", &viewDidAppear)
                                        .method("adView:didFailToReceiveAdWithError:", &bannerFailed)
                                        .method("adViewDidReceiveAd:", &bannerReceived)
                                        .method("repeatAdRequest", &repeatAdRequest)
                                        .method("viewWillDisappear:", &viewWillDisappear)
                                        .method("tableView:cellForRowAtIndexPath:", &cellForRow)
                                        .method("increaseAlpha", &increaseAlpha)
                                        .method("setTitle:", &setTitle)
                                        .method("tableView:viewForHeaderInSection:", &viewForHeader)
                                        .method("tableView:heightForHeaderInSection:", &heightForHeader)
                                        .registerClass();
    return registered;
}
