// An audio mixer asset: the groups sounds are routed through and the float parameters it exposes
// (volumes in decibels, effect levels), which code reads and writes by name.
#pragma once

#include <map>
#include <string>

#include "platform/core/Asset.h"

class AudioMixer : public Asset {
  public:
    // Sets an exposed parameter; false (nothing set) when the mixer exposes no parameter of that name.
    bool SetFloat(const std::string& name, float value);
    // Reads an exposed parameter into value; false (value untouched) when there is none of that name.
    bool GetFloat(const std::string& name, float& value) const;
    // Puts an exposed parameter back to its authored value; false when there is none of that name.
    bool ClearFloat(const std::string& name);
    // Exposed parameter names with their authored values.
    const std::map<std::string, float>& exposedParameters() const { return authored_; }

    void Fields(FieldVisitor& v) override;

  private:
    std::map<std::string, float> authored_;
    std::map<std::string, float> current_;
};
