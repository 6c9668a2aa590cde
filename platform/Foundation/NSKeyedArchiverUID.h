// A UID of a property list: the reference to an object of a keyed archive,
// as binary property lists hold one (XML spells it { CF$UID = n; }).
// Property lists carry it through unchanged.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>

struct NSKeyedArchiverUID : objc_object {
    uint64_t value = 0;

    static Class cls();
};

objc::Strong<NSKeyedArchiverUID> NSKeyedArchiverUIDWithValue(uint64_t value);

// The UID's value; 0 for nil or an object that is no UID.
uint64_t NSKeyedArchiverUIDValue(id uid);

bool NSIsKeyedArchiverUID(id object);
