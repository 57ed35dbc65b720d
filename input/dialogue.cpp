#include "input/dialogue.hpp"

#include "geometry/stations.hpp"
#include "input/number_scan.hpp"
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

// Asks for one station value until a number comes; false if input stops first.
template <std::size_t N>
bool read_value(Console& console, const char (&prompt)[N], float& value) {
    for (;;) {
        console.write(prompt);
        ParsedDecimal number;
        const Scan scan = scan_real(console, number);
        if (scan == Scan::ended) return false;
        if (scan == Scan::number) {
            value = decimal_to_float(number);
            return true;
        }
        console.drop_line();
        console.write(kValueRejected);
    }
}

}  // namespace

std::int32_t read_stations(float x_le[], float x_te[], float y[], Console& console) {
    const std::int32_t panels = read_panel_count(console);
    if (panels == 0) return 0;
    const std::int32_t station_count = panels + 1;
    for (std::int32_t i = 0; i < station_count; ++i) {
        if (!read_value(console, "\nY value: ", y[i]) ||
            !read_value(console, "X leading edge value: ", x_le[i]) ||
            !read_value(console, "X trailing edge value: ", x_te[i])) {
            return 0;
        }
    }
    return station_count;
}

}  // namespace planform
