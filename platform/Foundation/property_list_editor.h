// Changes to an XML property list made in place: the file is rewritten by
// replacing only the bytes of what changes, so that everything else (its
// values, its layout, its comments) comes back exactly as it was read, and
// a change to one entry of a large file costs little more than copying it.
#pragma once

#include <Foundation/property_list_tree.h>
#include <objc/objc.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class PropertyListEditor {
public:
    // `tree` must be editable XML (PropertyListTree::isEditableXML) and
    // outlive the editor.
    explicit PropertyListEditor(const PropertyListTree& tree) : tree_(tree) {}

    // Each change answers false, and changes nothing, when the value is no
    // property list that the tree could hold where it would stand.

    // A dictionary's value under `key` becomes `value`: the value of the
    // key's last occurrence (the one readers see) is replaced, or the entry
    // is added at the end.
    bool setValue(PropertyListNode dictionary, std::string_view key, id value);
    // Every entry of a dictionary under `key` goes.
    void removeKey(PropertyListNode dictionary, std::string_view key);
    // An array's item, or a dictionary's value, becomes `value`.
    bool replace(PropertyListNode node, id value);
    bool append(PropertyListNode array, id value);
    // An item of `array` goes.
    void remove(PropertyListNode array, PropertyListNode item);

    bool changed() const { return !splices_.empty() || !appended_.empty(); }
    // The whole document with the changes made.
    std::string result() const;

private:
    struct Splice {
        uint32_t begin, end;
        std::string text;
    };
    void appendText(PropertyListNode container, std::string text);
    // Cuts the children `first` to `last` of `container`, from the end of
    // the child before them (or the container's start).
    void cut(PropertyListNode container, PropertyListNode first, PropertyListNode last);

    const PropertyListTree& tree_;
    std::vector<Splice> splices_;
    // What goes at the end of a container, by the container's index.
    std::map<uint32_t, std::string> appended_;
};

}  // namespace Foundation
