/*
 * Paints one wardrobe item onto the tile's images and texts, skipping parts that are not set. The
 * item is not kept, so Show has to be called again whenever the item or the balance changes.
 */
#include "game/GalleryTile.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(GalleryTile);

void GalleryTile::Show(const WardrobeItem& item, bool affordable) {
    if (frame) frame->color = item.worn ? wornFrameColor : frameColor;
    if (picture) {
        picture->sprite = item.picture;
        // White keeps the item's own colour from tinting its picture.
        picture->color = item.picture ? Color::white() : item.color;
    }
    if (accent) {
        accent->gameObject()->SetActive(!item.picture);
        accent->color = item.accent;
    }
    if (nameText) nameText->text = item.name;
    const bool forSale = !item.owned;
    if (actionText)
        actionText->text = item.worn    ? WORN
                           : item.owned ? WEAR
                                        : CurrencyManager::DisplayPrice(static_cast<float>(item.price));
    if (actionBack)
        actionBack->color = item.worn    ? wornColor
                            : item.owned ? wearColor
                            : affordable ? buyColor
                                         : shortColor;
    if (coin) coin->SetActive(forSale);
}

void GalleryTile::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("frameColor", frameColor);
    v("wornFrameColor", wornFrameColor);
    v("wearColor", wearColor);
    v("wornColor", wornColor);
    v("buyColor", buyColor);
    v("shortColor", shortColor);
    v("button", button);
    v("frame", frame);
    v("picture", picture);
    v("accent", accent);
    v("nameText", nameText);
    v("actionBack", actionBack);
    v("actionText", actionText);
    v("coin", coin);
}
