#pragma once

#include "console.hpp"

// One run of the calculator on an opened console: the dialogue, the four computations and
// the report. Trouble is told on errors, a sink for one-line messages. Returns the exit
// status: 0 once the whole report has been written out, 1 if input ended before the wing was
// complete or reading or writing failed.
int run_planform(Console& console, ByteSink errors);
