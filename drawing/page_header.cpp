/*
 * Fills the top of the page, from the title down to the legend. Each function adds its texts to
 * the PageLayout and returns the page height just under its last line of letters, which the caller
 * passes on as the next one's top, so they must run in that order. The legend also appends its
 * samples to page.swatches, and reads panel_chords and sweep_line, which have to be set
 * beforehand.
 */
#include "drawing/page_header.hpp"

#include <algorithm>

#include "geometry/mistakes.hpp"
#include "model/mistake_marks.hpp"
#include "output/mistake_text.hpp"

namespace planform::detail {

namespace {

// The two baselines are not multiplied by text_scale, as the title keeps its size on every page;
// the line height is, so on a screen's page it is 16 * 1.2 = 19.2.
constexpr double kTitleBaseline = 30;
constexpr double kSubtitleBaseline = 50;
constexpr double kNoteLineHeight = 16;

}  // namespace

double place_header(PageLayout& page, const WingResults& wing) {
    PlacedText& title = add_text(page, TextRole::title, page.margin, kTitleBaseline);
    // A narrow page has room for a count of one digit after the whole words.
    append(title, page.narrow && wing.stations.count > 10 ? "Planform: " : "Wing planform: ");
    // Stations bound the panels, so there is one panel fewer: 2 stations give "1 panel", 5 give "4
    // panels".
    append_number(title, wing.stations.count - 1);
    append(title, wing.stations.count == 2 ? " panel" : " panels");
    if (!page.narrow)
        append(title, page.both_halves ? ", both halves to scale" : ", one side to scale");
    // Only gathers the words and is not on the page itself: add_wrapped copies them into one text
    // a line. It must start zeroed, as append writes at length.
    PlacedText how_to_read{};
    append(how_to_read, "Y to the right, X aft (down), in ");
    append_unit(page, how_to_read);
    const double baseline =
        add_wrapped(page, TextRole::subtitle, kSubtitleBaseline, how_to_read.text,
                    how_to_read.length, kNoteLineHeight * page.text_scale);
    return baseline + text_size(page, TextRole::subtitle) * kDescentEm;
}

double place_notes(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                   double top) {
    const double line_height = kNoteLineHeight * page.text_scale;
    double baseline = top;
    // The cap keeps the notes within the room kMaxTexts counts for them: of 25 mistakes, 22 get a
    // note and the line after them says 3 more.
    const int noted = std::min(mistakes.count, kMaxMistakeNotes);
    for (int i = 0; i < noted; ++i) {
        char note[kMistakeTextCapacity];
        const std::size_t length =
            format_mistake(mistakes.list[i], wing.wing, note, false, wing.canard);
        // Takes the baseline of the note's last line, so a note that wraps pushes the next one
        // down.
        baseline =
            add_wrapped(page, TextRole::note, baseline + line_height, note, length, line_height);
    }
    if (mistakes.count > noted) {
        PlacedText more{};
        append_number(more, mistakes.count - noted);
        append(more, " more mistakes: see the warnings");
        baseline = add_wrapped(page, TextRole::note, baseline + line_height, more.text, more.length,
                               line_height);
    }
    return baseline + text_size(page, TextRole::note) * kDescentEm;
}

double place_legend(PageLayout& page, const WingResults& wing, const WingMistakes& mistakes,
                    double top) {
    LegendEntry entries[kMaxSwatches] = {{Swatch::leading_edge, "leading edge"},
                                         {Swatch::trailing_edge, "trailing edge"},
                                         {Swatch::quarter_chord, "quarter-chord line"},
                                         {Swatch::mean_aero_chord, "mean aerodynamic chord"},
                                         {Swatch::center, "mean aerodynamic center"}};
    int count = 5;
    if (page.panel_chords) {
        entries[count++] = {Swatch::panel_chord,
                            page.narrow ? "a panel's MAC" : "a panel's mean aerodynamic chord"};
    }
    // Its angle as the report's sweeps measure it, from the first station to the last.
    // Said to be the whole wing's, root to tip, so that it is not read as a panel's own.
    if (page.sweep_line) {
        entries[count++] = {Swatch::sweep_line,
                            page.narrow ? "wing c/4 " : "root to tip c/4 sweep "};
    }
    if (wing.has_tail) entries[count++] = {Swatch::tail, wing.canard ? "canard" : "tail"};
    // The caller passes an empty list for a wing that was not checked, which leaves this entry out
    // whatever the marks hold.
    if (mistakes.count > 0 && any_marked(wing.marks)) {
        entries[count++] = {Swatch::mistake, "typed wrong"};
    }

    const double font = text_size(page, TextRole::legend);
    const double right = page.shape_width - page.margin;
    double baseline = top + kSectionGap + font * kAscentEm;
    double x = page.margin;
    for (int i = 0; i < count; ++i) {
        // The name first, for its length, then where it and its sample go.
        PlacedText& name = add_text(page, TextRole::legend, 0, 0);
        append(name, entries[i].name);
        // The angle has to be appended before the width is measured, or the next entry would
        // overlap it.
        if (entries[i].kind == Swatch::sweep_line) {
            append_one_decimal(name, wing.measures.sweep_quarter_chord);
            append(name, "\xc2\xb0");
        }
        const double width = kSwatchWidth + kSwatchGap + text_length(name.length, font);
        // The first test keeps an entry wider than the whole row where it is, instead of leaving
        // an empty row above it. On the 800 wide page right is 750, so an entry 100 wide at x =
        // 700 moves to the next row.
        if (x > page.margin && x + width > right) {
            x = page.margin;
            baseline += kLegendRowHeight * page.text_scale;
        }
        page.swatches[page.swatch_count++] = {
            entries[i].kind, x, baseline - middle_above_baseline(page, TextRole::legend)};
        name.x = x + kSwatchWidth + kSwatchGap;
        name.y = baseline;
        x += width + kLegendEntryGap;
    }
    return baseline + font * kDescentEm;
}

}  // namespace planform::detail
