#include "input/wing_file_refusal.hpp"

namespace planform {

namespace {

constexpr const char* kFieldNames[] = {"Y", "X leading edge", "X trailing edge"};

const char* field_name(StationField field) {
    return kFieldNames[static_cast<int>(field)];
}

// " of wing W", from the second wing of a source on: the first needs no number.
Message& append_wing(Message& message, const WingFileRefusal& refusal) {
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

}  // namespace

Message& append_refusal(Message& message, const WingFileRefusal& refusal) {
    message.append("line ").append_number(refusal.line).append(": ");
    switch (refusal.kind) {
        case RefusalKind::no_wing:
            return message.append("the file holds no wing");
        case RefusalKind::panel_count:
            return append_word(message.append("the number of panels must be 1 to 9, not "),
                               refusal);
        case RefusalKind::panel_line_holds_more:
            message.append("the panel-count line holds more than the number of panels: ");
            return append_word(message, refusal);
        case RefusalKind::values_missing:
            return append_station(message, refusal)
                .append(" has only ")
                .append_number(static_cast<std::uint64_t>(refusal.values_found))
                .append(" of its 3 values");
        case RefusalKind::not_a_number:
            message.append("not a number for the ")
                .append(field_name(refusal.field))
                .append(" of ");
            return append_word(append_station(message, refusal).append(": "), refusal);
        case RefusalKind::too_large:
            message.append("the ").append(field_name(refusal.field)).append(" of ");
            return append_word(
                append_station(message, refusal).append(" is too large for single precision: "),
                refusal);
        case RefusalKind::station_line_holds_more:
            message.append("more than the 3 values of ");
            return append_word(append_station(message, refusal).append(": "), refusal);
        case RefusalKind::ended_inside_wing:
            message.append("the file ended inside a wing: station ")
                .append_number(static_cast<std::uint64_t>(refusal.station))
                .append(" of ")
                .append_number(static_cast<std::uint64_t>(refusal.station_count));
            return append_wing(message, refusal).append(" is missing");
    }
    return message;
}

}  // namespace planform
