// Finding views in a tree the way code on the phone walks one: through the
// views' own `subviews`, so that a view that answers otherwise is followed.
#include <UIKit/UIView.h>

#include <Foundation/NSArray.h>
#include <objc/message.h>
#include <objc/runtime.h>

namespace {

void collect(id view, Class cls, std::vector<objc::Strong<objc_object>>& found) {
    for (id subview : NSArrayElements(msg(view, "subviews"_sel))) {
        if (objc_isKindOfClass(subview, cls)) found.emplace_back(subview);
        collect(subview, cls, found);
    }
}

}  // namespace

std::vector<objc::Strong<objc_object>> UIViewSubviewsOfClass(id view, Class cls) {
    std::vector<objc::Strong<objc_object>> found;
    if (cls) collect(view, cls, found);
    return found;
}
