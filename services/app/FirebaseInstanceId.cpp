/*
 * Looks for an id already kept in the data folder and, when there is none it can use, makes 32 hex
 * digits, writes them to disk and returns them. The id goes out only after it is stored, so later
 * calls read the same one back.
 */
#include "services/app/FirebaseInstanceId.h"

#include <random>

#include "engine/core/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "services/app/RemoteConfigService.h"

namespace Lumetta::RemoteConfig {

FirebaseInstanceId::TokenResult FirebaseInstanceId::GetToken() {
    using engine::Files;
    const std::string folder = Files::Combine(engine::DataFolder::Path(), RemoteConfigService::Folder);
    const std::string path = Files::Combine(folder, "instance_id");
    TokenResult result;
    // Only the length is checked: a file of 31 or 33 characters counts as no id and is overwritten
    // below.
    if (std::optional<std::string> stored = Files::ReadAllText(path); stored && stored->size() == 32) {
        result.status = TaskStatus::RanToCompletion;
        result.token = *stored;
        return result;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string token;
    if (engine::Clock::IsFrameClock()) {
        // Headless runs repeat byte for byte: the id follows the frame clock.
        std::mt19937_64 numbers(static_cast<uint64_t>(engine::Clock::Now().time_since_epoch().count()));
        for (int i = 0; i < 32; ++i) token += hex[numbers() % 16];
    } else {
        std::random_device device;
        for (int i = 0; i < 32; ++i) token += hex[device() % 16];
    }
    // The result starts as Faulted with an empty token, so a failed write returns that and not an
    // id the next call could not repeat.
    if (!Files::CreateDirectory(folder) || !Files::WriteAllText(path, token)) return result;
    result.status = TaskStatus::RanToCompletion;
    result.token = std::move(token);
    return result;
}

const char* FirebaseInstanceId::StatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Canceled: return "Canceled";
        case TaskStatus::Faulted: return "Faulted";
    }
    return "Faulted";
}

}  // namespace Lumetta::RemoteConfig
