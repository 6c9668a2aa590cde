/*
 * Pins the runtime shape of the Clock classes. For each class and selector, the instance method
 * must exist and carry exactly the listed Objective-C type encoding. Both controllers must
 * subclass UIViewController, and EditAlarmViewController must have an object-typed _alarm ivar.
 */
#include "clock_app_process.h"

namespace {

using ClockClasses = ClockAppProcess;

// Code loaded into the app later replaces and adds methods of these classes
// by name, with these type encodings.
TEST_F(ClockClasses, AnswerTheirSelectorsWithTheseEncodings) {
    struct Case {
        const char* cls;
        const char* selector;
        const char* types;
    };
    // Each encoding lists the return type, then self (@) and _cmd (:), then the arguments. For
    // example, q@:@q returns an NSInteger and takes an object and an NSInteger; B is a bool and v
    // is void.
    const Case cases[] = {
        {"EditAlarmViewController", "initWithAlarm:", "@@:@"},
        {"EditAlarmViewController", "loadView", "v@:"},
        {"EditAlarmViewController", "viewDidLoad", "v@:"},
        {"EditAlarmViewController", "viewWillDisappear:", "v@:B"},
        {"EditAlarmViewController", "numberOfSectionsInTableView:", "q@:@"},
        {"EditAlarmViewController", "tableView:numberOfRowsInSection:", "q@:@q"},
        {"EditAlarmViewController", "tableView:cellForRowAtIndexPath:", "@@:@@"},
        {"EditAlarmViewController", "_doneButtonClicked:", "v@:@"},
        {"EditAlarmViewController", "_cancelButtonClicked:", "v@:@"},
        {"EditAlarmView", "timePicker", "@@:"},
        {"AlarmViewController", "init", "@@:"},
        {"AlarmViewController", "viewDidLoad", "v@:"},
        {"AlarmViewController", "viewWillAppear:", "v@:B"},
        {"AlarmViewController", "viewWillDisappear:", "v@:B"},
        {"AlarmViewController", "tableView", "@@:"},
        {"AlarmViewController", "numberOfSectionsInTableView:", "q@:@"},
        {"AlarmViewController", "tableView:numberOfRowsInSection:", "q@:@q"},
        {"AlarmViewController", "tableView:cellForRowAtIndexPath:", "@@:@@"},
        {"AlarmViewController", "tableView:canEditRowAtIndexPath:", "B@:@@"},
        {"AlarmViewController", "tableView:shouldHighlightRowAtIndexPath:", "B@:@@"},
        {"AlarmViewController", "tableView:didSelectRowAtIndexPath:", "v@:@@"},
        {"AlarmViewController", "tableView:commitEditingStyle:forRowAtIndexPath:", "v@:@q@"},
        {"AlarmViewController", "setEditing:animated:", "v@:BB"},
        {"AlarmViewController", "editButtonItem", "@@:"},
        {"AlarmViewController", "showEditViewForRow:", "v@:q"},
        {"AlarmViewController", "reloadState", "v@:"},
        {"AlarmViewController", "_addButtonClicked:", "v@:@"},
    };
    for (const Case& c : cases) {
        Method method = class_getInstanceMethod(objc_getClass(c.cls), sel_registerName(c.selector));
        // ASSERT stops at a missing method, so method_getTypeEncoding is never handed a null
        // Method.
        ASSERT_NE(method, nullptr) << c.cls << " " << c.selector;
        EXPECT_STREQ(method_getTypeEncoding(method), c.types) << c.cls << " " << c.selector;
    }
    // isSubclassOfClass: is sent to the class object itself, so it answers for the class rather
    // than an instance.
    for (const char* controller : {"EditAlarmViewController", "AlarmViewController"})
        EXPECT_TRUE(msg<BOOL>(objc_getClass(controller), "isSubclassOfClass:"_sel, objc_getClass("UIViewController")))
            << controller;
    Ivar alarm = class_getInstanceVariable(objc_getClass("EditAlarmViewController"), "_alarm");
    ASSERT_NE(alarm, nullptr);
    // "@" means the ivar holds an object pointer, which the tests' object_getIvar reads rely on.
    EXPECT_STREQ(ivar_getTypeEncoding(alarm), "@");
}

}  // namespace
