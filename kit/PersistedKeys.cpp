/*
 * Registers the allowed ranges of the level keys and the balance.
 */
#include "kit/PersistedKeys.h"

#include <limits>

#include "platform/services/SettingsRanges.h"

namespace Vek::PersistedKeys {

void InstallRanges() {
    SettingsRanges::Set(CurrentLevel, 0, LevelLimit - 1);
    // Both bounds sit one above CurrentLevel's, as shown numbers start at 1.
    SettingsRanges::Set(ShownLevel, 1, LevelLimit);
    SettingsRanges::Set(HighestLevel, HighestLevelDefault, LevelLimit - 1);
    SettingsRanges::Set(Currency, 0, std::numeric_limits<float>::max());
}

}  // namespace Vek::PersistedKeys
