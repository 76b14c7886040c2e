/*
 * Checks the arguments, then runs the game's coroutine downloader to its end from a plain function
 * by stepping headless frames, and prints the rows it parsed. Usage mistakes return before any
 * scene or sink exists. The download reports through a callback that writes into locals of Run, so
 * Run must stay in its loop until that callback has fired.
 */
#include "tools/SheetCommand.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "dressing/CSVDownloader.h"
#include "dressing/CSVReader.h"
#include "kit/StaticCoroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "sim/HeadlessPlay.h"

const char* const SheetCommand::Usage =
    "sheet SHEET_ID GID [--base URL]\n"
    "    download tab GID of spreadsheet SHEET_ID as CSV and print its rows as JSON lines; the service's\n"
    "    address comes from --base, else $PINBAND_SHEET_BASE, else the public spreadsheet service\n";

namespace {
// Catches the downloader's error line, to tell the user why nothing came.
class LastInfoLine : public LogSink {
  public:
    // Each Info entry overwrites the one before and other levels are ignored, so what remains is
    // the latest Info message.
    void Write(const LogEntry& entry) override {
        if (entry.level == LogLevel::Info) line = entry.message;
    }
    std::string line;
};
}  // namespace

int SheetCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    std::string base;
    // Read before the arguments so that --base replaces it; an empty value leaves the downloader's
    // own address in place.
    if (const char* fromEnvironment = std::getenv("PINBAND_SHEET_BASE")) base = fromEnvironment;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--base" && i + 1 < args.size()) {
            base = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            err << "pinband-levels sheet: unknown option " << args[i] << "\n  pinband-levels " << Usage;
            return 2;
        } else {
            words.push_back(args[i]);
        }
    }
    int gid = 0;
    if (words.size() == 2) {
        const std::string& text = words[1];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gid);
        // The conversion stops at the first character that is no digit: "12a" yields 12 with the
        // end short of the text. Clearing the words sends this to the usage message below.
        if (error != std::errc() || end != text.data() + text.size()) words.clear();
    }
    if (words.size() != 2 || words[0].empty()) {
        err << "pinband-levels sheet: needs a sheet id and a whole-number gid\n  pinband-levels " << Usage;
        return 2;
    }
    if (!base.empty()) {
        while (base.ends_with('/')) base.pop_back();
        CSVDownloader::baseAddress = base;
    }

    // Debug owns the sink; this pointer is only for reading the line and for removing the sink, so
    // the line is copied out before removal.
    auto* lastLine = static_cast<LastInfoLine*>(Debug::AddSink(std::make_unique<LastInfoLine>()));
    SceneManager::CreateScene("Sheet");
    bool finished = false;
    std::optional<std::string> text;
    const Coroutine download = Vek::StaticCoroutine::Start(
        CSVDownloader::DownloadData(words[0], gid, [&](std::optional<std::string> t) {
            text = std::move(t);
            finished = true;
        }));
    // With no routine running, nothing would ever set finished and the loop below would not end.
    if (!download) {
        Debug::RemoveSink(lastLine);
        err << "pinband-levels sheet: no routine runner\n";
        return 1;
    }
    // The transfer's own timeouts end the wait; the pause keeps the loop from spinning.
    while (!finished) {
        HeadlessPlay::StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::string why = lastLine->line;
    Debug::RemoveSink(lastLine);
    if (!text) {
        err << "pinband-levels sheet: " << why << "\n";
        return 1;
    }
    // A sheet need not be UTF-8: a byte that is not prints as the replacement character.
    for (const auto& row : CSVReader::Read(*text))
        out << nlohmann::json(row).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

int SheetCommand::Run(const std::vector<std::string>& args) {
    return Run(args, std::cout, std::cerr);
}
