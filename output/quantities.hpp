#pragma once

#include <cstddef>
#include <cstdint>

#include "model/wing_results.hpp"
#include "numbers/fixed_format.hpp"
#include "numbers/put_text.hpp"
#include "numbers/surface_words.hpp"

namespace planform {

// One table of what is reported of a wing: the text report, the drawing's text, CSV and JSON
// are all written from it and from the record, so a quantity's label, its key for programs
// and its value have one home.

// Which lines of the text report a quantity belongs to.
enum class ReportGroup {
    results,            // the four lines every run prints
    details,            // --details
    balance,            // --balance
    tail,               // the stability estimate's figures of a tail, where there is one
    tail_details,       // --details of a tail, where there is one; in JSON its "tail" object
    lattice_tail,       // the lattice's of a tail (the text only where there is one)
    formula_tail,       // the formulas' of a tail
    stability,          // the stability estimate
    lattice,            // the lattice's own figures
    lattice_details,    // the lattice's density and convergence (the text with --details)
    method,             // the text's line naming how the neutral point was found
    stability_balance,  // the static margin of the balance point asked for
    static_margin,      // the balance point for a static margin
    margin_range,       // the forward and aft balance points for two static margins
    incidence,          // the lattice's figures at zero angle of attack (camber and twist)
    incidence_method,   // the text's line saying the formulas give none of them
    trim,               // the trim about the balance point
    trim_design,        // the design lift coefficient asked for
    trim_wing,          // the washout that trims there, of a flying wing
    trim_tail,          // the tail incidence that trims there, and its decalage
    // The centre of gravity now (--masses), after every other line of the report: its own
    // lines, printed by print_balance_now, never among the option lines.
    balance_now,            // the total mass and where the centre of gravity is now
    balance_now_y,          // its Y, where a part gave one
    balance_now_stability,  // the static margin it gives, with the estimate
    balance_now_target,     // how far it is from the target, with one
    balance_now_trim,       // the trim at it, with the figures of camber and twist
};

// True if the quantity is one of the centre of gravity now's.
inline constexpr bool is_of_balance_now(ReportGroup group) {
    return group == ReportGroup::balance_now || group == ReportGroup::balance_now_y ||
           group == ReportGroup::balance_now_stability ||
           group == ReportGroup::balance_now_target || group == ReportGroup::balance_now_trim;
}

// One reported quantity.
struct ReportedQuantity {
    ReportGroup group;
    const char* key;  // its name for programs: a CSV column, a JSON key
    // Its line in the text report, before the value; nullptr for a quantity that is only
    // part of another line's text (the balance percentage). A line with a tail has the
    // balance percentage between the two.
    const char* label;
    const char* label_tail;
    float (*value)(const WingResults&);
    const char* unit = nullptr;  // after the value in the report, where it has one
    // The percentage a line with a tail names between its label and its tail.
    float (*percent)(const WingResults&) = nullptr;
    // Of the whole wing, both sides: twice a finite value of the side typed may overflow, and
    // is then shown as the report prints it, "inf", where the drawing refuses any other.
    bool whole_wing = false;
    // A line the text report writes in its own words instead of label and value, where set
    // (its label then empty): returns its length, at most kQuantityTextCapacity.
    std::size_t (*text)(const WingResults&, char* out) = nullptr;
    // An X, from the leading edge of station 1 in the record: shown in the frame the outputs
    // are asked for (shown_value), and said from where on its line.
    bool x_position = false;
};
inline constexpr std::size_t kQuantityTextCapacity = 150;

// "The neutral point is found by a vortex lattice of 4 x 12 elements per surface", or "... by
// the formulas".
inline std::size_t put_method_line(const WingResults& r, char* out) {
    const Stability& e = r.estimate;
    if (e.method == NeutralPointMethod::formula) {
        return put_text(out, "The neutral point is found by the formulas");
    }
    std::size_t length = put_text(out, "The neutral point is found by a vortex lattice of ");
    length += put_count(out + length, static_cast<std::uint64_t>(e.lattice_chordwise));
    length += put_text(out + length, " x ");
    length += put_count(out + length, static_cast<std::uint64_t>(e.lattice_spanwise));
    return length + put_text(out + length, " elements per surface");
}

// "The lattice has 124 horseshoes on each side".
inline std::size_t put_horseshoes_line(const WingResults& r, char* out) {
    std::size_t length = put_text(out, "The lattice has ");
    length += put_count(out + length, static_cast<std::uint64_t>(r.estimate.lattice_horseshoes));
    return length + put_text(out + length, " horseshoes on each side");
}

// A figure that is zero reads 0 in every output, never -0: a flat wing's zero-lift angle is
// -0 / a, a sign that says nothing. Only a zero is touched, so no other figure changes a bit.
inline float without_negative_zero(float value) {
    return value == 0 ? 0.0f : value;
}

// The most negative lift coefficient a reason of trim gives as a figure (see put_trim_line).
inline constexpr float kLargestTrimLiftShown = 1000;

// A figure of trim in degrees, or in words why there is none: "LABEL: 2.5 degrees", "LABEL:
// none (unstable: the balance point is behind the neutral point)"; at_cg: the reasons of a
// figure at the centre of gravity now, which name it rather than the balance point. The label
// and the reasons are written about a tail, and name a canard where the airplane has one.
inline std::size_t put_trim_line(const WingResults& r, const char* label, float value,
                                 const char* unit, TrimOutcome outcome, char* out, bool why = true,
                                 bool at_cg = false) {
    const bool canard = r.canard;
    std::size_t length = put_surface_text(out, label, canard);
    if (outcome == TrimOutcome::trims) {
        length += format_fixed(without_negative_zero(value), out + length);
        return length + put_text(out + length, unit);
    }
    length += put_text(out + length, "none");
    // With nothing to trim it, the airplane does trim, at no lift and no angle.
    if (outcome == TrimOutcome::zero_lift) length += put_text(out + length, " at a positive lift");
    if (!why) return length;
    length += put_text(out + length, " (");
    switch (outcome) {
        case TrimOutcome::nose_down: {
            // Washout or a tail's incidence is blamed only where the airplane has some; else
            // the line says where it does trim. The line at the centre of gravity names it
            // already.
            const Trim& t = r.trim;
            length += put_text(out + length, "nose-down at every positive lift");
            if (t.washout || t.tail_incidence) {
                length += put_text(out + length, ": too ");
                if (t.tail_incidence && canard) {
                    length += put_text(out + length,
                                       t.washout ? "much washout or too little " : "little ");
                    length += put_text(out + length, "canard incidence");
                } else {
                    length += put_text(out + length, "much ");
                    if (t.washout) length += put_text(out + length, "washout");
                    if (t.washout && t.tail_incidence) length += put_text(out + length, " or ");
                    if (t.tail_incidence) length += put_text(out + length, "tail incidence");
                }
                if (!at_cg) length += put_text(out + length, " for this balance point");
            } else {
                if (!at_cg) length += put_text(out + length, " at this balance point");
                // Near the neutral point the lift it trims at grows without bound: beyond a
                // figure of four digits the line says so rather than outgrow its capacity.
                const float lift = at_cg ? t.cg_nose_down_lift : t.nose_down_lift;
                if (lift > -kLargestTrimLiftShown) {
                    length += put_text(out + length, ": it trims at a lift coefficient of ");
                    length += format_fixed(lift, out + length);
                } else {
                    length +=
                        put_text(out + length, ": it trims only at a lift coefficient below -1000");
                }
            }
            break;
        }
        case TrimOutcome::zero_lift:
            length += put_text(out + length,
                               "it trims at zero lift, having no camber, twist or "
                               "incidence");
            break;
        case TrimOutcome::unstable:
            length += put_text(out + length, "unstable: the ");
            length += put_text(out + length, at_cg ? "centre of gravity now" : "balance point");
            length += put_text(out + length, " is behind the neutral point");
            break;
        case TrimOutcome::beyond_limits:
            length += put_text(out + length,
                               "none within 30 degrees: twist of an unswept wing moves its load "
                               "along the span, not the chord");
            break;
        case TrimOutcome::unsolved:
            length += put_text(out + length, "the lattice has no answer");
            break;
        case TrimOutcome::no_balance:
            length += put_text(out + length, "no balance point: give -b or -m");
            break;
        case TrimOutcome::margin_range:
            length += put_text(out + length,
                               "a range of margins is not one balance point: give -b, or a "
                               "single -m P");
            break;
        case TrimOutcome::by_formula:
        case TrimOutcome::trims:
            length += put_text(out + length, "found only by the lattice");
            break;
    }
    return length + put_text(out + length, ")");
}

// A mass in the unit the masses were given in: the value, a blank and the unit, or the value
// alone where none was given.
inline std::size_t put_mass(char* out, const BalanceNow& now, float mass) {
    std::size_t length = format_fixed(mass, out);
    if (now.unit[0] == '\0') return length;
    out[length++] = ' ';
    return length + put_text(out + length, now.unit);
}

// "The total mass is: 1000.000000 g".
inline std::size_t put_total_mass_line(const WingResults& r, char* out) {
    const std::size_t length = put_text(out, "The total mass is: ");
    return length + put_mass(out + length, r.now, r.now.total_mass);
}

// In the order the text report prints them and the formats for programs carry them.
inline constexpr ReportedQuantity kReportedQuantities[] = {
    {ReportGroup::results, "area", "The area of the wing is: ", nullptr,
     [](const WingResults& r) { return r.wing_area; }},
    {ReportGroup::results, "mean_aero_center", "The mean aerodynamic center is: ", nullptr,
     [](const WingResults& r) { return r.mean_aero_center; }, nullptr, nullptr, false, nullptr,
     true},
    {ReportGroup::results, "mean_aero_chord", "The mean aerodynamic chord is: ", nullptr,
     [](const WingResults& r) { return r.mean_aero_chord; }},
    {ReportGroup::results, "mean_chord", "The mean chord is: ", nullptr,
     [](const WingResults& r) { return r.mean_chord; }},
    {ReportGroup::details, "span", "The span is: ", nullptr,
     [](const WingResults& r) { return r.measures.span; }},
    {ReportGroup::details, "whole_area", "The area of the whole wing (both sides) is: ", nullptr,
     [](const WingResults& r) { return r.measures.whole_area; }, nullptr, nullptr, true},
    {ReportGroup::details, "whole_span", "The span of the whole wing is: ", nullptr,
     [](const WingResults& r) { return r.measures.whole_span; }, nullptr, nullptr, true},
    {ReportGroup::details, "aspect_ratio", "The aspect ratio of the whole wing is: ", nullptr,
     [](const WingResults& r) { return r.measures.aspect_ratio; }},
    {ReportGroup::details, "taper_ratio", "The taper ratio is: ", nullptr,
     [](const WingResults& r) { return r.measures.taper_ratio; }},
    {ReportGroup::details, "mean_aero_chord_y", "The mean aerodynamic chord is at Y: ", nullptr,
     [](const WingResults& r) { return r.measures.mean_aero_chord_y; }},
    {ReportGroup::details, "mean_aero_chord_le",
     "The leading edge of the mean aerodynamic chord is at X: ", nullptr,
     [](const WingResults& r) { return r.measures.mean_aero_chord_le; }, nullptr, nullptr, false,
     nullptr, true},
    {ReportGroup::details, "sweep_le", "The sweep of the leading edge is: ", nullptr,
     [](const WingResults& r) { return r.measures.sweep_le; }, " degrees"},
    {ReportGroup::details, "sweep_quarter_chord", "The sweep of the quarter-chord line is: ",
     nullptr, [](const WingResults& r) { return r.measures.sweep_quarter_chord; }, " degrees"},
    {ReportGroup::details, "sweep_half_chord", "The sweep of the half-chord line is: ", nullptr,
     [](const WingResults& r) { return r.measures.sweep_half_chord; }, " degrees"},
    {ReportGroup::details, "sweep_te", "The sweep of the trailing edge is: ", nullptr,
     [](const WingResults& r) { return r.measures.sweep_te; }, " degrees"},
    {ReportGroup::balance, "balance_percent", nullptr, nullptr,
     [](const WingResults& r) { return r.balance_percent; }},
    {ReportGroup::balance, "balance_x", "The balance point at ",
     "% of the mean aerodynamic chord is at X: ",
     [](const WingResults& r) { return r.measures.balance_x; }, nullptr,
     [](const WingResults& r) { return r.balance_percent; }, false, nullptr, true},
    {ReportGroup::tail, "tail_area", "The area of the tail is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.area; }},
    {ReportGroup::tail, "tail_mean_aero_chord", "The mean aerodynamic chord of the tail is: ",
     nullptr, [](const WingResults& r) { return r.tail_measures.mean_aero_chord; }},
    {ReportGroup::tail, "tail_mean_aero_center", "The mean aerodynamic center of the tail is: ",
     nullptr, [](const WingResults& r) { return r.tail_measures.mean_aero_center; }, nullptr,
     nullptr, false, nullptr, true},
    // The tail's own measures, its key in the "tail" object; the first three are the three
    // above, the same values of the record under the object's names, their lines printed there.
    {ReportGroup::tail_details, "area", nullptr, nullptr,
     [](const WingResults& r) { return r.tail_measures.area; }},
    {ReportGroup::tail_details, "mean_aero_chord", nullptr, nullptr,
     [](const WingResults& r) { return r.tail_measures.mean_aero_chord; }},
    {ReportGroup::tail_details, "mean_aero_center", nullptr, nullptr,
     [](const WingResults& r) { return r.tail_measures.mean_aero_center; }, nullptr, nullptr, false,
     nullptr, true},
    {ReportGroup::tail_details, "span", "The span of the tail is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.span; }},
    {ReportGroup::tail_details, "aspect_ratio", "The aspect ratio of the whole tail is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.aspect_ratio; }},
    {ReportGroup::tail_details, "taper_ratio", "The taper ratio of the tail is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.taper_ratio; }},
    {ReportGroup::tail_details, "mean_aero_chord_y",
     "The mean aerodynamic chord of the tail is at Y: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.mean_aero_chord_y; }},
    {ReportGroup::tail_details, "mean_aero_chord_le",
     "The leading edge of the mean aerodynamic chord of the tail is at X: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.mean_aero_chord_le; }, nullptr, nullptr,
     false, nullptr, true},
    {ReportGroup::tail_details, "sweep_le", "The sweep of the tail's leading edge is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.sweep_le; }, " degrees"},
    {ReportGroup::tail_details, "sweep_quarter_chord",
     "The sweep of the tail's quarter-chord line is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.sweep_quarter_chord; }, " degrees"},
    {ReportGroup::tail_details, "sweep_half_chord", "The sweep of the tail's half-chord line is: ",
     nullptr, [](const WingResults& r) { return r.tail_measures.sweep_half_chord; }, " degrees"},
    {ReportGroup::tail_details, "sweep_te", "The sweep of the tail's trailing edge is: ", nullptr,
     [](const WingResults& r) { return r.tail_measures.sweep_te; }, " degrees"},
    {ReportGroup::tail, "tail_volume", "The tail volume is: ", nullptr,
     [](const WingResults& r) { return r.estimate.tail_volume; }},
    {ReportGroup::lattice_tail, "tail_height", "The height of the tail above the wing is: ",
     nullptr, [](const WingResults& r) { return r.tail_height; }},
    {ReportGroup::lattice, "lift_slope", "The lift slope of the airplane is: ", nullptr,
     [](const WingResults& r) { return r.estimate.lift_slope; }, " per radian"},
    {ReportGroup::stability, "wing_lift_slope", "The lift slope of the wing is: ", nullptr,
     [](const WingResults& r) { return r.estimate.wing_lift_slope; }, " per radian"},
    {ReportGroup::formula_tail, "tail_lift_slope", "The lift slope of the tail is: ", nullptr,
     [](const WingResults& r) { return r.estimate.tail_lift_slope; }, " per radian"},
    {ReportGroup::tail, "downwash_gradient", "The downwash at the tail is: ", nullptr,
     [](const WingResults& r) { return r.estimate.downwash_gradient; },
     " per unit angle of attack"},
    {ReportGroup::lattice, "span_efficiency", "The span efficiency of the wing is: ", nullptr,
     [](const WingResults& r) { return r.estimate.span_efficiency; }},
    {ReportGroup::method, "method", "", nullptr,
     [](const WingResults& r) { return static_cast<float>(r.estimate.method); }, nullptr, nullptr,
     false, put_method_line},
    {ReportGroup::lattice_details, "moment_slope",
     "The pitching moment slope about the first leading edge is: ", nullptr,
     [](const WingResults& r) { return r.estimate.moment_slope; }, " per radian"},
    {ReportGroup::lattice_details, "lattice_chordwise", nullptr, nullptr,
     [](const WingResults& r) { return static_cast<float>(r.estimate.lattice_chordwise); }},
    {ReportGroup::lattice_details, "lattice_spanwise", nullptr, nullptr,
     [](const WingResults& r) { return static_cast<float>(r.estimate.lattice_spanwise); }},
    {ReportGroup::lattice_details, "lattice_horseshoes", "", nullptr,
     [](const WingResults& r) { return static_cast<float>(r.estimate.lattice_horseshoes); },
     nullptr, nullptr, false, put_horseshoes_line},
    {ReportGroup::lattice_details, "neutral_point_change",
     "At half the density the neutral point moves by: ", nullptr,
     [](const WingResults& r) { return r.estimate.neutral_point_change; },
     "% of the mean aerodynamic chord"},
    {ReportGroup::lattice_details, "lift_slope_change",
     "At half the density the lift slope moves by: ", nullptr,
     [](const WingResults& r) { return r.estimate.lift_slope_change; }, "%"},
    {ReportGroup::stability, "neutral_point", "The neutral point is at X: ", nullptr,
     [](const WingResults& r) { return r.estimate.neutral_point; }, nullptr, nullptr, false,
     nullptr, true},
    {ReportGroup::stability, "neutral_point_percent", "The neutral point is at ", nullptr,
     [](const WingResults& r) { return r.estimate.neutral_point_percent; },
     "% of the mean aerodynamic chord"},
    {ReportGroup::stability_balance, "static_margin_at_balance",
     "The static margin at the balance point is: ", nullptr,
     [](const WingResults& r) { return r.estimate.static_margin_percent; }, "%"},
    {ReportGroup::static_margin, "static_margin_asked", nullptr, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin; }},
    {ReportGroup::static_margin, "static_margin_x", "The balance point for a static margin of ",
     "% is at X: ", [](const WingResults& r) { return r.estimate.static_margin_x; }, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin; }, false, nullptr, true},
    {ReportGroup::margin_range, "static_margin_forward", nullptr, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin_forward; }},
    {ReportGroup::margin_range, "static_margin_forward_x",
     "The forward balance point for a static margin of ", "% is at X: ",
     [](const WingResults& r) { return r.estimate.static_margin_forward_x; }, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin_forward; }, false, nullptr, true},
    {ReportGroup::margin_range, "static_margin_aft", nullptr, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin_aft; }},
    {ReportGroup::margin_range, "static_margin_aft_x",
     "The aft balance point for a static margin of ",
     "% is at X: ", [](const WingResults& r) { return r.estimate.static_margin_aft_x; }, nullptr,
     [](const WingResults& r) { return r.estimate.static_margin_aft; }, false, nullptr, true},
    {ReportGroup::incidence_method, "incidence_method", "", nullptr,
     [](const WingResults&) { return 0.0f; }, nullptr, nullptr, false,
     [](const WingResults&, char* out) {
         return put_text(out,
                         "The lift at zero angle of attack and the trim are found only by the "
                         "lattice");
     }},
    {ReportGroup::incidence, "lift_at_zero_angle",
     "The lift coefficient at zero angle of attack is: ", nullptr,
     [](const WingResults& r) { return r.trim.lift_at_zero_angle; }},
    {ReportGroup::incidence, "moment_at_zero_angle",
     "The moment coefficient at zero angle about the first leading edge is: ", nullptr,
     [](const WingResults& r) { return r.trim.moment_at_zero_angle; }},
    {ReportGroup::incidence, "zero_lift_angle", "The zero-lift angle of the airplane is: ", nullptr,
     [](const WingResults& r) { return r.trim.zero_lift_angle; }, " degrees"},
    {ReportGroup::trim, "trim_angle", "", nullptr,
     [](const WingResults& r) { return r.trim.trim_angle; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The angle of attack at trim is: ", r.trim.trim_angle, " degrees",
                              r.trim.trim, out);
     }},
    {ReportGroup::trim, "trim_lift", "", nullptr,
     [](const WingResults& r) { return r.trim.trim_lift; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The lift coefficient at trim is: ", r.trim.trim_lift, "",
                              r.trim.trim, out, false);
     }},
    {ReportGroup::trim_design, "design_lift", "The design lift coefficient is: ", nullptr,
     [](const WingResults& r) { return r.trim.design_lift; }},
    {ReportGroup::trim_wing, "washout_for_trim", "", nullptr,
     [](const WingResults& r) { return r.trim.washout_for_trim; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(
             r, "The washout that trims at the design lift is: ", r.trim.washout_for_trim,
             " degrees at the tip", r.trim.incidence, out);
     }},
    {ReportGroup::trim_tail, "tail_incidence_for_trim", "", nullptr,
     [](const WingResults& r) { return r.trim.tail_incidence_for_trim; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The tail incidence that trims at the design lift is: ",
                              r.trim.tail_incidence_for_trim, " degrees", r.trim.incidence, out);
     }},
    {ReportGroup::trim_tail, "decalage", "", nullptr,
     [](const WingResults& r) { return r.trim.decalage; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The decalage, the wing root's incidence less the tail's, is: ",
                              r.trim.decalage, " degrees", r.trim.incidence, out, false);
     }},
    {ReportGroup::balance_now, "total_mass", "", nullptr,
     [](const WingResults& r) { return r.now.total_mass; }, nullptr, nullptr, false,
     put_total_mass_line},
    {ReportGroup::balance_now, "cg_x", "The centre of gravity now is at X: ", nullptr,
     [](const WingResults& r) { return r.now.x; }, nullptr, nullptr, false, nullptr, true},
    {ReportGroup::balance_now_y, "cg_y", "The centre of gravity now is at Y: ", nullptr,
     [](const WingResults& r) { return r.now.y; }},
    {ReportGroup::balance_now, "cg_percent", "The centre of gravity now is at ", nullptr,
     [](const WingResults& r) { return r.now.percent; }, "% of the mean aerodynamic chord"},
    {ReportGroup::balance_now_stability, "cg_static_margin",
     "The static margin at the centre of gravity now is: ", nullptr,
     [](const WingResults& r) { return r.now.static_margin; }, "%"},
    // How far it is from the target, positive behind it: a sentence of its own in the report.
    {ReportGroup::balance_now_target, "cg_off", nullptr, nullptr,
     [](const WingResults& r) { return r.now.off; }},
    {ReportGroup::balance_now_target, "cg_off_percent", nullptr, nullptr,
     [](const WingResults& r) { return r.now.off_percent; }},
    // After the ballast's lines in the report (print_balance_now).
    {ReportGroup::balance_now_trim, "cg_trim_angle", "", nullptr,
     [](const WingResults& r) { return r.trim.cg_trim_angle; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The angle of attack at trim at the centre of gravity now is: ",
                              r.trim.cg_trim_angle, " degrees", r.trim.cg_trim, out, true, true);
     }},
    {ReportGroup::balance_now_trim, "cg_trim_lift", "", nullptr,
     [](const WingResults& r) { return r.trim.cg_trim_lift; }, nullptr, nullptr, false,
     [](const WingResults& r, char* out) {
         return put_trim_line(r, "The lift coefficient at trim at the centre of gravity now is: ",
                              r.trim.cg_trim_lift, "", r.trim.cg_trim, out, false, true);
     }},
};

// One measure of a panel: its key for programs, its column's head in the text table, its
// value.
struct PanelQuantity {
    const char* key;
    const char* head;
    float (*value)(const PanelMeasures&);
    bool x_position = false;  // an X from the leading edge of station 1, as above
};

// In the order of the text table's columns and of the formats for programs, after the
// panel's number.
inline constexpr PanelQuantity kPanelQuantities[] = {
    {"span", "span", [](const PanelMeasures& p) { return p.span; }},
    {"area", "area", [](const PanelMeasures& p) { return p.area; }},
    {"taper_ratio", "taper", [](const PanelMeasures& p) { return p.taper_ratio; }},
    {"mean_aero_chord", "MAC", [](const PanelMeasures& p) { return p.mean_aero_chord; }},
    {"mean_aero_chord_y", "MAC Y", [](const PanelMeasures& p) { return p.mean_aero_chord_y; }},
    {"mean_aero_chord_le", "MAC LE", [](const PanelMeasures& p) { return p.mean_aero_chord_le; },
     true},
    {"sweep_le", "sweep LE", [](const PanelMeasures& p) { return p.sweep_le; }},
    {"sweep_quarter_chord", "sweep c/4",
     [](const PanelMeasures& p) { return p.sweep_quarter_chord; }},
    {"sweep_half_chord", "sweep c/2", [](const PanelMeasures& p) { return p.sweep_half_chord; }},
    {"sweep_te", "sweep TE", [](const PanelMeasures& p) { return p.sweep_te; }},
};

// An X of the record, from the leading edge of station 1, as the outputs show it: the same, or,
// in the frame typed, from the origin the stations were typed from (the stations' own values,
// the AVL file's frame). The one conversion every output makes, in double and then rounded to a
// single as the record's values are.
inline float shown_x(const WingResults& results, float x) {
    if (results.x_frame != XFrame::typed) return x;
    return static_cast<float>(double{results.stations.x_le[0]} + x);
}
inline float shown_value(const ReportedQuantity& quantity, const WingResults& results) {
    const float value = quantity.value(results);
    return without_negative_zero(quantity.x_position ? shown_x(results, value) : value);
}
inline float shown_value(const PanelQuantity& quantity, const PanelMeasures& panel,
                         const WingResults& results) {
    const float value = quantity.value(panel);
    return without_negative_zero(quantity.x_position ? shown_x(results, value) : value);
}

// Where an X line says it is measured from, after its value: in words a builder can measure
// from.
inline const char* x_origin_words(const WingResults& results) {
    return results.x_frame == XFrame::typed ? " from the origin the stations were typed from"
                                            : " behind the leading edge of station 1";
}

// True if the quantity is a tail's figure, which a wing without a tail has none of.
inline bool is_of_a_tail(ReportGroup group) {
    return group == ReportGroup::tail || group == ReportGroup::formula_tail ||
           group == ReportGroup::lattice_tail;
}

// True if the quantity is reported for this wing, in the formats for programs: the balance
// only when it was asked for, the estimate's figures when it was made (a tail's NaN without
// a tail, so that every wing of a run has the same columns).
inline bool is_reported(const ReportedQuantity& quantity, const WingResults& results) {
    switch (quantity.group) {
        case ReportGroup::results:
        case ReportGroup::details:
            return true;
        case ReportGroup::balance:
            return results.balance;
        case ReportGroup::tail:
        case ReportGroup::stability:
            return results.stability;
        case ReportGroup::tail_details:  // in JSON as an object of its own, in CSV not at all
            return false;
        case ReportGroup::formula_tail:
            return results.stability && results.estimate.method == NeutralPointMethod::formula;
        case ReportGroup::lattice_tail:
        case ReportGroup::lattice:
        case ReportGroup::lattice_details:
            return results.stability && results.estimate.method == NeutralPointMethod::lattice;
        case ReportGroup::method:
            return false;  // a line of words: the other columns say which
        case ReportGroup::stability_balance:
            return results.stability && results.balance;
        case ReportGroup::static_margin:
            return results.stability && results.static_margin;
        case ReportGroup::margin_range:
            return results.stability && results.estimate.margin_range;
        case ReportGroup::incidence_method:
            return false;  // a line of words: the figures are null
        case ReportGroup::incidence:
            return results.trim.shown;
        case ReportGroup::trim:
            return results.trim.shown && results.trim.trim != TrimOutcome::no_balance;
        case ReportGroup::trim_design:
        case ReportGroup::trim_wing:
        case ReportGroup::trim_tail:
            return results.trim.shown && results.trim.design;
        case ReportGroup::balance_now:
            return results.balance_now;
        case ReportGroup::balance_now_y:
            return results.balance_now && results.now.has_y;
        case ReportGroup::balance_now_stability:
            return results.balance_now && results.stability;
        case ReportGroup::balance_now_target:
            return results.balance_now && results.now.has_target;
        case ReportGroup::balance_now_trim:
            return results.balance_now && results.trim.shown;
    }
    return false;
}

// True if the text report prints the quantity for this wing: as for programs, but a tail's
// lines only where there is a tail.
// A tail's details, with --details, only where there is a tail.
inline bool is_printed(const ReportedQuantity& quantity, const WingResults& results) {
    if (quantity.group == ReportGroup::tail_details) return results.has_tail;
    // By the formulas, one line says there are none of the lattice's figures of trim.
    const bool by_formula = results.trim.trim == TrimOutcome::by_formula;
    if (quantity.group == ReportGroup::incidence_method) return results.trim.shown && by_formula;
    switch (quantity.group) {
        case ReportGroup::incidence:
        case ReportGroup::trim:
        case ReportGroup::trim_design:
        case ReportGroup::balance_now_trim:
            return !by_formula && is_reported(quantity, results);
        case ReportGroup::trim_wing:
            return !by_formula && !results.has_tail && is_reported(quantity, results);
        case ReportGroup::trim_tail:
            return !by_formula && results.has_tail && is_reported(quantity, results);
        default:
            break;
    }
    if (quantity.group == ReportGroup::method) return results.stability;
    return is_reported(quantity, results) && (!is_of_a_tail(quantity.group) || results.has_tail);
}

// True if the drawing's text shows the quantity: every line the report prints of the wing with
// every detail asked for, the whole wing's and the tail's details too, so that the drawing kept
// alone says all the report would.
inline bool is_drawn(const ReportedQuantity& quantity, const WingResults& results) {
    return is_printed(quantity, results);
}

}  // namespace planform
