// What the send benchmarks send to: one receiver per kind of send, and the
// plain and virtual calls that a send is compared with.
#pragma once

#include <objc/objc.h>

namespace bench {

struct SendSubjects {
    SEL value;                // every receiver answers it with an NSInteger
    id own;                   // implements it in its own class
    id inherited;             // inherits it from its superclass
    id hooked;                // its class's method is hooked; the hook calls the previous one
    id hookedInherited;       // hooked in a class that only inherited the method
    id nothing;               // nil
};

// Registers the classes, installs the hooks and makes one receiver of each.
// The receivers live as long as the process.
const SendSubjects& sendSubjects();

// The same work as the method, as a plain function and as a virtual one.
NSInteger directValue(id self, SEL sel);

struct VirtualValue {
    virtual ~VirtualValue() = default;
    virtual NSInteger value(SEL sel) const;
};
const VirtualValue& virtualValue();

}  // namespace bench
