// Appearance proxies: +[UIView appearance] answers one proxy per class for
// the life of the process. It records what is set on it; every view made
// later of that class or a subclass starts with those values, and takes
// them as they stand when it moves into a window.
#include <UIKit/view_parts.h>

#include <objc/NSObject.h>
#include <objc/message.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The properties a proxy records, by getter and setter.
constexpr std::pair<const char*, const char*> recordedProperties[] = {
    {"tintColor", "setTintColor:"},
    {"backgroundColor", "setBackgroundColor:"},
    {"onTintColor", "setOnTintColor:"},
    {"barTintColor", "setBarTintColor:"},
    {"titleTextAttributes", "setTitleTextAttributes:"},
};
constexpr size_t recordedCount = std::size(recordedProperties);

struct UIAppearanceProxy : objc_object {
    objc::Strong<objc_object> values[recordedCount];
    bool set[recordedCount] = {};
};

template <size_t I>
id recorded(UIAppearanceProxy* self, SEL) {
    return self->values[I];
}

template <size_t I>
void record(UIAppearanceProxy* self, SEL, id value) {
    self->values[I] = value;
    self->set[I] = true;
}

Class proxyClass() {
    static const Class registered = [] {
        objc::ClassBuilder<UIAppearanceProxy> proxy("_UIAppearance", objc::rootClass());
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((proxy.method(recordedProperties[I].first, &recorded<I>),
              proxy.method(recordedProperties[I].second, &record<I>)),
             ...);
        }
        (std::make_index_sequence<recordedCount>());
        return proxy.registerClass();
    }();
    return registered;
}

// Kept for the life of the process, released by no one.
std::map<Class, objc::Strong<UIAppearanceProxy>>& proxies() {
    static auto* const table = new std::map<Class, objc::Strong<UIAppearanceProxy>>();
    return *table;
}

id appearance(Class cls, SEL) {
    objc::Strong<UIAppearanceProxy>& proxy = proxies()[cls];
    if (!proxy) proxy = objc::adopt(static_cast<UIAppearanceProxy*>(msg(proxyClass(), "new"_sel)));
    return proxy;
}

}  // namespace

namespace UIKit {

void addAppearanceMethods(objc::ClassBuilder<UIView>& view) {
    view.classMethod("appearance", &appearance);
}

void setAppearanceValue(UIView* view, SEL setter, id value) {
    if (!class_respondsToSelector(object_getClass(view), setter)) return;
    auto given = std::find_if(view->appearanceValues.begin(), view->appearanceValues.end(),
                              [&](const auto& entry) { return entry.first == setter; });
    id current = nil;
    if (setter == "setTintColor:"_sel) {
        current = view->tintColor;  // the getter answers the superview's tint for none
    } else {
        const char* setterName = sel_getName(setter);
        std::string getterName(setterName + 3, setterName + std::strlen(setterName) - 1);  // "setX:" -> "X"
        getterName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(getterName[0])));
        SEL getter = sel_registerName(getterName.c_str());
        if (class_respondsToSelector(object_getClass(view), getter)) current = msg(view, getter);
    }
    bool ownValue = current && (given == view->appearanceValues.end() || given->second.get() != current);
    if (ownValue) return;
    msg<void>(view, setter, value);
    if (given != view->appearanceValues.end()) given->second = value;
    else view->appearanceValues.emplace_back(setter, value);
}

void applyAppearance(UIView* view) {
    const auto& table = proxies();
    if (table.empty()) return;
    std::vector<UIAppearanceProxy*> chain;  // nearest class first
    for (Class cls = object_getClass(view); cls; cls = cls->superclass) {
        auto found = table.find(cls);
        if (found != table.end()) chain.push_back(found->second);
    }
    for (auto proxy = chain.rbegin(); proxy != chain.rend(); ++proxy) {
        for (size_t i = 0; i < recordedCount; ++i) {
            SEL setter = sel_registerName(recordedProperties[i].second);
            if ((*proxy)->set[i] && class_respondsToSelector(object_getClass(view), setter))
                setAppearanceValue(view, setter, (*proxy)->values[i].get());
        }
    }
}

void applyAppearanceInWindow(UIView* view) {
    objc::Strong<UIView> keepAlive(view);
    applyAppearance(view);
    for (const auto& [setter, value] : containedAppearance(view)) setAppearanceValue(view, setter, value);
    std::vector<objc::Strong<UIView>> subviews = view->subviews;
    for (const objc::Strong<UIView>& subview : subviews) applyAppearanceInWindow(subview);
}

}  // namespace UIKit
