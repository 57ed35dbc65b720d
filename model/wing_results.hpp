#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "aero/lattice.hpp"
#include "geometry/ballast.hpp"
#include "geometry/mistakes.hpp"
#include "geometry/sections.hpp"
#include "geometry/stability.hpp"
#include "geometry/stations.hpp"
#include "model/mistake_marks.hpp"

namespace planform {

// The record of one wing and its one computation: everything any output shows of a wing (the
// four results, the details, each panel's measures, the tail and its panels, the stability
// estimate and the mistakes found) is computed here, once, and every output only reads it.
//
// One frame for all of it: every X is measured from the leading edge of the wing's first
// station, every Y from the Y of that station, the tail's and every panel's too. The outputs
// may show the X in the frame the stations were typed in instead (x_frame), by the one
// conversion of output/quantities.hpp.

// Where the outputs measure X from: the leading edge of station 1, as the record holds every
// X, or the origin the stations were typed from (--frame=typed), as the AVL file has it.
enum class XFrame { first_station, typed };

// The X a user types beside the wing (the masses' parts and scales, the places for ballast)
// are in the frame the outputs show, so that a builder measures in one frame only: an X typed
// there lies at X typed - typed_x_origin of the record's frame. The outputs' conversion
// (output/quantities.hpp) is its inverse.
inline double typed_x_origin(XFrame frame, const Stations& stations) {
    return frame == XFrame::typed ? double{stations.x_le[0]} : 0.0;
}

// What the options add to the four results of every run: the shape of the wing, where its
// mean aerodynamic chord lies and the balance point.
struct WingMeasures {
    float span = 0;
    // The whole wing, the side typed and its mirror image about the first station.
    float whole_area = 0;
    float whole_span = 0;
    float aspect_ratio = 0;
    float taper_ratio = 0;
    float mean_aero_chord_y = 0;
    float mean_aero_chord_le = 0;
    // Root to tip: of the straight lines from the first station to the last.
    float sweep_le = 0;
    float sweep_quarter_chord = 0;
    float sweep_half_chord = 0;
    float sweep_te = 0;
    float balance_x = 0;
};

// How the neutral point is found: by the vortex lattice of wing and tail (aero/lattice.hpp),
// or by the formulas of geometry/stability.hpp.
enum class NeutralPointMethod { lattice, formula };

// The most elements a lattice may be asked for: chordwise on a strip, spanwise on a surface
// (see LatticeDensity), and both together, so that its memory and time stay bounded (at the
// most, 64 x 24 on nine panels and a tail of nine: 6,272 horseshoes, some 20 s and 0.9 GB); twice
// the densest the lattice chooses itself in each direction, so that its choice can be checked
// at double the density.
inline constexpr int kMaxLatticeChordwise = 2 * kMostChosenDensity.chordwise;
inline constexpr int kMaxLatticeSpanwise = 2 * kMostChosenDensity.spanwise;
inline constexpr int kMaxLatticeElements = 4 * kMostChosenElements;
// The fewest spanwise elements: halving one (rounded up) would leave it one, and the
// convergence line would compare a lattice with itself.
inline constexpr int kMinLatticeSpanwise = 2;
// The most points of the wing's spanwise load: one a column of the lattice, and the lattice
// cuts the span into at most five times the spanwise count's strips, or, where so many
// stations cut the span that it gives up its least strips a stretch, the two surfaces' shares
// (at most twice the count) and one for each stretch between two stations of either surface
// (fewer than 2 MAX_STATIONS).
inline constexpr int kMaxLoadPoints =
    5 * kMaxLatticeSpanwise > 2 * kMaxLatticeSpanwise + 2 * MAX_STATIONS
        ? 5 * kMaxLatticeSpanwise
        : 2 * kMaxLatticeSpanwise + 2 * MAX_STATIONS;

// The stability estimate of a wing and its tail, from the tail's measures (TailMeasures): by
// the vortex lattice, or by the formulas (see geometry/stability.hpp). Without a tail (a flying
// wing) the formulas put the neutral point at the wing's center, and the tail's figures are
// NaN.
struct Stability {
    NeutralPointMethod method = NeutralPointMethod::formula;
    float tail_volume = 0;
    // Per radian: the wing's alone on its area (the lattice's, the wing alone in its lattice, or
    // the formula's); the tail's on its own area, always the formula's (the lattice solves the
    // tail only with the wing, and reports it only by the formulas).
    float wing_lift_slope = 0;
    float tail_lift_slope = 0;
    // d(epsilon)/d(alpha): the lattice's mean over the tail's span at its quarter-chord line, or
    // the formula's.
    float downwash_gradient = 0;
    // The lattice's own figures (see aero/lattice.hpp), NaN by the formulas: the airplane's lift
    // slope and its moment slope about X = 0 (per radian, on the wing's area and mean
    // aerodynamic chord), the wing's span efficiency; the density asked for, the horseshoes of
    // the side typed, and how far the neutral point (percent of the mean aerodynamic chord) and
    // the lift slope (percent of itself) move at half that density.
    float lift_slope = 0;
    float moment_slope = 0;
    float span_efficiency = 0;
    // The lattice was asked and has no solution (see LatticeOutcome): its figures are NaN, and
    // a drawing leaves them out.
    bool lattice_unsolved = false;
    int lattice_chordwise = 0;
    int lattice_spanwise = 0;
    int lattice_horseshoes = 0;
    float neutral_point_change = 0;
    float lift_slope_change = 0;
    float neutral_point = 0;
    float neutral_point_percent = 0;
    float static_margin_percent = 0;  // of the balance point, when one is asked for
    float static_margin = 0;          // as asked for
    float static_margin_x = 0;        // the balance point for it
    // The centre of gravity's range, when two margins are asked for: the larger margin gives
    // the forward limit, the smaller the aft one, whichever was typed first. Where none is
    // (margin_range false), the usual range, kUsualMarginAft to kUsualMarginForward, which a
    // drawing may show as the range to aim for.
    bool margin_range = false;
    float static_margin_forward = 0, static_margin_aft = 0;
    float static_margin_forward_x = 0, static_margin_aft_x = 0;
};

// How a figure of trim came out: set, or why there is none.
enum class TrimOutcome : std::uint8_t {
    trims,          // the figure is set
    by_formula,     // the formulas give no figure of camber, twist or trim
    unsolved,       // the lattice has no answer for this airplane
    no_balance,     // no balance point was given (-b, or the balance point of one -m)
    margin_range,   // a range of margins was given, which is no one balance point
    zero_lift,      // no camber, twist or incidence: it trims at zero lift, and only there
    nose_down,      // nose-down about the balance point at every positive lift coefficient
    unstable,       // the balance point is at or behind the neutral point
    beyond_limits,  // the incidence that trims lies beyond kTrimIncidenceLimit
};

// The largest twist or incidence a trim is sought within, degrees either way; also the twist
// a wing file's station is warned of beyond.
inline constexpr float kTrimIncidenceLimit = 30;

// The lattice's figures of camber and twist, and the trim they give (aero/lattice.hpp), for a
// wing whose stations name a twist or an airfoil, or with a design lift coefficient asked for.
// Coefficients on the wing's area and mean aerodynamic chord, moments about X = 0 (the wing's
// first leading edge), nose up positive; angles in degrees. NaN where the outcome says none.
struct Trim {
    // None until computed: a CSV row of a wing without them has nan, never a 0 that reads as
    // a figure.
    static constexpr float kTrimNone = std::numeric_limits<float>::quiet_NaN();
    bool shown = false;
    float lift_at_zero_angle = kTrimNone;
    float moment_at_zero_angle = kTrimNone;
    float zero_lift_angle = kTrimNone;  // the angle of attack of no lift: - CL0 / CL_alpha
    // At the balance point (balance_x): the angle of attack and lift coefficient at which the
    // moment about it is nil.
    TrimOutcome trim = TrimOutcome::no_balance;
    float balance_x = 0;
    float trim_angle = kTrimNone;
    float trim_lift = kTrimNone;
    // The same at the centre of gravity now, where its masses are given (balance_now): by
    // the same rules, with its X in place of the balance point's.
    TrimOutcome cg_trim = TrimOutcome::no_balance;
    float cg_trim_angle = kTrimNone;
    float cg_trim_lift = kTrimNone;
    // Where it is nose-down at every positive lift: the lift coefficient, nil or negative, at
    // which it does trim, at the balance point and at the centre of gravity now; and what of
    // the airplane's own setting makes it so, where any does: washout (a station's twist below
    // the root's), a tail set at more incidence than the wing's root, a canard at less.
    float nose_down_lift = kTrimNone;
    float cg_nose_down_lift = kTrimNone;
    bool washout = false;
    bool tail_incidence = false;
    // With a design lift coefficient: the washout of a flying wing (the tip's leading edge down
    // positive, added to the typed twist in proportion to the distance from the root station,
    // this much at the farthest station), or a tail's incidence (leading edge up positive, the
    // whole tail alike, in place of its typed twist) and the decalage it makes (the wing root
    // station's twist less it), that trim there.
    bool design = false;
    float design_lift = kTrimNone;
    TrimOutcome incidence = TrimOutcome::no_balance;
    float washout_for_trim = kTrimNone;
    float tail_incidence_for_trim = kTrimNone;
    float decalage = kTrimNone;
};

// The range of margins a balance point is usually kept in, forward limit first, where none
// is asked for: percent of the mean aerodynamic chord.
inline constexpr float kUsualMarginForward = 15;
inline constexpr float kUsualMarginAft = 5;

// The tail's own measures, as a wing's are, by the same computation, every position in the
// wing's frame, every measure signed as the wing's are (area, span and aspect ratio negative
// for a tail typed tip first; the estimate takes their sizes): its area, chord and center, where
// its mean aerodynamic chord stands (its Y and the X of its leading edge), its shape and sweeps
// as typed. The one record of them that the estimate, the report and the drawing read; NaN
// where there is no tail, so that a flying wing's tail columns are empty.
struct TailMeasures {
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    float area = kNone;
    float mean_aero_chord = kNone;
    float mean_aero_center = kNone;
    float mean_aero_chord_y = kNone;
    float mean_aero_chord_le = kNone;
    float span = kNone;
    float aspect_ratio = kNone;
    float taper_ratio = kNone;
    float sweep_le = kNone;
    float sweep_quarter_chord = kNone;
    float sweep_half_chord = kNone;
    float sweep_te = kNone;
};

// The measures of one panel, by the same functions as the whole wing's (see compute_results),
// over the panel's two stations alone and then put in the wing's frame: a one-panel wing's
// panel is the wing to the last bit. Panel k joins stations k - 1 and k.
struct PanelMeasures {
    float span;         // dy, signed as typed
    float area;         // the panel's trapezoid, as the wing's area sums it
    float taper_ratio;  // its tip chord over its root chord, as the wing's
    // The panel's own mean aerodynamic chord, its center, the Y where it stands and the X of
    // its leading edge there. NaN where the panel has no area to divide by.
    float mean_aero_chord;
    float mean_aero_center;
    float mean_aero_chord_y;
    float mean_aero_chord_le;
    float sweep_le, sweep_quarter_chord, sweep_half_chord, sweep_te;
};

// The measures of panel k, 1 to stations.count - 1, of a surface whose positions are measured
// from the first station of frame: the wing's own stations for a wing, the wing's for its
// tail.
PanelMeasures compute_panel_measures(const Stations& stations, int k, const Stations& frame);
inline PanelMeasures compute_panel_measures(const Stations& stations, int k) {
    return compute_panel_measures(stations, k, stations);
}

// One wing's results, handed whole to every output, with the stations they come from.
struct WingResults {
    const char* source = "-";  // the wing file as given, "-" for standard input
    std::uint64_t wing = 1;    // counts the wings of its source from 1
    // Where the outputs measure X from; the record's own X are all from station 1.
    XFrame x_frame = XFrame::first_station;
    Stations stations;
    float wing_area = 0;
    // The area is zero or subnormal only because it is below the single range, its stations
    // holding more (see area_below_single): every quantity divided by it is then no measure.
    bool area_below_single = false;
    float mean_aero_center = 0;
    float mean_aero_chord = 0;
    float mean_chord = 0;
    WingMeasures measures;
    bool balance = false;  // the balance point was asked for
    float balance_percent = 0;
    // Each panel's own measures, panel k at index k - 1, when they are asked for; left
    // unset otherwise, as clearing them would cost every wing more than its report.
    bool panels = false;
    PanelMeasures panel[MAX_STATIONS - 1];
    // The tail, if the wing has one, and the stability estimate, when asked for or when
    // there is a tail; the static margin's balance point when one margin is asked for
    // (static_margin), the range's two when two are (estimate.margin_range).
    bool has_tail = false;
    // The second surface stands ahead of the wing (its center ahead of the wing's): a canard,
    // which the lattice solves as it does a tail and the report names as what it is. It is
    // still the record's tail (its stations, measures and keys for programs).
    bool canard = false;
    Stations tail;
    // Above the wing's plane, the stations' units; NaN without a tail, as its other figures.
    float tail_height = TailMeasures::kNone;
    // The plane of symmetry given, NaN where it passes through the wing's root station. A tail
    // across it is taken on one side of it by every figure: its measures, the tail volume and
    // the formulas, the lattice; its panels and the drawing show it as typed.
    float symmetry_plane = std::numeric_limits<float>::quiet_NaN();
    PanelMeasures tail_panel[MAX_STATIONS - 1];
    TailMeasures tail_measures;  // NaN without a tail; of the part of it taken
    bool stability = false;
    bool static_margin = false;
    Stability estimate;
    // What the stations show was most likely typed wrong, and where a drawing marks it, when
    // asked for; left unset otherwise.
    bool checked = false;
    WingMistakes mistakes;
    MistakeMarks marks;
    // The wing's spanwise load by the lattice, root to tip: c cl / (CL c_mean) at each strip's
    // mid-span Y (in the record's frame), so that the elliptic load of the same span and area
    // is (4 / pi) sqrt(1 - (2 y / b)^2), y from the root, b the whole span. None (load_count
    // 0) by the formulas or without the estimate; left unset beyond load_count.
    int load_count = 0;
    float load_y[kMaxLoadPoints];
    float load[kMaxLoadPoints];
    // The elliptic load of the same span and area at each of those Y, for the drawing to hold
    // the lattice's against.
    float load_elliptic[kMaxLoadPoints];
    // The twist and airfoil of each station as read, the wing's and the tail's; where none
    // was named (typed false) the rest is left unset.
    Sections sections;
    Sections tail_sections;
    Trim trim;
    // Where the centre of gravity of the finished model stands now, from its masses, and the
    // ballast that moves it to the target, when the masses are given. The target is the
    // static margin's (the nearer edge of its range, with two), else the balance point's;
    // without either there is none.
    bool balance_now = false;
    BalanceNow now;
};

// Where the balance point asked for stands against the range of balance points: that of two
// margins asked for (-m P1,P2) or, with usual, the usual range where no margin is (the page's):
// ahead of the range, its static margin larger than the forward limit's, behind it, smaller
// than the aft limit's, or inside, a limit included. None without a balance point, an
// estimate or a range, or where the margin is no number.
enum class BalanceInRange { none, inside, ahead, behind };
inline BalanceInRange balance_in_range(const WingResults& r, bool usual = false) {
    const Stability& e = r.estimate;
    const bool range = e.margin_range || (usual && !r.static_margin);
    if (!r.balance || !r.stability || !range || std::isnan(e.static_margin_percent)) {
        return BalanceInRange::none;
    }
    if (e.static_margin_percent > e.static_margin_forward) return BalanceInRange::ahead;
    if (e.static_margin_percent < e.static_margin_aft) return BalanceInRange::behind;
    return BalanceInRange::inside;
}

// Fills the record's load_elliptic from its load_y, as compute_results does once the load is
// there.
void compute_elliptic_load(WingResults& results);

// What is asked of a wing beyond its four results. All of it by default: a run asks only
// for what its outputs show, so that a million wings reported in four lines each do not pay
// for sweeps they never print.
struct ResultsWanted {
    bool measures = true;                  // the shape, where the chord lies, the sweeps
    std::optional<float> balance_percent;  // the balance point at this percentage
    bool panels = false;                   // each panel's own measures
    // The stability estimate, even without a tail (a wing with one always gets it), the
    // balance point for a static margin, and the tail's efficiency it takes.
    bool stability = false;
    std::optional<float> static_margin;
    // With static_margin, a second margin: the two ends of the centre of gravity's range
    // rather than one balance point.
    std::optional<float> static_margin_second;
    float tail_efficiency = kDefaultTailEfficiency;
    // How the estimate finds the neutral point, and the lattice's density: chosen from the
    // airplane where none is given (see compute_converged_lattice).
    NeutralPointMethod method = NeutralPointMethod::lattice;
    std::optional<LatticeDensity> lattice_density;
    bool mistakes = true;  // what looks typed wrong, for the warnings and the drawing
    // The design lift coefficient the incidences for trim are sought at (--trim-lift).
    std::optional<float> trim_lift;
    // The Y of the plane of symmetry (--symmetry-plane); NaN: through the wing's root station.
    float symmetry_plane = std::numeric_limits<float>::quiet_NaN();
    XFrame x_frame = XFrame::first_station;  // where the outputs measure X from
    // The masses of the finished model (their sums), for the centre of gravity now, and the
    // places ballast may go (at most kMaxBallastPlaces).
    const MassTotals* masses = nullptr;
    const float* ballast_at = nullptr;
    int ballast_count = 0;
};

// Every result of one wing, computed once, here, for every output, test and the page: the
// four results in the run sequence's order (area; then from the stored area the center, the
// mean chord and the mean aerodynamic chord), then what is wanted: the measures from the
// stored results, the balance point, each panel's measures and the mistakes. Where the area is
// beyond the single range, every quantity divided by it is NaN: an infinite area would make each of
// them a zero that looks like a number. The source and the wing's number are the caller's
// to set.
//
// With a tail, its results are computed as a wing's are, by this same function, put in the
// wing's frame, and then the estimate, the tail tail_height above the wing's plane. A tail whose
// center stands ahead of the wing's is a canard (canard set): the lattice solves it as a tail,
// the formulas, which assume a tail behind the wing in its downwash, do not (see
// canard_refused).
// is_canard says so to the caller, which refuses the wing.
//
// The sections, where given, are the wing's and its tail's twist and airfoils: with the
// estimate by the lattice, they give the figures of camber, twist and trim (Trim).
WingResults compute_results(const Stations& stations, const ResultsWanted& wanted = {},
                            const Stations* tail = nullptr, float tail_height = 0,
                            const Sections* sections = nullptr,
                            const Sections* tail_sections = nullptr);

// The tail's center ahead of the wing's: a canard.
bool is_canard(const WingResults& results);

// A canard estimated by the formulas, which assume a tail behind the wing: the caller refuses
// the wing.
bool canard_refused(const WingResults& results);

// Calls visit(tail, i, section) for each station of the wing, then of its tail, that names an
// airfoil (its section not a flat plate), in the stations' order, until visit returns false;
// false if it did. The one walk every output's list of airfoils takes.
template <typename Visit>
bool for_each_airfoil(const WingResults& results, Visit&& visit) {
    for (const bool tail : {false, true}) {
        const Sections& sections = tail ? results.tail_sections : results.sections;
        const int count = tail ? results.tail.count : results.stations.count;
        if ((tail && !results.has_tail) || !sections.typed) continue;
        for (int i = 0; i < count; ++i) {
            const Section& section = sections.section[i];
            if (section.kind != SectionKind::flat && !visit(tail, i, section)) return false;
        }
    }
    return true;
}

}  // namespace planform
