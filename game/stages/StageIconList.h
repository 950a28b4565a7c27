#pragma once
// The row of stage icons of a normal level: one per stage from the spawner,
// the crown icon last for the level's final stage.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/UIParts.h"
#include "game/stages/StageIcon.h"

class StageIconList : public Tavrin::UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;

    void Prepare(int32_t maxCount);
    // Marks stage i cleared.
    void OnClear(int32_t i);
    // Entry i white, the others grey.
    void UpdateState(int32_t i);

    const std::vector<engine::Ref<StageIcon>>& DotList() const { return dotList; }

    // Designer-set.
    engine::Ref<Tavrin::Spawner> stageIconSpawner;
    engine::Ref<StageIcon> crownIcon;

private:
    std::vector<engine::Ref<StageIcon>> dotList;
};
