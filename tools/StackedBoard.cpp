/*
 * Generates a board from a seed by laying one random walk per height layer. Side turns the band
 * and segment counts into the side of a square; Build picks a starting point in it, chains four
 * straight legs and hands the joined segments to the board builder as one band. The random choices
 * share one generator, so an added or reordered draw changes the bands after it.
 */
#include "tools/StackedBoard.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "puzzle/UndoController.h"

namespace {
constexpr int Legs = 4;
// Board area per unit of segment area: about two segments over every point.
constexpr float AreaPerSegmentArea = 0.5f;
constexpr float SegmentWidth = 0.3f;
const char* const Colours[] = {"Red", "Blue", "Green", "Gold", "Pink", "Cyan"};
}  // namespace

// The square has half the total segment area: 1000 bands of 16 segments cover 16000 * 0.3 = 4800,
// so the side is sqrt(2400), about 49.
float StackedBoard::Side(int bands, int segmentsPerBand) {
    return std::sqrt(static_cast<float>(bands * segmentsPerBand) * SegmentWidth * AreaPerSegmentArea);
}

std::unique_ptr<BoardBuilder> StackedBoard::Build(int bands, int segmentsPerBand, uint32_t seed) {
    auto board = std::make_unique<BoardBuilder>();
    std::mt19937 random(seed);
    const float half = Side(bands, segmentsPerBand) * 0.5f;
    // Integer division: 16 segments give legs of 4, but 18 would too, losing the two left over.
    const int legLength = segmentsPerBand / Legs;
    std::uniform_real_distribution<float> coord(-half, half);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < bands; ++i) {
        const float z = LayerStep * static_cast<float>(i);
        Vector2 at{coord(random), coord(random)};
        std::vector<BoardBuilder::Segment> segments;
        for (int leg = 0; leg < Legs; ++leg) {
            // A random heading that keeps the leg inside the square, else straight towards the middle.
            const float length = static_cast<float>(legLength);
            // Stays in force only when all eight random headings leave the square.
            Vector2 to = at - at.normalized() * length;
            for (int attempt = 0; attempt < 8; ++attempt) {
                float a = turn(random);
                Vector2 tried = at + Vector2{std::cos(a), std::sin(a)} * length;
                if (std::fabs(tried.x) <= half && std::fabs(tried.y) <= half) {
                    to = tried;
                    break;
                }
            }
            std::vector<BoardBuilder::Segment> piece = BoardBuilder::Line(at, to, z);
            segments.insert(segments.end(), piece.begin(), piece.end());
            at = to;
        }
        // Three neighbouring layers share a colour: bands 0 to 2 are red, 3 to 5 blue, and red
        // returns at band 18.
        board->AddBand("Band" + std::to_string(i), board->Colour(Colours[(i / 3) % 6]), segments);
    }
    board->events->gameObject()->AddComponent<UndoController>();
    board->AddRack(7);
    board->Build();
    return board;
}
