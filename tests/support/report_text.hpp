#pragma once

// The report's four lines as the program prints them, from the four values as printed: the
// one copy of their words among the tests. After the dialogue the report is set off by two
// line ends (kDialogueLead); quiet, it stands alone.

#include <string>

namespace planform {

inline const std::string kDialogueLead = "\n\n";

// The four lines' words before their values.
inline const std::string kAreaLine = "The area of the wing is: ";
inline const std::string kCenterLine = "The mean aerodynamic center is: ";
inline const std::string kAeroChordLine = "The mean aerodynamic chord is: ";
inline const std::string kMeanChordLine = "The mean chord is: ";

inline std::string report_text(const std::string& area, const std::string& center,
                               const std::string& aero_chord, const std::string& mean_chord) {
    return kAreaLine + area + "\n" + kCenterLine + center + "\n" + kAeroChordLine + aero_chord +
           "\n" + kMeanChordLine + mean_chord + "\n";
}

// The words before the values of the lines the options add that the tests read: -d's shape
// and where the mean aerodynamic chord lies, and the sweeps ("... is: 12.5 degrees").
inline const std::string kSpanLine = "The span is: ";
inline const std::string kTaperLine = "The taper ratio is: ";
inline const std::string kAeroChordYLine = "The mean aerodynamic chord is at Y: ";
inline const std::string kAeroChordLeLine =
    "The leading edge of the mean aerodynamic chord is at X: ";
inline const std::string kSweepLeLine = "The sweep of the leading edge is: ";
inline const std::string kSweepQuarterChordLine = "The sweep of the quarter-chord line is: ";
inline const std::string kSweepHalfChordLine = "The sweep of the half-chord line is: ";
inline const std::string kSweepTeLine = "The sweep of the trailing edge is: ";

// -b P's line, -n's two lines of the neutral point (its X, then "... is at 43.5% of the mean
// aerodynamic chord"), and -m's balance points: for one margin, and the two ends of a range.
inline std::string balance_line(const std::string& percent) {
    return "The balance point at " + percent + "% of the mean aerodynamic chord is at X: ";
}
inline const std::string kNeutralPointLine = "The neutral point is at X: ";
inline const std::string kNeutralPointPercentLine = "The neutral point is at ";
inline std::string margin_balance_line(const std::string& percent) {
    return "The balance point for a static margin of " + percent + "% is at X: ";
}
inline std::string range_balance_line(bool forward, const std::string& percent) {
    return std::string(forward ? "The forward" : "The aft") +
           " balance point for a static margin of " + percent + "% is at X: ";
}

// The road of a typical run: one panel, (0, 0, 2) and (5, 1, 2).
inline const std::string kOnePanelReport =
    report_text("7.500000", "0.833333", "1.555556", "1.500000");

// The line after a refusal of a wing file, where more of it may follow the line refused:
// how many of its wings were read before, and that the rest were not.
inline std::string rest_not_read(unsigned long long wings_before) {
    const std::string read = wings_before == 0 ? "no wing was read"
                             : wings_before == 1
                                 ? "1 wing was read"
                                 : std::to_string(wings_before) + " wings were read";
    return read + " before that line, and nothing after it";
}

}  // namespace planform
