// The device's battery level. Game code reaches the installed service through BatteryService::Current();
// a device without a battery (or one that does not say) reports nothing.
#pragma once

#include <memory>
#include <optional>

class BatteryService {
  public:
    virtual ~BatteryService() = default;
    // Charge from 0 (empty) to 1 (full); nothing when the device reports no battery.
    virtual std::optional<float> Level() = 0;

    // Replaces the service and returns the previous one (null when none was installed yet).
    static std::unique_ptr<BatteryService> Install(std::unique_ptr<BatteryService> service);
    // Makes the service used when none is installed; a backend sets it while the program starts (the
    // desktop's power-supply reading).
    using Factory = std::unique_ptr<BatteryService> (*)();
    static void SetDefault(Factory make);
    // The installed service; on first use the default one, else one that reports no battery.
    static BatteryService& Current();
};

// A level set by hand, for tests and the headless game; starts with no battery.
class FixedBattery : public BatteryService {
  public:
    explicit FixedBattery(std::optional<float> level = std::nullopt) : level(level) {}
    std::optional<float> Level() override { return level; }
    std::optional<float> level;
};
