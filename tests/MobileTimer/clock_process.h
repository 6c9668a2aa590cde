// A process with the Clock's model classes: its own device root, and a pool
// for the objects that convenience methods hand out.
#pragma once

#include <MobileTimer/MobileTimer.h>
#include <device/temporary_root.h>
#include <objc/handles.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

class ClockProcess : public ::testing::Test {
protected:
    ClockProcess() { MobileTimerRegisterClasses(); }

    static objc::Strong<objc_object> newAlarm() { return objc::adopt(msg(objc_getClass("Alarm"), "new"_sel)); }
    static id manager() { return msg(objc_getClass("AlarmManager"), "sharedManager"_sel); }

    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
};
