#pragma once
// Picks one colour set per colour type at each scene load (the normal set
// changes every three levels, the rich one every level) and makes one tinted
// copy of each base material per type. Stage objects ask for their material;
// the answer follows the colour type of the stage being built.

#include <array>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "framework/core/GameProgress.h"
#include "framework/core/SingletonComponent.h"
#include "framework/environment/ColorType.h"
#include "framework/environment/Environment.h"

class EnvironmentManager : public Tavrin::SingletonComponent<EnvironmentManager> {
public:
    static constexpr const char* kEnvironmentResource = "zorbel/Environment";

    enum class Slot : int { Block, Hook, Cube, Car, Balloon, SpringStand, Spring, Background, PillarCenter,
                            PunchSpring, Count };

    EnvironmentManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Refresh();
    // A new material copied from base with "_Color" set to color.
    static std::unique_ptr<engine::Material> InitMat(const engine::Material* base, const engine::Color& color);
    // Entry id of the list of that type; null out of range or for other types.
    const Tavrin::ColorInfo* GetColorInfo(ColorType type, int id) const;
    // The first normal set's rope material.
    engine::Material* CurrentRopeMat() const;

    Tavrin::Environment* MyEnvironment() const { return myEnvironment.get(); }
    void SetMyEnvironment(Tavrin::Environment* e) { myEnvironment.Reset(e); }

    // The made material of a slot for a colour type (Bonus punch springs and
    // all pillar centres come from the normal set); null outside 0..2.
    engine::Material* Get(Slot slot, ColorType type) const;
    void Set(Slot slot, ColorType type, engine::Material* material);

#define ENV_TYPED(Name, slot)                                                                            \
    engine::Material* Name() const { return Get(Slot::slot, Tavrin::GameProgress::NextStageColorType()); } \
    engine::Material* Name(ColorType type) const { return Get(Slot::slot, type); }
    ENV_TYPED(BlockMat, Block)
    ENV_TYPED(HookMat, Hook)
    ENV_TYPED(CubeMat, Cube)
    ENV_TYPED(CarMat, Car)
    ENV_TYPED(BalloonMat, Balloon)
    ENV_TYPED(SpringStandMat, SpringStand)
    ENV_TYPED(SpringMat, Spring)
    ENV_TYPED(BackgroundMat, Background)
    ENV_TYPED(PunchSpringMat, PunchSpring)
    ENV_TYPED(PillarCenterMat, PillarCenter)
#undef ENV_TYPED

#define ENV_MADE(Prefix, type, Name, slot)                                                 \
    engine::Material* Prefix##Name() const { return made_[Index(type)][Index(Slot::slot)].get(); } \
    void Set##Prefix##Name(engine::Material* m) { Set(Slot::slot, type, m); }
#define ENV_MADE_ALL(Prefix, type)                        \
    ENV_MADE(Prefix, type, BlockMat, Block)               \
    ENV_MADE(Prefix, type, HookMat, Hook)                 \
    ENV_MADE(Prefix, type, CubeMat, Cube)                 \
    ENV_MADE(Prefix, type, CarMat, Car)                   \
    ENV_MADE(Prefix, type, BalloonMat, Balloon)           \
    ENV_MADE(Prefix, type, SpringStandMat, SpringStand)   \
    ENV_MADE(Prefix, type, SpringMat, Spring)             \
    ENV_MADE(Prefix, type, BackgroundMat, Background)
    ENV_MADE_ALL(Normal, ColorType::Normal)
    ENV_MADE_ALL(Crown, ColorType::Rich)
    ENV_MADE_ALL(Bonus, ColorType::Bonus)
    ENV_MADE(Normal, ColorType::Normal, PillarCenterMat, PillarCenter)
    ENV_MADE(Normal, ColorType::Normal, PunchSpringMat, PunchSpring)
    ENV_MADE(Crown, ColorType::Rich, PunchSpringMat, PunchSpring)
#undef ENV_MADE_ALL
#undef ENV_MADE

    engine::Material* RopeMat() const { return ropeMat_.get(); }
    void SetRopeMat(engine::Material* m) { ropeMat_ = m; }
    // Same for every colour type.
    engine::Material* RopeMat(ColorType /*type*/) const { return RopeMat(); }

    engine::Ref<Tavrin::Environment> myEnvironment;

private:
    static constexpr int Index(ColorType t) { return static_cast<int>(t); }
    static constexpr int Index(Slot s) { return static_cast<int>(s); }
    void Make(Slot slot, ColorType type, const engine::Material* base, const Tavrin::ColorInfo* set,
              engine::Color Tavrin::ColorInfo::*color);

    // Made materials (owned) and what the slots answer (possibly set from outside).
    std::array<std::array<std::unique_ptr<engine::Material>, static_cast<int>(Slot::Count)>, 3> owned_;
    std::array<std::array<engine::Ref<engine::Material>, static_cast<int>(Slot::Count)>, 3> made_;
    std::unique_ptr<engine::Material> ropeOwned_;
    engine::Ref<engine::Material> ropeMat_;
};
