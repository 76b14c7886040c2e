// A battery and a wall clock that the test sets, installed for the fixture's life and removed after it.
#pragma once

#include <memory>

#include "platform/services/BatteryService.h"
#include "platform/core/Clock.h"

struct FakeDevice {
    FakeDevice() {
        auto fixed = std::make_unique<FixedBattery>();
        battery = fixed.get();
        BatteryService::Install(std::move(fixed));
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        DeviceClock::Install(std::move(manual));
    }
    ~FakeDevice() {
        BatteryService::Install(nullptr);
        DeviceClock::Install(nullptr);
    }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    FixedBattery* battery = nullptr;
    ManualClock* clock = nullptr;
};
