#pragma once
// Designer-set fields. Each component, asset and saved record lists its
// fields once, by name, in a Fields(FieldVisitor&) function:
//
//   void Fields(FieldVisitor& v) override {
//       Behaviour::Fields(v);
//       v("speed", speed);
//       v("target", target);        // Ref<T>: object, component or asset
//       v("colors", colors);        // std::vector<T> of any supported type
//   }
//
// Loaders, template copies, the JSON serialiser and the asset validator are
// all visitors over that one list, so a field cannot be known to one and
// missed by another.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

// The value types travel by reference, so declaring them is enough here; a
// class with a field of one includes its header for the member anyway.
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;
class AnimationCurve;
// Declared early because ListAccess and RecordAccess take a visitor before the class is defined.
class FieldVisitor;

// ---- enumerations ----------------------------------------------------------------

struct EnumEntry {
    // Only the pointer is held, so the text must outlive the entry, as string literals do.
    const char* name;
    int64_t value;
};

// Specialised by ENGINE_ENUM_NAMES for enums whose names designers and logs use.
template <class E>
struct EnumReflection {
    // An enum without ENGINE_ENUM_NAMES still compiles everywhere: its entry list is empty, so
    // EnumName gives the number and EnumParse gives nullopt.
    static constexpr bool defined = false;
    static constexpr std::span<const EnumEntry> Entries() { return {}; }
};

// ENGINE_ENUM_NAMES(PanelType, {"Title", 0}, {"Game", 1}) at global scope.
#define ENGINE_ENUM_NAMES(E, ...)                                                   \
    template <>                                                                     \
    struct engine::EnumReflection<E> {                                              \
        static constexpr bool defined = true;                                       \
        static constexpr engine::EnumEntry entries[] = {__VA_ARGS__};               \
        static constexpr std::span<const engine::EnumEntry> Entries() { return entries; } \
    };

// The value's name, or its number when it has none.
std::string EnumValueName(std::span<const EnumEntry> entries, int64_t value);
// Matching is exact, including case, and looks at names alone. A number that EnumValueName wrote
// for an unnamed value is not read back, unless an entry happens to have that text as its name.
std::optional<int64_t> EnumValueFromName(std::span<const EnumEntry> entries, std::string_view name);

// With the entries {"Title", 0} and {"Game", 1}, the value 1 gives "Game" and the value 5 gives
// "5".
template <class E>
std::string EnumName(E value) {
    return EnumValueName(EnumReflection<E>::Entries(), static_cast<int64_t>(value));
}
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    auto v = EnumValueFromName(EnumReflection<E>::Entries(), name);
    return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

// ---- type-erased access for composite fields --------------------------------------

class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual int64_t Get() const = 0;
    virtual void Set(int64_t value) = 0;
    virtual std::span<const EnumEntry> Entries() const = 0;
    virtual const std::string& TypeName() const = 0;
};

class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual Object* Get() const = 0;
    // False, and nothing changes, when the object is not of the target type.
    virtual bool Set(Object* object) = 0;
    // Tests an object without changing the reference. Null is not accepted here, although Set
    // takes null to clear.
    virtual bool Accepts(const Object* object) const = 0;
    virtual const std::type_info& TargetType() const = 0;
    const std::string& TargetName() const { return name_; }

protected:
    // Filled in by the derived constructor, which knows the target type, so TargetName needs no
    // virtual call.
    std::string name_;
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    // The index must be below Size(): elements are not added on demand, so a visitor that fills a
    // list has to call Resize first.
    virtual void VisitElement(size_t index, FieldVisitor& visitor) = 0;
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Visit(FieldVisitor& visitor) = 0;
    virtual const std::string& TypeName() const = 0;
};

// ---- the visitor --------------------------------------------------------------------

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // True when the visitor fills the fields (loaders, copies), false when
    // it only reads them (writers, validators).
    virtual bool IsWriting() const = 0;

    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int32_t& value) = 0;
    virtual void Value(std::string_view name, int64_t& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, double& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vector2& value) = 0;
    virtual void Value(std::string_view name, Vector3& value) = 0;
    virtual void Value(std::string_view name, Vector4& value) = 0;
    virtual void Value(std::string_view name, Quaternion& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Value(std::string_view name, Rect& value) = 0;
    virtual void Value(std::string_view name, AnimationCurve& value) = 0;
    virtual void Enum(std::string_view name, EnumAccess& value) = 0;
    virtual void Reference(std::string_view name, RefAccess& value) = 0;
    virtual void List(std::string_view name, ListAccess& value) = 0;
    virtual void Record(std::string_view name, RecordAccess& value) = 0;

    template <class T>
    void operator()(std::string_view name, T& value);
};

// ---- dispatch -------------------------------------------------------------------------

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// Target and Element exist only in the matching specialisations, so code may name them only after
// value has been tested.
template <class T>
struct IsRefType : std::false_type {};
template <class T>
struct IsRefType<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVectorType : std::false_type {};
template <class T, class A>
struct IsVectorType<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class E>
class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& value) : value_(value) {}
    int64_t Get() const override { return static_cast<int64_t>(value_); }
    // The number is cast without a check against Entries(), so a value with no name is stored as
    // it is.
    void Set(int64_t v) override { value_ = static_cast<E>(v); }
    std::span<const EnumEntry> Entries() const override { return EnumReflection<E>::Entries(); }
    const std::string& TypeName() const override { return ShortTypeName<E>(); }

private:
    E& value_;
};

// Bridges a typed Ref<T> to plain Object pointers. Type checks happen at run time through
// dynamic_cast, so T may be a component class or an interface, as long as it is polymorphic.
template <class T>
class RefAccessOf final : public RefAccess {
public:
    explicit RefAccessOf(Ref<T>& ref) : ref_(ref) { name_ = ShortTypeName<T>(); }
    Object* Get() const override {
        T* t = ref_.get();
        if (!t) return nullptr;
        // A T derived from Object converts implicitly. An interface that is not an Object needs
        // the dynamic_cast, which crosses from the interface to the Object part of the same
        // instance.
        if constexpr (std::is_base_of_v<Object, T>) return t;
        else return dynamic_cast<Object*>(t);
    }
    bool Accepts(const Object* object) const override {
        return object && dynamic_cast<const T*>(object) != nullptr;
    }
    bool Set(Object* object) override {
        // Null is a valid value that clears the reference and counts as success, so false is left
        // to mean a type mismatch.
        if (!object) {
            ref_.Reset();
            return true;
        }
        // The cast comes before any change to ref_, which is why a refused object leaves the old
        // target in place.
        T* t = dynamic_cast<T*>(object);
        if (!t) return false;
        ref_.Reset(t);
        return true;
    }
    // This is the declared type T, not the class of the object currently referred to, so it is
    // known even when the reference is empty.
    const std::type_info& TargetType() const override { return typeid(T); }

private:
    Ref<T>& ref_;
};

template <class T>
class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(T& value) : value_(value) {}
    void Visit(FieldVisitor& v) override { value_.Fields(v); }
    const std::string& TypeName() const override { return ShortTypeName<T>(); }

private:
    T& value_;
};

// Gives a visitor indexed access to a vector without knowing its element type. It holds a
// reference, so resizing acts on the field itself.
template <class V>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(V& list) : list_(list) {}
    size_t Size() const override { return list_.size(); }
    // Shrinking drops elements from the end. Growing keeps the existing ones and adds default
    // values, so the element type must be default constructible.
    void Resize(size_t size) override { list_.resize(size); }
    void VisitElement(size_t index, FieldVisitor& v) override {
        using E = typename V::value_type;
        if constexpr (std::is_same_v<E, bool>) {
            bool b = list_[index];  // vector<bool> hands out proxies
            v(std::string_view{}, b);
            // Without this store, a value that a loader put into b would be lost. It runs for
            // reading visitors too.
            list_[index] = b;
        } else {
            // Elements go through the full dispatch with an empty name, so lists nest: a vector of
            // vectors of int32_t calls List for the outer vector, List again for each inner one a
            // visitor steps into, then Value for the numbers.
            v(std::string_view{}, list_[index]);
        }
    }

private:
    V& list_;
};

// The tests run in order and the first match wins, so a type in the Value list is treated as a
// plain value even if it also has a Fields function.
template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    // The types must match exactly, with no conversions: a uint32_t or a const float matches
    // nothing here and ends at the static_assert.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                  std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rect> ||
                  std::is_same_v<T, AnimationCurve>) {
        Value(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        // The accessor lives on the stack for this one call, so a visitor must not keep its
        // address. The same goes for the three below.
        EnumAccessOf<T> access(value);
        Enum(name, access);
    } else if constexpr (IsRefType<T>::value) {
        RefAccessOf<typename IsRefType<T>::Target> access(value);
        Reference(name, access);
    } else if constexpr (IsVectorType<T>::value) {
        ListAccessOf<T> access(value);
        List(name, access);
    } else if constexpr (FieldRecord<T>) {
        RecordAccessOf<T> access(value);
        Record(name, access);
    } else {
        // The condition depends on T, so it is evaluated only when an unsupported type reaches
        // this branch. A plain false could be rejected by some compilers even when the template is
        // never used.
        static_assert(sizeof(T) == 0, "this type cannot be a designer-set field");
    }
}

}  // namespace engine
