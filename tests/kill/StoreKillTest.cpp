// The settings file under SIGKILL at random points of write bursts: a child process writes integers,
// floats and texts and tells the parent about each write before it starts and once it has returned; the
// parent kills it at a random moment and reopens the file. Every acknowledged value must be there exactly,
// the one in flight either old or new. Half the rounds start from the previous round's hot write-ahead
// log (the checking run is killed too), half from a cleanly closed file. Each run claims the data folder
// as the game does, so a killed run's claim must never stop the next one.
//
// PINBAND_KILL_ROUNDS sets the number of rounds (60 by default; 1000 for the long run).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "platform/backend/desktop/DataFolderLock.h"
#include "platform/backend/desktop/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {
// Keys of every stored type; the text ones are long enough to span database pages.
const char* const Keys[] = {"_CurrentLevel", "Coins", "Level_Forest", "Level_Desert", "PLAYER_ID", "Notes"};
constexpr int KeyCount = 6;

SettingsValue ValueFor(int key, long sequence) {
    switch (key) {
        case 0:
        case 1:
            return static_cast<int32_t>(sequence * 7 + key);
        case 2:
        case 3:
            return static_cast<float>(sequence) * 0.25f + static_cast<float>(key);
        default:
            return std::string(static_cast<size_t>(500 + (sequence * 37) % 3000),
                               static_cast<char>('a' + sequence % 26)) +
                   std::to_string(sequence);
    }
}

void Write(SettingsStore& store, int key, long sequence) {
    const SettingsValue v = ValueFor(key, sequence);
    if (const auto* i = std::get_if<int32_t>(&v))
        store.SetInt(Keys[key], *i);
    else if (const auto* f = std::get_if<float>(&v))
        store.SetFloat(Keys[key], *f);
    else
        store.SetString(Keys[key], std::get<std::string>(v));
}

void Tell(int fd, const std::string& line) {
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
}

// The child: writes forever, announcing "S key sequence" before each write and "A" after it returns.
[[noreturn]] void WriteBursts(const std::string& path, int fd, long firstSequence, unsigned seed) {
    try {
        DataFolderLock claim(fs::path(path).parent_path().string());
        if (claim.Outcome() != DataFolderLock::Claim::Owned) _exit(6);
        SqliteSettingsStore store(path);
        if (!store.IsPersistent()) _exit(3);
        std::mt19937 random(seed);
        for (long sequence = firstSequence;; ++sequence) {
            const int key = static_cast<int>(random() % KeyCount);
            Tell(fd, "S " + std::to_string(key) + " " + std::to_string(sequence) + "\n");
            Write(store, key, sequence);
            Tell(fd, "A\n");
        }
    } catch (...) {
        _exit(5);
    }
}

// What the parent knows: the last acknowledged sequence per key, and the write in flight.
struct Ledger {
    std::map<int, long> acknowledged;
    int inFlightKey = -1;
    long inFlightSequence = -1;

    void Read(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("S ", 0) == 0) {
                std::istringstream words(line.substr(2));
                words >> inFlightKey >> inFlightSequence;
            } else if (line == "A" && inFlightKey >= 0) {
                acknowledged[inFlightKey] = inFlightSequence;
                inFlightKey = -1;
            }
        }
    }
};

// Runs the writer for `micros` and kills it; returns what it said, or sets `stopped` to the exit code of a
// writer that ended before the kill (it could not claim the folder or open the store).
std::string KillDuringBursts(const std::string& path, long firstSequence, unsigned seed, int micros,
                             int& stopped) {
    int channel[2];
    if (pipe(channel) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        WriteBursts(path, channel[1], firstSequence, seed);
    }
    close(channel[1]);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    char buffer[4096];
    // Reads while it writes, so it never blocks on a full pipe; the kill lands wherever it is.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{channel[0], POLLIN, 0};
        if (poll(&p, 1, 1) > 0) {
            const ssize_t n = read(channel[0], buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, static_cast<size_t>(n));
        }
    }
    kill(child, SIGKILL);
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    stopped = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return said;
}

// The problems of the stored values against the ledger ("" when none); sets whether the write in flight
// landed. The caller holds the claim on the folder, or says why not.
std::string Check(const SettingsStore& store, const DataFolderLock& claim, const Ledger& ledger,
                  const std::map<int, long>& before, bool& inFlightLanded) {
    std::string problems;
    if (claim.Outcome() != DataFolderLock::Claim::Owned)
        problems = " (the data folder: " + claim.Describe() + ")";
    inFlightLanded = false;
    for (int key = 0; key < KeyCount; ++key) {
        const std::optional<SettingsValue> stored = store.Read(Keys[key]);
        std::optional<SettingsValue> old;
        if (auto acked = ledger.acknowledged.find(key); acked != ledger.acknowledged.end())
            old = ValueFor(key, acked->second);
        else if (auto was = before.find(key); was != before.end())
            old = ValueFor(key, was->second);
        if (key == ledger.inFlightKey &&
            stored == std::optional<SettingsValue>(ValueFor(key, ledger.inFlightSequence)))
            inFlightLanded = true;
        else if (stored != old)
            problems += std::string(" ") + Keys[key];
    }
    return problems;
}

// The value each key holds after a round that the check found sound.
void Advance(std::map<int, long>& known, const Ledger& ledger, bool inFlightLanded) {
    for (auto [key, sequence] : ledger.acknowledged) known[key] = sequence;
    if (inFlightLanded) known[ledger.inFlightKey] = ledger.inFlightSequence;
}
}  // namespace

TEST(StoreKillTest, AcknowledgedWritesSurviveSigkillAtRandomPoints) {
    const char* asked = std::getenv("PINBAND_KILL_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 60;
    const fs::path folder = fs::path(::testing::TempDir()) / ("pinband-kill-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "settings.db").string();
    std::mt19937 random(20261224);
    std::map<int, long> known;  // the value each key must hold at the start of a round
    long sequence = 0;
    int lost = 0, hot = 0;
    for (int round = 0; round < rounds; ++round) {
        Ledger ledger;
        int stopped = 0;
        ledger.Read(KillDuringBursts(path, sequence, static_cast<unsigned>(random()),
                                     2000 + static_cast<int>(random() % 40000), stopped));
        ASSERT_EQ(stopped, 0) << "round " << round << ": the writer stopped by itself (6: the folder was "
                              << "still claimed by a killed run)";
        sequence += 100000;
        const bool checkOnHotLog = round % 2 == 1;
        std::string problems;
        bool landed = false;
        if (checkOnHotLog) {
            // Checked in a child that is killed too, so the next round meets the log as it was left.
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            const pid_t checker = fork();
            if (checker == 0) {
                close(channel[0]);
                DataFolderLock claim(folder.string());
                SqliteSettingsStore store(path);
                bool inFlight = false;
                const std::string found = Check(store, claim, ledger, known, inFlight);
                Tell(channel[1], found.empty() ? (inFlight ? "landed\n" : "old\n") : found + "\n");
                for (;;) pause();
            }
            close(channel[1]);
            char buffer[512];
            const ssize_t n = read(channel[0], buffer, sizeof buffer);
            close(channel[0]);
            kill(checker, SIGKILL);
            waitpid(checker, nullptr, 0);
            const std::string answer = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "no answer\n";
            landed = answer == "landed\n";
            if (!landed && answer != "old\n") problems = answer;
            std::error_code ec;
            hot += fs::file_size(path + "-wal", ec) > 0 && !ec ? 1 : 0;
        } else {
            DataFolderLock claim(folder.string());
            SqliteSettingsStore store(path);
            problems = Check(store, claim, ledger, known, landed);
        }
        if (!problems.empty()) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": lost or wrong:" << problems;
            return;
        }
        Advance(known, ledger, landed);
    }
    std::cout << "kill test: " << rounds << " rounds, " << hot << " checked on a hot write-ahead log, "
              << lost << " lost\n";
    fs::remove_all(folder);
}
