/*
 * Adds a table of sound kinds, a shared instance and background music to the sound manager. A play
 * by kind becomes a play by clip, and the music is followed through the player id which that play
 * returned. UpdateMusic compares what is wanted with what is playing, so repeated calls do not
 * start a second loop.
 */
#include "feedback/ThisSoundManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/core/Config.h"

namespace {

engine::Ref<ThisSoundManager>& Live() {
    static engine::Ref<ThisSoundManager> live;
    return live;
}

}  // namespace

ThisSoundManager* ThisSoundManager::Instance() {
    if (ThisSoundManager* live = Live().get()) return live;
    if (ThisSoundManager* found = engine::FindObjectOfType<ThisSoundManager>()) {
        // The component may be found before its own Awake has run; waking it here means the caller
        // gets one that is set up.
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
    // The first to wake keeps the place; a later copy does not replace it.
    if (!Live()) Live().Reset(this);
}

void ThisSoundManager::Start() { UpdateMusic(); }

bool ThisSoundManager::HasSoundDevice() {
    // A device counts as open when the backend is anything but the null one.
    return dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::backend()) == nullptr;
}

void ThisSoundManager::PlayFeel(AudioClipType clipType, float volume) {
    if (HasSoundDevice()) Play(clipType, Tavrin::SoundType::SE, Space::TwoD, 0, volume);
}

void ThisSoundManager::UpdateMusic() {
    // Silent runs touch nothing here, not even the configuration.
    if (!HasSoundDevice() && musicId_ < 0) return;
    const Tavrin::Config* config = Tavrin::Config::Instance();
    const bool wanted = HasSoundDevice() && config && config->CanPlaySound();
    engine::AudioClip* clip = soundTable ? soundTable->GetSound(AudioClipType::Music) : nullptr;
    if (!clip) return;
    // The id is kept after a Stop, so the player itself is asked whether it still sounds. A
    // refused play leaves -1 here, and the next call tries again.
    const bool playing = musicId_ >= 0 && GetAudio(musicId_) && GetAudio(musicId_)->MyAudio &&
                         GetAudio(musicId_)->MyAudio->isPlaying();
    if (wanted && !playing) musicId_ = Play(Tavrin::SoundType::BGM, clip, Space::TwoD, 0, 0.55f);
    else if (!wanted && playing) Stop(Tavrin::SoundType::BGM, clip->name(), musicId_);
}

void ThisSoundManager::OnDestroy() {
    // A destroyed copy that is not the live one must leave the entry alone.
    if (Live().get() == this) Live().Reset();
}

int32_t ThisSoundManager::Play(AudioClipType clipType, Tavrin::SoundType type, Space space, int32_t musicalScale,
                               float volume) {
    const SoundTable* table = soundTable.get();
    // No table or no matching row gives a null clip, which the base class's Play answers with -1.
    engine::AudioClip* clip = table ? table->GetSound(clipType) : nullptr;
    return Play(type, clip, space, musicalScale, volume);
}
