/*
 * Holds template rows and finds one by object kind.
 */
#include "framework/pooling/SpawnerTable.h"

namespace Tavrin {

void SpawnerTable::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v("spawnerType", spawnerType);
    v("infoList", infoList);
}

// The result points into infoList, so changing that list can invalidate it.
const ObjectInfo* SpawnerTable::GetObjectInfo(ObjectType type) const {
    for (const ObjectInfo& info : infoList)
        if (info.type == type) return &info;
    return nullptr;
}

}  // namespace Tavrin
