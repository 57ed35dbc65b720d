// The AVL file of an airplane, read back by a reader written from AVL's documentation of the
// format (tests/support/avl_reader.hpp), never by the program's own code: the sections are the
// typed stations to the bit, root first; the references are those of the whole wing; the
// tail stands at its height; and no spacing puts two vortices of a surface on one line.

#include "output/avl_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "app/avl_export.hpp"
#include "model/wing_results.hpp"
#include "tests/support/avl_reader.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/stations.hpp"

namespace planform {
namespace {

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The file's text, or "" where the airplane is refused.
std::string avl_text(const AvlAirplane& airplane, AvlRefusal& refusal) {
    std::vector<char> out(kAvlFileCapacity);
    const std::size_t length = write_avl_file(airplane, out.data(), refusal);
    return std::string(out.data(), length);
}

WingResults results_of(const Stations& wing, const Stations* tail, bool balance = false) {
    ResultsWanted wanted;
    if (balance) wanted.balance_percent = 30;
    return compute_results(wing, wanted, tail);
}

// The area of one side by the trapezoid rule, in double, straight from the stations.
double side_area(const Stations& s) {
    double area = 0;
    for (int i = 1; i < s.count; ++i) {
        area += (double{s.y[i]} - s.y[i - 1]) *
                ((double{s.x_te[i]} - s.x_le[i]) + (double{s.x_te[i - 1]} - s.x_le[i - 1])) / 2;
    }
    return area;
}

// The typed stations in the order AVL must get them: from the root (the end nearer Y = 0)
// out.
std::vector<int> root_first(const Stations& s, float plane) {
    std::vector<int> order;
    const bool tip_first = std::fabs(s.y[s.count - 1] - plane) < std::fabs(s.y[0] - plane);
    for (int k = 0; k < s.count; ++k) order.push_back(tip_first ? s.count - 1 - k : k);
    return order;
}

// AVL's cosine spacing of 2N + 1 points over one interval, edges at the odd points and the
// control points at the even ones: every strip must have a width and its control point must
// lie strictly inside it, off every trailing leg.
void expect_solvable_strips(const AvlSurfaceRead& surface) {
    EXPECT_FALSE(surface.has_surface_spacing);
    EXPECT_EQ(surface.cspace, 1.0f);
    EXPECT_GE(surface.nchord, 1);
    int strips = 0;
    for (std::size_t k = 0; k + 1 < surface.sections.size(); ++k) {
        const AvlSectionRead& a = surface.sections[k];
        const AvlSectionRead& b = surface.sections[k + 1];
        ASSERT_TRUE(a.has_spacing) << "section " << k + 1;
        EXPECT_EQ(a.sspace, 1.0f);
        const double width = double{b.y_le} - a.y_le;
        ASSERT_GE(width, 0) << "sections out of order at " << k + 1;
        if (width == 0) {
            EXPECT_EQ(a.nspan, 0) << "a panel of no span must have no strips";
            continue;
        }
        ASSERT_GE(a.nspan, 1);
        const int points = 2 * a.nspan + 1;
        auto at = [&](int i) {
            return a.y_le + width * 0.5 * (1 - std::cos(std::numbers::pi * i / (points - 1)));
        };
        for (int n = 0; n < a.nspan; ++n) {
            const double left = at(2 * n), control = at(2 * n + 1), right = at(2 * n + 2);
            EXPECT_LT(left, control);
            EXPECT_LT(control, right);
        }
        strips += a.nspan;
    }
    EXPECT_GT(strips, 0);
    EXPECT_FALSE(surface.sections.back().has_spacing) << "AVL ignores the last section's";
}

// What every file read back must hold, whatever the airplane.
void expect_airplane(const AvlFileRead& file, const WingResults& results, const char* title) {
    ASSERT_EQ(file.error, "");
    EXPECT_TRUE(file.ignored.empty()) << file.ignored.front();
    EXPECT_EQ(file.title, title);
    ASSERT_FALSE(file.comments.empty());
    EXPECT_EQ(file.comments.front(), std::string(kAvlFileMark) + PLANFORM_VERSION);
    EXPECT_EQ(file.mach, 0.0f);
    EXPECT_EQ(file.iysym, 1);
    EXPECT_EQ(file.izsym, 0);
    EXPECT_EQ(file.zsym, 0.0f);
    EXPECT_TRUE(file.has_cdp);
    EXPECT_EQ(file.cdp, 0.0f);

    // The whole wing: both sides' area and span, exactly twice the record's.
    const Stations& s = results.stations;
    EXPECT_EQ(bits(file.sref), bits(2 * std::fabs(results.wing_area)));
    EXPECT_EQ(bits(file.sref), bits(std::fabs(results.measures.whole_area)));
    EXPECT_EQ(bits(file.bref), bits(std::fabs(results.measures.whole_span)));
    EXPECT_NEAR(file.sref, 2 * std::fabs(side_area(s)), 1e-5 * file.sref);
    EXPECT_EQ(bits(file.cref), bits(results.mean_aero_chord));
    EXPECT_EQ(bits(file.bref), bits(2 * std::fabs(s.y[s.count - 1] - s.y[0])));
    const float from_first =
        results.balance ? results.measures.balance_x : results.mean_aero_center;
    EXPECT_EQ(bits(file.xref), bits(static_cast<float>(double{s.x_le[0]} + from_first)));
    EXPECT_EQ(file.yref, 0.0f);
    EXPECT_EQ(file.zref, 0.0f);

    ASSERT_EQ(file.surfaces.size(), results.has_tail ? 2u : 1u);
    const float plane = std::fabs(s.y[s.count - 1]) < std::fabs(s.y[0]) ? s.y[s.count - 1] : s.y[0];
    const bool outward_positive = s.y[s.count - 1] + s.y[0] - 2 * plane >= 0;
    for (std::size_t which = 0; which < file.surfaces.size(); ++which) {
        const AvlSurfaceRead& surface = file.surfaces[which];
        const Stations& typed = which == 0 ? s : results.tail;
        SCOPED_TRACE(which == 0 ? "wing" : "tail");
        EXPECT_EQ(surface.name, which == 0 ? "Wing" : "Tail");
        EXPECT_EQ(surface.nchord, kDefaultLatticeDensity.chordwise);
        ASSERT_EQ(surface.sections.size(), static_cast<std::size_t>(typed.count));
        const std::vector<int> order = root_first(typed, plane);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            const AvlSectionRead& section = surface.sections[k];
            SCOPED_TRACE("station " + std::to_string(i + 1));
            EXPECT_EQ(bits(section.x_le), bits(typed.x_le[i]));
            const float out = outward_positive ? typed.y[i] - plane : plane - typed.y[i];
            EXPECT_EQ(bits(section.y_le), bits(out));
            if (plane == 0 && outward_positive) {
                EXPECT_EQ(bits(section.y_le), bits(typed.y[i]));
            }
            EXPECT_EQ(bits(section.chord), bits(typed.x_te[i] - typed.x_le[i]));
            EXPECT_EQ(section.z_le, 0.0f);
            EXPECT_EQ(section.incidence, 0.0f);
            if (k + 1 < order.size() && section.has_spacing && section.nspan != 0) {
                // Every panel the whole density, unless a surface of more than nine panels
                // would then hold more strips than AVL does: then its share of the span.
                const int n = kDefaultLatticeDensity.spanwise;
                const int panels =
                    typed.count - 1 + (results.has_tail ? results.tail.count - 1 : 0);
                const bool many = s.count > 10 || (results.has_tail && results.tail.count > 10);
                int expected = n;
                if (many && panels * n > kAvlMaxStrips) {
                    const double span =
                        double{surface.sections.back().y_le} - surface.sections.front().y_le;
                    const double share =
                        (double{surface.sections[k + 1].y_le} - section.y_le) / span;
                    expected = std::max(1, static_cast<int>(std::ceil(n * share)));
                }
                EXPECT_EQ(section.nspan, expected);
            }
        }
        expect_solvable_strips(surface);
        if (which == 1) {
            ASSERT_TRUE(surface.translated);
            EXPECT_EQ(surface.translate[0], 0.0f);
            EXPECT_EQ(surface.translate[1], 0.0f);
        } else {
            EXPECT_FALSE(surface.translated);
        }
    }
}

struct Airplane {
    const char* name;
    const char* wing;  // as typed: the panel count, then Y, X leading edge, X trailing edge
    const char* tail;  // nullptr for none
    bool balance;
};

constexpr Airplane kAirplanes[] = {
    {"one panel", "1 0 0 2 5 1 2", nullptr, false},
    {"one panel balanced", "1 0 0 2 5 1 2", nullptr, true},
    {"tip first", "1 1000 600 800 0 0 400", nullptr, false},
    {"cranked", "3 0 0 300 300 0 300 700 250 400 1000 250 400", nullptr, true},
    {"cranked tip first", "2 1000 250 400 300 0 300 0 0 300", nullptr, false},
    {"model with tail", "1 0 0 250 750 30 210", "1 0 820 960 300 850 940", true},
    {"tail typed tip first", "1 0 0 250 750 30 210", "1 300 850 940 0 820 960", false},
    {"cranked with cranked tail", "2 0 0 1 1.5 0.1 0.9 3 0.3 0.7",
     "2 0 2 2.6 0.4 2.05 2.55 1 2.1 2.4", false},
    {"left wing", "1 0 0 2 -5 1 2", "1 0 6 7 -2 6.2 6.8", false},
    {"root off the plane", "1 0.1 0 2 5 1 2", "1 0.1 6 7 2 6.2 6.8", false},
    {"awkward digits", "1 0.3 0.1 2.7 1e-7 3.0000002 16777217", nullptr, false},
    {"a step at a station", "3 0 0 2 5 0 2 5 0 1 10 0.5 1", nullptr, false},
};

TEST(AvlFile, ReadsBackAsTheTypedStationsAndTheWholeWing) {
    for (const Airplane& a : kAirplanes) {
        SCOPED_TRACE(a.name);
        const Stations wing = stations_of(a.wing);
        const Stations tail = a.tail != nullptr ? stations_of(a.tail) : Stations{};
        const WingResults results =
            results_of(wing, a.tail != nullptr ? &tail : nullptr, a.balance);
        AvlRefusal refusal;
        const std::string text = avl_text(avl_airplane(results, "study/wing.txt"), refusal);
        ASSERT_EQ(refusal.kind, AvlRefusalKind::none);
        expect_airplane(read_avl(text), results, "study/wing.txt");
    }
}

TEST(AvlFile, TheTailStandsAtItsHeight) {
    const Stations wing = stations_of("1 0 0 250 750 30 210");
    const Stations tail = stations_of("1 0 820 960 300 850 940");
    for (const float height : {0.0f, 60.0f, -12.5f, 0.1f}) {
        SCOPED_TRACE(height);
        // The record's height, as the run computes it.
        const AvlAirplane airplane =
            avl_airplane(compute_results(wing, ResultsWanted{}, &tail, height), "model");
        AvlRefusal refusal;
        const AvlFileRead file = read_avl(avl_text(airplane, refusal));
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.surfaces.size(), 2u);
        EXPECT_FALSE(file.surfaces[0].translated);
        ASSERT_TRUE(file.surfaces[1].translated);
        EXPECT_EQ(bits(file.surfaces[1].translate[2]), bits(height));
    }
}

// Every number is the shortest text that reads back to the same single: wings of random
// singles of every size go through the file and back to the bit.
TEST(AvlFile, RandomWingsReadBackToTheBit) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> panels(1, MAX_STATIONS - 1);
    std::uniform_real_distribution<float> mantissa(1, 2);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int trial = 0; trial < 2000; ++trial) {
        Stations wing;
        wing.count = panels(random) + 1;
        const float scale = std::ldexp(1.0f, exponent(random));
        float y = 0;
        for (int i = 0; i < wing.count; ++i) {
            wing.y[i] = y;
            wing.x_le[i] = mantissa(random) * scale - 1.5f * scale;
            wing.x_te[i] = wing.x_le[i] + mantissa(random) * scale;
            y += mantissa(random) * scale;
        }
        const WingResults results = results_of(wing, nullptr);
        AvlRefusal refusal;
        const std::string text = avl_text(avl_airplane(results, "random"), refusal);
        ASSERT_EQ(refusal.kind, AvlRefusalKind::none) << trial;
        expect_airplane(read_avl(text), results, "random");
        if (HasFailure()) break;
    }
}

// A panel of no span between two others: no strips in it, and the chords on either side of
// the step kept.
TEST(AvlFile, APanelOfNoSpanHasNoStrips) {
    const Stations wing = stations_of("3 0 0 2 5 0 2 5 0 1 10 0.5 1");
    AvlRefusal refusal;
    const AvlFileRead file =
        read_avl(avl_text(avl_airplane(results_of(wing, nullptr), "w"), refusal));
    ASSERT_EQ(file.error, "");
    const std::vector<AvlSectionRead>& sections = file.surfaces.at(0).sections;
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].nspan, kDefaultLatticeDensity.spanwise);
    EXPECT_EQ(sections[1].nspan, 0);
    EXPECT_EQ(sections[2].nspan, kDefaultLatticeDensity.spanwise);
    EXPECT_EQ(sections[1].chord, 2.0f);
    EXPECT_EQ(sections[2].chord, 1.0f);
}

// The title is the input's name as AVL reads its first line: nothing in it may end the line,
// read as a comment or cut it short.
TEST(AvlFile, TheTitleIsTheNameAsAvlReadsIt) {
    struct Case {
        std::string name;
        std::string title;
    };
    const Case cases[] = {
        {"wing.txt", "wing.txt"},
        {"#1.txt", "./#1.txt"},
        {"!bang.txt", "?bang.txt"},
        {"a!b", "a?b"},
        {"line\nbreak\r", "line?break?"},
        {" blank", "./ blank"},
        {"", "./"},
        {"fl\xc3\xbcgel.txt", "fl\xc3\xbcgel.txt"},
        {std::string(100, 'a'), std::string(kAvlTitleLimit, 'a')},
        // A two-byte character across the limit is left out whole.
        {std::string(kAvlTitleLimit - 1, 'a') + "\xc3\xbc", std::string(kAvlTitleLimit - 1, 'a')},
    };
    const Stations wing = stations_of("1 0 0 2 5 1 2");
    const WingResults results = results_of(wing, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvlRefusal refusal;
        const AvlFileRead file = read_avl(avl_text(avl_airplane(results, c.name.c_str()), refusal));
        ASSERT_EQ(file.error, "");
        EXPECT_EQ(file.title, c.title);
        EXPECT_EQ(file.surfaces.size(), 1u);
    }
}

// What AVL could not solve, or would solve as another airplane, is refused and said.
TEST(AvlFile, RefusesWhatAvlCouldNotSolve) {
    struct Case {
        const char* name;
        const char* wing;
        const char* tail;
        AvlDensity density;
        AvlRefusal refusal;
        const char* message;
        float tip_trailing_edge = 0;  // where not 0, put in for the typed one
    };
    const AvlDensity d = {kDefaultLatticeDensity.chordwise, kDefaultLatticeDensity.spanwise};
    const Case cases[] = {
        {"no span", "1 5 0 2 5 1 2", nullptr, d, {AvlRefusalKind::no_span}, "the wing has no span"},
        {"tail of no span",
         "1 0 0 2 5 1 2",
         "1 1 6 7 1 6 7",
         d,
         {AvlRefusalKind::no_span, true},
         "the tail has no span"},
        {"chord backward",
         "1 0 0 2 5 2 1",
         nullptr,
         d,
         {AvlRefusalKind::negative_chord, false, 2},
         "station 2 of the wing: the trailing edge is ahead of the leading edge"},
        {"back along the span",
         "2 0 0 2 5 1 2 3 1 2",
         nullptr,
         d,
         {AvlRefusalKind::span_reversal, false, 3},
         "station 3 of the wing runs back toward the plane of symmetry: AVL takes the sections "
         "in order"},
        {"tail across the plane",
         "1 0 0 2 5 1 2",
         "1 -1 6 7 2 6 7",
         d,
         {AvlRefusalKind::across_the_plane, true, 1},
         "station 1 of the tail lies across the plane of symmetry through the wing's root "
         "station"},
        {"no chord",
         "2 0 0 2 3 1 1 5 1 1",
         nullptr,
         d,
         {AvlRefusalKind::no_chord, false, 0, 2},
         "panel 2 of the wing has no chord"},
        {"not finite",
         "1 0 0 2 5 1 2",
         nullptr,
         d,
         {AvlRefusalKind::not_finite, false, 2},
         "station 2 of the wing: a value that is not finite",
         INFINITY},
        {"too many chordwise",
         "1 0 0 2 5 1 2",
         nullptr,
         {kAvlMaxChordwise + 1, 4},
         {AvlRefusalKind::too_many_vortices},
         "more vortices than AVL holds (50 chordwise, 400 strips, 5000 in all)"},
        {"too many strips",
         "9 0 0 1 1 0 1 2 0 1 3 0 1 4 0 1 5 0 1 6 0 1 7 0 1 8 0 1 9 0 1",
         nullptr,
         {1, 45},
         {AvlRefusalKind::too_many_vortices},
         nullptr},
        {"too many vortices",
         "1 0 0 2 5 1 2",
         nullptr,
         {50, 101},
         {AvlRefusalKind::too_many_vortices},
         nullptr},
        {"no vortices",
         "1 0 0 2 5 1 2",
         nullptr,
         {8, 0},
         {AvlRefusalKind::too_many_vortices},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stations wing = stations_of(c.wing);
        if (c.tip_trailing_edge != 0) wing.x_te[wing.count - 1] = c.tip_trailing_edge;
        const Stations tail = c.tail != nullptr ? stations_of(c.tail) : Stations{};
        AvlAirplane airplane =
            avl_airplane(results_of(wing, c.tail != nullptr ? &tail : nullptr), "w");
        airplane.wing.density = c.density;
        AvlRefusal refusal;
        EXPECT_EQ(avl_text(airplane, refusal), "");
        EXPECT_EQ(refusal.kind, c.refusal.kind);
        EXPECT_EQ(refusal.tail, c.refusal.tail);
        EXPECT_EQ(refusal.station, c.refusal.station);
        EXPECT_EQ(refusal.panel, c.refusal.panel);
        if (c.message != nullptr) {
            Message message;
            append_avl_refusal(message, refusal);
            char text[512];
            // The message as it is sent, through a pipe of our own.
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            ByteSink sink = descriptor_sink(fds[1]);
            message.send(sink);
            close(fds[1]);
            const ssize_t got = read(fds[0], text, sizeof text);
            close(fds[0]);
            ASSERT_GT(got, 0);
            EXPECT_EQ(std::string(text, static_cast<std::size_t>(got)),
                      std::string("planform: ") + c.message + "\n");
        }
    }
}

// A density within AVL's limits is written as given, per surface.
TEST(AvlFile, WritesTheDensityItIsGiven) {
    const Stations wing = stations_of("2 0 0 2 3 0.5 1.8 5 1 2");
    const Stations tail = stations_of("1 0 6 7 2 6.2 6.8");
    AvlAirplane airplane = avl_airplane(results_of(wing, &tail), "w");
    airplane.wing.density = {kAvlMaxChordwise, 20};
    airplane.tail.density = {3, 7};
    AvlRefusal refusal;
    const AvlFileRead file = read_avl(avl_text(airplane, refusal));
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.surfaces.size(), 2u);
    EXPECT_EQ(file.surfaces[0].nchord, kAvlMaxChordwise);
    EXPECT_EQ(file.surfaces[0].sections[0].nspan, 20);
    EXPECT_EQ(file.surfaces[0].sections[1].nspan, 20);
    EXPECT_EQ(file.surfaces[1].nchord, 3);
    EXPECT_EQ(file.surfaces[1].sections[0].nspan, 7);
}

TEST(AvlFile, NamesAFileForEachWing) {
    struct Case {
        const char* pattern;
        std::uint64_t wing;
        const char* name;
    };
    const Case cases[] = {
        {"out.avl", 3, "out.avl"},
        {"w%d.avl", 12, "w12.avl"},
        {"%d/%d.avl", 7, "7/7.avl"},
        {"100%.avl", 1, "100%.avl"},
        {"a%%d", 5, "a%5"},
        {"%", 2, "%"},
        {"%d", 18446744073709551615u, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        char name[64];
        ASSERT_TRUE(avl_file_name(c.pattern, c.wing, name, sizeof name)) << c.pattern;
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(names_each_wing(c.pattern), std::strstr(c.pattern, "%d") != nullptr);
    }
    char small[8];
    EXPECT_FALSE(avl_file_name("wing%d.avl", 1, small, sizeof small));
    EXPECT_TRUE(avl_file_name("w%d.avl", 1, small, sizeof small));
    EXPECT_STREQ(small, "w1.avl");
}

}  // namespace
}  // namespace planform
