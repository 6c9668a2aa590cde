/*
 * Keeps the slider's value within [minimumValue, maximumValue]. Every setter ends by clamping the
 * value, and each range setter moves the other bound so the minimum never exceeds the maximum,
 * which std::clamp requires.
 */
#include <UIKit/UISlider.h>

#include <objc/class_builder.h>
#include <objc/message.h>

#include <algorithm>

namespace {

// Example: with a range of 0 to 1, setting 1.5 stores 1 and setting -2 stores 0.
void setValue(UISlider* self, SEL, float value) {
    self->value = std::clamp(value, self->minimumValue, self->maximumValue);
}

void setValueAnimated(UISlider* self, SEL, float value, BOOL) {
    // Sent as a message so that an override of setValue: also handles the animated form; the
    // animation flag is ignored.
    msg<void>(self, "setValue:"_sel, value);
}

// A minimum above the maximum raises the maximum with it, and the other way
// round; the value stays inside.
void setMinimumValue(UISlider* self, SEL, float minimum) {
    // Example: with a range of 0 to 1 and a value of 0.5, a minimum of 5 lifts the maximum to 5
    // and clamps the value to 5.
    self->minimumValue = minimum;
    self->maximumValue = std::max(self->maximumValue, minimum);
    setValue(self, nullptr, self->value);
}

void setMaximumValue(UISlider* self, SEL, float maximum) {
    self->maximumValue = maximum;
    self->minimumValue = std::min(self->minimumValue, maximum);
    setValue(self, nullptr, self->value);
}

Class registerUISlider() {
    return objc::ClassBuilder<UISlider>("UISlider", UIControl::cls())
        .property<&UISlider::value>("value")
        .method("setValue:", &setValue)
        .method("setValue:animated:", &setValueAnimated)
        .property<&UISlider::minimumValue>("minimumValue")
        .method("setMinimumValue:", &setMinimumValue)
        .property<&UISlider::maximumValue>("maximumValue")
        .method("setMaximumValue:", &setMaximumValue)
        .property<&UISlider::minimumTrackTintColor>("minimumTrackTintColor", "setMinimumTrackTintColor:")
        .property<&UISlider::maximumTrackTintColor>("maximumTrackTintColor", "setMaximumTrackTintColor:")
        .property<&UISlider::thumbTintColor>("thumbTintColor", "setThumbTintColor:")
        .property<&UISlider::continuous>("isContinuous", "setContinuous:")
        .registerClass();
}

}  // namespace

Class UISlider::cls() {
    static const Class registered = registerUISlider();
    return registered;
}
