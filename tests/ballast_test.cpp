// The centre of gravity now and the ballast that moves it, against sums done here by hand:
// each mass found is put back at its place and the centre of gravity recomputed from the
// moments, which must then stand at the target.

#include "geometry/ballast.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace planform;

namespace {

constexpr float kNoNeutralPoint = std::numeric_limits<float>::quiet_NaN();

struct Part {
    double mass, x;
};

MassTotals totals_of(const std::vector<Part>& parts) {
    MassTotals totals;
    for (const Part& part : parts) {
        totals.mass += part.mass;
        totals.moment_x += part.mass * part.x;
    }
    return totals;
}

// The model's centre of gravity with the ballast added, by the moments.
double with_ballast(const std::vector<Part>& parts, double mass, double x) {
    std::vector<Part> all = parts;
    all.push_back({mass, x});
    const MassTotals totals = totals_of(all);
    return totals.moment_x / totals.mass;
}

BalanceTarget point(float x) {
    BalanceTarget target;
    target.x = x;
    return target;
}

BalanceTarget range(float forward, float aft) {
    BalanceTarget target;
    target.range = true;
    target.forward_x = forward;
    target.aft_x = aft;
    return target;
}

TEST(Ballast, TwoPartsBalanceAtTheirMomentsOverTheirMass) {
    // 100 at 0 and 300 at 200: 60000 / 400 = 150; on a MAC from 50, 200 long: 50 %; a neutral
    // point at 130 leaves the centre of gravity 20 behind it, -10 %.
    const std::vector<Part> parts = {{100, 0}, {300, 200}};
    const BalanceNow now = compute_balance_now(totals_of(parts), 50, 200, 130, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(now.total_mass, 400);
    EXPECT_FLOAT_EQ(now.x, 150);
    EXPECT_FLOAT_EQ(now.percent, 50);
    EXPECT_FLOAT_EQ(now.static_margin, -10);
    EXPECT_FALSE(now.has_target);
    EXPECT_FALSE(now.has_y);
    EXPECT_TRUE(std::isnan(now.off));
    const BalanceNow alone =
        compute_balance_now(totals_of(parts), 50, 200, kNoNeutralPoint, nullptr, nullptr, 0);
    EXPECT_TRUE(std::isnan(alone.static_margin));
}

TEST(Ballast, ThreeScalesBalanceAtTheirReadingWeightedMean) {
    // A nose wheel at -40 reading 120, mains at 160 reading 700 and a tail skid at 900 reading
    // 30: (-4800 + 112000 + 27000) / 850.
    const std::vector<Part> scales = {{120, -40}, {700, 160}, {30, 900}};
    const BalanceNow now =
        compute_balance_now(totals_of(scales), 0, 100, kNoNeutralPoint, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(now.x, static_cast<float>((-4800.0 + 112000 + 27000) / 850));
    EXPECT_FLOAT_EQ(now.total_mass, 850);
}

// One place offered, and what it must do.
struct PlaceCase {
    const char* what;
    float target_forward, target_aft;  // equal for one X
    float place;
    BallastOutcome outcome;
    float off;  // the centre of gravity (150) less the X aimed for
};

TEST(Ballast, EachPlaceBringsTheCentreOfGravityToTheTargetOrSaysWhyNot) {
    const std::vector<Part> parts = {{100, 0}, {300, 200}};  // 400 at 150
    const PlaceCase cases[] = {
        {"forward: the target ahead, ballast in the nose", 100, 100, -100, BallastOutcome::mass,
         50},
        {"aft: the target behind, ballast in the tail", 200, 200, 300, BallastOutcome::mass, -50},
        {"a place behind the centre of gravity, the target ahead", 100, 100, 200,
         BallastOutcome::wrong_side, 50},
        {"a place between the two never gets it there", 100, 100, 120, BallastOutcome::wrong_side,
         50},
        {"a place at the target needs an infinite mass", 100, 100, 100, BallastOutcome::at_target,
         50},
        {"already at the one X", 150, 150, -100, BallastOutcome::not_needed, 0},
        {"inside the range", 100, 200, -100, BallastOutcome::not_needed, 0},
        {"on the range's forward edge", 150, 200, 300, BallastOutcome::not_needed, 0},
        {"on the range's aft edge", 100, 150, -100, BallastOutcome::not_needed, 0},
        {"behind the range: to its aft edge", 60, 120, -100, BallastOutcome::mass, 30},
        {"ahead of the range: to its forward edge", 170, 260, 400, BallastOutcome::mass, -20},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BalanceTarget target = c.target_forward == c.target_aft
                                         ? point(c.target_forward)
                                         : range(c.target_forward, c.target_aft);
        const BalanceNow now =
            compute_balance_now(totals_of(parts), 50, 200, kNoNeutralPoint, &target, &c.place, 1);
        ASSERT_EQ(now.place_count, 1);
        const BallastPlace& place = now.places[0];
        EXPECT_EQ(place.outcome, c.outcome);
        EXPECT_FLOAT_EQ(now.off, c.off);
        EXPECT_FLOAT_EQ(now.off_percent, c.off / 200 * 100);
        EXPECT_EQ(now.in_range, c.off == 0);
        // The nearer edge of a range, or the one X.
        const double aimed = 150 - c.off;
        switch (c.outcome) {
            case BallastOutcome::mass:
                EXPECT_GT(place.mass, 0);
                EXPECT_NEAR(with_ballast(parts, place.mass, c.place), aimed, 1e-4);
                EXPECT_FLOAT_EQ(place.total_mass, 400 + place.mass);
                break;
            case BallastOutcome::not_needed:
                EXPECT_EQ(place.mass, 0);
                EXPECT_FLOAT_EQ(place.total_mass, 400);
                break;
            case BallastOutcome::wrong_side:
            case BallastOutcome::at_target:
                EXPECT_TRUE(std::isnan(place.mass));
                EXPECT_TRUE(std::isnan(place.total_mass));
                break;
        }
    }
}

TEST(Ballast, TheHandWorkedMassesAndTheirOrderLeastFirst) {
    // 400 at 150 to 100: at -100, 400 * 50 / 200 = 100; at 0, 400 * 50 / 100 = 200; at 50,
    // 400 * 50 / 50 = 400. Offered as 50, 300 (wrong side), 0, -100, 100 (the target).
    const std::vector<Part> parts = {{100, 0}, {300, 200}};
    const BalanceTarget target = point(100);
    const float places[] = {50, 300, 0, -100, 100};
    const BalanceNow now =
        compute_balance_now(totals_of(parts), 50, 200, kNoNeutralPoint, &target, places, 5);
    EXPECT_FLOAT_EQ(now.places[0].mass, 400);
    EXPECT_EQ(now.places[1].outcome, BallastOutcome::wrong_side);
    EXPECT_FLOAT_EQ(now.places[2].mass, 200);
    EXPECT_FLOAT_EQ(now.places[3].mass, 100);
    EXPECT_EQ(now.places[4].outcome, BallastOutcome::at_target);
    const int order[] = {3, 2, 0, 1, 4};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(now.order[k], order[k]) << k;
}

TEST(Ballast, ALateralLoadGivesItsY) {
    MassTotals totals = totals_of({{100, 0}, {300, 200}});
    totals.moment_y = 100 * -40.0 + 300 * 0.0;
    totals.has_y = true;
    const BalanceNow now =
        compute_balance_now(totals, 0, 100, kNoNeutralPoint, nullptr, nullptr, 0);
    EXPECT_TRUE(now.has_y);
    EXPECT_FLOAT_EQ(now.y, -10);
}

TEST(Ballast, TheUnitIsCarriedToTheAnswers) {
    MassTotals totals = totals_of({{1, 0}});
    const char unit[] = "oz";
    std::copy(unit, unit + sizeof unit, totals.unit);
    const BalanceNow now =
        compute_balance_now(totals, 0, 100, kNoNeutralPoint, nullptr, nullptr, 0);
    EXPECT_STREQ(now.unit, "oz");
}

TEST(Ballast, MorePlacesThanTheRecordHoldsAreLeftOut) {
    const BalanceTarget target = point(100);
    std::vector<float> places(kMaxBallastPlaces + 3, -100.0f);
    const BalanceNow now =
        compute_balance_now(totals_of({{400, 150}}), 0, 100, kNoNeutralPoint, &target,
                            places.data(), static_cast<int>(places.size()));
    EXPECT_EQ(now.place_count, kMaxBallastPlaces);
}

TEST(Ballast, APartIsFarOnlyBeyondTwoSpansOfTheAirplane) {
    // A wing of span 2000 (both halves) from X 0 to 300; its tail reaches X 900. (Stations{}
    // clears every entry: the first station's zeros are its values.)
    Stations wing{};
    wing.count = 2;
    wing.y[1] = 1000;
    wing.x_le[1] = 100;
    wing.x_te[0] = 300;
    wing.x_te[1] = 300;
    Stations tail{};
    tail.count = 2;
    tail.y[1] = 300;
    tail.x_le[0] = tail.x_le[1] = 700;
    tail.x_te[0] = tail.x_te[1] = 900;
    const AirplaneBox box = airplane_box(wing, &tail);
    EXPECT_EQ(box.x_min, 0);
    EXPECT_EQ(box.x_max, 900);
    EXPECT_EQ(box.y_min, -1000);
    EXPECT_EQ(box.y_max, 1000);
    EXPECT_EQ(box.span, 2000);
    EXPECT_FALSE(is_far_from_airplane(-4000, 0, box));
    EXPECT_TRUE(is_far_from_airplane(-4001, 0, box));
    EXPECT_FALSE(is_far_from_airplane(4900, 0, box));
    EXPECT_TRUE(is_far_from_airplane(4901, 0, box));
    EXPECT_TRUE(is_far_from_airplane(0, -5001, box));
    // Diagonally: 3000 and 3000 out of a corner is 4243 away.
    EXPECT_TRUE(is_far_from_airplane(3900, 4000, box));
    EXPECT_FALSE(is_far_from_airplane(2900, 3000, box));
}

}  // namespace
