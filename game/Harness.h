// The QA script harness: plays the real game headless, one command a line, and prints one JSON object a
// line for each `state` command. It is the move format of the game: tests, replays, bug reports and the
// solver's output all use it.
//
//   seed 7            seed every random source
//   store clear       wipe the settings store
//   wait SECONDS      advance scaled game time frame by frame
//   frames N          run N frames
//   tap X Y           press and release at screen pixels (y up)
//   state             print the game's state as one JSON line
//
// Subsystems add their own commands (`board`, `tapband`, `level`, `press`, ...) and state fields.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Reflection.h"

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

    // Argument helpers for commands.
    static int IntArg(const Args& args, size_t i, const std::string& usage);
    static double NumberArg(const Args& args, size_t i, const std::string& usage);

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
