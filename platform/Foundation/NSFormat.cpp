/*
 * Implements Foundation::format. A scanner walks the format string and parses each conversion into
 * a Conversion. It takes the next FormatArgument in order, and appendConversion checks that the
 * argument's kind fits the letter before rendering it through snprintf with a rebuilt spec.
 * Integers are narrowed to their length modifier and always printed as long long, and string
 * output keeps only the '-' flag, width and precision. A wrong kind or a missing argument writes a
 * marker in place, and surplus arguments are ignored.
 */
#include <Foundation/NSFormat.h>
#include <objc/message.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace Foundation {

// Only Object, Text and Pointer arguments reach this, from the %p case; a null C string and a nil
// object both yield nullptr, so %p prints 0x0 for them.
const void* FormatArgument::address() const {
    switch (kind_) {
    case Kind::Object: return object_;
    case Kind::Text: return nullText_ ? nullptr : text_.data();
    case Kind::Pointer: return pointer_;
    default: return nullptr;
    }
}

namespace {

// The pieces of one parsed conversion, kept as text. length only drives integer narrowing; the
// specs built below never include it, since each case supplies its own.
struct Conversion {
    std::string flags;
    std::string width;
    std::string precision;  // with its dot
    std::string length;
    char letter = 0;

    // Example: flags "-", width "8" and precision ".2" with "f" give "%-8.2f".
    std::string spec(std::string_view lengthAndLetter) const {
        return "%" + flags + width + precision + std::string(lengthAndLetter);
    }
    // Strings take only the '-' flag.
    std::string stringSpec() const {
        return std::string("%") + (flags.find('-') != std::string::npos ? "-" : "") + width + precision + "s";
    }
};

// Measures with a null buffer first, then grows out by the size plus one for snprintf's
// terminating NUL and trims that NUL off. For example, "%5d" with 42 measures 5, writes "   42"
// plus NUL into 6 bytes and keeps 5. A negative size appends nothing.
template <class V>
void appendPrintf(std::string& out, const std::string& spec, V value) {
    int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size < 0) return;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(size) + 1);
    std::snprintf(out.data() + start, static_cast<size_t>(size) + 1, spec.c_str(), value);
    out.resize(start + static_cast<size_t>(size));
}

// Used for %@, %s and %p, so all three honour '-', width and precision.
void appendString(std::string& out, const Conversion& conversion, const std::string& text) {
    appendPrintf(out, conversion.stringSpec(), text.c_str());
}

// Names the argument's kind inside a mismatch marker; Signed and Unsigned both read "integer".
const char* kindName(FormatArgument::Kind kind) {
    switch (kind) {
    case FormatArgument::Kind::Object: return "object";
    case FormatArgument::Kind::Text: return "string";
    case FormatArgument::Kind::Signed:
    case FormatArgument::Kind::Unsigned: return "integer";
    case FormatArgument::Kind::Real: return "real";
    case FormatArgument::Kind::Pointer: return "pointer";
    }
    return "?";
}

// Writes the marker in place of the conversion: letter 'd' with "object" gives "%!d(object)".
void appendMismatch(std::string& out, char letter, const char* what) {
    out += "%!";
    out += letter;
    out += '(';
    out += what;
    out += ')';
}

bool isInteger(const FormatArgument& argument) {
    return argument.kind() == FormatArgument::Kind::Signed || argument.kind() == FormatArgument::Kind::Unsigned;
}

// An integer is narrowed to the size its length modifier names, as the
// phone's printf would read it.
void appendSigned(std::string& out, const Conversion& conversion, long long value) {
    // Lengths l, ll, q, z, j and t keep all 64 bits. Example: "%hhd" with 300 casts to signed char
    // 44 and then prints through "%lld" as "44".
    const std::string& length = conversion.length;
    if (length == "hh") value = static_cast<signed char>(value);
    else if (length == "h") value = static_cast<short>(value);
    else if (length.empty()) value = static_cast<int>(value);
    appendPrintf(out, conversion.spec(std::string("ll") + conversion.letter), value);
}

// The same narrowing for u x X o: "%hx" with 0x12345 keeps 0x2345 and prints "2345".
void appendUnsigned(std::string& out, const Conversion& conversion, unsigned long long value) {
    const std::string& length = conversion.length;
    if (length == "hh") value = static_cast<unsigned char>(value);
    else if (length == "h") value = static_cast<unsigned short>(value);
    else if (length.empty()) value = static_cast<unsigned>(value);
    appendPrintf(out, conversion.spec(std::string("ll") + conversion.letter), value);
}

// nil prints "(null)"; otherwise the object's description message supplies the text.
std::string describe(id object) {
    if (!object) return "(null)";
    return StdStringFromNSString(msg<NSString*>(object, "description"_sel));
}

// Each case rejects the kinds its letter cannot read before touching the value. Signed and
// unsigned integers both pass every integer letter, since signedValue and unsignedValue
// reinterpret the other kind.
void appendConversion(std::string& out, const Conversion& conversion, const FormatArgument& argument) {
    char letter = conversion.letter;
    switch (letter) {
    case '@':
        if (argument.kind() != FormatArgument::Kind::Object)
            return appendMismatch(out, letter, kindName(argument.kind()));
        return appendString(out, conversion, describe(argument.object()));
    case 's':
        if (argument.kind() != FormatArgument::Kind::Text)
            return appendMismatch(out, letter, kindName(argument.kind()));
        return appendString(out, conversion, argument.text() ? std::string(*argument.text()) : "(null)");
    case 'd':
    case 'i':
        if (!isInteger(argument)) return appendMismatch(out, letter, kindName(argument.kind()));
        return appendSigned(out, conversion, argument.signedValue());
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        if (!isInteger(argument)) return appendMismatch(out, letter, kindName(argument.kind()));
        return appendUnsigned(out, conversion, argument.unsignedValue());
    case 'c':
        if (!isInteger(argument)) return appendMismatch(out, letter, kindName(argument.kind()));
        // The low byte goes to %c as an int, so 321 prints "A".
        return appendPrintf(out, conversion.spec("c"),
                            static_cast<int>(static_cast<unsigned char>(argument.signedValue())));
    // Objects, C strings and raw pointers are accepted. The address is printed as 0x-prefixed
    // lowercase hex and then passed on as a string, so '-' and width still apply.
    case 'p': {
        if (isInteger(argument) || argument.kind() == FormatArgument::Kind::Real)
            return appendMismatch(out, letter, kindName(argument.kind()));
        char text[32];
        std::snprintf(text, sizeof text, "0x%llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(argument.address())));
        return appendString(out, conversion, text);
    }
    // The scanner admits only f F e E g G a A here; any length modifier is dropped and the value
    // prints as a double.
    default:  // f F e E g G a A
        if (argument.kind() != FormatArgument::Kind::Real)
            return appendMismatch(out, letter, kindName(argument.kind()));
        return appendPrintf(out, conversion.spec(std::string(1, letter)), argument.real());
    }
}

}  // namespace

// Arguments are consumed left to right, one for each value conversion and one for each '*'.
std::string format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    // Descriptions made for %@ are released here, not in the caller's pool.
    objc::AutoreleasePool pool;
    const FormatArgument* next = arguments.begin();
    // Yields null once the list is exhausted; callers turn that into a missing marker or an empty
    // count.
    auto take = [&]() -> const FormatArgument* { return next == arguments.end() ? nullptr : next++; };
    // A '*' consumes an argument even when it is not an integer, and then the count stays empty,
    // so the spec has no width or precision. A width of -5 becomes "-5", which printf reads as the
    // '-' flag with width 5.
    auto takeCount = [&]() -> std::string {
        const FormatArgument* argument = take();
        return argument && isInteger(*argument) ? std::to_string(static_cast<int>(argument->signedValue())) : "";
    };
    // The nonzero test matters: strchr finds the set's own terminator when c is NUL.
    auto isOneOf = [](char c, const char* set) { return c && std::strchr(set, c); };

    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        size_t start = i++;
        Conversion conversion;
        while (i < format.size() && isOneOf(format[i], "-+ #0")) conversion.flags += format[i++];
        if (i < format.size() && format[i] == '*') {
            ++i;
            conversion.width = takeCount();
        } else {
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                conversion.width += format[i++];
        }
        if (i < format.size() && format[i] == '.') {
            conversion.precision = format[i++];
            if (i < format.size() && format[i] == '*') {
                ++i;
                conversion.precision += takeCount();
            } else {
                while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                    conversion.precision += format[i++];
            }
        }
        while (i < format.size() && isOneOf(format[i], "hlqLzjt")) conversion.length += format[i++];
        // A conversion cut off by the end of the format is copied as written, so "50%" stays
        // "50%".
        if (i >= format.size()) {
            out += format.substr(start);
            break;
        }
        conversion.letter = format[i++];
        // %% takes no argument; flags or width before the second % are dropped, so "%5%" prints
        // "%".
        if (conversion.letter == '%') {
            out += '%';
        } else if (!isOneOf(conversion.letter, "@sdiuxXocpfFeEgGaA")) {
            // An unknown letter such as %k is copied through unchanged and consumes no argument.
            out += format.substr(start, i - start);
        } else if (const FormatArgument* argument = take()) {
            appendConversion(out, conversion, *argument);
        } else {
            // Once the list is exhausted, each later conversion prints its own marker too.
            appendMismatch(out, conversion.letter, "missing");
        }
    }
    return out;
}

}  // namespace Foundation
