#pragma once
// A designer-made table of templates, one row per object kind.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/pooling/SpawnerTypes.h"

namespace Tavrin {

struct ObjectInfo {
    ObjectType type = ObjectType::Null;
    engine::Ref<engine::GameObject> template_;

    void Fields(engine::FieldVisitor& v) {
        v("type", type);
        v("template", template_);
    }
};

class SpawnerTable : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    SpawnerType MySpawnerType() const { return spawnerType; }
    const std::vector<ObjectInfo>& InfoList() const { return infoList; }

    // The first row of that kind, or null.
    const ObjectInfo* GetObjectInfo(ObjectType type) const;

    SpawnerType spawnerType = SpawnerType::MapObject;
    std::vector<ObjectInfo> infoList;
};

}  // namespace Tavrin
