#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/airfoil_file.hpp"
#include "io/message.hpp"

namespace planform {

// What is wrong with a wing file, as a record: the reader says what it refused and where,
// and append_refusal alone puts it in words. So the page marks the field a refusal names
// from the record, and no caller ever reads the sentence back.
enum class RefusalKind {
    no_wing,                  // the file holds nothing but comments and blank lines
    panel_count,              // the panel-count line holds no whole number 1 to 99
    panel_line_holds_more,    // the panel-count line holds more than the count
    values_missing,           // a station's line ends before its three values
    not_a_number,             // a value is no number, or not only one
    too_large,                // a value lies beyond the largest single
    station_line_holds_more,  // a station's line holds more than its three values
    ended_inside_wing,        // the file ended before the wing's last station
    panel_count_not_alone,    // the panel-count line holds no count and more words: a station
    utf16,                    // the file begins with a UTF-16 byte-order mark
    tail_without_wing,        // a tail line where a wing must begin: first, or a second tail
    tail_line_holds_more,     // the tail line holds more than the word and its height
    tail_missing,             // the file ended after a tail line
    tail_height,              // the tail line's word after "tail" is no number
    tail_height_too_large,    // the tail line's height lies beyond the largest single
    tail_run_together,        // a panel count of "tail" and more at once: "tail60" for "tail 60"
    // A station's named fields (twist, airfoil); the word is the value refused.
    field_missing,          // "twist" or "airfoil" ends the line: field names which
    field_twice,            // a field given twice on one station's line
    twist_not_a_number,     // the word after "twist" is no number
    naca_digits,            // "naca" and other than four digits
    naca_no_section,        // four digits that name no section: camber without its position
    catalogue_angle,        // "airfoil a0" and no number after it
    catalogue_moment,       // "airfoil a0 A" without "cm" and a number
    airfoil_name_too_long,  // a file's name longer than kAirfoilNameCapacity
    airfoil_file,           // the airfoil file is refused: airfoil says why
};

// A station's named field a refusal is about.
enum class SectionField : std::uint8_t { none, twist, airfoil };

// The value of a station a refusal is about, in the order of a station's line.
enum class StationField { none = -1, y = 0, x_le = 1, x_te = 2 };

// A refusal shows this much of a bad word: enough to recognise it, and never a whole line of
// a damaged file.
inline constexpr std::size_t kShownBytes = 32;

struct WingFileRefusal {
    RefusalKind kind = RefusalKind::no_wing;
    std::uint64_t line = 1;          // the line refused, counted from 1; 0 for an empty file
    std::uint64_t wing = 1;          // the wing of its source it is in, counted from 1
    std::int32_t station = 0;        // counted from 1; 0 for the panel count or the whole file
    bool tail = false;               // the station is one of the wing's tail
    bool canard = false;             // the tail line (or the line before the surface) says canard
    std::int32_t station_count = 0;  // ended_inside_wing: the stations the wing should have
    int values_found = 0;            // values_missing: how many of the three the line holds
    StationField field = StationField::none;
    // The word refused, as far as a message shows it, and one byte more to tell that it was
    // cut; empty where the refusal is about no word.
    char word[kShownBytes + 1] = {};
    std::size_t word_length = 0;
    // field_missing, field_twice: which field; airfoil_file: what is wrong with the file, whose
    // name (as far as shown) is the word.
    SectionField section_field = SectionField::none;
    AirfoilFileRefusal airfoil;
};

// The refusal in words, after the "planform: " and the file's name the caller has put:
// "line 3: not a number for the X leading edge of station 2: 3OO".
Message& append_refusal(Message& message, const WingFileRefusal& refusal);
// The same without the line, for a value that stands on no line of a file (a field of the
// page): "not a number for the X leading edge of station 2: 3OO".
Message& append_refusal_reason(Message& message, const WingFileRefusal& refusal);

// What a word that is no number was most likely meant as, after its message: values
// separated by commas or semicolons, or (where a decimal is wanted) a decimal comma, with the
// word as it would read with a point. Nothing for a word longer than a message shows.
Message& append_number_hint(Message& message, std::string_view word, bool decimal);

}  // namespace planform
