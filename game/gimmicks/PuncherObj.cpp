/*
 * Drives the glove and its spring from one endless routine. Start hands the glove its power and
 * launches Punch, which waits and calls Stretch in turn to extend and to pull back. Stretch only
 * starts the movements, so the waits in Punch alone set the rhythm.
 */
#include "game/gimmicks/PuncherObj.h"

#include "engine/core/Vector3.h"
#include "framework/environment/EnvironmentManager.h"

void PuncherObj::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("duration", duration);
    v("distance", distance);
    v("punchPower", punchPower);
    v("lateTime", lateTime);
    v("gloveObj", gloveObj);
    v("springObj", springObj);
    v("stand", stand);
    v("springRenderers", springRenderers);
}

void PuncherObj::Start() {
    if (auto* environment = EnvironmentManager::Instance()) {
        if (engine::Material* block = environment->BlockMat())
            if (stand) stand->SetSharedMaterial(block);
        if (engine::Material* spring = environment->PunchSpringMat())
            for (const auto& renderer : springRenderers)
                if (renderer) renderer->SetSharedMaterial(spring);
    }
    // Replaces whatever power was set on the glove itself.
    if (PunchGlove* glove = gloveObj.get()) glove->power = punchPower;
    punchCor = StartRoutine(Punch());
}

// Moves glove and spring over the same time so that they stay together. With distance 3 the glove
// goes from x = 1.6 to 4.8 while the spring's z scale goes from 1 to 3; out = false runs both
// backwards.
void PuncherObj::Stretch(bool out) {
    // The glove moves along the x axis of its own parent frame.
    const engine::Vector3 direction = engine::Vector3::right;
    const engine::Vector3 rest = engine::Vector3::one;
    const engine::Vector3 stretched{1.0f, 1.0f, distance};
    const engine::Vector3 near = direction * kArmLength;
    const engine::Vector3 far = direction * (distance * kArmLength);
    if (PunchGlove* glove = gloveObj.get()) {
        // The glove pushes during the stretch and the hold, and stops pushing as soon as the
        // return begins.
        glove->isPunch = out;
        glove->MoveLocalPos(out ? near : far, out ? far : near, kPunchTime);
    }
    if (Tavrin::MapObject* spring = springObj.get())
        spring->ChangeScale(out ? rest : stretched, out ? stretched : rest, kPunchTime);
}

engine::Routine PuncherObj::Punch() {
    if (lateTime > 0.0f) co_await engine::Seconds{lateTime};
    for (;;) {
        co_await engine::Seconds{duration};
        Stretch(true);
        // This second includes the 0.175 s stretch, so the glove stays fully out for about 0.825
        // s.
        co_await engine::Seconds{kHoldTime};
        Stretch(false);
    }
}
