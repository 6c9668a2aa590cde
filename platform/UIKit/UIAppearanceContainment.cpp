// +[UIView appearanceWhenContainedIn:]: one proxy per class and container
// class for the life of the process, which records the tints set on it.
// The container list holds the one class given (the list's nil end is not
// passed). Recorded values are read back from the proxy; they are not
// pushed into views.
#include <UIKit/UIView.h>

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

__attribute__((constructor)) void loadContainedAppearance() {
    Class view = UIView::cls();
    class_addMethod(view->isa, "appearanceWhenContainedIn:"_sel, reinterpret_cast<IMP>(&appearanceWhenContainedIn),
                    objc::methodEncoding<decltype(&appearanceWhenContainedIn)>());
}

}  // namespace
