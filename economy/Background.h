// One background skin: the 3D backdrop's material, the full-screen UI picture, the icon and tint shown
// while the skin is the next to unlock, its price, and whether wins unlock it or only coins buy it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/content/Sprite.h"
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

// Colour families of the skins; kept for the content that names them.
enum class BackgroundType { Blue = 0, Red = 1, Green = 2, White = 3, Black = 4 };

class Background : public Asset {
  public:
    // Name of the skin; it keeps the skin owned in the store, so it must be unique and hold no comma.
    std::string backgroundName;
    // Material of the 3D backdrop.
    Ref<Material> material;
    // Picture of the UI background.
    Ref<Sprite> texture;
    // Icon in the progress view.
    Ref<Sprite> icon;
    // Tint of the progress icon and its fill.
    Color color = Color::white();
    // Price in coins, shown in the progress view and the shop.
    int32_t price = 0;
    // Progress steps unlock it; otherwise it is only bought.
    bool unlockedByProgress = true;

    void Fields(FieldVisitor& v) override;
};
