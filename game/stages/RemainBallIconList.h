#pragma once
// The two ball icons of a bonus level: they pop in one after another when the
// level starts, and a used ball dims one (the second icon first).

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/UIParts.h"

class RemainBallIcon : public Tavrin::ImageParts {
public:
    // Grows from nothing to 1.2 and settles at 1.
    void PopIn();
};

class RemainBallIconList : public Tavrin::UIParts {
public:
    static constexpr int32_t IconCount = 2;

    void Fields(engine::FieldVisitor& v) override;

    void Prepare();
    void OnUse(int32_t remainCount);

    const std::vector<engine::Ref<RemainBallIcon>>& DotList() const { return dotList; }

    // Designer-set.
    engine::Ref<Tavrin::Spawner> remainBallIconSpawner;

private:
    engine::Routine ShowInTurn();

    std::vector<engine::Ref<RemainBallIcon>> dotList;
};
