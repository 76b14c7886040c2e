/*
 * Checks how PrefsManager turns a category and an optional sub-key into a PlayerPrefs key, and
 * which defaults come back for keys that were never written. The fixture puts an empty in-memory
 * store behind PlayerPrefs, so a test can write through PrefsManager and then look at the raw
 * keys. With a sub-key the key is an underscore plus the sub-key; without one it is the category's
 * name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/PersistedKeys.h"
#include "kit/PrefsManager.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"

namespace {

using Vek::Categories;
using Vek::PrefsManager;
namespace Keys = Vek::PersistedKeys;

class PrefsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto fresh = std::make_unique<MemorySettingsStore>();
        // Taken before the move, because Install takes over ownership and leaves the unique_ptr
        // empty.
        store = fresh.get();
        previous = PlayerPrefs::Install(std::move(fresh));
    }
    // Puts back the store that was active before the test. The memory store comes back as
    // Install's result and dies here, so the raw pointer must not be used after this.
    void TearDown() override { PlayerPrefs::Install(std::move(previous)); }
    MemorySettingsStore* store = nullptr;
    std::unique_ptr<SettingsStore> previous;
};

TEST_F(PrefsManagerTest, SubKeyAloneFormsTheKeyWhateverTheCategory) {
    PrefsManager::SetInt(Categories::Level, "CurrentLevel", 7);
    // Read under another category than it was written with, and still found.
    EXPECT_EQ(PrefsManager::GetInt(Categories::DailyLevel, "CurrentLevel", 0), 7);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"_CurrentLevel"}));

    PrefsManager::SetFloat(Categories::Settings, "Volume", 0.25f);
    EXPECT_EQ(PrefsManager::GetFloat(Categories::DailyGoal, "Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("_Volume"), 0.25f);
    PrefsManager::SetString(Categories::Date, "", "01 March 2024");
    EXPECT_EQ(PlayerPrefs::GetString("_"), "01 March 2024") << "an empty sub-key is the key \"_\"";
}

TEST_F(PrefsManagerTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(PrefsManager::GetString(Categories::Date, "NONE", ""), "NONE") << "default before the sub-key";
    EXPECT_EQ(PrefsManager::GetFloat(Categories::Level, "Nothing"), 0.0f);
    // With two arguments the second is the default, not a sub-key.
    EXPECT_EQ(PrefsManager::GetInt(Categories::Settings, 5), 5);
    EXPECT_EQ(PrefsManager::GetInt(Categories::Level, Keys::CurrentLevelSubKey, Keys::CurrentLevelDefault),
              0);
    EXPECT_EQ(PrefsManager::GetInt(Categories::Level, Keys::ShownLevelSubKey, Keys::ShownLevelDefault), 1);
    EXPECT_EQ(PrefsManager::GetInt(Categories::Level, Keys::HighestLevelSubKey, Keys::HighestLevelDefault),
              -1);
    EXPECT_TRUE(store->Keys().empty()) << "reads write nothing";
}

TEST_F(PrefsManagerTest, WithoutSubKeyTheCategoryNameIsTheKey) {
    // The last row casts a number that has no enumerator; its key is the number in digits.
    const struct {
        Categories category;
        const char* key;
    } cases[] = {
        {Categories::DailyGoal, "DailyGoal"},       {Categories::Level, "Level"},
        {Categories::DailyLevel, "DailyLevel"},     {Categories::Settings, "Settings"},
        {Categories::ToggleButton, "ToggleButton"}, {Categories::Date, "Date"},
        {static_cast<Categories>(9), "9"},
    };
    int value = 0;
    for (const auto& c : cases) {
        // Each row stores a different number, so a value left by an earlier row cannot pass for
        // this one, and the default -1 is never among them.
        PrefsManager::SetInt(c.category, ++value);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), value) << c.key;
        EXPECT_EQ(PrefsManager::GetInt(c.category, -1), value) << c.key;
    }
}

TEST_F(PrefsManagerTest, RegisteredSubKeysFormTheRegisteredKeys) {
    // The constants hold sub-key and full key separately, so a change to one without the other
    // fails here.
    EXPECT_EQ(PrefsManager::Key(Categories::Level, Keys::CurrentLevelSubKey), Keys::CurrentLevel);
    EXPECT_EQ(PrefsManager::Key(Categories::Level, Keys::ShownLevelSubKey), Keys::ShownLevel);
    EXPECT_EQ(PrefsManager::Key(Categories::Level, Keys::HighestLevelSubKey), Keys::HighestLevel);
    EXPECT_EQ(PrefsManager::Key(Categories::Date, Keys::DailyDateSubKey), Keys::DailyDate);
}

}  // namespace
