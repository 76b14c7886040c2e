// An object that keeps its own state in the settings store, loaded and saved through SaveManager.
#pragma once

namespace Vek {

class ISavable {
  public:
    virtual ~ISavable() = default;
    // Writes this object's keys.
    virtual void SaveState() = 0;
    // Reads this object's keys.
    virtual void LoadState() = 0;
};

}  // namespace Vek
