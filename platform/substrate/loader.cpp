#include <substrate/loader.h>

#include <Foundation/NSArray.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSPropertyList.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <device/process_identity.h>
#include <device/system_log.h>
#include <objc/message.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace substrate {

namespace {

// One of a filter's lists of names, as read for this process.
struct NameList {
    bool present = false;
    bool wellFormed = true;  // absent, or an array of strings
    bool namesThis = false;
};

NameList readList(id filter, NSString* key, const std::string& name) {
    NameList list;
    id value = msg(filter, "objectForKey:"_sel, key);
    if (!value) return list;
    list.present = true;
    list.wellFormed = NSIsArray(value);
    if (!list.wellFormed) return list;
    for (id item : NSArrayElements(value)) {
        if (!NSIsString(item)) {
            list.wellFormed = false;
            return list;
        }
        list.namesThis = list.namesThis || NSStringEquals(item, name);
    }
    return list;
}

}  // namespace

bool filterMatches(id filterPlist, const std::string& bundleIdentifier, const std::string& executableName) {
    if (!NSIsDictionary(filterPlist)) return false;
    id filter = msg(filterPlist, "objectForKey:"_sel, "Filter"_ns);
    if (!NSIsDictionary(filter)) return false;
    id mode = msg(filter, "objectForKey:"_sel, "Mode"_ns);
    if (mode && !NSIsString(mode)) return false;
    const NameList lists[] = {readList(filter, "Bundles"_ns, bundleIdentifier),
                              readList(filter, "Executables"_ns, executableName)};
    bool present = false, all = true, one = false;
    for (const NameList& list : lists) {
        // A list of the wrong type says nothing that could be trusted about
        // where the library belongs, so it spoils the whole filter.
        if (!list.wellFormed) return false;
        if (!list.present) continue;
        present = true;
        all = all && list.namesThis;
        one = one || list.namesThis;
    }
    return present && (NSStringEquals(mode, "Any") ? one : all);
}

std::vector<std::string> loadInjectedLibraries() {
    std::vector<std::string> loaded;
    std::error_code error;
    std::filesystem::path folder = device::resolve(injectionFolder);
    std::vector<std::filesystem::path> filters;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".plist") filters.push_back(entry.path());
    std::sort(filters.begin(), filters.end());

    for (const auto& filterPath : filters) {
        std::string name = filterPath.stem().string();
        std::string phonePath = std::string(injectionFolder) + "/" + filterPath.filename().string();
        objc::Strong<objc_object> filter = NSPropertyListFromFile(phonePath);
        if (!filterMatches(filter, device::bundleIdentifier(), device::executableName())) continue;
        std::filesystem::path library = device::resolve(std::string(injectionFolder) + "/" + name + ".dylib");
        // An empty path would hand back the app itself, and opening a pipe
        // would wait for a writer that never comes. Binding is lazy, as the
        // phone's loader has it.
        struct stat status {};
        bool loadable = !library.empty() && ::stat(library.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        if (!loadable || !dlopen(library.c_str(), RTLD_LAZY | RTLD_GLOBAL)) {
            const char* reason = loadable ? dlerror() : nullptr;
            device::appendToSystemLog("MS:Error: " + std::string(reason ? reason : "cannot load " + name));
            continue;
        }
        loaded.push_back(name);
    }
    return loaded;
}

}  // namespace substrate
