// The alarm editor's table: a second section that begins with the rows of
// the volume slider and the vibration switches, which are the library's
// alone.
#include "MB2AccentColor.h"
#include "hooks/clock/alarm_selection.h"
#include "hooks/clock/editor_controls.h"
#include "installer/hook_row.h"
#include "labels/labels.h"

#include <Foundation/NSString.h>
#include <UIKit/CGGeometry.h>
#include <objc/message.h>

namespace mb {

namespace {

// Raw UIKit values: flexible left margin, flexible width, no accessory, no selection style and
// left text alignment.
constexpr NSUInteger flexibleLeftMargin = 1;
constexpr NSUInteger flexibleWidth = 2;
constexpr NSInteger accessoryNone = 0;
constexpr NSInteger selectionNone = 0;
constexpr NSInteger alignLeft = 0;
// Tags that mark the volume icons, so that a cell handed out again, for
// whichever row, is rid of them.
constexpr NSInteger lowVolumeIconTag = 0x4D4231;
constexpr NSInteger fullVolumeIconTag = 0x4D4232;

// The rows at the top of section 1 that are the library's: the header, the
// slider, the two switches, and outside mass edit the spacer.
NSInteger libraryRows(bool mass) {
    // Used to decide which taps in section 1 are swallowed: rows 0–3 in mass edition, 0–4
    // otherwise.
    return mass ? 4 : 5;
}

// Autoreleased, so the cell that receives it is what keeps it alive.
id newObject(const char* className) {
    return objc_autorelease(msg(msg(objc_getClass(className), "alloc"_sel), "init"_sel));
}

id clearColor() {
    return msg(objc_getClass("UIColor"), "clearColor"_sel);
}

CGSize contentSize(id cell) {
    return msg<CGRect>(msg(cell, "contentView"_sel), "bounds"_sel).size;
}

// Gray text, no selection and empty background views, so the row reads as a plain label and not as
// a tappable cell.
void headerLook(id cell) {
    msg<void>(cell, "setAccessoryType:"_sel, accessoryNone);
    msg<void>(msg(cell, "textLabel"_sel), "setTextColor:"_sel,
              msg(objc_getClass("UIColor"), "colorWithWhite:alpha:"_sel, 0.7, 1.0));
    msg<void>(cell, "setSelectionStyle:"_sel, selectionNone);
    msg<void>(cell, "setBackgroundColor:"_sel, clearColor());
    msg<void>(cell, "setBackgroundView:"_sel, newObject("UIView"));
    msg<void>(cell, "setSelectedBackgroundView:"_sel, newObject("UIView"));
}

// Undoes what disable may have left on a reused cell, and enables the control on each showing.
void usableRow(id cell, id control) {
    msg<void>(cell, "setAccessoryType:"_sel, accessoryNone);
    msg<void>(cell, "setSelectionStyle:"_sel, selectionNone);
    msg<void>(msg(cell, "textLabel"_sel), "setEnabled:"_sel, YES);
    msg<void>(msg(cell, "detailTextLabel"_sel), "setEnabled:"_sel, YES);
    msg<void>(cell, "setUserInteractionEnabled:"_sel, YES);
    msg<void>(control, "setUserInteractionEnabled:"_sel, YES);
    msg<void>(control, "setEnabled:"_sel, YES);
}

// A cell that the table hands out again may carry what the library put in
// it for another row: the volume icons and the shared controls. Each row
// puts back what it shows.
void clearLibraryViews(id cell) {
    // The while loop removes every view carrying a tag. The shared controls come off only when
    // they sit in this cell's content view, so a control shown by another cell stays where it is.
    id contentView = msg(cell, "contentView"_sel);
    for (NSInteger tag : {lowVolumeIconTag, fullVolumeIconTag})
        while (id icon = msg(contentView, "viewWithTag:"_sel, tag)) msg<void>(icon, "removeFromSuperview"_sel);
    for (id control : {volumeSlider(), vibrateRingSwitch(), vibrateSilentSwitch()})
        if (control && msg(control, "superview"_sel) == contentView) msg<void>(control, "removeFromSuperview"_sel);
}

// A 32×32 icon centered vertically; e.g. a content height of 44 gives y = 6. The image is the
// named png in the library's bundle directory.
void addIcon(id cell, const char* resource, NSInteger tag, CGFloat x, NSUInteger autoresizing) {
    id contentView = msg(cell, "contentView"_sel);
    CGSize size = contentSize(cell);
    auto icon = objc::adopt(msg(msg(objc_getClass("UIImageView"), "alloc"_sel), "initWithFrame:"_sel,
                                CGRectMake(x, (size.height - 32) * 0.5, 32, 32)));
    msg<void>(icon, "setTag:"_sel, tag);
    if (autoresizing) msg<void>(icon, "setAutoresizingMask:"_sel, autoresizing);
    msg<void>(icon, "setBackgroundColor:"_sel, clearColor());
    id images = msg(objc_getClass("NSBundle"), "bundleWithPath:"_sel, "/Library/Application Support/Morrowbell2"_ns);
    id path = msg(images, "pathForResource:ofType:"_sel, NSStringFromStd(resource).get(), "png"_ns);
    msg<void>(icon, "setImage:"_sel, msg(objc_getClass("UIImage"), "imageWithContentsOfFile:"_sel, path));
    msg<void>(contentView, "addSubview:"_sel, icon.get());
}

void sliderRow(id cell) {
    id slider = volumeSlider();
    msg<void>(msg(cell, "textLabel"_sel), "setText:"_sel, ""_ns);
    usableRow(cell, slider);

    CGSize size = contentSize(cell);
    // Spans from x = 47 to 57 points short of the right edge; e.g. at width 320 it is 216 wide and
    // ends at 263. That leaves the low icon at 15–47 and the full icon at 273–305.
    msg<void>(slider, "setFrame:"_sel, CGRectMake(47, (size.height - 32) * 0.5, size.width - 64 - 40, 32));
    msg<void>(slider, "setAutoresizingMask:"_sel, flexibleWidth);
    msg<void>(slider, "setTintColor:"_sel, MB2AccentColor());
    msg<void>(slider, "setBackgroundColor:"_sel, clearColor());
    msg<void>(slider, "setMinimumValue:"_sel, 0.064159f);
    msg<void>(slider, "setMaximumValue:"_sel, 1.0f);
    msg<void>(msg(cell, "contentView"_sel), "addSubview:"_sel, slider);

    addIcon(cell, "SpeakerLoad1", lowVolumeIconTag, 15, 0);
    addIcon(cell, "SpeakerMax", fullVolumeIconTag, contentSize(cell).width - 32 - 15, flexibleLeftMargin);
}

void switchRow(id cell, NSString* label, id control) {
    id textLabel = msg(cell, "textLabel"_sel);
    msg<void>(textLabel, "setText:"_sel, label);
    msg<void>(textLabel, "setTextAlignment:"_sel, alignLeft);
    msg<void>(textLabel, "setTextColor:"_sel, MB2AccentColor());
    usableRow(cell, control);

    // The control keeps its natural size and sits 15 points in from the right, centered; e.g. a
    // 51×31 switch in a 320×44 cell goes to (254, 6.5).
    CGSize fitting = msg<CGSize>(control, "sizeThatFits:"_sel, CGSizeZero);
    CGSize size = contentSize(cell);
    msg<void>(control, "setFrame:"_sel,
              CGRectMake(size.width - fitting.width - 15, (size.height - fitting.height) * 0.5, fitting.width,
                         fitting.height));
    msg<void>(control, "setAutoresizingMask:"_sel, flexibleLeftMargin);
    msg<void>(control, "setBackgroundColor:"_sel, clearColor());
    msg<void>(control, "setOnTintColor:"_sel, MB2AccentColor());
    msg<void>(msg(cell, "contentView"_sel), "addSubview:"_sel, control);
}

void disable(id cell) {
    // A faint red background, no touches and dimmed labels mark a row that mass edition does not
    // apply to.
    msg<void>(cell, "setBackgroundColor:"_sel, MB2FaintRedColor());
    msg<void>(cell, "setUserInteractionEnabled:"_sel, NO);
    msg<void>(msg(cell, "textLabel"_sel), "setEnabled:"_sel, NO);
    msg<void>(msg(cell, "detailTextLabel"_sel), "setEnabled:"_sel, NO);
}

void accentText(id cell) {
    msg<void>(msg(cell, "textLabel"_sel), "setTextColor:"_sel, MB2AccentColor());
}

}  // namespace

MB_HOOK(EditAlarmViewController, numberOfSectionsInTableView, "numberOfSectionsInTableView:", NSInteger,
        (id, SEL, id)) {
    // Always two sections, whatever the Clock would report.
    return 2;
}

MB_HOOK(EditAlarmViewController, tableView_numberOfRowsInSection, "tableView:numberOfRowsInSection:", NSInteger,
        (id self, SEL _cmd, id tableView, NSInteger section)) {
    NSInteger rows = Orig_EditAlarmViewController_tableView_numberOfRowsInSection(self, _cmd, tableView, section);
    if (section != 1) return rows;
    // Section 1 gains 3 rows in mass edition and 5 otherwise; other sections keep the Clock's
    // count.
    return rows + (editsInMass(self) ? 3 : 5);
}

MB_HOOK(EditAlarmViewController, tableView_cellForRowAtIndexPath, "tableView:cellForRowAtIndexPath:", id,
        (id self, SEL _cmd, id tableView, id indexPath)) {
    // Each cell from the Clock is cleared of the library's views first, because a reused cell may
    // still hold the slider, the switches or the icons.
    auto cellFromClock = [&] {
        id cell = Orig_EditAlarmViewController_tableView_cellForRowAtIndexPath(self, _cmd, tableView, indexPath);
        clearLibraryViews(cell);
        return cell;
    };
    // One cell is always fetched. Rows that need a fresh one (section 1 rows 1–3 and the
    // fallthrough) ask the Clock again, and this first cell then goes unused.
    id first = cellFromClock();
    NSInteger section = msg<NSInteger>(indexPath, "section"_sel);
    NSInteger row = msg<NSInteger>(indexPath, "row"_sel);
    bool mass = editsInMass(self);
    // In mass edition the first two rows of section 0 are dimmed and made untappable.
    if (mass && section == 0 && (row == 0 || row == 1)) disable(first);

    if (section == 1) {
        switch (row) {
        case 0:
            msg<void>(msg(first, "textLabel"_sel), "setText:"_sel, lVolumeOptions.get());
            headerLook(first);
            return first;
        case 1: {
            id cell = cellFromClock();
            sliderRow(cell);
            return cell;
        }
        case 2: {
            id cell = cellFromClock();
            switchRow(cell, lVibrateRing, vibrateRingSwitch());
            return cell;
        }
        case 3: {
            id cell = cellFromClock();
            switchRow(cell, lVibrateSilent, vibrateSilentSwitch());
            return cell;
        }
        case 4:
            // In mass edition rows 4 and 5 are not library rows and take the fallthrough cell.
            if (mass) break;
            msg<void>(msg(first, "textLabel"_sel), "setText:"_sel, ""_ns);
            headerLook(first);
            return first;
        case 5:
            if (mass) break;
            accentText(first);
            return first;
        }
    } else if (section == 0 && row >= 0 && row <= 2) {
        accentText(first);
        return first;
    } else if (section == 0 && row == 3) {
        // The accessory view of this row gets the accent as its on tint, like the library's own
        // switches.
        msg<void>(msg(first, "accessoryView"_sel), "setOnTintColor:"_sel, MB2AccentColor());
        accentText(first);
        return first;
    }
    return cellFromClock();
}

// The Clock's row actions (its delete row among them) are for its own rows:
// a tap on one of the library's rows of section 1, beside its control, does
// nothing.
MB_HOOK(EditAlarmViewController, tableView_didSelectRowAtIndexPath, "tableView:didSelectRowAtIndexPath:", void,
        (id self, SEL _cmd, id tableView, id indexPath)) {
    NSInteger section = msg<NSInteger>(indexPath, "section"_sel);
    NSInteger row = msg<NSInteger>(indexPath, "row"_sel);
    // Taps on the library rows are only deselected and never reach the Clock, whose actions would
    // act on its own row numbering.
    if (section == 1 && row >= 0 && row < libraryRows(editsInMass(self))) {
        msg<void>(tableView, "deselectRowAtIndexPath:animated:"_sel, indexPath, YES);
        return;
    }
    Orig_EditAlarmViewController_tableView_didSelectRowAtIndexPath(self, _cmd, tableView, indexPath);
}

}  // namespace mb
