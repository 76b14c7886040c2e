/*
 * Builds a level's board by loading its template from the resources and instantiating a copy; a
 * failed load is logged and reported as null.
 */
#include "levels/ResourcesGameLevelData.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Resources.h"
#include "platform/TypeRegistry.h"

REGISTER_ASSET(ResourcesGameLevelData);

GameObject* ResourcesGameLevelData::LoadData() {
    const std::string path = ResourcePath();
    const GameObject* board = Resources::Load<GameObject>(path);
    if (!board) {
        Debug::LogError("Level \"" + name + "\": no board template at \"" + path +
                        "\"; the level has no board.");
        return nullptr;
    }
    // The template's own pose is passed on, so the copy appears where it was authored.
    return Instantiate(board, board->transform()->position(), board->transform()->rotation());
}

void ResourcesGameLevelData::Fields(FieldVisitor& v) {
    GameLevelData::Fields(v);
    v("address", address);
}
