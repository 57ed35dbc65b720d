#pragma once

// The single tapered panel (0, 0, 400), (1000, 600, 800) as a wing file holds it, and the
// report it gives without the dialogue's prompts.

#include <string>

namespace planform {

inline const std::string kReferenceWing = "1\n0 0 400\n1000 600 800\n";
inline const std::string kReferenceReport =
    "The area of the wing is: 300000.000000\n"
    "The mean aerodynamic center is: 344.444458\n"
    "The mean aerodynamic chord is: 311.111115\n"
    "The mean chord is: 300.000000\n";

}  // namespace planform
