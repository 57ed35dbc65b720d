#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "geometry/sections.hpp"

namespace planform {

// Airfoil coordinate files, as model builders download them, read for their mean camber line.
//
// Two layouts, both a first line naming the airfoil, then a point (x and y, blanks or tabs
// between) a line:
// - Selig: from the trailing edge over the upper surface to the leading edge and back under
//   the lower surface to the trailing edge;
// - Lednicer: a line of the two surfaces' point counts (both more than 1, "61. 61."), then the
//   upper surface from the leading edge to the trailing edge, then the lower likewise.
// Blank lines are skipped. The leading edge is the point of least x (Selig) or each surface's
// first (Lednicer), the trailing edge the middle of the two surfaces' last points; the points
// are put on the chord between them (x / c from 0 to 1, y / c square to it), then the camber
// line is read off as geometry/airfoil.hpp says.
//
// Bounded: a file of more than kMaxAirfoilLines lines, a line of more than
// kMaxAirfoilLineBytes bytes or more than kMaxAirfoilPoints points is refused where it goes
// past the bound, without reading the rest, so a file that is not an airfoil (or is one of a
// million lines) costs no more memory than a real one.
inline constexpr std::uint64_t kMaxAirfoilLines = 2000;
inline constexpr std::size_t kMaxAirfoilLineBytes = 200;
inline constexpr int kMaxAirfoilPoints = 1000;

// Where a wing file's airfoil files are looked for: the wing file's own folder first (and the
// folders below it), then the folder of --airfoils if one is given. Without a wing folder (the
// page, which has no files) no file is read.
struct AirfoilFolders {
    const char* wing_folder = nullptr;
    const char* extra_folder = nullptr;
};

// What is wrong with an airfoil file, or with its name.
enum class AirfoilProblem : std::uint8_t {
    none,
    name_refused,      // absolute, or climbing out of the folder with ".."
    unavailable,       // airfoil files cannot be read here (the page)
    cannot_open,       // error_number says why; -1: not a regular file
    not_a_number,      // a word of a point is no number
    point_incomplete,  // a point's line holds x alone
    point_holds_more,  // a point's line holds more than x and y
    too_many_lines,
    line_too_long,
    too_many_points,
    too_few_points,  // fewer than two points on a surface
    not_an_airfoil,  // the points do not go round a leading edge
};

struct AirfoilFileRefusal {
    AirfoilProblem problem = AirfoilProblem::none;
    int error_number = 0;
    std::uint64_t line = 0;  // of the airfoil file; 0 where the refusal names none
    // The word refused, as far as a message shows it (see kShownBytes), and one byte more.
    char word[33] = {};
    std::size_t word_length = 0;
};

// True if name may be looked for: not empty, not absolute, no part of it "..".
bool is_airfoil_name_allowed(std::string_view name);

// Reads the airfoil file name into section's camber line: true, or false with the refusal.
bool read_airfoil_file(const AirfoilFolders& folders, std::string_view name, Section& section,
                       AirfoilFileRefusal& refusal);

// The same from the text of a file already in memory (the tests, the benchmark).
bool read_airfoil_text(std::string_view text, Section& section, AirfoilFileRefusal& refusal);

}  // namespace planform
