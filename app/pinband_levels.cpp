// pinband-levels: the studio's level tool.
//
//   pinband-levels generate --seed N --difficulty D --bands K --out FILE [options]
//   pinband-levels validate [CONTENT_DIR]
//   pinband-levels template band|nail --out FILE
//   pinband-levels solve FILE|RESOURCE|--all [options]
//   pinband-levels stats [--plot] [--svg FILE.svg] [options]
//   pinband-levels sheet SHEET_ID GID [--base URL]
//
// Each subcommand is one row of the command table below: a name, its usage lines and the function that
// runs it. Exit status: 0 done, 1 the work failed (a problem found, a file not written), 2 bad usage.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "puzzle/ContentPaths.h"
#include "puzzle/ElasticTypeDatas.h"
#include "tools/BoardGenerator.h"
#include "tools/BoardValidator.h"
#include "tools/CatalogueMetrics.h"
#include "tools/DifficultyCurve.h"
#include "tools/SheetCommand.h"
#include "tools/SolveCommand.h"
#include "tools/WinCurve.h"

namespace {
// The commands written out here return Done or Failed. BadUsage comes from main alone, for a
// missing or unknown command or when a UsageError reaches its catch. Solve and sheet return
// whatever status their own Run gives, and main passes it on unchanged.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadUsage = 2;

// A usage mistake, reported with the command's usage.
struct UsageError {
    // Holds the bare reason: main puts the program and command name in front, so "--seed is
    // required" prints as "pinband-levels generate: --seed is required".
    std::string message;
};

// Warnings and errors on stderr; the information log (every band probe writes to it) is left out.
class ProblemsToStderr : public LogSink {
  public:
    // Standard error keeps these lines out of the tables and summaries, which go to standard
    // output.
    void Write(const LogEntry& entry) override {
        std::cerr << LogLevelName(entry.level) << ": " << entry.message << "\n";
    }
    // Refuses Info by name, so any other level passes.
    bool Wants(LogLevel level) const override { return level != LogLevel::Info; }
};

// "--name value" options and "--flag" switches after the subcommand, plus plain words.
class Arguments {
  public:
    // Sorts the arguments in one pass and throws UsageError at the first it cannot place, so a
    // command that gets past this line holds only names it listed. With --out as a valued name,
    // {"band", "--out", "b.json"} leaves "band" in words and maps "--out" to "b.json".
    Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
              const std::vector<std::string>& flags) {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // rfind with position 0 can match only at the start, which makes this a "starts with
            // --" test. A single dash, as in "-5", is therefore a plain word.
            if (a.rfind("--", 0) != 0) {
                words.push_back(a);
            } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
                // A switch is stored with empty text, enough for Has to find it. Repeating one
                // changes nothing, while repeating a valued option is refused below.
                set_[a] = "";
            } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
                if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
                if (set_.count(a)) throw UsageError{a + " is given twice"};
                // Steps over the value as it takes it, so the loop does not read it again as a
                // word or an option. The value is taken whatever it looks like, so one that begins
                // with dashes is still a value.
                set_[a] = args[++i];
            } else {
                throw UsageError{"unknown option " + a};
            }
        }
    }

    bool Has(const std::string& name) const { return set_.count(name) > 0; }
    // The fallback stands in only for an option that was not given; one given with empty text
    // returns that empty text.
    std::string Text(const std::string& name, const std::string& fallback = "") const {
        auto it = set_.find(name);
        return it == set_.end() ? fallback : it->second;
    }
    std::string Required(const std::string& name) const {
        if (!Has(name)) throw UsageError{name + " is required"};
        return Text(name);
    }
    // Reads the option as a T, whose type sets the range: 300000000000 overflows an int and is
    // refused, and an unsigned T refuses "-1". The fallback is returned as it is, and limits such
    // as "at least 1" are left to the caller.
    template <class T>
    T Number(const std::string& name, T fallback) const {
        if (!Has(name)) return fallback;
        const std::string& text = set_.at(name);
        T value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests are needed. from_chars stops without an error at the first character that
        // does not fit, so "12x" yields 12 with end at the "x", and only the second test refuses
        // it.
        if (error != std::errc() || end != text.data() + text.size())
            throw UsageError{name + " must be a whole number, got \"" + text + "\""};
        return value;
    }

    // The plain words in the order given. How many are allowed differs by command, so each command
    // checks that itself.
    std::vector<std::string> words;

  private:
    // Keyed by the full name with its dashes, as the commands ask for it.
    std::map<std::string, std::string> set_;
};

// Compares the exact text, so "Easy" and "01" are refused along with everything else not listed.
LevelDifficulty ParseDifficulty(const std::string& text) {
    if (text == "easy" || text == "0") return LevelDifficulty::Easy;
    if (text == "medium" || text == "1") return LevelDifficulty::Medium;
    if (text == "hard" || text == "2") return LevelDifficulty::Hard;
    throw UsageError{"--difficulty must be easy, medium or hard (or 0, 1, 2), got \"" + text + "\""};
}

// Writes the text to a new or existing file whose folder exists; false, with the reason on stderr, if not.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::filesystem::path file(path);
    // A bare file name has no parent path and goes to the current folder, so there is no folder to
    // check.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path())) {
        std::cerr << "error: the folder of " << path << " does not exist\n";
        return false;
    }
    // Binary mode writes line ends exactly as they are in the text on every platform; an existing
    // file is replaced, not appended to.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing comes before the test because buffered text may reach the disk only here; tested
    // earlier, a full disk could go unnoticed. A failed open also leaves the stream in error, so
    // the one test covers opening, writing and closing.
    out.close();
    if (!out) {
        std::cerr << "error: could not write " << path << "\n";
        return false;
    }
    return true;
}

// Selects the content folder given with --content (or leaves the default), after checking it exists.
void UseContent(const Arguments& args) {
    if (!args.Has("--content")) return;
    const std::string dir = args.Text("--content");
    if (!std::filesystem::is_directory(dir + "/Resources"))
        throw UsageError{dir + " is not a content folder (no Resources/ in it)"};
    // The root has to be set before anything is loaded from it: Generate calls this ahead of
    // reading the palette, and Stats ahead of measuring.
    Content::SetRoot(dir);
}

// The resource paths of the basic palette's colours, from the content folder.
std::vector<std::string> PaletteColours() {
    // Stays empty when the palette does not load or no entry has a path, which Generate reports as
    // a failure. The palette's order is kept.
    std::vector<std::string> paths;
    if (auto* palette = Resources::Load<ElasticTypeDatas>(ContentPaths::BasicPalette))
        for (const Ref<ElasticData>& colour : palette->elasticDatas)
            if (colour && !colour->resourcePath.empty()) paths.push_back(colour->resourcePath);
    return paths;
}

int Generate(const std::vector<std::string>& raw) {
    Arguments args(raw,
                   {"--seed", "--difficulty", "--bands", "--out", "--name", "--grid", "--colours", "--rack",
                    "--waiting", "--content"},
                   {"--hidden", "--fixed-colours"});
    if (!args.words.empty()) throw UsageError{"unexpected \"" + args.words.front() + "\""};
    BoardSettings settings;
    // The 0 is only a placeholder: a missing --seed is refused on the next line, so a seed of 0 is
    // used only when asked for. --bands works the same way.
    settings.seed = args.Number<uint64_t>("--seed", 0);
    if (!args.Has("--seed")) throw UsageError{"--seed is required"};
    settings.difficulty = ParseDifficulty(args.Required("--difficulty"));
    settings.bands = args.Number<int>("--bands", 0);
    if (!args.Has("--bands")) throw UsageError{"--bands is required"};
    const std::string out = args.Required("--out");
    // Without --name the board takes the file name less its folder and extension:
    // "boards/Spiral.json" gives "Spiral".
    settings.name = args.Text("--name", std::filesystem::path(out).stem().string());
    // Options left out here pass 0 on to the generator. The summary at the end prints the grid and
    // colour count of the finished board, not these settings.
    settings.grid = args.Number<int>("--grid", 0);
    settings.colours = args.Number<int>("--colours", 0);
    settings.rackSize = args.Number<int>("--rack", settings.rackSize);
    settings.maxPending = args.Number<int>("--waiting", 0);
    settings.hidden = args.Has("--hidden");
    settings.randomColours = !args.Has("--fixed-colours");
    UseContent(args);
    settings.palette = PaletteColours();
    // A content problem, not a mistake on the command line, so it returns Failed and prints no
    // usage.
    if (settings.palette.empty()) {
        std::cerr << "error: no colours in " << ContentPaths::BasicPalette << " of " << Content::Root()
                  << "\n";
        return Failed;
    }
    // Runs once the settings are complete, palette included, and before any file is touched. Check
    // answers with a reason, or with empty text when the settings will do.
    if (std::string why = BoardGenerator::Check(settings); !why.empty()) throw UsageError{why};

    const GeneratedBoard board = BoardGenerator::Generate(settings);
    if (!WriteFile(out, board.text)) return Failed;
    std::cout << settings.name << ": " << settings.bands << " bands in " << board.colours << " colours on a "
              << board.grid << "x" << board.grid << " grid, " << board.startPlayable
              << " free at the start, at most " << board.peakPending
              << " waiting on the rack in the winning order; written to " << out << "\n";
    return Done;
}

int Validate(const std::vector<std::string>& raw) {
    Arguments args(raw, {}, {});
    if (args.words.size() > 1) throw UsageError{"validate takes at most one content folder"};
    if (!args.words.empty()) {
        const std::string dir = args.words.front();
        if (!std::filesystem::is_directory(dir + "/Resources"))
            throw UsageError{dir + " is not a content folder (no Resources/ in it)"};
        Content::SetRoot(dir);
    }
    // The validator captures the log itself; nothing else listens while it runs.
    Debug::RemoveAllSinks();
    int problems = 0, boards = 0;
    for (const BoardReport& report : BoardValidator::ValidateContent()) {
        // The "shared content" entry is not a board, so it is left out of the board count while
        // its problems still count. Three boards without problems and two shared problems give "3
        // boards checked, 2 problems" and exit status 1.
        if (report.path != "shared content") ++boards;
        problems += static_cast<int>(report.problems.size());
        if (report.ok()) {
            std::cout << report.path << ": ok"
                      << (report.bands ? " (" + std::to_string(report.bands) + " bands)" : "") << "\n";
            continue;
        }
        std::cout << report.path << ": " << report.problems.size() << " problem"
                  << (report.problems.size() == 1 ? "" : "s") << "\n";
        for (const std::string& problem : report.problems) std::cout << "  " << problem << "\n";
    }
    std::cout << boards << " boards checked, " << problems << " problem" << (problems == 1 ? "" : "s")
              << "\n";
    return problems == 0 ? Done : Failed;
}

int Template(const std::vector<std::string>& raw) {
    Arguments args(raw, {"--out", "--colour"}, {});
    if (args.words.size() != 1) throw UsageError{"template needs one kind: band or nail"};
    const std::string kind = args.words.front();
    // An unknown kind throws below before anything is written, so the output file is created only
    // for a known one.
    const std::string out = args.Required("--out");
    OrderedJson document;
    if (kind == "band")
        document = BoardGenerator::BandTemplate(
            args.Text("--colour", std::string(ContentPaths::ColorsFolder) + "/Red"));
    else if (kind == "nail")
        document = BoardGenerator::NailTemplate();
    else
        throw UsageError{"unknown template kind \"" + kind + "\" (band or nail)"};
    if (!WriteFile(out, ObjectDocument::Format(document))) return Failed;
    std::cout << "wrote the " << kind << " template to " << out << "\n";
    return Done;
}

int Stats(const std::vector<std::string>& raw) {
    Arguments args(raw,
                   {"--svg", "--slots", "--seed", "--seeds", "--playouts", "--max-positions", "--content"},
                   {"--plot"});
    if (!args.words.empty()) throw UsageError{"unexpected \"" + args.words.front() + "\""};
    const std::string svg = args.Text("--svg", "level-curve.svg");
    const int slots = args.Number<int>("--slots", BoardModel::DefaultRackSlots);
    if (slots < 1) throw UsageError{"--slots must be at least 1"};
    BoardMetrics::Options options;
    options.playouts = args.Number<int>("--playouts", options.playouts);
    if (options.playouts < 1) throw UsageError{"--playouts must be at least 1"};
    options.solver.maxPositions = args.Number<int64_t>("--max-positions", options.solver.maxPositions);
    if (options.solver.maxPositions < 1) throw UsageError{"--max-positions must be at least 1"};
    const auto seed = args.Number<uint32_t>("--seed", 1);
    // The default is the length of the win curve's own seed list, so the two cannot drift apart.
    const int seeds = args.Number<int>("--seeds", static_cast<int>(WinCurve::Options().seeds.size()));
    // The plays are divided by this number further down, so 0 must not get through.
    if (seeds < 1) throw UsageError{"--seeds must be at least 1"};
    UseContent(args);
    // The band probes log every hit; only problems matter here.
    Debug::RemoveAllSinks();
    // main has already added a sink of this kind; clearing the sinks first keeps each problem from
    // being printed twice.
    Debug::AddSink(std::make_unique<ProblemsToStderr>());

    const std::vector<LevelMetrics> levels = CatalogueMetrics::Measure(slots, seed, options);
    if (levels.empty()) {
        std::cerr << "error: no boards in " << ContentPaths::LevelsFolder << "/ of " << Content::Root()
                  << "\n";
        return Failed;
    }
    // Counts boards that could not be measured as well as those whose verdict is anything but
    // Winnable. One is enough for exit status 1.
    int unproven = 0;
    // Shared by the table and the block means. snprintf stops at its size, so a longer line is cut
    // at 199 characters.
    char row[200];
    std::cout << "level  board        bands layers hidden  positions  dead-ends  wins  difficulty\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelMetrics& level = levels[i];
        const std::string name = std::filesystem::path(level.path).filename().string();
        if (!level.error.empty()) {
            std::cout << i + 1 << "  " << name << ": error: " << level.error << "\n";
            ++unproven;
            continue;
        }
        const BoardMetrics& m = level.metrics;
        if (m.verdict != Solver::Verdict::Winnable) ++unproven;
        // The shares are fractions, so 0.25 prints as 25%. The cast makes the 64-bit count match
        // %lld whatever type int64_t is on the platform.
        std::snprintf(row, sizeof row, "%5zu  %-12s %5d %6d %5.0f%% %10lld %9.1f%% %4.0f%% %11.1f%s\n", i + 1,
                      name.c_str(), m.bands, m.layers, 100 * m.hiddenShare,
                      static_cast<long long>(m.positions), 100 * m.deadEndShare, 100 * m.playoutWinShare,
                      m.difficulty, m.verdict == Solver::Verdict::Winnable ? "" : "  NOT PROVEN");
        std::cout << row;
    }
    const std::vector<double> difficulties = CatalogueMetrics::Difficulties(levels);
    std::cout << "block means:";
    for (double mean : DifficultyCurve::BlockMeans(difficulties)) {
        std::snprintf(row, sizeof row, " %.1f", mean);
        std::cout << row;
    }
    std::cout << "\n";
    const std::vector<std::string> problems = DifficultyCurve::Problems(difficulties);
    for (const std::string& problem : problems) std::cout << "curve: " << problem << "\n";

    // Declared outside the --plot branch so that it stays empty without --plot and cannot affect
    // the exit status.
    std::vector<std::string> winProblems;
    if (args.Has("--plot")) {
        std::string error;
        const PlayerEconomy economy = PlayerEconomy::FromContent(error);
        if (!error.empty()) {
            std::cerr << "error: " << error << "\n";
            return Failed;
        }
        WinCurve::Options curve;
        curve.seeds.clear();
        // Consecutive seeds from --seed, in place of the default list cleared above: seed 5 with 3
        // seeds gives 5, 6 and 7.
        for (int s = 0; s < seeds; ++s) curve.seeds.push_back(seed + static_cast<uint32_t>(s));
        // The random plays are shared out over the seeds.
        curve.playouts = std::max(1, options.playouts / seeds);
        const std::vector<LevelWins> wins = WinCurve::Measure(slots, economy, curve);
        std::vector<double> model, random;
        for (const LevelWins& level : wins) {
            model.push_back(level.modelWinShare);
            random.push_back(level.randomWinShare);
        }
        std::cout << "\n"
                  << seeds << " seeds (" << seed << " to " << seed + static_cast<uint32_t>(seeds) - 1 << "), "
                  << curve.playouts << " random plays per board and seed; the model player starts with "
                  << economy.newPlayer.undoFreebies << " free undos and no coins\n"
                  << WinCurve::TextPlot(model, random);
        // Only the model player's curve is judged; the random one is just drawn beside it.
        winProblems = WinCurve::Problems(model);
        for (const std::string& problem : winProblems) std::cout << "win curve: " << problem << "\n";
    }

    // Written even when the curve has problems, so the picture is there to look at when the exit
    // status is 1.
    if (!WriteFile(svg, DifficultyCurve::Svg(difficulties))) return Failed;
    std::cout << levels.size() << " boards, " << unproven << " not proven winnable with a rack of " << slots
              << "; the curve " << (problems.empty() ? "rises" : "does not rise") << " over every block of "
              << DifficultyCurve::BlockSize;
    if (args.Has("--plot"))
        std::cout << "; the model player's win share "
                  << (winProblems.empty() ? "falls gently" : "has walls");
    std::cout << "; picture written to " << svg << "\n";
    return unproven == 0 && problems.empty() && winProblems.empty() ? Done : Failed;
}

struct Command {
    const char* name;
    // Starts without the program name, which Usage puts in front, and carries its own indentation
    // and final newline.
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// main looks commands up here and Usage prints the rows in this order, so a new row is all it
// takes to make a command known to both.
const Command Commands[] = {
    {"generate",
     "generate --seed N --difficulty easy|medium|hard --bands K --out FILE\n"
     "         [--name NAME] [--grid N] [--colours N] [--rack N] [--waiting N] [--hidden] [--fixed-colours]\n"
     "         [--content DIR]\n"
     "    write a board template: K bands (a multiple of 3) on an N x N nail grid, winnable by "
     "construction;\n"
     "    NAME defaults to FILE's name, --waiting caps the unmatched copies along the winning order\n",
     Generate},
    {"validate",
     "validate [CONTENT_DIR]\n"
     "    load every board of CONTENT_DIR/Resources/Levels through the game's loader, create it in a "
     "headless\n"
     "    game scene and play its winning order; exit 1 on any problem\n",
     Validate},
    {"template",
     "template band|nail --out FILE [--colour Colors/NAME]\n"
     "    write the band or board-nail template the boards are made of\n",
     Template},
    // The solver (tools/SolveCommand): reports its own usage mistakes.
    {"solve", SolveCommand::Usage, SolveCommand::Run},
    {"stats",
     "stats [--plot] [--svg FILE] [--slots N] [--seed N] [--seeds N] [--playouts N] [--max-positions N]\n"
     "      [--content DIR]\n"
     "    create every board as the game does and print per board: bands, layers, hidden share, the\n"
     "    solver's search size and dead-end share, the share of random sensible plays that win and the\n"
     "    difficulty; draw the curve as an SVG picture (level-curve.svg by default); exit 1 when a board is\n"
     "    not proven winnable or the curve does not rise over every block of ten. --plot also plays the\n"
     "    catalogue with the model player and random plays over N seeds (8 by default, from --seed) and\n"
     "    prints both win curves as a text plot with blocks of ten; exit 1 as well when a block loses more\n"
     "    than a third of its levels to the model player or falls steeply below the block before\n",
     Stats},
    // The spreadsheet download (tools/SheetCommand): reports its own usage mistakes.
    {"sheet", SheetCommand::Usage, SheetCommand::Run},
};

// Picks the one row by address, so `only` must point into Commands; a copy of a row would match
// nothing. Null prints every row.
void Usage(std::ostream& out, const Command* only = nullptr) {
    out << "usage:\n";
    for (const Command& c : Commands)
        if (!only || only == &c) out << "  pinband-levels " << c.usage;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> all(argv + 1, argv + argc);
    // The empty test comes first because front() on an empty vector is undefined. Help that was
    // asked for goes to standard output with status 0; a bare call gets the same text on standard
    // error with status 2.
    if (all.empty() || all.front() == "--help" || all.front() == "-h" || all.front() == "help") {
        Usage(all.empty() ? std::cerr : std::cout);
        return all.empty() ? BadUsage : Done;
    }
    const Command* command = nullptr;
    for (const Command& c : Commands)
        if (all.front() == c.name) command = &c;
    if (!command) {
        std::cerr << "pinband-levels: unknown command \"" << all.front() << "\"\n";
        Usage(std::cerr);
        return BadUsage;
    }
    // In place before the command runs, so its warnings are seen from the start; Validate and
    // Stats then set up the sinks their own way.
    Debug::AddSink(std::make_unique<ProblemsToStderr>());
    try {
        const int status = command->run({all.begin() + 1, all.end()});
        Engine::Reset();
        return status;
    } catch (const UsageError& e) {
        std::cerr << "pinband-levels " << command->name << ": " << e.message << "\n";
        // Only the usage of the command that was called, where an unknown command gets the whole
        // list.
        Usage(std::cerr, command);
        return BadUsage;
    }
}
