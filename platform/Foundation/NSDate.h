// NSDate: a point in time, as seconds since the reference date
// (2001-01-01 00:00:00 UTC), as property lists hold it.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

using NSTimeInterval = double;

// Seconds from 1970-01-01 to the reference date.
inline constexpr NSTimeInterval NSTimeIntervalSince1970 = 978307200.0;

struct NSDate : objc_object {
    NSTimeInterval sinceReferenceDate = 0;

    static Class cls();
};

objc::Strong<NSDate> NSDateWithTimeIntervalSinceReferenceDate(NSTimeInterval seconds);

// Seconds since the reference date; 0 for nil or an object that is no date.
NSTimeInterval NSDateTimeIntervalSinceReferenceDate(id date);

bool NSIsDate(id object);
