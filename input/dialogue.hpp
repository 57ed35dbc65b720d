#pragma once

#include <cstdint>

#include "io/console.hpp"

namespace planform {

// The station entry dialogue: asks for the number of panels until it is 1 to 9, then for
// the spanwise position and the two chordwise edge positions of every station, in the order
// entered. Fills entries 0 to count - 1 of the three arrays and returns the station count,
// 2 to 10; returns 0 if the dialogue could not be completed: the console says why, or else
// the input ended.
//
// The answers are a stream of numbers: several may stand on one line, and each following
// prompt then takes its number from what is pending without waiting. Text that cannot start
// a number is dropped with the rest of its line, and the same question is asked again.

// A value typed with a decimal comma ("2,5") is read as the number before it, and the comma
// is the text the next question drops; where hints is given, that is told there as it
// happens ("planform: 2,5 was read as 2: use a point for decimals (2.5)"), the dialogue's
// output the same.
//
// This is the dialogue of a person at the console; files and scripts are read line by line
// instead (wing_file.hpp), where a typo cannot shift the values after it.
std::int32_t read_stations(float x_le[], float x_te[], float y[], Console& console,
                           ByteSink* hints = nullptr);

}  // namespace planform
