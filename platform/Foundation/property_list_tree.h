// A property list kept as the reader's own tree, for code that reads a few
// values of a large file: only what it asks for becomes objects, and strings
// are compared where they lie.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <string_view>
#include <vector>

namespace Foundation {

// A node borrowed from a PropertyListTree; valid while the tree lives. An
// empty node stands for a missing value: asking it anything gives nothing.
class PropertyListNode {
public:
    PropertyListNode() = default;
    explicit PropertyListNode(void* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool isDictionary() const;
    bool isArray() const;

    // A dictionary's value under `key` (text up to its first NUL); empty for
    // anything else or a missing key.
    PropertyListNode objectForKey(const char* key) const;
    // An array's items in order; none for anything else.
    std::vector<PropertyListNode> items() const;
    // Whether this is a string holding exactly `text`.
    bool isStringEqualTo(std::string_view text) const;
    // The node and everything under it as property-list objects; nil for an
    // empty node.
    objc::Strong<objc_object> object(bool mutableContainers = false) const;

private:
    void* node_ = nullptr;
};

class PropertyListTree {
public:
    PropertyListTree() = default;
    ~PropertyListTree();
    PropertyListTree(PropertyListTree&& other) noexcept;
    PropertyListTree& operator=(PropertyListTree&& other) noexcept;
    PropertyListTree(const PropertyListTree&) = delete;
    PropertyListTree& operator=(const PropertyListTree&) = delete;

    // What NSPropertyListFromBytes reads, as a tree; an empty tree when the
    // bytes hold no property list.
    static PropertyListTree fromBytes(std::string_view bytes);
    // The file at a phone path; an empty tree when it is missing or holds no
    // property list.
    static PropertyListTree fromFile(std::string_view phonePath);

    PropertyListNode root() const { return PropertyListNode(root_); }

private:
    explicit PropertyListTree(void* root) : root_(root) {}
    void* root_ = nullptr;
};

}  // namespace Foundation
