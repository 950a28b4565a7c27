// Sources, one-shots and 3D volume, heard through the null backend's record.

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "../render/RenderTestSupport.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::NullAudioBackend;

// Plays a generated tone through AudioSource and checks what reaches the backend, so no sound
// device is needed. The fixture installs a fresh NullAudioBackend for each test and keeps a shared
// handle to it. Tests set up a source, play the clip, step frames, and then compare the recorded
// volume, pitch and pan or ask the source whether it still plays. Plays are recorded in order, so
// index 0 is the first play of that test. The last test leaves playback aside and takes the clip
// through a WAV file.
class AudioPlayback : public presentation_test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        backend = std::make_shared<NullAudioBackend>();
        engine::AudioSystem::SetBackend(backend);
        // 44100 / 2 = 22050 samples of one channel. The frame counts in the tests are chosen
        // around this length of 0.5 s.
        std::vector<float> tone(44100 / 2);  // half a second
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
        clip = AudioClip::Create("knock", 1, 44100, tone);
    }
    AudioSource* Source(const char* name) {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        // Keeps the record down to the plays that a test asks for itself.
        s->playOnAwake = false;
        return s;
    }
    std::shared_ptr<NullAudioBackend> backend;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(AudioPlayback, OneShotsOverlapAndAreRecorded) {
    AudioSource* se = Source("SE");
    se->SetVolume(0.8f);
    se->PlayOneShot(clip.get(), 0.5f);
    Frame(6);
    se->PlayOneShot(clip.get());
    ASSERT_EQ(backend->plays().size(), 2u);
    EXPECT_EQ(backend->plays()[0].clip, "knock");
    // The one-shot's scale multiplies the source's volume: 0.8 × 0.5 = 0.4. The second play uses
    // no scale and stays at 0.8.
    EXPECT_FLOAT_EQ(backend->plays()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(backend->plays()[1].volume, 0.8f);
    EXPECT_TRUE(se->isPlaying());
    // The newest play's position answers time: it has only just started.
    EXPECT_FLOAT_EQ(se->time(), 0.0f);
    // 40 frames are about 0.67 s, longer than the clip, so the later one-shot has run out as well.
    Frame(40);
    EXPECT_FALSE(se->isPlaying());
}

TEST_F(AudioPlayback, PositionRunsWithPitchAndIgnoresTheTimeScale) {
    AudioSource* s = Source("BGM");
    s->SetClip(clip.get());
    s->pitch = std::pow(2.0f, 12.0f / 12.0f);  // an octave up: twice as fast
    // A stopped game clock must not hold the sound back; only real frame time moves it.
    engine::Time::SetTimeScale(0.0f);
    s->Play();
    Frame(7);
    // Six of the seven frames count towards the position: 6 / 60 × 2 = 0.2 s into the clip.
    EXPECT_NEAR(s->time(), 6.0f / 60.0f * 2.0f, 1e-4f);
    // 17 frames in all are about 0.28 s, just past the 0.25 s that the clip lasts at this pitch.
    Frame(10);
    EXPECT_FALSE(s->isPlaying());  // 0.5 s at double speed is over after 0.25 s
    EXPECT_FLOAT_EQ(backend->plays()[0].pitch, 2.0f);
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioPlayback, LoopingClipKeepsPlayingAndStopEndsIt) {
    AudioSource* s = Source("BGM");
    s->SetClip(clip.get());
    s->loop = true;
    s->Play();
    // 1.5 s is three times the clip's length; without the loop it would have ended long ago.
    Frame(90);
    EXPECT_TRUE(s->isPlaying());
    // The position wraps round and stays below the clip's length instead of adding up.
    EXPECT_LT(s->time(), 0.5f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->stopped().size(), 1u);
}

TEST_F(AudioPlayback, DisablingTheSourceSilencesIt) {
    AudioSource* s = Source("SE");
    s->PlayOneShot(clip.get());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Turning the object on again doesn't bring the old sound back, and a null clip starts
    // nothing; the check below needs both to hold.
    s->gameObject()->SetActive(true);
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioPlayback, SpatialSoundFadesWithDistanceAndPansToItsSide) {
    auto* listener = GameObject::Create("Listener");
    listener->AddComponent<engine::AudioListener>();
    AudioSource* s = Source("3D");
    s->SetSpatialBlend(1.0f);
    s->rolloffMode = engine::AudioRolloffMode::Linear;
    s->minDistance = 1.0f;
    s->maxDistance = 21.0f;
    s->transform()->SetPosition({10, 0, 0});  // halfway out, to the right
    s->PlayOneShot(clip.get());
    ASSERT_EQ(backend->plays().size(), 1u);
    // Linear rolloff between the two distances: 1 − (10 − 1) / (21 − 1) = 0.55.
    EXPECT_NEAR(backend->plays()[0].volume, 0.55f, 1e-4f);
    // The source lies straight along +X from the listener, so the pan is fully to the right.
    EXPECT_NEAR(backend->plays()[0].pan, 1.0f, 1e-4f);
    s->SetSpread(180.0f);
    s->rolloffMode = engine::AudioRolloffMode::Custom;
    s->customRolloff = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
    s->PlayOneShot(clip.get());
    // The custom curve is read at distance over maxDistance: at 10 / 21 it gives about 0.76. The
    // minimum distance plays no part here.
    EXPECT_NEAR(backend->plays()[1].volume, 1.0f - 0.5f * 10.0f / 21.0f, 1e-4f);
    // A spread of 180 out of 360 degrees takes away half of the pan.
    EXPECT_NEAR(backend->plays()[1].pan, 0.5f, 1e-4f);
    // Flat sounds ignore where they are.
    s->SetSpatialBlend(0.0f);
    s->PlayOneShot(clip.get());
    EXPECT_FLOAT_EQ(backend->plays()[2].volume, 1.0f);
    EXPECT_FLOAT_EQ(backend->plays()[2].pan, 0.0f);
}

// Values outside the range are moved to its nearest end, not refused: 9 becomes 5, 400 becomes 360
// and −1 becomes 0.
TEST_F(AudioPlayback, SettingsAreClampedToTheirRanges) {
    AudioSource* s = Source("x");
    s->SetDopplerLevel(9);
    s->SetSpread(400);
    s->SetVolume(-1);
    EXPECT_FLOAT_EQ(s->dopplerLevel(), 5.0f);
    EXPECT_FLOAT_EQ(s->spread(), 360.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioPlayback, WavFilesRoundTrip) {
    const auto file = std::filesystem::temp_directory_path() / "ds_audio_test.wav";
    ASSERT_TRUE(clip->SaveWav(file));
    std::string error;
    auto back = AudioClip::LoadWav(file, error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->samples(), clip->samples());
    EXPECT_EQ(back->frequency(), 44100);
    // Compared without tolerance, so a round trip may not change a single sample.
    EXPECT_EQ(back->data(), clip->data());
    std::filesystem::remove(file);
    // Only the first four bytes of a header: the decoder has to report an error and return null
    // rather than read past the end.
    EXPECT_EQ(AudioClip::DecodeWav({'R', 'I', 'F', 'F'}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
