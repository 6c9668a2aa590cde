// -[EditAlarmViewController dismiss:] and -[AlarmViewController dismiss:]:
// close an alert view or action sheet without a button.
#include "installer/hook_row.h"

#include <objc/message.h>

namespace mb {

void dismissWithoutButton(id, SEL, id alertOrSheet) {
    msg<void>(alertOrSheet, "dismissWithClickedButtonIndex:animated:"_sel, NSInteger{-1}, YES);
}
MB_ADD(EditAlarmViewController, dismiss, "dismiss:", dismissWithoutButton);
MB_ADD(AlarmViewController, dismiss, "dismiss:", dismissWithoutButton);

}  // namespace mb
