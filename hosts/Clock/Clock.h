// The Clock app's own classes: the alarm list and the alarm editor. They
// exist in a process only once the app registers them, together with the
// Clock's model classes (MobileTimerRegisterClasses).
#pragma once

// Registers the app's classes; a second call changes nothing.
void ClockRegisterClasses();
