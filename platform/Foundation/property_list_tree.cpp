#include <Foundation/NSPropertyList.h>
#include <Foundation/file_access.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_libplist.h>
#include <Foundation/property_list_tree.h>

#include <plist/plist.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace Foundation {

namespace {

struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};

std::string_view withoutLeadingSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

}  // namespace

bool PropertyListNode::isDictionary() const {
    return node_ && plist_get_node_type(node_) == PLIST_DICT;
}

bool PropertyListNode::isArray() const {
    return node_ && plist_get_node_type(node_) == PLIST_ARRAY;
}

PropertyListNode PropertyListNode::objectForKey(const char* key) const {
    if (!isDictionary() || !key) return {};
    return PropertyListNode(plist_dict_get_item(node_, key));
}

std::vector<PropertyListNode> PropertyListNode::items() const {
    std::vector<PropertyListNode> items;
    if (!isArray()) return items;
    items.reserve(plist_array_get_size(node_));
    // By iterator: libplist's access by index walks from the front.
    plist_array_iter rawIterator = nullptr;
    plist_array_new_iter(node_, &rawIterator);
    std::unique_ptr<void, MallocFree> iterator(rawIterator);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(node_, iterator.get(), &item);
        if (!item) return items;
        items.emplace_back(item);
    }
}

bool PropertyListNode::isStringEqualTo(std::string_view text) const {
    if (!node_ || plist_get_node_type(node_) != PLIST_STRING) return false;
    uint64_t length = 0;
    const char* chars = plist_get_string_ptr(node_, &length);
    return chars && std::string_view(chars, length) == text;
}

objc::Strong<objc_object> PropertyListNode::object(bool mutableContainers) const {
    return objectFromLibplistNode(node_, mutableContainers);
}

PropertyListTree::~PropertyListTree() {
    if (root_) plist_free(root_);
}

PropertyListTree::PropertyListTree(PropertyListTree&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}

PropertyListTree& PropertyListTree::operator=(PropertyListTree&& other) noexcept {
    if (this != &other) {
        if (root_) plist_free(root_);
        root_ = std::exchange(other.root_, nullptr);
    }
    return *this;
}

PropertyListTree PropertyListTree::fromBytes(std::string_view bytes) {
    std::string decoded;
    std::string_view text = withoutLeadingSpace(propertyListUTF8(bytes, decoded));
    if (text.starts_with("<"))
        if (void* root = parseLibplistXMLTree(text)) return PropertyListTree(root);
    // Binary files, the text format and XML that libplist must not be given
    // are read by Foundation's own readers and handed over as a tree.
    objc::Strong<objc_object> object = NSPropertyListFromBytes(bytes);
    return object ? PropertyListTree(libplistTreeOf(object)) : PropertyListTree();
}

PropertyListTree PropertyListTree::fromFile(std::string_view phonePath) {
    // Settings files and string tables are mostly far smaller.
    std::array<char, 65536> inPlace;
    std::string spill;
    std::optional<std::string_view> contents = readPhoneFile(phonePath, inPlace, spill);
    return contents ? fromBytes(*contents) : PropertyListTree();
}

}  // namespace Foundation
