// The product's accent colour, for tints, switch on-tints and label texts,
// and the faint red that marks what mass editing disables. Made afresh at
// every use.
#pragma once

#include <objc/objc.h>

id MB2AccentColor();
id MB2FaintRedColor();
