/*
 * Keeps a list of audio sources on child objects and plays clips through them. Play picks a player
 * by kind, sets its clip, pitch and placement, and returns the player's id, which Stop and
 * SetUpThreeDSound use to find it again. The id is also the player's index in the list, so entries
 * must keep their order and stay in place. It names a player and not a single play: a reused
 * player keeps its id.
 */
#include "feedback/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Config.h"

namespace Tavrin {

void SoundManager::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("maxSEAudioCount", maxSEAudioCount);
    v("maxBGMAudioCount", maxBGMAudioCount);
    v("musicalScaleList", musicalScaleList);
}

void SoundManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
}

float SoundManager::PitchOf(int32_t musicalScale) const {
    if (musicalScaleList.empty()) return 1.0f;
    // The note is held to 0..6 and to the list's length; its entry is a number of semitones, 12 to
    // the octave. With the default list, note 4 gives 7 semitones and a ratio of 2^(7/12), about
    // 1.5, and note 9 is read as note 6.
    const int32_t last = std::min<int32_t>(6, static_cast<int32_t>(musicalScaleList.size()) - 1);
    const int32_t note = std::clamp(musicalScale, 0, last);
    return std::pow(2.0f, static_cast<float>(musicalScaleList[static_cast<size_t>(note)]) / 12.0f);
}

int32_t SoundManager::Play(SoundType type, engine::AudioClip* clip, Space space, int32_t musicalScale, float volume) {
    return Play(type, clip, nullptr, space, musicalScale, volume);
}

int32_t SoundManager::Play(SoundType type, engine::AudioClip* clip, engine::Transform* trackingTarget, Space space,
                           int32_t musicalScale, float volume) {
    // A missing clip or switched-off sound is refused before GetAudio, so a refused play makes no
    // player.
    if (!clip) return -1;
    Config* config = Config::Instance();
    if (!config || !config->CanPlaySound()) return -1;
    Audio* audio = GetAudio(type);
    engine::AudioSource* source = audio ? audio->MyAudio.get() : nullptr;
    if (!source) return -1;
    // PlayOneShot gets the clip directly; the source's own clip is set so that Stop can match the
    // player by clip name.
    source->SetClip(clip);
    source->pitch = PitchOf(musicalScale);
    // A reused player may have been placed the other way before, so the blend is set in both
    // cases.
    if (space == Space::TwoD) {
        source->SetSpatialBlend(0.0f);
    } else {
        source->SetSpatialBlend(1.0f);
        // Without the Doppler effect, movement does not bend the note's pitch.
        source->SetDopplerLevel(0.0f);
        source->maxDistance = ThreeDMaxDistance;
        source->rolloffMode = engine::AudioRolloffMode::Custom;
    }
    if (trackingTarget) {
        if (!audio->tracker) audio->tracker.Reset(source->gameObject()->AddComponent<TargetTracker>());
        TargetTracker* tracker = audio->tracker.get();
        // Stop disables the tracker, so a reused player needs it enabled again.
        tracker->SetEnabled(true);
        tracker->UpdateIsSyncDirection(false);
        tracker->UpdateTargetInTheMoment(trackingTarget);
        tracker->UpdateIsTrack(true);
    }
    source->PlayOneShot(clip, volume);
    return audio->UniqueId;
}

void SoundManager::Stop(SoundType type, const std::string& clipName, int32_t id) {
    Audio* chosen = nullptr;
    for (Audio& audio : soundList) {
        engine::AudioSource* source = audio.MyAudio.get();
        if (audio.Type != type || !source || !source->isPlaying()) continue;
        if (!source->clip() || source->clip()->name() != clipName) continue;
        if (id == -1) {
            // With id -1, of two matches at 0.4 s and 1.2 s the second is stopped.
            if (!chosen || source->time() > chosen->MyAudio->time()) chosen = &audio;
        } else if (audio.UniqueId == id) {
            chosen = &audio;
            break;
        }
    }
    if (!chosen) return;
    chosen->MyAudio->Stop();
    if (TargetTracker* tracker = chosen->tracker.get()) {
        tracker->UpdateIsTrack(false);
        tracker->SetEnabled(false);
    }
}

// Call this after Play, not before: a 3D play sets the Doppler level and maximum distance itself
// and would overwrite these values. The spatial blend stays as Play left it.
bool SoundManager::SetUpThreeDSound(int32_t audioId, float dopplerLevel, float spread, float maxDistance) {
    Audio* audio = GetAudio(audioId);
    engine::AudioSource* source = audio ? audio->MyAudio.get() : nullptr;
    if (!source) return false;
    source->SetDopplerLevel(std::clamp(dopplerLevel, 0.0f, 5.0f));
    source->SetSpread(std::clamp(spread, 0.0f, 360.0f));
    source->maxDistance = maxDistance;
    source->rolloffMode = engine::AudioRolloffMode::Custom;
    return true;
}

bool SoundManager::HasAudio(SoundType type) const { return CountOf(type) > 0; }

int32_t SoundManager::CountOf(SoundType type) const {
    return static_cast<int32_t>(
        std::count_if(soundList.begin(), soundList.end(), [type](const Audio& a) { return a.Type == type; }));
}

SoundManager::Audio* SoundManager::GetAudio(SoundType type) {
    // The pool grows before it reuses. With a limit of 7, the first seven effects each get a new
    // player even if earlier ones are idle; the eighth takes a silent one, or else the one with
    // the lowest playback time. A limit of 0 or less counts as 1. Null comes back only when the
    // pool is full and no player of the kind still has its source.
    const int32_t limit = type == SoundType::BGM ? maxBGMAudioCount : maxSEAudioCount;
    if (CountOf(type) < std::max(1, limit)) return &MakeAudio(type);
    Audio* least = nullptr;
    for (Audio& audio : soundList) {
        engine::AudioSource* source = audio.MyAudio.get();
        if (audio.Type != type || !source) continue;
        if (!source->isPlaying()) return &audio;
        if (!least || source->time() < least->MyAudio->time()) least = &audio;
    }
    return least;
}

SoundManager::Audio* SoundManager::GetAudio(int32_t uniqueId) {
    if (uniqueId < 0 || uniqueId >= static_cast<int32_t>(soundList.size())) return nullptr;
    Audio& audio = soundList[static_cast<size_t>(uniqueId)];
    if (audio.UniqueId != uniqueId) {
        engine::Log::Error("error. can't get audio. id:" + std::to_string(uniqueId));
        return nullptr;
    }
    return &audio;
}

SoundManager::Audio& SoundManager::MakeAudio(SoundType type) {
    engine::GameObject* go = engine::GameObject::Create(type == SoundType::BGM ? "BGM" : "SE");
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = type == SoundType::BGM;
    Audio audio;
    // Taken before the push, so it equals the new entry's index. The push may move the whole list,
    // so Audio pointers obtained earlier must not be used after it.
    audio.UniqueId = static_cast<int32_t>(soundList.size());
    audio.Type = type;
    audio.MyAudio.Reset(source);
    soundList.push_back(audio);
    return soundList.back();
}

}  // namespace Tavrin
