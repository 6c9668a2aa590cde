/*
 * Adds +bundleForClass: to NSBundle's metaclass when the program starts. It finds the file that
 * holds a class's first method implementation through dladdr, then looks that file up in the table
 * that NSBundleRecordLoadedExecutable fills. Both sides canonicalize paths the same way, so the
 * names recorded match the names dladdr reports.
 */
#include <Foundation/NSBundle.h>
#include <Foundation/NSBundleForClass.h>
#include <Foundation/instances.h>
#include <objc/class.h>
#include <objc/message.h>
#include <objc/runtime.h>

#include <dlfcn.h>

#include <map>
#include <string>

namespace {

std::string canonicalName(const std::filesystem::path& file) {
    std::error_code error;
    // When canonicalizing fails, the path is used exactly as given.
    std::filesystem::path path = std::filesystem::weakly_canonical(file, error);
    return (error ? file : path).string();
}

// Executable file -> bundle phone path: process-wide, as the dynamic
// loader's list of images is.
std::map<std::string, std::string>& loadedExecutables() {
    static std::map<std::string, std::string> executables;
    return executables;
}

// The file holding the code of the class's own methods (or its metaclass's).
std::string definingFile(Class cls) {
    // The class first, then its metaclass, so a class with only class methods is still found; with
    // no methods on either, the answer is empty.
    for (Class c : {cls, object_getClass(reinterpret_cast<id>(cls))}) {
        if (!c || c->methods.empty()) continue;
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(c->methods.front()->imp), &info) && info.dli_fname)
            return canonicalName(info.dli_fname);
    }
    return {};
}

NSBundle* bundleForClass(Class self, SEL, Class cls) {
    // Nil classes, and classes from files never recorded, answer +mainBundle sent to the receiver.
    if (!cls) return msg<NSBundle*>(self, "mainBundle"_sel);
    auto found = loadedExecutables().find(definingFile(cls));
    if (found == loadedExecutables().end()) return msg<NSBundle*>(self, "mainBundle"_sel);
    return NSBundleSharedWithPath(found->second);
}

// After NSBundle itself is registered (bundle_load.cpp).
__attribute__((constructor(103))) void addBundleForClass() {
    class_addMethod(object_getClass(reinterpret_cast<id>(NSBundle::cls())), sel_registerName("bundleForClass:"),
                    reinterpret_cast<IMP>(&bundleForClass), objc::methodEncoding<decltype(&bundleForClass)>());
}

}  // namespace

void NSBundleRecordLoadedExecutable(const std::filesystem::path& file, std::string_view bundlePath) {
    // A second record for the same file replaces the bundle path.
    loadedExecutables()[canonicalName(file)] = std::string(bundlePath);
}
