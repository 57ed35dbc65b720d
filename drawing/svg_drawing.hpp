#pragma once

#include <cstddef>

#include "drawing/page_layout.hpp"
#include "model/wing_results.hpp"

namespace planform {

// A drawing of the typed wing as an SVG 1.1 document: one side to scale (both halves on
// request), equal scale on both axes, Y to the right and X downward (aft), in the coordinates
// as typed. The leading edge is solid and the trailing edge dashed, named in a legend, so
// that edges typed the wrong way round show at once; a line at each station, its number above
// the wing and its typed values below; the mean aerodynamic chord as a thick line at its Y
// with its center on it; beside the wing, in words, what the report answers, each with its
// line across the root chord to its mark on the mean aerodynamic chord (ids "balance-line",
// "balance-point", "neutral-point-line", "neutral-point", "margin-balance-line",
// "margin-balance", the range's band "cg-range" on the chord and "cg-range-root" across the
// root chord and, behind the neutral point, in red, "cg-range-unstable" and
// "cg-range-root-unstable"; the labels' first lines "balance-label", "neutral-point-label",
// "margin-balance-label", "cg-range-label", class "answer-label"); a scale bar; a title and
// the report's lines as text. What the stations show was typed wrong is marked where it is,
// in red: a station whose trailing edge is ahead of its leading edge has its chord line red
// (class "mistake", id "station-N") and its panels hatched; a panel that runs back along Y
// is hatched (class "mistake", id "panel-K", filled with the pattern "mistake-hatch"); a
// note under the title tells each. Positions in the results are measured as the report
// measures them: Y from the first station's Y, X from its leading edge.
//
// The same wing gives the same bytes on every machine: numbers are written by the standard
// library's to_chars and the report's own formatter, never through the locale, and nothing
// of the time or the place goes in.

// Room for the drawing of any wing: ten stations with the longest values, a mistake at each
// and the results take about a third of 32 KiB, and each station more under 600 bytes (its
// chord lines and outline points, both halves, a tail's as many).
inline constexpr std::size_t kDrawingCapacity = 32 * 1024 + 2 * MAX_STATIONS * 600;

// Why a wing cannot be drawn: told by the run in words, marked by the page from the kind.
enum class DrawingRefusal {
    none,
    not_finite,  // a station or a result is an infinity or a NaN
    no_span,     // the first and last stations stand at one Y
    no_area,
    too_large,  // the document outgrew its room, which would mean the room above is too small
};

// The reason in words: "no span", "no area", "a value that is not finite", "a drawing too
// large".
const char* drawing_refusal_reason(DrawingRefusal refusal);

// Writes the document into out (kDrawingCapacity bytes) and returns its length; or returns
// 0 and sets refusal when the wing cannot be drawn. The request says what it shows beyond the
// wing and for which page (see lay_out_page): the program's own by default, or one for the
// web page's screen.
std::size_t draw_wing_svg(const WingResults& wing, char* out, DrawingRefusal& refusal,
                          const DrawingRequest& request = {});

// The first lines of every drawing: the XML declaration and a comment that says the program
// drew it, by which an existing file is known as one it may replace.
inline constexpr char kDrawingStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- Drawn by planform: it replaces this file when told to draw here again -->\n";
// The bytes of a file's start that is_planform_drawing needs to see.
inline constexpr std::size_t kDrawingStartSize = 512;

// True if a file that begins with head (its first kDrawingStartSize bytes, or all of it if
// shorter) is a drawing of the program's: of this version, by its comment, or of one before
// the comment, by the first lines it wrote (the declaration, the svg element and its title).
bool is_planform_drawing(const char* head, std::size_t length);

}  // namespace planform
