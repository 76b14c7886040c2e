// The palette of one band kind: the colours boards of that kind draw from.
#pragma once

#include <vector>

#include "platform/core/Asset.h"
#include "puzzle/ElasticData.h"

class ElasticTypeDatas : public Asset {
  public:
    // The most colours a palette may hold: more could not be told apart on the board.
    static constexpr int MaxColours = 64;
    // The colours of the palette, in authored order.
    std::vector<Ref<ElasticData>> elasticDatas;

    // amount colours drawn without repetition, in random order; once the palette is exhausted the rest
    // are null (each with the palette-exhausted message). Nothing for an amount of 0 or less.
    std::vector<Ref<ElasticData>> GetAmountOfDatas(int amount);
    // One palette colour the given list does not hold, drawn uniformly from the candidates (a colour
    // listed twice is twice as likely); null with a message when there is none.
    Ref<ElasticData> GetRandomData(const std::vector<Ref<ElasticData>>& alreadyOwnedDatas);

    void Fields(FieldVisitor& v) override;
};
