#pragma once

#include "console.hpp"

// The four-line report, in this order: area, mean aerodynamic center, mean aerodynamic
// chord, mean chord. After the dialogue it is set off by two line ends; quiet, it stands
// alone.
void print_results(float area, float center, float aero_chord, float mean_chord, Console& console,
                   bool quiet);

// Where the mean aerodynamic chord lies and the shape of the wing, in the report's format:
// span, aspect ratio of the whole wing, taper ratio, the Y of the mean aerodynamic chord and
// the X of its leading edge.
void print_details(float span, float aspect_ratio, float taper_ratio, float aero_chord_y,
                   float aero_chord_le, Console& console);

// The balance point at the percentage of the mean aerodynamic chord typed as percent_text.
void print_balance(const char* percent_text, float balance_x, Console& console);
