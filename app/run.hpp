#pragma once

#include "app/settings.hpp"
#include "drawing/svg_drawing.hpp"
#include "input/wing_file_refusal.hpp"
#include "io/console.hpp"
#include "output/wing_results.hpp"

namespace planform {

// One run of the calculator on an opened console: the dialogue and its one wing, or, quiet,
// every wing of the wing files the settings name (standard input, the console's source, if
// they name none); the computations, the reports with the lines the settings ask for, and
// the drawing. Trouble is told on errors, a sink for one-line messages. Returns the exit
// status: 0 once everything asked for has been written, 1 if the input ended before a wing
// was complete, a file could not be read or held a bad line, writing failed, or the wing
// could not be drawn.
//
// A caller that shows a refusal where it was made (the page) passes refused: it then holds
// the first wing file's refusal and the drawing's, as records, beside the messages.
struct RunRefusals {
    bool wing_file = false;  // a wing file was refused; wing_file_refusal says how
    WingFileRefusal wing_file_refusal;
    DrawingRefusal drawing = DrawingRefusal::none;
};
// What a run with these settings asks of each wing's computation: what its outputs show.
ResultsWanted results_wanted(const Settings& settings);

int run_planform(Console& console, ByteSink errors, const Settings& settings = Settings{},
                 RunRefusals* refused = nullptr);

}  // namespace planform
