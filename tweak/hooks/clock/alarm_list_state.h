// What the library keeps of the Clock's alarm list.
#pragma once

#include "exports.h"

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

// The list's table view: the first one the list's cell hook sees.
extern "C" MB_EXPORT objc::Strong<objc_object> alarmTableView;

namespace mb {

// The list view's frame right after the Clock loaded it; every height step
// of the list view is measured against it.
extern constinit CGRect initialListFrame;

// The toolbar of the latest entry into mass-edition mode.
extern constinit objc::Strong<objc_object> massEditToolbar;

// The list's current banner ad.
extern constinit objc::Strong<objc_object> alarmListBanner;

// Makes the list view taller (a positive step) or shorter by steps of 50
// points; height only.
void resizeListView(id listController, int steps);

// Whether the list view has its frame of right after loading.
bool listViewAtInitialFrame(id listController);

// An image of the library's image folder, or nil.
id libraryImage(const char* name);

}  // namespace mb
