// One look of the board: the plate's material and the nails' material, with its price in coins.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Asset.h"
#include "platform/render/Material.h"

class BoardTheme : public Asset {
  public:
    // Name of the theme; it keeps the theme owned in the store, so it must be unique and hold no comma.
    std::string themeName;
    // Material of the board's plate.
    Ref<Material> plate;
    // Material of the board's nails.
    Ref<Material> nail;
    // Price in coins.
    int32_t price = 0;

    void Fields(FieldVisitor& v) override;
};
