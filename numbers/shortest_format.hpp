#pragma once

#include <cstddef>

namespace planform {

// The shortest decimal text that reads back to the same single, as std::to_chars writes it
// for a float: plain digits or exponent notation, whichever is shorter (7.5, 0.8333333,
// 3e+05, 7.5e+12, -0). Not finite: "nan", "inf", "-inf" (the sign of a NaN means nothing,
// so it is never written). The digits are Dragonbox's; this is where the point goes: plain
// text where it is no longer than the exponent form, and then a whole number with all its
// own digits (9999998976, not 9999999000), as the nearest text of that length.
//
// At most nine significant digits tell every single apart, so the longest text is a sign,
// nine digits, a point and an exponent of four characters: "-1.17549435e-38". Plain text
// is never longer, being taken only where it is not.
inline constexpr std::size_t kShortestTextCapacity = 15;

// Writes the text to out (no terminating NUL) and returns its length.
std::size_t format_shortest(float value, char* out);

// A percentage as the report names it: the shortest text, and 0 for a negative zero, since
// "-0%" of a chord is the same point as "0%".
std::size_t format_percentage(float percent, char* out);

// A typed value as a person reads it: plain decimals, as few as read back to the same single
// (0.0005, not 5e-04), and the shortest text in exponent notation only where the plain one
// would take more than kTypedPlainLimit characters (1e+20). Not finite as format_shortest.
inline constexpr std::size_t kTypedPlainLimit = 12;
std::size_t format_typed(float value, char* out);

}  // namespace planform
