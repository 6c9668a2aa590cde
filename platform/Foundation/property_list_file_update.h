// Changing a property-list file that several processes share: one read,
// the change made in place (property_list_editor.h), one write, and no
// update of another process lost (file_update.h).
#pragma once

#include <Foundation/file_update.h>
#include <Foundation/property_list_editor.h>
#include <Foundation/property_list_tree.h>

#include <functional>
#include <string_view>

namespace Foundation {

// What to change, given the file as it stands: always a dictionary at the
// root, an empty one when the file is missing, unreadable or holds no
// dictionary (the change then makes a new file). False leaves the file as
// it is. It may be asked more than once, when another process replaced the
// file meanwhile.
using PropertyListChange = std::function<bool(const PropertyListTree& current, PropertyListEditor& editor)>;

struct PropertyListFileUpdate {
    FileUpdateOutcome outcome = FileUpdateOutcome::failed;
    // The file as the update leaves it, read from what was written or last
    // read; an empty tree when that was no readable property list.
    PropertyListTree file;
};

PropertyListFileUpdate updatePropertyListFile(std::string_view phonePath, const PropertyListChange& change);

}  // namespace Foundation
