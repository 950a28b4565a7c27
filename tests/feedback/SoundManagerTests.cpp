/*
 * Exercises the sound manager with short generated clips instead of assets. A play request names a
 * kind, which the table turns into a clip, or passes a clip directly; the manager then picks a
 * player and returns its id, or -1 when nothing plays. Ids index one list of players shared by
 * effects and music. The tests advance frames to move playback on and then look at the chosen
 * player's audio source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "feedback/ThisSoundManager.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/core/Config.h"

using fwtest::FrameworkTest;
using Tavrin::SoundManager;
using Tavrin::SoundType;

namespace {

// One channel at 8000 samples a second, so 0.05 s gives 400 samples. The constant level is
// irrelevant: the tests read playback state, not sound.
std::unique_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f), 0.25f);
    return engine::AudioClip::Create(name, 1, 8000, samples);
}

class SoundTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        knock_ = Clip("knock", 1.0f);
        cut_ = Clip("cut", 1.0f);
        blip_ = Clip("blip", 0.05f);
        table_ = std::make_unique<SoundTable>();
        table_->soundList = {{AudioClipType::Knock, knock_.get()}, {AudioClipType::Cut, cut_.get()}};
        engine::GameObject* go = engine::GameObject::Create("ThisSoundManager");
        // The object stays inactive until the table is assigned, so the manager does not wake
        // without it.
        go->SetActive(false);
        sound_ = go->AddComponent<ThisSoundManager>();
        sound_->soundTable = table_.get();
        go->SetActive(true);
        Tavrin::Config::Instance()->SetCanPlaySound(true);
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        // Freed after the base teardown, because the manager points to the table and the table to
        // the clips, all without owning them.
        table_.reset();
        knock_.reset();
        cut_.reset();
        blip_.reset();
    }
    int PlayKnock() { return sound_->Play(AudioClipType::Knock, SoundType::SE, SoundManager::Space::TwoD, 0, 0.6f); }

    std::unique_ptr<engine::AudioClip> knock_, cut_, blip_;
    std::unique_ptr<SoundTable> table_;
    ThisSoundManager* sound_ = nullptr;
};

}  // namespace

TEST_F(SoundTest, SwitchedOffPlaysNothingAndMakesNoPlayer) {
    Tavrin::Config::Instance()->SetCanPlaySound(false);
    EXPECT_EQ(PlayKnock(), -1);
    // The switch is checked before a player is made, so a muted game does not collect idle audio
    // sources.
    EXPECT_FALSE(sound_->HasAudio(SoundType::SE));
}

TEST_F(SoundTest, KindWithoutAClipPlaysNothing) {
    // Explode is not in the fixture's table, so there is no clip to play.
    EXPECT_EQ(sound_->Play(AudioClipType::Explode, SoundType::SE, SoundManager::Space::TwoD, 0, 0.4f), -1);
    EXPECT_FALSE(sound_->HasAudio(SoundType::SE));
}

TEST_F(SoundTest, PlayersAreChildrenNamedAfterTheirKind) {
    const int id = PlayKnock();
    ASSERT_EQ(id, 0);
    SoundManager::Audio* audio = sound_->GetAudio(id);
    ASSERT_NE(audio, nullptr);
    engine::AudioSource* source = audio->MyAudio.get();
    EXPECT_EQ(source->gameObject()->name(), "SE");
    EXPECT_EQ(source->transform()->parent(), sound_->transform());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->spatialBlend(), 0.0f);
    const int music = sound_->Play(SoundType::BGM, cut_.get(), SoundManager::Space::TwoD, 0, 1.0f);
    EXPECT_EQ(music, 1) << "ids are places in the one list of players";
    // Music loops while effects play once; the sound type decides this, not the clip.
    EXPECT_TRUE(sound_->GetAudio(music)->MyAudio->loop);
    EXPECT_EQ(sound_->GetAudio(7), nullptr);
    // Ids outside the list give null instead of reading past it, which covers the -1 of a failed
    // play.
    EXPECT_EQ(sound_->GetAudio(-1), nullptr);
}

TEST_F(SoundTest, EighthEffectReusesTheLeastAdvancedPlayer) {
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(PlayKnock(), i);
        // A frame between plays gives each player a different position. The eighth request then
        // takes player 6, the last started, and not player 0, which is furthest along.
        Frames(1);
    }
    EXPECT_EQ(sound_->CountOf(SoundType::SE), 7);
    EXPECT_EQ(PlayKnock(), 6) << "every player is busy: the newest play is the least far along";
    EXPECT_EQ(sound_->CountOf(SoundType::SE), 7);
}

TEST_F(SoundTest, FreePlayerIsReusedFirst) {
    sound_->Play(SoundType::SE, blip_.get(), SoundManager::Space::TwoD, 0, 1.0f);
    for (int i = 1; i < 7; ++i) PlayKnock();
    // The frames outlast the 0.05 s blip but not the 1 s knocks, so player 0 is the only free one.
    Frames(12);
    EXPECT_FALSE(sound_->GetAudio(0)->MyAudio->isPlaying());
    EXPECT_EQ(PlayKnock(), 0);
}

TEST_F(SoundTest, NotesOfTheMajorScaleSetThePitch) {
    // Each pair is a note of the scale and its semitones above the base. Notes out of range are
    // clamped: 9 plays as the top note, 6, and -2 as note 0. Each semitone multiplies the pitch by
    // the twelfth root of 2, so note 2, at 4 semitones, gives about 1.26.
    for (auto [note, semitones] : {std::pair{0, 0}, {1, 2}, {2, 4}, {3, 5}, {6, 11}, {9, 11}, {-2, 0}}) {
        const int id = sound_->Play(AudioClipType::Knock, SoundType::SE, SoundManager::Space::TwoD, note, 1.0f);
        ASSERT_GE(id, 0);
        EXPECT_NEAR(sound_->GetAudio(id)->MyAudio->pitch, std::pow(2.0f, semitones / 12.0f), 1e-5f) << "note " << note;
        Frames(1);
    }
}

TEST_F(SoundTest, SpatialPlayFollowsItsTarget) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({3, 4, 0});
    const int id = sound_->Play(SoundType::SE, knock_.get(), target->transform(), SoundManager::Space::ThreeD, 0, 1.0f);
    engine::AudioSource* source = sound_->GetAudio(id)->MyAudio.get();
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->dopplerLevel(), 0.0f);
    EXPECT_EQ(source->maxDistance, 20.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Custom);
    target->transform()->SetPosition({5, 1, 0});
    Frames(60);
    // The wide tolerance lets the source trail behind its target instead of matching it exactly.
    EXPECT_NEAR((source->transform()->position() - engine::Vector3(5, 1, 0)).magnitude(), 0.0f, 0.5f);
    // Doppler and spread are clamped to their limits, 9 to 5 and 400 to 360, while the distance of
    // 35 is taken as given.
    EXPECT_TRUE(sound_->SetUpThreeDSound(id, 9.0f, 400.0f, 35.0f));
    EXPECT_EQ(source->dopplerLevel(), 5.0f);
    EXPECT_EQ(source->spread(), 360.0f);
    EXPECT_EQ(source->maxDistance, 35.0f);
    EXPECT_FALSE(sound_->SetUpThreeDSound(42, 0, 0, 1));
}

TEST_F(SoundTest, StopWithoutAnIdStopsTheFurthestAlong) {
    const int first = PlayKnock();
    Frames(5);
    const int second = PlayKnock();
    Frames(1);
    // An id of -1 lets the manager choose, but only among players whose clip has the given name.
    sound_->Stop(SoundType::SE, "cut", -1);
    EXPECT_TRUE(sound_->GetAudio(first)->MyAudio->isPlaying()) << "no player plays a clip of that name";
    sound_->Stop(SoundType::SE, "knock", -1);
    EXPECT_FALSE(sound_->GetAudio(first)->MyAudio->isPlaying());
    EXPECT_TRUE(sound_->GetAudio(second)->MyAudio->isPlaying());
    // With an id given, that very player is stopped.
    sound_->Stop(SoundType::SE, "knock", second);
    EXPECT_FALSE(sound_->GetAudio(second)->MyAudio->isPlaying());
}

TEST_F(SoundTest, OnDemandCopyHasNoTableAndPlaysNothing) {
    // Destroyed at once, so that Instance cannot find the fixture's manager and has to make one.
    // From here on sound_ must not be used.
    engine::Object::DestroyImmediate(sound_->gameObject());
    ThisSoundManager* made = ThisSoundManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Play(AudioClipType::Knock, SoundType::SE, SoundManager::Space::TwoD, 0, 0.6f), -1);
}
