#pragma once
// The shop screen: it opens the garage and keeps swipes from cutting ropes
// while it is shown. The garage's models are drawn between the game's own
// canvas and the overlay canvases, so stage hints on overlay canvases are
// switched off while the shop covers the play area (ads and banners, which
// sort above kCoverBelowOrder, stay). The cutter lives above this folder, so it is reached
// as a plain behaviour (switched off while the shop is open) unless the game
// installs a finer cut-state handler; without one the cutting line is put
// away with the cutter, so a stroke begun by the tap that opened the shop
// does not stay drawn.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/panels/Panel.h"
#include "game/skins/Garage.h"

namespace Tavrin::Skin {

class ShopPanel : public Panel {
public:
    // Answers true when it switched the given cutter itself; otherwise the
    // panel switches the cutter behaviour and hides the line.
    using CutStateHandler = std::function<bool(engine::Behaviour* cutter, bool cut)>;
    static constexpr int kCoverBelowOrder = 900;

    static void SetCutStateHandler(CutStateHandler handler) { Handler() = std::move(handler); }

    void Fields(engine::FieldVisitor& v) override;
    // The garage shows and hides its own parts: they are not the panel's.
    void Awake() override;
    // Does not run the base: the garage is the screen.
    void Activate() override;
    void Deactivate() override;

    // Leaves the garage: the level is built anew with the skins chosen.
    void OnTapClose();

    // Designer-set.
    engine::Ref<engine::Behaviour> fixCutter;
    engine::Ref<Garage> garage;
    engine::Ref<UIParts> cuttingLine;

private:
    static CutStateHandler& Handler() {
        static CutStateHandler handler;
        return handler;
    }
    void UpdateCutState(bool cut);
    void CoverOverlays();
    void UncoverOverlays();

    std::vector<engine::Ref<engine::Canvas>> covered;
};

}  // namespace Tavrin::Skin
