// The application-wide manager: the player's identifier and install date made on first run, the days
// since install, the two level catalogues and the progression table. It fixes the frame rate and keeps
// the screen awake. Lives for the whole run; its identity is loaded through the save registry.
#pragma once

#include <cstdint>
#include <string>

#include "kit/ISavable.h"
#include "kit/PersistentSingleton.h"
#include "levels/LevelsDataController.h"
#include "levels/ProgressionSettings.h"

class GameManager : public Vek::PersistentSingleton<GameManager>, public Vek::ISavable {
  public:
    // The identifier alphabet: 62 characters, the digits 1 to 9 then 0.
    static inline const std::string characters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    // Player identifier; "NONE" until one is made.
    std::string playerId = "NONE";
    // Universal date and time of the first run, full date with long time; "NONE" until set.
    std::string installDate = "NONE";
    // Whole days since install, computed on every run.
    int32_t daysFromInstall = 0;
    // The progression table.
    Ref<ProgressionSettings> progressionSettings;
    // The normal level catalogue, used by every part of the game.
    Ref<LevelsDataController> normalLevelsController;
    // The daily level catalogue.
    Ref<LevelsDataController> dailyLevelsController;

    // The daily catalogue when isDaily, else the normal one (null when not set).
    LevelsDataController* LevelController(bool isDaily) const;
    // numberOfCharacters characters of the alphabet picked uniformly at random; empty below 1.
    static std::string RandomIdentifier(int numberOfCharacters);
    // Whole days between the install date and now, without sign. Throws FormatError when the install
    // date cannot be read as a date.
    int DaysAfterInstall() const;

    // Writes the identifier and install date.
    void SaveState() override;
    // Reads the identifier and install date ("NONE" when missing).
    void LoadState() override;
    // Deletes the identifier and install date from the store.
    void DeleteSave();

    // The region of the progression table the player is in: the last one starting at or before the
    // levels completed so far; a fresh record (0, 0) when none does.
    RegionProgressSettings CurrentProgressionSettings() const;

    // Claims the role, registers with the save registry, asks for 60 frames a second and no screen sleep,
    // and routes undo reports to the normal catalogue.
    void Awake() override;
    // On first run makes the identifier and install date and stores them; then counts the days since
    // install (a date that cannot be read is logged and leaves the count at 0).
    void Start() override;

    void Fields(FieldVisitor& v) override;
};
