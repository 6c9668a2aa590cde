// The banner ad at the bottom of the alarm list: a new banner each time the
// list is about to appear; the list view makes room for it from its first
// ad on.
#pragma once

#include "hooks/implementation.h"

namespace mb {

extern constinit Implementation<void(id, SEL, BOOL)> Orig_AlarmViewController_viewWillAppear;

void Hook_AlarmViewController_viewWillAppear(id self, SEL _cmd, BOOL animated);

// -[AlarmViewController repeatAdRequest]
void AlarmViewController_repeatAdRequest(id self, SEL _cmd);
// The ad client's callbacks, added under its delegate selectors.
void AlarmListBannerReceived(id self, SEL _cmd, id banner);
void AlarmListBannerFailed(id self, SEL _cmd, id banner, id error);

}  // namespace mb
