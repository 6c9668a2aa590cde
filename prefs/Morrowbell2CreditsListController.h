/*
 * Declares the lookup that registers the credits page class once and returns it.
 */
#pragma once

#include <objc/objc.h>

Class Morrowbell2CreditsListControllerClass();
