#include "geometry/ballast.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace planform {

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A place typed at place_x, at X place_x - origin of the wing's frame.
BallastPlace place_ballast(double mass, double x, double target_x, float place_x, double origin) {
    BallastPlace place;
    place.x = place_x;
    const double move = target_x - x;  // how far the centre of gravity must go, aft positive
    const double lever = (place_x - origin) - target_x;
    if (move == 0) {
        place.outcome = BallastOutcome::not_needed;
        place.mass = 0;
        place.total_mass = static_cast<float>(mass);
        return place;
    }
    place.mass = place.total_mass = kNaN;
    if (lever == 0) {
        place.outcome = BallastOutcome::at_target;
        return place;
    }
    // Ballast pulls the centre of gravity towards itself and never past itself: a place on the
    // centre of gravity's own side of the target, or between the two, cannot bring it there.
    if ((move > 0) != (lever > 0)) {
        place.outcome = BallastOutcome::wrong_side;
        return place;
    }
    const double ballast = mass * move / lever;
    place.outcome = BallastOutcome::mass;
    place.mass = static_cast<float>(ballast);
    place.total_mass = static_cast<float>(mass + ballast);
    return place;
}

}  // namespace

BalanceNow compute_balance_now(const MassTotals& totals, float mac_le, float mac,
                               float neutral_point, const BalanceTarget* target,
                               const float* places, int place_count, double origin) {
    BalanceNow now;
    const double x = totals.moment_x / totals.mass - origin;
    std::memcpy(now.unit, totals.unit, sizeof now.unit);
    now.unit[kMaxMassUnit] = '\0';
    now.total_mass = static_cast<float>(totals.mass);
    now.x = static_cast<float>(x);
    now.has_y = totals.has_y;
    now.y = totals.has_y ? static_cast<float>(totals.moment_y / totals.mass) : 0.0f;
    now.percent = static_cast<float>((x - mac_le) / mac * 100);
    now.static_margin = static_cast<float>((neutral_point - x) / mac * 100);
    now.target_x = now.off = now.off_percent = kNaN;
    if (target == nullptr) return now;
    now.has_target = true;
    now.target = *target;
    double target_x = target->x;
    if (target->range) {
        // The nearer edge: inside the range (edges included) nothing is to be moved.
        target_x = x < target->forward_x ? target->forward_x
                   : x > target->aft_x   ? target->aft_x
                                         : x;
    }
    now.in_range = target_x == x;
    now.target_x = target->range && now.in_range ? kNaN : static_cast<float>(target_x);
    now.off = static_cast<float>(x - target_x);
    now.off_percent = static_cast<float>((x - target_x) / mac * 100);
    now.place_count = std::clamp(place_count, 0, kMaxBallastPlaces);
    for (int i = 0; i < now.place_count; ++i) {
        now.places[i] = place_ballast(totals.mass, x, target_x, places[i], origin);
        now.order[i] = i;
    }
    // Stable, so that places of equal mass, and those that cannot serve, keep the order given.
    const auto serves = [&](int i) {
        return now.places[i].outcome == BallastOutcome::mass ||
               now.places[i].outcome == BallastOutcome::not_needed;
    };
    std::stable_sort(now.order, now.order + now.place_count, [&](int a, int b) {
        if (serves(a) != serves(b)) return serves(a);
        return serves(a) && now.places[a].mass < now.places[b].mass;
    });
    return now;
}

AirplaneBox airplane_box(const Stations& wing, const Stations* tail) {
    const double x0 = wing.x_le[0];
    const double y0 = wing.y[0];
    double x_min = 0, x_max = 0, out = 0, wing_out = 0;
    auto take = [&](const Stations& s, bool of_wing) {
        for (int i = 0; i < s.count; ++i) {
            x_min = std::min({x_min, s.x_le[i] - x0, s.x_te[i] - x0});
            x_max = std::max({x_max, s.x_le[i] - x0, s.x_te[i] - x0});
            const double y = std::fabs(s.y[i] - y0);
            out = std::max(out, y);
            if (of_wing) wing_out = std::max(wing_out, y);
        }
    };
    take(wing, true);
    if (tail != nullptr) take(*tail, false);
    AirplaneBox box;
    box.x_min = static_cast<float>(x_min);
    box.x_max = static_cast<float>(x_max);
    box.y_min = static_cast<float>(-out);
    box.y_max = static_cast<float>(out);
    box.span = static_cast<float>(2 * wing_out);
    return box;
}

bool is_far_from_airplane(float x, float y, const AirplaneBox& box) {
    const double reach = 2.0 * std::fabs(static_cast<double>(box.span));
    const double dx =
        std::max({static_cast<double>(box.x_min) - x, x - static_cast<double>(box.x_max), 0.0});
    const double dy =
        std::max({static_cast<double>(box.y_min) - y, y - static_cast<double>(box.y_max), 0.0});
    return std::hypot(dx, dy) > reach;
}

}  // namespace planform
