#include "svg_drawing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "../frontend/report.hpp"
#include "../frontend/shortest_format.hpp"

namespace {

// The page, in pixels. The wing is scaled to fit the plot box whatever its size in the
// units typed, so lines and letters keep their size for a wing 0.01 or a million across.
constexpr double kPageWidth = 800;
constexpr double kMargin = 50;
constexpr double kPlotTop = 80;
constexpr double kPlotWidth = kPageWidth - 2 * kMargin;
constexpr double kPlotHeight = 440;
constexpr double kLabelFontSize = 10;
constexpr double kLabelCharWidth = 6;  // a generous average for the label font
constexpr double kResultLineHeight = 18;

// Appends text to a fixed buffer; what would not fit is dropped, which the capacity rules out.
class Writer {
  public:
    explicit Writer(char* out) : out_(out) {}

    Writer& text(const char* text) { return bytes(text, std::strlen(text)); }

    // A pixel position, to a hundredth of a pixel.
    Writer& pixels(double value) {
        char digits[64];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
        return bytes(digits, static_cast<std::size_t>(end - digits));
    }

    // A typed value, in the shortest text that reads back as the same single.
    Writer& value(float value) {
        char digits[64];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return bytes(digits, static_cast<std::size_t>(end - digits));
    }

    // A quantity's line, as the report prints it.
    Writer& report_line(const ReportedQuantity& quantity, const WingResults& results) {
        char line[kReportLineCapacity];
        return bytes(line, format_report_line(quantity, results, line));
    }

    Writer& percentage(float percent) {
        char digits[kShortestTextCapacity];
        return bytes(digits, format_percentage(percent, digits));
    }

    Writer& number(int value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return bytes(digits, static_cast<std::size_t>(end - digits));
    }

    std::size_t length() const { return length_; }

  private:
    Writer& bytes(const char* data, std::size_t size) {
        const std::size_t taken = std::min(size, kDrawingCapacity - length_);
        std::memcpy(out_ + length_, data, taken);
        length_ += taken;
        return *this;
    }

    char* out_;
    std::size_t length_ = 0;
};

// From the typed coordinates to the page: Y to the right, X downward, one scale for both.
struct Frame {
    double y_min, x_min, scale;
    double left(double y) const { return kMargin + (y - y_min) * scale; }
    double down(double x) const { return kPlotTop + (x - x_min) * scale; }
};

bool all_finite(const WingResults& wing) {
    for (int i = 0; i < wing.station_count; ++i) {
        if (!std::isfinite(wing.station_y[i]) || !std::isfinite(wing.station_x_le[i]) ||
            !std::isfinite(wing.station_x_te[i])) {
            return false;
        }
    }
    return true;
}

bool results_finite(const WingResults& wing) {
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (is_reported(quantity, wing) && !std::isfinite(quantity.value(wing))) return false;
    }
    return true;
}

void point(Writer& svg, const Frame& frame, double y, double x) {
    svg.pixels(frame.left(y)).text(",").pixels(frame.down(x)).text(" ");
}

void line(Writer& svg, const Frame& frame, double y0, double x0, double y1, double x1,
          const char* style) {
    svg.text("<line x1=\"").pixels(frame.left(y0)).text("\" y1=\"").pixels(frame.down(x0));
    svg.text("\" x2=\"").pixels(frame.left(y1)).text("\" y2=\"").pixels(frame.down(x1));
    svg.text("\" ").text(style).text("/>\n");
}

// "Y 1000, LE 600, TE 800": long enough to size the band the labels stand in.
int label_length(float y, float x_le, float x_te) {
    char digits[64];
    int length = static_cast<int>(std::strlen("Y , LE , TE "));
    for (float value : {y, x_le, x_te}) {
        length +=
            static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    }
    return length;
}

}  // namespace

std::size_t draw_wing_svg(const WingResults& wing, char* out, const char*& reason) {
    const int n = wing.station_count;
    if (!all_finite(wing)) {
        reason = "a value that is not finite";
        return 0;
    }
    if (wing.station_y[n - 1] == wing.station_y[0]) {
        reason = "no span";
        return 0;
    }
    if (wing.wing_area == 0) {
        reason = "no area";
        return 0;
    }
    if (!results_finite(wing)) {
        reason = "a value that is not finite";
        return 0;
    }

    // Where the chord and the points on it lie, in the typed coordinates.
    const double chord_y = double{wing.station_y[0]} + wing.measures.mean_aero_chord_y;
    const double chord_le = double{wing.station_x_le[0]} + wing.measures.mean_aero_chord_le;
    const double chord_te = chord_le + wing.mean_aero_chord;
    const double center_x = double{wing.station_x_le[0]} + wing.mean_aero_center;
    const double balance_x = double{wing.station_x_le[0]} + wing.measures.balance_x;

    double y_min = chord_y, y_max = chord_y;
    double x_min = std::min(chord_le, chord_te), x_max = std::max(chord_le, chord_te);
    int longest_label = 0;
    for (int i = 0; i < n; ++i) {
        y_min = std::min<double>(y_min, wing.station_y[i]);
        y_max = std::max<double>(y_max, wing.station_y[i]);
        x_min = std::min({x_min, double{wing.station_x_le[i]}, double{wing.station_x_te[i]}});
        x_max = std::max({x_max, double{wing.station_x_le[i]}, double{wing.station_x_te[i]}});
        longest_label =
            std::max(longest_label,
                     label_length(wing.station_y[i], wing.station_x_le[i], wing.station_x_te[i]));
    }
    x_min = std::min({x_min, center_x, wing.balance ? balance_x : center_x});
    x_max = std::max({x_max, center_x, wing.balance ? balance_x : center_x});
    // The span is not zero, and a wing with area has a chord, so neither range is.
    const double scale = std::min(kPlotWidth / (y_max - y_min), kPlotHeight / (x_max - x_min));
    const Frame frame{y_min, x_min, scale};
    const double plot_bottom = frame.down(x_max);
    const double labels_top = plot_bottom + 34;  // below the chord's name
    const double results_top = labels_top + longest_label * kLabelCharWidth + 24;
    int result_lines = 1;  // the note on how positions are measured
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label != nullptr && is_reported(quantity, wing)) ++result_lines;
    }
    const double page_height = results_top + result_lines * kResultLineHeight + 10;

    Writer svg(out);
    svg.text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.text("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"")
        .pixels(kPageWidth)
        .text("\" height=\"")
        .pixels(page_height)
        .text("\" viewBox=\"0 0 ")
        .pixels(kPageWidth)
        .text(" ")
        .pixels(page_height)
        .text("\" font-family=\"sans-serif\">\n");
    svg.text("<title>Wing planform: ").number(n - 1).text(n == 2 ? " panel" : " panels");
    svg.text("</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n");
    svg.text("<text x=\"").pixels(kMargin).text("\" y=\"30\" font-size=\"18\">Wing planform: ");
    svg.number(n - 1).text(n == 2 ? " panel" : " panels").text(", one side to scale</text>\n");
    svg.text("<text x=\"").pixels(kMargin);
    svg.text(
        "\" y=\"50\" font-size=\"12\" fill=\"#555555\">Y to the right, X aft (down), "
        "in the units typed</text>\n");

    // The planform, then its edges over it.
    svg.text("<polygon fill=\"#dce8f4\" stroke=\"none\" points=\"");
    for (int i = 0; i < n; ++i) point(svg, frame, wing.station_y[i], wing.station_x_le[i]);
    for (int i = n - 1; i >= 0; --i) point(svg, frame, wing.station_y[i], wing.station_x_te[i]);
    svg.text("\"/>\n");
    for (int i = 1; i + 1 < n; ++i) {
        line(svg, frame, wing.station_y[i], wing.station_x_le[i], wing.station_y[i],
             wing.station_x_te[i], "stroke=\"#7890a8\" stroke-width=\"0.75\"");
    }
    for (const float* edge : {wing.station_x_le, wing.station_x_te}) {
        svg.text("<polyline fill=\"none\" stroke=\"#1f3b5c\" stroke-width=\"2\" points=\"");
        for (int i = 0; i < n; ++i) point(svg, frame, wing.station_y[i], edge[i]);
        svg.text("\"/>\n");
    }
    for (int i : {0, n - 1}) {
        line(svg, frame, wing.station_y[i], wing.station_x_le[i], wing.station_y[i],
             wing.station_x_te[i], "stroke=\"#1f3b5c\" stroke-width=\"2\"");
    }

    // The mean aerodynamic chord where it stands, its center, and the balance point.
    line(svg, frame, chord_y, chord_le, chord_y, chord_te, "stroke=\"#c0392b\" stroke-width=\"4\"");
    // Its name below its trailing end, the center's to the left, the balance point's to the
    // right, so that none of them covers another however close the points lie.
    svg.text("<text x=\"").pixels(frame.left(chord_y)).text("\" y=\"");
    svg.pixels(frame.down(std::max(chord_le, chord_te)) + 22);
    svg.text(
        "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#c0392b\">"
        "mean aerodynamic chord</text>\n");
    svg.text("<circle cx=\"").pixels(frame.left(chord_y)).text("\" cy=\"");
    svg.pixels(frame.down(center_x));
    svg.text("\" r=\"4\" fill=\"white\" stroke=\"#c0392b\" stroke-width=\"2\"/>\n");
    svg.text("<text x=\"").pixels(frame.left(chord_y) - 8).text("\" y=\"");
    svg.pixels(frame.down(center_x) + 4);
    svg.text("\" font-size=\"12\" text-anchor=\"end\" fill=\"#c0392b\">center</text>\n");
    if (wing.balance) {
        const double y = frame.left(chord_y), x = frame.down(balance_x);
        svg.text("<path d=\"M ").pixels(y).text(" ").pixels(x - 6);
        svg.text(" l 6 6 l -6 6 l -6 -6 z\" fill=\"#1e8449\"/>\n");
        svg.text("<text x=\"").pixels(y + 10).text("\" y=\"").pixels(x + 4);
        svg.text("\" font-size=\"12\" fill=\"#1e8449\">balance ");
        svg.percentage(wing.balance_percent).text("%</text>\n");
    }

    // Each station's typed values, standing below the wing.
    svg.text("<g font-size=\"").pixels(kLabelFontSize).text("\" fill=\"#333333\">\n");
    for (int i = 0; i < n; ++i) {
        const double y = frame.left(wing.station_y[i]) + kLabelFontSize / 3;
        svg.text("<text transform=\"translate(").pixels(y).text(" ").pixels(labels_top);
        svg.text(") rotate(90)\">Y ")
            .value(wing.station_y[i])
            .text(", LE ")
            .value(wing.station_x_le[i]);
        svg.text(", TE ").value(wing.station_x_te[i]).text("</text>\n");
    }
    svg.text("</g>\n");

    // The report's lines, with every detail.
    svg.text("<g font-size=\"13\">\n");
    double baseline = results_top;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label == nullptr || !is_reported(quantity, wing)) continue;
        svg.text("<text x=\"").pixels(kMargin).text("\" y=\"").pixels(baseline).text("\">");
        svg.report_line(quantity, wing).text("</text>\n");
        baseline += kResultLineHeight;
    }
    svg.text("<text x=\"").pixels(kMargin).text("\" y=\"").pixels(baseline);
    svg.text(
        "\" fill=\"#555555\">The area is that of the side typed. Positions are measured "
        "from station 0: Y from its Y, X from its leading edge.</text>\n");
    svg.text("</g>\n</svg>\n");
    return svg.length();
}
