#pragma once
// The row of page dots under the garage's pages: the current page's dot white.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/UIParts.h"

class TabDot : public Tavrin::UIParts {
public:
    static constexpr engine::Color kOffColor{0.5f, 0.5f, 0.5f, 1.0f};

    TabDot() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // maxCount dots from the spawner, in order.
    void Prepare(int maxCount);
    void UpdateState(int currentIdx);

    const std::vector<engine::Ref<Tavrin::ImageParts>>& Dots() const { return dotList; }

    // Designer-set.
    engine::Ref<Tavrin::Spawner> spawner;

private:
    std::vector<engine::Ref<Tavrin::ImageParts>> dotList;
};
