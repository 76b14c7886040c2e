// The catalogue's difficulty curve: the boards' difficulty figures in level order, taken in blocks of
// ten levels. The curve rises when every block's mean is above the one before; breathers inside a block
// (an easier board after a hard one) are welcome.
#pragma once

#include <string>
#include <vector>

class DifficultyCurve {
  public:
    static constexpr size_t BlockSize = 10;

    // The mean of each whole block of BlockSize levels (a short last block is left out).
    static std::vector<double> BlockMeans(const std::vector<double>& difficulties);
    // One line per block whose mean does not rise above the previous block's; empty when the curve rises.
    static std::vector<std::string> Problems(const std::vector<double>& difficulties);
    // The curve as an SVG picture: each level's difficulty as a line, each block's mean as a step.
    static std::string Svg(const std::vector<double>& difficulties);
};
