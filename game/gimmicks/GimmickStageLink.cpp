/*
 * Keeps the two sets of callbacks that the stage layer installs and forwards the gimmicks' calls
 * to them. Each forwarding call tests its own callback first, so a missing one turns a question
 * into false or null and an action into nothing.
 */
#include "game/gimmicks/GimmickStageLink.h"

#include <utility>

#include "engine/core/Vector3.h"

namespace {

// Built on the first call, so a link can be installed even during static initialisation, whatever
// order the source files are initialised in.
GimmickStageLink::StageLink& Stage() {
    static GimmickStageLink::StageLink link;
    return link;
}

GimmickStageLink::PinLink& Pins() {
    static GimmickStageLink::PinLink link;
    return link;
}

}  // namespace

// Replaces the whole set: a callback left empty in the new link is cleared, not kept from the old
// one.
void GimmickStageLink::SetStageLink(StageLink link) { Stage() = std::move(link); }
void GimmickStageLink::SetPinLink(PinLink link) { Pins() = std::move(link); }
const GimmickStageLink::StageLink& GimmickStageLink::GetStageLink() { return Stage(); }
const GimmickStageLink::PinLink& GimmickStageLink::GetPinLink() { return Pins(); }

bool GimmickStageLink::CanHideLuckyBox() { return Stage().canHideLuckyBox && Stage().canHideLuckyBox(); }

void GimmickStageLink::GetLuckyBox() {
    if (Stage().getLuckyBox) Stage().getLuckyBox();
}

bool GimmickStageLink::HasChestKey() { return Stage().hasChestKey && Stage().hasChestKey(); }

void GimmickStageLink::GetChestKey() {
    if (Stage().getChestKey) Stage().getChestKey();
}

engine::Behaviour* GimmickStageLink::TargetOf(engine::Collider& collider) {
    return Pins().targetOf ? Pins().targetOf(collider) : nullptr;
}

void GimmickStageLink::Knock(engine::Behaviour& target, const engine::Vector3& direction, float power) {
    if (Pins().knock) Pins().knock(target, direction, power);
}
