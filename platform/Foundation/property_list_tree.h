// The one reading of property lists: XML, binary and the text format are
// read into the same tree, which every other reader of a property list
// (objects, the settings store, the file update) works from.
//
// The rule of the reading: what it accepts can be written back unchanged in
// XML and in binary; what it cannot write back, it refuses whole, the same
// way in every format. Values are checked when the tree is made and
// converted only when asked for, so that reading a few values of a large
// file costs little more than one pass over its bytes.
#pragma once

#include <objc/handles.h>
#include <objc/objc.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

enum class PropertyListType : uint8_t { string, integer, real, boolean, date, data, uid, array, dictionary };

// How a string's or data's bytes are spelled where they lie.
enum class PropertyListSpelling : uint8_t {
    plain,    // the bytes themselves (UTF-8 for strings)
    xmlText,  // XML character data holding entities, CDATA or comments
    base64,   // XML data
    utf16,    // binary: big-endian UTF-16
    latin1,   // binary: one byte a character, some above ASCII
    quoted,   // text format: a quoted string with backslash escapes
    hex,      // text format: data as hexadecimal digits
};

enum class PropertyListSourceFormat : uint8_t { none, xml, binary, text };

namespace detail {

struct PropertyListEntry {
    PropertyListType type = PropertyListType::string;
    PropertyListSpelling spelling = PropertyListSpelling::plain;
    bool isUnsigned = false;  // integers above the signed 64-bit range
    uint16_t depth = 0;       // the containers around the node
    // The value's bytes in the tree's buffer: a string's or data's spelling,
    // a container's inside.
    uint32_t begin = 0, end = 0;
    // XML: the whole element with its tags (a dictionary's value does not
    // include its key); elsewhere the same as the value's bytes.
    uint32_t elementBegin = 0, elementEnd = 0;
    // The index just past this node and everything under it: a container's
    // children follow it in order (a dictionary's alternate key, value).
    uint32_t next = 0;
    uint32_t count = 0;  // an array's items, a dictionary's entries
    union {
        int64_t integer = 0;  // also booleans; the bits of the value when isUnsigned
        double real;          // reals; dates as seconds since 2001-01-01 UTC
        uint64_t uid;
    };
};

}  // namespace detail

class PropertyListTree;

// A node borrowed from a PropertyListTree; valid while the tree lives. An
// empty node stands for a missing value: asking it anything gives nothing.
class PropertyListNode {
public:
    PropertyListNode() = default;

    explicit operator bool() const { return tree_ != nullptr; }
    PropertyListType type() const;
    bool isDictionary() const { return tree_ && type() == PropertyListType::dictionary; }
    bool isArray() const { return tree_ && type() == PropertyListType::array; }
    bool isString() const { return tree_ && type() == PropertyListType::string; }

    // A dictionary's value under `key` (the last, should a key stand twice,
    // as a dictionary made from the file would hold it); empty for anything
    // else or a missing key.
    PropertyListNode objectForKey(std::string_view key) const;
    // An array's items, or a dictionary's keys and values alternating.
    class Children;
    Children children() const;
    size_t count() const;
    // Whether this is a string holding exactly `text`.
    bool isStringEqualTo(std::string_view text) const;
    // A string's characters as UTF-8; empty for anything else.
    std::string stringValue() const;
    // The node and everything under it as property-list objects; nil for an
    // empty node.
    objc::Strong<objc_object> object(bool mutableContainers = false) const;

    // Where the node lies in the tree's buffer (see detail::PropertyListEntry).
    const detail::PropertyListEntry& entry() const;
    const PropertyListTree& tree() const { return *tree_; }
    uint32_t index() const { return index_; }

private:
    friend class PropertyListTree;
    PropertyListNode(const PropertyListTree* tree, uint32_t index) : tree_(tree), index_(index) {}

    const PropertyListTree* tree_ = nullptr;
    uint32_t index_ = 0;
};

class PropertyListNode::Children {
public:
    class iterator {
    public:
        PropertyListNode operator*() const { return PropertyListNode(tree_, index_); }
        iterator& operator++();
        bool operator!=(const iterator& other) const { return index_ != other.index_; }

    private:
        friend class Children;
        iterator(const PropertyListTree* tree, uint32_t index) : tree_(tree), index_(index) {}
        const PropertyListTree* tree_;
        uint32_t index_;
    };
    iterator begin() const { return {tree_, first_}; }
    iterator end() const { return {tree_, last_}; }

private:
    friend class PropertyListNode;
    Children(const PropertyListTree* tree, uint32_t first, uint32_t last) : tree_(tree), first_(first), last_(last) {}
    const PropertyListTree* tree_ = nullptr;
    uint32_t first_ = 0, last_ = 0;
};

class PropertyListTree {
public:
    PropertyListTree() = default;
    PropertyListTree(PropertyListTree&&) noexcept = default;
    PropertyListTree& operator=(PropertyListTree&&) noexcept = default;
    PropertyListTree(const PropertyListTree&) = delete;
    PropertyListTree& operator=(const PropertyListTree&) = delete;

    // The property list that `bytes` hold in any format; an empty tree when
    // they hold none or one that the reading refuses.
    static PropertyListTree fromBytes(std::string bytes);
    // The file at a phone path; an empty tree when it is missing, is no
    // regular file, is larger than propertyListMaximumFileSize or holds no
    // property list the reading accepts.
    static PropertyListTree fromFile(std::string_view phonePath);

    // The root, or an empty node for an empty tree.
    PropertyListNode root() const;
    PropertyListSourceFormat format() const { return format_; }
    // The buffer the nodes point into: the file's bytes, or their UTF-8 form
    // when they came in another encoding.
    std::string_view bytes() const { return buffer_; }
    // Whether the buffer is UTF-8 XML that says so, so that the file can be
    // rewritten by changing only the bytes of what changes.
    bool isEditableXML() const { return editable_; }

    // For the readers: the tree they fill.
    struct Parts {
        std::string buffer;
        std::vector<detail::PropertyListEntry> nodes;
        PropertyListSourceFormat format = PropertyListSourceFormat::none;
        bool editable = false;
    };
    explicit PropertyListTree(Parts parts);
    const detail::PropertyListEntry& node(uint32_t index) const { return nodes_[index]; }

private:
    std::string buffer_;
    std::vector<detail::PropertyListEntry> nodes_;
    PropertyListSourceFormat format_ = PropertyListSourceFormat::none;
    bool editable_ = false;
};

}  // namespace Foundation
