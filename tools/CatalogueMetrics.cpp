/*
 * Measures the boards one after another while a throwaway in-memory settings store takes the place
 * of the installed one, then reduces the results to bare difficulty figures.
 */
#include "tools/CatalogueMetrics.h"

#include <memory>

#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tools/BoardValidator.h"
#include "tools/SolveCommand.h"

std::vector<LevelMetrics> CatalogueMetrics::Measure(int rackSlots, uint32_t seed,
                                                    const BoardMetrics::Options& options) {
    std::unique_ptr<SettingsStore> previous = PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    std::vector<LevelMetrics> levels;
    for (const std::string& path : BoardValidator::LevelPaths()) {
        LevelMetrics level;
        level.path = path;
        CreatedBoard created = SolveCommand::CreateBoard(path, rackSlots, seed);
        level.error = created.error;
        // A board that failed keeps its default metrics but still gets an entry, so positions
        // match the level paths.
        if (level.error.empty()) level.metrics = BoardMetrics::Measure(PlayModel(created.model), options);
        levels.push_back(std::move(level));
    }
    // Without an earlier store, a fresh in-memory one is installed rather than null.
    PlayerPrefs::Install(previous ? std::move(previous) : std::make_unique<MemorySettingsStore>());
    return levels;
}

std::vector<double> CatalogueMetrics::Difficulties(const std::vector<LevelMetrics>& levels) {
    std::vector<double> difficulties;
    for (const LevelMetrics& level : levels)
        difficulties.push_back(level.error.empty() ? level.metrics.difficulty : 0.0);
    return difficulties;
}
