// A TrueType font rasterised with stb_truetype into one single-channel atlas per pixel size, and text
// laid out into textured quads. CPU only: the renderer uploads the atlases.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// One glyph quad in layout pixels (origin bottom-left of the text's rectangle, y up) with its atlas
// coordinates (origin top-left of the atlas).
struct GlyphQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
};

// Where a block of text sits in its rectangle.
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// What to lay out and how.
struct TextStyle {
    float pixelSize = 32;
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

// The rasterised glyphs of one pixel size.
struct FontAtlas {
    int pixelSize = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height coverage values, top row first
    uint64_t id = 0;              // unique per atlas, for the renderer's texture cache
};

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    // Reads a TTF file; false (and logged) when it is missing or not a font.
    bool Load(const std::string& path);
    // Uses TTF bytes already in memory.
    bool LoadFromMemory(std::vector<uint8_t> bytes);
    bool loaded() const { return info_ != nullptr; }

    // The atlas that serves text of this pixel size (sizes are bucketed; very large text is scaled up).
    const FontAtlas& Atlas(float pixelSize);
    // Quads of the text laid out in a rectangle of the given size. Lines break at '\n' and, with wrap,
    // between words that would pass the right edge. Unknown characters draw as '?'.
    std::vector<GlyphQuad> Layout(const std::string& utf8, const TextStyle& style, Vector2 rectSize,
                                  const FontAtlas** atlasUsed = nullptr);
    // Distance in pixels between the baselines of two lines at this size.
    float LineHeight(float pixelSize);
    // Width in pixels of one line of text.
    float LineWidth(const std::string& utf8, float pixelSize);

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(const std::string& text);

  private:
    struct Baked;
    Baked& BakedFor(float pixelSize, float& scale);
    std::vector<uint8_t> bytes_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<int, std::unique_ptr<Baked>> baked_;
};
