#pragma once

#include <cstdint>
#include <string_view>

#include "geometry/sections.hpp"
#include "geometry/stations.hpp"
#include "input/airfoil_file.hpp"
#include "input/wing_file_refusal.hpp"
#include "io/console.hpp"

namespace planform {

// Wings kept in a file, one station per line, for scripts and design studies:
//
//     # a comment, to the end of its line
//     1              the number of panels, 1 to 99, alone on its line
//     0     0   400  Y, X leading edge, X trailing edge of each station, blanks or tabs
//     1000  600 800  between them
//
// Blank lines and comments are skipped anywhere; a line ends at LF, CRLF or a CR alone; a
// UTF-8 byte-order mark at the very start is skipped. A file holds one wing or several, one
// after another. A number is written as the dialogue reads one and must end at a blank, a
// tab, "#" or the end of its line, so that a missing blank ("100-350") or a letter typed for
// a digit ("1OO") is caught on its own line as one bad word instead of shifting every value
// after it. A value beyond the single range (1e39) is refused; a tiny one is kept.

// Where the reading of one source stands.
struct WingFileReader {
    std::uint64_t line = 1;     // the line the next byte stands on
    bool at_line_start = true;  // no byte of that line has been taken yet
    bool started = false;       // the byte-order mark has been looked for
    std::uint64_t wings_read = 0;
    std::uint64_t wing_line = 0;  // the panel-count line of the last wing read
    std::uint64_t tail_line = 0;  // the tail line of the last wing read, if it has one
    bool canard_line = false;     // and that line's word was "canard"
    // The line of each station of the last wing read, for messages about it later.
    std::uint64_t station_lines[MAX_STATIONS] = {};
    // Where the airfoil files its stations name are looked for; null: nowhere, and a station
    // naming one is refused.
    const AirfoilFolders* airfoils = nullptr;
};

enum class WingRead {
    wing,           // a whole wing was read
    no_more_wings,  // the source ended after the wings before; one with none is rejected
    rejected,       // a line is wrong; the refusal says which and what is wrong with it
    failed,         // the console failed: reading or writing, the console says which
};

// A wing, and the horizontal tail its file may give it: a line holding the word "tail" (a
// comment may follow) after the wing's last station, or "canard" for a surface ahead of the
// wing (either word: the stations say where it stands, and a canard line whose surface
// stands behind the wing is warned of), then the tail's panel count and
// stations under the same rules, in the same frame as the wing's (Y from the same plane of
// symmetry, X from the same origin). The tail line may hold one number after the word, the
// tail's height above the wing's plane in the stations' units ("tail 60"; without one, 0): a
// flat tail parallel to the wing, that much above it (below it if negative).
//
// After its three values a station's line may name, in any order, each at most once:
//     twist T                    the section's incidence, degrees, leading edge up positive
//     airfoil nacaMPTT           a NACA four-digit section (any case): its mean camber line
//     airfoil FILE               an airfoil coordinate file's mean camber line (airfoil_file.hpp)
//     airfoil a0 A cm M          a section by its zero-lift angle A (degrees) and quarter-chord
//                                moment coefficient M
// Any other word there, a fourth number among them, is refused as before: the typo guard.
// The tail's stations take the same fields; its twist is its incidence.
struct WingAndTail {
    Stations wing;
    Sections wing_sections;
    Sections tail_sections;
    bool has_tail = false;
    Stations tail;
    float tail_height = 0;
    // The tail line held a height; without one the run may give the tail its height.
    bool tail_height_given = false;
};

// Reads the next wing of the source, and its tail if one follows. To see whether one does,
// it looks at the first line after the wing that holds anything.
WingRead read_wing(Console& console, WingFileReader& reader, WingAndTail& read,
                   WingFileRefusal& refusal);

// The line a tail's own file (of one surface) may begin with, as a wing file's tail line:
// "tail" and perhaps its height. Reads it if the first line that holds anything is one (height
// then holds its height, and given says whether the line held one), and leaves the reader at
// that line otherwise; returns WingRead::wing unless the line is refused or the console failed.
WingRead read_tail_file_line(Console& console, WingFileReader& reader, float& height, bool& given,
                             WingFileRefusal& refusal);

// What a word is as a value of a station: one number and nothing else, read as the reader
// reads it, and within the single range.
enum class ValueKind { number, not_a_number, too_large };
ValueKind judge_value(std::string_view word);

// After the answers of a dialogue fed a wing file: true if the input at hand, past white space
// and comments (the rest of the last station's line too), begins with a tail line, which the
// dialogue does not read. Waits for nothing more than a word or comment already begun.
bool tail_follows_at_hand(Console& console);

// Skips blank and comment lines; true if more than that follows (another wing begins there),
// with the reader at the line where it begins.
bool more_follows(Console& console, WingFileReader& reader);

}  // namespace planform
