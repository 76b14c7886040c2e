/*
 * Copies a set of pauses onto a rack and the copies' own animation length onto its hanging-copy
 * template.
 */
#include "puzzle/RackTiming.h"

#include "puzzle/ElasticsController.h"
#include "puzzle/HangingElastic.h"

void RackTiming::ApplyTo(ElasticsController& rack) const {
    rack.delayBeforeMatchFeedback = delayBeforeMatchFeedback;
    rack.delayBetweenMatchAnimations = delayBetweenMatchAnimations;
    rack.matchAnimationDuration = matchAnimationDuration;
    rack.delayBeforeAllClearCallback = delayBeforeAllClearCallback;
    // Without a template the four pauses still apply and only this length is dropped.
    if (rack.hangingElasticPrefab)
        rack.hangingElasticPrefab->matchAnimationDuration = copyMatchAnimationDuration;
}
