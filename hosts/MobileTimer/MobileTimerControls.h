// Controls of the Clock's model, for tests and the device. They act on the
// process's own state without sending any message.
#pragma once

namespace MobileTimer {

// While set, +[AlarmManager isAlarmNotification:] claims every notification
// as an alarm's, whatever its userInfo holds: the Clock then tells its
// notifications apart by its own bookkeeping, so a notification without an
// "alarmId" can reach whoever asks. Off until set.
void setClaimsEveryNotification(bool claims);

}  // namespace MobileTimer
