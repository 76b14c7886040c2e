// The holder rack's pauses, in seconds of game time, for racks built in code (the code-built test board
// and the puzzle scene's own rack).
#pragma once

class ElasticsController;

struct RackTiming {
    float delayBeforeMatchFeedback = 0.5f;
    float delayBetweenMatchAnimations = 0.1f;
    float matchAnimationDuration = 0.3f;
    float delayBeforeAllClearCallback = 0.5f;
    // Each hanging copy's own animation length.
    float copyMatchAnimationDuration = 0.3f;

    // Sets the rack's pauses, and its hanging-copy template's animation length when it has one.
    void ApplyTo(ElasticsController& rack) const;
};
