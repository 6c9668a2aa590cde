/*
 * Looks up the text for `key` through the shared localizer, with no table named, and puts it in
 * the navigation item's title view. When the item has no title view yet, a label with a clear
 * background, a 20-point system font and the accent colour is made and installed. At later calls
 * the title view already there is reused as the label. Each call sets the text and resizes the
 * label to fit it.
 */
#include "localized_title.h"

#include "MB2AccentColor.h"
#include "MB2Localizer.h"

#include <Foundation/NSString.h>
#include <UIKit/CGGeometry.h>
#include <UIKit/UIView.h>
#include <objc/message.h>

namespace MB2Prefs {

void showLocalizedTitle(id page, NSString* key) {
    id text = msg(msg(MB2LocalizerClass(), "sharedLocalizer"_sel), "localizedStringForKey:inTable:"_sel,
                  static_cast<id>(key), id{nil});
    id item = msg(page, "navigationItem"_sel);
    id label = msg(item, "titleView"_sel);
    // Only the first call for a page reaches this branch; later calls find the label already
    // installed.
    if (!label) {
        objc::Strong<objc_object> made =
            objc::adopt(msg(msg(objc_getClass("UILabel"), "alloc"_sel), "initWithFrame:"_sel, CGRectZero));
        msg<void>(made, "setBackgroundColor:"_sel, msg(objc_getClass("UIColor"), "clearColor"_sel));
        msg<void>(made, "setFont:"_sel, msg(objc_getClass("UIFont"), "systemFontOfSize:"_sel, 20.0));
        msg<void>(made, "setTextColor:"_sel, MB2AccentColor());
        msg<void>(item, "setTitleView:"_sel, static_cast<UIView*>(made.get()));
        label = made.get();
    }
    msg<void>(label, "setText:"_sel, text);
    // Without sizeToFit the label would keep its zero frame and show none of the text.
    msg<void>(label, "sizeToFit"_sel);
}

}  // namespace MB2Prefs
