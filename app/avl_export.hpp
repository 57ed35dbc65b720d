#pragma once

#include <cstddef>
#include <cstdint>

#include "app/output_target.hpp"
#include "app/settings.hpp"
#include "io/message.hpp"
#include "model/wing_results.hpp"
#include "output/avl_file.hpp"

namespace planform {

// The AVL file of a wing (--avl=FILE), from the same record as every other output.

// The airplane of a wing's results: its stations and its tail's as typed, the tail at the
// record's height, the record's whole area, mean aerodynamic chord and whole span, and the
// moments taken about the balance point where one was asked for, else about the center,
// either as an X in the stations' own frame; each surface cut as finely as the program's
// lattice (--lattice=C,S: C along the chord, S across each panel).
AvlAirplane avl_airplane(const WingResults& results, const char* title,
                         LatticeDensity density = kDefaultLatticeDensity);

// Where a pattern has "%d", each wing of a run gets a file of its own: the pattern with every
// "%d" replaced by the wing's number in the run (1, 2, ...).
bool names_each_wing(const char* pattern);
// The name of the wing's file, as a C string in out (capacity bytes); false if it does not
// fit.
bool avl_file_name(const char* pattern, std::uint64_t wing, char* out, std::size_t capacity);

// What the AVL file says when refused, and how an AVL file of the program's is known.
inline constexpr OutputKind kAvlFile{"write the AVL file over", "an AVL file", kAvlFileStartSize,
                                     is_planform_avl_file};

// Writes the wing's AVL file, after its report: the file whose name the settings' pattern
// gives it as the wing'th of the run, titled with the input's name; or, for --avl=-, on
// standard output through output, the run's console. Returns 0, or 1 once a message on errors
// has said why no file was written (a wing AVL could not solve, a file it may not replace, a
// failed write).
int write_avl_export(const WingResults& results, std::uint64_t wing, ByteSink& errors,
                     const Settings& settings, Console* output = nullptr);

}  // namespace planform
