#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/ballast.hpp"
#include "input/wing_file_refusal.hpp"
#include "io/console.hpp"
#include "io/message.hpp"

namespace planform {

// The masses of a finished model, in a file of their own (--masses=FILE), one line each, in
// the wing's frame (X from the leading edge of its first station, as every X of the program):
//
//     # a comment, to the end of its line
//     unit g                 the unit of every mass, said back after each (optional)
//     motor      180  -60    a part: its name, its mass, its X, and its Y if it has one
//     "left servo" 9  210 -140    a name of several words is quoted
//
// or the model standing on scales, a scale a line, its X and what it reads:
//
//     scale -40 512
//     scale 310 236
//
// A file holds parts or scales, not both. Its numbers follow the wing files' rules (a number
// ends at a blank, a tab, "#" or the end of its line; nothing beyond the single range) and
// its lines end as theirs do. A part's mass must be above 0; a scale may read 0 (a tail
// wheel that barely touches) but not below it, and not every scale 0.

// One part kept for the warnings: the file keeps only the part farthest ahead, the one
// farthest aft and the one farthest out along Y, since the run warns of parts far from the
// airplane only after it has read the wing.
struct KeptPart {
    bool kept = false;
    float x = 0;
    float y = 0;
    std::uint64_t line = 0;
    char name[kShownBytes + 1] = {};
    std::size_t name_length = 0;  // kShownBytes + 1 where the name was cut
};

enum class MassFileKind { parts, scales };

// What a file of masses gives: their sums, whatever its length, and the few parts the
// warnings may name.
struct MassReading {
    MassFileKind kind = MassFileKind::parts;
    MassTotals totals;
    std::uint64_t count = 0;  // parts or scales; the unit is the totals'
    // Ahead (least X), aft (most X), out (most |Y|); a scale is kept as a part is.
    KeptPart ahead, aft, out;
};

// What is wrong with a file of masses, as a record; append_mass_refusal alone words it.
enum class MassRefusalKind {
    no_masses,          // nothing but comments and blank lines
    utf16,              // the file begins with a UTF-16 byte-order mark
    values_missing,     // the line ends before its values
    not_a_number,       // a value is no number, or not only one
    too_large,          // a value lies beyond the largest single
    mass_not_positive,  // a part's mass is 0 or below
    reading_negative,   // a scale reads below 0
    line_holds_more,    // the line holds more than its values
    parts_and_scales,   // a scale line in a file of parts, or a part in a file of scales
    unit_word,          // the unit line holds no word of letters alone, or more
    second_unit,        // a second unit line
    name_not_closed,    // a quoted name without its closing quote on the line
    total_zero,         // every scale reads 0: there is no weight to balance
};

// The value of a line a refusal is about.
enum class MassField { none, mass, x, y, reading };

struct MassFileRefusal {
    MassRefusalKind kind = MassRefusalKind::no_masses;
    std::uint64_t line = 1;  // counted from 1; 0 for an empty file
    bool scale = false;      // the line refused is a scale's
    MassField field = MassField::none;
    int values_found = 0;   // values_missing: how many the line holds
    int values_wanted = 0;  // values_missing: how many it should hold at least
    char word[kShownBytes + 1] = {};
    std::size_t word_length = 0;
};

enum class MassRead {
    read,      // the whole file was read, and its totals hold
    rejected,  // a line is wrong, or the whole file: the refusal says which
    failed,    // the console failed
};

// Reads the whole source, a line at a time, in the console's fixed memory: nothing of a line
// is kept after it but the sums and the three parts of the warnings.
MassRead read_masses(Console& console, MassReading& reading, MassFileRefusal& refusal);

// The refusal in words, after the "planform: " and the file's name the caller has put:
// "line 3: the mass of the part must be above 0: -12".
Message& append_mass_refusal(Message& message, const MassFileRefusal& refusal);

}  // namespace planform
