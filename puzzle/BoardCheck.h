// The checks a board template must pass before it is played: a board controller on its root, at least
// one band, each band listed once with a colour and a segment, and every colour in threes so the rack can
// clear it. The level loader refuses a board that fails them; the level tool reports them.
#pragma once

#include <string>
#include <vector>

class GameObject;

struct BoardProblem {
    // Where in the template's file, as a JSON path.
    std::string path;
    // What was expected there.
    std::string expected;
};

class BoardCheck {
  public:
    static std::vector<BoardProblem> Problems(const GameObject& root);
};
