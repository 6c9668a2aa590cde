// -[EditAlarmViewController dismiss:] and -[AlarmViewController dismiss:]:
// close an alert view or action sheet without a button.
#pragma once

#include <objc/objc.h>

namespace mb {

void dismissWithoutButton(id self, SEL _cmd, id alertOrSheet);

}  // namespace mb
