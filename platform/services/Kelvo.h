// The publisher analytics facade. A local stand-in for the SDK: initialisation finishes after a short
// configurable delay of game time and then calls every init-finished subscriber once, on the main thread;
// every report becomes one JSON line (time, event, level, properties), the newest of them kept in memory,
// and appended to the installed sink (a file in the data folder on desktop, browser storage on the web).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

// Where report lines go besides memory.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Append(const Json& line) = 0;
};

// One JSON object a line, appended and flushed per report so a crash loses nothing already reported.
class JsonLinesFileSink : public AnalyticsSink {
public:
    explicit JsonLinesFileSink(std::string path) : path_(std::move(path)) {}
    void Append(const Json& line) override;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class Kelvo {
public:
    using InitFinished = std::function<void(bool wasInit, bool consent)>;

    // Starts the initialisation once per run; it finishes after delaySeconds of scaled game time.
    static void Initialize(double delaySeconds, bool consent = true);
    static bool IsInitialized();
    // Called once when initialisation finishes; at once when it already has.
    static void SubscribeOnInitFinishedEvent(InitFinished callback);

    static void OnGameStarted(const std::string& levelName, const Json& eventProperties = Json::object());
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelName,
                               const Json& eventProperties = Json::object());
    static void TrackCustomEvent(const std::string& eventName, const Json& eventProperties = Json::object(),
                                 const std::string& type = "", const std::vector<std::string>& analyticsProviders = {});

    // Report lines kept in memory: a long session keeps only the newest.
    static constexpr size_t KeptLines = 500;
    // The newest lines reported in this run, oldest first.
    static const std::deque<Json>& Lines();
    // How many lines were reported in this run, including those no longer kept.
    static size_t ReportedCount();
    static void InstallSink(std::unique_ptr<AnalyticsSink> sink);
    // Forgets lines, subscribers and the initialisation (tests).
    static void Reset();
};
