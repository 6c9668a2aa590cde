/*
 * Checks the mail sheet's stored fields and its delegate callback. A delegate class built at
 * runtime records each controller and result it is sent. The MailSheet fixture gives every test a
 * fresh sheet and delegate inside an autorelease pool. MFMailComposeFinish delivers a result to
 * the delegate and reports whether one was there to hear it.
 */
#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSString.h>
#include <MessageUI/MFMailComposeViewController.h>
#include <objc/class_builder.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MailDelegate : objc_object {
    // Each controller and raw result, in the order they arrived.
    std::vector<std::pair<id, NSInteger>> results;
};

void didFinish(MailDelegate* self, SEL, id controller, NSInteger result, id) {
    self->results.emplace_back(controller, result);
}

Class mailDelegateClass() {
    static const Class cls = objc::ClassBuilder<MailDelegate>("TestMailDelegate", "NSObject")
                                 .method("mailComposeController:didFinishWithResult:error:", &didFinish)
                                 .registerClass();
    return cls;
}

class MailSheet : public ::testing::Test {
protected:
    // Declared first, so the pool is built before, and torn down after, the sheet and delegate.
    objc::AutoreleasePool pool;
    objc::Strong<objc_object> sheet =
        objc::adopt(msg(msg(objc_getClass("MFMailComposeViewController"), "alloc"_sel), "init"_sel));
    objc::Strong<MailDelegate> delegate = objc::adopt(static_cast<MailDelegate*>(msg(mailDelegateClass(), "new"_sel)));
};

TEST_F(MailSheet, KeepsWhatTheAppFillsIn) {
    objc::Strong<NSArray> recipients = NSArrayWithObjects({"support@example.com"_ns});
    msg<void>(sheet, "setSubject:"_sel, "Alarm report"_ns);
    msg<void>(sheet, "setToRecipients:"_sel, recipients.get());
    msg<void>(sheet, "setMessageBody:isHTML:"_sel, "<b>Hi</b>"_ns, YES);
    msg<void>(sheet, "addAttachmentData:mimeType:fileName:"_sel, NSDataFromBytes("log").get(), "text/plain"_ns,
              "log.txt"_ns);
    // An attachment with nil data must be dropped, so only log.txt is kept.
    msg<void>(sheet, "addAttachmentData:mimeType:fileName:"_sel, static_cast<NSData*>(nil), "text/plain"_ns,
              "none.txt"_ns);

    EXPECT_TRUE(NSStringEquals(msg(sheet, "subject"_sel), "Alarm report"));
    std::vector<objc::Strong<objc_object>> to = NSArrayElements(msg(sheet, "toRecipients"_sel));
    ASSERT_EQ(to.size(), 1u);
    EXPECT_TRUE(NSStringEquals(to[0], "support@example.com"));
    EXPECT_TRUE(NSStringEquals(msg(sheet, "messageBody"_sel), "<b>Hi</b>"));
    EXPECT_TRUE(msg<BOOL>(sheet, "isHTML"_sel));

    // Read straight from the controller's attachments field rather than through a message.
    const auto& attachments = static_cast<MFMailComposeViewController*>(sheet.get())->attachments;
    ASSERT_EQ(attachments.size(), 1u) << "nil data attaches nothing";
    EXPECT_EQ(NSDataBytes(attachments[0].data), "log");
    EXPECT_TRUE(NSStringEquals(attachments[0].mimeType, "text/plain"));
    EXPECT_TRUE(NSStringEquals(attachments[0].fileName, "log.txt"));
}

TEST_F(MailSheet, TheDelegateHearsEachResultAndIsNotOwned) {
    msg<void>(sheet, "setMailComposeDelegate:"_sel, static_cast<id>(delegate.get()));
    for (MFMailComposeResult result :
         {MFMailComposeResultSent, MFMailComposeResultCancelled, MFMailComposeResultSaved, MFMailComposeResultFailed})
        EXPECT_TRUE(MFMailComposeFinish(sheet, result));
    // The raw results show the enum values: Sent is 2, Cancelled 0, Saved 1 and Failed 3.
    std::vector<std::pair<id, NSInteger>> expected{
        {sheet.get(), 2}, {sheet.get(), 0}, {sheet.get(), 1}, {sheet.get(), 3}};
    EXPECT_EQ(delegate->results, expected);

    objc::Weak<objc_object> gone = delegate.get();
    // Releasing the fixture's only strong reference frees the delegate, since the sheet keeps it
    // weakly; finishing afterwards finds no delegate and returns false.
    delegate = nil;
    EXPECT_FALSE(gone) << "the sheet holds its delegate weakly";
    EXPECT_FALSE(MFMailComposeFinish(sheet, MFMailComposeResultSent));
}

TEST_F(MailSheet, CanSendMailIsADeviceControl) {
    Class cls = objc_getClass("MFMailComposeViewController");
    EXPECT_TRUE(msg<BOOL>(cls, "canSendMail"_sel));
    // The device control turns canSendMail from its default of YES to NO.
    MFMailComposeSetCanSendMail(false);
    EXPECT_FALSE(msg<BOOL>(cls, "canSendMail"_sel));
}

}  // namespace
