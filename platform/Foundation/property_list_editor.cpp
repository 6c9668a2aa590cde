/*
 * Records edits against a parsed XML property list as byte splices over its original text and
 * renders them only in result(). Replacements and cuts become Splice ranges at once. Additions
 * collect per container in appended_. result() turns those additions into insertions after the
 * last child, or into a rewritten empty container. It then copies the original bytes with every
 * splice applied in offset order. All offsets and depths come from the tree's entries.
 */
#include <Foundation/property_list_editor.h>
#include <Foundation/property_list_objects.h>

#include <algorithm>

namespace Foundation {

namespace {

std::string indentation(int depth) {
    return std::string(static_cast<size_t>(depth), '\t');
}

}  // namespace

bool PropertyListEditor::setValue(PropertyListNode dictionary, std::string_view key, id value) {
    if (!dictionary.isDictionary()) return false;
    // Only the value element is rewritten; the key and the layout around it stay as read.
    if (PropertyListNode existing = dictionary.objectForKey(key)) return replace(existing, value);
    const int depth = dictionary.entry().depth + 1;
    std::string text = "<key>";
    appendXMLText(text, key);
    // The value sits on its own line at the entry's depth; appendText puts the key on a fresh line
    // before it.
    text += "</key>\n" + indentation(depth);
    if (!appendXMLElement(text, value, depth)) return false;
    appendText(dictionary, std::move(text));
    return true;
}

void PropertyListEditor::removeKey(PropertyListNode dictionary, std::string_view key) {
    bool isKey = true;
    PropertyListNode lastKey;
    // Children alternate key and value. Each value whose preceding key matches is cut together
    // with that key, so duplicate keys all go.
    for (PropertyListNode child : dictionary.children()) {
        if (isKey) lastKey = child;
        else if (lastKey.isStringEqualTo(key)) cut(dictionary, lastKey, child);
        isKey = !isKey;
    }
}

bool PropertyListEditor::replace(PropertyListNode node, id value) {
    if (!node) return false;
    const detail::PropertyListEntry& entry = node.entry();
    std::string text;
    if (!appendXMLElement(text, value, entry.depth)) return false;
    // Exactly the element's bytes are swapped, leaving the whitespace around it untouched.
    splices_.push_back({entry.elementBegin, entry.elementEnd, std::move(text)});
    return true;
}

bool PropertyListEditor::append(PropertyListNode array, id value) {
    if (!array.isArray()) return false;
    std::string text;
    if (!appendXMLElement(text, value, array.entry().depth + 1)) return false;
    appendText(array, std::move(text));
    return true;
}

void PropertyListEditor::remove(PropertyListNode array, PropertyListNode item) {
    if (array.isArray() && item) cut(array, item, item);
}

void PropertyListEditor::cut(PropertyListNode container, PropertyListNode first, PropertyListNode last) {
    uint32_t begin = container.entry().begin;
    for (PropertyListNode child : container.children()) {
        if (child.index() == first.index()) break;
        // begin ends at the end of the child before `first`, so the whitespace leading into the
        // cut run goes with it. The whitespace after `last` stays before the next sibling or
        // closing tag.
        begin = child.entry().elementEnd;
    }
    splices_.push_back({begin, last.entry().elementEnd, {}});
}

void PropertyListEditor::appendText(PropertyListNode container, std::string text) {
    const int depth = container.entry().depth + 1;
    // Several additions to one container join in call order, each on its own line.
    appended_[container.index()] += "\n" + indentation(depth) + text;
}

std::string PropertyListEditor::result() const {
    std::vector<Splice> splices = splices_;
    for (const auto& [index, text] : appended_) {
        const detail::PropertyListEntry& container = tree_.node(index);
        std::string closing = "\n" + indentation(container.depth);
        if (container.count > 0) {
            // After the last child.
            uint32_t last = index + 1;
            // Children are found by following next links from the first child at index + 1 until
            // the container's next. The last one reached is where additions go.
            for (uint32_t child = index + 1; child < container.next; child = tree_.node(child).next) last = child;
            splices.push_back({tree_.node(last).elementEnd, tree_.node(last).elementEnd, text});
        } else if (container.end == container.elementEnd) {
            std::string name(container.type == PropertyListType::dictionary ? "dict" : "array");
            splices.push_back(
                {container.elementBegin, container.elementEnd, "<" + name + ">" + text + closing + "</" + name + ">"});
        } else {
            // Otherwise the whitespace between the empty container's tags is replaced. It ends
            // with a newline and the container's own indentation before the closing tag.
            splices.push_back({container.begin, container.end, text + closing});
        }
    }
    // The sort is stable, so splices at one offset apply in the order recorded. Several
    // zero-length insertions there all land, while a later splice that starts inside an earlier
    // one's range is dropped.
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
    std::string_view bytes = tree_.bytes();
    std::string out;
    out.reserve(bytes.size() + 256);
    uint32_t at = 0;
    for (const Splice& splice : splices) {
        if (splice.begin < at) continue;  // overlaps one already made
        out.append(bytes.substr(at, splice.begin - at));
        out.append(splice.text);
        at = splice.end;
    }
    out.append(bytes.substr(at));
    return out;
}

}  // namespace Foundation
