// The shared runner of routines for code that is not itself a scene component.
//
//   StaticCoroutine::Delay(0.5f, [this] { Refresh(); });
//   Coroutine handle = StaticCoroutine::Start(Blink());
//
// The runner is an ordinary object of the active scene named "StaticCoroutine", made on first use. It
// dies with its scene and takes every routine it runs with it, so delayed calls and waits never survive
// a scene load; the first call after the load makes a new runner in the new scene.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Vek {

class StaticCoroutine : public Behaviour {
  public:
    // Makes one routine of a name started with StaticCoroutine::Start(name[, value]); value is null when
    // started without an argument.
    using RoutineFactory = std::function<Routine(const std::any* value)>;

    // The live runner: the known one, else one found in the loaded scenes, else a new one. Null, with an
    // error logged, when none could be made.
    static StaticCoroutine* Build();

    // Runs the routine on the runner (its first step at once); an empty handle when there is no runner.
    static Coroutine Start(Routine routine);
    // Starts the runner's routine of that name without an argument.
    static Coroutine Start(const std::string& methodName);
    // Starts the runner's routine of that name with one argument.
    static Coroutine Start(const std::string& methodName, std::any value);
    // Stops a routine started on the runner; nothing for one that has ended or runs elsewhere.
    static void Stop(const Coroutine& routine);
    // Calls callback once, after delay seconds of scaled time, on the runner.
    static void Delay(float delay, std::function<void()> callback);
    // Waits delay seconds of scaled time (the engine's wait-for-seconds), then calls callback.
    static Routine DelayCoroutine(float delay, std::function<void()> callback);

    // Adds a routine that Start can find by name (a later one of the same name replaces it).
    static void AddRoutine(const std::string& methodName, std::function<Routine()> routine);
    // The same for a routine of one argument; Start with a value of another type is refused.
    template <class Arg>
    static void AddRoutine(const std::string& methodName, std::function<Routine(Arg)> routine) {
        RoutineTable()[methodName] =
            Entry{true, [routine](const std::any* value) { return routine(std::any_cast<Arg>(*value)); }};
    }

    // Routines die with the runner and when the application quits.
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Lifecycle Start of the component (the static Start overloads above hide it otherwise).
    using Behaviour::Start;

  private:
    struct Entry {
        bool takesArgument;
        RoutineFactory make;
    };
    static std::map<std::string, Entry>& RoutineTable();
    static Coroutine StartNamed(const std::string& methodName, const std::any* value);

    // The shared runner; a destroyed one counts as none.
    static inline Ref<StaticCoroutine> m_instance;
};

}  // namespace Vek
