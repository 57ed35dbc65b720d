// The labels beside the wing and their lines to the marks on its mean aerodynamic chord: the
// balance point, the neutral point, the balance point for a margin and the range, in words.

#include "drawing/page_answers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numbers/shortest_format.hpp"
#include "tests/support/page_checks.hpp"
#include "tests/support/stations.hpp"

using namespace planform;

namespace {

// Where each mark beside the wing's chord stands and what its label says: the balance point,
// the neutral point and the balance point for the margin at the record's X, which the
// percentages the report gives put at the same places along the chord; their lines from the
// labels across the root chord to the mean aerodynamic chord.
TEST(PageAnswers, TheMarksBesideTheChordAtTheRecordsFiguresAndNamedInWords) {
    for (const TailedWing& typed : kTailedWings) {
        SCOPED_TRACE(typed.name);
        const WingResults wing = with_tail(typed);
        const PageLayout page = page_of(wing);
        const Frame& f = page.frame;
        const double x0 = wing.stations.x_le[0];
        const double chord_le = x0 + wing.measures.mean_aero_chord_le;
        const double mac = wing.mean_aero_chord;
        const bool margin = !std::isnan(typed.margin);
        ASSERT_EQ(page.answer_count, margin ? 3 : 2);
        EXPECT_EQ(page.answers[0].kind, Answer::balance);
        EXPECT_NEAR(page.answers[0].at, f.down(x0 + wing.measures.balance_x), 1e-9);
        EXPECT_NEAR(page.answers[0].at, f.down(chord_le + 0.30 * mac), 1e-3);
        EXPECT_EQ(page.answers[1].kind, Answer::neutral_point);
        EXPECT_NEAR(page.answers[1].at, f.down(x0 + wing.estimate.neutral_point), 1e-9);
        EXPECT_NEAR(page.answers[1].at,
                    f.down(chord_le + wing.estimate.neutral_point_percent / 100.0 * mac), 1e-3);
        EXPECT_EQ(page.neutral_point, page.answers[1].at);
        // Unstable where the neutral point stands ahead of the balance point at 30 %.
        const bool unstable = wing.estimate.static_margin_percent < 0;
        std::vector<std::string> expected = {
            unstable ? "balance 30 %, unstable" : "balance 30 %",
            "neutral point " + one_decimal(wing.estimate.neutral_point_percent) + " %"};
        if (margin) {
            EXPECT_EQ(page.answers[2].kind, Answer::margin_balance);
            EXPECT_NEAR(page.answers[2].at,
                        page.answers[1].at - typed.margin / 100.0 * mac * f.scale, 1e-3);
            char percent[32];
            percent[format_percentage(typed.margin, percent)] = '\0';
            expected.push_back("balance for " + std::string(percent) + " % static margin");
        }
        EXPECT_EQ(answer_words(page), expected);
        // The root is station 1, at the left: each line runs from beyond it across it to the
        // chord (or the mark just past it), at the height it marks, or apart from another
        // line as close, and at that height again on the way into its mark.
        EXPECT_TRUE(page.labels_left);
        const double root = f.across(wing.stations.y[0]);
        for (int i = 0; i < page.answer_count; ++i) {
            const AnswerLine line = answer_line(page, page.answers[i]);
            const int last = line.count - 1;
            EXPECT_LT(line.x[1], root);
            EXPECT_GE(line.x[last], page.chord.across);
            EXPECT_EQ(line.y[1], page.answers[i].run);
            EXPECT_EQ(line.y[last - 1], page.answers[i].at);
            EXPECT_EQ(line.y[last], page.answers[i].at);
            EXPECT_EQ(line.count, page.answers[i].run == page.answers[i].at ? 3 : 5);
        }
    }
}

// The wing's outline where it stands at the page position across (the side typed, or the
// other half): the page heights of its forward and its aft edge there; false where it does
// not stand there.
bool outline_at(const PageLayout& page, const Stations& s, bool mirrored, double across,
                double& fore, double& aft) {
    const Frame& f = page.frame;
    for (int k = 1; k < s.count; ++k) {
        double y0 = s.y[k - 1], y1 = s.y[k];
        if (mirrored) {
            y0 = 2 * page.mirror_y - y0;
            y1 = 2 * page.mirror_y - y1;
        }
        const double p = f.across(y0), q = f.across(y1);
        if (p == q || across < std::min(p, q) || across > std::max(p, q)) continue;
        const double t = (across - p) / (q - p);
        const double le = f.down(s.x_le[k - 1] + t * (double{s.x_le[k]} - s.x_le[k - 1]));
        const double te = f.down(s.x_te[k - 1] + t * (double{s.x_te[k]} - s.x_te[k - 1]));
        fore = std::min(le, te);
        aft = std::max(le, te);
        return true;
    }
    return false;
}

// Lines that mean different things stand apart. On a pointed tip the balance point at 30 %
// and the neutral point stand 3 pixels apart; a wing of aspect ratio 20 puts three marks
// within 4 pixels of one another in a wing some 20 deep, and with both halves its lines cross
// the other half too. Every line's run across the wing, from the turn after its label to the
// turn before the marks beside the chord, stands 5 pixels or more from every other's (a solid
// and a dashed line 1.5 wide so read as two); it leaves its label outside the wing's outline;
// where every mark lies inside that outline, the runs stay inside it, 3 pixels or more off its
// edges' middles (edges 2 wide); and every line ends level at the height it marks, its label
// and everything else apart and clear.
TEST(PageAnswers, LinesThatMeanDifferentThingsStandApart) {
    constexpr double kApart = 5, kOffEdges = 3;
    const struct {
        const char* name;
        const char* wing;
        float balance, margin;  // the margin: none if NaN
    } cases[] = {
        {"a pointed tip, a margin", "1 0 0 300 500 300 300", 30, 10},
        {"a pointed tip, the neutral point", "1 0 0 300 500 300 300", 25, kNoMargin},
        {"aspect ratio 20", "1 0 0 100 1000 0 80", 30, 10},
        {"aspect ratio 20 typed tip first", "1 1000 0 80 0 0 100", 30, 10},
        {"aspect ratio 20 typed to the left, labels right", "1 0 0 100 -1000 0 80", 30, 10},
        {"a pointed tip typed to the left", "1 0 0 300 -500 300 300", 30, 10},
        {"aspect ratio 40, swept", "1 0 0 100 2000 300 350", 26, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsWanted wanted;
        wanted.stability = true;
        wanted.balance_percent = c.balance;
        if (!std::isnan(c.margin)) wanted.static_margin = c.margin;
        const WingResults wing = compute_results(stations_of(c.wing), wanted);
        for (const bool both_halves : {false, true}) {
            for (const double width : {0.0, 330.0, kNarrowest, 960.0}) {
                SCOPED_TRACE(testing::Message()
                             << "both halves " << both_halves << ", width " << width);
                DrawingRequest request = for_width(width);
                request.both_halves = both_halves;
                const PageLayout page = lay_out_page(wing, request);
                ASSERT_GE(page.answer_count, 2);
                const double side = page.labels_left ? 1 : -1;
                struct Run {
                    double from, to, y;
                };
                std::vector<Run> runs;
                bool marks_inside = true;
                for (int i = 0; i < page.answer_count; ++i) {
                    const AnswerMark& mark = page.answers[i];
                    const AnswerLine line = answer_line(page, mark);
                    const int last = line.count - 1;
                    ASSERT_TRUE(line.count == 3 || line.count == 5);
                    EXPECT_EQ(line.y[last], mark.at);
                    EXPECT_EQ(line.y[last - 1], mark.at);
                    // Level across the wing, and on towards the chord.
                    EXPECT_EQ(line.y[1], line.y[2]);
                    EXPECT_GT(side * (line.x[2] - line.x[1]), 0);
                    for (int j = 1; j < line.count; ++j) {
                        EXPECT_GE(side * (line.x[j] - line.x[j - 1]), 0) << "point " << j;
                    }
                    // The part that leaves the label stands off the wing, either half.
                    for (int j = 0; j < 2; ++j) {
                        double fore, aft;
                        EXPECT_FALSE(outline_at(page, wing.stations, false, line.x[j], fore, aft));
                        if (both_halves) {
                            EXPECT_FALSE(
                                outline_at(page, wing.stations, true, line.x[j], fore, aft));
                        }
                    }
                    const double run_end =
                        line.count == 5 ? line.x[2] : page.chord.across - side * kMarksNear;
                    runs.push_back(
                        {std::min(line.x[1], run_end), std::max(line.x[1], run_end), line.y[1]});
                }
                // The outline along the runs' way: where it holds every mark and room for the
                // runs between its edges, they are to stay inside it.
                constexpr int kSamples = 200;
                double band_fore = -1e300, band_aft = 1e300;
                for (int k = 0; k <= kSamples; ++k) {
                    const double x = runs[0].from + (runs[0].to - runs[0].from) * k / kSamples;
                    for (const bool mirrored : {false, true}) {
                        double fore, aft;
                        if ((mirrored && !both_halves) ||
                            !outline_at(page, wing.stations, mirrored, x, fore, aft)) {
                            continue;
                        }
                        band_fore = std::max(band_fore, fore);
                        band_aft = std::min(band_aft, aft);
                    }
                }
                for (int i = 0; i < page.answer_count; ++i) {
                    marks_inside = marks_inside && page.answers[i].at >= band_fore &&
                                   page.answers[i].at <= band_aft;
                }
                marks_inside = marks_inside && band_aft - band_fore >=
                                                   2 * kOffEdges + (page.answer_count - 1) * kApart;
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    for (std::size_t j = i + 1; j < runs.size(); ++j) {
                        if (std::max(runs[i].from, runs[j].from) > std::min(runs[i].to, runs[j].to))
                            continue;
                        EXPECT_GE(std::fabs(runs[i].y - runs[j].y), kApart - 1e-9)
                            << "lines " << i << " and " << j;
                    }
                    if (!marks_inside) continue;
                    for (int k = 0; k <= kSamples; ++k) {
                        const double x = runs[i].from + (runs[i].to - runs[i].from) * k / kSamples;
                        for (const bool mirrored : {false, true}) {
                            if (mirrored && !both_halves) continue;
                            double fore, aft;
                            if (!outline_at(page, wing.stations, mirrored, x, fore, aft)) continue;
                            EXPECT_GE(runs[i].y - fore, kOffEdges - 1e-9) << "line " << i;
                            EXPECT_GE(aft - runs[i].y, kOffEdges - 1e-9) << "line " << i;
                        }
                    }
                }
                expect_texts_apart_and_clear(wing, request);
            }
        }
    }
}

// The range of balance points for two margins, the larger the forward limit whichever is
// typed first; and on request the usual one, 5 to 15 %, where a neutral point is shown and no
// margin asked for: a band whose ends are the record's figures, which are the neutral point
// less that much of the chord.
TEST(PageAnswers, TheRangeOfBalancePointsIsABandBetweenTheRecordsLimits) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    const struct {
        const char* name;
        float first, second;  // NaN: none asked for
        bool with_tail, usual;
        const char* words;
    } cases[] = {
        {"asked 5 then 15", 5, 15, true, false,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"asked 15 then 5", 15, 5, true, false,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"asked 2.5 and 20, a flying wing", 2.5f, 20, false, false,
         "CG range for 2.5\xe2\x80\x93"
         "20 % margin"},
        {"none asked, the usual on request", kNoMargin, kNoMargin, true, true,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"none asked, a flying wing", kNoMargin, kNoMargin, false, true,
         "CG range for 5\xe2\x80\x93"
         "15 % margin"},
        {"none asked, none on the program's page", kNoMargin, kNoMargin, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsWanted wanted;
        wanted.stability = true;
        if (!std::isnan(c.first)) {
            wanted.static_margin = c.first;
            wanted.static_margin_second = c.second;
        }
        const WingResults wing =
            compute_results(wing_stations, wanted, c.with_tail ? &tail : nullptr);
        for (const double width : kScreenWidths) {
            DrawingRequest request = for_width(width);
            request.usual_range = c.usual;
            const PageLayout page = lay_out_page(wing, request);
            const AnswerMark* range = nullptr;
            for (int i = 0; i < page.answer_count; ++i) {
                if (page.answers[i].kind == Answer::range) range = &page.answers[i];
            }
            if (c.words == nullptr) {
                EXPECT_EQ(range, nullptr);
                continue;
            }
            ASSERT_NE(range, nullptr);
            const Frame& f = page.frame;
            const double x0 = wing.stations.x_le[0];
            const double np = x0 + wing.estimate.neutral_point;
            const double forward = std::isnan(c.first) ? 15 : std::max(c.first, c.second);
            const double aft = std::isnan(c.first) ? 5 : std::min(c.first, c.second);
            EXPECT_NEAR(range->at, f.down(x0 + wing.estimate.static_margin_forward_x), 1e-9);
            EXPECT_NEAR(range->aft, f.down(x0 + wing.estimate.static_margin_aft_x), 1e-9);
            EXPECT_NEAR(range->at, f.down(np - forward / 100 * wing.mean_aero_chord), 1e-3);
            EXPECT_NEAR(range->aft, f.down(np - aft / 100 * wing.mean_aero_chord), 1e-3);
            EXPECT_FALSE(range->unstable);
            if (width >= 800) {
                const std::vector<std::string> said = answer_words(page);
                EXPECT_EQ(std::count(said.begin(), said.end(), c.words), 1);
            }
        }
    }
}

// A balance point behind the neutral point is said to be unstable, in red: the one typed,
// that for a negative margin, and a range reaching behind it.
TEST(PageAnswers, ABalancePointBehindTheNeutralPointIsUnstable) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    ResultsWanted wanted;
    wanted.balance_percent = 60;  // the neutral point is at about 43 %
    wanted.static_margin = -5;
    const WingResults with_margin = compute_results(wing_stations, wanted, &tail);
    ASSERT_LT(with_margin.estimate.static_margin_percent, 0);
    wanted.static_margin_second = 10;
    const WingResults with_range = compute_results(wing_stations, wanted, &tail);
    for (const WingResults* wing : {&with_margin, &with_range}) {
        const PageLayout page = page_of(*wing);
        for (int i = 0; i < page.answer_count; ++i) {
            EXPECT_EQ(page.answers[i].unstable, page.answers[i].kind != Answer::neutral_point);
        }
        const std::vector<std::string> said = answer_words(page);
        ASSERT_EQ(said.size(), 3u);
        // Behind the range too, where there is one: its aft limit has a margin of -5 %.
        EXPECT_EQ(said[0], wing == &with_margin ? "balance 60 %, unstable"
                                                : "balance 60 %, unstable, behind the range");
        EXPECT_EQ(said[2], wing == &with_margin ? "balance for -5 % static margin, unstable"
                                                : "CG range for -5\xe2\x80\x93"
                                                  "10 % margin, unstable");
        // Only the neutral point's label is in the plain colour.
        const std::vector<std::string> plain = texts_of(page, TextRole::answer);
        EXPECT_EQ(plain, std::vector<std::string>{said[1]});
    }
}

// A balance point outside the range the drawing shows is said to be: ahead of it where its
// static margin is larger than the forward limit's, behind it where smaller than the aft
// limit's, found here from the record's neutral point and the percentages typed; not where it
// is inside, nor where no range is shown (one margin, or none on the program's page).
TEST(PageAnswers, ABalanceOutsideTheRangeIsSaidToBe) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const struct {
        float balance, first, second;  // NaN: no margin asked for
        bool usual;
    } cases[] = {{5, 5, 15, false},
                 {30, 5, 15, false},
                 {20, 15, 5, false},
                 {5, kNoMargin, kNoMargin, true},
                 {20, kNoMargin, kNoMargin, true},
                 {5, kNoMargin, kNoMargin, false},
                 {5, 10, kNoMargin, true}};
    int sides[3] = {};  // inside, ahead, behind
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " " + std::to_string(c.first) + " " +
                     std::to_string(c.second));
        ResultsWanted wanted;
        wanted.stability = true;
        wanted.balance_percent = c.balance;
        if (!std::isnan(c.first)) wanted.static_margin = c.first;
        if (!std::isnan(c.second)) wanted.static_margin_second = c.second;
        const WingResults wing = compute_results(wing_stations, wanted);
        DrawingRequest request;
        request.usual_range = c.usual;
        const PageLayout page = lay_out_page(wing, request);
        const double margin = double{wing.estimate.neutral_point_percent} - c.balance;
        const bool range = !std::isnan(c.second) || (c.usual && std::isnan(c.first));
        const double forward = std::isnan(c.first) ? 15 : std::max(c.first, c.second);
        const double aft = std::isnan(c.first) ? 5 : std::min(c.first, c.second);
        std::string said = "balance " + std::to_string(static_cast<int>(c.balance)) + " %";
        if (margin < 0) said += ", unstable";
        if (range && margin > forward) said += ", ahead of the range";
        if (range && margin < aft) said += ", behind the range";
        if (range) ++sides[margin > forward ? 1 : margin < aft ? 2 : 0];
        EXPECT_EQ(answer_words(page)[0], said);
    }
    // Each side is among the cases.
    EXPECT_GT(sides[0], 0);
    EXPECT_GT(sides[1], 0);
    EXPECT_GT(sides[2], 0);
}

// The range's band across the root chord: between the range's page heights, the root chord
// inside it across the page, reaching out over the wing a fifth of its span (and as far into
// the other half where that is drawn), half the chord's band's width inboard without it, on
// the root's side whichever way the wing is typed; none where no range is shown.
TEST(PageAnswers, TheRangeStandsAcrossTheRootChordToo) {
    ResultsWanted wanted;
    wanted.stability = true;
    wanted.balance_percent = 30;
    for (const char* typed : {"1 0 0 400 1000 600 800", "1 1000 600 800 0 0 400",
                              "1 0 0 400 -1000 600 800", "2 0 0 400 1000 600 800 1500 700 780"}) {
        const Stations stations = stations_of(typed);
        for (const bool range : {true, false}) {
            wanted.static_margin = range ? std::optional<float>(5) : std::nullopt;
            wanted.static_margin_second = range ? std::optional<float>(15) : std::nullopt;
            const WingResults wing = compute_results(stations, wanted);
            for (const double width : kScreenWidths) {
                for (const bool both : {false, true}) {
                    SCOPED_TRACE(std::string(typed) + (range ? ", a range" : "") + " at " +
                                 std::to_string(width) + (both ? ", both halves" : ""));
                    DrawingRequest request = for_width(width);
                    request.both_halves = both;
                    const PageLayout page = lay_out_page(wing, request);
                    EXPECT_EQ(page.root_band_shown, range);
                    if (!range) continue;
                    const Frame& f = page.frame;
                    const Box& band = page.root_band;
                    // The record's limits, from the first station's leading edge.
                    const double x0 = wing.stations.x_le[0];
                    EXPECT_NEAR(band.top, f.down(x0 + wing.estimate.static_margin_forward_x), 1e-9);
                    EXPECT_NEAR(band.bottom, f.down(x0 + wing.estimate.static_margin_aft_x), 1e-9);
                    // The root: the station nearest the plane of symmetry, Y 0 in these.
                    int root = 0;
                    for (int i = 0; i < stations.count; ++i) {
                        if (std::fabs(stations.y[i]) < std::fabs(stations.y[root])) root = i;
                    }
                    const double at = f.across(stations.y[root]);
                    double span = 0;
                    for (int i = 0; i < stations.count; ++i) {
                        span = std::max(span, std::fabs(f.across(stations.y[i]) - at));
                    }
                    const double out = std::max(0.2 * span, 2 * kBandHalf);
                    const double in = both ? out : kBandHalf;
                    const bool right = page.labels_left;  // the wing stands right of its root
                    EXPECT_NEAR(band.left, right ? at - in : at - out, 1e-9);
                    EXPECT_NEAR(band.right, right ? at + out : at + in, 1e-9);
                    EXPECT_EQ(right, stations.y[root] <= stations.y[stations.count - 1 - root]);
                }
            }
        }
    }
}

}  // namespace

namespace {

// The centre of gravity now, where the masses are given: its own label and mark, last, at the
// record's X, and its target's height where it is off (the balance point's, the margin's, or
// the range's nearer edge); nothing to point at where it is there. Its label stays apart and
// clear of everything else on every page width.
TEST(PageAnswers, TheCentreOfGravityNowIsAMarkOfItsOwnPointingAtItsTarget) {
    for (const TailedWing& typed : kTailedWings) {
        SCOPED_TRACE(typed.name);
        const WingResults plain = with_tail(typed);
        const double chord_le = plain.measures.mean_aero_chord_le;
        const double mac = plain.mean_aero_chord;
        // Ahead of the chord, on its quarter point, and behind it.
        for (const double percent : {-20.0, 25.0, 80.0}) {
            SCOPED_TRACE(percent);
            MassTotals totals;
            totals.mass = 2;
            totals.moment_x = 2 * (chord_le + percent / 100 * mac);
            ResultsWanted wanted;
            wanted.balance_percent = 30;
            if (!std::isnan(typed.margin)) wanted.static_margin = typed.margin;
            wanted.masses = &totals;
            const Stations tail = stations_of(typed.tail);
            const WingResults with_masses = compute_results(stations_of(typed.wing), wanted, &tail);
            const PageLayout page = page_of(with_masses);
            const Frame& f = page.frame;
            const double x0 = with_masses.stations.x_le[0];
            const int last = page.answer_count - 1;
            ASSERT_EQ(page.answer_count, std::isnan(typed.margin) ? 3 : 4);
            const AnswerMark& mark = page.answers[last];
            EXPECT_EQ(mark.kind, Answer::cg_now);
            EXPECT_NEAR(mark.at, f.down(x0 + with_masses.now.x), 1e-9);
            const double target = std::isnan(typed.margin) ? with_masses.measures.balance_x
                                                           : with_masses.estimate.static_margin_x;
            EXPECT_NEAR(mark.target, f.down(x0 + target), 1e-9);
            EXPECT_EQ(mark.unstable, with_masses.now.static_margin < 0);
            const std::string words = answer_words(page).back();
            EXPECT_EQ(words, "CG now " + one_decimal(with_masses.now.percent) +
                                 (mark.unstable ? " %, unstable" : " %"));
            const AnswerLine line = answer_line(page, mark);
            EXPECT_EQ(line.y[line.count - 1], mark.at);
            EXPECT_EQ(line.x[line.count - 1], page.chord.across + (kCgNowAside - kCgNowRadius));
            for (const double width : kPageWidths) expect_texts_apart_and_clear(with_masses, width);
        }
    }
}

TEST(PageAnswers, TheCentreOfGravityNowInsideTheRangeHasNothingToPointAt) {
    const Stations wing_stations = stations_of("1 0 0 400 1000 600 800");
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    ResultsWanted wanted;
    wanted.static_margin = 5;
    wanted.static_margin_second = 15;
    const WingResults range = compute_results(wing_stations, wanted, &tail);
    const double middle =
        (range.estimate.static_margin_forward_x + range.estimate.static_margin_aft_x) / 2;
    MassTotals totals;
    totals.mass = 1;
    totals.moment_x = middle;
    wanted.masses = &totals;
    const WingResults wing = compute_results(wing_stations, wanted, &tail);
    const PageLayout page = page_of(wing);
    const AnswerMark& mark = page.answers[page.answer_count - 1];
    EXPECT_EQ(mark.kind, Answer::cg_now);
    EXPECT_TRUE(std::isnan(mark.target));
    EXPECT_FALSE(mark.unstable);
}

}  // namespace
