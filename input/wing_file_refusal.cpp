#include "input/wing_file_refusal.hpp"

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
    }
    return message;
}

}  // namespace planform
