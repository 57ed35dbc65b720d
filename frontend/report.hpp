#pragma once

#include "console.hpp"

// The four-line report, preceded by two line ends, in this order: area, mean aerodynamic
// center, mean aerodynamic chord, mean chord.
void print_results(float area, float center, float aero_chord, float mean_chord, Console& console);
