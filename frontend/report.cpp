#include "report.hpp"

#include <cstring>

#include "fixed_format.hpp"

namespace {

template <std::size_t N>
void print_line(Console& console, const char (&label)[N], float value) {
    char text[kFixedTextCapacity];
    console.write(label);
    console.write(text, format_fixed(value, text));
    console.write("\n");
}

}  // namespace

void print_results(float area, float center, float aero_chord, float mean_chord, Console& console,
                   bool quiet) {
    if (quiet) {
        print_line(console, "The area of the wing is: ", area);
    } else {
        print_line(console, "\n\nThe area of the wing is: ", area);
    }
    print_line(console, "The mean aerodynamic center is: ", center);
    print_line(console, "The mean aerodynamic chord is: ", aero_chord);
    print_line(console, "The mean chord is: ", mean_chord);
}

void print_details(float span, float aspect_ratio, float taper_ratio, float aero_chord_y,
                   float aero_chord_le, Console& console) {
    print_line(console, "The span is: ", span);
    print_line(console, "The aspect ratio of the whole wing is: ", aspect_ratio);
    print_line(console, "The taper ratio is: ", taper_ratio);
    print_line(console, "The mean aerodynamic chord is at Y: ", aero_chord_y);
    print_line(console, "The leading edge of the mean aerodynamic chord is at X: ", aero_chord_le);
}

void print_balance(const char* percent_text, float balance_x, Console& console) {
    char text[kFixedTextCapacity];
    console.write("The balance point at ");
    console.write(percent_text, std::strlen(percent_text));
    console.write("% of the mean aerodynamic chord is at X: ");
    console.write(text, format_fixed(balance_x, text));
    console.write("\n");
}
