#include <Foundation/NSArray.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSKeyedArchiverUID.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSObjectAdditions.h>
#include <Foundation/NSPropertyListSerialization.h>
#include <Foundation/NSString.h>

namespace {

// After the runtime's root classes (priority 101). Each class also registers
// itself on first use, for callers that come earlier.
__attribute__((constructor(102))) void loadFoundation() {
    Foundation::addObjectAdditions();
    NSString::cls();
    NSNumber::cls();
    NSData::cls();
    NSDate::cls();
    NSKeyedArchiverUID::cls();
    NSArray::cls();
    NSMutableArray::cls();
    NSDictionary::cls();
    NSMutableDictionary::cls();
    NSPropertyListSerialization::cls();
}

}  // namespace
