#include <string_view>

#include "input/mass_file.hpp"

namespace planform {

namespace {

// "the mass of the part", "the X of the scale", ...
Message& append_value(Message& message, const MassFileRefusal& refusal) {
    switch (refusal.field) {
        case MassField::mass:
            return message.append("the mass of the part");
        case MassField::x:
            return message.append(refusal.scale ? "the X of the scale" : "the X of the part");
        case MassField::y:
            return message.append("the Y of the part");
        case MassField::reading:
            return message.append("the reading of the scale");
        case MassField::none:
            break;
    }
    return message.append(refusal.scale ? "the scale" : "the part");
}

Message& append_word(Message& message, const MassFileRefusal& refusal) {
    return message.append_shown(refusal.word, refusal.word_length, kShownBytes);
}

Message& append_too_large_hint(Message& message, const MassFileRefusal& refusal) {
    const bool negative = refusal.word_length > 0 && refusal.word[0] == '-';
    return message.append(negative ? " (the smallest value is about -3.4e38)"
                                   : " (the largest value is about 3.4e38)");
}

}  // namespace

Message& append_mass_refusal(Message& message, const MassFileRefusal& refusal) {
    // The whole file's refusals have no line to name.
    if (refusal.line != 0) message.append_line(refusal.line);
    const std::string_view word(refusal.word, refusal.word_length);
    switch (refusal.kind) {
        case MassRefusalKind::no_masses:
            if (refusal.line == 0) {
                return message.append("the file is empty: it holds no part and no scale");
            }
            return message.append("the file holds no part and no scale");
        case MassRefusalKind::utf16:
            return message.append(
                "the file is UTF-16: save it as UTF-8 or plain text, then open it again");
        case MassRefusalKind::values_missing:
            if (refusal.scale) {
                return message.append(refusal.values_found == 0
                                          ? "the scale has no X and no reading"
                                          : "the scale has no reading");
            }
            return message.append(refusal.values_found == 0 ? "the part has no mass and no X"
                                                            : "the part has no X");
        case MassRefusalKind::not_a_number:
            append_word(append_value(message.append("not a number for "), refusal).append(": "),
                        refusal);
            return append_number_hint(message, word, true);
        case MassRefusalKind::too_large:
            append_word(append_value(message, refusal).append(" is too large: "), refusal);
            return append_too_large_hint(message, refusal);
        case MassRefusalKind::mass_not_positive:
            return append_word(message.append("the mass of a part must be above 0, not "), refusal);
        case MassRefusalKind::reading_negative:
            return append_word(message.append("a scale cannot read below 0: "), refusal);
        case MassRefusalKind::line_holds_more:
            message.append(refusal.scale ? "more than the X and the reading of a scale: "
                                         : "more than the name, mass, X and Y of a part: ");
            return append_word(message, refusal);
        case MassRefusalKind::parts_and_scales:
            return message.append(refusal.scale
                                      ? "a scale in a file of parts: a file holds parts or "
                                        "scales, not both"
                                      : "a part in a file of scales: a file holds parts or "
                                        "scales, not both");
        case MassRefusalKind::unit_word:
            message.append("the unit line holds one word of letters alone, at most ")
                .append_number(kMaxMassUnit)
                .append(" (g, oz)");
            if (refusal.word_length == 0) return message;
            return append_word(message.append(", not "), refusal);
        case MassRefusalKind::second_unit:
            return message.append("a second unit line: a file gives its unit once");
        case MassRefusalKind::name_not_closed:
            return append_word(message.append("the part's name has no closing quote: "), refusal);
        case MassRefusalKind::total_zero:
            return message.append("every scale reads 0: there is no weight to balance");
    }
    return message;
}

}  // namespace planform
