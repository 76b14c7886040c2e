// What the shipped scenes cannot run without: the first scene makes the game manager through which every
// later scene reaches the catalogue and the progress, and the game scene's level settings start each
// level. The program has the scene loader refuse a scene file that lacks them, with one load error, rather
// than open a scene that cannot be played.
#pragma once

class SceneRequirements {
  public:
    // Idempotent; the program calls it before loading its first scene.
    static void Install();
};
