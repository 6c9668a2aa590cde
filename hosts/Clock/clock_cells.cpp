/*
 * Small builders for the Clock's table rows: a reused or newly made value1 cell reset to the given
 * texts, a zero-padded time string, and a switch wired to a value-changed action.
 */
#include "clock_cells.h"

#include <Foundation/NSString.h>
#include <UIKit/UIControl.h>
#include <UIKit/UITableViewCell.h>
#include <objc/message.h>

#include <cstdio>

namespace Clock {

objc::Strong<objc_object> dequeueValueCell(id tableView, const char* identifier, const char* text, id detail) {
    objc::Strong<NSString> reuseIdentifier = NSStringFromStd(identifier);
    objc::Strong<objc_object> cell = msg(tableView, "dequeueReusableCellWithIdentifier:"_sel, reuseIdentifier.get());
    // A new cell is made only when the table has none to reuse for this identifier; adopt takes
    // ownership of the alloc/init result.
    if (!cell)
        cell = objc::adopt(msg(msg(objc_getClass("UITableViewCell"), "alloc"_sel), "initWithStyle:reuseIdentifier:"_sel,
                               NSInteger{UITableViewCellStyleValue1}, reuseIdentifier.get()));
    // Every field is reset, because a reused cell still holds its previous title, detail and
    // accessory.
    msg<void>(msg(cell, "textLabel"_sel), "setText:"_sel, text ? NSStringFromStd(text).get() : nil);
    msg<void>(msg(cell, "detailTextLabel"_sel), "setText:"_sel, detail);
    msg<void>(cell, "setAccessoryView:"_sel, nil);
    return cell;
}

std::string alarmTimeText(NSInteger hour, NSInteger minute) {
    char text[16];
    // For example, hour 9 and minute 5 give "09:05".
    std::snprintf(text, sizeof text, "%02ld:%02ld", hour, minute);
    return text;
}

objc::Strong<objc_object> makeSwitch(bool on, id target, SEL action) {
    objc::Strong<objc_object> control = objc::adopt(msg(objc_getClass("UISwitch"), "new"_sel));
    msg<void>(control, "setOn:"_sel, on);
    // Without a target, no action is attached and the switch only shows its state.
    if (target)
        msg<void>(control, "addTarget:action:forControlEvents:"_sel, target, action,
                  NSUInteger{UIControlEventValueChanged});
    return control;
}

}  // namespace Clock
