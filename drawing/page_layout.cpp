#include "drawing/page_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "drawing/page_answers.hpp"
#include "drawing/page_header.hpp"
#include "drawing/page_load.hpp"
#include "drawing/page_results.hpp"
#include "drawing/page_surfaces.hpp"
#include "drawing/page_sweeps.hpp"
#include "drawing/page_values.hpp"
#include "numbers/decimals_format.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

// The page, in pixels. The wing is scaled to fit the plot box whatever its size in the units
// typed, so lines and letters keep their size for a wing 0.01 or a million across. The page
// is wider than kPageWidth only for a report line too long for it (values near 1e38).
constexpr double kPageWidth = 800;
constexpr double kBottomMargin = 12;

}  // namespace

namespace detail {

double text_size(const PageLayout& page, TextRole role) {
    return role == TextRole::title ? font_size(role) : font_size(role) * page.text_scale;
}

PlacedText& add_text(PageLayout& page, TextRole role, double x, double y) {
    PlacedText& text = page.texts[page.text_count++];
    text.role = role;
    text.size = text_size(page, role);
    text.x = x;
    text.y = y;
    text.id = nullptr;
    text.aligned_right = false;
    text.length = 0;
    return text;
}

void append(PlacedText& text, const char* words) {
    const std::size_t length = std::strlen(words);
    std::memcpy(text.text + text.length, words, length);
    text.length += length;
}

void append_number(PlacedText& text, int number) {
    text.length = static_cast<std::size_t>(
        std::to_chars(text.text + text.length, text.text + kTextCapacity, number).ptr - text.text);
}

void append_typed(PlacedText& text, float value) {
    text.length += format_typed(value, text.text + text.length);
}

void append_percentage(PlacedText& text, float percent) {
    text.length += format_percentage(percent, text.text + text.length);
}

void append_one_decimal(PlacedText& text, float value) {
    const double shown = std::round(double{value} * 10) / 10;
    char digits[kDecimalsTextCapacity];
    // A single's value has at most 39 digits before the point, and a label room for more.
    const std::size_t written =
        std::min(format_decimals(shown == 0 ? 0.0 : shown, 1, digits), kTextCapacity - text.length);
    std::memcpy(text.text + text.length, digits, written);
    text.length += written;
}

double middle_above_baseline(const PageLayout& page, TextRole role) {
    return text_size(page, role) * (kAscentEm - kDescentEm) / 2;
}

double add_wrapped(PageLayout& page, TextRole role, double baseline, const char* words,
                   std::size_t length, double line_height) {
    const double room = page.shape_width - 2 * page.margin;
    const auto most =
        static_cast<std::size_t>(std::max(1.0, room / (text_size(page, role) * kCharWidthEm)));
    std::size_t start = 0;
    for (int lines = 0; start < length; ++lines) {
        std::size_t end = length;
        if (page.narrow && length - start > most && lines + 1 < kMaxWrappedLines) {
            end = start + most;
            while (end > start && words[end] != ' ') --end;
            if (end == start) end = start + most;  // one word longer than the line
        }
        if (lines > 0) baseline += line_height;
        PlacedText& text = add_text(page, role, page.margin, baseline);
        std::memcpy(text.text, words + start, end - start);
        text.length = end - start;
        start = end;
        while (start < length && words[start] == ' ') ++start;
    }
    return baseline;
}

void append_unit(const PageLayout& page, PlacedText& text) {
    const bool known = page.unit != nullptr && page.unit[0] != '\0';
    append(text, known ? page.unit : "the units typed");
}

}  // namespace detail

Box PlacedText::box() const {
    Box box = horizontal_text_box(x, y, length, size);
    if (role == TextRole::sweep) box.right = x + sweep_text_length(text, length, size);
    return box;
}

PageLayout lay_out_page(const WingResults& wing, const DrawingRequest& request) {
    const WingMistakes& mistakes = wing.mistakes;
    PageLayout page{};
    const double width = request.width;
    page.narrow = width > 0 && width < kPageWidth;
    page.shape_width = page.narrow ? std::max(width, kNarrowest) : kPageWidth;
    page.margin = page.narrow ? detail::kNarrowMargin : detail::kMargin;
    page.text_scale = width > 0 ? detail::kScreenTextScale : 1;
    page.both_halves = request.both_halves;
    page.unit = request.unit;
    page.panel_chords = request.panel_chords && wing.panels;
    page.sweep_line =
        request.quarter_chord_sweep && std::isfinite(wing.measures.sweep_quarter_chord);
    double bottom = detail::place_header(page, wing);
    if (wing.checked) bottom = detail::place_notes(page, wing, mistakes, bottom);
    bottom = detail::place_legend(page, wing, wing.checked ? mistakes : WingMistakes{}, bottom);
    bottom = detail::place_wing(page, wing, request, bottom);
    detail::place_answer_runs(page, wing);
    detail::place_root_band(page, wing);
    bottom = detail::place_tail_numbers(page, wing, bottom);
    detail::place_sweep_labels(page, wing);
    bottom = detail::place_load_strip(page, wing, bottom);
    bottom = detail::place_station_values(page, wing, bottom);
    bottom = detail::place_scale_bar(page, bottom);
    if (request.report && width == 0) bottom = detail::place_results(page, wing, bottom);
    page.height = bottom + kBottomMargin;
    page.width = page.shape_width;
    for (int i = 0; i < page.text_count; ++i) {
        // The stations' numbers may stand in half the margin; a longer text widens the page,
        // keeping that much beyond it. A number at the very edge of that may reach a rounding
        // error past it, which widens nothing.
        const double right = page.texts[i].box().right + page.margin / 2;
        if (right > page.shape_width + 1e-6) page.width = std::max(page.width, right);
    }
    return page;
}

}  // namespace planform
