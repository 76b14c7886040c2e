// Where the shipped puzzle content lives under content/Resources, and the names the boards, the game
// scene and the level tools agree on.
#pragma once

class ContentPaths {
  public:
    // Board templates: Levels/Level1 ... (the catalogue's level assets name them by address).
    static constexpr const char* LevelsFolder = "Levels";
    // Colour assets (one per band colour) and their materials: Materials/Elastics/<Colour> and
    // Materials/Elastics/<Colour>Dark.
    static constexpr const char* ColorsFolder = "Colors";
    // The palette of the basic band kind, and the provider that maps band kinds to palettes.
    static constexpr const char* BasicPalette = "Palettes/Basic";
    static constexpr const char* DatasProvider = "Palettes/ElasticDatasProvider";
    static constexpr const char* NailsPrefabsData = "Palettes/NailsPrefabsData";
    // Materials shared by every board.
    static constexpr const char* HiddenMaterial = "Materials/Hidden";
    static constexpr const char* NailMaterial = "Materials/Nail";
    static constexpr const char* BoardMaterial = "Materials/Board";
    // Animator controllers of bands and board nails.
    static constexpr const char* ElasticAnimator = "Animators/Elastic";
    static constexpr const char* NailAnimator = "Animators/Nail";
    // Templates: a band, a board nail, the holder rack, and the effects a band spawns when taken.
    static constexpr const char* TemplatesFolder = "Templates";
    static constexpr const char* ElasticTemplate = "Templates/Elastic";
    static constexpr const char* NailTemplate = "Templates/Nail";
    static constexpr const char* RackTemplate = "Templates/Rack";
    static constexpr const char* TouchFeedback = "Templates/TouchFeedback";
    static constexpr const char* YesFeedback = "Templates/YesFeedback";

    // The physics layer of band segments, and its mask.
    static constexpr int ElasticLayer = 8;
    static constexpr int ElasticLayerMask = 1 << ElasticLayer;
    // Trigger names of the refusal animation (bands and nails) and of a hanging copy's match.
    static constexpr const char* WrongTrigger = "Wrong";
    static constexpr const char* MatchTrigger = "Match";
};
