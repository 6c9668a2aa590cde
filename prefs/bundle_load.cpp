// The bundle's classes are registered as the Settings app loads its
// executable.
#include "MB2CustomHeaderView.h"
#include "MB2ListItemsController.h"
#include "Morrowbell2BaseController.h"
#include "Morrowbell2ConfigurationListController.h"
#include "Morrowbell2CreditsListController.h"
#include "Morrowbell2ListController.h"

namespace {

__attribute__((constructor)) void loadMorrowbell2LiteBundle() {
    MB2CustomHeaderViewClass();
    Morrowbell2BaseControllerClass();
    Morrowbell2ListControllerClass();
    Morrowbell2ConfigurationListControllerClass();
    Morrowbell2CreditsListControllerClass();
    MB2ListItemsControllerClass();
}

}  // namespace
