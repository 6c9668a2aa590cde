// Morrowbell2ConfigurationListController, the configuration page: the library's switches. It only names its
// specifier plist; everything else comes from the base page.
#include "Morrowbell2ConfigurationListController.h"

#include "Morrowbell2BaseController.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// The name is in place before any code of the base classes runs.
id init(Morrowbell2BaseController* self, SEL sel) {
    self->plistName = "Morrowbell2Configuration"_ns;
    return msgSuper<id>(Morrowbell2ConfigurationListControllerClass(), self, sel);
}

}  // namespace

Class Morrowbell2ConfigurationListControllerClass() {
    static const Class registered = objc::ClassBuilder<Morrowbell2BaseController>(
                                        "Morrowbell2ConfigurationListController", Morrowbell2BaseControllerClass())
                                        .method("init", &init)
                                        .registerClass();
    return registered;
}
