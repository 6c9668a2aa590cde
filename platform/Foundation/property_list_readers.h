// The readers that make a PropertyListTree, one a format, and the decoding
// of the spellings they leave in the buffer. For Foundation's own files.
#pragma once

#include <Foundation/property_list_tree.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

// Appends nodes to a tree being read, keeping the nesting limit.
class PropertyListTreeBuilder {
public:
    explicit PropertyListTreeBuilder(std::vector<detail::PropertyListEntry>& nodes) : nodes_(nodes) {}

    // A leaf; `entry.next` is set here.
    void add(const detail::PropertyListEntry& entry);
    // Opens an array or a dictionary: its children are added until close.
    // False when it would nest deeper than propertyListMaximumNesting.
    bool open(PropertyListType type, uint32_t elementBegin, uint32_t begin);
    // Closes the innermost open container, which holds `count` items or
    // entries.
    void close(uint32_t count, uint32_t end, uint32_t elementEnd);
    size_t size() const { return nodes_.size(); }
    std::vector<detail::PropertyListEntry>& nodes() { return nodes_; }

private:
    std::vector<detail::PropertyListEntry>& nodes_;
    std::vector<uint32_t> open_;
};

// Each reader fills `parts.nodes` from `parts.buffer` and answers whether
// the whole buffer holds one property list that the reading accepts
// (property_list_tree.h); on false the nodes are to be thrown away.
bool readXMLPropertyList(PropertyListTree::Parts& parts, size_t start);
bool readBinaryPropertyList(PropertyListTree::Parts& parts);
bool readTextPropertyList(PropertyListTree::Parts& parts, size_t start);

// Where the value lies (its node's index) when the dictionary read at
// `index`, everything under it read too, is what XML spells a UID as: as a
// dictionary made from it would hold it (the last value of a key that
// stands twice), its only key is "CF$UID" and the value an integer of 0 or
// more.
std::optional<size_t> spelledUIDValue(const std::vector<detail::PropertyListEntry>& nodes, size_t index,
                                      std::string_view buffer);

// A string's characters as UTF-8, from its spelling; the readers have
// checked the spelling, so this cannot fail.
std::string decodeString(std::string_view spelled, PropertyListSpelling spelling);
// Data's bytes, from its spelling (plain, base64 or hex).
std::string decodeData(std::string_view spelled, PropertyListSpelling spelling);

// The spellings' decoders, by format.
std::string decodeXMLText(std::string_view spelled);
std::optional<std::string> decodeBase64(std::string_view text);
std::string decodeBinaryString(std::string_view spelled, PropertyListSpelling spelling);
std::string decodeTextString(std::string_view spelled);
std::string decodeHexData(std::string_view spelled);

}  // namespace Foundation
