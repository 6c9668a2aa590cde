// Records the volume-change notifications posted in the process.
#pragma once

#include <Foundation/NSNotification.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSString.h>
#include <device/temporary_root.h>
#include <objc/class_builder.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <gtest/gtest.h>

#include <vector>

// The constructor below registers this struct as a class and casts each `new` instance back to it,
// so `received` is read straight off the object.
struct VolumeObserver : objc_object {
    std::vector<objc::Strong<NSNotification>> received;

    // Implementation of record:, which appends each posted notification in arrival order.
    static void record(VolumeObserver* self, SEL, NSNotification* notification) {
        self->received.emplace_back(notification);
    }
};

class CelestialTest : public ::testing::Test {
protected:
    CelestialTest() {
        Class cls = objc::ClassBuilder<VolumeObserver>("VolumeObserver", "NSObject")
                        .method("record:", &VolumeObserver::record)
                        .registerClass();
        // The `new` message returns an owned reference, which adopt hands to `observer`.
        observer = objc::adopt(static_cast<VolumeObserver*>(msg(cls, "new"_sel)));
    }

    void observe(const char* name) {
        // A nil object means posts from any sender reach record:.
        msg<void>(NSNotificationCenter::defaultCenter(), "addObserver:selector:name:object:"_sel, observer.get(),
                  "record:"_sel, NSStringFromStd(name), nil);
    }

    // Members are destroyed in reverse order, so the observer goes first, then the pool, and the
    // device root last.
    device::TemporaryRoot root;
    objc::AutoreleasePool pool;
    objc::Strong<VolumeObserver> observer;
};
