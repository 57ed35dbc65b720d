#include "report.hpp"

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

void print_results(float area, float center, float aero_chord, float mean_chord, Console& console) {
    print_line(console, "\n\nThe area of the wing is: ", area);
    print_line(console, "The mean aerodynamic center is: ", center);
    print_line(console, "The mean aerodynamic chord is: ", aero_chord);
    print_line(console, "The mean chord is: ", mean_chord);
}
