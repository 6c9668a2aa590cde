// Morrowbell2ListController: the bundle's entry page. The title image in
// place of a text title, the support mail, the links to the maker's website
// and to the full edition, and the bar's default colours back when it is
// left.
#pragma once

#include <objc/objc.h>

Class Morrowbell2ListControllerClass();
