// The shipped game's sounds, heard through the recording audio form: which clips a scripted level
// starts, in order, at what loudness, and the sound switch beside the haptics one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "device/SoundManager.h"
#include "economy/CurrencyManager.h"
#include "game/Harness.h"
#include "kit/PersistedKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "tests/support/EngineFixture.h"

namespace {
class SoundsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        auto owned = std::make_unique<RecordingAudio>();
        audio = owned.get();
        AudioService::Install(std::move(owned));
    }
    void TearDown() override {
        EngineTest::TearDown();
        AudioService::Install(nullptr);
        SoundManager::sound = true;
    }
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        for (const RecordingAudio::Played& p : audio->played) clips.push_back(p.clip);
        audio->played.clear();
        return clips;
    }
    Harness harness;
    RecordingAudio* audio = nullptr;
};

TEST_F(SoundsTest, AScriptedLevelPlaysItsSoundsInOrder) {
    harness.Execute("seed 1");
    harness.Execute("level 2");
    Clips();
    // Level 2: two threes in layers. A tap that reaches a covered band refuses; then the winning line.
    const BoardModel model = BoardModel::Capture();
    const PlayModel start(model);
    std::string covered;
    for (size_t b = 0; b < model.bands.size(); ++b)
        if (start.Covered(static_cast<int>(b)) && start.Pick(static_cast<int>(b)) == static_cast<int>(b))
            covered = model.bands[b].name;
    ASSERT_FALSE(covered.empty());
    harness.Execute("tapband " + covered);
    EXPECT_EQ(Clips(), std::vector<std::string>{"Sounds/Refusal"});
    harness.Execute("wait 1");
    harness.Execute("solve");
    harness.Execute("wait 3");
    // The solver's taps come one after another; each copy lands when its flight to the nail ends.
    const std::vector<std::string> three = {"Sounds/Tap",   "Sounds/Tap",  "Sounds/Tap",   "Sounds/Land",
                                            "Sounds/Land",  "Sounds/Land", "Sounds/Match", "Sounds/Clear",
                                            "Sounds/Clear", "Sounds/Clear"};
    std::vector<std::string> expected = three;
    expected.insert(expected.end(), three.begin(), three.end());
    expected.push_back("Sounds/Win");
    for (const RecordingAudio::Played& p : audio->played) EXPECT_GT(p.gain, 0.0f);
    EXPECT_EQ(Clips(), expected);
    // Coins gained ring; coins spent do not.
    ASSERT_TRUE(CurrencyManager::Instance);
    CurrencyManager::Instance->AddCurrency(10);
    CurrencyManager::Instance->AddCurrency(-5);
    EXPECT_EQ(Clips(), std::vector<std::string>{"Sounds/Coin"});
}

TEST_F(SoundsTest, TheTapThatFillsTheRackPlaysTheLoseSound) {
    harness.Execute("seed 1");
    // Level 7: four colours, so taking a band of the colour that hangs least each time fills the rack.
    harness.Execute("level 7");
    Clips();
    for (Json state = harness.State(); state["gameState"] == "Play"; state = harness.State()) {
        std::map<std::string, int> hanging;
        for (const Json& slot : state["rack"])
            if (!slot["color"].is_null()) ++hanging[slot["color"].get<std::string>()];
        std::string next;
        int least = 3;
        for (const Json& band : state["bands"])
            if (band["playable"].get<bool>() && hanging[band["color"].get<std::string>()] < least) {
                least = hanging[band["color"].get<std::string>()];
                next = band["name"].get<std::string>();
            }
        ASSERT_FALSE(next.empty()) << "no band to take";
        harness.Execute("tapband " + next);
        harness.Execute("wait 1");
    }
    ASSERT_EQ(harness.State()["gameState"], "Fail");
    // Each copy lands after its flight; the tap that fills the rack loses at once, before its copy lands.
    std::vector<std::string> expected;
    for (size_t slot = 1; slot < harness.State()["rack"].size(); ++slot) {
        expected.push_back("Sounds/Tap");
        expected.push_back("Sounds/Land");
    }
    expected.insert(expected.end(), {"Sounds/Tap", "Sounds/Lose", "Sounds/Land"});
    EXPECT_EQ(Clips(), expected);
}

TEST_F(SoundsTest, TheSwitchSilencesThroughTheMixerAndPersists) {
    harness.Execute("level 1");
    ASSERT_TRUE(SoundManager::Instance);
    SoundManager& manager = *SoundManager::Instance;
    ASSERT_TRUE(manager.tap && manager.output && manager.button && manager.label);
    EXPECT_EQ(manager.label->text, "Sound on");
    EXPECT_EQ(manager.tap->EffectiveGain(), manager.tap->volume());

    // The switch sits beside the vibration one in the settings panel.
    harness.Execute("press SettingsButton");
    harness.Execute("frames 1");
    harness.Execute("press SoundButton");
    EXPECT_FALSE(SoundManager::sound);
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Sound, 1), 0);
    EXPECT_EQ(manager.label->text, "Sound off");
    EXPECT_EQ(manager.tap->EffectiveGain(), 0.0f);
    harness.Execute("press SettingsClose");
    Clips();
    harness.Execute("solve");
    EXPECT_EQ(harness.State()["gameState"], "End");
    EXPECT_EQ(Clips(), std::vector<std::string>{});

    // The next level reads the stored choice; switching back restores the mixer's own level.
    harness.Execute("level 2");
    EXPECT_FALSE(SoundManager::sound);
    harness.Execute("press SettingsButton");
    harness.Execute("frames 1");
    harness.Execute("press SoundButton");
    EXPECT_TRUE(SoundManager::sound);
    EXPECT_EQ(PlayerPrefs::GetInt(Vek::PersistedKeys::Sound, 0), 1);
    EXPECT_EQ(SoundManager::Instance->tap->EffectiveGain(), SoundManager::Instance->tap->volume());
}
}  // namespace
