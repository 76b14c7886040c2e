// The one concrete band kind.
#pragma once

#include "puzzle/Elastic.h"

class BasicElastic : public Elastic {
  public:
    // Listens to the touches of every segment and takes its colour when one is set.
    void Awake() override;

    // Stores the colour and shows the band in its playable material.
    void Setup(ElasticData* newData) override;
    // Covered: plays the refusal (band, nails, failure haptic). Playable with room on the rack: spawns the
    // touch effects, plays the tap haptic, lifts off towards the rack, leaves the board and raises
    // OnElasticSelected. Playable with
    // the rack full: the refusal too, and the rack shows that it is full.
    void Touched(Vector3 touchPoint) override;
    // Shows the band again, then raises OnElasticUndo.
    void Undo() override;
    // Hides the band's root, which takes its segments out of every probe and out of touch.
    void SelectedState() override;

  private:
    // The refusal: the band and its nails shake, the failure haptic plays.
    void Refuse();
};
