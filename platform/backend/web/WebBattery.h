// The battery in the browser through the Battery Status API, where the browser offers it: the page keeps
// the last level it was told, and nothing is reported where the API is missing.
#pragma once

#include "platform/services/BatteryService.h"

class WebBattery : public BatteryService {
  public:
    WebBattery();
    std::optional<float> Level() override;
};
