#include "drawing/page_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace planform {

namespace detail {

namespace {

constexpr double kValuesRowHeight = 16;  // the stations' values, a row of them
constexpr double kValuesGap = 18;        // between two stations' values in a row

constexpr double kScaleGap = 26;             // from the stations' values to the scale bar
constexpr double kScaleBarMost = 200;        // so the bar is 80 to 200 long
constexpr double kScaleTextGap = 8;          // from the bar's end to its length
constexpr double kNarrowScaleBarMost = 0.3;  // of the page's width

// "3: Y 0.05, LE 0, TE 1": the station's number and its values as typed, in pieces between
// which a line may break; where its surface's stations name a twist or an airfoil, ", twist
// -2, airfoil naca2412" too (the airfoil's name shown in printable ASCII, any other byte as
// "?", so that no name from a file can make the drawing other than text); returns how many.
constexpr int kMostPieces = 5;
int station_value_pieces(const Stations& s, const Sections& sections, int i, bool tail, bool canard,
                         PlacedText pieces[kMostPieces]) {
    for (int p = 0; p < kMostPieces; ++p) pieces[p].length = 0;
    if (tail) append(pieces[0], canard ? "canard " : "tail ");
    append_number(pieces[0], i + 1);
    append(pieces[0], ": Y ");
    append_typed(pieces[0], s.y[i]);
    append(pieces[0], ",");
    append(pieces[1], "LE ");
    append_typed(pieces[1], s.x_le[i]);
    append(pieces[1], ",");
    append(pieces[2], "TE ");
    append_typed(pieces[2], s.x_te[i]);
    if (!sections.typed) return 3;
    append(pieces[2], ",");
    append(pieces[3], "twist ");
    append_typed(pieces[3], sections.twist[i]);
    const Section& section = sections.section[i];
    if (section.kind == SectionKind::flat) return 4;
    append(pieces[3], ",");
    append(pieces[4], "airfoil ");
    for (std::size_t k = 0; k < section.name_length; ++k) {
        const char c = section.name[k];
        pieces[4].text[pieces[4].length++] = c > ' ' && c < 0x7f ? c : '?';
    }
    return 5;
}

}  // namespace

double place_station_values(PageLayout& page, const WingResults& wing, double top) {
    const double font = text_size(page, TextRole::station);
    const double row = kValuesRowHeight * page.text_scale;
    const double right = page.shape_width - page.margin;
    const double space = text_length(1, font);
    double baseline = top + kSectionGap + font * kAscentEm;
    double x = page.margin;
    auto new_row = [&] {
        x = page.margin;
        baseline += row;
    };
    for (bool tail : {false, true}) {
        if (tail && !wing.has_tail) break;
        const Stations& s = tail ? wing.tail : wing.stations;
        const Sections& sections = tail ? wing.tail_sections : wing.sections;
        // The stations numbered: every one, or of a surface of many those the drawing numbers,
        // in columns as wide as the widest.
        const StationNumbers& numbers = tail ? page.tail_stations : page.stations;
        const bool in_columns = s.count > kAllNumbered;
        double column = 0;
        if (in_columns) {
            for (int k = 0; k < numbers.count; ++k) {
                PlacedText pieces[kMostPieces];
                const int count = station_value_pieces(s, sections, numbers.marks[k].station, tail,
                                                       wing.canard, pieces);
                double whole = space * (count - 1);
                for (int p = 0; p < count; ++p) whole += text_length(pieces[p].length, font);
                column = std::max(column, whole + kValuesGap);
            }
            if (x > page.margin) new_row();
        }
        for (int k = 0; k < numbers.count; ++k) {
            const int i = numbers.marks[k].station;
            PlacedText pieces[kMostPieces];
            const int count = station_value_pieces(s, sections, i, tail, wing.canard, pieces);
            double whole = space * (count - 1);
            for (int p = 0; p < count; ++p) whole += text_length(pieces[p].length, font);
            if (in_columns && x > page.margin) {
                x = page.margin + column * std::ceil((x - page.margin) / column);
                if (x + column - kValuesGap > right) new_row();
            }
            if (x > page.margin && x + whole > right) new_row();
            // One text for what fits on the row, a new row for the rest.
            PlacedText* text = &add_text(page, TextRole::station, x, baseline);
            for (int p = 0; p < count; ++p) {
                const double piece = text_length(pieces[p].length, font);
                const double at = text->x + text_length(text->length, font);
                if (text->length > 0 && at + space + piece > right) {
                    new_row();
                    text = &add_text(page, TextRole::station, x + 2 * space, baseline);
                }
                if (text->length > 0) append(*text, " ");
                std::memcpy(text->text + text->length, pieces[p].text, pieces[p].length);
                text->length += pieces[p].length;
            }
            x = text->box().right + kValuesGap;
        }
    }
    return baseline + font * kDescentEm;
}

double place_scale_bar(PageLayout& page, double top) {
    double most = page.narrow ? page.shape_width * kNarrowScaleBarMost : kScaleBarMost;
    const double y = top + kScaleGap;
    PlacedText& text =
        add_text(page, TextRole::scale, 0, y + middle_above_baseline(page, TextRole::scale));
    // On a narrow page a shorter bar where the bar and its length would not fit.
    for (int tries = 0;; ++tries) {
        const double length = round_length(most / page.frame.scale);
        page.scale_bar = {length, page.margin, page.margin + length * page.frame.scale, y};
        text.x = page.scale_bar.right + kScaleTextGap;
        text.length = 0;
        append_typed(text, static_cast<float>(length));
        append(text, page.unit != nullptr && page.unit[0] != '\0' ? " " : " in ");
        append_unit(page, text);
        if (!page.narrow || tries == 3 || text.box().right <= page.shape_width - page.margin) {
            break;
        }
        most = length * page.frame.scale / 2;
    }
    // Still too long beside the bar (a length of many digits): under it.
    if (text.box().right > page.shape_width - page.margin) {
        text.x = page.margin;
        text.y = y + kScaleTick + kScaleTextGap + text.size * kAscentEm;
    }
    return std::max(y + kScaleTick, text.box().bottom);
}

}  // namespace detail

double round_length(double most) {
    // Only steps of ten, no logarithm, so every machine picks the same length. The steps
    // below one are not exact, so a length a rounding error above most still counts as
    // not above it.
    const double limit = most * (1 + 1e-9);
    double decade = 1;
    while (decade > limit) decade /= 10;
    while (decade * 10 <= limit) decade *= 10;
    for (double factor : {5.0, 2.0}) {
        if (decade * factor <= limit) return decade * factor;
    }
    return decade;
}

}  // namespace planform
