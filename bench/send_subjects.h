// What the send benchmarks send to: one receiver per kind of send, the
// sends of a class of realistic size, and the plain and virtual calls that
// a send is compared with.
#pragma once

#include <objc/objc.h>

#include <vector>

namespace bench {

struct SendSubjects {
    SEL value;           // every receiver answers it with an NSInteger
    id own;              // implements it in its own class
    id inherited;        // inherits it from its superclass
    id hooked;           // its class's method is hooked; the hook calls the previous one
    id hookedInherited;  // hooked in a class that only inherited the method
    id nothing;          // nil
};

// Registers the classes, installs the hooks and makes one receiver of each.
// The receivers live as long as the process.
const SendSubjects& sendSubjects();

// One send, read from memory as the loop reaches it.
struct Send {
    id receiver;
    SEL sel;
};

// A class of realistic size: 30 methods whose selectors were registered
// between other selectors, as those of a real class were (by its
// superclasses, by other classes, at other times), and receivers whose
// caches also hold the NSObject messages that every object gets. Every
// method answers an NSInteger.
struct WideSubjects {
    std::vector<Send> own;              // each of its 30 methods, to an instance of the class
    std::vector<Send> inherited;        // the same, to an instance of a subclass that inherits them
    std::vector<Send> hookedInherited;  // the 8 of them that a subclass which only inherits them has hooked
};

const WideSubjects& wideSubjects();

// Sends each of `sends` in turn, round after round, `n` sends in all.
void sendInTurn(const std::vector<Send>& sends, long n);

// The same work as the method, as a plain function and as a virtual one.
NSInteger directValue(id self, SEL sel);

struct VirtualValue {
    virtual ~VirtualValue() = default;
    virtual NSInteger value(SEL sel) const;
};
const VirtualValue& virtualValue();

}  // namespace bench
