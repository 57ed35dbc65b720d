#pragma once

#include "console.hpp"
#include "settings.hpp"

// One run of the calculator on an opened console: the dialogue, the computations, the
// report with the lines the settings ask for, and the drawing. Trouble is told on errors,
// a sink for one-line messages. Returns the exit status: 0 once everything asked for has
// been written, 1 if the input ended before the wing was complete or was rejected, or if
// reading or writing failed, or the wing could not be drawn.
int run_planform(Console& console, ByteSink errors, const Settings& settings = Settings{});
