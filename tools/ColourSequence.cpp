#include "tools/ColourSequence.h"

#include <algorithm>
#include <map>

std::vector<int> ColourSequence::Make(int bands, int colours, int maxPending, float interleave,
                                      LevelRandom& random) {
    const int triples = std::max(0, bands / 3);
    std::vector<int> order;
    if (triples == 0) return order;
    colours = std::clamp(colours, 1, triples);
    maxPending = std::max(2, maxPending);
    interleave = std::clamp(interleave, 0.0f, 1.0f);

    // Triples per colour, as even as they come; which colours get the extra ones is drawn.
    std::vector<int> toOpen(static_cast<size_t>(colours), triples / colours);
    std::vector<int> extra(static_cast<size_t>(colours));
    for (int c = 0; c < colours; ++c) extra[static_cast<size_t>(c)] = c;
    random.Shuffle(extra);
    for (int i = 0; i < triples % colours; ++i) ++toOpen[static_cast<size_t>(extra[static_cast<size_t>(i)])];

    // waiting[c]: copies of colour c on the rack (0, 1 or 2). pending never exceeds maxPending, and
    // reaching maxPending always leaves a colour at two, so the next copy of it clears: no dead end.
    std::vector<int> waiting(static_cast<size_t>(colours), 0);
    int pending = 0;
    const float finishWeight = 1.0f - 0.7f * interleave;
    const float advanceWeight = 1.0f;
    const float openWeight = 0.3f + 1.5f * interleave;
    for (int step = 0; step < triples * 3; ++step) {
        bool anyAtTwo = false;
        for (int w : waiting) anyAtTwo = anyAtTwo || w == 2;
        std::vector<float> weights(static_cast<size_t>(colours), 0.0f);
        for (int c = 0; c < colours; ++c) {
            const size_t i = static_cast<size_t>(c);
            if (waiting[i] == 2) {
                weights[i] = finishWeight;
            } else if (waiting[i] == 1) {
                if (pending + 1 <= maxPending) weights[i] = advanceWeight;
            } else if (toOpen[i] > 0 && pending + 1 <= maxPending && (pending + 1 < maxPending || anyAtTwo)) {
                weights[i] = openWeight;
            }
        }
        const int c = random.Weighted(weights);
        if (c < 0) break;  // cannot happen: a colour at two, one at one below the cap, or a fresh one is left
        const size_t i = static_cast<size_t>(c);
        if (waiting[i] == 0) --toOpen[i];
        if (++waiting[i] == 3) {
            waiting[i] = 0;
            pending -= 2;
        } else {
            ++pending;
        }
        order.push_back(c);
    }
    return order;
}

int ColourSequence::PeakPending(const std::vector<int>& order) {
    std::map<int, int> waiting;
    int pending = 0, peak = 0;
    for (int c : order) {
        if (++waiting[c] == 3) {
            waiting[c] = 0;
            pending -= 2;
        } else {
            peak = std::max(peak, ++pending);
        }
    }
    return peak;
}

bool ColourSequence::InThrees(const std::vector<int>& order) {
    std::map<int, int> counts;
    for (int c : order) ++counts[c];
    for (auto [colour, count] : counts)
        if (count % 3 != 0) return false;
    return true;
}
