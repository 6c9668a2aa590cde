// printf-style formatting with arguments whose types are known, as NSLog and
// +[NSString stringWithFormat:] do it: %@ (an object's description, "(null)"
// for nil), %s, %d %i %u %x %X %o %c with the length modifiers hh h l ll q z,
// %f %e %g, %p and %%, with flags, width and precision. An argument of the
// wrong kind or a missing one is shown in place ("%!d(object)",
// "%!s(missing)") instead of being read as something it is not.
#pragma once

#include <Foundation/NSString.h>
#include <objc/encoding.h>
#include <objc/handles.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Foundation {

template <class T>
struct IsObjectHandle : std::false_type {};
template <class T>
struct IsObjectHandle<objc::Strong<T>> : std::true_type {};
template <class T>
struct IsObjectHandle<objc::Weak<T>> : std::true_type {};

class FormatArgument {
public:
    enum class Kind { Object, Text, Signed, Unsigned, Real, Pointer };

    template <class T>
    FormatArgument(const T& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            kind_ = Kind::Object;
        } else if constexpr (IsObjectHandle<D>::value) {
            kind_ = Kind::Object;
            object_ = value.get();
        } else if constexpr (objc::is_object_pointer_v<D>) {
            kind_ = Kind::Object;
            object_ = value;
        } else if constexpr (std::is_same_v<D, bool>) {
            kind_ = Kind::Signed;
            signed_ = value ? 1 : 0;
        } else if constexpr (std::is_enum_v<D>) {
            *this = FormatArgument(static_cast<std::underlying_type_t<D>>(value));
        } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else if constexpr (std::is_integral_v<D>) {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        } else if constexpr (std::is_floating_point_v<D>) {
            kind_ = Kind::Real;
            real_ = static_cast<double>(value);
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            kind_ = Kind::Text;
            const char* chars = value;  // a literal arrives as an array
            if (chars) text_ = chars;
            else nullText_ = true;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            kind_ = Kind::Text;
            text_ = value;
        } else if constexpr (std::is_pointer_v<D>) {
            kind_ = Kind::Pointer;
            pointer_ = static_cast<const void*>(value);
        } else {
            static_assert(sizeof(D) == 0, "no format conversion takes this type");
        }
    }

    Kind kind() const { return kind_; }
    id object() const { return object_; }
    // None for a null C string.
    std::optional<std::string_view> text() const {
        return nullText_ ? std::nullopt : std::optional<std::string_view>(text_);
    }
    long long signedValue() const { return kind_ == Kind::Unsigned ? static_cast<long long>(unsigned_) : signed_; }
    unsigned long long unsignedValue() const {
        return kind_ == Kind::Signed ? static_cast<unsigned long long>(signed_) : unsigned_;
    }
    double real() const { return real_; }
    const void* address() const;

private:
    Kind kind_ = Kind::Object;
    id object_ = nullptr;
    std::string_view text_;
    bool nullText_ = false;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double real_ = 0;
    const void* pointer_ = nullptr;
};

std::string format(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace Foundation

template <class... A>
objc::Strong<NSString> NSStringWithFormat(std::string_view format, const A&... arguments) {
    return NSStringFromStd(Foundation::format(format, {Foundation::FormatArgument(arguments)...}));
}
