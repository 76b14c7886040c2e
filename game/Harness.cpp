/*
 * Runs script lines against the game, choosing each command by the first word of its line.
 * Commands and state fields sit in static registries shared by all Harness objects and filled at
 * start-up through HarnessExtension, as the core commands are at the end. Run passes lines to
 * Execute, which splits them and calls the handler; handlers check their words with IntArg and
 * NumberArg and throw when they cannot go on. Run turns the exception into a JSON error line and
 * stops.
 */
#include "game/Harness.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "kit/ListExtensions.h"
#include "levels/PlaySeed.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/SettingsStore.h"
#include "sim/HeadlessPlay.h"

// A static inside the function is built on first use, so extensions in other source files can
// register during start-up whatever order those files are initialised in. A plain static member
// might not exist yet. StateFields relies on the same rule.
std::map<std::string, Harness::Entry>& Harness::Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

std::vector<std::pair<std::string, Harness::StateField>>& Harness::StateFields() {
    static std::vector<std::pair<std::string, StateField>> fields;
    return fields;
}

void Harness::AddCommand(const std::string& name, const std::string& usage, Command run) {
    Commands()[name] = {usage, std::move(run)};
}

// A field added again under the same name replaces the earlier one in its old place, so no name is
// evaluated twice in a state line.
void Harness::AddStateField(const std::string& name, StateField field) {
    auto& fields = StateFields();
    for (auto& f : fields)
        if (f.first == name) {
            f.second = std::move(field);
            return;
        }
    fields.emplace_back(name, std::move(field));
}

namespace {
// Formats limits briefly for messages: 600.0 shows as "600", where std::to_string would give
// "600.000000".
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

// Index 0 is the command word itself, so a command's first argument is i = 1.
int Harness::IntArg(const Args& args, size_t i, const std::string& usage, int min, int max) {
    if (i >= args.size()) throw HarnessError("usage: " + usage);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(args[i], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole word must be consumed: for "12x" stoi reads 2 of 3 characters, so it is refused. A
    // word with no number, or one too large for int, leaves used at 0 and fails here too.
    if (used != args[i].size())
        throw HarnessError("not a whole number: " + args[i] + " (usage: " + usage + ")");
    if (value < min || value > max)
        throw HarnessError(args[i] + " is outside " + std::to_string(min) + " to " + std::to_string(max) +
                           " (usage: " + usage + ")");
    return value;
}

double Harness::NumberArg(const Args& args, size_t i, const std::string& usage, double min, double max) {
    if (i >= args.size()) throw HarnessError("usage: " + usage);
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(args[i], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != args[i].size()) throw HarnessError("not a number: " + args[i] + " (usage: " + usage + ")");
    // Written as a negated range test because stod accepts "nan": every comparison with NaN is
    // false, so value < min || value > max would let it through.
    if (!(value >= min && value <= max))
        throw HarnessError(args[i] + " is outside " + Shown(min) + " to " + Shown(max) + " (usage: " + usage +
                           ")");
    return value;
}

Json Harness::State() {
    Json state = Json::object();
    state["frame"] = Time::frameCount;
    state["time"] = Time::time;
    // Fields are called, not just read, and some keep a mark of what they last reported, so
    // building a state has side effects on the next one.
    for (auto& [name, field] : StateFields()) state[name] = field();
    return state;
}

void Harness::Execute(const std::string& line) {
    std::istringstream words(line);
    Args args;
    for (std::string w; words >> w;) args.push_back(w);
    // Blank lines and lines whose first word starts with # do nothing. A # later in a line is an
    // ordinary argument.
    if (args.empty() || args[0][0] == '#') return;
    auto it = Commands().find(args[0]);
    if (it == Commands().end()) throw HarnessError("unknown command: " + args[0]);
    it->second.run(*this, args);
}

int Harness::Run(std::istream& script, std::ostream& out) {
    // The pointer stays set after Run returns, so the stream has to outlive any later use of this
    // harness.
    output = &out;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number reported matches the line in the
        // script, from 1.
        ++number;
        try {
            Execute(line);
        } catch (const std::exception& e) {
            // The message may quote the line's own bytes, which need not be UTF-8.
            out << Json{{"error", e.what()}, {"line", number}}.dump(-1, ' ', false,
                                                                    Json::error_handler_t::replace)
                << std::endl;
            // Lines before the failing one have already taken effect and are not undone.
            return 1;
        }
    }
    return 0;
}

namespace {
const HarnessExtension core([] {
    Harness::AddCommand("seed", "seed N", [](Harness&, const Harness::Args& a) {
        // Seeds are read as int and then converted, so -1 seeds with 4294967295, while a seed
        // above 2147483647 is refused.
        int seed = Harness::IntArg(a, 1, "seed N");
        Random::InitState(static_cast<uint32_t>(seed));
        Vek::ListExtensions::SeedShuffle(static_cast<uint32_t>(seed));
        // A level started next plays with this seed, as a reported game did.
        PlaySeed::UseNext(static_cast<uint32_t>(seed));
    });
    Harness::AddCommand("store", "store clear", [](Harness&, const Harness::Args& a) {
        if (a.size() != 2 || a[1] != "clear") throw HarnessError("usage: store clear");
        PlayerPrefs::DeleteAll();
    });
    Harness::AddCommand("wait", "wait SECONDS", [](Harness&, const Harness::Args& a) {
        double s = Harness::NumberArg(a, 1, "wait SECONDS", 0.0, Harness::MaxWaitSeconds);
        // Scaled time stands still at scale 0, so the wait would only burn through its frame
        // limit.
        if (Time::timeScale <= 0) throw HarnessError("game time is paused (time scale 0)");
        if (!HeadlessPlay::StepSeconds(s, Harness::MaxFrames))
            throw HarnessError("game time did not reach " + Shown(s) + " seconds in " +
                               std::to_string(Harness::MaxFrames) + " frames (time scale " +
                               Shown(Time::timeScale) + ")");
    });
    Harness::AddCommand("frames", "frames N", [](Harness&, const Harness::Args& a) {
        HeadlessPlay::StepFrames(Harness::IntArg(a, 1, "frames N", 0, Harness::MaxFrames));
    });
    Harness::AddCommand("tap", "tap X Y", [](Harness&, const Harness::Args& a) {
        float x =
            static_cast<float>(Harness::NumberArg(a, 1, "tap X Y", -Harness::MaxPixels, Harness::MaxPixels));
        float y =
            static_cast<float>(Harness::NumberArg(a, 2, "tap X Y", -Harness::MaxPixels, Harness::MaxPixels));
        HeadlessPlay::Tap({x, y});
    });
    Harness::AddCommand("state", "state", [](Harness& h, const Harness::Args&) {
        // Without a stream the state is not built at all, so fields that list news since the last
        // state line keep it for the next reader.
        if (h.output) *h.output << h.State().dump() << std::endl;
    });
});
}  // namespace
