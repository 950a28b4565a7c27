/*
 * Turns a praise request into a pooled text that animates itself. Praise places the text and
 * starts its slide and its growth together; the end of the slide starts Wobble, whose nested
 * callbacks run the remaining steps and finally deactivate the text. Nothing is stored here per
 * word, so words can overlap.
 */
#include "game/gimmicks/PraiseManager.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "framework/math/TavrinMath.h"
#include "framework/ui/TextParts.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

void PraiseManager::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("textSpawner", textSpawner);
}

void PraiseManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(Tavrin::GameStructureType::Manager);
}

Tavrin::TextParts* PraiseManager::Praise(const Vector3& worldPos, const std::string& str) {
    Tavrin::Spawner* spawner = textSpawner.get();
    engine::Transform* spawned = spawner ? spawner->Pop() : nullptr;
    auto* text = spawned ? spawned->gameObject()->GetComponent<Tavrin::TextParts>() : nullptr;
    // An unset spawner, a pool that yields nothing and an object without TextParts all end here,
    // and no word is shown.
    if (!text) return nullptr;

    const engine::Camera* camera = engine::Camera::main();
    const Vector3 s = camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
    // One draw sets both angles, so the tilt goes with the direction: 0 gives 70 and -10 degrees,
    // 0.5 straight up and level, 1 gives 110 and 10.
    const float r = engine::Random::value();
    const Vector2 dir = TavrinMath::DegToVec(90.0f + engine::Mathf::Lerp(-MaxTurn, MaxTurn, r));
    text->Rotate(Vector3(0.0f, 0.0f, engine::Mathf::Lerp(-MaxTextTurn, MaxTextTurn, r)));
    // The last use of a pooled text faded it to transparent, so it must be made opaque again.
    text->ChangeTextColor(Color::white);
    const Vector3 at = Vector3(s.x, s.y, spawned->position().z) + Vector3(dir.x, dir.y, 0.0f) * StartDistance;
    text->MovePosition(at);
    text->UpdateText(str);

    // The callbacks run later, when the text may be gone; they hold a Ref and test it instead of
    // keeping the raw pointer.
    engine::Ref<Tavrin::TextParts> part(text);
    // The slide outlasts the 0.3 s growth below, so Wobble does not begin its own scaling while
    // the text is still growing.
    text->MovePosition(text->MyAnchoredPos() + dir * SlideDistance, 0.4f, [part] {
        if (Tavrin::TextParts* t = part.get()) Wobble(*t);
    });
    text->ChangeScale(Vector3::zero, Vector3::one, 0.3f);
    return text;
}

void PraiseManager::Wobble(Tavrin::TextParts& text) {
    engine::Ref<Tavrin::TextParts> part(&text);
    text.ChangeScale(Vector3::one, Vector3(0.6f, 1.8f, 1.0f), 0.1f, [part] {
        if (!part) return;
        part->ChangeScale(Vector3(0.6f, 1.8f, 1.0f), Vector3::one, 0.1f, [part] {
            if (!part) return;
            // White to white changes nothing visible; it holds the word for half a second before
            // the fade. From the start of the slide the word lasts about 0.4 + 0.1 + 0.1 + 0.5 +
            // 0.3 = 1.4 s.
            part->ChangeTextColor(Color::white, Color::white, 0.5f, [part] {
                if (!part) return;
                part->ChangeTextColor(Color::white, Color(1.0f, 1.0f, 1.0f, 0.0f), 0.3f, [part] {
                    if (part) part->Deactivate();
                });
            });
        });
    });
}
