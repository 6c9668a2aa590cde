#include "hooks/clock/alarm_selection.h"

#include <objc/message.h>

constinit objc::Strong<objc_object> alarmsSelected;

namespace mb {

bool massEditing() {
    return msg<NSUInteger>(alarmsSelected, "count"_sel) > 0;
}

}  // namespace mb
