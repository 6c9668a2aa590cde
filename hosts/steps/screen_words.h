// How a user reads what an app's screen shows, in the words that the
// Clock and the Settings app both tell it with: bar buttons, ad banners.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string>
#include <vector>

namespace steps {

// A bar button as the user reads it: its title, else what its system item
// shows ("Done", "+", "Compose"), else its image's name; empty for a space.
std::string barItemName(id item);

// "Edit | +": the names of the items that show one.
std::string barItemsLine(const std::vector<objc::Strong<objc_object>>& items);

// The line that tells an ad banner inside `view`, while one shows; empty
// otherwise.
std::string adBannerLine(id view);

}  // namespace steps
