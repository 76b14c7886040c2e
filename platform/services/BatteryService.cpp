/*
 * Holds the program's one battery service and creates it on first use, from the registered factory
 * or else as a fixed one without a level.
 */
#include "platform/services/BatteryService.h"

namespace {
// A static inside a function is built on the first call, so SetDefault works during static
// initialisation whatever the order of the source files.
std::unique_ptr<BatteryService>& Installed() {
    static std::unique_ptr<BatteryService> service;
    return service;
}

BatteryService::Factory& DefaultFactory() {
    static BatteryService::Factory make = nullptr;
    return make;
}
}  // namespace

std::unique_ptr<BatteryService> BatteryService::Install(std::unique_ptr<BatteryService> service) {
    std::unique_ptr<BatteryService> previous = std::move(Installed());
    Installed() = std::move(service);
    return previous;
}

void BatteryService::SetDefault(Factory make) {
    DefaultFactory() = make;
}

BatteryService& BatteryService::Current() {
    // A factory set after this has run is not used while a service is installed; installing null
    // makes the next call create one again.
    if (!Installed()) Installed() = DefaultFactory() ? DefaultFactory()() : std::make_unique<FixedBattery>();
    return *Installed();
}
