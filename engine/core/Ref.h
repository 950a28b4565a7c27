#pragma once
// Ref<T>: a weak handle to an engine object. It reads as empty once its target
// has been destroyed, so game code never holds a dangling pointer. Two Refs are
// equal when they reach the same live object; all empty Refs are equal.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// Reaching through an empty or dead Ref is a fault of the caller: say which
// type it was and stop, rather than crash somewhere later without a word.
[[noreturn]] void DeadRefAccess(const char* mangledTypeName);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const {
        if (!target_) return nullptr;
        return Object::SlotTarget(slot_, generation_) ? target_ : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        target_ = target;
        if (!target) {
            slot_ = generation_ = 0;
            return;
        }
        const Object* object = AsObject(target);
        slot_ = object->SlotIndex();
        generation_ = Object::SlotGeneration(slot_);
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AddressOf(get())) == static_cast<const void*>(AddressOf(other.get()));
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            detail::DeadRefAccess(typeid(T).name());
        return p;
    }
    static const Object* AsObject(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) return target;
        else return dynamic_cast<const Object*>(target);
    }
    // Compares the most-derived objects, so Refs through different bases agree.
    template <class U>
    static const void* AddressOf(const U* p) {
        if (!p) return nullptr;
        if constexpr (std::is_polymorphic_v<U>) return dynamic_cast<const void*>(p);
        else return p;
    }

    T* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
