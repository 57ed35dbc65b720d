#include "drawing/page_load.hpp"

#include <algorithm>
#include <cmath>

#include "drawing/page_header.hpp"
#include "geometry/root_station.hpp"

namespace planform::detail {

namespace {

constexpr double kLoadHeight = 60;  // the strip of the spanwise load, at its largest value
constexpr double kLoadGap = 8;      // from the line naming it to its largest value

}  // namespace

double place_load_strip(PageLayout& page, const WingResults& wing, double top) {
    if (wing.load_count == 0) return top;
    const Stations& s = wing.stations;
    const int root = root_station(s);
    page.load_root = page.frame.across(s.y[root]);
    page.load_tip = page.frame.across(s.y[root == 0 ? s.count - 1 : 0]);
    // The strip holds the base and both curves, a lattice's load below none included; a load
    // that is not finite is not drawn.
    double most = 0, least = 0;
    for (int i = 0; i < wing.load_count; ++i) {
        const double values[] = {wing.load[i], wing.load_elliptic[i],
                                 page.frame.across(double{s.y[0]} + wing.load_y[i])};
        for (double v : values) {
            if (!std::isfinite(v)) return top;
        }
        most = std::max({most, values[0], values[1]});
        least = std::min({least, values[0], values[1]});
    }
    const double font = text_size(page, TextRole::legend);
    // A narrow page's line has no room for the elliptic load's whole name.
    const LegendEntry entries[] = {
        {Swatch::load_lattice, "by the lattice"},
        {Swatch::load_elliptic, page.narrow ? "elliptic" : "elliptic, of the same span and area"}};
    constexpr char kName[] = "spanwise load, c cl / (CL c mean):";
    double baseline = add_wrapped(page, TextRole::legend, top + kSectionGap + font * kAscentEm,
                                  kName, sizeof kName - 1, kLegendRowHeight * page.text_scale);
    // Its two curves on a row of their own under it.
    baseline += kLegendRowHeight * page.text_scale;
    double x = page.margin;
    const double right = page.shape_width - page.margin;
    for (const LegendEntry& entry : entries) {
        PlacedText& text = add_text(page, TextRole::legend, 0, 0);
        append(text, entry.name);
        const double width = kSwatchWidth + kSwatchGap + text_length(text.length, font);
        if (x > page.margin && x + width > right) {
            x = page.margin;
            baseline += kLegendRowHeight * page.text_scale;
        }
        page.swatches[page.swatch_count++] = {
            entry.kind, x, baseline - middle_above_baseline(page, TextRole::legend)};
        text.x = x + kSwatchWidth + kSwatchGap;
        text.y = baseline;
        x += width + kLegendEntryGap;
    }
    const double strip_top = baseline + font * kDescentEm + kLoadGap;
    page.load_shown = true;
    page.load_scale = most > least ? kLoadHeight / (most - least) : 0;
    page.load_base = strip_top + most * page.load_scale;
    return strip_top + kLoadHeight + kScaleTick;
}

}  // namespace planform::detail
