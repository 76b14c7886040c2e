/*
 * Builds a board from a template found by resource path. LoadData goes through three stages,
 * loading, checking and instantiating, and returns null as soon as one of the first two fails. The
 * problems BoardCheck returns are logged one by one, so a single attempt lists them together.
 */
#include "levels/ResourcesGameLevelData.h"

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/BoardCheck.h"

REGISTER_ASSET(ResourcesGameLevelData);

namespace {
// Whether the template passes the board checks; each failure is one error naming the file and path.
bool IsPlayable(const GameObject& board, const std::string& file) {
    const std::vector<BoardProblem> problems = BoardCheck::Problems(board);
    for (const BoardProblem& p : problems) Debug::LogError(file + ": " + p.path + ": expected " + p.expected);
    return problems.empty();
}
}  // namespace

GameObject* ResourcesGameLevelData::LoadData() {
    const std::string path = ResourcePath();
    const GameObject* board = Resources::Load<GameObject>(path);
    if (!board) {
        Debug::LogError("Level \"" + name + "\": no board template at \"" + path +
                        "\"; the level has no board.");
        return nullptr;
    }
    // The template is checked before it is copied, so a rejected board leaves no objects behind in
    // the scene.
    if (!IsPlayable(*board, Resources::FilePath(path))) return nullptr;
    return Instantiate(board, board->transform()->position(), board->transform()->rotation());
}

void ResourcesGameLevelData::Fields(FieldVisitor& v) {
    GameLevelData::Fields(v);
    v("address", address);
}
