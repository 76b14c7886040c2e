/*
 * Walks a board template's band list once and returns what it finds wrong as pairs of place and
 * expectation; an empty result means the board passed. A missing controller ends the check at
 * once, since the later tests read its list. Colours are tallied during the walk and judged after
 * it, when the totals are complete.
 */
#include "puzzle/BoardCheck.h"

#include <map>
#include <set>

#include "platform/content/Content.h"
#include "platform/core/GameObject.h"
#include "puzzle/Elastic.h"
#include "puzzle/ElasticData.h"
#include "puzzle/PrefabController.h"

std::vector<BoardProblem> BoardCheck::Problems(const GameObject& root) {
    std::vector<BoardProblem> problems;
    const PrefabController* board = root.GetComponent<PrefabController>();
    if (!board) {
        problems.push_back({"/objects/0/components", "a PrefabController on the board's root"});
        return problems;
    }
    const std::string list = Content::JsonPathOf(*board) + "/prefabElastics";
    if (board->prefabElastics.empty()) problems.push_back({list, "at least one band"});
    std::set<const Elastic*> seen;
    std::map<const ElasticData*, int> colours;
    for (size_t i = 0; i < board->prefabElastics.size(); ++i) {
        const Elastic* band = board->prefabElastics[i].TryGet();
        // Numbered by place in the authored list, empty entries included, so the path points at
        // the right entry.
        const std::string at = list + "/" + std::to_string(i);
        if (!band) {
            problems.push_back({at, "a band"});
            continue;
        }
        // A repeat is skipped whole, so its colour is not tallied twice.
        if (!seen.insert(band).second) {
            problems.push_back(
                {at, "each band listed once, but " + band->gameObject()->name + " is listed again"});
            continue;
        }
        const std::string bandPath = Content::JsonPathOf(*band);
        if (!band->data)
            problems.push_back({bandPath + "/data", "a colour for " + band->gameObject()->name});
        else
            ++colours[band->data.Raw()];
        if (band->colliders.empty())
            problems.push_back(
                {bandPath + "/colliders", "at least one segment for " + band->gameObject()->name});
    }
    // Four bands of one colour leave 4 % 3 = 1 and are reported; six pass.
    for (auto [colour, count] : colours)
        if (count % 3 != 0)
            problems.push_back({list, "a multiple of 3 bands of each colour, but " + std::to_string(count) +
                                          " are " + colour->name});
    return problems;
}
