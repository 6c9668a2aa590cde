// An object of the tests' own that logs the messages it gets, for the
// delegates, data sources and targets that UIKit talks to.
#pragma once

#include <objc/handles.h>
#include <objc/message.h>
#include <objc/objc.h>

#include <string>
#include <vector>

struct CallLog : objc_object {
    std::vector<std::string> calls;
};

// "selector" or "selector:argument" for a logged call.
inline void logCall(id self, SEL sel, const std::string& argument = {}) {
    static_cast<CallLog*>(self)->calls.push_back(std::string(sel_getName(sel)) +
                                                 (argument.empty() ? "" : " " + argument));
}

inline objc::Strong<CallLog> makeLogger(Class cls) {
    return objc::adopt(static_cast<CallLog*>(msg(msg(cls, "alloc"_sel), "init"_sel)));
}
