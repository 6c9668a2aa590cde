/*
 * Registers the Clock's four classes in one call: the time picker, the editor's view, the editor
 * and the alarm list.
 */
#include "Clock.h"

#include "AlarmTimePicker.h"
#include "AlarmViewController.h"
#include "EditAlarmView.h"
#include "EditAlarmViewController.h"

void ClockRegisterClasses() {
    Clock::registerAlarmTimePicker();
    Clock::registerEditAlarmView();
    Clock::registerEditAlarmViewController();
    Clock::registerAlarmViewController();
}
