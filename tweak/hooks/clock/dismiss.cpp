#include "hooks/clock/dismiss.h"

#include <objc/message.h>

namespace mb {

void dismissWithoutButton(id, SEL, id alertOrSheet) {
    msg<void>(alertOrSheet, "dismissWithClickedButtonIndex:animated:"_sel, NSInteger{-1}, YES);
}

}  // namespace mb
