/*
 * Runs routines for callers without a component by handing them to one shared runner. Starts,
 * stops and delays go through Build, which finds or makes that runner, so callers need no setup. A
 * start by name looks up a factory in a static table filled by AddRoutine, checks the argument
 * against it and makes a fresh routine for that call. When a name or argument does not fit, an
 * error is logged and the handle comes back empty.
 */
#include "kit/StaticCoroutine.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace Vek {

REGISTER_COMPONENT_NAMED(Vek::StaticCoroutine, "Vek.StaticCoroutine");

StaticCoroutine* StaticCoroutine::Build() {
    if (m_instance) return m_instance.Get();
    m_instance = FindObjectOfType<StaticCoroutine>();
    if (!m_instance) {
        GameObject* holder = GameObject::Create("StaticCoroutine");
        holder->AddComponent<StaticCoroutine>();
        m_instance = holder->GetComponent<StaticCoroutine>();
    }
    if (!m_instance) {
        Debug::LogError("Build did not generate a replacement instance. Method Failed!");
        return nullptr;
    }
    return m_instance.Get();
}

Coroutine StaticCoroutine::Start(Routine routine) {
    StaticCoroutine* runner = Build();
    if (!runner) return Coroutine();
    return runner->StartCoroutine(std::move(routine));
}

Coroutine StaticCoroutine::Start(const std::string& methodName) {
    return StartNamed(methodName, nullptr);
}

Coroutine StaticCoroutine::Start(const std::string& methodName, std::any value) {
    // The pointer is valid only during this call, which is enough: the factory reads the value
    // before StartNamed returns.
    return StartNamed(methodName, &value);
}

Coroutine StaticCoroutine::StartNamed(const std::string& methodName, const std::any* value) {
    StaticCoroutine* runner = Build();
    if (!runner) return Coroutine();
    auto& table = RoutineTable();
    auto found = table.find(methodName);
    if (found == table.end()) {
        Debug::LogError("Coroutine '" + methodName +
                        "' couldn't be started: the runner has no routine of that name.");
        return Coroutine();
    }
    const Entry& entry = found->second;
    // One-argument factories dereference the pointer, so a missing value must be refused before
    // make runs.
    if (entry.takesArgument != (value != nullptr)) {
        Debug::LogError("Coroutine '" + methodName + "' couldn't be started: it takes " +
                        (entry.takesArgument ? "one argument." : "no argument."));
        return Coroutine();
    }
    Routine routine;
    try {
        // any_cast converts nothing: an int 3 is refused by a routine that takes a float.
        // StartCoroutine stays outside the try, so a bad cast in the routine's own first step is
        // not reported as a wrong argument.
        routine = entry.make(value);
    } catch (const std::bad_any_cast&) {
        Debug::LogError("Coroutine '" + methodName +
                        "' couldn't be started: its argument is of another type.");
        return Coroutine();
    }
    return runner->StartCoroutine(std::move(routine));
}

void StaticCoroutine::Stop(const Coroutine& routine) {
    StaticCoroutine* runner = Build();
    if (!runner) return;
    runner->StopCoroutine(routine);
}

void StaticCoroutine::Delay(float delay, std::function<void()> callback) {
    StaticCoroutine* runner = Build();
    if (!runner) return;
    runner->StartCoroutine(DelayCoroutine(delay, std::move(callback)));
}

Routine StaticCoroutine::DelayCoroutine(float delay, std::function<void()> callback) {
    co_await WaitForSeconds{delay};
    if (!callback) ThrowNullReference();
    callback();
}

void StaticCoroutine::AddRoutine(const std::string& methodName, std::function<Routine()> routine) {
    RoutineTable()[methodName] = Entry{false, [routine](const std::any*) { return routine(); }};
}

std::map<std::string, StaticCoroutine::Entry>& StaticCoroutine::RoutineTable() {
    // Built on first use, so AddRoutine also works from static initialisers in other files, and
    // the names outlast a runner that dies with its scene.
    static std::map<std::string, Entry> table;
    return table;
}

// Each runner stops its own routines: a stray second runner going away must not cancel the calls
// waiting on the shared one.
void StaticCoroutine::OnDestroy() {
    StopAllCoroutines();
}

void StaticCoroutine::OnApplicationQuit() {
    StopAllCoroutines();
}

}  // namespace Vek
