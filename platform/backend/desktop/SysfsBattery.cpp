/*
 * Reports the battery charge as a fraction from 0 to 1, read from a folder with one subfolder per
 * power supply. Level() answers from a cached result and calls Read() for a new scan when that
 * result is too old. A scan that finds no battery is cached as well, as an empty optional.
 */
#include "platform/backend/desktop/SysfsBattery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/Clock.h"

namespace {
constexpr int64_t kRefreshMilliseconds = 5000;

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

SysfsBattery::SysfsBattery(std::string powerSupplyFolder) : folder_(std::move(powerSupplyFolder)) {}

std::optional<float> SysfsBattery::Level() {
    const int64_t now = DeviceClock::Current().UnixMilliseconds();
    // A clock set backwards also forces a read; otherwise the old value would stay until the clock
    // caught up.
    if (!everRead_ || now - readAt_ >= kRefreshMilliseconds || now < readAt_) {
        cached_ = Read();
        readAt_ = now;
        everRead_ = true;
    }
    return cached_;
}

std::optional<float> SysfsBattery::Read() const {
    std::error_code error;
    std::vector<std::filesystem::path> supplies;
    // With the error code, a folder that cannot be opened gives an empty loop and so no level.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        supplies.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same battery win on each scan.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        if (FirstLine(supply / "type") != "Battery") continue;
        const std::string capacity = FirstLine(supply / "capacity");
        // A missing or empty capacity file makes stoi throw, and the search goes on with the next
        // supply.
        try {
            size_t used = 0;
            const int percent = std::stoi(capacity, &used);
            if (used == 0) continue;
            return std::clamp(percent, 0, 100) / 100.0f;
        } catch (const std::exception&) {
            continue;
        }
    }
    return std::nullopt;
}

namespace {
const bool powerSupplyByDefault = (BatteryService::SetDefault([]() -> std::unique_ptr<BatteryService> {
                                       return std::make_unique<SysfsBattery>();
                                   }),
                                   true);
}  // namespace
