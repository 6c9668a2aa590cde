/*
 * Each call asks UIColor for a new colour object from fixed red, green, blue and alpha components;
 * nothing is cached.
 */
#include "MB2AccentColor.h"

#include <objc/message.h>

namespace {

id color(double red, double green, double blue, double alpha) {
    return msg(objc_getClass("UIColor"), "colorWithRed:green:blue:alpha:"_sel, red, green, blue, alpha);
}

}  // namespace

id MB2AccentColor() {
    return color(1.0, 0.231, 0.188, 1.0);
}

id MB2FaintRedColor() {
    return color(1.0, 0.0, 0.0, 0.15);
}
