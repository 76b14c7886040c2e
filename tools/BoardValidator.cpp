/*
 * Checks boards and the content they share by loading them into a reset headless engine and
 * gathering what is amiss as lines of a BoardReport. A board first has its template inspected:
 * root, colour groups, bands and extent. Only if the report is still ok is it created at the asked
 * turn and played top band first, because creation and play rely on the parts inspected before.
 * Warnings and errors logged meanwhile are drained into the same report after each stage, so they
 * carry the stage's name. Validating all content does the shared part first, then every level in
 * number order, each with an engine of its own.
 */
#include "tools/BoardValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "boardprep/EditorPrefabColorAssign.h"
#include "boardprep/PrefabElasticsGroupColorChanger.h"
#include "boardprep/PrefabLevelRotator.h"
#include "kit/ListExtensions.h"
#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Spline.h"
#include "platform/render/SplineMesh.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/BasicElastic.h"
#include "puzzle/BoardCheck.h"
#include "puzzle/ContentPaths.h"
#include "puzzle/CurvedLineRenderer.h"
#include "puzzle/ElasticData.h"
#include "puzzle/ElasticDatasProvider.h"
#include "puzzle/Nail.h"
#include "sim/HeadlessPlay.h"
#include "sim/PuzzleScene.h"

// Sections: log capture · the headless engine · template checks · the board in play · shared content ·
// level listing.

namespace {
// Keeps warnings and errors; information lines (every probe writes some) are dropped.
class ProblemLog : public LogSink {
  public:
    // Stores the line without looking at its level; the choice of levels is made in Wants. Lines
    // pile up here until CaptureProblems::Drain takes them.
    void Write(const LogEntry& entry) override {
        lines.push_back(std::string(LogLevelName(entry.level)) + ": " + entry.message);
    }
    bool Wants(LogLevel level) const override { return level != LogLevel::Info; }
    std::vector<std::string> lines;
};

// Installs a ProblemLog for its lifetime.
class CaptureProblems {
  public:
    // The sink itself is handed over to Debug. log_ keeps only its address, for reading the lines
    // and for removing it again, which is why this class must not be copied: two holders would
    // remove the same sink.
    CaptureProblems() : log_(static_cast<ProblemLog*>(Debug::AddSink(std::make_unique<ProblemLog>()))) {}
    ~CaptureProblems() { Debug::RemoveSink(log_); }
    CaptureProblems(const CaptureProblems&) = delete;
    CaptureProblems& operator=(const CaptureProblems&) = delete;

    // Moves the lines captured so far into the report, each prefixed with what was going on.
    void Drain(BoardReport& report, const std::string& during) {
        // Limits what one stage can add to the report: of 14 captured lines, 10 are copied and the
        // last entry says "4 more lines". The list is emptied afterwards, so the next call reports
        // only what was logged since this one.
        constexpr size_t Shown = 10;
        for (size_t i = 0; i < log_->lines.size() && i < Shown; ++i)
            report.problems.push_back(during + " logged " + log_->lines[i]);
        if (log_->lines.size() > Shown)
            report.problems.push_back(during + " logged " + std::to_string(log_->lines.size() - Shown) +
                                      " more lines");
        log_->lines.clear();
    }

  private:
    ProblemLog* log_;
};

// ---- The headless engine ----

// A fresh engine with an in-memory settings store and an empty game scene for its lifetime (each board
// starts clean and turns by what it is told, not by what an earlier one stored); afterwards the engine is
// reset again and the settings store that was installed before comes back.
class FreshEngine {
  public:
    FreshEngine() {
        Engine::Reset();
        previousStore_ = PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        // One stepped frame stands for a sixtieth of a second, whatever the speed of the machine
        // running the check.
        HeadlessPlay::SetFrameSeconds(1.0f / 60.0f);
        SceneManager::CreateScene("Game");
    }
    ~FreshEngine() {
        // The reset comes before the old store returns, so anything written while the engine is
        // torn down still goes to the in-memory store. If no store was installed before, the
        // in-memory one stays.
        Engine::Reset();
        if (previousStore_) PlayerPrefs::Install(std::move(previousStore_));
    }
    FreshEngine(const FreshEngine&) = delete;
    FreshEngine& operator=(const FreshEngine&) = delete;

  private:
    std::unique_ptr<SettingsStore> previousStore_;
};

// The shipped rack template, or null with the reason in `error`.
const GameObject* LoadRack(std::string& error) {
    // The error text is written only on failure. Both callers report it, but ValidateBoard then
    // gives up while ValidateSharedContent carries on with its other checks.
    const GameObject* rack = Resources::Load<GameObject>(ContentPaths::RackTemplate);
    if (!rack || !rack->GetComponentInChildren<ElasticsController>(true)) {
        error = std::string("the rack template ") + ContentPaths::RackTemplate +
                " does not load or has no ElasticsController";
        return nullptr;
    }
    return rack;
}

// What the gameplay events told while the board was played.
struct Heard {
    int bandsCleared = 0;
    bool allCleared = false;
    bool boardFull = false;

    // The listeners hold this object's address, so it must stay where it is and live for as long
    // as the events can fire. The flags are only ever set, so a rack that was full once stays
    // recorded as full.
    void Listen(GameEventsProvider& events) {
        events.OnElasticCleared.AddListener([this](Elastic*) { ++bandsCleared; });
        events.OnAllElasticsCleared.AddListener([this]() { allCleared = true; });
        events.OnPlayerBoardFull.AddListener([this]() { boardFull = true; });
    }
};

std::string NameOf(const Object* o) {
    return o ? o->name : std::string("(none)");
}

std::string Stem(const std::string& path) {
    // Gives the last part of the path, so "Levels/Level12" becomes "Level12". An extension would
    // be kept.
    return std::filesystem::path(path).filename().string();
}

// The number in "Level12", or -1.
int LevelNumber(const std::string& stem) {
    const std::string prefix = "Level";
    if (stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size()) return -1;
    const std::string digits = stem.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    // "Level12" gives 12, while "Level", "Level1a", "Level012" and "Level1234567" all give -1.
    // Refusing leading zeros keeps two names from sharing a number, and the limit of six digits
    // keeps atoi within the range of int.
    if (digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return -1;
    return std::atoi(digits.c_str());
}

// A missing animator or controller counts as having no trigger, so callers can pass null. A
// parameter with the right name but another type does not count either.
bool HasTrigger(const Animator* anim, const std::string& trigger) {
    if (!anim || !anim->runtimeAnimatorController) return false;
    for (const AnimatorControllerParameter& p : anim->runtimeAnimatorController->parameters)
        if (p.name == trigger && p.type == AnimatorControllerParameterType::Trigger) return true;
    return false;
}

// ---- Template checks ----

struct BoardParts {
    PrefabController* controller = nullptr;
    EditorPrefabColorAssign* preparation = nullptr;
    PrefabElasticsGroupColorChanger* colours = nullptr;
    PrefabLevelRotator* rotator = nullptr;
    // The controller's bands with empty entries left out. These are plain pointers into the object
    // tree the parts were found in, and they own nothing.
    std::vector<Elastic*> bands;
};

// Looks at the root object alone, not its children, and leaves a part null when the root lacks it.
// It is used twice by ValidateBoard: on the template, and again on the created board, whose bands
// are the ones that can be played.
BoardParts FindParts(const GameObject& root) {
    BoardParts parts;
    parts.controller = root.GetComponent<PrefabController>();
    parts.preparation = root.GetComponent<EditorPrefabColorAssign>();
    parts.colours = root.GetComponent<PrefabElasticsGroupColorChanger>();
    parts.rotator = root.GetComponent<PrefabLevelRotator>();
    if (parts.controller)
        for (const Ref<Elastic>& band : parts.controller->prefabElastics)
            if (band) parts.bands.push_back(band.Raw());
    return parts;
}

// Checks the root's name, its components and the links between them, then that the band lists
// agree. It does not stop at the first problem, so one run can show several.
void CheckRoot(const GameObject& root, const std::string& stem, const BoardParts& parts,
               BoardReport& report) {
    auto& p = report.problems;
    if (root.name != stem)
        p.push_back("the root is named \"" + root.name + "\", not \"" + stem +
                    "\" (the rotator's stored key comes from it)");
    for (const BoardProblem& problem : BoardCheck::Problems(root))
        p.push_back(problem.path + ": expected " + problem.expected);
    if (!parts.preparation) p.push_back("the root has no EditorPrefabColorAssign");
    if (!parts.colours) p.push_back("the root has no PrefabElasticsGroupColorChanger");
    if (!parts.rotator) p.push_back("the root has no PrefabLevelRotator");
    if (parts.preparation) {
        // When the root has no rotator and the link is empty too, both sides are null and compare
        // equal, so only the missing component is reported. The colour changer below works the
        // same way.
        if (parts.preparation->levelRotator.Raw() != parts.rotator)
            p.push_back("the preparation's levelRotator is not the root's rotator");
        if (parts.preparation->colorChanger.Raw() != parts.colours)
            p.push_back("the preparation's colorChanger is not the root's colour groups");
        if (parts.preparation->haveHidden) {
            bool row = false;
            for (const HiddenPercentageByDifficulty& r : parts.preparation->hiddenSettings)
                row = row || r.difficulty == parts.preparation->difficulty;
            if (!row)
                p.push_back(
                    "hidden bands are asked for, but no hiddenSettings row has the board's difficulty");
        }
    }
    if (parts.rotator && !parts.rotator->rotatingTransform)
        p.push_back("the rotator has no rotatingTransform");
    // Without a controller the band list is empty, and the comparisons below would report every
    // band on the board as unlisted.
    if (!parts.controller) return;

    const std::set<const Elastic*> listed(parts.bands.begin(), parts.bands.end());
    for (const Elastic* band : root.GetComponentsInChildren<Elastic>(true))
        if (!listed.count(band))
            p.push_back(NameOf(band->gameObject()) + " is on the board but not in prefabElastics");
    if (parts.preparation) {
        // Compared as sets, so the order of allElastics and repeated entries make no difference;
        // only a band missing from one side or extra on the other does.
        std::set<const Elastic*> prepared;
        for (const Ref<Elastic>& band : parts.preparation->allElastics)
            if (band) prepared.insert(band.Raw());
        if (prepared != listed) p.push_back("the preparation's allElastics are not the board's bands");
    }
    // Names identify bands in the report lines, so they have to differ. A band listed twice in
    // prefabElastics is caught here as well, since its name is inserted a second time.
    std::set<std::string> names;
    for (const Elastic* band : parts.bands)
        if (!names.insert(band->gameObject()->name).second)
            p.push_back("two bands are named \"" + band->gameObject()->name + "\"");
}

// Checks that each band sits in exactly one colour group, carries that group's colour, and that
// the groups can be told apart. A missing colour changer was already reported by CheckRoot, so it
// just ends the check.
void CheckColours(const BoardParts& parts, BoardReport& report) {
    auto& p = report.problems;
    if (!parts.colours) return;
    ElasticDatasProvider* provider = parts.colours->elasticDatasProvider.TryGet();
    ElasticTypeLink* link = provider ? provider->GetElasticTypeLinkFromType(ElasticType::Basic) : nullptr;
    if (!link || !link->datas) {
        p.push_back("the colour groups have no palette for the basic band kind");
    } else if (parts.colours->matchingColorGroup.size() > link->datas->elasticDatas.size()) {
        p.push_back(std::to_string(parts.colours->matchingColorGroup.size()) + " colour groups but only " +
                    std::to_string(link->datas->elasticDatas.size()) + " palette colours");
    }
    std::map<const Elastic*, int> grouped;
    std::set<const ElasticData*> groupColours;
    for (const MatchingColorElasticGroup& group : parts.colours->matchingColorGroup) {
        if (!groupColours.insert(group.data.Raw()).second)
            p.push_back("two colour groups are " + NameOf(group.data.Raw()));
        for (const Ref<Elastic>& band : group.matchingElastics) {
            if (!band) {
                p.push_back("colour group " + NameOf(group.data.Raw()) + " holds an empty entry");
                continue;
            }
            // Counts entries rather than groups, so a band entered twice in the same group ends up
            // at 2 and is reported by the last loop.
            ++grouped[band.Raw()];
            if (band->data.Raw() != group.data.Raw())
                p.push_back(band->gameObject()->name + " is " + NameOf(band->data.Raw()) +
                            " but in the group of " + NameOf(group.data.Raw()));
        }
        // Bands are cleared in threes of a colour, so a group of 8 would leave 2 that can never be
        // matched. Empty entries count towards the size here, and a group with no entries passes.
        if (group.matchingElastics.size() % 3 != 0)
            p.push_back("colour group " + NameOf(group.data.Raw()) + " holds " +
                        std::to_string(group.matchingElastics.size()) + " bands, not a multiple of 3");
    }
    for (const Elastic* band : parts.bands)
        if (grouped[band] != 1)
            p.push_back(band->gameObject()->name + " is in " + std::to_string(grouped[band]) +
                        " colour groups, not 1");
}

// Checks one band's own parts, its segments, its shape and the nails holding it. It serves both
// the bands of a board and the shared band template, and changes nothing on the band.
void CheckBand(const Elastic& band, BoardReport& report) {
    auto& p = report.problems;
    const std::string name = band.gameObject()->name;
    auto missing = [&](const char* what) { p.push_back(name + " has no " + what); };
    if (!band.elementsParent) missing("elementsParent");
    if (!band.meshRenderer) missing("meshRenderer");
    if (!band.hiddenMaterial) missing("hiddenMaterial");
    if (!band.clearTouchFeedback) missing("clearTouchFeedback");
    if (!band.yesTouchFeedback) missing("yesTouchFeedback");
    if (band.playableSize <= 0.0f || band.notPlayableSize <= 0.0f)
        missing("thickness (playableSize, notPlayableSize)");
    if (!HasTrigger(band.anim.TryGet(), band.wrongTrigger))
        p.push_back(name + "'s animator has no trigger \"" + band.wrongTrigger + "\"");
    for (const Ref<ElasticCollider>& segment : band.colliders) {
        if (!segment || !segment->coll) {
            p.push_back(name + " has a segment without its box");
            continue;
        }
        const GameObject* g = segment->gameObject();
        // Tested only when there is an elementsParent to compare with; its absence has been
        // reported above.
        if (band.elementsParent && !g->transform()->IsChildOf(band.elementsParent->transform()))
            p.push_back(name + "'s " + g->name + " is not under its elementsParent");
        // elasticLayer is a bit mask with one bit per layer: a segment on layer 6 needs bit 1 << 6
        // = 64 set. Segments outside the mask would be missed when bands look for what lies over
        // them.
        if ((segment->elasticLayer & (1 << g->layer)) == 0)
            p.push_back(name + "'s " + g->name + " is on layer " + std::to_string(g->layer) +
                        ", which its probe does not see");
    }
    ElasticManager* shape = band.elasticManager.TryGet();
    // The remaining checks all read through the shape, so they are skipped when it is missing.
    if (!shape) {
        missing("elasticManager");
        return;
    }
    if (!shape->splineMesh) missing("splineMesh");
    if (!shape->curvedLineRenderer)
        missing("curvedLineRenderer");
    else if (shape->curvedLineRenderer->curveA.empty())
        p.push_back(name + "'s curve has no control points");
    if (!shape->target1 || !shape->target2)
        p.push_back(name + " is not held by two nails (target1, target2)");
    // The third and fourth nails are optional, so empty targets are passed over. Each nail that is
    // set needs the band's own wrong trigger, just like the band's animator.
    for (const Ref<Nail>* target : {&shape->target1, &shape->target2, &shape->target3, &shape->target4})
        if (*target && !HasTrigger((*target)->anim.TryGet(), band.wrongTrigger))
            p.push_back(name + "'s nail " + (*target)->gameObject()->name + " has no \"" + band.wrongTrigger +
                        "\" trigger");
}

// Whether a point of the board (world space, board not yet turned) stays in the square at every turn.
void CheckExtent(const BoardParts& parts, BoardReport& report) {
    if (!parts.rotator || !parts.rotator->rotatingTransform) return;
    const Transform& pivot = *parts.rotator->rotatingTransform;
    float worst = 0.0f;
    std::string where;
    auto measure = [&](const Transform& t, const std::string& what) {
        // Measured from the pivot the board turns about. A quarter turn only swaps x and y and
        // changes a sign, so the larger of the two stays the same: (3.2, -1.1) becomes (1.1, 3.2),
        // with extent 3.2 both times. One measurement therefore covers all four turns.
        const Vector3 local = pivot.InverseTransformPoint(t.position());
        const float extent = std::max(std::fabs(local.x), std::fabs(local.y));
        // Only the farthest point is kept, so a board gets at most one line about its extent,
        // naming the band that reaches out most.
        if (extent > worst) {
            worst = extent;
            where = what;
        }
    };
    for (const Elastic* band : parts.bands) {
        for (const Ref<ElasticCollider>& segment : band->colliders)
            if (segment) measure(*segment->transform(), band->gameObject()->name);
        if (band->elasticManager && band->elasticManager->curvedLineRenderer)
            for (const CurvedLinePoint* point : band->elasticManager->curvedLineRenderer->gameObject()
                                                    ->GetComponentsInChildren<CurvedLinePoint>(true))
                measure(*point->transform(), band->gameObject()->name);
    }
    if (worst > BoardValidator::MaxHalfExtent)
        report.problems.push_back(
            where + " reaches " + std::to_string(worst) + " from the board's centre; more than " +
            std::to_string(BoardValidator::MaxHalfExtent) + " leaves the screen when turned");
}

// ---- The board in play ----

// The band's height: the greatest world z of its segments.
float TopOf(const Elastic* band) {
    // A band without segments keeps minus infinity and so sorts below all others. Turning the
    // board about z leaves these heights alone, so they hold at every quarter turn.
    float top = -INFINITY;
    for (const Ref<ElasticCollider>& segment : band->colliders)
        if (segment) top = std::max(top, segment->transform()->position().z);
    return top;
}

// Looks at the board right after creation and before the first tap, while the rack's total, the
// hidden bands and the rotation are still those of the start.
void CheckCreated(PuzzleScene& scene, const BoardParts& parts, int quarterTurns, BoardReport& report) {
    auto& p = report.problems;
    if (scene.rack->maxNumberOfElastics != static_cast<int>(parts.bands.size()))
        p.push_back("the rack counts " + std::to_string(scene.rack->maxNumberOfElastics) +
                    " bands to clear, not " + std::to_string(parts.bands.size()));
    for (const Elastic* band : parts.bands) {
        ElasticManager* shape = band->elasticManager.TryGet();
        SplineMesh* tube = shape ? shape->splineMesh.TryGet() : nullptr;
        if (tube && tube->geometry().triangles.empty())
            p.push_back(band->gameObject()->name + "'s tube was not built");
    }
    // A board that asks for hidden bands and has enough covered ones shows at least one hidden band.
    if (parts.preparation && parts.preparation->haveHidden) {
        // Stays 0 when no row has the board's difficulty, which makes the expected number 0 and
        // asks for no hidden band. Of several matching rows the first one counts.
        float least = 0.0f;
        for (const HiddenPercentageByDifficulty& row : parts.preparation->hiddenSettings)
            if (row.difficulty == parts.preparation->difficulty) {
                least = row.minPercentage;
                break;
            }
        // Rounded down: a least share of 0.2 on 12 bands gives floor(2.4) = 2, and on 4 bands
        // floor(0.8) = 0.
        const int expected = static_cast<int>(std::floor(least * static_cast<float>(parts.bands.size())));
        int covered = 0, hidden = 0;
        for (Elastic* band : parts.bands) {
            covered += band->IsBehindElastic() ? 1 : 0;
            hidden += band->isHidden ? 1 : 0;
        }
        // Only covered bands can be hidden, so the smaller of the two numbers decides whether one
        // is due. With 2 expected and 5 covered at least one must be hidden, but the exact number
        // is not checked.
        if (std::min(expected, covered) > 0 && hidden == 0)
            p.push_back("the board asks for hidden bands but none was hidden");
    }
    if (parts.rotator && parts.rotator->rotatingTransform) {
        const Quaternion want = Quaternion::Euler(0, 0, 90.0f * static_cast<float>(quarterTurns));
        // Comparing by the angle between the rotations makes 270 and -90 degrees the same turn,
        // and half a degree of slack absorbs rounding.
        if (Quaternion::Angle(parts.rotator->rotatingTransform->rotation(), want) > 0.5f)
            p.push_back("the board was not turned by " + std::to_string(90 * quarterTurns) + " degrees");
    }
}

// Takes the bands top first: each must be free when its turn comes, and the rack must clear them all.
void PlayWinningOrder(PuzzleScene& scene, const Heard& heard, const BoardParts& parts, BoardReport& report) {
    auto& p = report.problems;
    std::vector<Elastic*> order = parts.bands;
    // The whole order is settled before the first tap, so bands moving to the rack later cannot
    // disturb it. Bands of equal height keep their order in the controller's list.
    std::stable_sort(order.begin(), order.end(),
                     [](const Elastic* a, const Elastic* b) { return TopOf(a) > TopOf(b); });
    for (Elastic* band : order) {
        const std::string name = band->gameObject()->name;
        // A covered band ends the play, because every later step assumes that the bands before it
        // are gone. The names of the bands on top are gathered to show which pair is in the way.
        if (band->IsBehindElastic()) {
            std::string over;
            for (const Elastic* top : band->GetElasticsOnTop())
                over += (over.empty() ? "" : ", ") + top->gameObject()->name;
            p.push_back(name + " is still covered (by " + over + ") when every band above it is gone");
            return;
        }
        // Settling comes before each tap, so the next band meets a rack at rest rather than one
        // still busy with the band before.
        scene.SettleRack();
        if (!scene.Tap(band)) {
            p.push_back(name + " did not leave the board when tapped in the winning order (rack full?)");
            return;
        }
        // One frame passes before boardFull is read, which gives the events of this tap a chance
        // to arrive and ties a full rack to the band that caused it.
        HeadlessPlay::StepFrames(1);
        if (heard.boardFull) {
            p.push_back("the rack filled up when " + name + " was taken in the winning order");
            return;
        }
    }
    // No tap follows the last band to settle the rack, so ten simulated seconds are run for the
    // final clearing before allCleared is read.
    HeadlessPlay::StepSeconds(10.0);
    if (!heard.allCleared)
        p.push_back("the winning order took every band but the board was not cleared (" +
                    std::to_string(heard.bandsCleared) + " of " + std::to_string(parts.bands.size()) +
                    " cleared)");
}

// ---- Shared content ----

void CheckLoads(const std::string& folder, BoardReport& report, CaptureProblems& capture) {
    const std::vector<std::string> paths = Resources::List(folder);
    if (paths.empty()) report.problems.push_back(folder + "/ holds no content");
    for (const std::string& path : paths) {
        if (!Resources::LoadObject(path)) report.problems.push_back(path + " does not load");
        // Drained after every single path, so a logged line is reported with the content that
        // caused it and not with a later one.
        capture.Drain(report, path);
    }
}
}  // namespace

// ---- Level listing ----

std::vector<std::string> BoardValidator::LevelPaths() {
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& path : Resources::List(ContentPaths::LevelsFolder))
        numbered.emplace_back(LevelNumber(Stem(path)), path);
    // Pairs sort by number first, so Level2 comes before Level10, which sorting by path would
    // reverse. Names without a valid number carry -1 and go to the front.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> out;
    for (auto& [number, path] : numbered) out.push_back(path);
    return out;
}

// The first report is the shared content and also takes the listing problems, which belong to no
// single board. They are collected apart and appended once all boards are done.
std::vector<BoardReport> BoardValidator::ValidateContent() {
    std::vector<BoardReport> reports;
    reports.push_back(ValidateSharedContent());
    const std::vector<std::string> paths = LevelPaths();
    std::vector<std::string> listing;
    if (paths.empty()) listing.push_back(std::string(ContentPaths::LevelsFolder) + "/ holds no boards");
    for (size_t i = 0; i < paths.size(); ++i) {
        const int number = LevelNumber(Stem(paths[i]));
        if (number < 0)
            listing.push_back(paths[i] + " is not named Level<number>");
        else if (number != static_cast<int>(i) + 1)
            listing.push_back("the levels skip from " + (i == 0 ? std::string("the start") : paths[i - 1]) +
                              " to " + paths[i]);
        // Turn the boards by turns, so every rotation is created somewhere.
        reports.push_back(ValidateBoard(paths[i], static_cast<int>(i % 4)));
    }
    reports.front().problems.insert(reports.front().problems.end(), listing.begin(), listing.end());
    return reports;
}

// Checks what all boards rely on, apart from any one board. It never returns early, so a missing
// rack or palette does not hide the problems that follow.
BoardReport BoardValidator::ValidateSharedContent() {
    BoardReport report;
    report.path = "shared content";
    CaptureProblems capture;
    FreshEngine engine;
    std::string rackError;
    if (const GameObject* rack = LoadRack(rackError))
        Instantiate(rack);
    else
        report.problems.push_back(rackError);
    capture.Drain(report, "the game scene");
    for (const char* folder : {ContentPaths::ColorsFolder, "Materials", "Materials/Elastics", "Palettes",
                               "Animators", ContentPaths::TemplatesFolder})
        CheckLoads(folder, report, capture);

    auto* palette = Resources::Load<ElasticTypeDatas>(ContentPaths::BasicPalette);
    if (!palette) {
        report.problems.push_back(std::string(ContentPaths::BasicPalette) + " is not a palette");
    } else {
        for (const Ref<ElasticData>& colour : palette->elasticDatas) {
            if (!colour) {
                report.problems.push_back("the basic palette holds an empty entry");
                continue;
            }
            if (!colour->elasticMaterial || !colour->darkenedElasticMaterial)
                report.problems.push_back(colour->name + " lacks its playable or darkened material");
        }
    }
    auto* provider = Resources::Load<ElasticDatasProvider>(ContentPaths::DatasProvider);
    ElasticTypeLink* link = provider ? provider->GetElasticTypeLinkFromType(ElasticType::Basic) : nullptr;
    // Compares addresses, so the provider must link to the very palette object loaded above;
    // another palette with equal colours would be reported.
    if (!link || link->datas.Raw() != palette)
        report.problems.push_back(std::string(ContentPaths::DatasProvider) +
                                  " does not give the basic palette for the basic kind");
    const GameObject* band = Resources::Load<GameObject>(ContentPaths::ElasticTemplate);
    if (!band || !band->GetComponent<BasicElastic>())
        report.problems.push_back(std::string(ContentPaths::ElasticTemplate) + " is not a band");
    else
        CheckBand(*band->GetComponent<BasicElastic>(), report);
    capture.Drain(report, "the shared content");
    return report;
}

// Runs the stages in order, each followed by a Drain. The capture is declared before the engine,
// so it already listens during the first reset and is removed only after the last one.
BoardReport BoardValidator::ValidateBoard(const std::string& resourcePath, int quarterTurns) {
    BoardReport report;
    report.path = resourcePath;
    CaptureProblems capture;
    FreshEngine engine;
    std::string rackError;
    const GameObject* rack = LoadRack(rackError);
    if (!rack) {
        report.problems.push_back(rackError);
        capture.Drain(report, "the game scene");
        return report;
    }
    // Fixed draws: the same board is recoloured and hidden the same way on every run.
    Random::InitState(1);
    Vek::ListExtensions::SeedShuffle(1);

    const GameObject* board = Resources::Load<GameObject>(resourcePath);
    capture.Drain(report, "loading");
    if (!board) {
        report.problems.push_back("the board does not load");
        return report;
    }
    const BoardParts templateParts = FindParts(*board);
    // Set before the checks, so the report gives the number of bands even when the board fails
    // them.
    report.bands = static_cast<int>(templateParts.bands.size());
    CheckRoot(*board, Stem(resourcePath), templateParts, report);
    CheckColours(templateParts, report);
    for (const Elastic* band : templateParts.bands) CheckBand(*band, report);
    CheckExtent(templateParts, report);
    capture.Drain(report, "checking the template");
    // CheckCreated and PlayWinningOrder use the bands and links without testing them all again, so
    // a board goes no further unless its report is ok.
    if (!report.ok()) return report;

    // The rack as shipped, with as many holder nails as its template has.
    const int slots =
        static_cast<int>(rack->GetComponentInChildren<ElasticsController>(true)->nailsSpawned.size());
    // Declared before the scene, so it is destroyed after it and the listeners do not outlive the
    // object they write to.
    Heard heard;
    std::unique_ptr<PuzzleScene> scene =
        PuzzleScene::Create(*board, slots, rack, PuzzleScene::Timing(), quarterTurns);
    if (scene) {
        // Listening starts before Begin, so nothing raised during the start is missed.
        heard.Listen(*scene->events);
        scene->Begin();
    }
    // Drained before the null test, so whatever creation logged appears ahead of the line saying
    // that it failed.
    capture.Drain(report, "creating the board");
    if (!scene || !scene->board) {
        report.problems.push_back("the board could not be created");
        return report;
    }
    // The parts are looked up again because the template's pointers lead to the template's own
    // bands, not to those now standing in the scene.
    const BoardParts parts = FindParts(*scene->boardObject);
    CheckCreated(*scene, parts, quarterTurns, report);
    PlayWinningOrder(*scene, heard, parts, report);
    capture.Drain(report, "playing the board");
    return report;
}
