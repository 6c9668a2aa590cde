/*
 * Implements NSDate as one double, the seconds since the reference date. Class methods build a
 * date from that count or from Unix time, and instance methods convert, compare, hash and print
 * it. Dates are immutable, so -copy answers the receiver retained.
 */
#include <Foundation/NSDate.h>
#include <Foundation/NSString.h>
#include <Foundation/instances.h>
#include <Foundation/property_list_dates.h>
#include <objc/NSObject.h>
#include <objc/class_builder.h>

#include <functional>

using Foundation::autoreleased;
using Foundation::makeInstance;

namespace {

objc::Strong<NSDate> makeDate(Class cls, NSTimeInterval seconds) {
    objc::Strong<NSDate> date = makeInstance<NSDate>(cls);
    date->sinceReferenceDate = seconds;
    return date;
}

NSDate* dateWithTimeIntervalSinceReferenceDate(Class cls, SEL, NSTimeInterval seconds) {
    return autoreleased(makeDate(cls, seconds));
}

NSDate* dateWithTimeIntervalSince1970(Class cls, SEL, NSTimeInterval seconds) {
    // Unix time 978307200 becomes 0, the reference date itself.
    return autoreleased(makeDate(cls, seconds - NSTimeIntervalSince1970));
}

NSTimeInterval timeIntervalSinceReferenceDate(NSDate* self, SEL) {
    return self->sinceReferenceDate;
}

NSTimeInterval timeIntervalSince1970(NSDate* self, SEL) {
    // The inverse of +dateWithTimeIntervalSince1970: adds the offset back.
    return self->sinceReferenceDate + NSTimeIntervalSince1970;
}

BOOL isEqual(NSDate* self, SEL, id other) {
    // Exact equality of the stored doubles.
    return other == self ||
           (NSIsDate(other) && static_cast<NSDate*>(other)->sinceReferenceDate == self->sinceReferenceDate);
}

BOOL isEqualToDate(NSDate* self, SEL sel, NSDate* other) {
    return isEqual(self, sel, other);
}

NSUInteger hash(NSDate* self, SEL) {
    // Equal stored values give equal hashes.
    return std::hash<double>()(self->sinceReferenceDate);
}

id copy(NSDate* self, SEL) {
    return objc_retain(self);
}

// "2001-01-01 00:00:00 +0000"
NSString* description(NSDate* self, SEL) {
    std::optional<std::string> text = Foundation::propertyListDateText(self->sinceReferenceDate);
    // When the value cannot be formatted as a date, the bare seconds are shown, e.g. 1.5 gives
    // "1.500000".
    if (!text) return autoreleased(NSStringFromStd(std::to_string(self->sinceReferenceDate)));
    std::string shown = *text;  // 2001-01-01T00:00:00Z
    // Index 10 holds the 'T'. Replacing it and dropping the trailing 'Z' turns
    // "2001-01-01T00:00:00Z" into "2001-01-01 00:00:00" before " +0000" is added.
    shown[10] = ' ';
    shown.pop_back();
    return autoreleased(NSStringFromStd(shown + " +0000"));
}

Class registerNSDate() {
    return objc::ClassBuilder<NSDate>("NSDate", objc::rootClass())
        .classMethod("dateWithTimeIntervalSinceReferenceDate:", &dateWithTimeIntervalSinceReferenceDate)
        .classMethod("dateWithTimeIntervalSince1970:", &dateWithTimeIntervalSince1970)
        .method("timeIntervalSinceReferenceDate", &timeIntervalSinceReferenceDate)
        .method("timeIntervalSince1970", &timeIntervalSince1970)
        .method("isEqual:", &isEqual)
        .method("isEqualToDate:", &isEqualToDate)
        .method("hash", &hash)
        .method("copy", &copy)
        .method("description", &description)
        .registerClass();
}

}  // namespace

Class NSDate::cls() {
    static const Class registered = registerNSDate();
    return registered;
}

objc::Strong<NSDate> NSDateWithTimeIntervalSinceReferenceDate(NSTimeInterval seconds) {
    // Returns a reference the caller owns, where the class methods answer autoreleased dates.
    return makeDate(NSDate::cls(), seconds);
}

NSTimeInterval NSDateTimeIntervalSinceReferenceDate(id date) {
    return NSIsDate(date) ? static_cast<NSDate*>(date)->sinceReferenceDate : 0;
}

bool NSIsDate(id object) {
    return objc_isKindOfClass(object, NSDate::cls());
}
