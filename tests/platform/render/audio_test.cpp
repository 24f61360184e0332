/*
 * Sound is checked from settings down to samples. The mixer turns decibel parameters into group
 * gains, a source combines those with its own volume, mute and distance, and it hands out voice
 * requests describing what should be heard. The clip bank builds the samples of each named sound,
 * and the voice mixer adds voices into an interleaved stereo buffer. No test needs a sound device,
 * because gains, requests and buffers are compared as numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip_bank.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register_audio_types.h"
#include "platform/audio/voice_mixer.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Decibels become a factor of 10^(dB/20), and a group's gain is its own factor times that of the
// master.
TEST(AudioMixerTest, DecibelParametersBecomeGroupGains) {
    AudioMixer mixer;
    // Starting at 1 makes sure the 0 read next was really written by GetFloat.
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Nonsense", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("Nonsense", db));

    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Effects"), 1.0f);
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
    // -20 dB is a factor of 0.1 and -6 dB one of 10^(-0.3), about 0.501, so Music ends up near
    // 0.05.
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.1f * 0.501187f, 1e-5f);
    EXPECT_NEAR(mixer.GroupGain("NoSuchGroup"), 0.501187f, 1e-5f) << "master only";
    ASSERT_TRUE(mixer.SetFloat("EffectsVolume", -80.0f));
    // -80 dB counts as full silence. The formula alone would leave 0.0001, which the comparison
    // with exactly 0 would reject.
    EXPECT_EQ(mixer.GroupGain("Effects"), 0.0f);
    mixer.Reset();
    EXPECT_FLOAT_EQ(mixer.GroupGain("Effects"), 1.0f);

    struct Case {
        float db, gain;
    };
    for (Case c : {Case{0, 1}, Case{6.0206f, 2}, Case{-40, 0.01f}, Case{-80, 0}, Case{-200, 0}}) {
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db;
    }
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
    // Zero gain has no finite decibel value, so the conversion returns the fixed silence level in
    // its place.
    EXPECT_EQ(AudioMixer::GainToDb(0.0f), AudioMixer::kSilenceDb);
}

// The listener's volume and pause are static and outlive a test, so the constructor sets them
// again each time.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        RegisterAudioTypes();
        source = GameObject::Create("Machine")->AddComponent<AudioSource>();
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }
    // Gathers the current requests into a new list, so calls can be compared with each other
    // without leftovers.
    std::vector<VoiceRequest> Voices() {
        std::vector<VoiceRequest> v;
        AudioSource::CollectVoices(mixer, v);
        return v;
    }
    TestWorld world;
    AudioMixer mixer;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, GainFollowsVolumeMuteMixerAndDistance) {
    source->volume = 0.5f;
    source->outputGroup = "Music";
    mixer.SetFloat("MusicVolume", -20.0f);
    // Volume 0.5 times the group's 0.1 gives 0.05. With no spatial blend set yet, distance plays
    // no part.
    EXPECT_NEAR(source->EffectiveGain(mixer, {}), 0.05f, 1e-6f);
    source->mute = true;
    EXPECT_EQ(source->EffectiveGain(mixer, {}), 0.0f);
    source->mute = false;

    source->spatialBlend = 1.0f;
    source->minDistance = 10.0f;
    source->maxDistance = 110.0f;
    const Vector3 listenerAt{60.0f, 0.0f, 0.0f};  // halfway between min and max distance
    // The fade is linear between the two distances: (110 - 60) / (110 - 10) = 0.5, which halves
    // the 0.05.
    EXPECT_NEAR(source->EffectiveGain(mixer, listenerAt), 0.025f, 1e-6f);
    source->spatialBlend = 0.5f;
    // A blend of 0.5 mixes the unfaded 1 and the faded 0.5 in equal parts, giving 0.75.
    EXPECT_NEAR(source->EffectiveGain(mixer, listenerAt), 0.05f * 0.75f, 1e-6f);
    EXPECT_EQ(source->DistanceFade(5.0f), 1.0f);
    EXPECT_EQ(source->DistanceFade(200.0f), 0.0f);
}

TEST_F(AudioSourceTest, NonLoopingClipStopsAtItsEndAndLoopingOneWraps) {
    source->clip = "coin";  // 0.35 s
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    std::vector<VoiceRequest> v = Voices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].clip, "coin");
    // 20 frames are 0.333 s, just short of the clip's 0.35 s; two more make 0.367 s and end it.
    world.Step(20);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voices().empty());

    source->clip = "drill";  // 1 s
    source->loop = true;
    source->Play();
    // The id tells one start of a clip from another, so it must survive the wrap of a loop but
    // change when Play is called again.
    const std::uint64_t voice = Voices().at(0).id;
    world.Simulate(1.5);
    EXPECT_TRUE(source->isPlaying());
    // 1.5 s into a 1 s loop leaves half a second of the second round.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    EXPECT_EQ(Voices().at(0).id, voice) << "wrapping keeps the same voice";
    source->Play();
    EXPECT_NE(Voices().at(0).id, voice) << "playing again starts a new voice";
}

TEST_F(AudioSourceTest, FocusLossPausesTimeAndDisablingStops) {
    source->clip = "coin";
    source->Play();
    Application::isFocused = false;
    // A whole second passes, far longer than the 0.35 s clip, so the source is still playing only
    // if its time stood still.
    world.Step(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Application::isFocused = true;

    source->PlayOneShot("click");
    // A one-shot gets a voice of its own beside the source's main clip; deactivating the object
    // then ends both.
    EXPECT_EQ(Voices().size(), 2u);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, UnknownClipDoesNotPlayAndIsReported) {
    Log::SetEcho(false);
    source->clip = "whistle";
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::Contains("there is no sound \"whistle\""));
}

TEST(ClipBankTest, EveryClipIsBuiltToItsLengthWithinRangeAndLoopsJoin) {
    constexpr int kRate = 8000;
    for (const std::string& name : AudioClipBank::Names()) {
        std::vector<float> s = AudioClipBank::Synthesize(name, kRate);
        // The sample count is length times rate, rounded to the nearest whole sample.
        ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(AudioClipBank::Length(name) * kRate))) << name;
        float peak = 0.0f;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        // Every clip is scaled to the same peak of 0.5, so none is louder than another at its
        // highest point.
        EXPECT_NEAR(peak, 0.5f, 1e-4f) << name;
    }
    // The loops' last sample leads into the first one without a jump.
    for (const char* loop : {"engine", "music"}) {
        std::vector<float> s = AudioClipBank::Synthesize(loop, kRate);
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.15f) << loop;
    }
    EXPECT_TRUE(AudioClipBank::Synthesize("nothing", kRate).empty());
}

TEST(VoiceMixerTest, MixesGainsLoopsEndsAndKeepsPlacesBetweenFrames) {
    VoiceMixer mixer(100);
    mixer.AddClip("ones", std::vector<float>(10, 1.0f));
    mixer.AddClip("ramp", {0.0f, 0.1f, 0.2f, 0.3f});
    // Two channels for eight frames, interleaved: frame i has its left sample at 2 * i and its
    // right one at 2 * i + 1.
    std::vector<float> out(2 * 8);

    // At 100 samples a second the clip of ten ones lasts 0.1 s. Both voices play it, so each frame
    // adds up to 0.25 + 0.5.
    mixer.SetVoices({{1, "ones", 0.25f, 1.0f, false}, {2, "ones", 0.5f, 1.0f, false}});
    mixer.Mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.75f) << "both channels";
    // The next buffer goes on where the last one ended: two samples remain.
    mixer.SetVoices({{1, "ones", 0.25f, 1.0f, false}, {2, "ones", 0.5f, 1.0f, false}});
    mixer.Mix(out.data(), 8);
    // Eight of the ten samples were used by the first buffer. Index 2 is frame 1, the tenth and
    // last sample; index 4 is frame 2, already past the end.
    EXPECT_FLOAT_EQ(out[2], 0.75f);
    EXPECT_FLOAT_EQ(out[4], 0.0f) << "a clip without loop ends";
    EXPECT_EQ(mixer.activeVoices(), 0);

    // A loop wraps; a voice of an unknown clip is ignored; clamping keeps -1..1.
    mixer.SetVoices({{3, "ramp", 1.0f, 1.0f, true}, {4, "missing", 1.0f}});
    mixer.Mix(out.data(), 6);
    // The ramp has four samples: frame 3 plays the last one, frame 4 starts over at 0 and frame 5
    // continues with 0.1.
    EXPECT_NEAR(out[2 * 3], 0.3f, 1e-6f);
    EXPECT_NEAR(out[2 * 4], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2 * 5], 0.1f, 1e-6f);
    mixer.SetVoices({{5, "ones", 3.0f}});
    mixer.Mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);

    // A gain change ramps over the buffer; a pause silences and holds the place.
    mixer.SetVoices({{6, "ones", 1.0f, 1.0f, true}});
    mixer.Mix(out.data(), 4);
    mixer.SetVoices({{6, "ones", 0.0f, 1.0f, true}});
    mixer.Mix(out.data(), 4);
    // From gain 1 to 0 over four frames the steps are 0.75, 0.5, 0.25 and 0, so the new gain is
    // reached on the last frame and not after it.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
    mixer.SetPaused(true);
    // 0.02 s at 100 samples a second is sample 2, where the ramp holds 0.2.
    mixer.SetVoices({{7, "ramp", 1.0f, 1.0f, false, false, 0.02f}});  // starts 2 samples in
    mixer.Mix(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.SetPaused(false);
    mixer.Mix(out.data(), 2);
    // The paused buffer used up no samples, so the voice begins at its own starting point and not
    // two samples later.
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[2], 0.3f, 1e-6f);
}

}  // namespace
}  // namespace gw::test
