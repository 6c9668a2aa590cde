/*
 * Applies a caller's change to a shared property-list file through updateSharedFile. The callback
 * may run once per read of the file. Each run builds a fresh editable tree and editor from that
 * read, so edits from an earlier attempt never carry over. `last` keeps the tree of the latest
 * attempt, so the result can report the file as read when nothing was written.
 */
#include <Foundation/NSDictionary.h>
#include <Foundation/property_list_file_update.h>
#include <Foundation/property_list_limits.h>
#include <Foundation/property_list_objects.h>

namespace Foundation {

namespace {

// The file's tree in the form the editor takes: XML in UTF-8 whose root is
// a dictionary.
PropertyListTree editableTree(const std::optional<std::string>& contents) {
    PropertyListTree tree = contents ? PropertyListTree::fromBytes(*contents) : PropertyListTree();
    // A missing or unreadable file, or a root that is not a dictionary, is edited as a serialized
    // empty dictionary.
    if (!tree.root().isDictionary())
        return PropertyListTree::fromBytes(xmlFromPropertyList(NSDictionaryWithEntries({})).value_or(std::string()));
    if (tree.isEditableXML()) return tree;
    // What the reading accepts, the writer can write.
    return PropertyListTree::fromBytes(xmlFromPropertyList(tree.root().object()).value_or(std::string()));
}

}  // namespace

PropertyListFileUpdate updatePropertyListFile(std::string_view phonePath, const PropertyListChange& change) {
    PropertyListTree last;
    FileUpdate update = updateSharedFile(phonePath, propertyListMaximumFileSize,
                                         [&](const std::optional<std::string>& current) -> std::optional<std::string> {
                                             last = editableTree(current);
                                             PropertyListEditor editor(last);
                                             // No contents are offered when the change declines or
                                             // made no edit.
                                             if (!change(last, editor) || !editor.changed()) return std::nullopt;
                                             return editor.result();
                                         });
    PropertyListFileUpdate result;
    result.outcome = update.outcome;
    result.file = update.outcome == FileUpdateOutcome::written
                      ? PropertyListTree::fromBytes(std::move(*update.contents))
                      : std::move(last);
    return result;
}

}  // namespace Foundation
