// MFMailComposeViewController: the mail sheet. The app fills it in; the
// user sends or cancels (played with MFMailComposeFinish), and the delegate
// (held weakly) hears the result.
#pragma once

#include <UIKit/UIViewController.h>

#include <string>
#include <vector>

struct NSArray;
struct NSData;
struct NSString;

enum MFMailComposeResult : NSInteger {
    MFMailComposeResultCancelled = 0,
    MFMailComposeResultSaved = 1,
    MFMailComposeResultSent = 2,
    MFMailComposeResultFailed = 3,
};

struct MFMailAttachment {
    objc::Strong<NSData> data;
    objc::Strong<NSString> mimeType;
    objc::Strong<NSString> fileName;
};

struct MFMailComposeViewController : UIViewController {
    objc::Weak<objc_object> mailComposeDelegate;
    objc::Strong<NSString> subject;
    objc::Strong<NSArray> toRecipients;
    objc::Strong<NSArray> ccRecipients;
    objc::Strong<NSString> messageBody;
    bool bodyIsHTML = false;
    std::vector<MFMailAttachment> attachments;

    static Class cls();
};

// Whether the device has a mail account: +canSendMail. YES until set.
void MFMailComposeSetCanSendMail(bool canSend);

// The user's Send (MFMailComposeResultSent), Cancel, Save draft or a
// failed send: tells the delegate mailComposeController:didFinishWithResult:
// error:. Answers whether a delegate heard it.
bool MFMailComposeFinish(id controller, MFMailComposeResult result);
