/*
 * Turns bar button items and ad banners into the words of a screen description. barItemsLine joins
 * barItemName's names, and adBannerLine looks for a visible banner under a view.
 */
#include "steps/screen_words.h"

#include <Foundation/NSArray.h>
#include <Foundation/NSString.h>
#include <UIKit/UIBarButtonItem.h>
#include <UIKit/UIImage.h>
#include <UIKit/UIView.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <filesystem>

namespace steps {

std::string barItemName(id item) {
    // A non-empty title wins over the system item and the image.
    if (std::string title = StdStringFromNSString(msg(item, "title"_sel)); !title.empty()) return title;
    auto* button = static_cast<UIBarButtonItem*>(item);
    switch (button->systemItem) {
    case UIBarButtonSystemItemDone: return "Done";
    case UIBarButtonSystemItemCancel: return "Cancel";
    case UIBarButtonSystemItemEdit: return "Edit";
    case UIBarButtonSystemItemSave: return "Save";
    case UIBarButtonSystemItemAdd: return "+";
    case UIBarButtonSystemItemCompose: return "Compose";
    // Spaces get an empty name, which barItemsLine leaves out.
    case UIBarButtonSystemItemFlexibleSpace:
    case UIBarButtonSystemItemFixedSpace: return "";
    default: break;
    }
    // Falls back to the image file's name without folder or extension: ".../toggle.png" gives
    // "toggle".
    if (auto* image = static_cast<UIImage*>(button->image.get()); image && !image->path.empty())
        return std::filesystem::path(image->path).stem().string();
    return "a button";
}

std::string barItemsLine(const std::vector<objc::Strong<objc_object>>& items) {
    std::string line;
    for (const auto& item : items) {
        std::string name = barItemName(item);
        if (name.empty()) continue;
        // The separator goes only between names: items named "Edit", "" and "+" give "Edit | +".
        line += (line.empty() ? "" : " | ") + name;
    }
    return line;
}

std::string adBannerLine(id view) {
    // Searches subviews of the AdBannerView class. Only a visible one counts, so a hidden banner
    // gives an empty line.
    for (const auto& banner : UIViewSubviewsOfClass(view, objc_getClass("AdBannerView")))
        if (UIViewIsVisible(banner)) return "An ad banner shows at the bottom of the screen.";
    return "";
}

}  // namespace steps
