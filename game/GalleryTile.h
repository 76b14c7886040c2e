// One look in the skin gallery: its picture (or its colours), its name, and what a tap on the tile does:
// "Worn", "Wear", or its price in coins (dimmed while the balance is short of it). The whole tile is the
// button, so it is easy to hit on a phone.
#pragma once

#include "economy/Wardrobe.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GalleryTile : public Behaviour {
  public:
    static inline const std::string WORN = "Worn";
    static inline const std::string WEAR = "Wear";

    Color frameColor = Color::white();
    Color wornFrameColor = {0.96f, 0.77f, 0.26f, 1};
    Color wearColor = {0.25f, 0.49f, 0.31f, 1};
    Color wornColor = {0.45f, 0.45f, 0.45f, 1};
    Color buyColor = {0.58f, 0.34f, 0.11f, 1};
    Color shortColor = {0.45f, 0.45f, 0.45f, 1};

    // The tile's button and frame.
    Ref<Button> button;
    Ref<Image> frame;
    // The look: a picture, or a plain colour with the accent drawn over it.
    Ref<Image> picture;
    Ref<Image> accent;
    Ref<Text> nameText;
    // What a tap does, on its coloured strip; the coin shows beside a price.
    Ref<Image> actionBack;
    Ref<Text> actionText;
    Ref<GameObject> coin;

    // Shows the item; `affordable` says whether the balance covers its price.
    void Show(const WardrobeItem& item, bool affordable);

    void Fields(FieldVisitor& v) override;
};
