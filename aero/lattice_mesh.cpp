#include "aero/lattice_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/root_station.hpp"

namespace planform::detail {

namespace {

// A panel as the lattice takes it: spanwise ends y0 < y1, measured from the plane of symmetry,
// with the leading and trailing edges' X there.
struct Panel {
    double y0, le0, te0;
    double y1, le1, te1;
};

bool finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// The panels of one surface on the near side of the plane, from the plane outward. A surface
// typed wholly beyond the plane is its own mirror image on the near side; of a surface with
// stations on both sides only the near side is kept, since the mirror image of that part
// stands beyond (a tail typed from -b to b is the tail from 0 to b).
// The side of the plane a surface is taken on, in the stations' frame: +1 if any of its
// stations lies beyond Y = y_root, else -1 (a surface typed wholly on the far side, as a left
// wing is).
double near_side(const Stations& s, double y_root) {
    for (int i = 0; i < s.count; ++i) {
        if (double{s.y[i]} - y_root > 0) return 1;
    }
    return -1;
}

std::vector<Panel> near_side_panels(const Stations& s, double y_root, double x_origin) {
    const double side = near_side(s, y_root);
    std::vector<Panel> panels;
    for (int i = 0; i + 1 < s.count; ++i) {
        Panel p = {side * (double{s.y[i]} - y_root), double{s.x_le[i]} - x_origin,
                   double{s.x_te[i]} - x_origin,     side * (double{s.y[i + 1]} - y_root),
                   double{s.x_le[i + 1]} - x_origin, double{s.x_te[i + 1]} - x_origin};
        if (!finite(p.y0, p.le0, p.te0) || !finite(p.y1, p.le1, p.te1)) continue;
        if (p.y0 <= 0 && p.y1 <= 0) continue;
        if (p.y0 < 0 || p.y1 < 0) {
            // Across the plane: cut there.
            const double t = p.y0 / (p.y0 - p.y1);
            const double le = p.le0 + t * (p.le1 - p.le0);
            const double te = p.te0 + t * (p.te1 - p.te0);
            if (p.y0 < 0) {
                p = {0, le, te, p.y1, p.le1, p.te1};
            } else {
                p = {p.y0, p.le0, p.te0, 0, le, te};
            }
        }
        if (p.y0 == p.y1) continue;
        if (p.y1 < p.y0) p = {p.y1, p.le1, p.te1, p.y0, p.le0, p.te0};
        panels.push_back(p);
    }
    // In one order however the stations were typed, so that a wing typed tip first gives the
    // same equations in the same order, and the same bits.
    std::stable_sort(panels.begin(), panels.end(), [](const Panel& a, const Panel& b) {
        return a.y0 < b.y0 || (a.y0 == b.y0 && a.y1 < b.y1);
    });
    return panels;
}

// sin x for 0 <= x <= pi/4 by its Taylor series, summed in a fixed order: the C library's
// sine and cosine differ between libraries in the last bit, and the lattice must be the same
// bits wherever it runs (the page's WebAssembly among them). Ten terms leave a remainder
// below x^23 / 23! < 1e-24.
double quarter_sine(double x) {
    const double x2 = x * x;
    double s = 1;
    for (int k = 10; k >= 1; --k) s = 1 - x2 / ((2 * k) * (2 * k + 1)) * s;
    return x * s;
}

// Where the k-th of n divisions of [0, 1] ends (k = 0 to n), or, for k + 1/2, where the
// control points of the k-th stand; cosine spacing, (1 - cos(pi k / n)) / 2 = sin^2(pi k /
// 2n), crowds them toward both ends. The control points on the half angles of the cosine
// rather than at the middle of each division are what keeps the crowded strips at a tip from
// overstating its load: with them the lattice is within a fraction of a percent at a few
// strips.
double division(double k, int n, LatticeSpacing spacing) {
    if (k == n) return 1;
    if (spacing == LatticeSpacing::uniform) return k / n;
    if (2 * k <= n) {
        const double s = quarter_sine(std::numbers::pi / 2 * (k / n));
        return s * s;
    }
    const double s = quarter_sine(std::numbers::pi / 2 * ((n - k) / n));
    return 1 - s * s;
}

// A surface's span on the near side, from its innermost panel end to its outermost, and the
// spacing of its strips over it: y(u) for u from 0 (inboard end) to 1 (outboard end), cosine
// (crowding toward both ends, the tip among them) or even. A surface's strips spread evenly
// in u over its span; a stretch between two stations takes its share of them.
struct SpanMap {
    double inboard = 0, extent = 0;
    LatticeSpacing spacing = LatticeSpacing::cosine;

    double y(double u) const {
        if (!(u < 1)) return inboard + extent;
        if (spacing == LatticeSpacing::uniform) return inboard + extent * u;
        return inboard + extent * division(u, 1, spacing);
    }
    // The u of a Y within the span, by bisection on y(u) (the sine's own inverse would bring
    // the C library's last bits back in): to the last bit of u, the same everywhere.
    double u(double y_at) const {
        const double t = (y_at - inboard) / extent;
        if (!(t > 0)) return 0;
        if (!(t < 1)) return 1;
        if (spacing == LatticeSpacing::uniform) return t;
        double lo = 0, hi = 1;
        for (int i = 0; i < 60; ++i) {
            const double mid = lo + (hi - lo) / 2;
            (division(mid, 1, spacing) < t ? lo : hi) = mid;
        }
        return lo + (hi - lo) / 2;
    }
};

SpanMap span_map(const std::vector<Panel>& panels, LatticeSpacing spacing) {
    SpanMap map;
    map.spacing = spacing;
    if (panels.empty()) return map;
    double inboard = panels.front().y0, outboard = panels.front().y1;
    for (const Panel& p : panels) {
        inboard = std::min(inboard, p.y0);
        outboard = std::max(outboard, p.y1);
    }
    map.inboard = inboard;
    map.extent = outboard - inboard;
    return map;
}

// The fewest strips a stretch between two stations is cut into: with fewer, the crowding
// toward both its ends leaves its control points too far from the strips' middles. But where
// so many stations cut the span that this would give the two surfaces more than
// kStripBudget times the density's strips, fewer, down to one; and where even one a stretch
// is too many (a wing of many panels, an outline followed station by station), strips that
// reach across stations (see spread_columns): so that no airplane costs much more than a few
// of one panel each (the solve's time grows as the cube of the strips).
constexpr int kLeastStrips = 3;
constexpr int kStripBudget = 5;
constexpr int kStretchRuleStations = 10;
constexpr int kSpreadTimes = 2;

// The span cut at every panel end of either surface, in order, each once.
std::vector<double> panel_cuts(const std::vector<Panel>& wing, const std::vector<Panel>& tail) {
    std::vector<double> cuts;
    for (const auto* panels : {&wing, &tail}) {
        for (const Panel& p : *panels) {
            cuts.push_back(p.y0);
            cuts.push_back(p.y1);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A surface's share of strips between lo and hi: what cosine spacing over its whole span puts
// there, rounded up, at most `spanwise`.
int share_of(const SpanMap& map, double lo, double hi, int spanwise) {
    const double share = std::ceil(spanwise * (map.u(hi) - map.u(lo)));
    return share >= spanwise ? spanwise : static_cast<int>(share);
}

// Cuts [lo, hi] into `strips` columns, cosine spacing crowding them toward both ends.
void add_columns(std::vector<LatticeColumn>& columns, double lo, double hi, int strips,
                 LatticeSpacing spacing) {
    double y_a = lo;
    for (int k = 1; k <= strips; ++k) {
        const double y_b = k == strips ? hi : lo + (hi - lo) * division(k, strips, spacing);
        const double y_control = lo + (hi - lo) * division(k - 0.5, strips, spacing);
        columns.push_back({y_a, y_b, y_control});
        y_a = y_b;
    }
}

// Every panel end of either surface cuts the span; each stretch between two neighbouring
// cuts that some panel covers is divided alike for both surfaces, so that their strips share
// edges, with cosine spacing between its two cuts, so that the strips crowd toward every
// station of either surface. A surface of `spanwise` strips gives a stretch the share of them
// that cosine spacing over its whole span puts there (rounded up, and at least `least`
// unless fewer are asked for), so that the stretches toward its tip get more and a wing of
// nine panels costs about what a wing of one does; a stretch takes the larger of the two
// surfaces' shares.
std::vector<LatticeColumn> shared_columns(const std::vector<Panel>& wing,
                                          const std::vector<Panel>& tail, int spanwise, int least,
                                          LatticeSpacing spacing, int& strips_in_all) {
    strips_in_all = 0;
    const SpanMap maps[] = {span_map(wing, spacing), span_map(tail, spacing)};
    const std::vector<Panel>* surfaces[] = {&wing, &tail};
    const std::vector<double> cuts = panel_cuts(wing, tail);
    std::vector<LatticeColumn> columns;
    for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
        const double lo = cuts[j], hi = cuts[j + 1];
        auto covers = [lo, hi](const Panel& p) { return p.y0 <= lo && hi <= p.y1; };
        int strips = 0, surfaces_here = 0;
        for (int s = 0; s < 2; ++s) {
            if (std::none_of(surfaces[s]->begin(), surfaces[s]->end(), covers)) continue;
            ++surfaces_here;
            strips = std::max(strips, share_of(maps[s], lo, hi, spanwise));
            strips = std::max(strips, std::min(least, spanwise));
        }
        strips_in_all += strips * surfaces_here;
        add_columns(columns, lo, hi, strips, spacing);
    }
    return columns;
}

// The panels of a surface that cover the stretch from lo to hi, and the first of them.
int panels_covering(const std::vector<Panel>& panels, double lo, double hi, const Panel*& first) {
    int count = 0;
    first = nullptr;
    for (const Panel& p : panels) {
        if (p.y0 <= lo && hi <= p.y1) {
            if (count++ == 0) first = &p;
        }
    }
    return count;
}

// Whether a strip of one surface may reach across the cut between two neighbouring stretches:
// only where one panel of it ends at the cut and the next begins, with the same leading and
// trailing edges there (a crank, not a step), or where it covers neither.
bool crossable(const std::vector<Panel>& panels, double before_lo, double cut, double after_hi) {
    const Panel* before = nullptr;
    const Panel* after = nullptr;
    const int n_before = panels_covering(panels, before_lo, cut, before);
    const int n_after = panels_covering(panels, cut, after_hi, after);
    if (n_before != n_after || n_before > 1) return false;
    if (n_before == 0 || before == after) return true;
    return before->y1 == cut && after->y0 == cut && before->le1 == after->le0 &&
           before->te1 == after->te0;
}

// The columns where even one strip a stretch would be more than the budget: the span cut only
// where a surface begins or ends, steps, or runs back (where either surface's panels change
// otherwise than at a crank), and each such stretch cut as cosine spacing over each surface's
// whole span shares its strips out (the larger of the two shares, rounded up, at least one),
// crowding them toward the stretch's ends, so that they crowd at the tips and the other
// surface's tip. Within a stretch a strip reaches across the stations between, with its edges
// where the outline stands at its two sides: the outline followed as closely as the density
// follows a straight tip. The two surfaces together have at most about twice the density's
// strips and two for every stretch.
std::vector<LatticeColumn> spread_columns(const std::vector<Panel>& wing,
                                          const std::vector<Panel>& tail, int spanwise,
                                          LatticeSpacing spacing, int& strips_in_all) {
    strips_in_all = 0;
    const SpanMap maps[] = {span_map(wing, spacing), span_map(tail, spacing)};
    const std::vector<Panel>* surfaces[] = {&wing, &tail};
    const std::vector<double> cuts = panel_cuts(wing, tail);
    std::vector<double> kept;
    for (std::size_t j = 0; j < cuts.size(); ++j) {
        const bool end = j == 0 || j + 1 == cuts.size();
        if (end || !crossable(wing, cuts[j - 1], cuts[j], cuts[j + 1]) ||
            !crossable(tail, cuts[j - 1], cuts[j], cuts[j + 1])) {
            kept.push_back(cuts[j]);
        }
    }
    std::vector<LatticeColumn> columns;
    for (std::size_t j = 0; j + 1 < kept.size(); ++j) {
        const double lo = kept[j], hi = kept[j + 1];
        // One surface covers all of the stretch or none of it: its first cut's stretch says.
        const double first_hi = *std::upper_bound(cuts.begin(), cuts.end(), lo);
        int strips = 0, surfaces_here = 0;
        for (int s = 0; s < 2; ++s) {
            const Panel* first = nullptr;
            if (panels_covering(*surfaces[s], lo, first_hi, first) == 0) continue;
            ++surfaces_here;
            strips = std::max({strips, share_of(maps[s], lo, hi, spanwise), 1});
        }
        strips_in_all += strips * surfaces_here;
        add_columns(columns, lo, hi, strips, spacing);
    }
    return columns;
}

// Where a surface's outline stands at y: the panel that holds y (toward its higher Y where
// `upward`, else toward its lower, so that at a station the panel on the strip's side is
// taken), or null.
const Panel* panel_at(const std::vector<Panel>& panels, double y, bool upward) {
    for (const Panel& p : panels) {
        if (upward ? (p.y0 <= y && y < p.y1) : (p.y0 < y && y <= p.y1)) return &p;
    }
    return nullptr;
}

double along(const Panel& p, double y, double v0, double v1) {
    return v0 + (y - p.y0) / (p.y1 - p.y0) * (v1 - v0);
}

// One strip of the surface in column c, its outline at the column's edges from the panels at
// either edge (at_a, at_b), one panel where the column lies within one. Its control points
// stand on its own trapezoid between those edges, as its bound vortices do: where it reaches
// across stations, a jagged outline between them would otherwise put a control point ahead
// of its vortex.
void add_strip(LatticeMesh& mesh, std::size_t c, const Panel& at_a, const Panel& at_b,
               LatticeSurface surface, double z, LatticeSpacing spacing) {
    const int chordwise = mesh.chordwise;
    const LatticeColumn& column = mesh.columns[c];
    LatticeStrip strip;
    strip.surface = surface;
    strip.column = static_cast<int>(c);
    strip.x_le_a = along(at_a, column.y_a, at_a.le0, at_a.le1);
    strip.chord_a = along(at_a, column.y_a, at_a.te0, at_a.te1) - strip.x_le_a;
    strip.x_le_b = along(at_b, column.y_b, at_b.le0, at_b.le1);
    strip.chord_b = along(at_b, column.y_b, at_b.te0, at_b.te1) - strip.x_le_b;
    strip.z = z;
    strip.first_element = static_cast<int>(mesh.elements.size());
    // A strip of no chord, or of one typed back to front, holds no vortex.
    if (!(strip.chord_a + strip.chord_b > 0)) return;
    const int index = static_cast<int>(mesh.strips.size());
    const double y_mid = column.y_control;
    double le_mid, chord_mid;
    if (&at_a == &at_b) {
        le_mid = along(at_a, y_mid, at_a.le0, at_a.le1);
        chord_mid = along(at_a, y_mid, at_a.te0, at_a.te1) - le_mid;
    } else {
        const double t = (y_mid - column.y_a) / (column.y_b - column.y_a);
        le_mid = strip.x_le_a + t * (strip.x_le_b - strip.x_le_a);
        chord_mid = strip.chord_a + t * (strip.chord_b - strip.chord_a);
    }
    for (int k = 0; k < chordwise; ++k) {
        const double f0 = division(k, chordwise, spacing);
        const double f1 = division(k + 1.0, chordwise, spacing);
        const double bound = f0 + (f1 - f0) / 4;
        const double control = f0 + 3 * (f1 - f0) / 4;
        LatticeElement e;
        e.a = {strip.x_le_a + bound * strip.chord_a, column.y_a, z};
        e.b = {strip.x_le_b + bound * strip.chord_b, column.y_b, z};
        e.control = {le_mid + control * chord_mid, y_mid, z};
        e.strip = index;
        mesh.elements.push_back(e);
    }
    mesh.strips.push_back(strip);
}

// A surface's strips panel by panel: in each column within a panel, one strip of it; in a
// column that reaches across stations (see spread_columns), one strip, with the panel where
// it begins.
void add_strips(LatticeMesh& mesh, const std::vector<Panel>& panels, LatticeSurface surface,
                double z, LatticeSpacing spacing) {
    for (const Panel& p : panels) {
        for (std::size_t c = 0; c < mesh.columns.size(); ++c) {
            const LatticeColumn& column = mesh.columns[c];
            if (p.y0 <= column.y_a && column.y_b <= p.y1) {
                add_strip(mesh, c, p, p, surface, z, spacing);
                continue;
            }
            if (!(p.y0 <= column.y_a && column.y_a < p.y1)) continue;
            const Panel* at_b = panel_at(panels, column.y_b, false);
            if (at_b == nullptr) continue;
            add_strip(mesh, c, p, *at_b, surface, z, spacing);
        }
    }
}

}  // namespace

LatticeMesh build_lattice_mesh(const LatticeAirplane& airplane, LatticeDensity density,
                               LatticeSpacing spacing) {
    LatticeMesh mesh;
    mesh.chordwise = std::max(1, density.chordwise);
    const Stations& wing = *airplane.wing;
    if (wing.count < 2) return mesh;
    const int root = root_station(wing);
    mesh.y_root = symmetry_plane(wing, airplane.symmetry_plane);
    mesh.y_side = near_side(wing, mesh.y_root);
    mesh.x_root = double{wing.x_le[root]} - wing.x_le[0];
    const double x_origin = wing.x_le[root];
    const std::vector<Panel> wing_panels = near_side_panels(wing, mesh.y_root, x_origin);
    std::vector<Panel> tail_panels;
    if (airplane.tail != nullptr) {
        tail_panels = near_side_panels(*airplane.tail, mesh.y_root, x_origin);
    }
    const int spanwise = std::max(1, density.spanwise);
    // Surfaces of at most ten stations each (all a wing file held once) go down to one strip
    // a stretch at the least, so that their lattice stays the same to the bit. A surface of
    // more stations, an outline followed station by station, keeps the least strips a stretch
    // or else has strips that reach across its stations: one strip a stretch would put the
    // control points of its crowded strips at their middles, where they overstate the tip's
    // load.
    const bool many_stations =
        wing.count > kStretchRuleStations ||
        (airplane.tail != nullptr && airplane.tail->count > kStretchRuleStations);
    const int fewest = many_stations ? kLeastStrips : 1;
    bool within_budget = false;
    for (int least = kLeastStrips; least >= fewest && !within_budget; --least) {
        int strips = 0;
        mesh.columns = shared_columns(wing_panels, tail_panels, spanwise, least, spacing, strips);
        within_budget = strips <= kStripBudget * spanwise;
    }
    // Strips across stations: twice the density's where the budget holds them, since they no
    // longer crowd at every station, else the density's.
    for (int times = kSpreadTimes; times >= 1 && many_stations && !within_budget; --times) {
        int strips = 0;
        mesh.columns = spread_columns(wing_panels, tail_panels, times * spanwise, spacing, strips);
        within_budget = strips <= kStripBudget * spanwise;
    }
    add_strips(mesh, wing_panels, LatticeSurface::wing, 0, spacing);
    mesh.wing_elements = static_cast<int>(mesh.elements.size());
    if (std::isfinite(airplane.tail_height)) {
        add_strips(mesh, tail_panels, LatticeSurface::tail, airplane.tail_height, spacing);
    }
    return mesh;
}

}  // namespace planform::detail
