#pragma once
// A component member bound to a remote key: its value before binding is the
// key's default, and every activation writes the remote value into it.
// Components take part by implementing IRemoteConfigurable and binding their
// members by key (the member's name when the key is empty).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lumetta::RemoteConfig {

class RemoteConfigBinding {
public:
    explicit RemoteConfigBinding(std::string key) : key_(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;
    const std::string& Key() const { return key_; }
    // Reads the key and writes the value into the member.
    virtual void UpdateValue() = 0;
    // Adds the key and its default to `defaults`, once.
    virtual void RegisterSelfWith(std::map<std::string, std::string>& defaults) = 0;

private:
    std::string key_;
};

// T is bool, int64_t, double or std::string.
template <class T>
class RemoteConfigBindingOf final : public RemoteConfigBinding {
public:
    using Getter = std::function<T(const std::string& key, const T& defaultValue)>;
    using Setter = std::function<void(const T&)>;

    RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
        : RemoteConfigBinding(std::move(key)), DefaultValue(std::move(defaultValue)), getter_(std::move(getter)),
          setter_(std::move(setter)) {}

    void UpdateValue() override {
        if (getter_ && setter_) setter_(getter_(Key(), DefaultValue));
    }
    void RegisterSelfWith(std::map<std::string, std::string>& defaults) override {
        if (registered_) return;
        registered_ = true;
        defaults[Key()] = Text(DefaultValue);
    }

    T DefaultValue;

private:
    static std::string Text(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::string>) return v;
        else return std::to_string(v);
    }
    Getter getter_;
    Setter setter_;
    bool registered_ = false;
};

using RemoteConfigBindingBool = RemoteConfigBindingOf<bool>;
using RemoteConfigBindingLong = RemoteConfigBindingOf<int64_t>;
using RemoteConfigBindingDouble = RemoteConfigBindingOf<double>;
using RemoteConfigBindingString = RemoteConfigBindingOf<std::string>;

// Collects the bindings of one component. A binding writes into its member
// only while the component lives.
class RemoteConfigMembers {
public:
    RemoteConfigMembers(std::vector<std::shared_ptr<RemoteConfigBinding>>& out, engine::Component* owner)
        : out_(out), owner_(owner) {}

    // bool, 32/64-bit integers, float/double and text members (defined with
    // the manager, whose reads the bindings use).
    template <class M>
    void Bind(const std::string& key, M& member);

private:
    std::vector<std::shared_ptr<RemoteConfigBinding>>& out_;
    engine::Ref<engine::Component> owner_;
};

class IRemoteConfigurable {
public:
    virtual ~IRemoteConfigurable() = default;
    virtual void RemoteConfigValues(RemoteConfigMembers& members) = 0;
};

}  // namespace Lumetta::RemoteConfig
