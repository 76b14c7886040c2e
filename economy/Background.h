// One background skin: the 3D backdrop's material, the full-screen UI picture, and the icon, tint and
// price shown while the skin is the next to unlock.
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
    // Name of the skin.
    std::string backgroundName;
    // Material of the 3D backdrop.
    Ref<Material> material;
    // Picture of the UI background.
    Ref<Sprite> texture;
    // Icon in the progress view.
    Ref<Sprite> icon;
    // Tint of the progress icon and its fill.
    Color color = Color::white();
    // Price shown in the progress view.
    int32_t price = 0;

    void Fields(FieldVisitor& v) override;
};
