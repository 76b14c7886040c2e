/*
 * Plays the level catalogue once per seed with a model player and with random plays, and turns the
 * tallies into shares per level. FromContent supplies the prices and rewards that Measure uses to
 * carry a purse from level to level. Problems and TextPlot then work on plain lists of shares,
 * indexed in catalogue order, and both average them through BlockMeans. Measure swaps the global
 * settings store while it runs, so other code using PlayerPrefs in that time sees the temporary
 * one.
 */
#include "tools/WinCurve.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "economy/PriceList.h"
#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "tools/BoardMetrics.h"
#include "tools/BoardValidator.h"
#include "tools/DifficultyCurve.h"
#include "tools/SolveCommand.h"

namespace {

// Calls `visit` on every component of every object of a scene document, with the object's components.
void EachComponent(const Json& node, const std::function<void(const Json&, const Json&)>& visit) {
    if (node.is_object()) {
        // Only an array under "components" is visited here; the recursion below still walks every
        // value, so component arrays at any depth of child objects are found too.
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const Json& component : *it) visit(component, *it);
        for (const auto& [key, child] : node.items()) EachComponent(child, visit);
    } else if (node.is_array()) {
        for (const Json& child : node) EachComponent(child, visit);
    }
}

bool HasType(const Json& components, const char* type) {
    // The is_object test comes first because value() throws on JSON that is not an object.
    for (const Json& c : components)
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

}  // namespace

// Success never clears the error, so pass in an empty string. If the scene cannot be read, the
// economy comes back with its defaults; if only the reward or the price list is missing, the part
// that was found is still filled in.
PlayerEconomy PlayerEconomy::FromContent(std::string& error) {
    PlayerEconomy economy;
    Json scene;
    const std::string path = Content::ScenePath("Game");
    if (!Content::ReadJsonFile(path, scene)) {
        error = "cannot read " + path;
        return economy;
    }
    std::string priceList;
    bool reward = false;
    EachComponent(scene, [&](const Json& component, const Json& siblings) {
        if (!component.is_object()) return;
        const std::string type = component.value("type", "");
        // If several components match, the last one visited wins, for the reward as for the price
        // list below.
        if (type == "LevelReward") {
            economy.coinsPerBand = component.value("coinsPerBand", 0.0);
            economy.winReward = component.value("winReward", 0.0);
            reward = true;
        } else if (type == "PricedButton" && HasType(siblings, "UndoPowerup")) {
            priceList = component.value("priceList", "");
        }
    });
    if (!reward) error = "no level reward in the Game scene";
    // The rfind from position 0 tests only the first character, so a leading '@' is dropped and
    // the bare name goes to the loader.
    if (priceList.rfind('@', 0) == 0) priceList.erase(0, 1);
    const PriceList* undo = priceList.empty() ? nullptr : Resources::Load<PriceList>(priceList);
    if (!undo) {
        // A missing reward was noted first and is kept; this message is used only when nothing
        // else went wrong.
        if (error.empty()) error = "no undo price list in the Game scene";
        return economy;
    }
    economy.newPlayer.undoFreebies = undo->freebies;
    economy.newPlayer.undoPrices = undo->prices;
    return economy;
}

std::vector<LevelWins> WinCurve::Measure(int rackSlots, const PlayerEconomy& economy,
                                         const Options& options) {
    // Created boards read the settings store (how often a level was beaten turns it): a fresh one.
    std::unique_ptr<SettingsStore> previous = PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    // The tallies below run parallel to these paths: index i is the same level in each of them.
    const std::vector<std::string> paths = BoardValidator::LevelPaths();
    std::vector<LevelWins> levels(paths.size());
    std::vector<int> modelWins(paths.size(), 0), randomWins(paths.size(), 0), games(paths.size(), 0);
    std::vector<double> undos(paths.size(), 0), coins(paths.size(), 0);
    // Seeds are the outer loop because the purse must pass through the levels in order; swapping
    // the loops would lose the coins carried from earlier wins.
    for (uint32_t seed : options.seeds) {
        ModelPlayer::Purse purse = economy.newPlayer;
        for (size_t i = 0; i < paths.size(); ++i) {
            LevelWins& level = levels[i];
            level.path = paths[i];
            CreatedBoard created = SolveCommand::CreateBoard(paths[i], rackSlots, seed);
            if (!created.error.empty()) {
                level.error = created.error;
                // A board that fails adds no game, so it does not lower the level's shares, and
                // the player goes on to the next level with the same purse.
                continue;
            }
            const PlayModel start(created.model);
            level.bands = static_cast<int>(created.model.bands.size());
            // Each seed and level gets its own generator, so the number of draws on one level
            // cannot shift the next. Seed 2 at index 5 starts from 2000006 + 5 = 2000011; unsigned
            // arithmetic wraps for large seeds.
            std::mt19937 random(seed * 1'000'003u + static_cast<uint32_t>(i));
            // The model plays before the random playouts draw from the generator, so changing the
            // playout count leaves its game alone.
            const ModelPlayer::Game game = ModelPlayer::Play(start, purse, random);
            ++games[i];
            undos[i] += game.undos;
            coins[i] += game.coinsSpent;
            if (game.won) {
                ++modelWins[i];
                // Paid after the game, so the reward can only be spent from the next level on.
                purse.coins += economy.coinsPerBand * level.bands + economy.winReward;
            }
            for (int p = 0; p < options.playouts; ++p)
                randomWins[i] += BoardMetrics::Playout(start, random) ? 1 : 0;
        }
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // With no game played the shares stay zero, and the divisions below never divide by zero.
        if (games[i] == 0) continue;
        levels[i].modelWinShare = static_cast<double>(modelWins[i]) / games[i];
        // The divisor is the number of random plays: 8 games with 50 playouts make 400, so 100
        // wins give 0.25.
        levels[i].randomWinShare =
            options.playouts ? static_cast<double>(randomWins[i]) / (games[i] * options.playouts) : 0.0;
        levels[i].undosPerGame = undos[i] / games[i];
        levels[i].coinsPerGame = coins[i] / games[i];
    }
    // Puts the earlier store back; if there was none, an empty one replaces the store this run
    // wrote to.
    PlayerPrefs::Install(previous ? std::move(previous) : std::make_unique<MemorySettingsStore>());
    return levels;
}

std::vector<double> WinCurve::BlockMeans(const std::vector<double>& shares) {
    // Problems and TextPlot number levels with this class's BlockSize while the means come from
    // DifficultyCurve, so the build stops if the two sizes differ.
    static_assert(BlockSize == DifficultyCurve::BlockSize, "both curves are read in the same blocks");
    return DifficultyCurve::BlockMeans(shares);
}

std::vector<std::string> WinCurve::Problems(const std::vector<double>& modelShares) {
    std::vector<std::string> problems;
    const std::vector<double> means = BlockMeans(modelShares);
    char line[160];
    for (size_t b = 0; b < means.size(); ++b) {
        // Levels are numbered from 1 in the text: block 1 covers levels 11 to 20.
        const size_t first = b * BlockSize + 1, last = (b + 1) * BlockSize;
        // The small margin keeps rounding from reporting a block exactly at the limit. A mean of
        // 0.65 loses 35% and is reported; 0.70 loses 30% and is not.
        if (1.0 - means[b] > MostLostInBlock + 1e-9) {
            std::snprintf(line, sizeof line,
                          "levels %zu to %zu: the model player loses %.0f%%, more than %.0f%%", first, last,
                          100 * (1.0 - means[b]), 100 * MostLostInBlock);
            problems.emplace_back(line);
        }
        // The first block has nothing to compare with. A fall from 0.80 to 0.60 is 20 points and
        // is reported, and one block can earn both lines.
        if (b > 0 && means[b - 1] - means[b] > MostBlockFall + 1e-9) {
            std::snprintf(
                line, sizeof line,
                "levels %zu to %zu: the model player wins %.0f%%, %.0f points below the block before", first,
                last, 100 * means[b], 100 * (means[b - 1] - means[b]));
            problems.emplace_back(line);
        }
    }
    return problems;
}

std::string WinCurve::TextPlot(const std::vector<double>& modelShares,
                               const std::vector<double>& randomShares) {
    // One column per 2.5%: 0% at the left edge, 100% at column 40.
    constexpr int Columns = 40;
    // Clamping keeps the index within the row's 41 characters, 0 to 40; a share of 0.5 lands in
    // column 20.
    auto column = [](double share) {
        return static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * Columns));
    };
    std::string out = "win share by level: M model player, r random plays, # both\n";
    out += "level   model random  0%       25%       50%       75%      100%\n";
    const std::string ruler = "|" + std::string(Columns - 1, ' ') + "|";
    char head[40];
    const size_t n = std::max(modelShares.size(), randomShares.size());
    for (size_t i = 0; i < n; ++i) {
        // The lists may differ in length; a level missing from one is drawn as 0%.
        const double m = i < modelShares.size() ? modelShares[i] : 0.0;
        const double r = i < randomShares.size() ? randomShares[i] : 0.0;
        std::string row(Columns + 1, ' ');
        row.front() = '|';
        for (int c = 10; c < Columns; c += 10) row[static_cast<size_t>(c)] = '.';
        row.back() = '|';
        // Marks are written after the grid and so replace its characters; M goes last and becomes
        // '#' when both round to the same column.
        row[static_cast<size_t>(column(r))] = 'r';
        row[static_cast<size_t>(column(m))] = column(m) == column(r) ? '#' : 'M';
        std::snprintf(head, sizeof head, "%5zu  %5.0f%% %5.0f%%  ", i + 1, 100 * m, 100 * r);
        out += head + row + "\n";
        // The 22 spaces match the width of the numbers before each row, so the ruler lines up;
        // none follows the last level.
        if ((i + 1) % BlockSize == 0 && i + 1 < n) out += std::string(22, ' ') + ruler + "\n";
    }
    const std::vector<double> model = BlockMeans(modelShares), random = BlockMeans(randomShares);
    out += "blocks of " + std::to_string(BlockSize) + ":    model random\n";
    for (size_t b = 0; b < std::max(model.size(), random.size()); ++b) {
        std::snprintf(head, sizeof head, "  %3zu-%-3zu %12.0f%% %5.0f%%\n", b * BlockSize + 1,
                      (b + 1) * BlockSize, 100 * (b < model.size() ? model[b] : 0.0),
                      100 * (b < random.size() ? random[b] : 0.0));
        out += head;
    }
    return out;
}
