/*
 * Asks the platform for the folder on the first Path call, then answers from one copy shared by
 * every AppDataPath until ClearCache empties it.
 */
#include "services/app/DataPath.h"

#include <optional>

#include "engine/platform/DataFolder.h"

namespace Lumetta::Storages {
namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> path;
    return path;
}
}  // namespace

std::string AppDataPath::Path() const {
    if (!Cached()) Cached() = engine::DataFolder::Path();
    return *Cached();
}

void AppDataPath::ClearCache() { Cached().reset(); }

}  // namespace Lumetta::Storages
