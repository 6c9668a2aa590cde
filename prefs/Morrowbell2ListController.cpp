/*
 * Registers the bundle's entry page as a subclass of the base page and supplies its methods as
 * plain functions that the class builder attaches under Objective-C selectors. init names the
 * page's plist before the base classes run. setTitle: replaces the text title with the bundle's
 * image. The support button checks that mail can be sent, then builds the mail on the main queue
 * with the preferences plist and a package list attached; the page is the composer's delegate, so
 * mailFinished takes it down again.
 */
#include "Morrowbell2ListController.h"

#include "Morrowbell2BaseController.h"
#include "bundle_settings.h"
#include "temporary_file.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIImageView.h>
#include <dispatch/dispatch.h>
#include <libsystem/system.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <string>

using Page = Morrowbell2BaseController;

namespace {

// The support mail carries this file as the user's preferences.
constexpr const char* attachedPreferences = "/var/mobile//Library/Preferences/net.quillfen.morrowbell2lite.plist";
// mkstemp needs the template to end in "XXXXXX", which it replaces with the chosen name.
constexpr const char* packageListTemplate = "/tmp/dpkgl.XXXXXX";

id init(Page* self, SEL sel) {
    self->plistName = "Morrowbell2Lite"_ns;
    return msgSuper<id>(Morrowbell2ListControllerClass(), self, sel);
}

// Ignores the title it is given: the image view it builds becomes the navigation item's title
// view.
void setTitle(Page* self, SEL, NSString*) {
    std::string path = std::string(MB2Prefs::bundlePath) + "/Morrowbell2.png";
    objc::Strong<objc_object> image = objc::adopt(
        msg(msg(objc_getClass("UIImage"), "alloc"_sel), "initWithContentsOfFile:"_sel, NSStringFromStd(path).get()));
    // A missing or unreadable image gives a zero size, so the view is placed as if empty.
    CGSize size = image ? msg<CGSize>(image, "size"_sel) : CGSize{0, 0};
    id window = msg(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "keyWindow"_sel);
    CGRect windowFrame = window ? msg<CGRect>(window, "frame"_sel) : CGRect{};
    id item = msg(self, "navigationItem"_sel);
    id bar = msg(item, "navigationBar"_sel);
    double barHeight = bar ? msg<CGRect>(bar, "frame"_sel).size.height : 0.0;
    // Centres the image across the key window: a 320-point window and a 200-point image give x =
    // 160 - 100 = 60.
    auto x = static_cast<float>(windowFrame.size.width * 0.5 - size.width * 0.5);
    // Centres the image in the bar's height: a 44-point bar and a 30-point image give y = (44 -
    // 30) / 2 = 7.
    auto y = static_cast<float>((barHeight - size.height) * 0.5);
    objc::Strong<objc_object> imageView = objc::adopt(msg(msg(objc_getClass("UIImageView"), "alloc"_sel),
                                                          "initWithFrame:"_sel, CGRect{{double(x), double(y)}, size}));
    msg<void>(imageView, "setImage:"_sel, static_cast<UIImage*>(image.get()));
    msg<void>(item, "setTitleView:"_sel, static_cast<UIView*>(imageView.get()));
}

void attach(id composer, NSData* data, NSString* mimeType, NSString* fileName) {
    // Nil data, such as a file that could not be read, leaves that attachment out and the mail
    // still goes.
    if (data) msg<void>(composer, "addAttachmentData:mimeType:fileName:"_sel, data, mimeType, fileName);
}

void attachFile(id composer, const char* path, NSString* mimeType, NSString* fileName) {
    id data = msg(objc_getClass("NSData"), "dataWithContentsOfFile:"_sel, NSStringFromStd(path).get());
    attach(composer, static_cast<NSData*>(data), mimeType, fileName);
}

// The temporary folder is everyone's: the list goes into a file that the
// page makes there itself, which dpkg writes through the descriptor the
// shell inherits, so that no name planted there can send the list into
// another file. The file is gone once the list is attached.
void attachPackageList(id composer) {
    MB2Prefs::TemporaryFile list(packageListTemplate);
    if (list.fd() < 0) return;
    // ">&N" makes the shell send dpkg's output to the inherited descriptor N: for descriptor 5 the
    // line is "/usr/bin/dpkg -l >&5".
    libsystem::system(("/usr/bin/dpkg -l >&" + std::to_string(list.fd())).c_str());
    // contents() reads from offset 0 with pread, so the offset dpkg left behind does not matter.
    // The file is removed when `list` goes out of scope, after the data is attached.
    attach(composer, list.contents(), "text/plain"_ns, "dpkgl.txt"_ns);
}

void composeSupportMail(Page* self) {
    objc::Strong<objc_object> composer =
        objc::adopt(msg(msg(objc_getClass("MFMailComposeViewController"), "alloc"_sel), "init"_sel));
    // The page as delegate is what routes the user's send or cancel to mailFinished.
    msg<void>(composer, "setMailComposeDelegate:"_sel, static_cast<id>(self));
    msg<void>(composer, "setToRecipients:"_sel,
              NSArrayWithObjects({NSStringFromStd(MB2Prefs::supportAddress).get()}).get());
    attachFile(composer, attachedPreferences, "application/xml"_ns, "Prefs.plist"_ns);
    attachPackageList(composer);
    msg<void>(composer, "setSubject:"_sel, "Morrowbell 2 Lite"_ns);
    msg<void>(self, "presentViewController:animated:completion:"_sel, static_cast<UIViewController*>(composer.get()),
              true, dispatch_block_t{});
}

void supportClicked(Page* self, SEL, id) {
    // When no mail account can send, the tap does nothing.
    if (!msg<BOOL>(objc_getClass("MFMailComposeViewController"), "canSendMail"_sel)) return;
    // The strong reference keeps the page alive until the queued block has run, even if it is
    // popped in between.
    objc::Strong<Page> page(self);
    dispatch_async(dispatch_get_main_queue(), [page] { composeSupportMail(page.get()); });
}

// The result arrives as the framework sends it, an NSInteger.
void mailFinished(Page*, SEL, id composer, NSInteger, id) {
    // Every result, whether sent, saved, cancelled or failed, is handled the same way: the
    // composer is dismissed.
    msg<void>(composer, "dismissViewControllerAnimated:completion:"_sel, true, dispatch_block_t{});
}

void openAddress(const char* address) {
    id url = msg(objc_getClass("NSURL"), "URLWithString:"_sel, NSStringFromStd(address).get());
    // The BOOL that openURL: returns is dropped, so a link that cannot be opened goes unreported.
    msg<BOOL>(msg(objc_getClass("UIApplication"), "sharedApplication"_sel), "openURL:"_sel, url);
}

void websiteClicked(Page*, SEL, id) {
    openAddress(MB2Prefs::websiteAddress);
}

void moreFeatures(Page*, SEL, id) {
    openAddress(MB2Prefs::fullEditionPage);
}

void viewWillDisappear(Page* self, SEL sel, BOOL animated) {
    msgSuper<void>(Morrowbell2ListControllerClass(), self, sel, animated);
    // Nil tint colours hand the bar back to its default look for whichever page comes next.
    msg<void>(msg(msg(self, "navigationItem"_sel), "navigationBar"_sel), "setTintColor:"_sel, id{nil});
    msg<void>(msg(msg(self, "navigationItem"_sel), "navigationBar"_sel), "setBarTintColor:"_sel, id{nil});
}

}  // namespace

Class Morrowbell2ListControllerClass() {
    // The function-local static makes the class register only once, at the first call, even if
    // several threads make that call together.
    static const Class registered =
        objc::ClassBuilder<Page>("Morrowbell2ListController", Morrowbell2BaseControllerClass())
            .protocol("MFMailComposeViewControllerDelegate")
            .method("init", &init)
            .method("setTitle:", &setTitle)
            .method("supportClicked:", &supportClicked)
            .method("mailComposeController:didFinishWithResult:error:", &mailFinished)
            .method("websiteClicked:", &websiteClicked)
            .method("moreFeatures:", &moreFeatures)
            .method("viewWillDisappear:", &viewWillDisappear)
            .registerClass();
    return registered;
}
