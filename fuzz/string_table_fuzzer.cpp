// A string table of a bundle, in any format, looked up as the localizer
// does.
#include <Foundation/NSString.h>
#include <device/device_root.h>
#include <device/temporary_root.h>
#include <objc/message.h>
#include <objc/refcount.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static device::TemporaryRoot root;
    static unsigned long run = 0;
    objc::AutoreleasePool pool;
    // A bundle of its own for every input: nothing read before is reused.
    std::string bundlePath = "/Library/Fuzz" + std::to_string(run++) + ".bundle";
    std::filesystem::path folder = device::resolve(bundlePath);
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder / "en.lproj");
    std::ofstream(folder / "en.lproj" / "Localizable.strings", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                           static_cast<std::streamsize>(size));
    id bundle = msg(objc_getClass("NSBundle"), "bundleWithPath:"_sel, NSStringFromStd(bundlePath).get());
    for (const char* key : {"KEY", "VOLUME_OPTIONS", ""})
        msg(bundle, "localizedStringForKey:value:table:"_sel, NSStringFromStd(key).get(), ""_ns, nil);
    std::filesystem::remove_all(folder);
    return 0;
}
