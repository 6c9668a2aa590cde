/*
 * Builds the MFMailComposeViewController class from plain functions and registers it at load time.
 * The class method answers a process-wide can-send flag. The setters store the app's subject,
 * recipients, body and attachments in the controller's fields, and builder properties read those
 * fields back. Nothing is sent from here: MFMailComposeFinish plays the user's choice by looking
 * up the weak delegate and calling its finish method.
 */
#include <MessageUI/MFMailComposeViewController.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// A property of the device's mail setup, process-wide as the account
// store's answer is.
bool& canSendMailSetting() {
    // Starts as YES, so +canSendMail lets apps compose until a caller turns it off with
    // MFMailComposeSetCanSendMail.
    static bool canSend = true;
    return canSend;
}

BOOL canSendMail(Class, SEL) {
    return canSendMailSetting();
}

template <class T>
objc::Strong<T> copied(T* object) {
    // -copy hands back an object the caller owns, so adopt takes it without another retain.
    return objc::adopt(msg<T*>(object, "copy"_sel));
}

void setSubject(MFMailComposeViewController* self, SEL, NSString* subject) {
    self->subject = copied(subject);
}

void setToRecipients(MFMailComposeViewController* self, SEL, NSArray* recipients) {
    self->toRecipients = copied(recipients);
}

void setCcRecipients(MFMailComposeViewController* self, SEL, NSArray* recipients) {
    self->ccRecipients = copied(recipients);
}

// The body and its HTML flag are set together because the one selector carries both.
void setMessageBodyIsHTML(MFMailComposeViewController* self, SEL, NSString* body, BOOL isHTML) {
    self->messageBody = copied(body);
    self->bodyIsHTML = isHTML;
}

void addAttachmentData(MFMailComposeViewController* self, SEL, NSData* data, NSString* mimeType, NSString* fileName) {
    // Nil data adds no attachment, so every stored attachment has data. Its type and name may
    // still be nil, and only they pass through copied().
    if (!data) return;
    self->attachments.push_back({data, copied(mimeType), copied(fileName)});
}

Class registerMFMailComposeViewController() {
    return objc::ClassBuilder<MFMailComposeViewController>("MFMailComposeViewController", UIViewController::cls())
        .classMethod("canSendMail", &canSendMail)
        .property<&MFMailComposeViewController::mailComposeDelegate>("mailComposeDelegate", "setMailComposeDelegate:")
        .property<&MFMailComposeViewController::subject>("subject")
        .method("setSubject:", &setSubject)
        .property<&MFMailComposeViewController::toRecipients>("toRecipients")
        .method("setToRecipients:", &setToRecipients)
        .property<&MFMailComposeViewController::ccRecipients>("ccRecipients")
        .method("setCcRecipients:", &setCcRecipients)
        .property<&MFMailComposeViewController::messageBody>("messageBody")
        .property<&MFMailComposeViewController::bodyIsHTML>("isHTML")
        .method("setMessageBody:isHTML:", &setMessageBodyIsHTML)
        .method("addAttachmentData:mimeType:fileName:", &addAttachmentData)
        .registerClass();
}

__attribute__((constructor)) void loadMessageUI() {
    MFMailComposeViewController::cls();
}

}  // namespace

Class MFMailComposeViewController::cls() {
    // As a function-local static, the class is registered on the first call, which loadMessageUI
    // makes at load time. Later calls return the same class.
    static const Class registered = registerMFMailComposeViewController();
    return registered;
}

void MFMailComposeSetCanSendMail(bool canSend) {
    canSendMailSetting() = canSend;
}

bool MFMailComposeFinish(id controller, MFMailComposeResult result) {
    id delegate = msg(controller, "mailComposeDelegate"_sel);
    SEL sel = "mailComposeController:didFinishWithResult:error:"_sel;
    // With no delegate, or a delegate that lacks the method, nothing is sent and the caller gets
    // false. The error argument is always nil, even for MFMailComposeResultFailed.
    if (!delegate || !msg<BOOL>(delegate, "respondsToSelector:"_sel, sel)) return false;
    msg<void>(delegate, sel, controller, NSInteger{result}, static_cast<id>(nil));
    return true;
}
