/*
 * Refresh picks a normal, a rich and a bonus colour set for the current level and builds the
 * materials from them. owned_ keeps the copies alive, while made_ holds what Get answers, indexed
 * by colour type and then slot. Set can put another material into made_ without touching owned_.
 * Awake has to find the environment before it calls Refresh, because the base materials and the
 * colour sets both come from it.
 */
#include "framework/environment/EnvironmentManager.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ShaderProperties.h"

using engine::Material;
using Tavrin::ColorInfo;

void EnvironmentManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("myEnvironment", myEnvironment);
}

void EnvironmentManager::Awake() {
    SingletonComponent::Awake();
    SetParent(Tavrin::GameStructureType::Manager);
    // An environment that is already assigned wins; the resource is loaded only when there is
    // none.
    if (!myEnvironment) myEnvironment.Reset(engine::Resources::Load<Tavrin::Environment>(kEnvironmentResource));
    Refresh();
}

std::unique_ptr<Material> EnvironmentManager::InitMat(const Material* base, const engine::Color& color) {
    auto made = std::make_unique<Material>(base);
    made->SetColor("_Color", color);
    return made;
}

// The id is checked, not wrapped: with 4 sets, id 4 gives null. The pointer leads into the
// schema's own list, so it is valid only as long as that list is unchanged.
const ColorInfo* EnvironmentManager::GetColorInfo(ColorType type, int id) const {
    const Tavrin::ColorSchema* schema = myEnvironment ? myEnvironment->MyColorSchema() : nullptr;
    if (!schema || id < 0) return nullptr;
    const std::vector<ColorInfo>* list = nullptr;
    switch (type) {
        case ColorType::Normal: list = &schema->normalColorList; break;
        case ColorType::Rich: list = &schema->crownColorList; break;
        case ColorType::Bonus: list = &schema->bonusColorList; break;
    }
    if (!list || static_cast<size_t>(id) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(id)];
}

Material* EnvironmentManager::CurrentRopeMat() const {
    const ColorInfo* first = GetColorInfo(ColorType::Normal, 0);
    return first ? first->ropeMat.get() : nullptr;
}

Material* EnvironmentManager::Get(Slot slot, ColorType type) const {
    const int t = Index(type);
    // Count is the length of the inner arrays, so using it as an index would read past their end.
    if (t < 0 || t > 2 || slot == Slot::Count) return nullptr;
    // Refresh makes no material of their own for these cases, so the lookup is redirected: a Bonus
    // punch spring reads made_[0][9].
    if (slot == Slot::PillarCenter || (slot == Slot::PunchSpring && type == ColorType::Bonus))
        return made_[Index(ColorType::Normal)][Index(slot)].get();
    return made_[t][Index(slot)].get();
}

// Only the reference is stored, so the caller keeps the material alive. The next Refresh replaces
// it for the slots it makes.
void EnvironmentManager::Set(Slot slot, ColorType type, Material* material) {
    const int t = Index(type);
    if (t < 0 || t > 2 || slot == Slot::Count) return;
    made_[t][Index(slot)].Reset(material);
}

void EnvironmentManager::Make(Slot slot, ColorType type, const Material* base, const ColorInfo* set,
                              engine::Color ColorInfo::*color) {
    // Assigning to owned destroys the copy from the previous Refresh. Pointers obtained from Get
    // before that are then dangling, so users must ask again.
    auto& owned = owned_[Index(type)][Index(slot)];
    // Without a colour set the stage still gets its base material, untinted.
    owned = set ? InitMat(base, set->*color) : std::make_unique<Material>(base);
    made_[Index(type)][Index(slot)].Reset(owned.get());
}

void EnvironmentManager::Refresh() {
    const int level = Tavrin::GameProgress::CurrentLevel();
    const Tavrin::Environment* env = myEnvironment.get();
    const Tavrin::ColorSchema* schema = env ? env->MyColorSchema() : nullptr;
    const int n = schema ? static_cast<int>(schema->normalColorList.size()) : 0;
    const int m = schema ? static_cast<int>(schema->crownColorList.size()) : 0;
    // With 4 normal and 5 crown sets, level 14 picks normal set (14 / 3) % 4 = 0 and crown set 14
    // % 5 = 4. The tests on n and m avoid a division by zero; an empty list then gives null from
    // GetColorInfo.
    const ColorInfo* sets[3] = {
        GetColorInfo(ColorType::Normal, n > 0 ? (level / 3) % n : level / 3),
        GetColorInfo(ColorType::Rich, m > 0 ? level % m : level),
        GetColorInfo(ColorType::Bonus, 0),
    };
    static const char* const kSetNames[3] = {"normal", "rich", "bonus"};
    for (int t = 0; t < 3; ++t)
        if (!sets[t])
            engine::Log::Warning(std::string("EnvironmentManager: no ") + kSetNames[t] + " colour set for level " +
                                 std::to_string(level) + "; base materials stay untinted");

    // Each row ties a slot to the getter of its base material and to the colour that tints it, so
    // one loop makes 7 x 3 = 21 copies.
    struct Tinted {
        Slot slot;
        Material* (Tavrin::Environment::*base)() const;
        engine::Color ColorInfo::*color;
    };
    static const Tinted kTinted[] = {
        {Slot::Block, &Tavrin::Environment::BlockMat, &ColorInfo::blockColor},
        {Slot::Hook, &Tavrin::Environment::HookMat, &ColorInfo::hookColor},
        {Slot::Cube, &Tavrin::Environment::CubeMat, &ColorInfo::cubeColor},
        {Slot::Balloon, &Tavrin::Environment::BalloonMat, &ColorInfo::balloonColor},
        {Slot::Spring, &Tavrin::Environment::SpringMat, &ColorInfo::springColor},
        {Slot::SpringStand, &Tavrin::Environment::SpringStandMat, &ColorInfo::springStandColor},
        {Slot::Background, &Tavrin::Environment::BackgroundMat, &ColorInfo::backgroundColor},
    };
    for (const Tinted& tinted : kTinted) {
        const Material* base = env ? (env->*tinted.base)() : nullptr;
        for (int t = 0; t < 3; ++t) Make(tinted.slot, static_cast<ColorType>(t), base, sets[t], tinted.color);
    }
    const Material* punch = env ? env->PunchSpringMat() : nullptr;
    Make(Slot::PunchSpring, ColorType::Normal, punch, sets[0], &ColorInfo::punchSpringColor);
    Make(Slot::PunchSpring, ColorType::Rich, punch, sets[1], &ColorInfo::punchSpringColor);
    Make(Slot::PillarCenter, ColorType::Normal, env ? env->PillarCenterMat() : nullptr, sets[0],
         &ColorInfo::pillarCenterColor);

    const Material* car = env ? env->CarMat() : nullptr;
    // The car differs by texture instead of colour, so it does not go through Make. Without a
    // colour set its copy is left as it was made.
    for (int t = 0; t < 3; ++t) {
        auto& owned = owned_[t][Index(Slot::Car)];
        owned = std::make_unique<Material>(car);
        if (sets[t]) owned->SetTexture("_MainTex", sets[t]->carTex.get());
        made_[t][Index(Slot::Car)].Reset(owned.get());
    }

    // The rope does not follow the level. The copy replaces any material given to SetRopeMat
    // earlier.
    ropeOwned_ = std::make_unique<Material>(CurrentRopeMat());
    ropeMat_.Reset(ropeOwned_.get());
}
