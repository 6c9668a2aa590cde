#include "labels/labels.h"

#include "MB2Localizer.h"

#include <objc/message.h>

#define MB_DEFINE_LABEL(key, name) constinit objc::Strong<NSString> name;
MB_LABEL_TABLE(MB_DEFINE_LABEL)
#undef MB_DEFINE_LABEL

namespace mb {

namespace {

struct Label {
    const char* key;
    objc::Strong<NSString>* global;
};

#define MB_LABEL_ROW(key, name) {key, &name},
constinit const Label labels[] = {MB_LABEL_TABLE(MB_LABEL_ROW)};
#undef MB_LABEL_ROW

}  // namespace

// The library's second static initialiser, after the hook installer.
__attribute__((constructor(103))) void LoadLocalizedLabels() {
    for (const Label& label : labels) {
        id localizer = msg(MB2LocalizerClass(), "sharedLocalizer"_sel);
        // A key the table lacks comes back as the very key object.
        objc::Strong<NSString> key = NSStringFromStd(label.key);
        *label.global = static_cast<NSString*>(msg(localizer, "localizedStringForKey:inTable:"_sel, key.get(), nil));
    }
}

}  // namespace mb
