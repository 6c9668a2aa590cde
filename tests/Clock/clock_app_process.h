// A Clock app process with nothing injected: its own device root, the
// Clock's model and app classes, and a pool for the objects that
// convenience methods hand out.
#pragma once

#include <Clock/App.h>
#include <Clock/Clock.h>
#include <Foundation/NSString.h>
#include <MobileTimer/MobileTimer.h>
#include <device/temporary_root.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>
#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Clock {

inline void PrintTo(const AlarmRow& row, std::ostream* out) {
    if (!row.shown) *out << "{off screen}";
    else
        *out << "{" << row.time << " \"" << row.title << "\" "
             << (!row.on   ? "no switch"
                 : *row.on ? "on"
                           : "off")
             << "}";
}

inline void PrintTo(const CellTexts& cell, std::ostream* out) {
    *out << "{\"" << cell.text << "\" \"" << cell.detail << "\"}";
}

}  // namespace Clock

class ClockAppProcess : public ::testing::Test {
protected:
    ClockAppProcess() {
        MobileTimerRegisterClasses();
        ClockRegisterClasses();
    }

    static id manager() { return msg(objc_getClass("AlarmManager"), "sharedManager"_sel); }

    // An alarm of the store, on or off.
    static objc::Strong<objc_object> storeAlarm(NSInteger hour, NSInteger minute, const char* title,
                                                bool active = true) {
        objc::Strong<objc_object> alarm = objc::adopt(msg(objc_getClass("Alarm"), "new"_sel));
        msg<void>(alarm, "setHour:"_sel, hour);
        msg<void>(alarm, "setMinute:"_sel, minute);
        msg<void>(alarm, "setTitle:"_sel, NSStringFromStd(title).get());
        msg<void>(manager(), "addAlarm:active:"_sel, alarm.get(), active);
        return alarm;
    }

    static std::string identifierOf(id alarm) { return StdStringFromNSString(msg(alarm, "alarmID"_sel)); }

    static id ivar(id object, const char* name) {
        return object_getIvar(object, class_getInstanceVariable(object_getClass(object), name));
    }

    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};
