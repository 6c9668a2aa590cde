// The process's one instance of a shell class: made with alloc and init the
// first time the class is asked, and kept for the life of the process.
#pragma once

#include <objc/message.h>

namespace SpringBoard {

template <class T>
T* sharedInstance(Class cls, SEL) {
    static T* const instance = static_cast<T*>(msg(msg(cls, "alloc"_sel), "init"_sel));
    return instance;
}

// The shared instance of the class of that name; none while the process
// lacks the class.
template <class T>
T* shared(const char* className) {
    return static_cast<T*>(msg(objc_getClass(className), "sharedInstance"_sel));
}

}  // namespace SpringBoard
