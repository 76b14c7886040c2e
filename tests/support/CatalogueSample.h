// The sweeps over the whole shipped catalogue (every board, every template) take all of it, except where
// PINBAND_CATALOGUE_STRIDE=N asks for every Nth item, first and last included: the sanitizer suite does,
// since there each board costs several times as much and the code paths are the same on every board.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

inline std::size_t CatalogueStride() {
    const char* value = std::getenv("PINBAND_CATALOGUE_STRIDE");
    const long stride = value ? std::atol(value) : 1;
    return stride > 1 ? static_cast<std::size_t>(stride) : 1;
}

template <class T>
std::vector<T> CatalogueSample(const std::vector<T>& all) {
    const std::size_t stride = CatalogueStride();
    if (stride == 1) return all;
    std::vector<T> sample;
    for (std::size_t i = 0; i < all.size(); i += stride) sample.push_back(all[i]);
    if (!all.empty() && (all.size() - 1) % stride != 0) sample.push_back(all.back());
    return sample;
}
