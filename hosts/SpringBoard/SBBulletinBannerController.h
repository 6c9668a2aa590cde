// SBBulletinBannerController: shows bulletins on screen, with their unlock
// labels as the bulletin gives them at that moment.
#pragma once

#include "shell_records.h"

#include <objc/objc.h>

#include <vector>

struct SBBulletinBannerController : objc_object {
    std::vector<SpringBoard::ShownBulletin> shown;
};

namespace SpringBoard {
Class registerSBBulletinBannerController();
}
