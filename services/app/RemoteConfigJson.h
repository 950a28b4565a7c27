#pragma once
// Base of objects read from a JSON remote parameter: they remember the text
// and the key they came from.

#include <string>

namespace Lumetta::RemoteConfig {

class RemoteConfigJson {
public:
    virtual ~RemoteConfigJson() = default;
    const std::string& Json() const { return json_; }
    const std::string& ConfigKey() const { return configKey_; }
    void SetSource(std::string json, std::string configKey) {
        json_ = std::move(json);
        configKey_ = std::move(configKey);
    }

private:
    std::string json_;
    std::string configKey_;
};

}  // namespace Lumetta::RemoteConfig
