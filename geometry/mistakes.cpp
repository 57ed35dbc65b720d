#include "geometry/mistakes.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "geometry/root_station.hpp"

namespace planform {

void find_mistakes(const Stations& stations, WingMistakes& found) {
    const float* y = stations.y;
    const float* x_le = stations.x_le;
    const float* x_te = stations.x_te;
    const int n = stations.count;
    found.count = 0;
    // The direction of the wing as a whole; with no span at all no panel runs against it.
    const double direction = double{y[n - 1]} - y[0];
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const double step = double{y[i]} - y[i - 1];
            if ((direction > 0 && step < 0) || (direction < 0 && step > 0)) {
                found.list[found.count++] = {MistakeKind::panel_runs_back, i, i, y[i - 1], y[i]};
            }
        }
        if (x_te[i] < x_le[i]) {
            found.list[found.count++] = {MistakeKind::trailing_edge_ahead, i + 1, i, 0, 0};
        }
    }
    bool one_y = true;
    for (int i = 1; i < n; ++i) one_y = one_y && y[i] == y[0];
    if (one_y) found.list[found.count++] = {MistakeKind::no_span, n, n - 1, y[0], y[0]};
}

namespace {

// A surface with stations on both sides of the plane, told as kind.
void find_across(const Stations& surface, double plane, bool given, MistakeKind kind,
                 WingMistakes& found) {
    // The side the surface is taken on: where any of its stations lies above the plane, else
    // below.
    double above = 0, below = 0;
    float beyond = 0;
    for (int i = 0; i < surface.count; ++i) {
        const double out = double{surface.y[i]} - plane;
        if (out > above) above = out;
        if (out < below) {
            below = out;
            beyond = surface.y[i];
        }
    }
    if (above > 0 && below < 0) {
        found.list[found.count++] = {kind, given ? 1 : 0, 0, static_cast<float>(plane), beyond};
    }
}

}  // namespace

void find_across_plane(const Stations& wing, const Stations& tail, double plane_given,
                       WingMistakes& found) {
    if (wing.count == 0) return;
    const bool given = !std::isnan(plane_given);
    const double plane = symmetry_plane(wing, plane_given);
    if (given) find_across(wing, plane, given, MistakeKind::wing_across, found);
    find_across(tail, plane, given, MistakeKind::tail_across, found);
}

namespace {

// A stretch of one surface's outline between two Y's, y0 < y1, along which both its edges are
// straight and keep their order: at each end the X of its forward edge and of its aft edge (the
// leading and the trailing edge, or the other way round where the chord is negative).
struct Piece {
    double y0, y1;
    double fore0, aft0, fore1, aft1;
};

// A panel's outline is one piece, or two where its chord changes sign between its stations
// (the edges cross there); a panel of no span has none. Y is taken as mirror - y where mirror
// is finite, the surface's mirror image. Returns the count of pieces put.
int pieces_of_panel(const Stations& s, int i, double mirror, Piece* out) {
    double y0 = s.y[i], y1 = s.y[i + 1];
    double le0 = s.x_le[i], te0 = s.x_te[i], le1 = s.x_le[i + 1], te1 = s.x_te[i + 1];
    if (std::isfinite(mirror)) {
        y0 = mirror - y0;
        y1 = mirror - y1;
    }
    if (y0 == y1) return 0;
    if (y0 > y1) {
        std::swap(y0, y1);
        std::swap(le0, le1);
        std::swap(te0, te1);
    }
    const double c0 = te0 - le0, c1 = te1 - le1;
    if ((c0 < 0 && c1 > 0) || (c0 > 0 && c1 < 0)) {
        // Where the chord, linear in Y, is zero, the two edges meet at one X.
        const double t = c0 / (c0 - c1);
        const double y = y0 + (y1 - y0) * t;
        const double x = le0 + (le1 - le0) * t;
        out[0] = {y0, y, std::fmin(le0, te0), std::fmax(le0, te0), x, x};
        out[1] = {y, y1, x, x, std::fmin(le1, te1), std::fmax(le1, te1)};
        return 2;
    }
    out[0] = {
        y0, y1, std::fmin(le0, te0), std::fmax(le0, te0), std::fmin(le1, te1), std::fmax(le1, te1)};
    return 1;
}

// A straight edge of a piece at y: exactly its end's X at either end, and between them one
// division of sums that are exact for stations of a few digits, so that a point of one
// surface's edge that lies on the other's is found on it, not a rounding off it (a tail whose
// leading edge runs along the wing's trailing edge touches it and does not overlap it).
double edge_at(double y, const Piece& p, double at0, double at1) {
    if (y == p.y0) return at0;
    if (y == p.y1) return at1;
    return (at0 * (p.y1 - y) + at1 * (y - p.y0)) / (p.y1 - p.y0);
}

// A function linear between two Y's, by its values at them.
struct Linear {
    double at0, at1;
};

// Whether two such are positive at some one Y strictly between the ends. Where neither end has
// both positive, that takes one rising through zero as the other falls through it, and the rise
// first: the rising one's zero, at -a0 / (a1 - a0) of the way, before the falling one's, at
// b0 / (b0 - b1), which is a0 b1 < a1 b0 with both denominators positive.
bool positive_together(Linear a, Linear b) {
    if ((a.at0 > 0 && b.at0 > 0) || (a.at1 > 0 && b.at1 > 0)) return true;
    const auto rises = [](Linear f) { return f.at0 <= 0 && f.at1 > 0; };
    const auto falls = [](Linear f) { return f.at0 > 0 && f.at1 <= 0; };
    if (rises(a) && falls(b)) return a.at0 * b.at1 < a.at1 * b.at0;
    if (rises(b) && falls(a)) return b.at0 * a.at1 < b.at1 * a.at0;
    return false;
}

// Whether two pieces hold some area in common between the Y's low and high. At a Y the two
// chords' intervals share more than a point where each edge aft lies behind each edge forward:
// four differences, each linear over the Y's both pieces span. Each is positive along one
// interval of Y, and intervals on a line have a point in common when every two of them do.
bool pieces_overlap(const Piece& a, const Piece& b, double low, double high) {
    const double y0 = std::fmax(std::fmax(a.y0, b.y0), low);
    const double y1 = std::fmin(std::fmin(a.y1, b.y1), high);
    if (!(y0 < y1)) return false;
    const double a_fore[] = {edge_at(y0, a, a.fore0, a.fore1), edge_at(y1, a, a.fore0, a.fore1)};
    const double a_aft[] = {edge_at(y0, a, a.aft0, a.aft1), edge_at(y1, a, a.aft0, a.aft1)};
    const double b_fore[] = {edge_at(y0, b, b.fore0, b.fore1), edge_at(y1, b, b.fore0, b.fore1)};
    const double b_aft[] = {edge_at(y0, b, b.aft0, b.aft1), edge_at(y1, b, b.aft0, b.aft1)};
    const auto behind = [](const double* aft, const double* fore) {
        return Linear{aft[0] - fore[0], aft[1] - fore[1]};
    };
    const Linear apart[] = {behind(a_aft, b_fore), behind(b_aft, a_fore), behind(a_aft, a_fore),
                            behind(b_aft, b_fore)};
    for (int i = 0; i < 4; ++i) {
        for (int j = i; j < 4; ++j) {
            if (!positive_together(apart[i], apart[j])) return false;
        }
    }
    return true;
}

constexpr double kNoMirror = std::numeric_limits<double>::quiet_NaN();
constexpr double kEndless = std::numeric_limits<double>::infinity();

// The wing's outline against the tail's between the Y's low and high of the tail's, the tail
// mirrored in the plane at Y mirror where that is finite.
bool overlap_within(const Stations& wing, const Stations& tail, double mirror, double low,
                    double high) {
    for (int i = 0; i + 1 < wing.count; ++i) {
        Piece w[2];
        const int wing_pieces = pieces_of_panel(wing, i, kNoMirror, w);
        for (int j = 0; j + 1 < tail.count; ++j) {
            Piece t[2];
            const int tail_pieces = pieces_of_panel(tail, j, mirror, t);
            for (int a = 0; a < wing_pieces; ++a) {
                for (int b = 0; b < tail_pieces; ++b) {
                    if (pieces_overlap(w[a], t[b], low, high)) return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

bool outlines_overlap(const Stations& wing, const Stations& tail) {
    return overlap_within(wing, tail, kNoMirror, -kEndless, kEndless);
}

void find_tail_overlap(const Stations& wing, const Stations& tail, float tail_height,
                       float wing_mean_aero_chord, double plane_given, WingMistakes& found) {
    if (wing.count == 0) return;
    // Measured on a sport model's wing with its tail typed inside the wing's outline: below
    // about a tenth of the mean aerodynamic chord the neutral point swings by percents of the
    // chord from one lattice density to the next, as the gap falls below the elements' size;
    // from there up it settles to a tenth of a percent. Overlapping that close, the two plates
    // are most likely one surface typed twice, or a tail typed in the wrong frame.
    const bool near = tail_height == 0 ||
                      std::fabs(tail_height) < kTailNearPlane * std::fabs(wing_mean_aero_chord);
    if (!near) return;
    // The lattice takes the tail on the side of the plane where any of its stations lies
    // beyond it, else on the other, and its mirror image makes the rest of it.
    const double plane = symmetry_plane(wing, plane_given);
    bool above = false;
    for (int i = 0; i < tail.count; ++i) above = above || tail.y[i] > plane;
    const double low = above ? plane : -kEndless;
    const double high = above ? kEndless : plane;
    if (overlap_within(wing, tail, kNoMirror, low, high) ||
        overlap_within(wing, tail, 2 * plane, 2 * plane - high, 2 * plane - low)) {
        found.list[found.count++] = {MistakeKind::tail_overlap, 0, 0, tail_height, 0};
    }
}

void find_tail_mistake(float wing_area, float tail_area, WingMistakes& found) {
    if (std::fabs(tail_area) > std::fabs(wing_area)) {
        found.list[found.count++] = {MistakeKind::tail_larger, 0, 0, wing_area, tail_area};
    }
}

}  // namespace planform
