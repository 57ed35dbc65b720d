#pragma once

#include <cstdint>

#include "console.hpp"
#include "message.hpp"

// The station entry dialogue: asks for the number of panels until it is 1 to 9, then for
// the spanwise position and the two chordwise edge positions of every station, in the order
// entered. Fills entries 0 to count - 1 of the three arrays and returns the station count,
// 2 to 10; returns 0 if the dialogue could not be completed: the console says why, or else
// the input ended, or, in quiet mode, rejection holds the reason.
//
// The answers are a stream of numbers: several may stand on one line, and each following
// prompt then takes its number from what is pending without waiting. Text that cannot start
// a number is dropped with the rest of its line, and the same question is asked again.
//
// Quiet, for input from a file or a script: no prompts, and since nobody is there to answer
// again, the first answer that would be asked again ends the dialogue, and so does anything
// but white space after the last value. Rejection then reads "line L: what was wanted: TEXT".
std::int32_t read_stations(float x_le[], float x_te[], float y[], Console& console, bool quiet,
                           Message& rejection);
