#include "puzzle/ColourSymbol.h"

#include "platform/render/Camera.h"

namespace {
// About half a band's width of glyph.
constexpr float CharacterSize = 0.32f;
// Light colours get a dark symbol, dark ones a light symbol.
constexpr float LightColour = 0.45f;

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
}  // namespace

void ColourSymbol::Show(Ref<TextMesh>& label, GameObject* parent, Vector3 localAt, const ElasticData* data,
                        bool visible) {
    const bool show = shown && visible && data && !data->symbol.empty() && parent;
    if (!show) {
        if (label) label->gameObject()->SetActive(false);
        return;
    }
    if (!label) {
        GameObject* holder = GameObject::Create("ColourSymbol", parent->transform());
        label = holder->AddComponent<TextMesh>();
        label->anchor = TextAnchor::MiddleCenter;
        label->alignment = TextMesh::Alignment::Center;
        label->characterSize = CharacterSize;
    }
    label->text = data->symbol;
    label->color = Luminance(data->color) > LightColour ? Color{0.07f, 0.07f, 0.09f, 1} : Color::white();
    label->transform()->SetLocalPosition(localAt);
    // Turned as the camera is, so the glyph reads upright and unmirrored whatever the board's turn.
    const Camera* camera = Camera::main();
    label->transform()->SetRotation(camera ? camera->transform()->rotation() : Quaternion::identity());
    label->gameObject()->SetActive(true);
}
