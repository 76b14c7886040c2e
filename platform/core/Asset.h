// Data assets: shared, read-only objects loaded once from content/Resources (colours, palettes, level
// assets, price lists, ...). Identity is the object's address.
#pragma once

#include "platform/core/Object.h"

class Asset : public Object {
public:
    // Resource path it was loaded from ("colors/red"), empty for assets made in code.
    std::string resourcePath;
};
