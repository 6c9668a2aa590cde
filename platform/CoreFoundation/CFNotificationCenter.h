// Notification centers, of which the Darwin notify center is the one the
// device has: a notification posted in one process reaches the observers of
// that name in every process of the device. Darwin notifications carry only
// their name: observers get no object and no userInfo.
#pragma once

#include <CoreFoundation/CFBase.h>

struct __CFNotificationCenter;
using CFNotificationCenterRef = __CFNotificationCenter*;

using CFNotificationCallback = void (*)(CFNotificationCenterRef center, void* observer, CFStringRef name,
                                        const void* object, CFDictionaryRef userInfo);

// What happens to a notification while the observing app is in the
// background. Every app of the device is always active, so all four deliver.
enum CFNotificationSuspensionBehavior : CFIndex {
    CFNotificationSuspensionBehaviorDrop = 1,
    CFNotificationSuspensionBehaviorCoalesce = 2,
    CFNotificationSuspensionBehaviorHold = 3,
    CFNotificationSuspensionBehaviorDeliverImmediately = 4,
};

extern "C" {

CFNotificationCenterRef CFNotificationCenterGetDarwinNotifyCenter(void);

// One registration per observer and name: adding again replaces the
// callback. A registration without a name is ignored (the Darwin center
// delivers by name only); `object` is ignored.
void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFStringRef name, const void* object,
                                     CFNotificationSuspensionBehavior suspensionBehavior);

// Without a name, removes every registration of `observer`.
void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer, CFStringRef name,
                                        const void* object);

void CFNotificationCenterRemoveEveryObserver(CFNotificationCenterRef center, const void* observer);

// Delivers to this process's observers of `name` before it returns, and to
// the other processes of the device through the transport.
void CFNotificationCenterPostNotification(CFNotificationCenterRef center, CFStringRef name, const void* object,
                                          CFDictionaryRef userInfo, Boolean deliverImmediately);
}
