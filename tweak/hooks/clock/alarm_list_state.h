// What the library keeps of the Clock's alarm list: its table view, and the
// frame of its view, whose height the list's bars change in steps.
#pragma once

#include "exports.h"

#include <UIKit/CGGeometry.h>
#include <objc/handles.h>
#include <objc/objc.h>

// The list's table view, kept by rememberAlarmTableView.
extern "C" MB_EXPORT objc::Strong<objc_object> alarmTableView;

namespace mb {

// The list's cell hook sees `tableView`: the first one it sees is the
// list's for the life of the process.
void rememberAlarmTableView(id tableView);

// The Clock has loaded the list's view: its frame now is the one that
// every height step of the list view is measured against.
void noteInitialListFrame(id listController);

// That frame; all zero before the list's view first loaded.
CGRect initialListFrame();

// Makes the list view taller (a positive step) or shorter by steps of 50
// points; height only.
void resizeListView(id listController, int steps);

// Whether the list view has its frame of right after loading.
bool listViewAtInitialFrame(id listController);

// An image of the library's image folder, or nil.
id libraryImage(const char* name);

}  // namespace mb
