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

#include <algorithm>
#include <filesystem>
#include <optional>

namespace substrate {

namespace {

// Whether a list names `name`; none when the list is absent or malformed.
std::optional<bool> listNames(id filter, NSString* key, const std::string& name) {
    id list = msg(filter, "objectForKey:"_sel, key);
    if (!list || !NSIsArray(list)) return std::nullopt;
    for (id item : NSArrayElements(list))
        if (NSStringEquals(item, name)) return true;
    return false;
}

}  // namespace

bool filterMatches(id filterPlist, const std::string& bundleIdentifier, const std::string& executableName) {
    if (!NSIsDictionary(filterPlist)) return false;
    id filter = msg(filterPlist, "objectForKey:"_sel, "Filter"_ns);
    if (!NSIsDictionary(filter)) return false;
    std::optional<bool> results[] = {listNames(filter, "Bundles"_ns, bundleIdentifier),
                                     listNames(filter, "Executables"_ns, executableName)};
    bool any = NSStringEquals(msg(filter, "objectForKey:"_sel, "Mode"_ns), "Any");
    bool present = false, all = true, one = false;
    for (const auto& result : results) {
        if (!result) continue;
        present = true;
        all = all && *result;
        one = one || *result;
    }
    return present && (any ? one : all);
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
        std::filesystem::path library = filterPath.parent_path() / (name + ".dylib");
        if (!dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            const char* reason = dlerror();
            device::appendToSystemLog("MS:Error: " + std::string(reason ? reason : "cannot load " + name));
            continue;
        }
        loaded.push_back(name);
    }
    return loaded;
}

}  // namespace substrate
