// Removing the alarms selected in the list's mass edition, after the user
// confirms.
#pragma once

#include <objc/objc.h>

namespace mb {

// -[AlarmViewController removeAll]
void AlarmViewController_removeAll(id self, SEL _cmd);
// -[AlarmViewController alertView:clickedButtonAtIndex:]
void AlarmViewController_alertView_clickedButtonAtIndex(id self, SEL _cmd, id alertView, NSInteger buttonIndex);
// The removal itself, half a second after the confirmation; it holds the
// list controller and the progress window until it has run.
void AlarmViewController_alertView_clickedButtonAtIndex_block(id listController, id progressWindow);

}  // namespace mb
