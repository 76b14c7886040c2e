// The QA script harness: plays the real game headless, one command a line, and prints one JSON object a
// line for each `state` command. It is the move format of the game: tests, replays, bug reports and the
// solver's output all use it.
//
//   seed 7            seed every random source (and the next level played: its play seed)
//   store clear       wipe the settings store
//   wait SECONDS      advance scaled game time frame by frame
//   frames N          run N frames
//   tap X Y           press and release at screen pixels (y up)
//   state             print the game's state as one JSON line
//
// Subsystems add their own commands (`board`, `tapband`, `level`, `press`, ...) and state fields.
#pragma once

#include <cfloat>
#include <climits>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

// A script line that cannot be carried out.
class HarnessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Harness {
  public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(Harness&, const Args&)>;
    using StateField = std::function<Json()>;

    // Registers a command; usage is shown in errors ("tapband NAME").
    static void AddCommand(const std::string& name, const std::string& usage, Command run);
    // Adds a field to every `state` line.
    static void AddStateField(const std::string& name, StateField field);

    // Runs a script. Prints state lines to out; an unknown command or a failing one prints
    // {"error": ..., "line": N} and stops with exit code 1. Returns the exit code.
    int Run(std::istream& script, std::ostream& out);
    // One line; throws HarnessError.
    void Execute(const std::string& line);

    // The state line as it would be printed now.
    Json State();
    std::ostream* output = nullptr;

    // The most a single `frames` or `wait` may run: ten minutes of play, far beyond what a script needs.
    static constexpr int MaxFrames = 36000;
    static constexpr double MaxWaitSeconds = 600.0;
    // Screen pixels a `tap` may name, on or well off any screen.
    static constexpr double MaxPixels = 100000.0;

    // Argument helpers for commands; both refuse text that is not a number of their kind, and numbers
    // outside [min, max] (NaN and infinities included).
    static int IntArg(const Args& args, size_t i, const std::string& usage, int min = INT_MIN,
                      int max = INT_MAX);
    static double NumberArg(const Args& args, size_t i, const std::string& usage, double min = -DBL_MAX,
                            double max = DBL_MAX);

  private:
    struct Entry {
        std::string usage;
        Command run;
    };
    static std::map<std::string, Entry>& Commands();
    static std::vector<std::pair<std::string, StateField>>& StateFields();
};

// Registers commands and state fields from a source file at start-up.
struct HarnessExtension {
    explicit HarnessExtension(const std::function<void()>& install) { install(); }
};
