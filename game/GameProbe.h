// What a driver outside the game (the browser page's tests, a benchmark) needs to see and do: the QA
// harness's state line, where each band can be tapped and where a button lies, and harness lines to run.
// Positions leave in the driver's own coordinates through a mapping it supplies; nothing here knows of the
// browser, which hands these queries to its page.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class GameProbe {
  public:
    // Maps a game screen point (pixels, origin bottom-left, y up) to the driver's coordinates.
    using ScreenToView = std::function<Vector2(Vector2)>;
    // A named query: takes the call's arguments (a JSON array), returns its answer.
    using Query = std::function<Json(const Json& args)>;
    // Receives each query Install offers.
    using AddQuery = std::function<void(const std::string& name, Query query)>;

    // The harness's state line as `state` would print it now (its events and analytics fields list what
    // happened since the previous state line).
    static Json State();
    // Every band of the board, in authored order: name, color, onBoard, playable, hidden, the animator's
    // state (anim), the view point of its first segment (x, y; null when it has none or there is no main
    // camera) and the band a tap there would touch now (tapTakes: the touch picker's choice among the
    // segments its probe reaches, often another band lying over this one; null for none, and null where the
    // UI takes a press there). An empty array
    // without a board.
    static Json BandScreenPoints(const ScreenToView& toView);
    // The rectangle of the button on the first active object of that name, in view coordinates: x, y (the
    // corner with the smallest coordinates), width, height, and whether it takes clicks; null when there is
    // no such button.
    static Json ButtonScreenRect(const std::string& name, const ScreenToView& toView);
    // The text label on the first active object of that name: its text and rectangle in view coordinates
    // (x, y, width, height as for buttons); null when there is no such label.
    static Json LabelOnScreen(const std::string& name, const ScreenToView& toView);
    // The rectangle of the first active UI object of that name, in view coordinates; null when none is
    // active (a hidden gauge, a panel not shown).
    static Json ObjectOnScreen(const std::string& name, const ScreenToView& toView);
    // Offers every query above under its page name: state(), bandScreenPoints(), buttonScreenRect(name),
    // labelOnScreen(name), objectOnScreen(name) and run(line), which carries out one harness line (a line
    // that cannot be carried out throws HarnessError).
    static void Install(const AddQuery& add, ScreenToView toView);
};
