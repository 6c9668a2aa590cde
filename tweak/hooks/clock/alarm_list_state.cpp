/*
 * Keeps what the library needs of the Clock's alarm list across calls: the first table view handed
 * in, and the list view's frame as noted after loading. Height changes in 50-point steps are made
 * from the view's current frame and compared against that noted one, and PNG images are loaded
 * from the library's folder.
 */
#include "hooks/clock/alarm_list_state.h"

#include <Foundation/NSString.h>
#include <objc/message.h>

constinit objc::Strong<objc_object> alarmTableView;

namespace mb {

namespace {

constinit CGRect initialFrame = {};

}  // namespace

void rememberAlarmTableView(id tableView) {
    if (!alarmTableView) alarmTableView = tableView;
}

void noteInitialListFrame(id listController) {
    initialFrame = msg<CGRect>(msg(listController, "view"_sel), "frame"_sel);
}

CGRect initialListFrame() {
    return initialFrame;
}

void resizeListView(id listController, int steps) {
    id view = msg(listController, "view"_sel);
    CGRect frame = msg<CGRect>(view, "frame"_sel);
    // Example: steps of -2 takes 100 points off the height, while origin and width stay as they
    // are.
    frame.size.height += 50.0 * steps;
    msg<void>(view, "setFrame:"_sel, frame);
}

bool listViewAtInitialFrame(id listController) {
    // This is an exact comparison, so any step not undone by an opposite step makes this false.
    return CGRectEqualToRect(msg<CGRect>(msg(listController, "view"_sel), "frame"_sel), initialFrame);
}

id libraryImage(const char* name) {
    id folder = msg(objc_getClass("NSBundle"), "bundleWithPath:"_sel, "/Library/Application Support/Morrowbell2"_ns);
    id path = msg(folder, "pathForResource:ofType:"_sel, NSStringFromStd(name).get(), "png"_ns);
    return msg(objc_getClass("UIImage"), "imageWithContentsOfFile:"_sel, path);
}

}  // namespace mb
