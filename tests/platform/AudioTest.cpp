// Sound players and their clips: what an audio source hands the audio service (its mixer group's
// loudness applied, nothing when muted), and the WAV reader over the shipped sounds and broken files.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavClip.h"
#include "platform/content/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {
class AudioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service takes ownership of the recorder; audio is a borrowed pointer for reading
        // what was played, not to be used once TearDown has replaced it.
        auto owned = std::make_unique<RecordingAudio>();
        audio = owned.get();
        AudioService::Install(std::move(owned));
    }
    void TearDown() override {
        // The base goes first, so the recorder is still installed while the engine side is taken
        // down.
        EngineTest::TearDown();
        AudioService::Install(nullptr);
    }
    RecordingAudio* audio = nullptr;
};

// The shipped effects group, its mixer's parameter at -6 dB: half loudness.
TEST_F(AudioTest, ASourcePlaysThroughItsMixerGroup) {
    auto* group = Resources::Load<AudioMixerGroup>("Audio/Effects");
    ASSERT_TRUE(group && group->audioMixer);
    AudioMixer& mixer = *group->audioMixer;
    ASSERT_TRUE(mixer.SetFloat(group->volumeParameter, -6.0206f));
    auto* source = Make("Player")->AddComponent<AudioSource>();
    source->clip = "Sounds/Tap";
    source->SetVolume(0.8f);
    source->outputAudioMixerGroup = group;

    source->Play();
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].clip, "Sounds/Tap");
    // -6.0206 dB is a factor of 10^(-6.0206 / 20), or 0.5, and 0.8 * 0.5 is 0.4.
    EXPECT_NEAR(audio->played[0].gain, 0.4f, 1e-3f);

    // 0 dB leaves the source's own 0.8. -80 dB is a factor of 0.0001, so at most 0.00008 is left,
    // which the tolerance of 1e-4 takes as silence.
    const std::pair<float, float> levels[] = {{0.0f, 0.8f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (auto [decibels, gain] : levels) {
        mixer.SetFloat(group->volumeParameter, decibels);
        EXPECT_NEAR(source->EffectiveGain(), gain, 1e-4f) << decibels << " dB";
    }
    source->Stop();
    EXPECT_EQ(audio->stops, 1);
    source->mute = true;
    source->Play();
    // Still the one entry from the first Play: a muted source hands over nothing.
    EXPECT_EQ(audio->played.size(), 1u);
}

TEST_F(AudioTest, TheShippedSoundsReadAndBrokenFilesAreTold) {
    for (const char* clip : {"Sounds/Tap", "Sounds/Refusal", "Sounds/Land", "Sounds/Match", "Sounds/Clear",
                             "Sounds/Win", "Sounds/Lose", "Sounds/Coin"}) {
        WavClip wav;
        std::string error;
        ASSERT_TRUE(WavClip::Load(clip, wav, error)) << error;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        // At two bytes a sample and one channel, a fiftieth of the rate in bytes is a hundredth of
        // a second.
        EXPECT_GT(wav.data.size(), static_cast<size_t>(wav.sampleRate) / 50) << clip;  // longer than 10 ms
    }

    // The size field after RIFF stays zero, and the good file below still reads, so the reader
    // does not depend on it.
    auto riff = [](std::vector<uint8_t> body) {
        std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const std::vector<uint8_t> format = {'f',  'm',  't', ' ', 16,   0,    0, 0, 1, 0, 1,  0,
                                         0x22, 0x56, 0,   0,   0x44, 0xAC, 0, 0, 2, 0, 16, 0};
    auto with = [&](std::vector<uint8_t> data) {
        std::vector<uint8_t> chunks = format;
        chunks.insert(chunks.end(), data.begin(), data.end());
        return chunks;
    };
    // Five bytes of samples (padded to six): two whole 16-bit frames.
    const std::vector<uint8_t> good = with({'d', 'a', 't', 'a', 5, 0, 0, 0, 1, 2, 3, 4, 5, 0});
    // The chunk claims 50 bytes but only two follow.
    const std::vector<uint8_t> overrun = with({'d', 'a', 't', 'a', 50, 0, 0, 0, 1, 2});
    std::vector<uint8_t> floats = format;
    // Index 8 is the first byte of the chunk's body, after four bytes of name and four of size.
    // This file has no data chunk either, so the message expected below shows that the format is
    // judged first.
    floats[8] = 3;
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{'M', 'Z'}, "not a RIFF WAVE file"},
        {riff(format), "no sample data"},
        {riff(overrun), "a chunk runs past the end of the file"},
        {riff(floats), "only PCM samples are read"},
        {riff(good), ""},
    };
    for (const auto& [bytes, message] : cases) {
        WavClip wav;
        std::string error;
        // Parse returns true exactly when it leaves the error empty.
        EXPECT_EQ(WavClip::Parse(bytes, wav, error), message.empty()) << message;
        EXPECT_EQ(error, message);
        if (message.empty()) {
            EXPECT_EQ(wav.data.size(), 4u);
        }
    }
    WavClip wav;
    std::string error;
    EXPECT_FALSE(WavClip::Load("../secrets", wav, error));
    // The message is about the path itself, not about a file that could not be found.
    EXPECT_EQ(error, "\"../secrets\" is not a resource path");
}
}  // namespace
