/*
 * Turns analytics reports into JSON lines and runs a delayed one-time initialisation, both on one
 * shared state. The report methods build an object and pass it to Report, which stamps it, keeps
 * it in a bounded queue and forwards it to the sink if there is one. Initialize starts a coroutine
 * that waits and then calls Finish, which tells the subscribers; reporting does not wait for this.
 */
#include "platform/services/Kelvo.h"

#include <cstdio>
#include <fstream>

#include "platform/core/Async.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace {
struct KelvoState {
    bool started = false;
    bool finished = false;
    bool consent = true;
    std::vector<Kelvo::InitFinished> subscribers;
    std::deque<Json> lines;
    size_t reported = 0;
    std::unique_ptr<AnalyticsSink> sink;
    int generation = 0;  // a Reset cancels the pending finish of an earlier run
};
KelvoState& K() {
    static KelvoState k;
    return k;
}

std::string UtcStamp() {
    CalendarTime t = DeviceClock::Current().UtcNow();
    // Zero padding turns month 3 into 03 and 4 ms into 004, so stamps with four-digit years sort
    // as text in time order. Their 24 characters and the terminator fit the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

void Report(Json line) {
    line["time"] = UtcStamp();
    auto& k = K();
    k.lines.push_back(line);
    ++k.reported;
    // The 501st report drops the first: 500 lines stay while the count reads 501.
    if (k.lines.size() > Kelvo::KeptLines) k.lines.pop_front();
    if (k.sink) k.sink->Append(line);
}

void Finish() {
    auto& k = K();
    // Set before the callbacks run, so one that subscribes again is called at once instead of
    // being queued. Moving the list out keeps callbacks from changing it during the loop.
    k.finished = true;
    auto subscribers = std::move(k.subscribers);
    k.subscribers.clear();
    for (auto& s : subscribers) s(true, k.consent);
}

Async FinishAfter(double seconds, int generation) {
    co_await Delay::Seconds(seconds);
    // A Reset during the wait raises the generation, say from 0 to 1, so the old delay's 0 no
    // longer matches and cannot finish a newer run early.
    if (K().generation == generation) Finish();
}
}  // namespace

void JsonLinesFileSink::Append(const Json& line) {
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        Debug::LogError("Analytics: cannot append to " + path_);
        return;
    }
    out << line.dump() << "\n";
}

void Kelvo::Initialize(double delaySeconds, bool consent) {
    auto& k = K();
    if (k.started) return;
    k.started = true;
    k.consent = consent;
    FinishAfter(delaySeconds, k.generation);
}

bool Kelvo::IsInitialized() { return K().finished; }

void Kelvo::SubscribeOnInitFinishedEvent(InitFinished callback) {
    // Calling an empty std::function would throw.
    if (!callback) return;
    if (K().finished)
        callback(true, K().consent);
    else
        K().subscribers.push_back(std::move(callback));
}

void Kelvo::OnGameStarted(const std::string& levelName, const Json& eventProperties) {
    Report({{"event", "game_started"}, {"level", levelName}, {"properties", eventProperties}});
}

void Kelvo::OnGameFinished(bool levelComplete, float score, const std::string& levelName, const Json& eventProperties) {
    Report({{"event", "game_finished"},
            {"level", levelName},
            {"levelComplete", levelComplete},
            {"score", score},
            {"properties", eventProperties}});
}

void Kelvo::TrackCustomEvent(const std::string& eventName, const Json& eventProperties, const std::string& type,
                             const std::vector<std::string>& analyticsProviders) {
    Json line{{"event", eventName}, {"properties", eventProperties}};
    if (!type.empty()) line["type"] = type;
    if (!analyticsProviders.empty()) line["providers"] = analyticsProviders;
    Report(line);
}

const std::deque<Json>& Kelvo::Lines() {
    return K().lines;
}

size_t Kelvo::ReportedCount() {
    return K().reported;
}

void Kelvo::InstallSink(std::unique_ptr<AnalyticsSink> sink) { K().sink = std::move(sink); }

void Kelvo::Reset() {
    auto& k = K();
    int generation = k.generation + 1;
    // This also destroys the sink, so a later run has to install one again. The raised generation
    // is put back afterwards, since a fresh 0 could match a delay still pending.
    k = KelvoState();
    k.generation = generation;
}
