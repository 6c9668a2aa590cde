/*
 * Implements UIControl's target-action list and its state bitmask. Each entry pairs a weakly held
 * target with an action and a mask of events. addTarget merges into an existing target/action
 * pair; removeTarget clears event bits and drops entries left with none.
 * sendActionsForControlEvents walks a copy of the list and routes each matching entry through
 * -sendAction:to:forEvent:, which calls the target's method with as many arguments as its selector
 * has colons.
 */
#include <UIKit/UIControl.h>

#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>
#include <cstring>

namespace {

void addTarget(UIControl* self, SEL, id target, SEL action, NSUInteger events) {
    // A null action or an empty event mask adds nothing.
    if (!action || !events) return;
    for (UIControlTarget& entry : self->targets) {
        // A pair already present only gains the new events. Adding TouchDown and then
        // TouchUpInside leaves one entry with mask 0x41.
        if (entry.target.get() == target && entry.action == action) {
            entry.events |= events;
            return;
        }
    }
    self->targets.push_back({target, action, events});
}

// A nil action removes every action of the target.
void removeTarget(UIControl* self, SEL, id target, SEL action, NSUInteger events) {
    for (UIControlTarget& entry : self->targets)
        if (entry.target.get() == target && (!action || entry.action == action)) entry.events &= ~events;
    // Entries with no events left are dropped, so removing with UIControlEventAllEvents removes
    // the pair entirely.
    std::erase_if(self->targets, [](const UIControlTarget& entry) { return entry.events == 0; });
}

// The action gets the control, and a nil event, as far as it takes them.
void sendAction(UIControl* self, SEL, SEL action, id target, id event) {
    if (!target) return;
    // The method is looked up directly so its return type is known before it is called.
    Method method = objc::lookUpMethod(object_getClass(target), action);
    if (!method) objc::unrecognizedSelector(target, action);
    const char* name = sel_getName(action);
    // Counts colons: "tap" takes 0 arguments, "tap:" takes 1 and "tap:forEvent:" takes 2. A
    // selector with more colons is still given only the control and the event.
    size_t arguments = std::count(name, name + std::strlen(name), ':');
    // The first character of the type encoding is the return type. 'v' means void; anything else
    // is called as returning an object, and the result is discarded.
    bool answersObject = method->types[0] != 'v';
    if (arguments == 0) {
        answersObject ? (void)objc::invoke<id>(method, target, action) : objc::invoke<void>(method, target, action);
    } else if (arguments == 1) {
        answersObject ? (void)objc::invoke<id>(method, target, action, static_cast<id>(self))
                      : objc::invoke<void>(method, target, action, static_cast<id>(self));
    } else {
        answersObject ? (void)objc::invoke<id>(method, target, action, static_cast<id>(self), event)
                      : objc::invoke<void>(method, target, action, static_cast<id>(self), event);
    }
}

void sendActionsForControlEvents(UIControl* self, SEL, NSUInteger events) {
    // Holds the control alive while actions run, in case one of them releases it.
    objc::Strong<UIControl> kept(self);
    std::vector<UIControlTarget> targets = self->targets;  // actions may change the list
    for (const UIControlTarget& entry : targets) {
        if (!(entry.events & events)) continue;
        // Strong for the length of the send. A target that has gone reads nil, and sendAction then
        // returns without calling anything.
        objc::Strong<objc_object> target(entry.target.get());
        msg<void>(self, "sendAction:to:forEvent:"_sel, entry.action, target.get(), static_cast<id>(nil));
    }
}

NSUInteger allControlEvents(UIControl* self, SEL) {
    NSUInteger events = 0;
    for (const UIControlTarget& entry : self->targets) events |= entry.events;
    return events;
}

NSUInteger state(UIControl* self, SEL) {
    // Normal is 0 and the flags OR in. For example, a disabled, selected control gives 2 | 4 = 6.
    NSUInteger state = UIControlStateNormal;
    if (self->highlighted) state |= UIControlStateHighlighted;
    if (!self->enabled) state |= UIControlStateDisabled;
    if (self->selected) state |= UIControlStateSelected;
    return state;
}

Class registerUIControl() {
    return objc::ClassBuilder<UIControl>("UIControl", UIView::cls())
        .method("addTarget:action:forControlEvents:", &addTarget)
        .method("removeTarget:action:forControlEvents:", &removeTarget)
        .method("sendAction:to:forEvent:", &sendAction)
        .method("sendActionsForControlEvents:", &sendActionsForControlEvents)
        .method("allControlEvents", &allControlEvents)
        .method("state", &state)
        .property<&UIControl::enabled>("isEnabled", "setEnabled:")
        .property<&UIControl::selected>("isSelected", "setSelected:")
        .property<&UIControl::highlighted>("isHighlighted", "setHighlighted:")
        .registerClass();
}

}  // namespace

Class UIControl::cls() {
    static const Class registered = registerUIControl();
    return registered;
}
