#include "model/wing_results.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "geometry/area_chord.hpp"
#include "geometry/mean_aero_center.hpp"
#include "geometry/planform_measures.hpp"
#include "geometry/root_station.hpp"
#include "geometry/sweep.hpp"

namespace planform {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The four results of the n stations from the first of these arrays, in the run sequence's
// order: the area, then from the stored area the center (from the first station's leading
// edge), the mean chord and the mean aerodynamic chord. A whole wing and each of its panels
// alike, so that a quantity has one definition. Where the area is beyond the single range,
// every quantity divided by it is NaN: an infinite area would make each of them a zero that
// looks like a number.
struct FourResults {
    float area, center, mean_chord, mean_aero_chord;
};
FourResults compute_four(const float x_le[], const float x_te[], const float y[], int n) {
    FourResults f;
    f.area = compute_wing_area(x_le, x_te, y, n);
    f.center = compute_mean_aero_center(x_le, x_te, y, f.area, n);
    f.mean_chord = static_cast<float>(compute_mean_chord(y, f.area, n));
    f.mean_aero_chord = compute_mean_aero_chord(x_le, x_te, y, f.area, n);
    if (!std::isfinite(f.area)) f.center = f.mean_aero_chord = kNaN;
    return f;
}

// The shape of the same stations from their four results, the Y of the mean aerodynamic
// chord from the first station's Y; NaN where the area is beyond the single range, as above.
struct Shape {
    float span, aspect_ratio, taper_ratio, mean_aero_chord_y;
};
Shape compute_shape(const Stations& stations, const FourResults& four) {
    const float* y = stations.y;
    const float* x_le = stations.x_le;
    const float* x_te = stations.x_te;
    const int n = stations.count;
    Shape s;
    s.span = compute_span(y, n);
    s.aspect_ratio = compute_aspect_ratio(s.span, four.area);
    s.taper_ratio = compute_taper_ratio(stations);
    s.mean_aero_chord_y = compute_mean_aero_chord_y(x_le, x_te, y, four.area, n);
    if (!std::isfinite(four.area)) s.aspect_ratio = s.mean_aero_chord_y = kNaN;
    return s;
}

// A position measured from a surface's own first station (at `own`), put in the frame whose
// first station is at `frame`: the one place where a panel or a tail joins the wing's frame.
// From the wing's own first station it is the position to the last bit.
float in_frame(float own, float frame, float position) {
    return static_cast<float>((double{own} - frame) + position);
}

// The lattice of an airplane, and of the same airplane again from the last solve kept: the page
// runs one airplane twice for a keystroke (its report and its figures), and the second run
// then costs nothing. The same bits either way, as the solve is the same.
const LatticeResults& lattice_of(const LatticeAirplane& airplane,
                                 std::optional<LatticeDensity> density) {
    struct Last {
        bool kept = false;
        Stations wing, tail;
        Sections wing_sections, tail_sections;
        bool wing_sectioned = false, tail_sectioned = false;
        bool incidences = false, trim_derivatives = false;
        bool has_tail = false;
        double height = 0, efficiency = 0, plane = 0;
        std::optional<LatticeDensity> density;
        LatticeResults results;
    };
    static Last last;
    const bool has_tail = airplane.tail != nullptr;
    // The sections the solve saw, station by station: only what each one's kind reads.
    auto same_sections = [](bool kept, const Sections& a, const Sections* b, int count) {
        const bool typed = b != nullptr && b->typed;
        if (kept != typed) return false;
        if (!typed) return true;
        auto bits = [](float p, float q) { return std::memcmp(&p, &q, sizeof p) == 0; };
        for (int i = 0; i < count && i < MAX_STATIONS; ++i) {
            const Section &p = a.section[i], &q = b->section[i];
            if (!bits(a.twist[i], b->twist[i]) || p.kind != q.kind) return false;
            if (p.kind == SectionKind::catalogue &&
                (!bits(p.zero_lift_angle, q.zero_lift_angle) || !bits(p.moment, q.moment))) {
                return false;
            }
            if (p.kind == SectionKind::camber_line &&
                std::memcmp(p.camber, q.camber, sizeof p.camber) != 0) {
                return false;
            }
        }
        return true;
    };
    if (last.kept && last.has_tail == has_tail && same_stations(last.wing, *airplane.wing) &&
        (!has_tail || same_stations(last.tail, *airplane.tail)) &&
        same_sections(last.wing_sectioned, last.wing_sections, airplane.wing_sections,
                      airplane.wing->count) &&
        (!has_tail || same_sections(last.tail_sectioned, last.tail_sections, airplane.tail_sections,
                                    airplane.tail->count)) &&
        last.incidences == airplane.incidences &&
        last.trim_derivatives == airplane.trim_derivatives &&
        std::memcmp(&last.height, &airplane.tail_height, sizeof last.height) == 0 &&
        std::memcmp(&last.efficiency, &airplane.tail_efficiency, sizeof last.efficiency) == 0 &&
        std::memcmp(&last.plane, &airplane.symmetry_plane, sizeof last.plane) == 0 &&
        last.density.has_value() == density.has_value() &&
        (!density || (last.density->chordwise == density->chordwise &&
                      last.density->spanwise == density->spanwise))) {
        return last.results;
    }
    last.results =
        density ? compute_lattice(airplane, *density) : compute_converged_lattice(airplane);
    last.kept = true;
    copy_stations(last.wing, *airplane.wing);
    last.has_tail = has_tail;
    if (has_tail) copy_stations(last.tail, *airplane.tail);
    last.height = airplane.tail_height;
    last.efficiency = airplane.tail_efficiency;
    last.plane = airplane.symmetry_plane;
    last.density = density;
    last.wing_sectioned = airplane.wing_sections != nullptr && airplane.wing_sections->typed;
    if (last.wing_sectioned) last.wing_sections = *airplane.wing_sections;
    last.tail_sectioned = airplane.tail_sections != nullptr && airplane.tail_sections->typed;
    if (last.tail_sectioned) last.tail_sections = *airplane.tail_sections;
    last.incidences = airplane.incidences;
    last.trim_derivatives = airplane.trim_derivatives;
    return last.results;
}

// The airplane the lattice solves for the record.
LatticeAirplane lattice_airplane(const WingResults& r, const ResultsWanted& wanted) {
    LatticeAirplane airplane = {&r.stations, r.has_tail ? &r.tail : nullptr, r.tail_height,
                                wanted.tail_efficiency, r.symmetry_plane};
    airplane.wing_sections = r.sections.typed ? &r.sections : nullptr;
    airplane.tail_sections = r.has_tail && r.tail_sections.typed ? &r.tail_sections : nullptr;
    airplane.incidences = r.trim.shown;
    airplane.trim_derivatives = r.trim.shown && r.trim.design;
    return airplane;
}

// The balance point the trim is about: the one asked for, or the one of a single static margin.
bool trim_balance(const WingResults& r, float& x) {
    if (r.balance) {
        x = r.measures.balance_x;
        return true;
    }
    if (r.static_margin) {
        x = r.estimate.static_margin_x;
        return true;
    }
    return false;
}

constexpr double kDegree = 180 / std::numbers::pi;

// The trim about one balance point x_b from the lattice's figures, the airplane being linear
// in the angle of attack: CL = CL0 + a alpha, Cm about X = 0 = Cm0 + m alpha, and about x_b,
// Cm_b = Cm + (x_b / c) CL, all on the lattice's S and c. None where Cm_b does not fall with the
// angle (x_b at or behind the neutral point), or where it is nil only at no or negative lift:
// then negative_lift holds the lift coefficient it is nil at. An airplane of no camber, twist or
// incidence has CL0 and Cm0 both nil (the lattice's right-hand side is nought), and trims at
// zero lift about any balance point ahead of its neutral point: a case of its own, as nothing
// of its setting is too much.
TrimOutcome trim_about(const LatticeResults& lattice, float balance, float& angle, float& lift,
                       float& negative_lift) {
    const double a = lattice.lift_slope, m = lattice.moment_slope;
    const double cl0 = lattice.lift_at_zero_angle, cm0 = lattice.moment_at_zero_angle;
    const double arm = double{balance} / lattice.reference_chord;
    // d Cm_b / d alpha: negative when the balance point is ahead of the neutral point.
    const double mb = m + arm * a;
    if (!(mb < 0)) return TrimOutcome::unstable;
    const double alpha = -(cm0 + arm * cl0) / mb;
    const double cl = cl0 + a * alpha;
    if (cl0 == 0 && cm0 == 0) return TrimOutcome::zero_lift;
    if (!(cl > 0)) {
        negative_lift = static_cast<float>(cl);
        return TrimOutcome::nose_down;
    }
    angle = static_cast<float>(alpha * kDegree);
    lift = static_cast<float>(cl);
    return TrimOutcome::trims;
}

// What of the airplane's setting turns it nose-down, if any: washout, a station of the wing
// twisted below its root station; a tail (behind) twisted above the wing's root, lifting
// behind the balance point; a canard twisted below it, lifting the less ahead of it.
void mark_nose_down_causes(WingResults& r) {
    Trim& t = r.trim;
    t.washout = t.tail_incidence = false;
    if (!r.sections.typed && !r.tail_sections.typed) return;
    const float root = r.sections.typed ? r.sections.twist[root_station(r.stations)] : 0;
    if (r.sections.typed) {
        for (int i = 0; i < r.stations.count; ++i) {
            if (r.sections.twist[i] < root) t.washout = true;
        }
    }
    if (r.has_tail) {
        for (int i = 0; i < r.tail.count; ++i) {
            const float twist = r.tail_sections.typed ? r.tail_sections.twist[i] : 0;
            if (r.canard ? twist < root : twist > root) t.tail_incidence = true;
        }
    }
}

// The trim from the lattice's figures (trim_about), at the balance point and at the centre of
// gravity now, and with a design lift coefficient the incidence that trims there: linear in
// each incidence too, CL = CL0 + a alpha + L_i i, Cm = Cm0 + m alpha + M_i i.
void compute_trim(WingResults& r, const LatticeResults& lattice) {
    Trim& t = r.trim;
    if (lattice.outcome != LatticeOutcome::solved || !lattice.incidences) {
        t.lift_at_zero_angle = t.moment_at_zero_angle = t.zero_lift_angle = kNaN;
        t.trim_angle = t.trim_lift = t.washout_for_trim = t.tail_incidence_for_trim = t.decalage =
            kNaN;
        t.cg_trim_angle = t.cg_trim_lift = kNaN;
        t.trim = t.incidence = t.cg_trim = TrimOutcome::unsolved;
        return;
    }
    const double a = lattice.lift_slope, m = lattice.moment_slope;
    const double cl0 = lattice.lift_at_zero_angle, cm0 = lattice.moment_at_zero_angle;
    t.lift_at_zero_angle = static_cast<float>(cl0);
    t.moment_at_zero_angle = static_cast<float>(cm0);
    t.zero_lift_angle = static_cast<float>(-cl0 / a * kDegree);
    t.trim_angle = t.trim_lift = t.washout_for_trim = t.tail_incidence_for_trim = t.decalage = kNaN;
    t.cg_trim_angle = t.cg_trim_lift = t.nose_down_lift = t.cg_nose_down_lift = kNaN;
    mark_nose_down_causes(r);
    if (r.balance_now) {
        t.cg_trim =
            trim_about(lattice, r.now.x, t.cg_trim_angle, t.cg_trim_lift, t.cg_nose_down_lift);
    }
    float balance = 0;
    if (!trim_balance(r, balance)) {
        // Two margins are two balance points: the trim lines stay away as with none, but the
        // incidence that trims says why it has no figure.
        t.trim = TrimOutcome::no_balance;
        t.incidence = r.estimate.margin_range ? TrimOutcome::margin_range : TrimOutcome::no_balance;
        return;
    }
    t.balance_x = balance;
    const double arm = double{balance} / lattice.reference_chord;
    const double mb = m + arm * a;
    t.trim = trim_about(lattice, balance, t.trim_angle, t.trim_lift, t.nose_down_lift);
    if (t.trim == TrimOutcome::unstable) {
        t.incidence = TrimOutcome::unstable;
        return;
    }
    if (!t.design) return;
    // Two equations, CL = design and Cm_b = 0, in the angle and the incidence i.
    const bool tail = lattice.tail_in_lattice;
    const double li = tail ? lattice.lift_per_tail_incidence : lattice.lift_per_tip_twist;
    const double mi =
        (tail ? lattice.moment_per_tail_incidence : lattice.moment_per_tip_twist) + arm * li;
    const double base_cl = tail ? lattice.lift_without_tail_twist : cl0;
    const double base_cm = (tail ? lattice.moment_without_tail_twist : cm0) + arm * base_cl;
    const double det = a * mi - li * mb;
    const double need = t.design_lift - base_cl;
    const double incidence = (a * -base_cm - mb * need) / det;
    const double limit = kTrimIncidenceLimit / kDegree;
    if (!(std::fabs(incidence) <= limit)) {
        t.incidence = TrimOutcome::beyond_limits;
        return;
    }
    t.incidence = TrimOutcome::trims;
    if (tail) {
        t.tail_incidence_for_trim = static_cast<float>(incidence * kDegree);
        const float root_twist = r.sections.typed ? r.sections.twist[root_station(r.stations)] : 0;
        t.decalage = static_cast<float>(double{root_twist} - incidence * kDegree);
    } else {
        // Twist added at the tip is the negative of washout.
        t.washout_for_trim = static_cast<float>(-incidence * kDegree);
    }
}

// The lattice's figures in place of the formulas', from the wing's stations and its tail's.
// Where the lattice finds nothing to solve (a wing of no area) or no unique answer, every
// figure it gives is NaN.
void estimate_by_lattice(WingResults& r, const ResultsWanted& wanted) {
    Stability& e = r.estimate;
    const LatticeResults& lattice = lattice_of(lattice_airplane(r, wanted), wanted.lattice_density);
    e.lattice_chordwise = lattice.density.chordwise;
    e.lattice_spanwise = lattice.density.spanwise;
    e.lattice_horseshoes = lattice.unknowns;
    const bool solved = lattice.outcome == LatticeOutcome::solved;
    const bool tail_on_wing = lattice.outcome == LatticeOutcome::tail_on_wing;
    e.lattice_unsolved = lattice.outcome == LatticeOutcome::singular || tail_on_wing;
    if (e.lattice_unsolved && r.checked && r.mistakes.count < kMaxMistakes) {
        r.mistakes.list[r.mistakes.count++] = {MistakeKind::no_lattice_solution,
                                               tail_on_wing ? 1 : 0, 0, 0, 0};
    }
    auto single = [solved](double value) { return solved ? static_cast<float>(value) : kNaN; };
    e.lift_slope = single(lattice.lift_slope);
    e.wing_lift_slope = single(lattice.wing_lift_slope);
    e.moment_slope = single(lattice.moment_slope);
    e.neutral_point = single(lattice.neutral_point);
    e.downwash_gradient = r.has_tail ? single(lattice.downwash_gradient) : kNaN;
    e.span_efficiency = single(lattice.span_efficiency);
    e.neutral_point_change = single(100 * lattice.neutral_point_change);
    e.lift_slope_change = single(100 * lattice.lift_slope_change);
    // Percents of the wing's mean aerodynamic chord and of its lift slope on its area: where
    // either is no finite size (an area beyond or below the single range) a figure would be
    // read as a measure of nothing.
    const bool measured = std::isfinite(r.wing_area) && r.wing_area != 0 &&
                          std::isfinite(r.mean_aero_chord) && r.mean_aero_chord > 0;
    if (!measured) e.neutral_point_change = e.lift_slope_change = kNaN;
    r.load_count = 0;
    if (!solved) return;
    for (const LoadPoint& point : lattice.wing_load) {
        // Never more than kMaxLoadPoints within the density's limits; beyond them, the load
        // is cut at the tip rather than written past its arrays.
        if (r.load_count == kMaxLoadPoints) break;
        r.load_y[r.load_count] = static_cast<float>(point.y - double{r.stations.y[0]});
        r.load[r.load_count] = static_cast<float>(point.load);
        ++r.load_count;
    }
}

// The part of a tail the lattice takes, the side of the plane of symmetry any of its stations
// lies beyond (else the other), cut at the plane where a panel crosses it: the stations on that
// side, and where a panel crosses, the point of it on the plane. Without a crossing, the tail
// as typed, to the bit. Should the cuts need more stations than a surface holds (a tail that
// zigzags across the plane), the tail as typed: the warning of it stands.
Stations part_taken(const Stations& tail, double plane) {
    double side = -1;
    for (int i = 0; i < tail.count; ++i) {
        if (double{tail.y[i]} - plane > 0) side = 1;
    }
    auto out = [&](int i) { return side * (double{tail.y[i]} - plane); };
    bool crossed = false;
    for (int i = 0; i < tail.count; ++i) crossed = crossed || out(i) < 0;
    if (!crossed) return tail;
    Stations part;
    auto add = [&](double y, double le, double te) {
        if (part.count == MAX_STATIONS) return false;
        part.y[part.count] = static_cast<float>(y);
        part.x_le[part.count] = static_cast<float>(le);
        part.x_te[part.count] = static_cast<float>(te);
        ++part.count;
        return true;
    };
    for (int i = 0; i < tail.count; ++i) {
        if (i > 0 && out(i - 1) * out(i) < 0) {
            const double t = out(i - 1) / (out(i - 1) - out(i));
            auto along = [&](const float* x) { return x[i - 1] + t * (double{x[i]} - x[i - 1]); };
            if (!add(plane, along(tail.x_le), along(tail.x_te))) return tail;
        }
        if (out(i) >= 0 && !add(tail.y[i], tail.x_le[i], tail.x_te[i])) return tail;
    }
    return part.count >= 2 ? part : tail;
}

// The tail's measures from its own results, its positions put in the frame of the wing's
// stations.
TailMeasures tail_measures_of(const WingResults& tail, const Stations& frame) {
    TailMeasures tm;
    // Signed as typed, as the wing's measures are, area, span and aspect ratio alike (negative
    // for a tail typed tip first): the estimate takes their sizes.
    tm.area = tail.wing_area;
    tm.mean_aero_chord = tail.mean_aero_chord;
    tm.mean_aero_center = in_frame(tail.stations.x_le[0], frame.x_le[0], tail.mean_aero_center);
    tm.mean_aero_chord_y =
        in_frame(tail.stations.y[0], frame.y[0], tail.measures.mean_aero_chord_y);
    tm.mean_aero_chord_le = compute_mean_aero_chord_le(tm.mean_aero_center, tm.mean_aero_chord);
    tm.span = tail.measures.span;
    tm.aspect_ratio = tail.measures.aspect_ratio;
    tm.taper_ratio = tail.measures.taper_ratio;
    tm.sweep_le = tail.measures.sweep_le;
    tm.sweep_quarter_chord = tail.measures.sweep_quarter_chord;
    tm.sweep_half_chord = tail.measures.sweep_half_chord;
    tm.sweep_te = tail.measures.sweep_te;
    return tm;
}

// The estimate from the wing's stored results and, if it has one, its tail's measures.
void estimate_stability(WingResults& r, const ResultsWanted& wanted) {
    Stability& e = r.estimate;
    // A surface typed tip first has a negative area and aspect ratio: the estimate takes
    // their size, the same whichever way it was typed.
    const float wing_aspect_ratio = std::fabs(r.measures.aspect_ratio);
    e.wing_lift_slope = compute_lift_slope(wing_aspect_ratio, r.measures.sweep_half_chord);
    const LiftingSurface wing{std::fabs(r.wing_area), e.wing_lift_slope, r.mean_aero_center};
    e.tail_volume = e.tail_lift_slope = e.downwash_gradient = kNaN;
    if (!r.has_tail) {
        // A flying wing: its own center is where the lift acts.
        e.neutral_point = r.mean_aero_center;
    } else {
        const TailMeasures& tm = r.tail_measures;
        e.tail_lift_slope = compute_lift_slope(std::fabs(tm.aspect_ratio), tm.sweep_half_chord);
        e.downwash_gradient = compute_downwash_gradient(e.wing_lift_slope, wing_aspect_ratio);
        const LiftingSurface tail_surface{std::fabs(tm.area), e.tail_lift_slope,
                                          tm.mean_aero_center};
        e.tail_volume = compute_tail_volume(wing, tail_surface, r.mean_aero_chord);
        e.neutral_point =
            compute_neutral_point(wing, tail_surface, e.downwash_gradient, wanted.tail_efficiency);
    }
    e.method = wanted.method;
    e.lift_slope = e.moment_slope = e.span_efficiency = kNaN;
    e.neutral_point_change = e.lift_slope_change = kNaN;
    if (wanted.method == NeutralPointMethod::lattice) estimate_by_lattice(r, wanted);
    e.neutral_point_percent =
        compute_percent_of_chord(e.neutral_point, r.mean_aero_center, r.mean_aero_chord);
    if (r.balance) {
        e.static_margin_percent = compute_static_margin(e.neutral_point_percent, r.balance_percent);
    }
    if (r.static_margin) {
        e.static_margin = *wanted.static_margin;
        e.static_margin_x =
            compute_balance_for_margin(e.neutral_point, e.static_margin, r.mean_aero_chord);
    }
    if (e.margin_range) {
        e.static_margin_forward = std::max(*wanted.static_margin, *wanted.static_margin_second);
        e.static_margin_aft = std::min(*wanted.static_margin, *wanted.static_margin_second);
        e.static_margin_forward_x =
            compute_balance_for_margin(e.neutral_point, e.static_margin_forward, r.mean_aero_chord);
        e.static_margin_aft_x =
            compute_balance_for_margin(e.neutral_point, e.static_margin_aft, r.mean_aero_chord);
    } else {
        e.static_margin_forward = kUsualMarginForward;
        e.static_margin_aft = kUsualMarginAft;
        e.static_margin_forward_x =
            compute_balance_for_margin(e.neutral_point, kUsualMarginForward, r.mean_aero_chord);
        e.static_margin_aft_x =
            compute_balance_for_margin(e.neutral_point, kUsualMarginAft, r.mean_aero_chord);
    }
}

}  // namespace

PanelMeasures compute_panel_measures(const Stations& stations, int k, const Stations& frame) {
    // The panel alone: its two stations, as a wing of one panel.
    Stations own;
    own.count = 2;
    for (int i = 0; i < 2; ++i) {
        own.y[i] = stations.y[k - 1 + i];
        own.x_le[i] = stations.x_le[k - 1 + i];
        own.x_te[i] = stations.x_te[k - 1 + i];
    }
    const float* y = own.y;
    const float* x_le = own.x_le;
    const FourResults four = compute_four(own.x_le, own.x_te, own.y, 2);
    const Shape shape = compute_shape(own, four);
    PanelMeasures panel;
    panel.span = shape.span;
    panel.area = four.area;
    panel.taper_ratio = shape.taper_ratio;
    panel.mean_aero_chord = four.mean_aero_chord;
    panel.mean_aero_center = in_frame(x_le[0], frame.x_le[0], four.center);
    panel.mean_aero_chord_y = in_frame(y[0], frame.y[0], shape.mean_aero_chord_y);
    panel.mean_aero_chord_le =
        compute_mean_aero_chord_le(panel.mean_aero_center, panel.mean_aero_chord);
    const Sweeps sweeps = compute_sweeps(stations, k - 1, k);
    panel.sweep_le = sweeps.le;
    panel.sweep_quarter_chord = sweeps.quarter_chord;
    panel.sweep_half_chord = sweeps.half_chord;
    panel.sweep_te = sweeps.te;
    return panel;
}

void compute_elliptic_load(WingResults& r) {
    if (r.load_count == 0) return;  // the formulas', or no estimate: most runs, every wing
    // y from the root, whichever end it is; the whole span is both sides'.
    const double root = r.stations.y[root_station(r.stations)];
    const double half_span =
        std::fabs(double{r.stations.y[r.stations.count - 1]} - r.stations.y[0]);
    for (int i = 0; i < r.load_count; ++i) {
        const double y = std::fabs(double{r.stations.y[0]} + r.load_y[i] - root);
        const double t = std::min(1.0, y / half_span);
        r.load_elliptic[i] = static_cast<float>(4 / std::numbers::pi * std::sqrt(1 - t * t));
    }
}

bool is_canard(const WingResults& results) {
    return results.has_tail && results.tail_measures.mean_aero_center < results.mean_aero_center;
}

bool canard_refused(const WingResults& results) {
    return results.canard && results.stability &&
           results.estimate.method == NeutralPointMethod::formula;
}

namespace {

// The centre of gravity now against the record's mean aerodynamic chord, its neutral point
// and its target: the static margin's where one was asked for, else the balance point's.
void compute_now(WingResults& r, const ResultsWanted& wanted) {
    BalanceTarget target;
    const BalanceTarget* aimed = nullptr;
    if (r.estimate.margin_range) {
        target.range = true;
        target.forward_x = r.estimate.static_margin_forward_x;
        target.aft_x = r.estimate.static_margin_aft_x;
        aimed = &target;
    } else if (r.static_margin) {
        target.x = r.estimate.static_margin_x;
        aimed = &target;
    } else if (r.balance) {
        target.x = r.measures.balance_x;
        aimed = &target;
    }
    const float neutral_point =
        r.stability ? r.estimate.neutral_point : std::numeric_limits<float>::quiet_NaN();
    // The masses and places typed in the frame the outputs show.
    r.now = compute_balance_now(*wanted.masses, r.measures.mean_aero_chord_le, r.mean_aero_chord,
                                neutral_point, aimed, wanted.ballast_at, wanted.ballast_count,
                                typed_x_origin(r.x_frame, r.stations));
}

}  // namespace

// No surface: cleared once here rather than for every wing (1.2 KB).
const Stations kNoStations{};

WingResults compute_results(const Stations& stations, const ResultsWanted& wanted,
                            const Stations* tail, float tail_height, const Sections* sections,
                            const Sections* tail_sections) {
    WingResults r;
    copy_stations(r.stations, stations);
    // Copied only where named: most wings have none, and are not made to pay for them.
    r.sections.typed = sections != nullptr && sections->typed;
    if (r.sections.typed) r.sections = *sections;
    r.tail_sections.typed = tail != nullptr && tail_sections != nullptr && tail_sections->typed;
    if (r.tail_sections.typed) r.tail_sections = *tail_sections;
    const float* y = r.stations.y;
    const float* x_le = r.stations.x_le;
    const float* x_te = r.stations.x_te;
    const int n = r.stations.count;
    const FourResults four = compute_four(x_le, x_te, y, n);
    r.wing_area = four.area;
    r.area_below_single = area_below_single(x_le, x_te, y, n, four.area);
    r.mean_aero_center = four.center;
    r.mean_chord = four.mean_chord;
    r.mean_aero_chord = four.mean_aero_chord;

    WingMeasures& m = r.measures;
    r.has_tail = tail != nullptr;
    r.stability = wanted.stability || r.has_tail;
    const bool margins = r.stability && wanted.static_margin.has_value();
    r.estimate.margin_range = margins && wanted.static_margin_second.has_value();
    r.static_margin = margins && !r.estimate.margin_range;
    // The estimate stands on the shape and the sweeps.
    if (wanted.measures || r.stability || wanted.masses != nullptr) {
        const Shape shape = compute_shape(r.stations, four);
        m.span = shape.span;
        m.whole_area = compute_whole_area(r.wing_area);
        m.whole_span = compute_whole_span(m.span);
        m.aspect_ratio = shape.aspect_ratio;
        m.taper_ratio = shape.taper_ratio;
        m.mean_aero_chord_y = shape.mean_aero_chord_y;
        m.mean_aero_chord_le = compute_mean_aero_chord_le(r.mean_aero_center, r.mean_aero_chord);
        const Sweeps sweeps = compute_sweeps(stations, 0, n - 1);
        m.sweep_le = sweeps.le;
        m.sweep_quarter_chord = sweeps.quarter_chord;
        m.sweep_half_chord = sweeps.half_chord;
        m.sweep_te = sweeps.te;
    }
    r.balance = wanted.balance_percent.has_value();
    if (r.balance) {
        r.balance_percent = *wanted.balance_percent;
        m.balance_x =
            compute_balance_point(r.mean_aero_center, r.mean_aero_chord, r.balance_percent);
    }
    r.panels = wanted.panels;
    if (r.panels) {
        for (int k = 1; k < n; ++k) r.panel[k - 1] = compute_panel_measures(r.stations, k);
    }
    r.symmetry_plane = wanted.symmetry_plane;
    r.x_frame = wanted.x_frame;
    r.checked = wanted.mistakes;
    if (r.checked) {
        find_mistakes(r.stations, r.mistakes);
        // A wing across the plane given; a tail's, with the tail's mistakes below.
        if (tail == nullptr)
            find_across_plane(r.stations, kNoStations, r.symmetry_plane, r.mistakes);
        // Most wings have none, and their marks are the record's cleared ones already.
        if (r.mistakes.count > 0) r.marks = mark_mistakes(r.mistakes, n);
    }
    if (r.has_tail) {
        copy_stations(r.tail, *tail);
        r.tail_height = tail_height;
        ResultsWanted of_the_tail;
        of_the_tail.mistakes = false;
        const WingResults t = compute_results(
            part_taken(r.tail, symmetry_plane(r.stations, r.symmetry_plane)), of_the_tail);
        if (r.checked) {
            find_tail_mistake(r.wing_area, t.wing_area, r.mistakes);
            find_across_plane(r.stations, r.tail, r.symmetry_plane, r.mistakes);
            find_tail_overlap(r.stations, r.tail, r.tail_height, r.mean_aero_chord,
                              r.symmetry_plane, r.mistakes);
            r.marks = mark_mistakes(r.mistakes, n);
        }
        if (r.panels) {
            for (int k = 1; k < r.tail.count; ++k) {
                r.tail_panel[k - 1] = compute_panel_measures(r.tail, k, r.stations);
            }
        }
        r.tail_measures = tail_measures_of(t, r.stations);
        r.canard = is_canard(r);
    }
    r.trim.shown =
        r.stability && (r.sections.typed || r.tail_sections.typed || wanted.trim_lift.has_value());
    r.trim.design = r.trim.shown && wanted.trim_lift.has_value();
    if (r.trim.design) r.trim.design_lift = *wanted.trim_lift;
    if (r.stability) estimate_stability(r, wanted);
    // Before the trim, which is also found at the centre of gravity now.
    r.balance_now = wanted.masses != nullptr;
    if (r.balance_now) compute_now(r, wanted);
    if (r.trim.shown && wanted.method == NeutralPointMethod::lattice) {
        // The lattice of the estimate again, kept from its solve: the balance points are known
        // only now.
        compute_trim(r, lattice_of(lattice_airplane(r, wanted), wanted.lattice_density));
    }
    if (r.trim.shown && wanted.method == NeutralPointMethod::formula) {
        Trim& t = r.trim;
        t.lift_at_zero_angle = t.moment_at_zero_angle = t.zero_lift_angle = kNaN;
        t.trim_angle = t.trim_lift = t.washout_for_trim = t.tail_incidence_for_trim = t.decalage =
            kNaN;
        t.cg_trim_angle = t.cg_trim_lift = kNaN;
        t.trim = t.incidence = t.cg_trim = TrimOutcome::by_formula;
    }
    compute_elliptic_load(r);
    return r;
}

}  // namespace planform
