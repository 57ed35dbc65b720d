#include "dialogue.hpp"

#include "../geometry/stations.hpp"
#include "decimal_to_float.hpp"
#include "number_scan.hpp"

namespace {

constexpr char kPanelPrompt[] = "Enter number of wing panels: ";
constexpr char kPanelRejected[] = "\nInvalid number of panels. (0 to 10)\n";
constexpr char kValueRejected[] = "\nInvalid value. Enter a number.\n";

// A message shows this much of the rejected text: enough to recognise it, and never a whole
// line of a damaged file.
constexpr std::size_t kShownBytes = 32;

// Where the next answer stands, for the message that rejects it: its line, and the text up
// to the next white space (one byte more than is shown, to know whether it was cut).
struct Answer {
    std::uint64_t line = 0;
    char text[kShownBytes + 1];
    std::size_t length = 0;
};

// Skips white space and notes the answer that follows, without taking any of it.
Answer look_at_answer(Console& console) {
    Answer answer;
    console.skip_white_space();
    answer.line = console.line();
    for (int byte = console.peek(); answer.length < sizeof answer.text;
         byte = console.peek(answer.length)) {
        if (byte == Console::kEnd || Console::is_white_space(byte)) break;
        answer.text[answer.length++] = static_cast<char>(byte);
    }
    return answer;
}

// "line L: " what was wanted, and the text that stood there.
void reject(Message& rejection, const Answer& answer, const char* wanted,
            std::int32_t station_number = 0) {
    rejection.append("line ").append_number(answer.line).append(": ").append(wanted);
    if (station_number > 0) {
        rejection.append(" of station ")
            .append_number(static_cast<std::uint64_t>(station_number))
            .append(": ");
    }
    rejection.append_shown(answer.text, answer.length, kShownBytes);
}

// Asks for the panel count until one of 1 to 9 comes; 0 if input stops first.
std::int32_t read_panel_count(Console& console, bool quiet, Message& rejection) {
    for (;;) {
        Answer answer;
        if (quiet) {
            answer = look_at_answer(console);
        } else {
            console.write(kPanelPrompt);
        }
        std::int32_t panels = 0;
        const Scan scan = scan_integer(console, panels);
        if (scan == Scan::ended) return 0;
        // 0 and 10 are both rejected, whatever "(0 to 10)" seems to say: nine panels fill
        // the ten stations there is room for.
        if (scan == Scan::number && panels >= 1 && panels < MAX_STATIONS) return panels;
        if (quiet) {
            reject(rejection, answer, "the number of panels must be 1 to 9, not ");
            return 0;
        }
        if (scan == Scan::not_a_number) console.drop_line();
        console.write(kPanelRejected);
    }
}

// Asks for one station value until a number comes; false if input stops first.
// In quiet mode a rejection names the value: "not a number for the Y of station 2: ...".
template <std::size_t N>
bool read_value(Console& console, const char (&prompt)[N], const char* not_a_number_for,
                std::int32_t station_number, bool quiet, Message& rejection, float& value) {
    for (;;) {
        Answer answer;
        if (quiet) {
            answer = look_at_answer(console);
        } else {
            console.write(prompt);
        }
        ParsedDecimal number;
        const Scan scan = scan_real(console, number);
        if (scan == Scan::ended) return false;
        if (scan == Scan::number) {
            value = decimal_to_float(number);
            return true;
        }
        if (quiet) {
            reject(rejection, answer, not_a_number_for, station_number);
            return false;
        }
        console.drop_line();
        console.write(kValueRejected);
    }
}

}  // namespace

std::int32_t read_stations(float x_le[], float x_te[], float y[], Console& console, bool quiet,
                           Message& rejection) {
    if (quiet) console.count_lines();
    const std::int32_t panels = read_panel_count(console, quiet, rejection);
    if (panels == 0) return 0;
    const std::int32_t station_count = panels + 1;
    for (std::int32_t i = 0; i < station_count; ++i) {
        if (!read_value(console, "\nY value: ", "not a number for the Y", i + 1, quiet, rejection,
                        y[i]) ||
            !read_value(console, "X leading edge value: ", "not a number for the X leading edge",
                        i + 1, quiet, rejection, x_le[i]) ||
            !read_value(console, "X trailing edge value: ", "not a number for the X trailing edge",
                        i + 1, quiet, rejection, x_te[i])) {
            return 0;
        }
    }
    if (quiet) {
        // A panel count one too small, or a second wing behind the first, would otherwise
        // go unseen: nobody reads the prompts that would have shown it.
        const Answer rest = look_at_answer(console);
        if (rest.length > 0) {
            reject(rejection, rest, "more input after the last station: ");
            return 0;
        }
        if (console.stopped()) return 0;
    }
    return station_count;
}
