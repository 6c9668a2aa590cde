// Morrowbell2CreditsListController, the credits page. It only names its
// specifier plist; everything else comes from the base page.
#include "Morrowbell2CreditsListController.h"

#include "Morrowbell2BaseController.h"

#include <Foundation/NSString.h>
#include <objc/class_builder.h>
#include <objc/message.h>

namespace {

// The name is in place before any code of the base classes runs.
id init(Morrowbell2BaseController* self, SEL sel) {
    self->plistName = "Morrowbell2Credits"_ns;
    return msgSuper<id>(Morrowbell2CreditsListControllerClass(), self, sel);
}

}  // namespace

Class Morrowbell2CreditsListControllerClass() {
    static const Class registered = objc::ClassBuilder<Morrowbell2BaseController>("Morrowbell2CreditsListController",
                                                                                  Morrowbell2BaseControllerClass())
                                        .method("init", &init)
                                        .registerClass();
    return registered;
}
