// The hint: a priced button (freebies first, then coins) that lights the next tap of a winning line from
// the current position, found by the level tools' solver within a bounded search. The purchase goes
// ahead only when a line was found (so nothing is paid for no answer); otherwise the message says none
// was found in time, or that no winning line is left. The marker goes at the next move or undo. While
// the player keeps to the line found, the next hint is its next band, at once and without a search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/PricedButton.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "solver/BoardModel.h"

class Elastic;

class HintButton : public Behaviour {
  public:
    Ref<PricedButton> pricedButton;
    // Put over the band to tap (hidden until a hint is shown), and the line that tells about a hint.
    Ref<RectTransform> marker;
    Ref<Text> message;
    // Positions the search may visit, so the answer comes within a frame on the largest board.
    int64_t searchBudget = 5000;

    // Measures the board, hands the priced button its condition and action, and listens to moves.
    void Start() override;
    // The band the last hint lit, while it is shown.
    Elastic* Target() const { return target_.TryGet(); }

    void Fields(FieldVisitor& v) override;

  private:
    // Searches from the live position; true (with the target kept) when a winning line was found.
    bool FindHint();
    void ShowHint();
    void Clear();
    // Keeps the rest of the line when the move taken was its next band, else forgets the line.
    void Follow(const Elastic* taken);

    std::unique_ptr<BoardModel> model_;
    // The band names of the winning line found last, from the next move on.
    std::vector<std::string> line_;
    Ref<Elastic> found_;
    Ref<Elastic> target_;
};
