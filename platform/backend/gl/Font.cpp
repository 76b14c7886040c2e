/*
 * Turns TrueType bytes into glyph atlases and positioned quads. Loading parses the font and drops
 * the sizes baked before; the first request for a pixel size then rasterises the ranges in kRanges
 * into one atlas, which later requests for the same bucket reuse. Measuring and layout both go
 * through BakedFor, which hands back the bucket's metrics and the factor that stretches them to
 * the size asked for. Layout decodes the text, breaks it into lines, walks a pen from the top line
 * down, and reports the atlas its quads refer to so that the caller can bind the matching texture.
 */
#include "platform/backend/gl/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include "stb_rect_pack.h"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

namespace {
// Baked code point ranges: printable ASCII, Latin-1, and the shapes the colour-blind symbols use (geometric
// shapes; stars, hearts and card suits; the heavy cross and plus of the dingbats).
constexpr int kRanges[][2] = {{32, 95}, {160, 96}, {0x25A0, 96}, {0x2605, 1}, {0x2660, 8}, {0x2716, 5}};
constexpr int kRangeCount = static_cast<int>(std::size(kRanges));
constexpr int kMaxBakedSize = 96;
constexpr uint32_t kReplacement = 0xFFFD;
// Shared by all fonts, so atlases of two fonts cannot be mistaken for each other in a texture
// cache. It starts at 1 because 0 is the id of an atlas that was not baked.
uint64_t nextAtlasId = 1;

// Picks the size that is really baked, which bounds the number of atlases: whole pixels from 6 to
// 24, then multiples of 4 up to kMaxBakedSize. So 25 gives 27 / 4 * 4 = 24, 30 gives 32, and 200
// ends at 96.
int Bucket(float pixelSize) {
    int s = static_cast<int>(std::lround(std::max(pixelSize, 6.0f)));
    if (s > 24) s = (s + 2) / 4 * 4;
    return std::min(s, kMaxBakedSize);
}
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

struct Font::Baked {
    FontAtlas atlas;
    // One list per entry of kRanges, indexed by code point minus the range's first.
    std::vector<stbtt_packedchar> chars[kRangeCount];
    float scale = 1;  // font units to pixels at the baked size
    float ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot read font " + path);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LoadFromMemory(std::move(bytes))) {
        Debug::LogError("Not a TrueType font: " + path);
        return false;
    }
    return true;
}

bool Font::LoadFromMemory(std::vector<uint8_t> bytes) {
    // The parsed info points into the old bytes, so it goes before they are replaced. A failed
    // load therefore leaves the font unloaded, not on its previous face, and references to earlier
    // atlases end here.
    info_.reset();
    baked_.clear();
    bytes_ = std::move(bytes);
    if (bytes_.size() < 12) return false;
    int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    if (offset < 0) return false;
    // Kept apart until parsing succeeds, since loaded() takes a non-null info_ as its answer.
    auto info = std::make_unique<Info>();
    if (!stbtt_InitFont(&info->font, bytes_.data(), offset)) return false;
    info_ = std::move(info);
    return true;
}

// Needs a loaded font; the callers test info_ first. The scale is asked size over baked size: 30
// is served by 32 at 0.9375, 192 by 96 at 2. The reference stays good until the next load.
Font::Baked& Font::BakedFor(float pixelSize, float& scale) {
    int size = Bucket(pixelSize);
    scale = pixelSize / static_cast<float>(size);
    auto& slot = baked_[size];
    if (slot) return *slot;
    slot = std::make_unique<Baked>();
    Baked& b = *slot;
    b.atlas.pixelSize = size;
    b.atlas.id = nextAtlasId++;
    int glyphs = 0;
    for (auto& r : kRanges) glyphs += r[1];
    // A square power of two with room for every glyph's box plus padding.
    float cell = static_cast<float>(size) * 1.25f + 2;
    // At size 32 a cell is 42 pixels, and 301 glyphs with a fifth to spare need about 637,000
    // pixels: 512 squared is too few, so the first try is 1024.
    int side = 64;
    while (static_cast<float>(side) * static_cast<float>(side) <
           cell * cell * static_cast<float>(glyphs) * 1.2f)
        side *= 2;
    // The area is an estimate. When packing fails the side doubles and everything is rasterised
    // again into a cleared image, until it fits or the side reaches 4096.
    for (;; side *= 2) {
        b.atlas.width = b.atlas.height = side;
        b.atlas.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows; the padding of 1 keeps linear filtering from picking
        // up a neighbouring glyph.
        if (!stbtt_PackBegin(&pc, b.atlas.pixels.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range ranges[kRangeCount];
        for (int i = 0; i < kRangeCount; ++i) {
            // Sized before its address is handed over, because stb_truetype writes one entry per
            // code point into it.
            b.chars[i].assign(static_cast<size_t>(kRanges[i][1]), stbtt_packedchar{});
            ranges[i] = {};
            ranges[i].font_size = static_cast<float>(size);
            ranges[i].first_unicode_codepoint_in_range = kRanges[i][0];
            ranges[i].num_chars = kRanges[i][1];
            ranges[i].chardata_for_range = b.chars[i].data();
        }
        int ok = stbtt_PackFontRanges(&pc, bytes_.data(), 0, ranges, kRangeCount);
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
    }
    b.scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // Descent is negative in stb_truetype, below the baseline, which is why heights are computed
    // as ascent minus descent.
    b.ascent = static_cast<float>(ascent) * b.scale;
    b.descent = static_cast<float>(descent) * b.scale;
    b.lineGap = static_cast<float>(gap) * b.scale;
    return b;
}

const FontAtlas& Font::Atlas(float pixelSize) {
    // Static, so the reference returned without a font outlives the call; its id is 0 and it has
    // no pixels.
    static const FontAtlas none;
    if (!info_) return none;
    float scale = 1;
    return BakedFor(pixelSize, scale).atlas;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
// gives 3, then 3 << 6 | 0x29 = 0xE9. On bad input one byte is skipped and decoding starts again
// at the next, so a good character after a bad byte survives.
std::vector<uint32_t> Font::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1, cp = c & 0x1Fu;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2, cp = c & 0x0Fu;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3, cp = c & 0x07u;
            } else {
                out.push_back(kReplacement);
                ++i;
                continue;
            }
        }
        // A sequence cut off by the end of the text fails here, before a byte past the end is
        // read.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {
const stbtt_packedchar* Glyph(const std::vector<stbtt_packedchar> (&chars)[kRangeCount], uint32_t cp) {
    for (int i = 0; i < kRangeCount; ++i) {
        auto first = static_cast<uint32_t>(kRanges[i][0]);
        if (cp >= first && cp < first + static_cast<uint32_t>(kRanges[i][1])) return &chars[i][cp - first];
    }
    // The result is never null. The index relies on the first range starting at 32.
    return &chars[0]['?' - 32];
}
}  // namespace

float Font::LineHeight(float pixelSize) {
    if (!info_) return 0;
    float scale = 1;
    Baked& b = BakedFor(pixelSize, scale);
    return (b.ascent - b.descent + b.lineGap) * scale;
}

// Sums the advances without looking for line breaks. A '\n' has no glyph and would count as a '?',
// so callers split the text first.
float Font::LineWidth(const std::string& utf8, float pixelSize) {
    if (!info_) return 0;
    float scale = 1;
    Baked& b = BakedFor(pixelSize, scale);
    float w = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) w += Glyph(b.chars, cp)->xadvance * scale;
    return w;
}

std::vector<GlyphQuad> Font::Layout(const std::string& utf8, const TextStyle& style, Vector2 rect,
                                    const FontAtlas** atlasUsed) {
    std::vector<GlyphQuad> quads;
    if (atlasUsed) *atlasUsed = nullptr;
    if (!info_ || style.pixelSize <= 0) return quads;
    float scale = 1;
    Baked& b = BakedFor(style.pixelSize, scale);
    if (atlasUsed) *atlasUsed = &b.atlas;
    auto advance = [&](uint32_t cp) { return Glyph(b.chars, cp)->xadvance * scale; };

    // Break into lines: hard breaks at '\n', soft ones at the last space that keeps the line inside.
    std::vector<std::vector<uint32_t>> lines(1);
    float width = 0;
    size_t lastSpace = std::string::npos;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.emplace_back();
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        auto& line = lines.back();
        float a = advance(cp);
        // A space may pass the edge without a break, as trailing spaces are trimmed later. With
        // advances of 10 and a width of 45, "ab cd" breaks at 'd': "ab" stays, the space is
        // dropped and "c" is carried over. Without a space the break falls right before this
        // character.
        if (style.wrap && rect.x > 0 && width + a > rect.x && !line.empty() && cp != ' ') {
            std::vector<uint32_t> carry;
            if (lastSpace != std::string::npos) {
                carry.assign(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            }
            lines.push_back(std::move(carry));
            width = 0;
            for (uint32_t c : lines.back()) width += advance(c);
            lastSpace = std::string::npos;
        }
        // Fetched again, because adding a line can move the vector's elements and leave `line`
        // dangling.
        auto& current = lines.back();
        if (cp == ' ') lastSpace = current.size();
        current.push_back(cp);
        width += a;
    }

    float ascent = b.ascent * scale, descent = b.descent * scale;
    float lineHeight = (b.ascent - b.descent + b.lineGap) * scale * style.lineSpacing;
    // The first line counts from ascent to descent; only further lines add the full line height.
    // With y up, a block of 40 in a rectangle of 100 has its top at 100, 70 or 40 for top, middle
    // and bottom.
    float blockHeight = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
    float top = style.alignY == TextAlignY::Top      ? rect.y
                : style.alignY == TextAlignY::Bottom ? blockHeight
                                                     : (rect.y + blockHeight) * 0.5f;
    float baseline = top - ascent;
    float invW = 1.0f / static_cast<float>(b.atlas.width), invH = 1.0f / static_cast<float>(b.atlas.height);
    for (auto& line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        float w = 0;
        for (uint32_t cp : line) w += advance(cp);
        float x = style.alignX == TextAlignX::Left    ? 0
                  : style.alignX == TextAlignX::Right ? rect.x - w
                                                      : (rect.x - w) * 0.5f;
        for (uint32_t cp : line) {
            const stbtt_packedchar* g = Glyph(b.chars, cp);
            // Glyphs without pixels, such as the space, give no quad but still move the pen.
            if (g->x1 > g->x0 && g->y1 > g->y0) {
                GlyphQuad q;
                // stb_truetype's offsets grow downwards from the baseline, so the larger one,
                // yoff2, becomes the lower edge here.
                q.min = {x + g->xoff * scale, baseline - g->yoff2 * scale};
                q.max = {x + g->xoff2 * scale, baseline - g->yoff * scale};
                q.uvMin = {static_cast<float>(g->x0) * invW, static_cast<float>(g->y0) * invH};
                q.uvMax = {static_cast<float>(g->x1) * invW, static_cast<float>(g->y1) * invH};
                quads.push_back(q);
            }
            x += g->xadvance * scale;
        }
        baseline -= lineHeight;
    }
    return quads;
}
