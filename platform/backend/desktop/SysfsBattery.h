// The battery as Linux exposes it: the capacity percentage of the first power supply of type "Battery"
// under the power-supply folder. Read at most once every few seconds of wall-clock time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/BatteryService.h"

class SysfsBattery : public BatteryService {
  public:
    explicit SysfsBattery(std::string powerSupplyFolder = "/sys/class/power_supply");
    std::optional<float> Level() override;

  private:
    std::optional<float> Read() const;

    std::string folder_;
    std::optional<float> cached_;
    int64_t readAt_ = 0;
    bool everRead_ = false;
};
