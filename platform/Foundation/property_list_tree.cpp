/*
 * Builds and queries the flat tree that XML, binary and text property lists are all read into.
 * fromBytes picks the format: a "bplist" prefix means binary; otherwise decodeText turns the bytes
 * into UTF-8 and tells XML from text by a leading '<'. It then hands the Parts to a reader, which
 * fills the nodes through PropertyListTreeBuilder, and moves the parts into the tree. The builder
 * keeps a stack of open containers, and each node records in `next` the index just past its
 * subtree, so PropertyListNode walks direct children by jumping along `next`. Strings and data
 * stay as spelled in the buffer and are decoded only when asked for, through decodeString and
 * decodeData.
 */
#include <Foundation/file_access.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_limits.h>
#include <Foundation/property_list_objects.h>
#include <Foundation/property_list_readers.h>
#include <Foundation/property_list_tree.h>

#include <cstring>
#include <utility>

namespace Foundation {

namespace {

bool isXMLSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && isXMLSpace(text[at])) ++at;
    return at;
}

// The buffer as UTF-8 and where its content starts, or false for an
// encoding the reading does not take. XML is taken in UTF-8, UTF-16 and
// what its declaration names (xmlDeclaredEncoding); the text format in
// UTF-8 and UTF-16.
bool decodeText(PropertyListTree::Parts& parts, size_t& start) {
    std::string_view bytes = parts.buffer;
    start = 0;
    // A byte-order mark decides the encoding, whatever a declaration says.
    bool marked = bytes.starts_with("\xEF\xBB\xBF");
    bool transcoded = false;
    if (marked) {
        start = 3;
    } else if (std::optional<bool> bigEndian = utf16ByteOrder(bytes)) {
        if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) bytes.remove_prefix(2);
        std::optional<std::string> utf8 = decodeUTF16Text(bytes, *bigEndian);
        if (!utf8) return false;
        parts.buffer = std::move(*utf8);
        transcoded = true;
    }
    // Leading XML white space is skipped for both formats; for "\n<plist>" start becomes 1.
    start = skipSpace(parts.buffer, start);
    std::string_view text = std::string_view(parts.buffer).substr(start);
    if (!text.starts_with('<')) {
        parts.format = PropertyListSourceFormat::text;
        return true;
    }
    parts.format = PropertyListSourceFormat::xml;
    std::optional<TextEncoding> declared = xmlDeclaredEncoding(text);
    // XML whose declaration names an encoding the reading does not take is refused here.
    if (!declared) return false;
    // Bytes transcoded from UTF-16 are already UTF-8 and stay not editable, because the file
    // itself is not UTF-8.
    if (transcoded) return true;
    // A declaration of UTF-16 on bytes that were not recognised as UTF-16 cannot be honoured, so
    // the file is refused.
    if (!marked && *declared == TextEncoding::utf16) return false;
    if (!marked && (*declared == TextEncoding::latin1 || *declared == TextEncoding::windows1252)) {
        // The buffer is replaced by its UTF-8 form, so offsets must refer to the new bytes; start
        // is found again from 0, and editable stays false.
        parts.buffer = decodeSingleByte(parts.buffer, *declared);
        start = skipSpace(parts.buffer, 0);
        return true;
    }
    // Changed in place, the file keeps its declaration: only where that
    // says UTF-8.
    parts.editable = *declared == TextEncoding::utf8 || *declared == TextEncoding::unspecified;
    return true;
}

}  // namespace

void PropertyListTreeBuilder::add(const detail::PropertyListEntry& entry) {
    nodes_.push_back(entry);
    // depth is the count of containers still open; next points just past the node itself, since a
    // leaf has nothing under it.
    nodes_.back().depth = static_cast<uint16_t>(open_.size());
    nodes_.back().next = static_cast<uint32_t>(nodes_.size());
}

bool PropertyListTreeBuilder::open(PropertyListType type, uint32_t elementBegin, uint32_t begin) {
    // Nesting deeper than the limit refuses the whole list rather than growing further.
    if (open_.size() >= static_cast<size_t>(propertyListMaximumNesting)) return false;
    open_.push_back(static_cast<uint32_t>(nodes_.size()));
    detail::PropertyListEntry& entry = nodes_.emplace_back();
    entry.type = type;
    entry.depth = static_cast<uint16_t>(open_.size() - 1);
    entry.elementBegin = elementBegin;
    entry.begin = begin;
    return true;
}

void PropertyListTreeBuilder::close(uint32_t count, uint32_t end, uint32_t elementEnd) {
    // Only the innermost open container is closed. Its next becomes the current size, so it skips
    // every node added since open; for "(a,(b))" the nodes are array 0, a 1, array 2, b 3, and
    // both arrays get next 4 while a gets 2.
    detail::PropertyListEntry& entry = nodes_[open_.back()];
    open_.pop_back();
    entry.count = count;
    entry.end = end;
    entry.elementEnd = elementEnd;
    entry.next = static_cast<uint32_t>(nodes_.size());
}

// Gives the index of the value node when the dictionary at `index` has only "CF$UID" keys and its
// last value is a non-negative integer.
std::optional<size_t> spelledUIDValue(const std::vector<detail::PropertyListEntry>& nodes, size_t index,
                                      std::string_view buffer) {
    const detail::PropertyListEntry& dictionary = nodes[index];
    if (dictionary.count == 0) return std::nullopt;
    size_t value = 0;
    // A key's next is its value, and the value's next is the following key. For a dictionary at 5
    // with one entry, key is 6 and value 7, and nodes[7].next equals the dictionary's next, which
    // ends the loop.
    for (size_t key = index + 1; key < dictionary.next; key = nodes[value].next) {
        const detail::PropertyListEntry& name = nodes[key];
        // A repeated "CF$UID" key still passes, and its last value counts, as with objectForKey.
        if (decodeString(buffer.substr(name.begin, name.end - name.begin), name.spelling) != "CF$UID")
            return std::nullopt;
        value = name.next;
    }
    const detail::PropertyListEntry& last = nodes[value];
    // isUnsigned integers lie above the signed range, so only signed ones are tested for being
    // negative.
    if (last.type != PropertyListType::integer || (!last.isUnsigned && last.integer < 0)) return std::nullopt;
    return value;
}

std::string decodeString(std::string_view spelled, PropertyListSpelling spelling) {
    switch (spelling) {
    case PropertyListSpelling::xmlText: return decodeXMLText(spelled);
    case PropertyListSpelling::utf16:
    case PropertyListSpelling::latin1: return decodeBinaryString(spelled, spelling);
    case PropertyListSpelling::quoted: return decodeTextString(spelled);
    default: return std::string(spelled);
    }
}

std::string decodeData(std::string_view spelled, PropertyListSpelling spelling) {
    switch (spelling) {
    // Base64 that does not decode gives empty data.
    case PropertyListSpelling::base64: return decodeBase64(spelled).value_or(std::string());
    case PropertyListSpelling::hex: return decodeHexData(spelled);
    default: return std::string(spelled);
    }
}

PropertyListType PropertyListNode::type() const {
    return entry().type;
}

const detail::PropertyListEntry& PropertyListNode::entry() const {
    return tree_->node(index_);
}

PropertyListNode PropertyListNode::objectForKey(std::string_view key) const {
    if (!isDictionary()) return {};
    PropertyListNode found;
    bool isKey = true;
    PropertyListNode lastKey;
    // Direct children alternate key and value. The scan runs past a match, so a later duplicate
    // key wins.
    for (PropertyListNode child : children()) {
        if (isKey) lastKey = child;
        else if (lastKey.isStringEqualTo(key)) found = child;
        isKey = !isKey;
    }
    return found;
}

PropertyListNode::Children PropertyListNode::children() const {
    // A non-container gives the empty range 0..0, so iterating it yields nothing.
    if (!isDictionary() && !isArray()) return {tree_, 0, 0};
    const detail::PropertyListEntry& container = entry();
    // The range runs from just after the container to its next; the iterator jumps by each child's
    // next, so grandchildren are never visited.
    return {tree_, index_ + 1, container.next};
}

PropertyListNode::Children::iterator& PropertyListNode::Children::iterator::operator++() {
    index_ = tree_->node(index_).next;
    return *this;
}

size_t PropertyListNode::count() const {
    return isDictionary() || isArray() ? entry().count : 0;
}

bool PropertyListNode::isStringEqualTo(std::string_view text) const {
    if (!isString()) return false;
    const detail::PropertyListEntry& string = entry();
    std::string_view spelled = tree_->bytes().substr(string.begin, string.end - string.begin);
    // Plain strings are compared byte for byte, without building a decoded copy.
    if (string.spelling == PropertyListSpelling::plain)
        return spelled.size() == text.size() && std::memcmp(spelled.data(), text.data(), text.size()) == 0;
    return decodeString(spelled, string.spelling) == text;
}

std::string PropertyListNode::stringValue() const {
    if (!isString()) return {};
    const detail::PropertyListEntry& string = entry();
    return decodeString(tree_->bytes().substr(string.begin, string.end - string.begin), string.spelling);
}

objc::Strong<objc_object> PropertyListNode::object(bool mutableContainers) const {
    return tree_ ? objectFromPropertyListNode(*this, mutableContainers) : nil;
}

PropertyListTree::PropertyListTree(Parts parts)
    : buffer_(std::move(parts.buffer)),
      nodes_(std::move(parts.nodes)),
      format_(parts.format),
      editable_(parts.editable) {}

PropertyListNode PropertyListTree::root() const {
    // Node 0 is the root because readers add the outermost value first.
    return nodes_.empty() ? PropertyListNode() : PropertyListNode(this, 0);
}

PropertyListTree PropertyListTree::fromBytes(std::string bytes) {
    Parts parts;
    parts.buffer = std::move(bytes);
    bool read = false;
    // Binary is recognised by its prefix before any text decoding, since its bytes need not be
    // text.
    if (std::string_view(parts.buffer).starts_with("bplist")) {
        parts.format = PropertyListSourceFormat::binary;
        read = readBinaryPropertyList(parts);
    } else if (size_t start = 0; decodeText(parts, start)) {
        read = parts.format == PropertyListSourceFormat::xml ? readXMLPropertyList(parts, start)
                                                             : readTextPropertyList(parts, start);
    }
    // A read that succeeds but leaves no nodes also gives an empty tree.
    if (!read || parts.nodes.empty()) return {};
    return PropertyListTree(std::move(parts));
}

PropertyListTree PropertyListTree::fromFile(std::string_view phonePath) {
    // The size limit is applied while reading; a missing or oversized file gives no contents and
    // so an empty tree.
    std::optional<std::string> contents = readPhoneFile(phonePath, propertyListMaximumFileSize);
    return contents ? fromBytes(std::move(*contents)) : PropertyListTree();
}

}  // namespace Foundation
