/*
 * Averages the difficulty figures in whole blocks and uses those means twice: to report each block
 * that fails to rise above its predecessor, and to draw steps over the per-level line in an SVG
 * chart. The chart text is built piece by piece, with both axes scaled from the figures passed in.
 * Levels count from 1 in the output, while the vectors count from 0.
 */
#include "tools/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

std::vector<double> DifficultyCurve::BlockMeans(const std::vector<double>& difficulties) {
    std::vector<double> means;
    // With 25 figures, start takes 0 and 10, giving two means. The 0.0 start value keeps the sum
    // in double.
    for (size_t start = 0; start + BlockSize <= difficulties.size(); start += BlockSize)
        means.push_back(std::accumulate(difficulties.begin() + static_cast<std::ptrdiff_t>(start),
                                        difficulties.begin() + static_cast<std::ptrdiff_t>(start + BlockSize),
                                        0.0) /
                        static_cast<double>(BlockSize));
    return means;
}

std::vector<std::string> DifficultyCurve::Problems(const std::vector<double>& difficulties) {
    std::vector<std::string> problems;
    const std::vector<double> means = BlockMeans(difficulties);
    char line[160];
    // Equal means count as a problem too. For i = 1 the message compares levels 11 to 20 with
    // levels 1 to 10.
    for (size_t i = 1; i < means.size(); ++i)
        if (!(means[i] > means[i - 1])) {
            std::snprintf(line, sizeof line,
                          "levels %zu to %zu average %.2f, not above %.2f of levels %zu to %zu",
                          i * BlockSize + 1, (i + 1) * BlockSize, means[i], means[i - 1],
                          (i - 1) * BlockSize + 1, i * BlockSize);
            problems.emplace_back(line);
        }
    return problems;
}

std::string DifficultyCurve::Svg(const std::vector<double>& difficulties) {
    constexpr double Width = 960, Height = 480, Left = 60, Right = 20, Top = 30, Bottom = 50;
    const double plotW = Width - Left - Right, plotH = Height - Top - Bottom;
    // Starting at 1 keeps y from dividing by zero when the list is empty or holds only zeros; the
    // minimum of n guards x the same way.
    double highest = 1.0;
    for (double d : difficulties) highest = std::max(highest, d);
    const size_t n = std::max<size_t>(difficulties.size(), 1);
    // Centres a level, counted from 1, in its slot: with 20 levels a slot is 44 wide and level 1
    // sits at 82.
    auto x = [&](double level) { return Left + plotW * (level - 0.5) / static_cast<double>(n); };
    // SVG y grows downwards, so the highest figure lands at 30 and zero at 430.
    auto y = [&](double d) { return Top + plotH * (1.0 - d / highest); };

    std::string svg;
    char buf[256];
    // The text of one call must fit in buf, since snprintf cuts off the rest; the polyline can
    // still be long because its points are added one pair at a time.
    auto add = [&](const char* format, auto... values) {
        std::snprintf(buf, sizeof buf, format, values...);
        svg += buf;
    };
    add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
        "%.0f\">\n",
        Width, Height, Width, Height);
    add("<rect width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n", Width, Height);
    add("<text x=\"%.0f\" y=\"20\" font-family=\"sans-serif\" font-size=\"14\">Difficulty by level "
        "(line), mean of each block of %zu (steps)</text>\n",
        Left, BlockSize);
    // Axes with a tick every block.
    add("<path d=\"M%.1f %.1f V%.1f H%.1f\" stroke=\"#000\" fill=\"none\"/>\n", Left, Top, Top + plotH,
        Left + plotW);
    // Ticks mark slot edges, not the centres x gives, so they line up with the ends of the block
    // steps.
    for (size_t level = 0; level <= difficulties.size(); level += BlockSize) {
        const double tx = Left + plotW * static_cast<double>(level) / static_cast<double>(n);
        add("<text x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"11\" "
            "text-anchor=\"middle\">%zu</text>\n",
            tx, Top + plotH + 16, level);
    }
    for (int tick = 0; tick <= 4; ++tick) {
        const double d = highest * tick / 4.0;
        add("<text x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"11\" "
            "text-anchor=\"end\">%.0f</text>\n",
            Left - 6, y(d) + 4, d);
    }
    add("<text x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"12\" "
        "text-anchor=\"middle\">level</text>\n",
        Left + plotW / 2, Height - 12);

    if (!difficulties.empty()) {
        svg += "<polyline fill=\"none\" stroke=\"#3b6fd4\" stroke-width=\"1.5\" points=\"";
        for (size_t i = 0; i < difficulties.size(); ++i)
            add("%.1f,%.1f ", x(static_cast<double>(i + 1)), y(difficulties[i]));
        svg += "\"/>\n";
    }
    const std::vector<double> means = BlockMeans(difficulties);
    for (size_t b = 0; b < means.size(); ++b) {
        const double x0 = Left + plotW * static_cast<double>(b * BlockSize) / static_cast<double>(n);
        const double x1 = Left + plotW * static_cast<double>((b + 1) * BlockSize) / static_cast<double>(n);
        add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#d4533b\" stroke-width=\"3\"/>\n",
            x0, y(means[b]), x1, y(means[b]));
    }
    svg += "</svg>\n";
    return svg;
}
