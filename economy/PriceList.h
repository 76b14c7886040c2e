// The prices and free uses of one kind of purchase, shared by every button that sells it. The free uses
// left persist per list ("<id>_FREEBIE"); the prices do not change at run time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

class PriceList : public Asset {
  public:
    // Prefix of the stored freebie count.
    std::string id;
    // Freebies a player has before anything is stored.
    int32_t freebies = 0;
    // Price of the first, second, ... coin purchase; the last one repeats. Never empty.
    std::vector<float> prices;

    // Freebies left, as loaded by Init and changed by CollectFreebie.
    int32_t Freebies() const { return freebies_; }

    // Loads the freebies left (the configured number when nothing is stored).
    void Init();
    // Adds i freebies (negative to use them) and stores the count.
    void CollectFreebie(int32_t i);

    void Fields(FieldVisitor& v) override;

  private:
    int32_t freebies_ = 0;
};
