/*
 * Draws the loaded scenes with OpenGL ES. One walk of the hierarchy fills the lists in State, the
 * cameras draw from them in order of depth, and the canvases follow over the finished picture.
 * Within a camera the opaque meshes lay down depth first; depth cues, transparent meshes and
 * overlays are then blended against it without writing it. State also caches GPU and layout data:
 * shared textures and primitives stay until Shutdown, while entries of single objects are marked
 * as seen when used and dropped otherwise. Init must succeed before Render, and a GL context must
 * be current for both and for Shutdown.
 */
#include "platform/backend/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/backend/gl/DepthCues.h"
#include "platform/backend/gl/FlatVertex.h"
#include "platform/backend/gl/Font.h"
#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/MeshBuilder.h"
#include "platform/backend/gl/ParticleSimulation.h"
#include "platform/backend/gl/ShaderProgram.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SplineMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

// ---------------------------------------------------------------------------------------------- shaders
namespace {
// The world position is passed on because lighting and both kinds of fog measure in world space.
// Normals have a matrix of their own so that uneven scaling does not tilt them; the fragment
// shader brings them back to unit length.
const char* kMeshVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// Modes: 0 lit, 1 unlit, 2 lit with the hidden pattern (diagonal stripes in screen space), 3 vertical fog
// (unlit, fading out upwards over the threshold distance to its object's height).
const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform int uMode;
uniform vec4 uPatternColor;
uniform float uPatternScale;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
uniform vec3 uViewDir;
uniform int uOrthographic;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
uniform float uSaturation;
uniform vec2 uVerticalFog;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUv);
    if (uMode == 3) base.a *= clamp((uVerticalFog.x - vWorld.y) / max(uVerticalFog.y, 0.0001), 0.0, 1.0);
    if (uMode == 2) {
        float stripe = fract((gl_FragCoord.x + gl_FragCoord.y) / uPatternScale);
        if (stripe >= 0.5) base.rgb = uPatternColor.rgb;
    }
    vec3 rgb = base.rgb;
    if (uMode == 0 || uMode == 2) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toLight = -uLightDir;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 toEye = uOrthographic == 1 ? -uViewDir : normalize(uCameraPos - vWorld);
        float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.3;
        rgb = rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular;
    }
    if (uFogMode != 0) {
        float d = length(uCameraPos - vWorld);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
        rgb = mix(uFogColor.rgb, rgb, f);
    }
    float l = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    rgb = mix(vec3(l), rgb, uSaturation);
    fragColor = vec4(rgb, base.a);
}
)";

// The uv passes through untouched, since texture modes 3 to 5 read it as a place within a dot or
// as a cue's strength and softness, not as a place in a texture.
const char* kFlatVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Texture modes: 0 none, 1 colour texture, 2 coverage in the red channel (text), 3 a soft round dot,
// 4 a shadow spot (fading from its middle out), 5 a depth cue (full where its shape faced the eye, u,
// fading out towards the outline over its softness, v).
const char* kFlatFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform int uTextureMode;
uniform sampler2D uTexture;
uniform float uSaturation;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTextureMode == 1) c *= texture(uTexture, vUv);
    else if (uTextureMode == 2) c.a *= texture(uTexture, vUv).r;
    else if (uTextureMode == 3) c.a *= 1.0 - smoothstep(0.35, 0.5, length(vUv - vec2(0.5)));
    else if (uTextureMode == 4) c.a *= 1.0 - smoothstep(0.1, 0.5, length(vUv - vec2(0.5)));
    else if (uTextureMode == 5) c.a *= smoothstep(0.0, vUv.y, vUv.x);
    float l = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    c.rgb = mix(vec3(l), c.rgb, uSaturation);
    fragColor = c;
}
)";

// The key light, fixed to the view: from above, a little to the left and in front (behind the viewer), so
// whatever faces the camera is lit and round shapes shade from top-left to bottom-right, wherever the camera
// stands. Components along the camera's right, up and forward axes; the direction the light travels.
const Vector3 kLightInView = Vector3{0.35f, -0.6f, 1.0f}.normalized();
// Scales the diffuse part and tints the highlight; the scene's ambient light is added to the
// diffuse part.
const Vector3 kLightColor{0.85f, 0.85f, 0.82f};

// Depth cues. Shadows: how dark where the shape faced the eye, and how far they widen beyond it (plus a
// share of the shape's lift: higher shapes cast softer shadows). Rims: the light's colour, their width at
// full strength and their softness. A pin's shadow is lighter.
constexpr float kShadowAlpha = 0.65f;
constexpr float kShadowSpread = 0.02f;
// A lift of 0.5 widens a shadow by 0.02 + 0.2 * 0.5 = 0.12 world units on either side.
constexpr float kShadowSpreadPerLift = 0.2f;
const Color kRimColor{1.0f, 0.97f, 0.88f, 0.8f};
constexpr float kRimWidth = 0.03f;
// The fade is complete once u reaches 0.15, so a rim stays solid almost to its edge, whereas a
// shadow with softness 1 fades all the way from its middle.
constexpr float kRimSoftness = 0.15f;
constexpr float kPinShadowAlpha = 0.4f;

// ------------------------------------------------------------------------------ GPU buffers and caches
struct GpuMesh {
    // Zero until the first upload; a non-zero vao stands for all three objects existing.
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    // The box round the vertices, in the mesh's own space.
    Vector3 boundsMin, boundsMax;
    // May be called again with new data: the GL objects are made once and then refilled, which is
    // how a tube follows its changing shape.
    void Upload(const MeshData& m) {
        // Starts at a real vertex, not at zero, so that a mesh lying away from its origin does not
        // get a box stretched to reach it. An empty mesh gets a zero box.
        boundsMin = boundsMax = m.vertices.empty() ? Vector3::zero() : m.vertices[0].position;
        for (const MeshVertex& v : m.vertices) {
            boundsMin = Vector3::Min(boundsMin, v.position);
            boundsMax = Vector3::Max(boundsMax, v.position);
        }
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
        }
        // Bound first, because the vertex array records the index buffer binding and the attribute
        // pointers set below.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Slot 3 holds the colour of flat vertices. Meshes have none, so the array is off and a
        // constant white takes its place.
        glDisableVertexAttribArray(3);
        glVertexAttrib4f(3, 1, 1, 1, 1);
        glBindVertexArray(0);
        count = static_cast<GLsizei>(m.indices.size());
    }
    // Needs the GL context. There is no destructor to do this, so whoever erases an entry must
    // call it first. Afterwards the mesh is as new: a second call does nothing and an upload makes
    // fresh objects.
    void Free() {
        if (vao) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
        vao = vbo = ibo = 0;
        count = 0;
    }
};

struct Texture {
    // Zero in the texture cache marks a path that could not be loaded.
    GLuint id = 0;
    int width = 0, height = 0;
};

// A dynamic triangle batch with one texture mode.
struct FlatBatch {
    std::vector<FlatVertex> vertices;
    std::vector<uint32_t> indices;
    int textureMode = 0;
    GLuint texture = 0;
    // The corners go round the quad from a to d; the two triangles share the diagonal a-c.
    void Quad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Keeps the vectors' capacity, and also the texture mode and texture, which users of a
    // recycled batch must set themselves.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

Matrix4x4 Transposed(const Matrix4x4& m) {
    Matrix4x4 t;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t.m[c][r] = m.m[r][c];
    return t;
}

// Bit n of the mask stands for layer n, so a mask of 5 shows layers 0 and 2. A layer outside 0 to
// 31 has no bit and could not be shifted to, so it counts as visible. The unsigned cast keeps the
// shift well defined for negative masks.
bool LayerVisible(const Camera& cam, const GameObject* g) {
    int layer = g->layer;
    return layer < 0 || layer > 31 || (static_cast<unsigned>(cam.cullingMask) >> layer) & 1u;
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Saturation of the strongest global colour grading, as a multiplier (1 leaves colours alone).
float SceneSaturation(const std::vector<PostProcessVolume*>& volumes) {
    float saturation = 1.0f;
    float bestPriority = -1e30f;
    for (PostProcessVolume* v : volumes) {
        if (!v->enabled() || !v->isGlobal) continue;
        auto* grading = v->TryGetColorGrading();
        // Only a lower priority is skipped, so among equals the last one listed wins.
        if (!grading || !grading->enabled || v->priority < bestPriority) continue;
        bestPriority = v->priority;
        // A grading of -50 at weight 0.5 gives 1 - 0.5 * 0.5 = 0.75; -100 at full weight gives 0,
        // which is grey.
        saturation =
            1.0f + Mathf::Clamp(grading->saturation, -100.0f, 100.0f) / 100.0f * Mathf::Clamp01(v->weight);
    }
    return saturation;
}

// A colour through the same saturation the shaders apply.
Color Graded(Color c, float saturation) {
    // Clear colours do not pass through a shader and are graded here instead. The weights must
    // match those in both fragment shaders, or the background would shift against the objects
    // before it.
    float l = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return {l + (c.r - l) * saturation, l + (c.g - l) * saturation, l + (c.b - l) * saturation, c.a};
}

// Sorts by less, equal elements kept in their order, without the buffer std::stable_sort takes: for the
// few cameras of a frame.
template <class T, class Less>
void StableInsertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

void AlignmentOf(TextAnchor a, TextStyle& style) {
    // Anchors count row by row from the top left: 5 is column 2 and row 1, so right and middle.
    int i = static_cast<int>(a);
    style.alignX = i % 3 == 0 ? TextAlignX::Left : i % 3 == 1 ? TextAlignX::Center : TextAlignX::Right;
    style.alignY = i / 3 == 0 ? TextAlignY::Top : i / 3 == 1 ? TextAlignY::Middle : TextAlignY::Bottom;
}
}  // namespace

// A vertex array for flat vertices over a vertex and an index buffer of its own.
void MakeFlatBuffers(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array remembers this binding but not the GL_ARRAY_BUFFER one, so the drawing code
    // binds the vertex buffer again before it uploads.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    // Slot 1, the normal of meshes, is left off because flat shapes are not lit.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    glBindVertexArray(0);
}

// The handles end at zero, so a repeated call does nothing.
void FreeFlatBuffers(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    if (!vao) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

// Fills the bound vertex and index buffers.
void UploadFlat(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices) {
    // Replaces the whole store, which lets the driver hand out new memory instead of waiting for a
    // draw that still reads the old. The caller must have the vertex array and both buffers bound.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

// FNV-1a over some bytes, carrying on from h.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    // Works on raw bytes, so it suits values without padding. Zero and minus zero hash
    // differently, which costs no more than a needless rebuild.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}
// The start of each key; later calls pass the previous result, so the order of the values counts
// too.
constexpr uint64_t kMixStart = 14695981039346656037ull;

// Everything that outlives a single draw: caches keyed by name or instance id, working lists that
// keep their capacity between frames, and the view of the camera being drawn.
struct GlRenderer::State {
    // What the loaded scenes hold to draw, by kind, in hierarchy order: refilled by one walk per frame
    // into lists that keep their room, so a frame neither walks the scene per kind nor allocates.
    struct Drawables {
        std::vector<Camera*> cameras;
        std::vector<MeshRenderer*> meshes;
        std::vector<SkinnedMeshRenderer*> skinnedMeshes;
        std::vector<SpriteRenderer*> sprites;
        std::vector<LineRenderer*> lines;
        std::vector<ParticleSystem*> particleSystems;
        std::vector<TextMesh*> textMeshes;
        std::vector<PostProcessVolume*> volumes;
        void Collect();
        void CollectFrom(const GameObject& g);
    };
    // Plain pointers into the scene, which owns the objects. Render refills them before a pass
    // reads them.
    Drawables scene;
    // One mesh draw of the current pass. The distance is filled in for transparent items alone;
    // the index is the position before sorting and settles ties.
    struct MeshItem {
        const GpuMesh* gpu;
        Matrix4x4 model;
        Material* material;
        float distance;
        int order;
        size_t index;
    };
    // Points at the renderer's own mesh name, so that listing the renderers copies no strings.
    std::vector<std::pair<Renderer*, const std::string*>> meshRenderers;
    std::vector<MeshItem> meshItems;
    struct OverlayItem {
        FlatBatch batch;
        int order;
        float distance;
    };
    // overlays[0, overlayCount) are this camera's; the rest keep their room for later frames.
    std::vector<OverlayItem> overlays;
    size_t overlayCount = 0;
    // Positions in overlays, sorted in place of the items so that the batches themselves need not
    // be moved.
    std::vector<size_t> overlayOrder;
    std::vector<Vector3> linePoints;
    std::vector<float> lineAlong;
    // Shared by images and texts: each is drawn at once, before the next one clears the batch.
    FlatBatch uiBatch;
    std::vector<float> sliceAngles;
    std::vector<Vector2> sliceOutline;
    std::vector<Canvas*> canvases;
    std::vector<GameObject*> canvasStack;
    // A text's glyphs, laid out again only when its text, style or box changes.
    struct LaidOutText {
        std::string text;
        TextStyle style;
        Vector2 box;
        std::vector<GlyphQuad> quads;
        // Points into the font, which keeps its baked sizes until another font is loaded.
        const FontAtlas* atlas = nullptr;
        float blockWidth = 0;  // world labels: the widest line and the number of lines
        int lines = 1;
        // Tells a new entry from one that was laid out from an empty text with the default style.
        bool laidOut = false;
        bool seen = false;
    };
    // By instance id, for world labels and canvas texts alike.
    std::unordered_map<int, LaidOutText> texts;

    ShaderProgram mesh;
    ShaderProgram flat;
    // Opaque shapes with depth cues, gathered by the opaque pass of the camera drawing now; tube is null
    // for an upright shape (a pin).
    struct CueCaster {
        const GpuMesh* gpu;
        Matrix4x4 model;
        const Renderer* renderer;
        SplineMesh* tube;
    };
    std::vector<CueCaster> cueCasters;
    // Each tube's cues, pressed again only when something they depend on changed.
    struct CueEntry {
        // Hash of the tube's placement, geometry version, look and view at the time its cues were
        // pressed.
        uint64_t key = 0;
        CueGeometry shadow, rim;
        bool seen = false;
    };
    std::unordered_map<int, CueEntry> cues;
    // Every tube's cues in one batch (the shadows, then the rims over them), in buffers of their own that
    // are filled again only when one of the cues changed; the pins' shadows, made every frame.
    CueGeometry cueBatch;
    // Hash of the view and of the tubes' ids and keys, in drawing order, for which the buffers
    // were last filled.
    uint64_t cueBatchKey = 0;
    GLuint cueVao = 0, cueVbo = 0, cueIbo = 0;
    CueGeometry uprightShadows;
    std::map<std::string, GpuMesh> primitives;
    // Names already warned about, so that a missing mesh is logged once and not every frame.
    std::set<std::string> unknownMeshes;
    struct TubeEntry {
        GpuMesh gpu;
        // The geometry version that was last uploaded.
        unsigned long version = 0;
        bool seen = false;
    };
    // By the spline's instance id, while the cues go by their renderer's.
    std::unordered_map<int, TubeEntry> tubes;
    // A rebuilt tube on its way to the GPU; it keeps its room for the next one.
    MeshData tubeUpload;
    struct ParticleEntry {
        ParticleSimulation sim;
        bool seen = false;
    };
    std::unordered_map<int, ParticleEntry> particles;
    std::map<std::string, Texture> textures;
    // By atlas id, which does not repeat, so a texture cannot be taken for that of another atlas.
    std::unordered_map<uint64_t, Texture> atlases;
    Font font;
    GLuint flatVao = 0, flatVbo = 0, flatIbo = 0;
    GLuint white = 0;
    // Read by both shaders. Render sets it to the scene's grading for the cameras and to 1 for the
    // canvases.
    float saturation = 1;
    PhoneLayout layout;

    // Per-camera state of the world pass.
    Matrix4x4 viewProj;
    Vector3 cameraPos, cameraRight, cameraUp, cameraForward;
    bool orthographic = false;

    OverlayItem& NextOverlay();
    LaidOutText& Layout(int id, const std::string& text, const TextStyle& style, Vector2 box);
    GpuMesh* Primitive(const std::string& name);
    const Texture* LoadTexture(const std::string& resourcePath);
    const Texture& AtlasTexture(const FontAtlas& atlas);
    void DrawFlat(const FlatBatch& batch, const Matrix4x4& mvp);
    void RenderCamera(Camera& cam);
    void DrawMeshes(Camera& cam, bool transparent);
    void DrawMesh(const GpuMesh& gpu, const Matrix4x4& model, Material* material);
    void DrawDepthCues();
    void UseFlat(int textureMode, GLuint texture, const Matrix4x4& mvp);
    void DrawOverlays(Camera& cam);
    bool WorldText(TextMesh& t, FlatBatch& batch);
    void RenderCanvases();
    void DrawGraphic(Component* c);
    void DrawImage(Image& image);
    void DrawText(Text& text);
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

// Fails only when a shader program cannot be built. A font that does not load is logged and leaves
// texts undrawn, while the rest still works.
bool GlRenderer::Init() {
    if (!s_->mesh.Build("mesh", kMeshVertex, kMeshFragment)) return false;
    if (!s_->flat.Build("flat", kFlatVertex, kFlatFragment)) return false;
    MakeFlatBuffers(s_->flatVao, s_->flatVbo, s_->flatIbo);
    MakeFlatBuffers(s_->cueVao, s_->cueVbo, s_->cueIbo);

    // Bound wherever a draw has no texture of its own, so that the sampler refers to a complete
    // one. The nearest filter is part of that: GL's default minifying filter would ask for mipmaps
    // this texture lacks.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &s_->white);
    glBindTexture(GL_TEXTURE_2D, s_->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The bundled font; content folders of tests and tools may not carry one, so fall back to the game's.
    std::string fontPath = Content::Root() + "/fonts/DejaVuSans.ttf";
#ifdef PINBAND_CONTENT_DIR
    if (!std::ifstream(fontPath)) fontPath = std::string(PINBAND_CONTENT_DIR) + "/fonts/DejaVuSans.ttf";
#endif
    s_->font.Load(fontPath);
    return true;
}

// Must run while the GL context is still current. Maps are emptied and handles zeroed along the
// way, so nothing is left to refer to a deleted object.
void GlRenderer::Shutdown() {
    for (auto& [name, m] : s_->primitives) m.Free();
    s_->primitives.clear();
    for (auto& [id, t] : s_->tubes) t.gpu.Free();
    s_->tubes.clear();
    for (auto& [path, t] : s_->textures)
        if (t.id) glDeleteTextures(1, &t.id);
    s_->textures.clear();
    // Just the GPU copies go. The font keeps its pixels, so a later use under the same id would
    // upload them again.
    for (auto& [id, t] : s_->atlases) glDeleteTextures(1, &t.id);
    s_->atlases.clear();
    FreeFlatBuffers(s_->flatVao, s_->flatVbo, s_->flatIbo);
    FreeFlatBuffers(s_->cueVao, s_->cueVbo, s_->cueIbo);
    s_->cues.clear();
    // Makes the next batch of cues count as changed, so that it is uploaded into whatever buffers
    // exist by then.
    s_->cueBatchKey = 0;
    if (s_->white) glDeleteTextures(1, &s_->white);
    s_->white = 0;
    s_->mesh.Destroy();
    s_->flat.Destroy();
}

// Builds and uploads a named mesh on first use; null for a name that yields no geometry. Elements
// of a map do not move when it grows, so the pointer stays good until Shutdown, which draw items
// and cue casters rely on.
GpuMesh* GlRenderer::State::Primitive(const std::string& name) {
    auto it = primitives.find(name);
    if (it != primitives.end()) return &it->second;
    MeshData data = MeshBuilder::Primitive(name);
    if (data.empty()) {
        if (unknownMeshes.insert(name).second) Debug::LogWarning("No mesh named \"" + name + "\" to draw.");
        return nullptr;
    }
    GpuMesh& gpu = primitives[name];
    gpu.Upload(data);
    return &gpu;
}

const Texture* GlRenderer::State::LoadTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures.find(path);
    // Known paths end here, including failed ones, which have id 0 and are reported as null
    // without reading the disk again.
    if (it != textures.end()) return it->second.id ? &it->second : nullptr;
    // The entry is made before the file is read, so that a failure is remembered too.
    Texture& t = textures[path];
    std::string base = Content::Root() + "/Resources/" + path;
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // row 0 at the bottom, as sprite rectangles count
    unsigned char* pixels = nullptr;
    // The path is tried as it stands and then with either extension, so names with and without one
    // both work.
    for (const char* ext : {"", ".png", ".jpg"}) {
        // Asks for four channels whatever the file holds, to match the GL_RGBA upload below.
        pixels = stbi_load((base + ext).c_str(), &w, &h, &channels, 4);
        if (pixels) break;
    }
    if (!pixels) {
        Debug::LogWarning("Cannot load texture \"" + path + "\".");
        return nullptr;
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering at a border would mix in the opposite edge of the
    // picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    t.width = w;
    t.height = h;
    return &t;
}

// Uploaded once per id, since an atlas does not change after it has been baked.
const Texture& GlRenderer::State::AtlasTexture(const FontAtlas& atlas) {
    Texture& t = atlases[atlas.id];
    if (t.id) return t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The atlas's top row lands at v = 0, as the glyph quads count, so the drawing code puts
    // uvMax.y at the lower corners.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = atlas.width;
    t.height = atlas.height;
    return t;
}

// Sets every uniform of the flat shader, because one program serves batches that differ in all of
// them. It leaves the vertex array alone; callers bind theirs.
void GlRenderer::State::UseFlat(int textureMode, GLuint texture, const Matrix4x4& mvp) {
    flat.Use();
    flat.Set("uMvp", mvp);
    flat.Set("uTextureMode", textureMode);
    flat.Set("uSaturation", saturation);
    flat.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
}

void GlRenderer::State::DrawFlat(const FlatBatch& batch, const Matrix4x4& mvp) {
    if (batch.indices.empty()) return;
    UseFlat(batch.textureMode, batch.texture, mvp);
    glBindVertexArray(flatVao);
    // Not part of the vertex array's state, so it has to be bound again for the upload.
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo);
    UploadFlat(batch.vertices, batch.indices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// ------------------------------------------------------------------------------------------ world pass
void GlRenderer::Render(const PhoneLayout& layout) {
    State& s = *s_;
    s.layout = layout;
    s.scene.Collect();
    s.saturation = SceneSaturation(s.scene.volumes);
    // Clearing is limited by the scissor rectangle. With the test off, the area around the phone's
    // picture turns black as well.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, layout.framebufferWidth, layout.framebufferHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (layout.width <= 0 || layout.height <= 0) return;

    // Reset once per frame and not per camera, so an object counts as alive when one of the
    // cameras has used it.
    for (auto& [id, t] : s.tubes) t.seen = false;
    for (auto& [id, p] : s.particles) p.seen = false;
    for (auto& [id, t] : s.texts) t.seen = false;

    std::vector<Camera*>& cameras = s.scene.cameras;
    // A camera with a greater depth draws later and so lies on top.
    StableInsertionSort(cameras, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    glEnable(GL_SCISSOR_TEST);
    if (cameras.empty()) {
        glScissor(layout.x, layout.y, layout.width, layout.height);
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (Camera* cam : cameras) s.RenderCamera(*cam);

    // Simulations and tubes of objects that are gone.
    for (auto it = s.tubes.begin(); it != s.tubes.end();) {
        if (!it->second.seen) {
            // Erasing alone would leak the GL objects, as the mesh does not free them itself.
            it->second.gpu.Free();
            it = s.tubes.erase(it);
        } else {
            ++it;
        }
    }
    // A system on an inactive object was not collected and one with a disabled renderer was passed
    // over, so both lose their simulation and start afresh when they return.
    std::erase_if(s.particles, [](const auto& entry) { return !entry.second.seen; });

    // Canvases cover the whole phone picture, whatever part the last camera drew to.
    glScissor(layout.x, layout.y, layout.width, layout.height);
    glViewport(layout.x, layout.y, layout.width, layout.height);
    // Screen-space canvases sit over the graded picture, untouched by it.
    s.saturation = 1.0f;
    s.RenderCanvases();
    glDisable(GL_SCISSOR_TEST);
    // Comes after the canvases, because their texts are marked as seen there.
    std::erase_if(s.texts, [](const auto& entry) { return !entry.second.seen; });
}

void GlRenderer::State::Drawables::Collect() {
    cameras.clear();
    meshes.clear();
    skinnedMeshes.clear();
    sprites.clear();
    lines.clear();
    particleSystems.clear();
    textMeshes.clear();
    volumes.clear();
    ForEachLoadedRoot([&](GameObject* root) { CollectFrom(*root); });
}

// Each kind as FindObjectsOfType would list it: live components of active objects, in hierarchy order.
void GlRenderer::State::Drawables::CollectFrom(const GameObject& g) {
    // Ends the whole branch: nothing below an inactive object is active either.
    if (!g.activeInHierarchy()) return;
    for (const auto& owned : g.components()) {
        Component* c = owned.get();
        if (!c->IsAlive()) continue;
        // Cameras are filtered here because Render takes the list as it is, even to decide whether
        // there is a camera at all. Renderers and volumes have their enabled flag tested where
        // they are used.
        if (auto* camera = dynamic_cast<Camera*>(c); camera && camera->isActiveAndEnabled())
            cameras.push_back(camera);
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) meshes.push_back(r);
        if (auto* r = dynamic_cast<SkinnedMeshRenderer*>(c)) skinnedMeshes.push_back(r);
        if (auto* r = dynamic_cast<SpriteRenderer*>(c)) sprites.push_back(r);
        if (auto* r = dynamic_cast<LineRenderer*>(c)) lines.push_back(r);
        if (auto* ps = dynamic_cast<ParticleSystem*>(c)) particleSystems.push_back(ps);
        if (auto* t = dynamic_cast<TextMesh*>(c)) textMeshes.push_back(t);
        if (auto* v = dynamic_cast<PostProcessVolume*>(c)) volumes.push_back(v);
    }
    for (const auto& child : g.children()) CollectFrom(*child);
}

// The reference holds until the next call, which may move the items. Order and distance still
// carry values from earlier use, so the caller must set both.
GlRenderer::State::OverlayItem& GlRenderer::State::NextOverlay() {
    if (overlayCount == overlays.size()) overlays.emplace_back();
    OverlayItem& item = overlays[overlayCount++];
    item.batch.Clear();
    item.batch.textureMode = 0;
    item.batch.texture = 0;
    return item;
}

GlRenderer::State::LaidOutText& GlRenderer::State::Layout(int id, const std::string& text,
                                                          const TextStyle& style, Vector2 box) {
    LaidOutText& entry = texts[id];
    entry.seen = true;
    // Exact comparison is enough, since unchanged objects hand in the same values each frame.
    if (entry.laidOut && entry.text == text && entry.style == style && entry.box == box) return entry;
    entry.text = text;
    entry.style = style;
    entry.box = box;
    entry.atlas = nullptr;
    entry.quads = font.Layout(text, style, box, &entry.atlas);
    entry.laidOut = true;
    entry.blockWidth = 0;
    entry.lines = 1;
    size_t start = 0;
    // Runs one step past the end so that the last line is measured too. For "ab\ncd", index 2
    // closes "ab" and makes it two lines, index 5 closes "cd".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            entry.blockWidth =
                std::max(entry.blockWidth, font.LineWidth(text.substr(start, i - start), style.pixelSize));
            start = i + 1;
            if (i < text.size()) ++entry.lines;
        }
    }
    return entry;
}

void GlRenderer::State::RenderCamera(Camera& cam) {
    // The camera's rectangle is a fraction of the phone picture: x = 0.5 in a picture 400 wide
    // that starts at 100 gives 300.
    int vx = layout.x + static_cast<int>(std::lround(cam.rect.x * static_cast<float>(layout.width)));
    int vy = layout.y + static_cast<int>(std::lround(cam.rect.y * static_cast<float>(layout.height)));
    int vw = static_cast<int>(std::lround(cam.rect.width * static_cast<float>(layout.width)));
    int vh = static_cast<int>(std::lround(cam.rect.height * static_cast<float>(layout.height)));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    // Keeps this camera's clear inside its own rectangle, which the viewport alone would not do.
    glScissor(vx, vy, vw, vh);
    // Clearing depth has no effect while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox: {
            // The skybox is drawn as a plain colour: its material's, or the camera's background
            // when there is none.
            Color c = Graded(RenderSettings::skybox ? RenderSettings::skybox->color : cam.backgroundColor,
                             saturation);
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor: {
            Color c = Graded(cam.backgroundColor, saturation);
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Leaves the colours of earlier cameras in place, so that this one draws over their
            // picture without being hidden by their shapes.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Applied from the right: world to camera, then camera to clip space.
    viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    Transform* t = cam.transform();
    cameraPos = t->position();
    cameraRight = t->right();
    cameraUp = t->up();
    cameraForward = t->forward();
    orthographic = cam.orthographic;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    DrawMeshes(cam, false);
    glEnable(GL_BLEND);
    // Alpha is weighted apart from colour so that an opaque picture stays opaque. Half-transparent
    // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.5 * 0.5 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended shapes test depth without writing it, so that one of them cannot cut away another
    // drawn after it.
    glDepthMask(GL_FALSE);
    // Relies on the opaque pass above having gathered the casters.
    DrawDepthCues();
    // The cue pass switched culling off.
    glEnable(GL_CULL_FACE);
    DrawMeshes(cam, true);
    // Sprites may be mirrored or turned and line strips can face either way, so both sides are
    // drawn.
    glDisable(GL_CULL_FACE);
    DrawOverlays(cam);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// Runs twice per camera, taking opaque or transparent materials. It lists what the camera shows,
// brings changed tubes up to date on the GPU, sorts when blending makes the order matter, sets the
// uniforms common to the pass and then draws.
void GlRenderer::State::DrawMeshes(Camera& cam, bool transparent) {
    std::vector<MeshItem>& items = meshItems;
    items.clear();
    // The list must survive the transparent pass's call untouched, and must not carry over from
    // the camera before.
    if (!transparent) cueCasters.clear();
    // Mesh renderers, and skinned ones drawn with their mesh as it is (blend shapes are not modelled).
    std::vector<std::pair<Renderer*, const std::string*>>& renderers = meshRenderers;
    renderers.clear();
    for (MeshRenderer* r : scene.meshes) renderers.emplace_back(r, &r->mesh);
    for (SkinnedMeshRenderer* r : scene.skinnedMeshes) renderers.emplace_back(r, &r->mesh);
    for (auto [r, meshName] : renderers) {
        if (!r->enabled() || !LayerVisible(cam, r->gameObject())) continue;
        Material* material = r->sharedMaterial.TryGet();
        // Without a material a mesh is drawn opaque white.
        bool isTransparent = material && material->color.a < 0.999f;
        if (isTransparent != transparent) continue;
        const GpuMesh* gpu = nullptr;
        // An enabled spline on the same object takes the place of the named mesh.
        auto* tube = r->GetComponent<SplineMesh>();
        if (tube && tube->enabled()) {
            const SplineMesh::Geometry& g = tube->geometry();
            TubeEntry& entry = tubes[tube->GetInstanceID()];
            entry.seen = true;
            // The second test covers a tube whose version equals the 0 of a new entry: it has
            // triangles but nothing on the GPU yet.
            if (entry.version != tube->geometryVersion() || (!entry.gpu.vao && !g.triangles.empty())) {
                MeshData& data = tubeUpload;
                data.vertices.clear();
                data.indices.clear();
                for (size_t i = 0; i < g.vertices.size(); ++i)
                    data.vertices.push_back(
                        {g.vertices[i], i < g.normals.size() ? g.normals[i] : Vector3::up(), {}});
                for (int index : g.triangles)
                    if (index >= 0 && static_cast<size_t>(index) < g.vertices.size())
                        data.indices.push_back(static_cast<uint32_t>(index));
                // Cuts the list to whole triangles, so 8 indices become 6.
                data.indices.resize(data.indices.size() / 3 * 3);
                MeshBuilder::OrientTriangles(data);
                entry.gpu.Upload(data);
                entry.version = tube->geometryVersion();
            }
            // Elements of an unordered_map keep their address as it grows, and unused tubes are
            // erased only after the cameras are done, so the pointer holds for the whole pass.
            gpu = &entry.gpu;
        } else if (!meshName->empty()) {
            gpu = Primitive(*meshName);
        }
        if (!gpu || gpu->count == 0) continue;
        MeshItem item{gpu, r->transform()->localToWorldMatrix(), material, 0, r->sortingOrder, items.size()};
        if (!transparent && (r->castShadows || r->rimLight > 0))
            cueCasters.push_back({gpu, item.model, r, tube && tube->enabled() ? tube : nullptr});
        // Measured along the viewing direction, not as a straight line, so objects side by side at
        // one depth compare as equally far.
        if (transparent) item.distance = Vector3::Dot(r->transform()->position() - cameraPos, cameraForward);
        items.push_back(item);
    }
    // Equal keys keep their hierarchy order (std::stable_sort would take a buffer every frame).
    if (transparent)
        std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
            // A lower sorting order goes first, then whatever is farther away, so that nearer
            // surfaces blend over it.
            if (a.order != b.order) return a.order < b.order;
            if (a.distance > b.distance) return true;
            if (b.distance > a.distance) return false;
            return a.index < b.index;
        });
    mesh.Use();
    mesh.Set("uViewProj", viewProj);
    mesh.Set("uCameraPos", cameraPos);
    // Turns the view-fixed light into a world direction with the camera's axes, since the shader
    // lights in world space.
    mesh.Set("uLightDir",
             (cameraRight * kLightInView.x + cameraUp * kLightInView.y + cameraForward * kLightInView.z)
                 .normalized());
    mesh.Set("uViewDir", cameraForward);
    mesh.Set("uOrthographic", orthographic ? 1 : 0);
    mesh.Set("uLightColor", kLightColor);
    Color ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    mesh.Set("uAmbient", Vector3{ambient.r, ambient.g, ambient.b});
    // The enum's number goes straight to the shader, which reads 0 as no fog, 1 as linear, 2 as
    // exponential and others as exponential squared; the enum has to keep to that.
    mesh.Set("uFogMode", RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
    mesh.Set("uFogColor", RenderSettings::fogColor);
    // Density, start and end, in the order the shader reads them. In linear fog from 10 to 30, a
    // point 15 away keeps (30 - 15) / 20 = 0.75 of its own colour.
    mesh.Set("uFogParams", Vector3{RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                   RenderSettings::fogEndDistance});
    mesh.Set("uSaturation", saturation);
    // The length in pixels of one stripe pair, tied to the picture's height so that the pattern
    // looks alike at different resolutions: 1920 gives 32. It does not go below 8.
    mesh.Set("uPatternScale", std::max(8.0f, static_cast<float>(layout.height) / 60.0f));
    mesh.Set("uTexture", 0);
    for (const MeshItem& item : items) DrawMesh(*item.gpu, item.model, item.material);
}

// Sets what differs from mesh to mesh; the pass's shared uniforms must be in place and the mesh
// program in use.
void GlRenderer::State::DrawMesh(const GpuMesh& gpu, const Matrix4x4& model, Material* material) {
    Color color = material ? material->color : Color::white();
    // Names kept as strings: one made from a literal this long would be allocated per draw.
    static const std::string standard = "Standard";
    static const std::string fogThreshold = "_IntersectionThresholdMax";
    const std::string& kind = material ? material->shader : standard;
    // Names not listed here are drawn lit.
    int mode = 0;
    if (kind == "Unlit" || kind == "Sprite") mode = 1;
    if (kind == "Hidden") mode = 2;
    // The material cannot be null in here or in mode 2, because a missing one counts as
    // "Standard". With a height of 2 and a distance of 4, the fog is absent at y = 2, half
    // strength at 0 and full from -2 down.
    if (kind == "VerticalFog") {
        mode = 3;
        // The fog object's height, and the distance below it over which the fog thickens.
        mesh.Set("uVerticalFog", Vector2{model.m[3][1], material->GetFloat(fogThreshold)});
    }
    mesh.Set("uModel", model);
    // The transposed inverse keeps normals at right angles to their surface when the model is
    // scaled unevenly.
    mesh.Set("uNormalMatrix", Transposed(model.inverse()));
    mesh.Set("uColor", color);
    mesh.Set("uMode", mode);
    if (mode == 2) {
        // Without a pattern colour of its own the material gets its base colour at 60 per cent.
        Color pattern = material->HasProperty("_PatternColor")
                            ? material->GetColor("_PatternColor")
                            : Color{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f};
        mesh.Set("uPatternColor", pattern);
    }
    const Texture* tex = material ? LoadTexture(material->texture) : nullptr;
    mesh.Set("uUseTexture", tex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id : white);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Shadows, then rims, of the opaque shapes that asked for them: blended over what the opaque pass drew and
// depth-tested against it, so a cue shows only on what lies under its shape. Two draws for the lot.
void GlRenderer::State::DrawDepthCues() {
    // One direction for the whole view, also with a perspective camera, so that the cues of a tube
    // are flat and share a plane.
    const Vector3 toEye = -cameraForward;
    // Where the shadow of a point one unit up falls: away from the key light, across the view.
    const Vector3 fallPerLift = (cameraRight * kLightInView.x + cameraUp * kLightInView.y) / kLightInView.z;
    const Color rimColor = Graded(kRimColor, saturation);
    uprightShadows.Clear();
    for (auto& [id, entry] : cues) entry.seen = false;
    // The view is part of the key because the strips lie across it; cameras with different views
    // therefore fill the buffers anew.
    uint64_t batchKey = Mix(kMixStart, &viewProj, sizeof viewProj);
    for (const CueCaster& c : cueCasters) {
        const Renderer& r = *c.renderer;
        // Upright shapes get a shadow but no rim, and skip the cache below.
        if (!c.tube) {
            if (r.castShadows)
                DepthCues::AddUprightShadow(c.gpu->boundsMin, c.gpu->boundsMax, c.model, toEye, cameraRight,
                                            cameraUp, fallPerLift * r.shadowLift, {0, 0, 0, kPinShadowAlpha},
                                            uprightShadows);
            continue;
        }
        const int id = r.GetInstanceID();
        CueEntry& entry = cues[id];
        entry.seen = true;
        const unsigned long version = c.tube->geometryVersion();
        // The -1 keeps "no shadow" apart from a shadow with lift 0. Saturation is included because
        // the rim's colour is graded on the CPU before it is stored.
        const float look[3] = {r.castShadows ? r.shadowLift : -1.0f, r.rimLight, saturation};
        uint64_t key = Mix(kMixStart, &c.model, sizeof c.model);
        key = Mix(key, &version, sizeof version);
        key = Mix(key, look, sizeof look);
        key = Mix(key, &viewProj, sizeof viewProj);
        if (key != entry.key) {
            entry.key = key;
            const SplineMesh::Geometry& g = c.tube->geometry();
            TubeCue cue;
            cue.toEye = toEye;
            // Both cues lie in this one plane. Depth writes are off and equal depth passes the
            // test, so the rim is not lost behind the shadow.
            cue.plane = DepthCues::Back(c.gpu->boundsMin, c.gpu->boundsMax, c.model, toEye);
            // Either cue may have been switched off since, and its old geometry would otherwise
            // stay in the batch.
            entry.shadow.Clear();
            entry.rim.Clear();
            if (r.castShadows) {
                // The light moves 0.35 right and 0.6 down for each unit forward, so a lift of 0.5
                // shifts the strip by 0.175 and 0.3.
                cue.shift = fallPerLift * r.shadowLift;
                cue.spread = kShadowSpread + kShadowSpreadPerLift * r.shadowLift;
                cue.color = {0, 0, 0, kShadowAlpha};
                cue.softness = 1.0f;
                DepthCues::PressTube(g.vertices, c.tube->sides, c.model, cue, entry.shadow);
            }
            if (r.rimLight > 0) {
                // A rim surrounds its tube, so it is not shifted. Its width and opacity both
                // follow rimLight: 0.5 gives 0.015 units and an alpha of 0.4.
                cue.shift = Vector3::zero();
                cue.spread = kRimWidth * r.rimLight;
                cue.color = WithAlpha(rimColor, kRimColor.a * r.rimLight);
                cue.softness = kRimSoftness;
                DepthCues::PressTube(g.vertices, c.tube->sides, c.model, cue, entry.rim);
            }
        }
        // With the ids mixed in, a tube that is removed or changes its place in the order alters
        // the batch key as well.
        batchKey = Mix(batchKey, &id, sizeof id);
        batchKey = Mix(batchKey, &key, sizeof key);
    }
    // Runs for each camera, so cues are kept for the tubes this one drew; the others are pressed
    // again when next needed.
    std::erase_if(cues, [](const auto& entry) { return !entry.second.seen; });

    // The strips' winding depends on which way a tube runs, so they must not be culled.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(cueVao);
    glBindBuffer(GL_ARRAY_BUFFER, cueVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cueIbo);
    if (batchKey != cueBatchKey) {
        cueBatchKey = batchKey;
        cueBatch.Clear();
        // Triangles of one draw blend in index order. Two separate loops therefore keep one tube's
        // shadow from darkening the rim of another.
        for (const CueCaster& c : cueCasters)
            if (c.tube) DepthCues::Append(cues[c.renderer->GetInstanceID()].shadow, cueBatch);
        for (const CueCaster& c : cueCasters)
            if (c.tube) DepthCues::Append(cues[c.renderer->GetInstanceID()].rim, cueBatch);
        UploadFlat(cueBatch.vertices, cueBatch.indices);
    }
    if (!cueBatch.indices.empty()) {
        UseFlat(5, 0, viewProj);
        glBindVertexArray(cueVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cueBatch.indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    if (!uprightShadows.indices.empty()) {
        // Goes through the shared flat buffers, since these shadows are rebuilt for each camera
        // anyway.
        UseFlat(4, 0, viewProj);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo);
        UploadFlat(uprightShadows.vertices, uprightShadows.indices);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(uprightShadows.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glBindVertexArray(0);
    }
}

// Sprites, lines and particles: blended, depth-tested against the meshes, in sorting order and then back to
// front.
void GlRenderer::State::DrawOverlays(Camera& cam) {
    // Items are reused from the front, so their vectors keep their memory.
    overlayCount = 0;
    auto depthOf = [&](Vector3 p) { return Vector3::Dot(p - cameraPos, cameraForward); };

    for (SpriteRenderer* r : scene.sprites) {
        if (!r->enabled() || !LayerVisible(cam, r->gameObject()) || !r->sprite) continue;
        const Sprite& sp = *r->sprite;
        const Texture* tex = LoadTexture(sp.texture);
        // A sprite without its texture is left out here, whereas a canvas image falls back to a
        // plain rectangle.
        if (!tex) continue;
        float ppu = sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f;
        // 200 pixels at 100 per unit make 2 world units; with a pivot of 0.5 the quad runs from -1
        // to 1 around the object.
        float w = sp.rect.width / ppu, h = sp.rect.height / ppu;
        float x0 = -sp.pivot.x * w, y0 = -sp.pivot.y * h;
        // The rectangle counts in pixels of the size the sprite states, so an image file of
        // another resolution still maps correctly. Without a stated size the loaded texture's is
        // used.
        float tw = static_cast<float>(sp.textureWidth > 0 ? sp.textureWidth : tex->width);
        float th = static_cast<float>(sp.textureHeight > 0 ? sp.textureHeight : tex->height);
        Vector2 uv0{sp.rect.x / tw, sp.rect.y / th},
            uv1{(sp.rect.x + sp.rect.width) / tw, (sp.rect.y + sp.rect.height) / th};
        // Swapping the texture coordinates mirrors the picture and leaves the quad and its pivot
        // where they are.
        if (r->flipX) std::swap(uv0.x, uv1.x);
        if (r->flipY) std::swap(uv0.y, uv1.y);
        Color c = r->color;
        if (Material* m = r->sharedMaterial.TryGet()) c = Multiply(c, m->color);
        const Matrix4x4& m = r->transform()->localToWorldMatrix();
        auto at = [&](float x, float y) { return m.MultiplyPoint3x4({x, y, 0}); };
        OverlayItem& item = NextOverlay();
        item.batch.textureMode = 1;
        item.batch.texture = tex->id;
        item.batch.Quad({at(x0, y0), uv0, c}, {at(x0 + w, y0), {uv1.x, uv0.y}, c},
                        {at(x0 + w, y0 + h), uv1, c}, {at(x0, y0 + h), {uv0.x, uv1.y}, c});
        item.order = r->sortingOrder;
        item.distance = depthOf(r->transform()->position());
    }

    for (LineRenderer* r : scene.lines) {
        if (!r->enabled() || !LayerVisible(cam, r->gameObject()) || r->positions.size() < 2) continue;
        std::vector<Vector3>& pts = linePoints;
        pts.clear();
        for (const Vector3& p : r->positions)
            pts.push_back(r->useWorldSpace ? p : r->transform()->TransformPoint(p));
        // Closes the line by repeating its first point, which adds the last segment without a
        // special case.
        if (r->loop) pts.push_back(pts.front());
        std::vector<float>& along = lineAlong;
        along.assign(pts.size(), 0);
        for (size_t i = 1; i < pts.size(); ++i)
            along[i] = along[i - 1] + Vector3::Distance(pts[i], pts[i - 1]);
        // When the points coincide the length is zero; 1 avoids the division by zero and f stays
        // 0.
        float total = along.back() > 0 ? along.back() : 1;
        Color tint = r->sharedMaterial ? r->sharedMaterial->color : Color::white();
        OverlayItem& item = NextOverlay();
        Vector3 centre;
        for (size_t i = 0; i < pts.size(); ++i) {
            // The direction at an inner point runs from its neighbour before to the one after, so
            // the strip turns evenly; at the ends the point itself stands in for the missing
            // neighbour.
            Vector3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
            Vector3 tangent = (next - prev).normalized();
            Vector3 toEye = orthographic ? -cameraForward : (cameraPos - pts[i]).normalized();
            // At right angles to the line and to the line of sight, so the strip shows its full
            // width to the viewer.
            Vector3 side = Vector3::Cross(tangent, toEye).normalized();
            float f = along[i] / total;
            float width = Mathf::LerpUnclamped(r->startWidth, r->endWidth, f) * r->widthMultiplier;
            Color c = Multiply(Color::LerpUnclamped(r->startColor, r->endColor, f), tint);
            item.batch.vertices.push_back({pts[i] + side * (width * 0.5f), {f, 0}, c});
            item.batch.vertices.push_back({pts[i] - side * (width * 0.5f), {f, 1}, c});
            centre += pts[i];
            if (i > 0) {
                // Each point has two vertices, and a segment joins its pair to the one before: for
                // i = 1 that is 0, 1, 2 and 1, 3, 2.
                auto b = static_cast<uint32_t>(2 * i);
                item.batch.indices.insert(item.batch.indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
            }
        }
        item.order = r->sortingOrder;
        item.distance = depthOf(centre / static_cast<float>(pts.size()));
    }

    for (ParticleSystem* ps : scene.particleSystems) {
        auto* pr = ps->GetComponent<ParticleSystemRenderer>();
        if (pr && !pr->enabled()) continue;
        // An existing simulation is left as it is. A new one is seeded from the instance id, so
        // that systems with the same settings do not move in step.
        ParticleEntry& entry =
            particles
                .try_emplace(
                    ps->GetInstanceID(),
                    ParticleEntry{
                        ParticleSimulation(static_cast<uint32_t>(ps->GetInstanceID()) * 2654435761u), false})
                .first->second;
        // Advanced once per frame however many cameras there are, and before the layer test, so a
        // system this camera does not show keeps running.
        if (!entry.seen) entry.sim.Advance(*ps, ps->transform()->position(), Time::deltaTime);
        entry.seen = true;
        if (!LayerVisible(cam, ps->gameObject()) || entry.sim.particles().empty()) continue;
        Color tint = pr && pr->sharedMaterial ? pr->sharedMaterial->color : Color::white();
        OverlayItem& item = NextOverlay();
        item.batch.textureMode = 3;
        for (const auto& p : entry.sim.particles()) {
            Vector3 at = p.position();
            float h = p.CurrentSize() * 0.5f;
            Color c = Multiply(p.CurrentColor(), tint);
            // Built from the camera's axes, so that the dot faces the viewer.
            Vector3 r = cameraRight * h, u = cameraUp * h;
            item.batch.Quad({at - r - u, {0, 0}, c}, {at + r - u, {1, 0}, c}, {at + r + u, {1, 1}, c},
                            {at - r + u, {0, 1}, c});
        }
        item.order = pr ? pr->sortingOrder : 0;
        item.distance = depthOf(ps->transform()->position());
    }

    for (TextMesh* t : scene.textMeshes) {
        if (t->text.empty() || !font.loaded() || !LayerVisible(cam, t->gameObject())) continue;
        OverlayItem& item = NextOverlay();
        if (!WorldText(*t, item.batch)) {
            // Gives the slot back, as a label without glyphs has nothing to draw.
            --overlayCount;
            continue;
        }
        item.order = 0;
        item.distance = depthOf(t->transform()->position());
    }

    // Equal keys keep their order of listing (std::stable_sort would take a buffer every frame).
    overlayOrder.clear();
    for (size_t i = 0; i < overlayCount; ++i) overlayOrder.push_back(i);
    std::sort(overlayOrder.begin(), overlayOrder.end(), [&](size_t i, size_t j) {
        const OverlayItem &a = overlays[i], &b = overlays[j];
        if (a.order != b.order) return a.order < b.order;
        if (a.distance > b.distance) return true;
        if (b.distance > a.distance) return false;
        return i < j;
    });
    for (size_t i : overlayOrder) DrawFlat(overlays[i].batch, viewProj);
}

// A text label in the world: laid out at a fixed raster size, then scaled so that one line of font size
// is fontSize * characterSize / 10 world units, in the object's xy plane, its anchor at the object.
bool GlRenderer::State::WorldText(TextMesh& t, FlatBatch& batch) {
    // Labels of different font sizes share one atlas this way, and a change of scale needs no new
    // layout.
    constexpr float kRaster = 64.0f;
    TextStyle style;
    style.pixelSize = kRaster;
    style.wrap = false;
    style.alignY = TextAlignY::Top;
    style.alignX = t.alignment == TextMesh::Alignment::Left     ? TextAlignX::Left
                   : t.alignment == TextMesh::Alignment::Center ? TextAlignX::Center
                                                                : TextAlignX::Right;
    // In a box of size zero the block hangs down from y = 0, and starts at 0, minus half its width
    // or minus its width, depending on the alignment.
    const LaidOutText& laid = Layout(t.GetInstanceID(), t.text, style, {0, 0});
    const std::vector<GlyphQuad>& quads = laid.quads;
    const FontAtlas* atlas = laid.atlas;
    if (quads.empty() || !atlas) return false;
    // The block's extent: widest line and total height, from the same layout rules.
    const float blockWidth = laid.blockWidth;
    float blockHeight = font.LineHeight(kRaster) * static_cast<float>(laid.lines);
    float left = style.alignX == TextAlignX::Left     ? 0
                 : style.alignX == TextAlignX::Center ? -blockWidth / 2
                                                      : -blockWidth;
    // Anchors count row by row from the top left, as in AlignmentOf.
    int column = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
    // Moves the anchored edge or middle of the block to x = 0. A centred block of width 100 starts
    // at -50: anchored left it shifts by 50 and spans 0 to 100, anchored right it shifts by -50
    // and spans -100 to 0.
    float dx = column == 0 ? -left : column == 1 ? -(left + blockWidth / 2) : -(left + blockWidth);
    // Row 0 leaves the block hanging below the object, row 2 lifts it to stand above.
    float dy = row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight;
    float points = t.fontSize > 0 ? static_cast<float>(t.fontSize) : 13.0f;
    // Font size 20 and character size 1 give 2 units for 64 pixels, or 0.03125 a pixel.
    float scale = points * t.characterSize * 0.1f / kRaster;
    const Matrix4x4& m = t.transform()->localToWorldMatrix();
    auto at = [&](float x, float y) { return m.MultiplyPoint3x4({(x + dx) * scale, (y + dy) * scale, 0}); };
    batch.textureMode = 2;
    batch.texture = AtlasTexture(*atlas).id;
    for (const GlyphQuad& q : quads)
        batch.Quad({at(q.min.x, q.min.y), {q.uvMin.x, q.uvMax.y}, t.color},
                   {at(q.max.x, q.min.y), {q.uvMax.x, q.uvMax.y}, t.color},
                   {at(q.max.x, q.max.y), {q.uvMax.x, q.uvMin.y}, t.color},
                   {at(q.min.x, q.max.y), {q.uvMin.x, q.uvMin.y}, t.color});
    return true;
}

// -------------------------------------------------------------------------------------------- UI pass
void GlRenderer::State::RenderCanvases() {
    Canvas::RootCanvasesTopFirst(canvases);
    if (canvases.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, with the origin at the bottom left. The camera's matrix can be
    // overwritten, as the world is already drawn.
    viewProj =
        Matrix4x4::Ortho(0, static_cast<float>(layout.width), 0, static_cast<float>(layout.height), -1, 1);
    // Screen-space UI has no depth: an element placed at a projected world point (the tutorial hand) carries
    // that depth in z, which must not clip it away.
    viewProj.m[2][2] = 0;
    viewProj.m[3][2] = 0;
    // Bottom-most first, so the topmost canvas ends up over the others.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<GameObject*>& stack = canvasStack;
        stack.assign(1, (*it)->gameObject());
        // Depth first in hierarchy order: an element draws over its parent and earlier siblings.
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // The object's own flag is enough, because children are reached only through active
            // parents.
            if (!g->activeSelf()) continue;
            for (auto& c : g->components()) DrawGraphic(c.get());
            const auto& children = g->children();
            // Pushed in reverse, so the first child is popped first and its whole branch is drawn
            // before its next sibling.
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                stack.push_back(child->get());
        }
    }
    glDisable(GL_BLEND);
}

void GlRenderer::State::DrawGraphic(Component* c) {
    // Components that are not graphics end here; a graphic that is neither image nor text draws
    // nothing itself.
    auto* graphic = dynamic_cast<Graphic*>(c);
    if (!graphic || !graphic->IsAlive() || !graphic->enabled() || !graphic->rectTransform()) return;
    if (auto* image = dynamic_cast<Image*>(graphic)) DrawImage(*image);
    if (auto* text = dynamic_cast<Text*>(graphic)) DrawText(*text);
}

namespace {
// Points of the boundary of the unit square [0,1]^2 seen from centre at angles a0..a1 (radians, counter-
// clockwise from +x), with the corners in between, in order: the outline of a pie slice of the square.
void SliceOutline(Vector2 centre, float a0, float a1, std::vector<float>& angles, std::vector<Vector2>& out) {
    angles.assign({a0, a1});
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 k : corners) {
        Vector2 d = k - centre;
        // A corner at the centre itself has no direction.
        if (d.sqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * Mathf::PI;
        while (a > a0 + 2 * Mathf::PI) a -= 2 * Mathf::PI;
        // The angle has been brought into the turn that starts at a0, so this keeps the corners
        // strictly inside the slice. Leaving one out would cut the square's corner off with a
        // straight edge.
        if (a > a0 && a < a1) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    out.clear();
    for (float a : angles) {
        Vector2 d{std::cos(a), std::sin(a)};
        // Distance along d to the square's edge.
        float t = 1e9f;
        // The nearest of the sides ahead is the one that is hit. From (0.5, 0.5) at 45 degrees
        // both give 0.5 / 0.707 = 0.707, which leads to the corner (1, 1). Nearly parallel sides
        // are skipped to avoid dividing by zero.
        if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
        // From a centre on the edge, rounding can make the distance slightly negative; the point
        // then stays at the centre.
        out.push_back(centre + d * std::max(t, 0.0f));
    }
}
}  // namespace

void GlRenderer::State::DrawImage(Image& image) {
    float alpha = image.EffectiveAlpha();
    if (alpha <= 0.001f) return;
    Vector3 corners[4];
    image.rectTransform()->GetWorldCorners(corners);
    // The origin and two edge vectors span the picture, so a turned or scaled rectangle needs no
    // special case.
    Vector3 origin = corners[0], ex = corners[3] - corners[0], ey = corners[1] - corners[0];
    Color color = WithAlpha(image.color, alpha);

    FlatBatch& batch = uiBatch;
    batch.Clear();
    batch.textureMode = 0;
    batch.texture = 0;
    Vector2 uv0{0, 0}, uv1{1, 1};
    // Without a sprite, or when its texture does not load, a plain rectangle in the image's colour
    // is drawn.
    if (image.sprite) {
        const Sprite& sp = *image.sprite;
        if (const Texture* tex = LoadTexture(sp.texture)) {
            batch.textureMode = 1;
            batch.texture = tex->id;
            float tw = static_cast<float>(sp.textureWidth > 0 ? sp.textureWidth : tex->width);
            float th = static_cast<float>(sp.textureHeight > 0 ? sp.textureHeight : tex->height);
            // A sprite rectangle without area leaves the coordinates at the whole texture.
            if (sp.rect.width > 0 && sp.rect.height > 0) {
                uv0 = {sp.rect.x / tw, sp.rect.y / th};
                uv1 = {(sp.rect.x + sp.rect.width) / tw, (sp.rect.y + sp.rect.height) / th};
            }
            if (image.preserveAspect && sp.rect.height > 0 && ey.magnitude() > 0) {
                // Shrinks the longer side and centres the result. A 200 by 100 sprite in a square
                // box wants 2 and has 1, so the height is halved and the origin moves up by a
                // quarter of it.
                float want = sp.rect.width / sp.rect.height, have = ex.magnitude() / ey.magnitude();
                if (have > want) {
                    float k = want / have;
                    origin += ex * ((1 - k) * 0.5f);
                    ex *= k;
                } else if (have > 0) {
                    float k = have / want;
                    origin += ey * ((1 - k) * 0.5f);
                    ey *= k;
                }
            }
        }
    }
    // A point of the unit square to screen and atlas coordinates.
    auto vertex = [&](Vector2 p) {
        return FlatVertex{origin + ex * p.x + ey * p.y,
                          {uv0.x + (uv1.x - uv0.x) * p.x, uv0.y + (uv1.y - uv0.y) * p.y},
                          color};
    };
    float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) return;
    using Fill = Image::FillMethod;
    // Covers full images and straight fills. Position and texture coordinate come from the same
    // point, so a partial fill uncovers the picture and does not squash it.
    if (fill >= 1 || image.fillMethod == Fill::Horizontal || image.fillMethod == Fill::Vertical) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (fill < 1 && image.fillMethod == Fill::Horizontal) {
            // Origin 1 fills from the right, or from the top in a vertical fill: 0.25 leaves x
            // from 0.75 to 1.
            if (image.fillOrigin == 1)
                lo.x = 1 - fill;
            else
                hi.x = fill;
        } else if (fill < 1) {
            if (image.fillOrigin == 1)
                lo.y = 1 - fill;
            else
                hi.y = fill;
        }
        batch.Quad(vertex(lo), vertex({hi.x, lo.y}), vertex(hi), vertex({lo.x, hi.y}));
    } else {
        // Radial fills: a pie slice around the centre, a corner or an edge midpoint.
        Vector2 centre{0.5f, 0.5f};
        float start = 0, sweep = 2 * Mathf::PI;
        const float quarter = 0.5f * Mathf::PI;
        int o = image.fillOrigin;
        if (image.fillMethod == Fill::Radial360) {
            start = (o == 0 ? -1 : o == 1 ? 0 : o == 2 ? 1 : 2) * quarter;  // bottom, right, top, left
        } else if (image.fillMethod == Fill::Radial180) {
            // Bottom, left, top and right. The start angle is chosen so that the half turn from
            // each midpoint faces into the square: from the left it runs from -90 to 90 degrees.
            const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            centre = mids[o & 3];
            sweep = Mathf::PI;
            start = (o & 3) == 0 ? 0 : (o & 3) == 1 ? -quarter : (o & 3) == 2 ? Mathf::PI : quarter;
        } else {
            // Bottom left, top left, top right and bottom right, each with the quarter turn that
            // opens into the square.
            const Vector2 cs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            centre = cs[o & 3];
            sweep = quarter;
            start = (o & 3) == 0 ? 0 : (o & 3) == 1 ? -quarter : (o & 3) == 2 ? Mathf::PI : quarter;
        }
        float a0 = start, a1 = start + sweep * fill;
        if (image.fillClockwise) {
            // Clockwise from the origin edge: mirror the counter-clockwise sweep.
            a0 = image.fillMethod == Fill::Radial360 ? start - sweep * fill : start + sweep * (1 - fill);
            // The slice ends at the far edge and grows backwards from it: a half turn from the
            // bottom, a quarter filled, covers 135 to 180 degrees.
            a1 = image.fillMethod == Fill::Radial360 ? start : start + sweep;
        }
        SliceOutline(centre, a0, a1, sliceAngles, sliceOutline);
        const std::vector<Vector2>& outline = sliceOutline;
        FlatVertex c = vertex(centre);
        // A fan of triangles, each from the centre to two neighbouring points of the outline; an
        // outline of n points gives n - 1.
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            auto base = static_cast<uint32_t>(batch.vertices.size());
            batch.vertices.insert(batch.vertices.end(), {c, vertex(outline[i]), vertex(outline[i + 1])});
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
        }
    }
    DrawFlat(batch, viewProj);
}

// Lays the text out in screen pixels, so that glyphs are rasterised near the size they are shown
// at, then places the quads along the rectangle's edges.
void GlRenderer::State::DrawText(Text& text) {
    if (text.text.empty() || !font.loaded()) return;
    float alpha = text.EffectiveAlpha();
    if (alpha <= 0.001f) return;
    RectTransform* rt = text.rectTransform();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector3 ex = corners[3] - corners[0], ey = corners[1] - corners[0];
    float width = ex.magnitude(), height = ey.magnitude();
    if (width <= 0 || height <= 0) return;
    Rect local = rt->rect();
    // The scale between the rectangle's own units and the screen: 50 units shown 100 pixels high
    // give 2, and a font size of 20 becomes 40 pixels.
    float pixelsPerUnit = local.height > 0 ? height / local.height : 1.0f;
    TextStyle style;
    style.pixelSize = static_cast<float>(text.fontSize) * pixelsPerUnit;
    style.lineSpacing = text.lineSpacing;
    AlignmentOf(text.alignment, style);
    const LaidOutText& laid = Layout(text.GetInstanceID(), text.text, style, {width, height});
    const std::vector<GlyphQuad>& quads = laid.quads;
    if (quads.empty() || !laid.atlas) return;
    const FontAtlas* atlas = laid.atlas;
    FlatBatch& batch = uiBatch;
    batch.Clear();
    batch.textureMode = 2;
    batch.texture = AtlasTexture(*atlas).id;
    Color color = WithAlpha(text.color, alpha);
    // Steps of one pixel along the rectangle's edges. They carry the layout into a turned
    // rectangle; width and height are above zero here.
    Vector3 ux = ex / width, uy = ey / height;
    auto at = [&](float x, float y) { return corners[0] + ux * x + uy * y; };
    for (const GlyphQuad& q : quads)
        batch.Quad({at(q.min.x, q.min.y), {q.uvMin.x, q.uvMax.y}, color},
                   {at(q.max.x, q.min.y), {q.uvMax.x, q.uvMax.y}, color},
                   {at(q.max.x, q.max.y), {q.uvMax.x, q.uvMin.y}, color},
                   {at(q.min.x, q.max.y), {q.uvMin.x, q.uvMin.y}, color});
    DrawFlat(batch, viewProj);
}

// ------------------------------------------------------------------------------------------- read-back
std::vector<uint8_t> GlRenderer::ReadPixels(int& width, int& height) const {
    // The size comes from the last frame rendered. A size of zero gives an empty result, which
    // SaveScreenshot reports as no frame.
    width = s_->layout.framebufferWidth;
    height = s_->layout.framebufferHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (pixels.empty()) return pixels;
    // Rows are to follow one another without padding, as the vector was sized.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; images store the top row first.
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> line(row);
    // Swaps rows from both ends through one spare line; with an odd height the middle row is
    // already in place.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    return pixels;
}

// Reads back the current framebuffer, so it must be called while the rendered frame is still in
// it. Returns false, with a logged reason, when there is nothing to save or the file cannot be
// written.
bool GlRenderer::SaveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        Debug::LogError("No frame to save as " + path);
        return false;
    }
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window shows no transparency
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        Debug::LogError("Cannot write screenshot " + path);
        return false;
    }
    Debug::Log("Saved screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}
