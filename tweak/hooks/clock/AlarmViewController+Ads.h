// The banner ad at the bottom of the alarm list: a new banner each time the
// list is about to appear; the list view makes room for it from its first
// ad on.
#pragma once

namespace mb {

// The list is leaving the screen: its current banner comes off its view.
void takeBannerOffList();

}  // namespace mb
