// +[UIView appearanceWhenContainedIn:]: one proxy per class and container
// class for the life of the process, which records the tints set on it.
// The container list holds the one class given (the list's nil end is not
// passed). A view of the class takes the values when it moves into a window
// below a view of the container class, or below the view of a controller
// of that class.
#include <UIKit/UIView.h>
#include <UIKit/view_parts.h>

#include <objc/NSObject.h>
#include <objc/class_builder.h>
#include <objc/encoding.h>
#include <objc/message.h>

#include <map>
#include <utility>

namespace {

struct ContainedAppearanceProxy : objc_object {
    objc::Strong<objc_object> tintColor;
    objc::Strong<objc_object> onTintColor;
    objc::Strong<objc_object> barTintColor;
    objc::Strong<objc_object> backgroundColor;
};

Class proxyClass() {
    static const Class registered =
        objc::ClassBuilder<ContainedAppearanceProxy>("_UIContainedAppearance", objc::rootClass())
            .property<&ContainedAppearanceProxy::tintColor>("tintColor", "setTintColor:")
            .property<&ContainedAppearanceProxy::onTintColor>("onTintColor", "setOnTintColor:")
            .property<&ContainedAppearanceProxy::barTintColor>("barTintColor", "setBarTintColor:")
            .property<&ContainedAppearanceProxy::backgroundColor>("backgroundColor", "setBackgroundColor:")
            .registerClass();
    return registered;
}

// Kept for the life of the process, released by no one.
std::map<std::pair<Class, Class>, objc::Strong<objc_object>>& proxies() {
    static auto* const table = new std::map<std::pair<Class, Class>, objc::Strong<objc_object>>();
    return *table;
}

id appearanceWhenContainedIn(Class cls, SEL, Class container) {
    objc::Strong<objc_object>& proxy = proxies()[{cls, container}];
    if (!proxy) proxy = objc::adopt(msg(proxyClass(), "new"_sel));
    return proxy;
}

// Whether a superview of `view`, or a controller of one (or a container
// of that controller), is a kind of `container`.
bool containedIn(UIView* view, Class container) {
    for (UIView* above = view->superview; above; above = above->superview) {
        if (objc_isKindOfClass(above, container)) return true;
        for (id controller = above->viewController.get(); controller;
             controller = msg(controller, "parentViewController"_sel))
            if (objc_isKindOfClass(controller, container)) return true;
    }
    return false;
}

}  // namespace

namespace UIKit {

std::vector<std::pair<SEL, id>> containedAppearance(UIView* view) {
    std::vector<std::pair<SEL, id>> values;
    for (const auto& [classes, proxy] : proxies()) {
        if (!objc_isKindOfClass(view, classes.first) || !containedIn(view, classes.second)) continue;
        auto* recorded = static_cast<ContainedAppearanceProxy*>(proxy.get());
        for (auto [setter, value] : {std::pair{"setTintColor:"_sel, recorded->tintColor.get()},
                                     std::pair{"setOnTintColor:"_sel, recorded->onTintColor.get()},
                                     std::pair{"setBarTintColor:"_sel, recorded->barTintColor.get()},
                                     std::pair{"setBackgroundColor:"_sel, recorded->backgroundColor.get()}})
            if (value) values.emplace_back(setter, value);
    }
    return values;
}

}  // namespace UIKit

namespace {

__attribute__((constructor)) void loadContainedAppearance() {
    Class view = UIView::cls();
    class_addMethod(view->isa, "appearanceWhenContainedIn:"_sel, reinterpret_cast<IMP>(&appearanceWhenContainedIn),
                    objc::methodEncoding<decltype(&appearanceWhenContainedIn)>());
}

}  // namespace
