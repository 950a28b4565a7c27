/*
 * Finds or creates the game's sound manager and plays sound kinds by turning them into clips.
 * Awake records the first live instance, Instance prefers that record over a scene search, and
 * OnDestroy clears it.
 */
#include "feedback/ThisSoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ThisSoundManager)

namespace {

engine::Ref<ThisSoundManager>& Live() {
    static engine::Ref<ThisSoundManager> live;
    return live;
}

}  // namespace

ThisSoundManager* ThisSoundManager::Instance() {
    if (ThisSoundManager* live = Live().get()) return live;
    if (ThisSoundManager* found = engine::FindObjectOfType<ThisSoundManager>()) {
        // The object may be found before its own Awake has run, so this makes sure it is set up
        // before use.
        engine::Runtime::Get().EnsureAwake(found);
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("ThisSoundManager");
    return go->AddComponent<ThisSoundManager>();
}

void ThisSoundManager::Fields(engine::FieldVisitor& v) {
    SoundManager::Fields(v);
    v("soundTable", soundTable);
}

void ThisSoundManager::Awake() {
    SoundManager::Awake();
    if (!Live()) Live().Reset(this);
}

void ThisSoundManager::OnDestroy() {
    // Another instance being destroyed must not clear the record of the live one.
    if (Live().get() == this) Live().Reset();
}

int32_t ThisSoundManager::Play(AudioClipType clipType, Tavrin::SoundType type, Space space, int32_t musicalScale,
                               float volume) {
    const SoundTable* table = soundTable.get();
    engine::AudioClip* clip = table ? table->GetSound(clipType) : nullptr;
    // A null clip is passed on, and the base Play turns it into -1.
    return Play(type, clip, space, musicalScale, volume);
}
