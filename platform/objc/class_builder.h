// Declares a runtime class from C++: its instance layout, ivars, methods
// and properties, next to each other.
//
//   ClassBuilder<MyLayout>("MyClass", "NSObject")
//       .ivar("_value", &MyLayout::value)
//       .property<&MyLayout::value>("value", "setValue:")
//       .method("doSomething:", &doSomething)
//       .registerClass();
//
// The layout is a C++ struct deriving from the superclass's layout (in the
// end from objc_object); its constructor and destructor run as the object is
// created and disposed of, so Strong members release what they hold.
#pragma once

#include <objc/class.h>
#include <objc/encoding.h>
#include <objc/handles.h>
#include <objc/runtime.h>

#include <new>
#include <string>
#include <type_traits>

namespace objc {

template <class M>
struct MemberTraits;
template <class L, class F>
struct MemberTraits<F L::*> {
    using Layout = L;
    using Field = F;
};

// Synthesised accessors of a property stored in a layout member. Each
// library keeps its own copy of these helpers (hidden): nothing compares
// their addresses across libraries, and the loader then has no symbol to
// look up for them.
template <auto Member>
struct [[gnu::visibility("hidden")]] Accessors {
    using Traits = MemberTraits<decltype(Member)>;
    using Layout = typename Traits::Layout;
    using Value = typename Unwrapped<typename Traits::Field>::type;

    static Value get(id self, SEL) {
        return static_cast<Value>(static_cast<Layout*>(self)->*Member);
    }
    static void set(id self, SEL, Value value) {
        static_cast<Layout*>(self)->*Member = value;
    }
};

template <class Layout, class F>
ptrdiff_t memberOffset(F Layout::*member) {
    alignas(Layout) unsigned char storage[sizeof(Layout)];
    auto* object = reinterpret_cast<Layout*>(storage);
    return reinterpret_cast<unsigned char*>(&(object->*member)) - storage;
}

template <class Layout = objc_object>
class [[gnu::visibility("hidden")]] ClassBuilder {
    static_assert(std::is_base_of_v<objc_object, Layout>);

public:
    ClassBuilder(const char* name, const char* superclassName)
        : ClassBuilder(name, superclassName ? objc_getClass(superclassName) : nullptr) {}

    ClassBuilder(const char* name, Class superclass) : cls_(objc_allocateClassPair(superclass, name, 0)) {
        if (!cls_) return;
        if constexpr (!std::is_same_v<Layout, objc_object>) {
            cls_->instanceSize = sizeof(Layout);
            cls_->cxxConstruct = [](void* memory) { new (memory) Layout(); };
            cls_->cxxDestruct = [](void* memory) { static_cast<Layout*>(memory)->~Layout(); };
        }
    }

    // None when the name was taken.
    Class cls() const {
        return cls_;
    }

    template <class F>
    ClassBuilder& ivar(const char* name, F Layout::*member) {
        if (!cls_) return *this;
        std::string type;
        using V = typename Unwrapped<F>::type;
        Encoding<V>::append(type);
        auto* ivar = new objc_ivar{name, type, memberOffset(member), sizeof(F)};
        cls_->ivars.push_back(ivar);
        return *this;
    }

    template <class Fn>
    ClassBuilder& method(const char* selector, Fn fn) {
        if (cls_) class_addMethod(cls_, sel_registerName(selector), reinterpret_cast<IMP>(fn), methodEncoding<Fn>());
        return *this;
    }

    template <class Fn>
    ClassBuilder& classMethod(const char* selector, Fn fn) {
        if (cls_)
            class_addMethod(cls_->isa, sel_registerName(selector), reinterpret_cast<IMP>(fn), methodEncoding<Fn>());
        return *this;
    }

    // A read-write property; pass no setter for a read-only one.
    template <auto Member>
    ClassBuilder& property(const char* getter, const char* setter = nullptr) {
        if (!cls_) return *this;
        class_addProperty(cls_, getter);
        method(getter, &Accessors<Member>::get);
        if (setter) method(setter, &Accessors<Member>::set);
        return *this;
    }

    ClassBuilder& protocol(const char* name) {
        if (!cls_) return *this;
        Protocol* proto = objc_getProtocol(name);
        if (!proto) {
            proto = objc_allocateProtocol(name);
            objc_registerProtocol(proto);
        }
        class_addProtocol(cls_, proto);
        return *this;
    }

    Class registerClass() {
        if (cls_) objc_registerClassPair(cls_);
        return cls_;
    }

private:
    Class cls_;
};

}  // namespace objc
