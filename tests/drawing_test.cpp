// The drawing: what it refuses to draw, that it is the same bytes every time, well-formed,
// drawn to one scale, and rendered by a real SVG renderer for wings of every size and
// shape; and that the file it goes to is its old self or the whole new drawing, never half.
// Every file the program writes here lies in a temporary folder of the test's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/svg_drawing.hpp"
#include "tests/support/awkward_wings.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/reference_wing.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/wing_text.hpp"

using namespace planform;

namespace {

// A drawing of the program's, by its first lines, which may be replaced.
const std::string kOldDrawing = std::string(kDrawingStart) + "the old drawing\n";

namespace fs = std::filesystem;
using Terminal = ChildProcess::Terminal;

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

using Result = ProgramRun;

// With the umask most users have, so that a new file's permissions are known.
Result run(const std::vector<std::string>& arguments, const std::string& input,
           const char* stdout_path = nullptr, long file_size_limit = -1) {
    umask(022);
    return run_program(arguments, as_wing_file(input), stdout_path, file_size_limit);
}

const std::string& kWing = kReferenceWing;
const std::string& kReport = kReferenceReport;

// The drawing of the reference wing as the program writes it into a fresh file.
std::string reference_drawing() {
    TempFolder folder;
    EXPECT_EQ(run({"-q", "--svg", folder / "w.svg"}, kWing).status, 0);
    return file_contents(folder / "w.svg");
}

TEST(Drawing, RefusesAWingWithNoSpanNoAreaOrAValueThatIsNotFinite) {
    const std::string overflow =
        "planform: line 1: warning: the area of wing 1 is beyond single "
        "precision\n";
    const struct {
        const char* input;
        const char* reason;
        std::string warned = "";
    } cases[] = {
        {"1 2 0 1 2 0 1", "no span",
         "planform: line 3: warning: the wing has no span: every station is at Y 2\n"},
        {"2 0 0 1 5 0 1 0 0 1", "no span"},
        {"1 0 1 1 3 1 1", "no area"},
        {"1 0 -3e38 3e38 1 0 1", "a value that is not finite"},  // a chord beyond the range
        {"1 0 0 3e38 1e38 0 3e38", "a value that is not finite", overflow},  // the area overflows
        {"1 0 0 1e-30 1e-30 0 1e-30", "no area",
         "planform: line 1: warning: the area of wing 1 is below single precision\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempFolder folder;
        put(folder / "w.svg", kOldDrawing);
        const Result r = run({"-q", "-s", folder / "w.svg"}, c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.warned + "planform: cannot draw this wing: " + c.reason + "\n");
        EXPECT_NE(r.out.find(kMeanChordLine), std::string::npos) << "report not printed";
        EXPECT_EQ(file_contents(folder / "w.svg"), kOldDrawing);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"w.svg"});
    }
    // A wing of a named file is named by its source and number, as an AVL file's refusal names
    // it; one of standard input, as above, by neither.
    TempFolder folder;
    const std::string no_span = folder.put("no span.txt", as_wing_file("1 2 0 1 2 0 1"));
    const std::string avl = "--avl=" + folder / "w.avl";
    const struct {
        std::vector<std::string> options;
        std::string err;
    } named[] = {
        {{"-w", "-s", folder / "w.svg", no_span},
         "planform: " + no_span + ", wing 1: cannot draw this wing: no span\n"},
        {{"-w", "-n", avl, no_span},
         "planform: " + no_span + ", wing 1: no AVL file of this wing: the wing has no span\n"},
        {{"-w", "-s", folder / "w.svg", "-"}, "planform: cannot draw this wing: no span\n"},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.options.back());
        const Result r = run(c.options, "1 2 0 1 2 0 1");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"no span.txt"});
}

TEST(Drawing, SameBytesEveryTimeAndTheTypedValuesInIt) {
    const std::string first = reference_drawing();
    EXPECT_EQ(first, reference_drawing());
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Drawn by planform", 0),
              0u);
    EXPECT_EQ(first.find("\n<svg "), first.find('\n', first.find("-->")));
    EXPECT_NE(first.find("version=\"1.1\""), std::string::npos);
    for (const std::string& text :
         {std::string("Y 0, LE 0, TE 400"), std::string("Y 1000, LE 600, TE 800"),
          kAeroChordYLine + "444.444458", kAeroChordLeLine + "266.666687"}) {
        EXPECT_NE(first.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(first.find("balance"), std::string::npos);
    // The drawing does not depend on the locale the program runs in, nor on the options
    // that only change what goes to standard error.
    TempFolder folder;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(run({"-w", "--svg", folder / "w.svg"}, kWing).status, 0);
    unsetenv("LC_ALL");
    EXPECT_EQ(file_contents(folder / "w.svg"), first);
}

// What the report shows, the drawing draws: each panel's mean aerodynamic chord with -p, the
// root-to-tip quarter-chord line with -d, the spanwise load with the lattice's neutral point;
// and the other half with --svg-both-halves. Each
// element by its id, none without its option.
TEST(Drawing, TheOptionsAddWhatTheyReportAndBothHalvesOnRequest) {
    const std::string cranked = "2 0 0 300 300 0 300 1000 250 400";
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> ids;
    } cases[] = {
        {{}, {}},
        {{"-p"}, {"panel-mean-aerodynamic-chord-1", "panel-mean-aerodynamic-chord-2"}},
        {{"-d"}, {"quarter-chord-sweep"}},
        {{"--svg-both-halves"},
         {"other-half", "other-half-wing", "other-half-leading-edge", "other-half-trailing-edge",
          "other-half-quarter-chord", "other-half-station-3"}},
        // The lattice's neutral point comes with the wing's spanwise load; the formulas' without.
        {{"-n"}, {"spanwise-load", "spanwise-load-lattice", "spanwise-load-elliptic"}},
        {{"-n", "--method=formula"}, {}},
    };
    const char* every_id[] = {"panel-mean-aerodynamic-chord-1", "quarter-chord-sweep", "other-half",
                              "spanwise-load"};
    TempFolder folder;
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"-q", "-s", folder / "w.svg"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments, cranked).status, 0);
        const std::string svg = file_contents(folder / "w.svg");
        for (const std::string& id : c.ids) {
            EXPECT_NE(svg.find("id=\"" + id + "\""), std::string::npos) << id;
        }
        for (const char* id : every_id) {
            const bool asked = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
            EXPECT_EQ(svg.find(std::string("id=\"") + id + "\"") != std::string::npos, asked) << id;
        }
    }
}

// The drawing's lines under the scale bar: every line the text report prints with --details and
// the same options, in its order, the whole wing's and the tail's details among them, with no
// other line.
TEST(Drawing, ItsResultsAreEveryLineOfTheDetailedReport) {
    const std::string cranked = "2 0 0 300 300 0 300 1000 250 400";
    const std::string with_tail = "1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n";
    const struct {
        std::string wing;
        std::vector<std::string> options;
    } cases[] = {
        {cranked, {}},
        {cranked, {"-b", "30"}},
        {with_tail, {}},
        {with_tail, {"-b", "30", "-m", "10"}},
        {with_tail, {"-b", "25", "--method=formula"}},
        {"1 0 -1e19 1e19 1e19 -1e19 1e19", {}},  // the whole wing's area past the largest single
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wing);
        std::vector<std::string> arguments = {"-q", "-d"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // A wing with a tail as its file is written, the others as words.
        const std::string file =
            c.wing.find('\n') == std::string::npos ? as_wing_file(c.wing) : c.wing;
        const Result report = run_program(arguments, file);
        ASSERT_EQ(report.status, 0) << report.err;
        arguments.insert(arguments.end(), {"-s", folder / "w.svg"});
        ASSERT_EQ(run_program(arguments, file).status, 0);
        const std::string svg = file_contents(folder / "w.svg");
        // The report's lines are the black texts of the result's font size.
        const std::string start = "font-size=\"13.00\" fill=\"#000000\">";
        std::string drawn;
        for (std::size_t at = svg.find(start); at != std::string::npos;
             at = svg.find(start, at + 1)) {
            const std::size_t from = at + start.size();
            const std::string line = svg.substr(from, svg.find("</text>", from) - from);
            // The one escape a report line needs in XML, the tail's apostrophe.
            for (std::size_t k = 0; k < line.size(); ++k) {
                const bool apostrophe = line.compare(k, 6, "&apos;") == 0;
                drawn += apostrophe ? '\'' : line[k];
                if (apostrophe) k += 5;
            }
            drawn += '\n';
        }
        // Where every X is measured from, the drawing says once for all its lines, in its
        // remark under them.
        std::string said = report.out;
        const std::string origin = " behind the leading edge of station 1";
        for (std::size_t at = said.find(origin); at != std::string::npos; at = said.find(origin)) {
            said.erase(at, origin.size());
        }
        EXPECT_EQ(drawn, said);
        EXPECT_NE(svg.find("Positions are measured from station 1: Y from its Y, X from its "
                           "leading edge."),
                  std::string::npos);
    }
}

// The numbers of the first points="..." after marker, as (page x, page y) pairs.
std::vector<std::pair<double, double>> points_after(const std::string& svg,
                                                    const std::string& marker) {
    std::vector<std::pair<double, double>> all;
    const std::size_t start = svg.find("points=\"", svg.find(marker)) + 8;
    const std::string list = svg.substr(start, svg.find('"', start) - start);
    for (char* at = const_cast<char*>(list.c_str()); *at != '\0';) {
        char* end;
        const double x = std::strtod(at, &end);
        if (end == at) break;
        const double y = std::strtod(end + 1, &at);  // past the comma
        all.emplace_back(x, y);
    }
    return all;
}

TEST(Drawing, OneScaleForBothAxesYToTheRightXDownward) {
    ResultsWanted wanted;
    wanted.balance_percent = 30;
    const WingResults wing = compute_results({{0, 5, 7}, {0, 1, 3}, {2, 2, 3.5f}, 3}, wanted);
    const float* y = wing.stations.y;
    const float* x_le = wing.stations.x_le;
    const float* x_te = wing.stations.x_te;
    static char out[kDrawingCapacity];
    DrawingRefusal refusal = DrawingRefusal::none;
    const std::string svg(out, draw_wing_svg(wing, out, refusal));
    ASSERT_EQ(refusal, DrawingRefusal::none);
    const auto outline = points_after(svg, "<polygon");
    ASSERT_EQ(outline.size(), 6u);
    // Leading edge out, trailing edge back: page x grows with Y, page y with X, alike.
    const double scale = (outline[1].first - outline[0].first) / 5;
    EXPECT_GT(scale, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(outline[i].first - outline[0].first, (y[i] - y[0]) * scale, 0.02);
        EXPECT_NEAR(outline[i].second - outline[0].second, (x_le[i] - x_le[0]) * scale, 0.02);
        EXPECT_NEAR(outline[5 - i].second - outline[0].second, (x_te[i] - x_le[0]) * scale, 0.02);
    }
    EXPECT_NE(svg.find(">balance 30 %</text>"), std::string::npos);
    // The scale bar: 2 units (100 pixels each) the longest round length of at most 200.
    const std::size_t bar = svg.find("<line", svg.find("id=\"scale-bar\""));
    ASSERT_NE(bar, std::string::npos);
    const double x1 = std::strtod(svg.c_str() + svg.find("x1=\"", bar) + 4, nullptr);
    const double x2 = std::strtod(svg.c_str() + svg.find("x2=\"", bar) + 4, nullptr);
    EXPECT_NEAR(x2 - x1, 2 * scale, 0.02);
    EXPECT_NE(svg.find(">2 in the units typed</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Y to the right, X aft (down), in the units typed</text>"),
              std::string::npos);
}

// Where the caller knows the unit the lengths were typed in (the page's choice), the drawing
// names it, in how to read it and beside its scale bar; not knowing it, the units typed.
TEST(Drawing, AUnitKnownIsNamedInTheSubtitleAndTheScale) {
    const TypedWing typed("1 0 0 2 5 1 2");
    const struct {
        const char* unit;
        double width;
        const char* subtitle;
        const char* scale;
    } cases[] = {
        {"mm", 0, ">Y to the right, X aft (down), in mm</text>", ">1 mm</text>"},
        {"in", 0, ">Y to the right, X aft (down), in in</text>", ">1 in</text>"},
        {"cm", 1920, ">Y to the right, X aft (down), in cm</text>", ">1 cm</text>"},
        {"", 0, ">Y to the right, X aft (down), in the units typed</text>",
         ">1 in the units typed</text>"},
        {nullptr, 0, ">Y to the right, X aft (down), in the units typed</text>",
         ">1 in the units typed</text>"},
    };
    static char out[kDrawingCapacity];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit == nullptr ? "none" : c.unit);
        DrawingRequest request;
        request.unit = c.unit;
        request.width = c.width;
        DrawingRefusal refusal = DrawingRefusal::none;
        const std::string svg(out, draw_wing_svg(typed.results(), out, refusal, request));
        ASSERT_EQ(refusal, DrawingRefusal::none);
        EXPECT_NE(svg.find(c.subtitle), std::string::npos) << svg;
        EXPECT_NE(svg.find(c.scale), std::string::npos);
        EXPECT_EQ(svg.find("units typed") == std::string::npos, c.unit != nullptr && *c.unit);
    }
}

// The element with the id, from its "<" to its ">".
std::string element_with_id(const std::string& svg, const std::string& id) {
    const std::size_t at = svg.find("id=\"" + id + "\"");
    if (at == std::string::npos) return "";
    const std::size_t start = svg.rfind('<', at);
    return svg.substr(start, svg.find('>', at) - start + 1);
}

TEST(Drawing, TheEdgesAreToldApartAndNamedInALegend) {
    const std::string svg = reference_drawing();
    const std::string leading = element_with_id(svg, "leading-edge");
    const std::string trailing = element_with_id(svg, "trailing-edge");
    EXPECT_EQ(leading.rfind("<polyline ", 0), 0u) << leading;
    EXPECT_EQ(trailing.rfind("<polyline ", 0), 0u) << trailing;
    EXPECT_EQ(leading.find("stroke-dasharray"), std::string::npos) << leading;
    EXPECT_NE(trailing.find("stroke-dasharray=\"8 4\""), std::string::npos) << trailing;
    // Each name beside a sample of its own line: the solid one, then the dashed one.
    const std::size_t solid = svg.find("stroke-width=\"2.00\"/>", svg.find("</g>"));
    const std::size_t dashed = svg.find("stroke-dasharray=\"8 4\"/>", solid);
    EXPECT_LT(solid, svg.find(">leading edge</text>"));
    EXPECT_LT(dashed, svg.find(">trailing edge</text>"));
    EXPECT_NE(dashed, std::string::npos);
}

TEST(Drawing, TypedValuesInPlainDecimalsUpToTwelveCharacters) {
    const struct {
        const char* input;
        const char* label;
    } cases[] = {
        {"1 0 0 0.0005 1 0 0.0005", "1: Y 0, LE 0, TE 0.0005"},
        {"1 0 -0.000123 2 1 0 2", "1: Y 0, LE -0.000123, TE 2"},
        {"1 0 0 123456790528 1 0 1e12", "1: Y 0, LE 0, TE 123456790528"},
        {"1 0 0 1234567954432 1 0 1e12", "1: Y 0, LE 0, TE 1.234568e+12"},
        {"1 0 0 1e-7 1 0 1e-7", "2: Y 1, LE 0, TE 0.0000001"},
        {"1 0 0 1e-12 1 0 1e-12", "2: Y 1, LE 0, TE 1e-12"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_EQ(run({"-q", "-s", folder / "w.svg"}, c.input).status, 0);
        EXPECT_NE(file_contents(folder / "w.svg").find(std::string(">") + c.label + "</text>"),
                  std::string::npos);
    }
}

// Wings of every size and shape: each must parse as XML and render.
TEST(Drawing, EveryKindOfWingIsWellFormedAndRenders) {
    const bool have_python = std::system("python3 -c pass >/dev/null 2>&1") == 0;
    const bool have_renderer = std::system("rsvg-convert --version >/dev/null 2>&1") == 0;
    if (!have_python && !have_renderer) GTEST_SKIP() << "neither python3 nor rsvg-convert";
    const char* const wings[] = {
        "1 0 0 0.01 0.01 0.002 0.008",         // a hundredth across
        "1 0 0 400000 1000000 600000 800000",  // a million across
        "2 0 0 300 300 0 300 1000 250 400",    // cranked, swept back
        "1 0 0 2 5 -2 -1",                     // swept forward
        "1 0 0 1 5 -1 3",                      // inverse taper
        "1 1000 600 800 0 0 400",              // typed tip first
        "2 0 0 2 1 0 2 2 1 -1",                // edges swapped at the tip
        "1 0 0 1 1000 0 1",                    // very long and slender
        "1 0 0 1000 1 0 1000",                 // very short and deep
        ("9 0 0 3 1 0.1 2.9 2 0.2 2.8 3 0.3 2.7 4 0.4 2.6 5 0.5 2.5 "
         "6 0.6 2.4 7 0.7 2.3 8 0.8 2.2 9 0.9 2.1"),  // nine panels
        "1 0 -1e19 1e19 1e19 -1e19 1e19",             // an area near 3.4e38
        "1 0 0 1e-19 1e-19 0 1e-19",                  // an area near 1e-38
    };
    TempFolder folder;
    for (const char* wing : wings) {
        SCOPED_TRACE(wing);
        const std::string svg = folder / "w.svg";
        ASSERT_EQ(run({"-q", "-b", "40", "-s", svg}, wing).status, 0);
        if (have_python) {
            const std::string parse =
                "python3 -c 'import sys, xml.etree.ElementTree as E; "
                "E.parse(sys.argv[1])' " +
                svg;
            EXPECT_EQ(std::system(parse.c_str()), 0);
        }
        if (have_renderer) {
            const std::string png = folder / "w.png";
            EXPECT_EQ(std::system(("rsvg-convert " + svg + " -o " + png).c_str()), 0);
            EXPECT_GT(fs::file_size(png), 1000u);
        }
    }
}

// What a real XML parser finds in a drawing, by the checker beside this test: "layout" lists
// texts out of the page, overlapping or struck through by a line (nothing when all is well),
// "marks" lists what is marked as typed wrong.
struct Checked {
    int status;
    std::string out;
};

Checked check_svg(const char* mode, const std::string& svg, const TempFolder& folder) {
    const std::string report = folder / "check.txt";
    const std::string command = std::string("python3 '") + PLANFORM_SOURCE_DIR +
                                "/tests/svg_check.py' " + mode + " " + svg + " >" + report;
    const int status = std::system(command.c_str());
    return {status, file_contents(report)};
}

bool have(const char* program) {
    return std::system((std::string(program) + " --version >/dev/null 2>&1").c_str()) == 0;
}

TEST(Drawing, EachMistakeIsMarkedWhereItIsAndNothingElse) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    const struct {
        const char* input;
        const char* marks;
    } cases[] = {
        {"1 0 2 0 5 2 1",
         ("panel-1 polygon url(#mistake-hatch)\nstation-1 line\nstation-2 line\n"
          "note: station 1: the trailing edge is ahead of the leading edge\n"
          "note: station 2: the trailing edge is ahead of the leading edge\nhatch pattern\n")},
        {"3 0 0 2 1 2 0 2 0 2 3 0 2",
         ("panel-1 polygon url(#mistake-hatch)\npanel-2 polygon url(#mistake-hatch)\n"
          "station-2 line\nnote: station 2: the trailing edge is ahead of the leading edge\n"
          "hatch pattern\n")},
        {"3 0 0 2 5 0 2 3 0 2 8 0 2",
         ("panel-2 polygon url(#mistake-hatch)\nnote: panel 2 runs back along Y, from 5 to 3\n"
          "hatch pattern\n")},
        {"2 10 0 1 0.0005 0 1 0.001 0 1",
         ("panel-2 polygon url(#mistake-hatch)\n"
          "note: panel 2 runs back along Y, from 0.0005 to 0.001\nhatch pattern\n")},
        {"1 1000 600 800 0 0 400", ""},         // typed tip first
        {"3 0 0 2 1 0 2 1 0.5 1.5 2 1 1", ""},  // a chord that jumps at one Y, a pointed tip
        {"1 0 0 2 5 1 1", ""},                  // a pointed tip
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string svg = folder / "w.svg";
        ASSERT_EQ(run({"-q", "-s", svg}, c.input).status, 0);
        const Checked marks = check_svg("marks", svg, folder);
        EXPECT_EQ(marks.status, 0);
        EXPECT_EQ(marks.out, c.marks);
    }
}

// A tail larger than its wing is a mistake of the whole tail: told in a note, with nothing in
// the warning colour, so the legend names no "typed wrong".
TEST(Drawing, ATailLargerThanItsWingIsANoteAlone) {
    TempFolder folder;
    const std::string svg = folder / "w.svg";
    const std::string wing = "1\n0 0 250\n750 30 210\ntail\n1\n0 820 1260\n800 850 1240\n";
    const ProgramRun r = run_program({"-q", "-s", svg}, wing);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string drawing = file_contents(svg);
    EXPECT_NE(drawing.find("the tail is larger than the wing: an area of 332000 against 161250"),
              std::string::npos);
    EXPECT_EQ(drawing.find("typed wrong"), std::string::npos);
    EXPECT_EQ(drawing.find("url(#mistake-hatch)\""), std::string::npos);
}

// Stubby and thin wings, stations close together or at one Y, swapped edges, a Y going
// back, a thousandth and a million across: every label readable, and the drawing renders.
TEST(Drawing, EveryLabelInsideThePageApartAndClearOfLinesForAwkwardWings) {
    const bool have_python = have("python3"), have_renderer = have("rsvg-convert");
    if (!have_python && !have_renderer) GTEST_SKIP() << "neither python3 nor rsvg-convert";
    TempFolder folder;
    for (const AwkwardWing& wing : kAwkwardWings) {
        SCOPED_TRACE(wing.name);
        const std::string svg = folder / "w.svg";
        ASSERT_EQ(run({"-q", "-b", "30", "-s", svg}, wing.input).status, 0);
        if (have_python) {
            const Checked layout = check_svg("layout", svg, folder);
            EXPECT_EQ(layout.status, 0);
            EXPECT_EQ(layout.out, "");
        }
        if (have_renderer) {
            const std::string png = folder / "w.png";
            EXPECT_EQ(std::system(("rsvg-convert " + svg + " -o " + png).c_str()), 0);
            EXPECT_GT(fs::file_size(png), 1000u);
        }
    }
}

// The boxes the layout keeps apart are estimates from the font size and the number of
// characters: the renderer's own font must ink nothing outside them. A few wings with the
// widest texts, as decoding the rendered page in Python takes a second or two each.
TEST(Drawing, TheRenderersTextStaysInsideTheEstimatedBoxes) {
    if (!have("python3") || !have("rsvg-convert")) GTEST_SKIP() << "no python3 or rsvg-convert";
    const char* const wings[] = {
        kReferenceWing.c_str(),
        "1 0 2 0 5 2 1",
        "1 0 -1e19 1e19 1e19 -1e19 1e19",
        ("9 0 0 1 0.05 0 1 0.1 0 1 0.15 0 1 0.2 0 1 0.25 0 1 0.3 0 1 0.35 0 1 0.4 0 1 "
         "-1.23456794e-30 -0.000123456 -7654321"),
    };
    TempFolder folder;
    for (const char* wing : wings) {
        SCOPED_TRACE(wing);
        ASSERT_EQ(run({"-q", "-b", "33.3333321", "-s", folder / "w.svg"}, wing).status, 0);
        const Checked ink = check_svg("ink", folder / "w.svg", folder);
        EXPECT_EQ(ink.status, 0);
        EXPECT_EQ(ink.out, "");
    }
    // The panels' sweeps, measured letter by letter, every digit and a minus among them.
    const char* const swept[] = {"2 0 0 300 300 0 300 1000 250 400",
                                 "3 0 0 300 300 0 300 300 50 250 1000 250 400",
                                 "2 0 0 300 500 0 300 1000 -250 50", "1 0 0 300 1000 678 789"};
    for (const char* wing : swept) {
        SCOPED_TRACE(wing);
        ASSERT_EQ(run({"-q", "-p", "-d", "-s", folder / "w.svg"}, wing).status, 0);
        EXPECT_NE(file_contents(folder / "w.svg").find("c/4 sweep "), std::string::npos);
        for (const char* check : {"ink", "layout"}) {
            const Checked checked = check_svg(check, folder / "w.svg", folder);
            EXPECT_EQ(checked.status, 0);
            EXPECT_EQ(checked.out, "") << check;
        }
    }
}

// Ten stations, every value as long as a single's text gets, every chord swapped and every
// other panel back: the most the drawing can hold, and still whole.
TEST(Drawing, TheLargestDrawingFitsItsBufferAndIsLaidOutLikeAnyOther) {
    const TypedWing typed(
        ("9 0 1.23456789e-18 -1.23456789e-18 -3.33333342e+19 1.23456789e-18 -1.23456789e-18 "
         "-1.11111114e+19 1.23456789e-18 -1.23456789e-18 -5.55555568e+19 1.23456789e-18 "
         "-1.23456789e-18 -4.44444454e+19 1.23456789e-18 -1.23456789e-18 -7.77777796e+19 "
         "1.23456789e-18 -1.23456789e-18 -6.66666684e+19 1.23456789e-18 -1.23456789e-18 "
         "-9.99999984e+19 1.23456789e-18 -1.23456789e-18 -8.88888874e+19 1.23456789e-18 "
         "-1.23456789e-18 -1.23456794e+20 1.23456789e-18 -1.23456789e-18"),
        33.3333321f);
    static char out[kDrawingCapacity];
    DrawingRefusal refusal = DrawingRefusal::none;
    const std::size_t length = draw_wing_svg(typed.results(), out, refusal);
    ASSERT_EQ(refusal, DrawingRefusal::none);
    // The room of ten stations, 32 KiB, not much larger than the drawing needs.
    EXPECT_GT(length, 32 * 1024 / 4);
    EXPECT_LT(length, kDrawingCapacity);
    const std::string svg(out, length);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // Past 12 characters of plain decimals, the shortest text.
    EXPECT_NE(svg.find("10: Y -1.234568e+20, LE 1.2345679e-18, TE -1.2345679e-18"),
              std::string::npos);
    if (!have("python3")) GTEST_SKIP() << "no python3";
    TempFolder folder;
    put(folder / "w.svg", svg);
    const Checked layout = check_svg("layout", folder / "w.svg", folder);
    EXPECT_EQ(layout.out, "");
    const Checked marks = check_svg("marks", folder / "w.svg", folder);
    EXPECT_EQ(std::count(marks.out.begin(), marks.out.end(), '\n'), 9 + 10 + 14 + 1) << marks.out;
}

// The most stations a file holds, 99 panels and a tail of 99, every value of nine digits,
// drawn with both halves and each panel's chord: within the buffer, and not far within.
TEST(Drawing, TheDrawingOfTheMostStationsFitsItsBuffer) {
    Stations wing, tail;
    wing.count = tail.count = MAX_STATIONS;
    for (int i = 0; i < MAX_STATIONS; ++i) {
        const float jitter = static_cast<float>((i * 7919) % 97) * 0.312345678f;
        wing.y[i] = tail.y[i] = 10.1234567f * static_cast<float>(i);
        wing.x_le[i] = 1.23456789f + jitter;
        wing.x_te[i] = wing.x_le[i] + 100.123456f;
        tail.x_le[i] = 2000.12345f + jitter;
        tail.x_te[i] = tail.x_le[i] + 60.1234567f;
    }
    ResultsWanted wanted;
    wanted.panels = true;
    wanted.stability = true;
    wanted.balance_percent = 33.3333321f;
    wanted.static_margin = 10;
    DrawingRequest request;
    request.both_halves = request.panel_chords = request.quarter_chord_sweep = true;
    static char out[kDrawingCapacity];
    DrawingRefusal refusal = DrawingRefusal::none;
    const std::size_t length =
        draw_wing_svg(compute_results(wing, wanted, &tail, 12.3456789f), out, refusal, request);
    ASSERT_EQ(refusal, DrawingRefusal::none);
    EXPECT_GT(length, kDrawingCapacity / 2);
    EXPECT_LT(length, kDrawingCapacity);
}

// A wing with a tail, drawn by the library as the program draws it: the tail's outline on the
// wing's scale from the wing's own outline, the neutral point's mark at the estimate's X on
// the wing's chord, and the checker's XML parse finding every text clear; it renders.
TEST(Drawing, AWingWithATailIsDrawnToOneScaleAndChecksClean) {
    const Stations wing_stations{{0, 1000}, {0, 600}, {400, 800}, 2};
    const Stations tail{{0, 300}, {1200, 1250}, {1350, 1350}, 2};
    ResultsWanted wanted;
    wanted.balance_percent = 30;
    wanted.static_margin = 10;
    const WingResults wing = compute_results(wing_stations, wanted, &tail);
    static char out[kDrawingCapacity];
    for (const double width : {0.0, 330.0}) {
        SCOPED_TRACE(width);
        DrawingRefusal refusal = DrawingRefusal::none;
        DrawingRequest request;
        request.width = width;
        const std::string svg(out, draw_wing_svg(wing, out, refusal, request));
        ASSERT_EQ(refusal, DrawingRefusal::none);
        const auto outline = points_after(svg, "id=\"wing\"");
        ASSERT_EQ(outline.size(), 4u);
        const double scale = (outline[1].first - outline[0].first) / 1000;
        const auto tail_outline = points_after(svg, "id=\"tail\"");
        ASSERT_EQ(tail_outline.size(), 4u);
        // Leading edge out, trailing edge back, from the wing's root leading edge.
        const double expected[][2] = {{0, 1200}, {300, 1250}, {300, 1350}, {0, 1350}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(tail_outline[i].first - outline[0].first, expected[i][0] * scale, 0.02);
            EXPECT_NEAR(tail_outline[i].second - outline[0].second, expected[i][1] * scale, 0.02);
        }
        for (const char* id : {"tail-leading-edge", "tail-trailing-edge", "tail-station-1",
                               "tail-station-2", "tail-mean-aerodynamic-chord"}) {
            EXPECT_NE(element_with_id(svg, id), "") << id;
        }
        EXPECT_NE(element_with_id(svg, "tail-trailing-edge").find("stroke-dasharray=\"8 4\""),
                  std::string::npos);
        // The triangle's tip points at the chord at the neutral point's X.
        const auto triangle = points_after(svg, "id=\"neutral-point\"");
        ASSERT_EQ(triangle.size(), 3u);
        const std::string chord = element_with_id(svg, "mean-aerodynamic-chord");
        const double chord_x = std::strtod(chord.c_str() + chord.find("x1=\"") + 4, nullptr);
        EXPECT_NEAR(triangle[0].second - outline[0].second, wing.estimate.neutral_point * scale,
                    0.02);
        EXPECT_LT(triangle[0].first, chord_x);
        EXPECT_GT(triangle[0].first, chord_x - 20);
        const auto margin = points_after(svg, "id=\"margin-balance\"");
        ASSERT_EQ(margin.size(), 4u);
        EXPECT_NEAR(margin[1].second - outline[0].second, wing.estimate.static_margin_x * scale,
                    0.02);
        if (have("python3")) {
            TempFolder folder;
            put(folder / "w.svg", svg);
            const Checked layout = check_svg("layout", folder / "w.svg", folder);
            EXPECT_EQ(layout.status, 0);
            EXPECT_EQ(layout.out, "");
            if (have("rsvg-convert")) {
                const Checked ink = check_svg("ink", folder / "w.svg", folder);
                EXPECT_EQ(ink.out, "");
            }
        }
    }
}

// The X a report line gives, after its label.
double printed_x(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    return at == std::string::npos ? 0 : std::strtod(report.c_str() + at + label.size(), nullptr);
}

// What the checker's XML parser finds the drawing answers (see svg_check.py answers), by key.
std::map<std::string, std::string> answers_in(const std::string& svg, const TempFolder& folder,
                                              const char* first_ys = "0 1000") {
    std::map<std::string, std::string> found;
    // The first two stations' Y follow the file's name, for the checker's scale.
    const Checked answers = check_svg("answers", svg + " " + first_ys, folder);
    std::istringstream lines(answers.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t key_end = line.find(line.rfind("label ", 0) == 0 ? ": " : " ");
        found[line.substr(0, key_end)] = line.substr(key_end + (line[key_end] == ':' ? 2 : 1));
    }
    return found;
}

// The drawing the program writes marks its answers where the report it prints puts them: the
// balance point, the neutral point and the balance point for the margin, each named in words
// (red where it is behind the neutral point); and the range of balance points, where the page
// asks for the usual one, 5 to 15 % of the printed chord ahead of the printed neutral point.
// Read back by an XML parser, to the hundredth of a pixel the drawing is written in.
TEST(Drawing, WhatTheDrawingAnswersStandsWhereTheReportPutsIt) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    TempFolder folder;
    put(folder / "tail.txt", "1\n0 1200 1350\n300 1250 1350\n");
    const struct {
        std::vector<std::string> options;
        std::map<std::string, std::string> labels;
    } cases[] = {
        {{"-b", "30", "-m", "10"},
         {{"label balance-label", "balance 30 %"},
          {"label margin-balance-label", "balance for 10 % static margin"}}},
        {{"-b", "60", "-m", "-5"},
         {{"label balance-label", "balance 60 %, unstable (red)"},
          {"label margin-balance-label", "balance for -5 % static margin, unstable (red)"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"-q", "--tail=" + folder / "tail.txt", "-s",
                                              folder / "w.svg"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Result r = run(arguments, kWing);
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> found = answers_in(folder / "w.svg", folder);
        const double top = std::stod(found["wing-top"]), scale = std::stod(found["scale"]);
        auto page_y = [&](double x) { return top + x * scale; };
        EXPECT_NEAR(std::stod(found["balance-point"]),
                    page_y(printed_x(r.out, balance_line(c.options[1]))), 0.011);
        EXPECT_NEAR(std::stod(found["neutral-point"]), page_y(printed_x(r.out, kNeutralPointLine)),
                    0.011);
        EXPECT_NEAR(std::stod(found["margin-balance"]),
                    page_y(printed_x(r.out, margin_balance_line(c.options[3]))), 0.011);
        for (const auto& [key, words] : c.labels) EXPECT_EQ(found[key], words) << key;
        // The neutral point's percentage as the report prints it, in its last line that names
        // the neutral point ("... is at 43.582188% of the mean aerodynamic chord"), to one
        // decimal.
        const std::string& named = kNeutralPointPercentLine;
        const double printed_percent =
            std::strtod(r.out.c_str() + r.out.rfind(named) + named.size(), nullptr);
        char percent[32];
        std::snprintf(percent, sizeof percent, "neutral point %.1f %%", printed_percent);
        EXPECT_EQ(found["label neutral-point-label"], percent);
        EXPECT_EQ(found.count("cg-range"), 0u) << "the program shades only what it is asked";
    }
    // The range of -m P1,P2, the larger margin the forward limit whichever is typed first.
    for (const char* margins : {"15,5", "5,15"}) {
        const Result r = run(
            {"-q", "--tail=" + folder / "tail.txt", "-s", folder / "w.svg", "-m", margins}, kWing);
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> found = answers_in(folder / "w.svg", folder);
        const double top = std::stod(found["wing-top"]), scale = std::stod(found["scale"]);
        std::istringstream band(found["cg-range"]);
        double forward = 0, aft = 0;
        band >> forward >> aft;
        EXPECT_NEAR(forward, top + printed_x(r.out, range_balance_line(true, "15")) * scale, 0.011);
        EXPECT_NEAR(aft, top + printed_x(r.out, range_balance_line(false, "5")) * scale, 0.011);
        EXPECT_EQ(found["label cg-range-label"],
                  "CG range for 5\xe2\x80\x93"
                  "15 % margin");
        EXPECT_EQ(found.count("margin-balance"), 0u);
    }

    // The page's drawing of a flying wing with its neutral point.
    const Result r = run({"-q", "-n", "-d"}, kWing);
    ASSERT_EQ(r.status, 0);
    const double neutral_point = printed_x(r.out, kNeutralPointLine);
    const double chord = printed_x(r.out, kAeroChordLine);
    ResultsWanted wanted;
    wanted.stability = true;
    const WingResults wing = compute_results(stations_of(kWing), wanted);
    for (const double width : {330.0, 960.0}) {
        DrawingRequest request;
        request.width = width;
        request.report = false;
        request.usual_range = true;
        static char out[kDrawingCapacity];
        DrawingRefusal refusal = DrawingRefusal::none;
        put(folder / "w.svg", std::string(out, draw_wing_svg(wing, out, refusal, request)));
        std::map<std::string, std::string> found = answers_in(folder / "w.svg", folder);
        const double top = std::stod(found["wing-top"]), scale = std::stod(found["scale"]);
        std::istringstream band(found["cg-range"]);
        double forward = 0, aft = 0;
        band >> forward >> aft;
        EXPECT_NEAR(forward, top + (neutral_point - 0.15 * chord) * scale, 0.011);
        EXPECT_NEAR(aft, top + (neutral_point - 0.05 * chord) * scale, 0.011);
        EXPECT_EQ(found["label cg-range-label"],
                  "CG range for 5\xe2\x80\x93"
                  "15 % margin");
        const Checked layout = check_svg("layout", folder / "w.svg", folder);
        EXPECT_EQ(layout.out, "");
    }
}

// The range of -m P1,P2 across the root chord as well as on the mean aerodynamic chord, as the
// checker's XML parser reads the drawing: between the report's two balance points, the root
// chord inside it across the page, reaching out over the wing a fifth of its span (as far into
// the other half where that is drawn), and where the range reaches behind the neutral point,
// that part of each band in red; a balance point outside the range said so in its label, as on
// standard error. One margin shades nothing.
TEST(Drawing, TheRangeStandsAcrossTheRootChordWhereTheReportPutsIt) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    TempFolder folder;
    const std::string typed = "1\n0 0 2\n5 1 2\n";  // its span 5, its root at Y 0
    const struct {
        std::vector<std::string> options;
        const char *forward, *aft;  // the margins of the two limits, as the report prints them
        const char* balance_words;
        bool unstable_range;
    } cases[] = {
        {{"-b", "10", "-m", "5,15"}, "15", "5", "balance 10 %", false},
        {{"-b", "30", "-m", "15,5"},
         "15",
         "5",
         "balance 30 %, unstable, behind the range (red)",
         false},
        {{"-b", "2", "-m", "5,15", "--svg-both-halves"},
         "15",
         "5",
         "balance 2 %, ahead of the range",
         false},
        {{"-b", "20", "-m", "-5,10"}, "10", "-5", "balance 20 %", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[1] + " " + c.options[3]);
        std::vector<std::string> arguments = {"-q", "-s", folder / "w.svg"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Result r = run(arguments, typed);
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> found = answers_in(folder / "w.svg", folder, "0 5");
        const double top = std::stod(found["wing-top"]), scale = std::stod(found["scale"]);
        const double root = std::stod(found["wing-root"]);
        const bool both = c.options.size() > 4;
        double left = 0, right = 0, forward = 0, aft = 0;
        std::istringstream(found["cg-range-root"]) >> left >> right >> forward >> aft;
        EXPECT_NEAR(forward, top + printed_x(r.out, range_balance_line(true, c.forward)) * scale,
                    0.011);
        EXPECT_NEAR(aft, top + printed_x(r.out, range_balance_line(false, c.aft)) * scale, 0.011);
        // The same heights as the band on the chord.
        double chord_forward = 0, chord_aft = 0;
        std::istringstream(found["cg-range"]) >> chord_forward >> chord_aft;
        EXPECT_EQ(forward, chord_forward);
        EXPECT_EQ(aft, chord_aft);
        // Across the root chord: a fifth of the span outboard, and inboard half the band on
        // the chord's width (9 pixels), or as far as outboard into the other half.
        EXPECT_LT(left, root);
        EXPECT_GT(right, root);
        EXPECT_NEAR(right - root, 0.2 * 5 * scale, 0.011);
        EXPECT_NEAR(root - left, both ? 0.2 * 5 * scale : 9, 0.011);
        EXPECT_EQ(found["label balance-label"], c.balance_words);
        if (c.unstable_range) {
            double unstable_left = 0, unstable_right = 0, from = 0, to = 0;
            std::istringstream(found["cg-range-root-unstable"]) >> unstable_left >>
                unstable_right >> from >> to;
            EXPECT_EQ(unstable_left, left);
            EXPECT_EQ(unstable_right, right);
            EXPECT_NEAR(from, top + printed_x(r.out, kNeutralPointLine) * scale, 0.011);
            EXPECT_EQ(to, aft);
            // The same heights as the red part of the band on the chord.
            double chord_left = 0, chord_right = 0, chord_from = 0, chord_to = 0;
            std::istringstream(found["cg-range-unstable"]) >> chord_left >> chord_right >>
                chord_from >> chord_to;
            EXPECT_EQ(chord_from, from);
            EXPECT_EQ(chord_to, to);
        } else {
            EXPECT_EQ(found.count("cg-range-root-unstable"), 0u);
        }
        EXPECT_EQ(check_svg("layout", folder / "w.svg", folder).out, "");
    }
    const Result one = run({"-q", "-s", folder / "w.svg", "-b", "30", "-m", "10"}, typed);
    ASSERT_EQ(one.status, 0);
    const std::map<std::string, std::string> found = answers_in(folder / "w.svg", folder, "0 5");
    EXPECT_EQ(found.count("cg-range-root"), 0u);
    EXPECT_EQ(found.count("cg-range"), 0u);
}

// The other half, the range and a tail on the page's narrowest screen and the program's own:
// every text clear by the checker, and inside the boxes the layout keeps apart by the renderer.
TEST(Drawing, BothHalvesWithATailAndARangeCheckCleanAndRender) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    const Stations tail = stations_of("1 0 1200 1350 300 1250 1350");
    ResultsWanted wanted;
    wanted.balance_percent = 30;
    wanted.static_margin = 15;
    wanted.static_margin_second = -5;
    wanted.panels = true;
    wanted.stability = true;  // the nine panels fly without a tail
    TempFolder folder;
    for (const char* typed : {"1 0 0 400 1000 600 800", "1 1000 600 800 0 0 400",
                              ("9 0 0 3 1 0.1 2.9 2 0.2 2.8 3 0.3 2.7 4 0.4 2.6 5 0.5 2.5 "
                               "6 0.6 2.4 7 0.7 2.3 8 0.8 2.2 9 0.9 2.1")}) {
        const Stations stations = stations_of(typed);
        const bool nine = stations.count == 10;
        const WingResults wing = compute_results(stations, wanted, nine ? nullptr : &tail);
        for (const double width : {0.0, kNarrowest}) {
            SCOPED_TRACE(std::string(typed) + " at " + std::to_string(width));
            DrawingRequest request;
            request.width = width;
            request.both_halves = true;
            request.panel_chords = request.quarter_chord_sweep = nine;
            static char out[kDrawingCapacity];
            DrawingRefusal refusal = DrawingRefusal::none;
            const std::string svg(out, draw_wing_svg(wing, out, refusal, request));
            ASSERT_EQ(refusal, DrawingRefusal::none);
            for (const char* id :
                 {"other-half", "cg-range", "cg-range-unstable", "cg-range-label"}) {
                EXPECT_NE(element_with_id(svg, id), "") << id;
            }
            put(folder / "w.svg", svg);
            EXPECT_EQ(check_svg("layout", folder / "w.svg", folder).out, "");
            if (have("rsvg-convert")) {
                EXPECT_EQ(check_svg("ink", folder / "w.svg", folder).out, "");
            }
        }
    }
}

// The spanwise load's two curves through the record's points, on the planform's scale across
// and in proportion over the strip's base; the checker finds every text clear, and the
// renderer's letters inside their boxes.
TEST(Drawing, TheSpanwiseLoadsCurvesGoThroughTheRecordsPoints) {
    ResultsWanted wanted;
    wanted.balance_percent = 30;
    wanted.stability = true;
    WingResults wing = compute_results(stations_of("1 0 0 400 1000 600 800"), wanted);
    wing.load_count = 16;
    for (int i = 0; i < 16; ++i) {
        const double t = (i + 0.5) / 16;
        wing.load_y[i] = static_cast<float>(1000 * t);
        wing.load[i] = static_cast<float>(1.5 - t);
    }
    compute_elliptic_load(wing);
    static char out[kDrawingCapacity];
    DrawingRefusal refusal = DrawingRefusal::none;
    const std::string svg(out, draw_wing_svg(wing, out, refusal));
    ASSERT_EQ(refusal, DrawingRefusal::none);
    const auto outline = points_after(svg, "id=\"wing\"");
    const double scale = (outline[1].first - outline[0].first) / 1000;
    const std::string base = svg.substr(svg.find("<line", svg.find("id=\"spanwise-load\"")));
    const double base_y = std::strtod(base.c_str() + base.find("y1=\"") + 4, nullptr);
    for (const char* id : {"spanwise-load-lattice", "spanwise-load-elliptic"}) {
        SCOPED_TRACE(id);
        const float* load =
            std::string(id) == "spanwise-load-lattice" ? wing.load : wing.load_elliptic;
        const auto curve = points_after(svg, std::string("id=\"") + id + "\"");
        ASSERT_EQ(curve.size(), 16u);
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(curve[i].first - outline[0].first, wing.load_y[i] * scale, 0.011);
            // The lattice's first point, the largest, 60 pixels over the base.
            EXPECT_NEAR(base_y - curve[i].second, 60 * load[i] / wing.load[0], 0.011);
        }
    }
    if (!have("python3")) GTEST_SKIP() << "no python3";
    TempFolder folder;
    put(folder / "w.svg", svg);
    EXPECT_EQ(check_svg("layout", folder / "w.svg", folder).out, "");
    if (have("rsvg-convert")) {
        EXPECT_EQ(check_svg("ink", folder / "w.svg", folder).out, "");
    }
}

TEST(Drawing, ANewFileGetsTheUsualPermissionsAndNoTemporaryIsLeft) {
    TempFolder folder;
    const Result r = run({"-q", "--svg=" + folder / "w.svg"}, kWing);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kReport);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"w.svg"});
    EXPECT_EQ(fs::status(folder / "w.svg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(file_contents(folder / "w.svg"), reference_drawing());
}

TEST(Drawing, AnExistingFileIsReplacedWholeAndKeepsItsPermissionsAndOwner) {
    TempFolder folder;
    put(folder / "w.svg", kOldDrawing);
    chmod((folder / "w.svg").c_str(), 0600);
    // Someone else's file (the tests run as root, who may give it away and keep writing).
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((folder / "w.svg").c_str(), 4321, 4321), 0);
    }
    struct stat before;
    stat((folder / "w.svg").c_str(), &before);
    ASSERT_EQ(run({"-q", "-s", folder / "w.svg"}, kWing).status, 0);
    struct stat after;
    stat((folder / "w.svg").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino) << "written in place, not renamed over";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4321u);
    }
    EXPECT_EQ(file_contents(folder / "w.svg"), reference_drawing());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"w.svg"});
}

TEST(Drawing, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
    TempFolder folder;
    fs::create_directory(folder / "drawings");
    put(folder / "drawings/w.svg", kOldDrawing);
    fs::create_symlink("drawings/w.svg", folder / "link.svg");
    fs::create_symlink("drawings/new.svg", folder / "dangling.svg");
    ASSERT_EQ(run({"-q", "-s", folder / "link.svg"}, kWing).status, 0);
    ASSERT_EQ(run({"-q", "-s", folder / "dangling.svg"}, kWing).status, 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.svg"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.svg"));
    EXPECT_EQ(file_contents(folder / "drawings/w.svg"), reference_drawing());
    EXPECT_EQ(file_contents(folder / "drawings/new.svg"), reference_drawing());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling.svg", "drawings", "link.svg"}));
}

TEST(Drawing, FailuresToWriteAreReportedAndLeaveNothingBehind) {
    TempFolder folder;
    fs::create_directory(folder / "a folder");
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {folder / "no such folder/w.svg", "No such file or directory"},
        {folder / "a folder", "Is a directory"},
        {folder / "a folder/", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Result r = run({"-q", "-s", c.file}, kWing);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, kReport);
        EXPECT_EQ(r.err, "planform: cannot write " + c.file + ": " + c.reason + "\n");
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a folder"});
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
}

TEST(Drawing, AWriteThatFailsHalfWayLeavesTheOldFileUntouched) {
    TempFolder folder;
    put(folder / "w.svg", kOldDrawing);
    // Room for a little of the drawing, not for all of it.
    const Result r = run({"-q", "-s", folder / "w.svg"}, kWing, nullptr, 1000);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "planform: cannot write " + folder / "w.svg" + ": File too large\n");
    EXPECT_EQ(file_contents(folder / "w.svg"), kOldDrawing);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"w.svg"});
}

TEST(Drawing, ANamedPipeIsWrittenStraightInto) {
    TempFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A reader is there first, so the program's open does not wait.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Result r = run({"-q", "-s", pipe}, kWing);
    EXPECT_EQ(r.status, 0);
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    close(reader);
    EXPECT_EQ(got, reference_drawing());
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"pipe"});
}

TEST(Drawing, TheFileThatIsStandardOutputGetsTheDrawingAfterTheReport) {
    TempFolder folder;
    const std::string out = folder / "out.txt";
    const Result r = run({"-q", "-s", out}, kWing, out.c_str());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(file_contents(out), kReport + reference_drawing());
}

// --svg=- (or -s -) is standard output, as "-o -" is for other tools: the drawing there in
// place of the report, the very bytes the same options write into a file, the wing read as a
// wing file (no prompt may come before the drawing), and never a file named "-". A second
// wing is refused as for a file, nothing drawn; a failed write is said as the report's is.
TEST(Drawing, ADashIsStandardOutputWhereTheDrawingTakesThePlaceOfTheReport) {
    TempFolder folder;
    const std::string wing_file = folder.put("wing.txt", as_wing_file(kWing));
    const std::string tailed =
        folder.put("tailed.txt", "1\n0 0 400\n1000 600 800\ntail\n1\n0 1200 1350\n300 1250 1350\n");
    const struct {
        std::vector<std::string> options;  // beside the drawing's
        std::string file;                  // empty: the wing on standard input
    } cases[] = {
        {{}, ""},
        {{"-q"}, ""},
        {{}, wing_file},
        {{"-b", "30", "-d", "-p"}, wing_file},
        {{"-m", "5,15", "--svg-both-halves"}, tailed},
    };
    // The program runs in a folder of its own, where a file named "-" would be seen.
    const TempFolder here;
    const fs::path was = fs::current_path();
    fs::current_path(here.path());
    for (const auto& c : cases) {
        for (const std::vector<std::string>& dash :
             {std::vector<std::string>{"--svg=-"}, {"-s", "-"}, {"--svg", "-"}}) {
            std::vector<std::string> arguments = dash;
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            std::vector<std::string> to_file = {"-q", "--svg=" + folder / "w.svg"};
            to_file.insert(to_file.end(), c.options.begin(), c.options.end());
            if (!c.file.empty()) {
                arguments.push_back(c.file);
                to_file.push_back(c.file);
            }
            std::string shown;
            for (const auto& a : arguments) shown += a + " ";
            SCOPED_TRACE(shown);
            const Result r = run(arguments, kWing);
            const Result filed = run(to_file, kWing);
            ASSERT_EQ(filed.status, 0);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, filed.err);
            EXPECT_EQ(r.out, file_contents(folder / "w.svg"));
            // The drawing alone, whose own lines of results hold the report's words; with a
            // file, the report went to standard output.
            EXPECT_EQ(r.out.rfind(kDrawingStart, 0), 0u);
            EXPECT_EQ(filed.out.rfind(kAreaLine, 0), 0u);
            EXPECT_EQ(here.names(), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tailed.txt", "w.svg", "wing.txt"}));
    const Result two = run({"--svg=-"}, "1\n0 0 400\n1000 600 800\n1\n0 0 1\n1 0 1\n");
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "planform: line 4: --svg draws one wing, and a second one begins here\n");
    const Result full = run({"--svg=-", wing_file}, "", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "planform: cannot write standard output: No space left on device\n");
    EXPECT_EQ(here.names(), std::vector<std::string>{});
    fs::current_path(was);
}

}  // namespace

namespace {

// The element of the drawing with this id: its whole tag.
std::string element(const std::string& svg, const std::string& id) {
    const std::size_t at = svg.find(" id=\"" + id + "\"");
    if (at == std::string::npos) return "";
    const std::size_t start = svg.rfind('<', at);
    return svg.substr(start, svg.find('>', at) - start);
}

// An attribute of a tag, or "" without it.
std::string attribute(const std::string& tag, const std::string& name) {
    const std::size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const std::size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
}

// Each answer its own colour and dashes, so that two a pixel apart, or one on the other (a
// pointed tip's neutral point on its balance line), still read as two; a panel's chord unlike
// the wing's beside it; the legend's sweep the root-to-tip line's, not a panel's; and every
// element of the drawing named in the README.
TEST(Drawing, EachAnswerItsOwnLineAndEveryElementNamedInTheReadme) {
    TempFolder folder;
    const std::string model = std::string(PLANFORM_SOURCE_DIR) + "/doc/planform-model.txt";
    const std::string wing = std::string(PLANFORM_SOURCE_DIR) + "/doc/planform-wing.txt";
    const std::string bad = folder.put("bad.txt", "2\n0 0 300\n300 10 290\n200 250 200\n");
    const std::vector<std::vector<std::string>> runs = {
        {"-q", "-p", "-d", "-b", "30", "-m", "10", model},
        {"-q", "-p", "-d", "-b", "30", "-m", "5,15", "--svg-both-halves", model},
        {"-q", "-b", "80", "-m", "5,-15", model},
        {"-q", "-p", "-d", "-n", "-b", "30", wing},
        {"-q", "-p", bad},
    };
    std::vector<std::string> svgs;
    for (std::vector<std::string> arguments : runs) {
        arguments.insert(arguments.end() - 1, "--svg=" + folder / "d.svg");
        ASSERT_EQ(run_program(arguments, "").status, 0);
        svgs.push_back(file_contents(folder / "d.svg"));
    }
    // Two answers' lines never share both colour and dashes, nor dashes alone (a red unstable
    // line keeps its own).
    for (const std::string& svg : {svgs[0], svgs[1]}) {
        std::vector<std::string> seen;
        for (const char* id :
             {"balance-line", "neutral-point-line", "margin-balance-line", "cg-range-line"}) {
            const std::string tag = element(svg, id);
            if (tag.empty()) continue;
            const std::string dashes = attribute(tag, "stroke-dasharray");
            EXPECT_EQ(std::count(seen.begin(), seen.end(), dashes), 0) << id << " " << dashes;
            seen.push_back(dashes);
        }
        EXPECT_GE(seen.size(), 3u);
    }
    EXPECT_NE(attribute(element(svgs[1], "cg-range"), "fill"),
              attribute(element(svgs[1], "balance-line"), "stroke"));
    // A panel's chord dashed, the wing's solid, in colours of their own.
    const std::string panel = element(svgs[3], "panel-mean-aerodynamic-chord-2");
    const std::string chord = element(svgs[3], "mean-aerodynamic-chord");
    EXPECT_NE(attribute(panel, "stroke-dasharray"), "");
    EXPECT_EQ(attribute(chord, "stroke-dasharray"), "");
    EXPECT_NE(attribute(panel, "stroke"), attribute(chord, "stroke"));
    EXPECT_NE(svgs[3].find(">root to tip c/4 sweep 12.0\xc2\xb0<"), std::string::npos);
    EXPECT_NE(svgs[3].find(">c/4 sweep 16.9\xc2\xb0<"), std::string::npos);

    const std::string readme = file_contents(std::string(PLANFORM_SOURCE_DIR) + "/README.md");
    std::vector<std::string> named;
    for (const std::string& svg : svgs) {
        for (std::size_t at = svg.find(" id=\""); at != std::string::npos;
             at = svg.find(" id=\"", at + 1)) {
            std::string id = svg.substr(at + 5, svg.find('"', at + 5) - at - 5);
            // station-3, panel-mean-aerodynamic-chord-2: as the README names them, with N.
            const std::size_t digits = id.find_last_not_of("0123456789");
            if (digits + 1 < id.size() && id[digits] == '-') id = id.substr(0, digits + 1) + "N";
            if (std::find(named.begin(), named.end(), id) == named.end()) named.push_back(id);
        }
    }
    EXPECT_GT(named.size(), 40u);
    for (const std::string& id : named) {
        if (id.rfind("other-half-tail-", 0) == 0) {
            // "the same with other-half-tail": other-half-tail-leading-edge and its kind.
            EXPECT_NE(readme.find("`other-half-tail`"), std::string::npos);
            EXPECT_NE(readme.find("`other-half-" + id.substr(16) + "`"), std::string::npos) << id;
            continue;
        }
        EXPECT_NE(readme.find("`" + id + "`"), std::string::npos) << id;
    }
}

// The value of an attribute of the element with this id, as a number.
double attribute_of(const std::string& svg, const std::string& id, const std::string& name) {
    const std::size_t element = svg.find("id=\"" + id + "\"");
    if (element == std::string::npos) return std::nan("");
    const std::size_t at = svg.find(" " + name + "=\"", element);
    return std::stod(svg.substr(at + name.size() + 3));
}

// The centre of gravity now, with the masses: its own mark and label, distinct from the
// target's diamond, an arrow from it to the target where it is off and none where it is there,
// and its lines among the drawing's results, the unit said back.
TEST(Drawing, TheCentreOfGravityNowIsItsOwnMarkWithAnArrowToTheTarget) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", "1\n0 0 200\n1000 0 200\n");
    struct Case {
        const char* masses;
        bool arrow;
    };
    for (const Case& c :
         {Case{"unit oz\nnose 10 0\n", true}, Case{"unit oz\nall 10 50\n", false}}) {
        SCOPED_TRACE(c.masses);
        const std::string masses = folder.put("masses.txt", c.masses);
        const std::string drawing = folder / "wing.svg";
        const ProgramRun r =
            run_program({"-b", "25", "--masses=" + masses, "--svg=" + drawing, wing}, "");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string svg = file_contents(drawing);
        ASSERT_NE(svg.find("<g id=\"cg-now\">"), std::string::npos);
        ASSERT_NE(svg.find("id=\"balance-point\""), std::string::npos);
        ASSERT_NE(svg.find("id=\"cg-now-label\""), std::string::npos);
        EXPECT_NE(svg.find(">CG now " + std::string(c.arrow ? "0.0" : "25.0") + " %</text>"),
                  std::string::npos);
        EXPECT_NE(svg.find("The total mass is: 10.000000 oz</text>"), std::string::npos);
        // X grows down the page: the mark's centre at the X now, the balance point's diamond at
        // X 50 and the arrow's head there.
        const double cg_y = attribute_of(svg, "cg-now", "cy");
        const std::size_t diamond = svg.find("id=\"balance-point\"");
        const std::size_t points = svg.find("points=\"", diamond) + 8;
        std::istringstream first(svg.substr(points));
        double top_x = 0, top_y = 0;
        char comma = 0;
        first >> top_x >> comma >> top_y;
        const double balance_y = top_y + 4.5;  // the diamond's top is half its height above
        EXPECT_EQ(svg.find("id=\"cg-now-arrow\"") != std::string::npos, c.arrow);
        if (c.arrow) {
            EXPECT_LT(cg_y, balance_y);  // ahead of it
            const std::size_t arrow = svg.find("id=\"cg-now-arrow\"");
            const std::size_t head = svg.find("<polygon", arrow);
            std::istringstream tip(svg.substr(svg.find("points=\"", head) + 8));
            double tip_x = 0, tip_y = 0;
            tip >> tip_x >> comma >> tip_y;
            EXPECT_NEAR(tip_y, balance_y, 0.01);
        } else {
            EXPECT_NEAR(cg_y, balance_y, 0.01);
        }
    }
}

}  // namespace

// Every X the drawing gives follows --frame, as read by a real XML parser: the same model, its
// tail and its masses typed from the root's leading edge and from a firewall 150 ahead of it,
// drawn with every line the report has and the centre of gravity now, gives the same texts
// but for each X, 150 more in the frame typed (to the single precision of a value its size),
// and the words that say where positions are measured from.
TEST(Drawing, EveryXOfTheDrawingFollowsTheFrame) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    TempFolder folder;
    const struct {
        std::string wing, masses;
        std::vector<std::string> frame;
    } models[] = {
        {"2\n0 0 240\n300 0 240\n900 200 320\ntail\n1\n0 900 1040\n300 940 1040\n",
         "unit g\nmotor 300 -100\nwing 500 80\nbattery 200 60\n",
         {}},
        {"2\n0 150 390\n300 150 390\n900 350 470\ntail\n1\n0 1050 1190\n300 1090 1190\n",
         "unit g\nmotor 300 50\nwing 500 230\nbattery 200 210\n",
         {"--frame=typed"}},
    };
    std::vector<std::string> texts[2];
    for (int i = 0; i < 2; ++i) {
        const std::string wing = folder / ("wing" + std::to_string(i) + ".txt");
        const std::string masses = folder / ("masses" + std::to_string(i) + ".txt");
        const std::string svg = folder / ("w" + std::to_string(i) + ".svg");
        put(wing, models[i].wing);
        put(masses, models[i].masses);
        std::vector<std::string> arguments = {
            "-q", "-d", "-p", "-b", "25", "-m", "5,15", "--masses=" + masses, "--svg=" + svg};
        arguments.insert(arguments.end(), models[i].frame.begin(), models[i].frame.end());
        arguments.push_back(wing);
        const Result r = run_program(arguments, "");
        ASSERT_EQ(r.status, 0) << r.err;
        const Checked read = check_svg("texts", svg, folder);
        ASSERT_EQ(read.status, 0);
        std::istringstream lines(read.out);
        for (std::string line; std::getline(lines, line);) texts[i].push_back(line);
    }
    ASSERT_EQ(texts[0].size(), texts[1].size());
    // An X and where its value begins: "X: 61.111111", "X 61.1" in a label's words, and the
    // center's lines, which give an X in their own words.
    const auto x_at = [](const std::string& text, std::size_t from) {
        std::size_t first = std::string::npos;
        for (const std::string marker : {"X: ", "X ", "center is: ", "center of the tail is: "}) {
            for (std::size_t at = text.find(marker, from); at != std::string::npos;
                 at = text.find(marker, at + 1)) {
                const std::size_t value = at + marker.size();
                if (value < text.size() &&
                    (std::isdigit(static_cast<unsigned char>(text[value])) || text[value] == '-')) {
                    first = std::min(first, value);
                    break;
                }
            }
        }
        return first;
    };
    int xs = 0;
    for (std::size_t k = 0; k < texts[0].size(); ++k) {
        const std::string &a = texts[0][k], &b = texts[1][k];
        SCOPED_TRACE(a + " | " + b);
        if (a.rfind("Positions", 0) == 0) {
            EXPECT_EQ(a,
                      "Positions are measured from station 1: Y from its Y, X from its "
                      "leading edge.");
            EXPECT_EQ(b,
                      "Positions: Y from station 1's Y, X from the origin the stations were "
                      "typed from.");
            continue;
        }
        std::size_t at_a = x_at(a, 0), at_b = x_at(b, 0);
        if (at_a == std::string::npos) {
            EXPECT_EQ(at_b, std::string::npos);
            // The stations' own values are as typed in either frame; nothing else differs.
            if (a.find(": Y ") == std::string::npos) {
                EXPECT_EQ(a, b);
            }
            continue;
        }
        for (; at_a != std::string::npos; at_a = x_at(a, at_a), at_b = x_at(b, at_b)) {
            ASSERT_NE(at_b, std::string::npos);
            char *end_a = nullptr, *end_b = nullptr;
            const double value_a = std::strtod(a.c_str() + at_a, &end_a);
            const double value_b = std::strtod(b.c_str() + at_b, &end_b);
            // Each rounded to a single and printed to six decimals: within a unit in the
            // last place of the larger, and the printing's half a millionth each.
            const double ulp =
                std::ldexp(1.0, std::ilogb(std::max(std::fabs(value_a), std::fabs(value_b))) - 23);
            EXPECT_NEAR(value_b - value_a, 150, ulp + 1e-6);
            ++xs;
        }
    }
    // The mean aerodynamic chord's leading edge, the balance point, the neutral point, the
    // range's two ends and the centre of gravity now.
    EXPECT_GE(xs, 6);
}
