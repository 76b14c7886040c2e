/*
 * Turns a board template into a live headless scene, captures that as a compact model and searches
 * the model for a winning tap order. Run parses the options and sends each path through
 * SolveBoard, which gets its model from CreateBoard. Usage mistakes are thrown and caught inside
 * Run, while a board's own failure travels as an error string, so under --all the remaining boards
 * still run. The content root, the random sources and the settings store are shared state, and
 * each must be set before the first board that relies on it is created.
 */
#include "tools/SolveCommand.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>

#include "kit/ListExtensions.h"
#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/ContentPaths.h"
#include "sim/HeadlessPlay.h"
#include "sim/PuzzleScene.h"
#include "solver/BoardModel.h"
#include "solver/PlayModel.h"
#include "tools/BoardValidator.h"

const char* const SolveCommand::Usage =
    "solve FILE|RESOURCE|--all [--slots N] [--seed N] [--max-positions N] [--quiet] [--content DIR]\n"
    "    create each board as the game does (a rack of N slots, 7 by default; random sources seeded with\n"
    "    N, 1 by default), search for a winning tap order and print it as harness lines; exit 1 when a\n"
    "    board cannot be won (or the search gives up); --quiet prints the verdicts only\n";

namespace {

// A usage mistake.
struct BadArguments {
    std::string message;
};

// The target type sets the range: as uint32_t, "-1" and "4294967296" are both refused. Empty text,
// a leading plus or space, and trailing characters as in "7x" are refused too, the last because
// the conversion ends before the text does.
template <class T>
T WholeNumber(const std::string& option, const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw BadArguments{option + " must be a whole number, got \"" + text + "\""};
    return value;
}

// The template named by a resource path, or read from a file (held by `owned`).
const GameObject* LoadTemplate(const std::string& path, std::unique_ptr<GameObject>& owned,
                               std::string& error) {
    // A file on disk wins over a resource of the same name; whatever is not a regular file is
    // looked up as a resource.
    if (std::filesystem::is_regular_file(path)) {
        Json doc;
        if (!Content::ReadJsonFile(path, doc)) {
            error = "cannot read " + path + " as JSON";
            return nullptr;
        }
        LoadReport report{path, {}};
        auto roots = Content::BuildObjects(doc, report);
        if (!report.ok()) {
            error = report.errors.front();
            return nullptr;
        }
        if (roots.size() != 1) {
            error = path + " does not hold exactly one top-level object";
            return nullptr;
        }
        // The returned pointer is good only while the caller keeps `owned`; on the resource path
        // below `owned` stays empty.
        owned = std::move(roots.front());
        return owned.get();
    }
    // Asked before loading so that a missing board and one that fails to load give different
    // messages.
    if (!Resources::Exists(path)) {
        error = "no board file or resource " + path;
        return nullptr;
    }
    const GameObject* board = Resources::Load<GameObject>(path);
    if (!board) error = path + " does not load as a template";
    return board;
}

}  // namespace

CreatedBoard SolveCommand::CreateBoard(const std::string& path, int rackSlots, uint32_t seed) {
    CreatedBoard created;
    // Declared ahead of the scene, so a template read from a file outlives the scene made from it.
    std::unique_ptr<GameObject> owned;
    const GameObject* board = LoadTemplate(path, owned, created.error);
    if (!board) return created;
    // A missing rack template is no error here: the scene is then created with a null rack.
    const GameObject* rack = Resources::Exists(ContentPaths::RackTemplate)
                                 ? Resources::Load<GameObject>(ContentPaths::RackTemplate)
                                 : nullptr;
    // The board's own preparation draws colours and hidden bands: seeded, the same every run.
    Random::InitState(seed);
    // Both sources are seeded again for every board and before the scene exists, so under --all a
    // board's draws do not depend on the boards created before it.
    Vek::ListExtensions::SeedShuffle(seed);
    std::unique_ptr<PuzzleScene> scene = PuzzleScene::Create(*board, rackSlots, rack);
    if (!scene) {
        created.error = path + " is not a board (no board controller), or the rack template is broken";
        return created;
    }
    // The order matters: Capture takes no argument and measures the live scene, so it has to come
    // after Begin and before the reset, as does the question for the settle time.
    scene->Begin();
    created.model = BoardModel::Capture();
    created.settleSeconds = scene->SettleSeconds();
    scene.reset();
    // Frees what the scene left for the end of the frame.
    HeadlessPlay::StepFrames(1);
    return created;
}

BoardSolution SolveCommand::SolveBoard(const std::string& path, int rackSlots, uint32_t seed,
                                       const Solver::Options& options) {
    BoardSolution solution;
    solution.path = path;
    CreatedBoard created = CreateBoard(path, rackSlots, seed);
    solution.error = created.error;
    // On an error the band count stays 0 and the result and script keep their defaults, so callers
    // must look at the error first.
    if (!solution.error.empty()) return solution;
    PlayModel start(created.model);
    solution.bands = static_cast<int>(created.model.bands.size());
    solution.result = Solver::Solve(start, options);
    // The script is made from the same start position the search used, since the order only holds
    // from there; for other verdicts it stays empty.
    if (solution.result.verdict == Solver::Verdict::Winnable)
        solution.script = Solver::Script(start, solution.result.order, created.settleSeconds);
    return solution;
}

int SolveCommand::Run(const std::vector<std::string>& args) {
    return Run(args, std::cout, std::cerr);
}

int SolveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    bool all = false, quiet = false;
    int slots = PuzzleScene::DefaultRackSlots;
    uint32_t seed = 1;
    Solver::Options options;
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Steps i onto the option's value, so the loop does not read it again as an argument.
            // The next word is taken whatever it is: "--slots --quiet" fails because "--quiet" is
            // no whole number.
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw BadArguments{a + " needs a value"};
                return args[++i];
            };
            if (a == "--all") {
                all = true;
            } else if (a == "--quiet") {
                quiet = true;
            } else if (a == "--slots") {
                slots = WholeNumber<int>(a, value());
                if (slots < 1) throw BadArguments{"--slots must be at least 1"};
            } else if (a == "--seed") {
                seed = WholeNumber<uint32_t>(a, value());
            } else if (a == "--max-positions") {
                options.maxPositions = WholeNumber<int64_t>(a, value());
                if (options.maxPositions < 1) throw BadArguments{"--max-positions must be at least 1"};
            } else if (a == "--content") {
                const std::string dir = value();
                if (!std::filesystem::is_directory(dir + "/Resources"))
                    throw BadArguments{dir + " is not a content folder (no Resources/ in it)"};
                // Takes effect during parsing, before any board is looked up, so --content works
                // both before and after the board's path.
                Content::SetRoot(dir);
            } else if (a.rfind("--", 0) == 0) {
                throw BadArguments{"unknown option " + a};
            } else {
                paths.push_back(a);
            }
        }
        // True when both or neither are given: --all with a path compares true with true, and no
        // arguments at all compares false with false. Exactly one of the two passes.
        if (all == !paths.empty()) throw BadArguments{"give one board (a file or a resource path) or --all"};
        if (paths.size() > 1) throw BadArguments{"give one board at a time, or --all"};
    } catch (const BadArguments& e) {
        err << "pinband-levels solve: " << e.message << "\nusage:\n  pinband-levels " << Usage;
        return 2;
    }

    if (all) {
        paths = BoardValidator::LevelPaths();
        // An empty level list returns 1, not 2, and does so before the settings store is swapped.
        if (paths.empty()) {
            err << "error: no boards in " << ContentPaths::LevelsFolder << "/ of " << Content::Root() << "\n";
            return 1;
        }
    }
    // Created boards read the settings store (how often a level was beaten turns it): a fresh one.
    std::unique_ptr<SettingsStore> previous = PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    int failed = 0;
    for (const std::string& path : paths) {
        // A board that could not be created counts as failed just like an unwinnable one, so
        // either makes the exit code 1.
        BoardSolution s = SolveBoard(path, slots, seed, options);
        if (!s.error.empty()) {
            out << path << ": error: " << s.error << "\n";
            ++failed;
            continue;
        }
        const Solver::Result& r = s.result;
        out << path << ": " << Solver::VerdictName(r.verdict) << ", " << s.bands << " bands, " << r.positions
            << " positions searched (" << r.deadPositions << " lost)";
        if (r.verdict == Solver::Verdict::Winnable) out << ", " << r.order.size() << " taps";
        if (!r.reason.empty()) out << ": " << r.reason;
        out << "\n";
        // A search that gave up counts as failed too, since only a found order proves the board
        // winnable.
        if (r.verdict != Solver::Verdict::Winnable) ++failed;
        if (!quiet)
            for (const std::string& line : s.script) out << "  " << line << "\n";
    }
    // Puts back the store that was installed before the loop; if there was none, a new empty one
    // goes in, so the one the boards used does not stay behind.
    PlayerPrefs::Install(previous ? std::move(previous) : std::make_unique<MemorySettingsStore>());
    if (paths.size() > 1) out << paths.size() << " boards, " << failed << " not winnable\n";
    return failed == 0 ? 0 : 1;
}
