#include "input/dialogue.hpp"

#include <cstring>

#include "geometry/stations.hpp"
#include "input/number_scan.hpp"
#include "io/message.hpp"
#include "numbers/decimal_to_float.hpp"

namespace planform {

namespace {

constexpr char kPanelPrompt[] = "Enter number of wing panels: ";
constexpr char kPanelRejected[] = "\nInvalid number of panels. (0 to 10)\n";
constexpr char kValueRejected[] = "\nInvalid value. Enter a number.\n";

// The dialogue's own limit, which its prompt and its refusal have always kept: nine panels,
// ten stations. A wing file may hold more (MAX_PANELS).
constexpr std::int32_t kDialogueMaxPanels = 9;
static_assert(kDialogueMaxPanels < MAX_STATIONS);

// Asks for the panel count until one of 1 to 9 comes; 0 if input stops first.
std::int32_t read_panel_count(Console& console) {
    for (;;) {
        console.write(kPanelPrompt);
        std::int32_t panels = 0;
        const Scan scan = scan_integer(console, panels);
        if (scan == Scan::ended) return 0;
        // 0 and 10 are both rejected, whatever "(0 to 10)" seems to say: nine panels are the
        // dialogue's most.
        if (scan == Scan::number && panels >= 1 && panels <= kDialogueMaxPanels) return panels;
        if (scan == Scan::not_a_number) console.drop_line();
        console.write(kPanelRejected);
    }
}

// A value typed with a decimal comma, "2,5": its text, and where the comma stands.
struct DecimalComma {
    // Longer numbers than this are not hinted at: a comma after them is a rarer slip.
    static constexpr std::size_t kCapacity = 40;
    char text[kCapacity];
    std::size_t length = 0;
    std::size_t comma = 0;
};

bool is_digit(int byte) {
    return byte >= '0' && byte <= '9';
}

// Looks ahead, past white space, for a sign or none, digits, a comma and digits, as a value
// typed with a decimal comma begins; true if they are there. Only as far as the number and
// one byte past the comma's digits, which the number's own reading or the next prompt's looks
// at anyway, so that it never waits for more than they would.
bool look_for_decimal_comma(Console& console, DecimalComma& seen) {
    console.skip_white_space();
    std::size_t at = 0;
    auto take_digits = [&] {
        for (int byte = console.peek(at); at < DecimalComma::kCapacity && is_digit(byte);
             byte = console.peek(at)) {
            seen.text[at++] = static_cast<char>(byte);
        }
    };
    const int first = console.peek();
    if (first == '-' || first == '+') seen.text[at++] = static_cast<char>(first);
    const std::size_t digits = at;
    take_digits();
    if (at == digits || at == DecimalComma::kCapacity || console.peek(at) != ',' ||
        !is_digit(console.peek(at + 1))) {
        return false;
    }
    seen.comma = at;
    seen.text[at++] = ',';
    take_digits();
    seen.length = at;
    return at < DecimalComma::kCapacity;
}

// What the dialogue made of a decimal comma, told where mistakes are told: the number before
// the comma is the value, and the rest is refused at the next prompt.
void tell_decimal_comma(Console& console, const DecimalComma& seen, ByteSink& hints) {
    char pointed[DecimalComma::kCapacity];
    std::memcpy(pointed, seen.text, seen.length);
    pointed[seen.comma] = '.';
    Message message;
    message.append(seen.text, seen.length)
        .append(" was read as ")
        .append(seen.text, seen.comma)
        .append(": use a point for decimals (")
        .append(pointed, seen.length)
        .append(")");
    // Where both streams are one screen, the hint follows the prompt it is about.
    console.flush();
    message.send(hints);
}

// Asks for one station value until a number comes; false if input stops first.
template <std::size_t N>
bool read_value(Console& console, const char (&prompt)[N], float& value, ByteSink* hints) {
    for (;;) {
        console.write(prompt);
        DecimalComma comma;
        const bool comma_seen = hints != nullptr && look_for_decimal_comma(console, comma);
        ParsedDecimal number;
        const Scan scan = scan_real(console, number);
        if (scan == Scan::ended) return false;
        if (scan == Scan::number) {
            value = decimal_to_float(number);
            if (comma_seen && console.peek() == ',') tell_decimal_comma(console, comma, *hints);
            return true;
        }
        console.drop_line();
        console.write(kValueRejected);
    }
}

}  // namespace

std::int32_t read_stations(float x_le[], float x_te[], float y[], Console& console,
                           ByteSink* hints) {
    const std::int32_t panels = read_panel_count(console);
    if (panels == 0) return 0;
    const std::int32_t station_count = panels + 1;
    for (std::int32_t i = 0; i < station_count; ++i) {
        if (!read_value(console, "\nY value: ", y[i], hints) ||
            !read_value(console, "X leading edge value: ", x_le[i], hints) ||
            !read_value(console, "X trailing edge value: ", x_te[i], hints)) {
            return 0;
        }
    }
    return station_count;
}

}  // namespace planform
