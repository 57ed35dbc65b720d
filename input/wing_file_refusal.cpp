#include "input/wing_file_refusal.hpp"

#include <cerrno>
#include <string_view>

#include "input/wing_file.hpp"

namespace planform {

namespace {

constexpr const char* kFieldNames[] = {"Y", "X leading edge", "X trailing edge"};

const char* field_name(StationField field) {
    return kFieldNames[static_cast<int>(field)];
}

// " of wing W", from the second wing of a source on: the first needs no number.
Message& append_wing(Message& message, const WingFileRefusal& refusal) {
    if (refusal.tail) message.append(refusal.canard ? " of the canard" : " of the tail");
    if (refusal.wing > 1) message.append(" of wing ").append_number(refusal.wing);
    return message;
}

Message& append_station(Message& message, const WingFileRefusal& refusal) {
    message.append("station ").append_number(static_cast<std::uint64_t>(refusal.station));
    return append_wing(message, refusal);
}

Message& append_word(Message& message, const WingFileRefusal& refusal) {
    return message.append_shown(refusal.word, refusal.word_length, kShownBytes);
}

// What a word that is no number was most likely meant as, for the words people write in
// other programs: a comma for the decimal point ("2,5"; only where a decimal is wanted), or
// commas or semicolons between values ("0,0,2", as a spreadsheet saves them). Nothing for a
// word shown cut.
Message& append_number_hint(Message& message, const WingFileRefusal& refusal, bool decimal) {
    return planform::append_number_hint(
        message, std::string_view(refusal.word, refusal.word_length), decimal);
}

}  // namespace

Message& append_number_hint(Message& message, std::string_view word, bool decimal) {
    if (word.size() > kShownBytes) return message;
    // A non-breaking space, plain or narrow, looks like a blank and is none: text copied from
    // a web page or a word processor holds them between numbers.
    if (word.find("\xc2\xa0") != std::string_view::npos ||
        word.find("\xe2\x80\xaf") != std::string_view::npos) {
        return message.append(
            " (a non-breaking space, as text copied from a web page holds: separate the values "
            "by plain blanks)");
    }
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t last_comma = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == ',') {
            ++commas;
            last_comma = i;
        }
        if (word[i] == ';') ++semicolons;
    }
    if (semicolons > 0 || commas > 1) {
        return message.append(" (values are separated by blanks, not commas or semicolons)");
    }
    if (commas == 0 || !decimal) return message;
    char pointed[kShownBytes];
    word.copy(pointed, word.size());
    pointed[last_comma] = '.';
    const std::string_view pointed_word(pointed, word.size());
    if (judge_value(pointed_word) != ValueKind::number) return message;
    return message.append(" (use a point for decimals: ").append(pointed, word.size()).append(")");
}

namespace {

// What is wrong inside an airfoil file, after its name and line.
Message& append_airfoil_problem(Message& message, const AirfoilFileRefusal& a) {
    auto word = [&]() -> Message& {
        return message.append_shown(a.word, a.word_length, kShownBytes);
    };
    switch (a.problem) {
        case AirfoilProblem::not_a_number:
            message.append("not a number: ");
            return word();
        case AirfoilProblem::point_incomplete:
            return message.append("a point without its y");
        case AirfoilProblem::point_holds_more:
            message.append("more than the x and y of a point: ");
            return word();
        case AirfoilProblem::too_many_lines:
            return message.append("more than 2000 lines: not an airfoil file");
        case AirfoilProblem::line_too_long:
            return message.append("a line longer than 200 bytes: not an airfoil file");
        case AirfoilProblem::too_many_points:
            return message.append(
                "more than 1000 points, or surfaces' counts that are not whole numbers: not an "
                "airfoil file");
        case AirfoilProblem::too_few_points:
            return message.append("too few points for two surfaces, or not as many as counted");
        case AirfoilProblem::not_an_airfoil:
            return message.append(
                "the points do not go round a leading edge from one trailing edge to the other");
        case AirfoilProblem::none:
        case AirfoilProblem::name_refused:
        case AirfoilProblem::unavailable:
        case AirfoilProblem::cannot_open:
            break;
    }
    return message;
}

// A refusal of the airfoil file named on a station's line.
Message& append_airfoil_refusal(Message& message, const WingFileRefusal& refusal) {
    const AirfoilFileRefusal& a = refusal.airfoil;
    switch (a.problem) {
        case AirfoilProblem::name_refused:
            message.append("the airfoil file ");
            append_word(message, refusal);
            return message.append(
                " is refused: name a file beside the wing file or in a folder below it, without "
                "\"..\"");
        case AirfoilProblem::unavailable:
            message.append("no airfoil file can be read here: ");
            append_word(message, refusal);
            return message.append(" (give a NACA designation, or airfoil a0 ANGLE cm MOMENT)");
        case AirfoilProblem::cannot_open:
            message.append("cannot read the airfoil file ");
            append_word(message, refusal);
            if (a.error_number == -1) return message.append(": not a regular file");
            if (a.error_number == ELOOP) {
                return message.append(": a symbolic link, which is not followed");
            }
            return message.append_reason(a.error_number);
        default:
            break;
    }
    // Malformed: told at its own line, after the station's.
    append_word(message, refusal).append(": ").append_line(a.line);
    append_airfoil_problem(message, a).append(" (the airfoil of ");
    return append_station(message, refusal).append(")");
}

}  // namespace

Message& append_refusal(Message& message, const WingFileRefusal& refusal) {
    // An empty file has no line to name: it is told as a whole.
    if (refusal.line != 0) message.append_line(refusal.line);
    return append_refusal_reason(message, refusal);
}

Message& append_refusal_reason(Message& message, const WingFileRefusal& refusal) {
    switch (refusal.kind) {
        case RefusalKind::no_wing:
            if (refusal.line == 0) return message.append("the file is empty: it holds no wing");
            return message.append("the file holds no wing");
        case RefusalKind::panel_count:
            message.append("the number of panels must be 1 to ")
                .append_number(std::uint64_t{MAX_PANELS})
                .append(", not ");
            append_word(message, refusal);
            return append_number_hint(message, refusal, false);
        case RefusalKind::panel_line_holds_more:
            message.append("the panel-count line holds more than the number of panels: ");
            append_word(message, refusal);
            // A number there is most likely the first station's, typed as the dialogue takes
            // them, all on one line.
            if (judge_value(std::string_view(refusal.word, refusal.word_length)) !=
                ValueKind::number) {
                return message;
            }
            return message.append(
                " (in a wing file the panel count stands alone on its line, then each station "
                "on a line of its own)");
        case RefusalKind::values_missing:
            return append_station(message, refusal)
                .append(" has only ")
                .append_number(static_cast<std::uint64_t>(refusal.values_found))
                .append(" of its 3 values");
        case RefusalKind::not_a_number:
            message.append("not a number for the ")
                .append(field_name(refusal.field))
                .append(" of ");
            append_word(append_station(message, refusal).append(": "), refusal);
            return append_number_hint(message, refusal, true);
        case RefusalKind::too_large: {
            message.append("the ").append(field_name(refusal.field)).append(" of ");
            append_word(append_station(message, refusal).append(" is too large: "), refusal);
            const bool negative = refusal.word_length > 0 && refusal.word[0] == '-';
            return message.append(negative ? " (the smallest value is about -3.4e38)"
                                           : " (the largest value is about 3.4e38)");
        }
        case RefusalKind::station_line_holds_more:
            message.append("more than the 3 values of ");
            return append_word(append_station(message, refusal).append(": "), refusal);
        case RefusalKind::ended_inside_wing:
            message.append("the file ended inside a wing: station ")
                .append_number(static_cast<std::uint64_t>(refusal.station))
                .append(" of ")
                .append_number(static_cast<std::uint64_t>(refusal.station_count));
            return append_wing(message, refusal).append(" is missing");
        case RefusalKind::panel_count_not_alone:
            return message.append("the first line of a wing must hold the number of panels (1 to ")
                .append_number(std::uint64_t{MAX_PANELS})
                .append(") alone, not a station's values");
        case RefusalKind::utf16:
            return message.append(
                "the file is UTF-16: save it as UTF-8 or plain text, then open it again");
        case RefusalKind::tail_without_wing:
            return message.append(refusal.canard ? "a canard must follow a wing"
                                                 : "a tail must follow a wing");
        case RefusalKind::tail_missing:
            return message.append(refusal.canard
                                      ? "the file ended before the canard's number of panels"
                                      : "the file ended before the tail's number of panels");
        case RefusalKind::tail_line_holds_more:
            return append_word(
                message.append(
                    refusal.canard
                        ? "the canard line holds more than the word canard and its "
                          "height: "
                        : "the tail line holds more than the word tail and its height: "),
                refusal);
        case RefusalKind::tail_height:
            append_word(
                message.append(refusal.canard ? "not a number for the height of the canard: "
                                              : "not a number for the height of the tail: "),
                refusal);
            return append_number_hint(message, refusal, true);
        case RefusalKind::tail_run_together:
            return append_word(
                message.append(refusal.canard
                                   ? "a canard line is the word canard, then its height after a "
                                     "blank, not "
                                   : "a tail line is the word tail, then its height after a blank, "
                                     "not "),
                refusal);
        case RefusalKind::tail_height_too_large: {
            append_word(message.append(refusal.canard ? "the height of the canard is too large: "
                                                      : "the height of the tail is too large: "),
                        refusal);
            const bool negative = refusal.word_length > 0 && refusal.word[0] == '-';
            return message.append(negative ? " (the smallest value is about -3.4e38)"
                                           : " (the largest value is about 3.4e38)");
        }
        case RefusalKind::field_missing:
            message.append(refusal.section_field == SectionField::twist
                               ? "no twist after the word twist of "
                               : "no airfoil after the word airfoil of ");
            return append_station(message, refusal);
        case RefusalKind::field_twice:
            message.append(refusal.section_field == SectionField::twist ? "a second twist of "
                                                                        : "a second airfoil of ");
            return append_station(message, refusal);
        case RefusalKind::twist_not_a_number:
            message.append("not a twist of ");
            return append_word(append_station(message, refusal).append(": "), refusal);
        case RefusalKind::naca_digits:
            return append_word(message.append("no airfoil "), refusal)
                .append(": a NACA designation has four digits");
        case RefusalKind::naca_no_section:
            return append_word(message.append("no airfoil "), refusal)
                .append(
                    ": a cambered NACA section needs its camber's place, the second digit, 1 to 9");
        case RefusalKind::catalogue_angle:
            message.append("not a zero-lift angle of ");
            return append_word(append_station(message, refusal).append(": "), refusal);
        case RefusalKind::catalogue_moment:
            message.append("no moment coefficient of ");
            append_station(message, refusal)
                .append(" after its zero-lift angle (airfoil a0 ANGLE cm MOMENT)");
            if (refusal.word_length == 0) return message;
            return append_word(message.append(": "), refusal);
        case RefusalKind::airfoil_name_too_long:
            message.append("the airfoil file's name of ");
            append_word(append_station(message, refusal).append(" is longer than 63 bytes: "),
                        refusal);
            return message;
        case RefusalKind::airfoil_file:
            return append_airfoil_refusal(message, refusal);
    }
    return message;
}

}  // namespace planform
