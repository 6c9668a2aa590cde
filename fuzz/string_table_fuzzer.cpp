// A string table of a bundle, in any format, looked up as the localizer
// does. One bundle folder for every run, read afresh each time, so that a
// run leaves nothing behind for the next.
#include <Foundation/NSBundle.h>
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static device::TemporaryRoot root;
    objc::AutoreleasePool pool;
    constexpr const char* bundlePath = "/Library/Fuzz.bundle";
    std::filesystem::path folder = device::resolve(bundlePath);
    std::filesystem::create_directories(folder / "en.lproj");
    std::ofstream(folder / "en.lproj" / "Localizable.strings", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    objc::Strong<NSBundle> bundle = NSBundleUncachedWithPath(bundlePath);
    for (const char* key : {"KEY", "VOLUME_OPTIONS", ""})
        msg(bundle, "localizedStringForKey:value:table:"_sel, NSStringFromStd(key).get(), ""_ns, nil);
    return 0;
}
