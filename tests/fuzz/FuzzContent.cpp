// Content bytes through the loader's file entry point: the bytes become a file of a scratch content
// folder (beside the shipped assets), loaded as a resource; a board among them is created with the shipped
// rack and played a few taps. Every input must end in load errors or a sound board, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/ContentPaths.h"
#include "sim/PuzzleScene.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* InputResource = "Fuzz/Input";
std::string inputFile;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string root = FuzzSupport::ScratchContent();
    std::filesystem::create_directories(root + "/Resources/Fuzz");
    inputFile = root + "/Resources/" + InputResource + ".json";
    FuzzSupport::QuietLog();
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(inputFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::Reset();
    PlayerPrefs::DeleteAll();
    SceneManager::CreateScene("Game");
    const GameObject* board = Resources::Load<GameObject>(InputResource);
    if (!board || !board->GetComponent<PrefabController>()) return 0;
    const GameObject* rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    std::unique_ptr<PuzzleScene> scene = PuzzleScene::Create(*board, PuzzleScene::DefaultRackSlots, rack);
    if (!scene) return 0;
    scene->Begin();
    int taps = 0;
    for (const Ref<Elastic>& band : scene->board->prefabElastics) {
        if (taps == 4) break;
        if (Elastic* e = band.TryGet(); e && !e->IsSelected()) {
            scene->Tap(e);
            ++taps;
        }
    }
    scene->SettleRack(5.0);
    return 0;
}
