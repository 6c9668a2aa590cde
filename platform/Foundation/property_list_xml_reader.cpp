// XML property lists, read in one pass over the bytes into the tree. Tag
// names are taken as XML has them (case counts); text between elements may
// only be white space and comments. Strings keep every character, U+0000
// included, so that what the writer spells reads back the same.
#include <Foundation/property_list_dates.h>
#include <Foundation/property_list_encoding.h>
#include <Foundation/property_list_readers.h>
#include <Foundation/property_list_writable.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Foundation {

namespace {

using detail::PropertyListEntry;

// Only the four white-space characters XML allows count here; any other byte, form feed included,
// is text.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Applied to scalar element text, so " 42\n" reads as 42; string text is never trimmed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The standard base64 alphabet: 'Q' gives 16 and '/' gives 63. '=' and every other byte give -1,
// and decodeBase64 handles or refuses them itself.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// An entity at the start of `text` ("&amp;", "&#x41;"): its character and
// its length; none for anything else, a surrogate or a code beyond U+10FFFF.
std::optional<std::pair<char32_t, size_t>> entityAt(std::string_view text) {
    // `text` must begin with '&'. The ';' must fall within the first 12 bytes. For "&#x41;" the
    // ';' is at 5, so the name is "#x41" and the length is 6.
    size_t semicolon = text.substr(0, 12).find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(1, semicolon - 1);
    size_t length = semicolon + 1;
    if (name == "lt") return std::pair<char32_t, size_t>{'<', length};
    if (name == "gt") return std::pair<char32_t, size_t>{'>', length};
    if (name == "amp") return std::pair<char32_t, size_t>{'&', length};
    if (name == "quot") return std::pair<char32_t, size_t>{'"', length};
    if (name == "apos") return std::pair<char32_t, size_t>{'\'', length};
    // Anything other than the five predefined names and "#" references, such as "&nbsp;", is
    // refused.
    if (!name.starts_with('#') || name.size() < 2) return std::nullopt;
    // Only a lowercase x marks hexadecimal; "&#X41;" is read as decimal and fails on the X.
    bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Zero passes these checks, so "&#0;" spells U+0000 in string text.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return std::pair<char32_t, size_t>{code, length};
}

// Calls `plain` with each run of characters of an element's character data
// and `character` with each entity's character, in order; false when the
// data holds anything that is not character data (an element, a bad
// entity, an unclosed CDATA section or comment).
template <class Plain, class Character>
bool walkCharacterData(std::string_view text, Plain plain, Character character) {
    size_t at = 0;
    while (at < text.size()) {
        size_t special = text.find_first_of("<&", at);
        if (special == std::string_view::npos) special = text.size();
        if (special > at) plain(text.substr(at, special - at));
        at = special;
        if (at == text.size()) break;
        std::string_view rest = text.substr(at);
        // An entity comes as one code point, not as bytes, so the caller chooses how to encode it.
        if (rest[0] == '&') {
            std::optional<std::pair<char32_t, size_t>> entity = entityAt(rest);
            if (!entity) return false;
            character(entity->first);
            at += entity->second;
        } else if (rest.starts_with("<![CDATA[")) {
            // The search starts after the 9 bytes of "<![CDATA[", and the section's body goes to
            // `plain` unchanged, '<' and '&' included.
            size_t close = rest.find("]]>", 9);
            if (close == std::string_view::npos) return false;
            plain(rest.substr(9, close - 9));
            at += close + 3;
        } else if (rest.starts_with("<!--")) {
            size_t close = rest.find("-->", 4);
            if (close == std::string_view::npos) return false;
            at += close + 3;
        } else {
            // Any other '<' opens an element or processing instruction, which character data may
            // not hold.
            return false;
        }
    }
    return true;
}

// Builds the node list in document order through builder_ as pos_ moves forward over text_, which
// is parts.buffer. Each value method starts with pos_ just past its opening tag and leaves it just
// past its closing tag.
class XMLReader {
public:
    // The reserve only spares regrowth: 1000 bytes reserve 54 nodes, and the builder grows past
    // that as needed.
    XMLReader(PropertyListTree::Parts& parts, size_t start) : text_(parts.buffer), pos_(start), builder_(parts.nodes) {
        // About one node for every 20 bytes of a typical file.
        parts.nodes.reserve(text_.size() / 20 + 4);
    }

    // True only when the buffer from `start` to its end is one value, either bare or wrapped in a
    // plist element, with nothing around it but white space, comments and declarations.
    bool read() {
        if (!skipMisc()) return false;
        Tag tag;
        if (!nextTag(tag) || tag.closing) return false;
        // The plist element's attributes are ignored. A bare root such as "<string>x</string>" is
        // accepted too.
        bool wrapped = tag.name == "plist";
        if (wrapped) {
            // `tag` is reused for the first tag inside plist; "<plist/>" holds no value and fails.
            if (tag.selfClosing || !skipMisc() || !nextTag(tag)) return false;
        }
        if (!value(tag)) return false;
        if (wrapped) {
            Tag close;
            if (!skipMisc() || !nextTag(close) || !close.closing || close.name != "plist") return false;
        }
        // Trailing comments and white space are allowed, but any other text after the root fails.
        return skipMisc() && pos_ == text_.size();
    }

private:
    struct Tag {
        std::string_view name;
        uint32_t begin = 0;  // its '<'
        bool closing = false;
        bool selfClosing = false;
    };

    // The byte offset of pos_, narrowed to fit the entries' 32-bit offset fields.
    uint32_t at() const { return static_cast<uint32_t>(pos_); }

    // Passes over white space, comments, processing instructions and
    // declarations; false at one left open or at other text.
    bool skipMisc() {
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
            // Returns true at the end, at any byte other than '<', or at a final '<'. The caller's
            // nextTag then decides whether what is there is an element.
            if (pos_ >= text_.size() || text_[pos_] != '<' || pos_ + 1 >= text_.size()) return true;
            std::string_view rest = text_.substr(pos_);
            std::string_view end;
            if (rest.starts_with("<!--")) end = "-->";
            else if (rest.starts_with("<?")) end = "?>";
            else if (rest.starts_with("<!") && !rest.starts_with("<![CDATA[")) {
                // A document type declaration with an internal subset ends at "]>".
                size_t close = rest.find('>');
                // `<!DOCTYPE plist [<!ENTITY a "b">]>` has '[' before its first '>', so the search
                // is for "]>". A DOCTYPE with no '[' ends at its first '>'.
                end = close != std::string_view::npos && rest.substr(0, close).find('[') != std::string_view::npos
                          ? "]>"
                          : ">";
            } else {
                return true;
            }
            // The whole construct is passed, terminator included; one left unterminated fails the
            // read.
            size_t close = text_.find(end, pos_ + 2);
            if (close == std::string_view::npos) return false;
            pos_ = close + end.size();
        }
    }

    // The element tag at pos_, whose attributes are passed over.
    bool nextTag(Tag& tag) {
        // On success pos_ is just past '>', and tag.begin is the '<'. On failure pos_ is left
        // unchanged.
        if (pos_ >= text_.size() || text_[pos_] != '<') return false;
        tag.begin = at();
        size_t i = pos_ + 1;
        tag.closing = i < text_.size() && text_[i] == '/';
        if (tag.closing) ++i;
        // The name ends at white space, '>' or '/', so "<true/>" is named "true".
        size_t nameStart = i;
        while (i < text_.size() && !isSpace(text_[i]) && text_[i] != '>' && text_[i] != '/') ++i;
        tag.name = text_.substr(nameStart, i - nameStart);
        if (tag.name.empty()) return false;
        // A quoted attribute value is passed whole, so a '>' or '/' inside it neither ends the tag
        // nor makes it self-closing. A closing tag may hold no quotes.
        char quote = 0;
        for (; i < text_.size(); ++i) {
            char c = text_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                if (tag.closing) return false;
                quote = c;
            } else if (c == '>') {
                // A tag is self-closing when '/' comes right before '>', as in "<array/>"; in a
                // closing tag that '/' is ignored.
                tag.selfClosing = !tag.closing && text_[i - 1] == '/';
                pos_ = i + 1;
                return true;
            }
        }
        return false;
    }

    // The character data of an element up to its closing tag, which it
    // passes; `spelling` tells whether it holds more than plain characters.
    bool characterData(const Tag& open, std::string_view& data, PropertyListSpelling& spelling) {
        spelling = PropertyListSpelling::plain;
        // "<string/>" yields empty data at pos_ and has no closing tag to read.
        if (open.selfClosing) {
            data = text_.substr(pos_, 0);
            return true;
        }
        size_t start = pos_;
        for (;;) {
            const void* found = std::memchr(text_.data() + pos_, '<', text_.size() - pos_);
            if (!found) return false;
            size_t lt = static_cast<size_t>(static_cast<const char*>(found) - text_.data());
            // The first "</" ends the data whatever name follows, and that name must equal the
            // opener's, so "<string>a</key>" fails.
            if (lt + 1 < text_.size() && text_[lt + 1] == '/') {
                data = text_.substr(start, lt - start);
                // With no '<' before the closer, only '&' can make the text need decoding.
                if (std::memchr(data.data(), '&', data.size())) spelling = PropertyListSpelling::xmlText;
                pos_ = lt;
                Tag close;
                return nextTag(close) && close.name == open.name;
            }
            // CDATA or a comment inside: found again whole by the decoding.
            spelling = PropertyListSpelling::xmlText;
            // After a CDATA section or comment the search goes on, so the data may mix plain runs,
            // sections and comments, as in "a<!--x-->b".
            std::string_view rest = text_.substr(lt);
            std::string_view end = rest.starts_with("<![CDATA[") ? "]]>" : rest.starts_with("<!--") ? "-->" : "";
            if (end.empty()) return false;
            size_t close = text_.find(end, lt + 4);
            if (close == std::string_view::npos) return false;
            pos_ = close + end.size();
        }
    }

    // A string entry records where its raw text lies in the buffer and how it is spelled, not the
    // decoded characters.
    bool string(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::string;
        entry.elementBegin = open.begin;
        std::string_view data;
        if (!characterData(open, data, entry.spelling)) return false;
        // walkCharacterData has already checked each entity as a code point, so only the plain
        // runs and CDATA bodies are checked as UTF-8.
        if (entry.spelling == PropertyListSpelling::xmlText) {
            bool wellFormed = true;
            if (!walkCharacterData(
                    data, [&](std::string_view run) { wellFormed = wellFormed && isWellFormedUTF8(run); },
                    [](char32_t) {}))
                return false;
            if (!wellFormed) return false;
        } else if (!isWellFormedUTF8(data)) {
            return false;
        }
        // begin and end bound the raw content. elementBegin and elementEnd bound the whole
        // element, from the opener's '<' to just past the closer's '>'.
        entry.begin = static_cast<uint32_t>(data.data() - text_.data());
        entry.end = entry.begin + static_cast<uint32_t>(data.size());
        entry.elementEnd = at();
        builder_.add(entry);
        return true;
    }

    // The trimmed text of an element that holds only plain characters.
    bool scalarText(const Tag& open, PropertyListEntry& entry, std::string_view& text) {
        entry.elementBegin = open.begin;
        std::string_view data;
        PropertyListSpelling spelling;
        // Scalars may hold no entities, CDATA or comments. Any of these makes the spelling
        // xmlText, and the element fails.
        if (!characterData(open, data, spelling) || spelling != PropertyListSpelling::plain) return false;
        entry.begin = static_cast<uint32_t>(data.data() - text_.data());
        entry.end = entry.begin + static_cast<uint32_t>(data.size());
        entry.elementEnd = at();
        // The entry's range keeps the untrimmed data; only the text that gets parsed is trimmed.
        text = trimmed(data);
        return true;
    }

    bool integer(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::integer;
        std::string_view text;
        if (!scalarText(open, entry, text)) return false;
        // from_chars takes no '+', so it is stripped first: "+7" reads as 7.
        if (text.starts_with('+')) text.remove_prefix(1);
        const char* end = text.data() + text.size();
        // Negative values must fit int64_t; "-9223372036854775809" is out of range and fails.
        if (text.starts_with('-')) {
            int64_t value = 0;
            auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end) return false;
            entry.integer = value;
        } else {
            // Non-negative values are read as unsigned, so all of 0 to 2^64-1 is accepted.
            uint64_t value = 0;
            auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || stop != end) return false;
            entry.integer = static_cast<int64_t>(value);
            // Values above INT64_MAX keep their bits in the signed field: 18446744073709551615 is
            // stored as -1 with isUnsigned set.
            entry.isUnsigned = value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        }
        builder_.add(entry);
        return true;
    }

    bool real(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::real;
        std::string_view text;
        if (!scalarText(open, entry, text)) return false;
        // from_chars takes no '+', so "+1.5" and the writer's "+infinity" have it stripped first.
        if (text.starts_with('+')) text.remove_prefix(1);
        // A lone sign, or a sign followed by another as in "--1", fails.
        if (text.starts_with('+') || text.starts_with('-')) {
            if (text.size() < 2 || text[1] == '+' || text[1] == '-') return false;
        }
        double value = 0;
        const char* end = text.data() + text.size();
        // from_chars also takes "inf", "infinity" and "nan" in any case, so the writer's spellings
        // read back.
        auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
            return false;
        // Out of range is read as the infinity or zero it rounds to, which
        // from_chars leaves to the C library.
        if (error == std::errc::result_out_of_range) value = std::strtod(std::string(text).c_str(), nullptr);
        // For "1e999" strtod returns infinity. The text is copied because strtod needs a
        // terminated string.
        entry.real = writableReal(value);
        builder_.add(entry);
        return true;
    }

    bool date(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::date;
        std::string_view text;
        if (!scalarText(open, entry, text)) return false;
        // Text that propertyListDateFromText does not accept fails the whole read; the seconds it
        // gives go in the real field.
        std::optional<double> seconds = propertyListDateFromText(text);
        if (!seconds) return false;
        entry.real = *seconds;
        builder_.add(entry);
        return true;
    }

    bool data(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::data;
        std::string_view text;
        // The bytes are decoded only to check the text and are then dropped. The entry keeps the
        // range of the base64 text.
        if (!scalarText(open, entry, text) || !decodeBase64(text)) return false;
        entry.spelling = PropertyListSpelling::base64;
        builder_.add(entry);
        return true;
    }

    bool boolean(const Tag& open) {
        PropertyListEntry entry;
        entry.type = PropertyListType::boolean;
        std::string_view text;
        // Any text other than white space fails, so "<true>1</true>" is refused while "<true/>"
        // and "<true> </true>" are read.
        if (!scalarText(open, entry, text) || !text.empty()) return false;
        entry.integer = open.name == "true";
        builder_.add(entry);
        return true;
    }

    // The children of an array or a dictionary up to its closing tag, each
    // read by `child` from its first tag.
    template <class Child>
    bool container(const Tag& open, PropertyListType type, Child child) {
        // A failing open ends the read. Open records the opener's '<' and the offset just past the
        // opener.
        if (!builder_.open(type, open.begin, at())) return false;
        uint32_t count = 0;
        // "<array/>" and "<dict/>" close at once with no children, both offsets at the same point.
        if (open.selfClosing) {
            builder_.close(0, at(), at());
            return true;
        }
        for (;;) {
            if (!skipMisc()) return false;
            // The closing tag's '<' is noted before nextTag moves past it, so close gets both
            // where the closer begins and where it ends.
            uint32_t end = at();
            Tag tag;
            if (!nextTag(tag)) return false;
            if (tag.closing) {
                if (tag.name != open.name) return false;
                builder_.close(count, end, at());
                return true;
            }
            if (!child(tag)) return false;
            // In a dictionary one child is one key and value pair, so
            // "<dict><key>a</key><true/></dict>" closes with count 1.
            ++count;
        }
    }

    bool array(const Tag& open) {
        return container(open, PropertyListType::array, [&](const Tag& item) { return value(item); });
    }

    bool dictionary(const Tag& open) {
        // The dictionary's own entry is the next one added, so its index is taken before container
        // opens it.
        size_t index = builder_.size();
        // Each child must be a key element, stored as a string entry, followed by one value. A
        // value without a key, or a key without a value, fails.
        if (!container(open, PropertyListType::dictionary, [&](Tag key) {
                return key.name == "key" && string(key) && skipMisc() && nextTag(key) && value(key);
            }))
            return false;
        // Runs while the dictionary's subtree is still the last thing in the node list, which
        // spelledUID needs when it drops nodes.
        spelledUID(index);
        return true;
    }

    // XML spells a UID as a dictionary { CF$UID = n } with an integer n of
    // 0 or more: it becomes the UID, whose element is the dictionary's.
    void spelledUID(size_t index) {
        std::vector<PropertyListEntry>& nodes = builder_.nodes();
        std::optional<size_t> value = spelledUIDValue(nodes, index, text_);
        if (!value) return;
        PropertyListEntry& dictionary = nodes[index];
        dictionary.type = PropertyListType::uid;
        dictionary.uid = static_cast<uint64_t>(nodes[*value].integer);
        dictionary.count = 0;
        // The UID's range becomes the integer's digits, while elementBegin and elementEnd stay
        // those of the whole dict element.
        dictionary.begin = nodes[*value].begin;
        dictionary.end = nodes[*value].end;
        // next points just past the entry, as for a node with no children.
        dictionary.next = static_cast<uint32_t>(index + 1);
        // Drops the key and integer nodes, which follow the dictionary at the end of the list.
        nodes.resize(index + 1);
    }

    bool value(const Tag& tag) {
        // Reached from read() as well, so "<plist></plist>" fails here. Unknown element names, a
        // stray key included, fail too.
        if (tag.closing) return false;
        std::string_view name = tag.name;
        if (name == "string") return string(tag);
        if (name == "dict") return dictionary(tag);
        if (name == "array") return array(tag);
        if (name == "integer") return integer(tag);
        if (name == "real") return real(tag);
        if (name == "true" || name == "false") return boolean(tag);
        if (name == "date") return date(tag);
        if (name == "data") return data(tag);
        return false;
    }

    std::string_view text_;
    size_t pos_;
    PropertyListTreeBuilder builder_;
};

}  // namespace

bool readXMLPropertyList(PropertyListTree::Parts& parts, size_t start) {
    return XMLReader(parts, start).read();
}

// Resolves a spelling of the kind string() accepts. Entities become UTF-8, CDATA bodies are copied
// and comments are dropped, so "a&lt;b&#0;" becomes "a<b" followed by a zero byte.
std::string decodeXMLText(std::string_view spelled) {
    std::string out;
    out.reserve(spelled.size());
    walkCharacterData(
        spelled, [&](std::string_view run) { out.append(run); }, [&](char32_t c) { appendUTF8(out, c); });
    return out;
}

// Standard base64, with white space allowed anywhere: "QQ==" decodes to the single byte 'A'.
std::optional<std::string> decodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        // Any number of '=' is taken; the only rule is that no data character may follow one.
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = base64Value(c);
        if (value < 0 || padding) return std::nullopt;
        bits = bits << 6 | static_cast<uint32_t>(value);
        // Four characters hold 24 bits, written as three bytes, high byte first.
        if (++count == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>(bits >> 8);
            out += static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    // One leftover character holds only 6 bits, not a whole byte.
    if (count == 1) return std::nullopt;
    // Two characters hold 12 bits, and the top 8 form one byte: "QQ" gives bits 1040, and 1040 >>
    // 4 = 65.
    if (count == 2) out += static_cast<char>(bits >> 4);
    // Three characters hold 18 bits, which make two bytes; the last 2 bits are dropped.
    if (count == 3) {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>(bits >> 2);
    }
    return out;
}

}  // namespace Foundation
