// --avl=FILE with the real program, in a folder of the test's own: each wing's AVL file after
// its report, read back by the tests' own reader; one file or a %d for each wing's number;
// never over an input nor over a file that is not one of the program's AVL files; whole or
// absent.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/wing_results.hpp"
#include "output/avl_file.hpp"
#include "tests/support/avl_reader.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

const std::string kModel =
    "# a sport model\n1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n";
const std::string kTipFirst = "1\n1000 600 800\n0 0 400\n";
const std::string kTwoWings = "1\n0 0 2\n5 1 2\n2\n0 0 3\n2 0.5 2.5\n4 1 2\n";

// The sections' leading edges, in the order of the file, and each surface's title.
std::vector<float> leading_edges(const AvlSurfaceRead& surface) {
    std::vector<float> x;
    for (const AvlSectionRead& section : surface.sections) x.push_back(section.x_le);
    return x;
}

TEST(AvlExport, WritesEachWingAfterItsReport) {
    TempFolder folder;
    const std::string model = folder.put("model.txt", kModel);
    const ProgramRun plain = run_program({"-b", "30", model}, "");
    const ProgramRun r = run_program({"-b", "30", "--avl=" + (folder / "model.avl"), model}, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain.out) << "the report is what it is without the file";
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"model.avl", "model.txt"}));
    const AvlFileRead file = read_avl(file_contents(folder / "model.avl"));
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.title, model);
    EXPECT_EQ(file.sref, 322500.0f);  // both sides of 161250
    EXPECT_EQ(file.bref, 1500.0f);
    EXPECT_EQ(file.xref, 79.25581f);  // the report's balance point, 79.255814
    ASSERT_EQ(file.surfaces.size(), 2u);
    EXPECT_EQ(leading_edges(file.surfaces[0]), (std::vector<float>{0, 30}));
    EXPECT_EQ(leading_edges(file.surfaces[1]), (std::vector<float>{820, 850}));
    EXPECT_EQ(file.surfaces[1].sections[1].y_le, 300.0f);
    EXPECT_EQ(file.surfaces[1].sections[1].chord, 90.0f);

    // Typed at the console: the same file but for its title; and without -b, about the center.
    const ProgramRun typed =
        run_program({"--avl=" + (folder / "typed.avl")}, "1 1000 600 800 0 0 400\n");
    ASSERT_EQ(typed.status, 0) << typed.err;
    const AvlFileRead typed_file = read_avl(file_contents(folder / "typed.avl"));
    ASSERT_EQ(typed_file.error, "");
    EXPECT_EQ(typed_file.title, "standard input");
    EXPECT_EQ(typed_file.xref, 600 + -255.555557f);  // tip first: the center from the tip
    ASSERT_EQ(typed_file.surfaces.size(), 1u);
    EXPECT_EQ(leading_edges(typed_file.surfaces[0]), (std::vector<float>{0, 600}));
}

// The file's lattice is the program's (--lattice=C,S, or its default), and its tail stands at
// the height the run gives it: on the wing file's tail line, or by --tail-height for the tail
// of --tail.
TEST(AvlExport, TheProgramsLatticeAndTheTailsHeight) {
    TempFolder folder;
    const std::string model = folder.put("model.txt", kModel);
    const std::string wing = folder.put("wing.txt", "1\n0 0 250\n750 30 210\n");
    const std::string tail = folder.put("tail.txt", "1\n0 820 960\n300 850 940\n");
    const std::string raised =
        folder.put("raised.txt", "1\n0 0 250\n750 30 210\ntail 25\n1\n0 820 960\n300 850 940\n");
    struct Case {
        std::vector<std::string> options;
        const std::string& input;
        int chordwise, spanwise;
        float height;
    };
    const LatticeDensity d = kDefaultLatticeDensity;
    const Case cases[] = {
        {{}, model, d.chordwise, d.spanwise, 0},
        {{"--lattice=6,20"}, model, 6, 20, 0},
        {{"--tail=" + tail, "--tail-height=60"}, wing, d.chordwise, d.spanwise, 60},
        {{}, raised, d.chordwise, d.spanwise, 25},
        {{"--lattice=1,2", "--method=formula"}, raised, 1, 2, 25},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.options;
        SCOPED_TRACE(testing::PrintToString(arguments) + " " + c.input);
        const std::string avl = folder / "out.avl";
        arguments.push_back("--avl=" + avl);
        arguments.push_back(c.input);
        const ProgramRun r = run_program(arguments, "");
        ASSERT_EQ(r.status, 0) << r.err;
        const AvlFileRead file = read_avl(file_contents(avl));
        ASSERT_EQ(file.error, "");
        ASSERT_EQ(file.surfaces.size(), 2u);
        for (const AvlSurfaceRead& surface : file.surfaces) {
            EXPECT_EQ(surface.nchord, c.chordwise);
            ASSERT_EQ(surface.sections.size(), 2u);
            EXPECT_EQ(surface.sections[0].nspan, c.spanwise);
        }
        EXPECT_FALSE(file.surfaces[0].translated);
        ASSERT_TRUE(file.surfaces[1].translated);
        EXPECT_EQ(file.surfaces[1].translate[2], c.height);
    }
}

TEST(AvlExport, AFileForEachWingOfTheRun) {
    TempFolder folder;
    const std::string two = folder.put("two.txt", kTwoWings);
    const std::string tip = folder.put("tip.txt", kTipFirst);
    const ProgramRun r = run_program({"--avl=" + (folder / "w%d.avl"), two, tip}, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"tip.txt", "two.txt", "w1.avl", "w2.avl", "w3.avl"}));
    const struct {
        const char* file;
        const std::string& title;
        std::vector<float> x_le;
    } expected[] = {
        {"w1.avl", two, {0, 1}},
        {"w2.avl", two, {0, 0.5f, 1}},
        {"w3.avl", tip, {0, 600}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        const AvlFileRead file = read_avl(file_contents(folder / e.file));
        ASSERT_EQ(file.error, "");
        EXPECT_EQ(file.title, e.title);
        ASSERT_EQ(file.surfaces.size(), 1u);
        EXPECT_EQ(leading_edges(file.surfaces[0]), e.x_le);
    }
}

TEST(AvlExport, OneFileHoldsOneAirplane) {
    TempFolder folder;
    const std::string two = folder.put("two.txt", kTwoWings);
    const std::string tip = folder.put("tip.txt", kTipFirst);
    const std::string avl = folder / "one.avl";
    // Several FILEs: nothing is read.
    const ProgramRun several = run_program({"--avl=" + avl, two, tip}, "");
    EXPECT_EQ(several.status, 2);
    EXPECT_EQ(several.out, "");
    EXPECT_EQ(several.err,
              "planform: --avl writes one airplane per file: give it one FILE at most, or a %d "
              "in its name for each wing's number\n"
              "Try 'planform --help' for more information.\n");
    // A second wing in the one file: the first one's report, and no file.
    const ProgramRun second = run_program({"--avl=" + avl, two}, "");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out.rfind("The area of the wing is: 7.500000\n", 0), 0u) << second.out;
    EXPECT_EQ(second.err, "planform: " + two +
                              ": line 4: --avl=FILE holds one airplane, and a second wing begins "
                              "here (a %d in FILE numbers each wing's file)\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tip.txt", "two.txt"}));
    const ProgramRun empty = run_program({"-q", "--avl="}, kTipFirst);
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "planform: --avl needs the name of a file\n"
              "Try 'planform --help' for more information.\n");
}

// The drawing and the AVL file into one file: refused before anything is read or written,
// whether the two names are the same or reach the same file.
TEST(AvlExport, TheDrawingAndTheAvlFileNeverShareAFile) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kTipFirst);
    const std::string drawn = folder.put("drawn.svg", "");
    std::filesystem::create_symlink(drawn, folder / "link.avl");
    std::filesystem::create_hard_link(drawn, folder / "hard.avl");
    const struct {
        std::string svg, avl;
    } cases[] = {
        {folder / "same.out", folder / "same.out"},
        {drawn, folder / "link.avl"},
        {folder / "link.avl", drawn},
        {drawn, folder / "hard.avl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg + " " + c.avl);
        const ProgramRun r = run_program({"--svg=" + c.svg, "--avl=" + c.avl, wing}, "");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "planform: --svg and --avl both name '" + c.avl +
                             "': give each its own file\n"
                             "Try 'planform --help' for more information.\n");
    }
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"drawn.svg", "hard.avl", "link.avl", "wing.txt"}));
    EXPECT_EQ(file_contents(drawn), "");
    // Two files of their own: both written.
    const ProgramRun apart =
        run_program({"--svg=" + (folder / "w.svg"), "--avl=" + (folder / "w.avl"), wing}, "");
    EXPECT_EQ(apart.status, 0) << apart.err;
    EXPECT_NE(file_contents(folder / "w.avl"), "");
}

// --avl=- (or --avl -) is standard output, as --svg=- is: the AVL file there in place of the
// report, the very bytes the same options write into a file, the wing read as a wing file (no
// prompt may come before it), and never a file named "-"; the drawing of --svg=FILE is still
// drawn beside it. A second wing is refused as for one file, and a wing AVL cannot take leaves
// nothing; a failed write is said as the report's is.
TEST(AvlExport, ADashIsStandardOutputWhereTheAvlFileTakesThePlaceOfTheReport) {
    TempFolder folder;
    const std::string model = folder.put("model.txt", kModel);
    const std::string tip = folder.put("tip.txt", kTipFirst);
    const std::string tail_text = "1\n0 820 960\n300 850 940\n";
    const std::string drawn = folder / "d.svg";
    const struct {
        std::vector<std::string> options;  // beside the AVL file's
        std::string file;                  // empty: the wing on standard input
        std::string input;
    } cases[] = {
        {{}, "", kTipFirst},
        {{"-q", "-b", "30"}, "", kModel},
        {{"-b", "30"}, model, ""},
        {{"--lattice=2,8", "-m", "5,15"}, model, ""},
        {{"--tail=-", "--tail-height=25"}, tip, tail_text},
        {{"--svg=" + drawn, "-d"}, tip, ""},
    };
    // The program runs in a folder of its own, where a file named "-" would be seen.
    const TempFolder here;
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    for (const auto& c : cases) {
        for (const std::vector<std::string>& dash :
             {std::vector<std::string>{"--avl=-"}, {"--avl", "-"}}) {
            std::vector<std::string> arguments = dash;
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            std::vector<std::string> to_file = {"-q", "--avl=" + (folder / "w.avl")};
            to_file.insert(to_file.end(), c.options.begin(), c.options.end());
            if (!c.file.empty()) {
                arguments.push_back(c.file);
                to_file.push_back(c.file);
            }
            std::string shown;
            for (const auto& a : arguments) shown += a + " ";
            SCOPED_TRACE(shown);
            const ProgramRun r = run_program(arguments, c.input);
            const std::string drawing = file_contents(drawn);
            const ProgramRun filed = run_program(to_file, c.input);
            ASSERT_EQ(filed.status, 0) << filed.err;
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, filed.err);
            EXPECT_EQ(r.out, file_contents(folder / "w.avl"));
            EXPECT_EQ(drawing, file_contents(drawn));
            // The AVL file alone, as the tests' own reader takes it; with a file, the report
            // went to standard output.
            EXPECT_EQ(read_avl(r.out).error, "");
            EXPECT_EQ(filed.out.rfind("The area of the wing is: ", 0), 0u) << filed.out;
            EXPECT_EQ(here.names(), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"d.svg", "model.txt", "tip.txt", "w.avl"}));
    EXPECT_EQ(read_avl(file_contents(folder / "w.avl")).title, tip);
    EXPECT_NE(file_contents(drawn).find("<svg"), std::string::npos);

    // The drawing on standard output and the AVL file into its file: the same two outputs.
    const ProgramRun swapped =
        run_program({"--svg=-", "--avl=" + (folder / "s.avl"), "-m", "5", model}, "");
    ASSERT_EQ(
        run_program({"--svg=" + drawn, "--avl=" + (folder / "w.avl"), "-m", "5", model}, "").status,
        0);
    EXPECT_EQ(swapped.status, 0) << swapped.err;
    EXPECT_EQ(swapped.out, file_contents(drawn));
    EXPECT_EQ(file_contents(folder / "s.avl"), file_contents(folder / "w.avl"));

    const ProgramRun two = run_program({"--avl=-"}, kTwoWings);
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err,
              "planform: line 4: --avl=- holds one airplane, and a second wing begins here\n");
    const ProgramRun backward = run_program({"-w", "--avl=-"}, "1\n0 0 2\n5 2 1\n");
    EXPECT_EQ(backward.status, 1);
    EXPECT_EQ(backward.out, "");
    EXPECT_EQ(backward.err,
              "planform: no AVL file of this wing: station 2 of the wing: the trailing edge is "
              "ahead of the leading edge\n");
    const ProgramRun full = run_program({"--avl=-", tip}, "", "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "planform: cannot write standard output: No space left on device\n");
    EXPECT_EQ(here.names(), std::vector<std::string>{});
    std::filesystem::current_path(was);
}

TEST(AvlExport, NeverOverAnInputNorAFileItDidNotWrite) {
    TempFolder folder;
    const std::string wing = folder.put("wing.txt", kTipFirst);
    const std::string tail = folder.put("tail.txt", "1\n0 820 960\n300 850 940\n");
    const std::string notes = folder.put("notes.avl", "# my own AVL file, by hand\n");
    std::filesystem::create_hard_link(wing, folder / "hard.txt");
    const std::string empty = folder.put("empty.avl", "");
    const struct {
        std::vector<std::string> arguments;
        const char* standard_input;  // a path, or nullptr for a pipe
        std::string message;
    } cases[] = {
        {{"--avl=" + wing, wing},
         nullptr,
         "refusing to write the AVL file over the input " + wing + ": it is the wing file " + wing},
        {{"--avl=" + (folder / "hard.txt"), wing},
         nullptr,
         "refusing to write the AVL file over the input " + (folder / "hard.txt") +
             ": it is the wing file " + wing},
        {{"-q", "--avl=" + wing},
         wing.c_str(),
         "refusing to write the AVL file over the input " + wing + ": it is standard input"},
        {{"--avl=" + tail, "--tail=" + tail, wing},
         nullptr,
         "refusing to write the AVL file over the input " + tail + ": it is the tail file " + tail},
        {{"--avl=" + notes, wing},
         nullptr,
         "refusing to write the AVL file over " + notes + ": it is not an AVL file of planform's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        ChildProcess child(ChildProcess::Terminal::pipes, c.standard_input, nullptr, c.arguments);
        child.close_input();
        EXPECT_EQ(child.finish(), 2);
        EXPECT_EQ(child.out(), "");
        EXPECT_EQ(child.err(), "planform: " + c.message + "\n");
    }
    // Each wing's file is looked at as it is written: the run goes on, and fails.
    const ProgramRun numbered =
        run_program({"--avl=" + (folder / "w%d.txt"), "--", "-", wing}, "1\n0 0 2\n5 1 2\n");
    // The second wing's file would be w2.txt: no input, written; the first, w1.txt, too.
    EXPECT_EQ(numbered.status, 0) << numbered.err;
    const std::string w1 = folder.put("w1.txt", kTipFirst);  // now an input of the next run
    const ProgramRun over = run_program({"--avl=" + (folder / "w%d.txt"), w1, wing}, "");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "planform: refusing to write the AVL file over the input " + w1 +
                            ": it is the wing file " + w1 + "\n");
    EXPECT_EQ(read_avl(file_contents(folder / "w2.txt")).title, wing) << "the next wing's file";
    EXPECT_EQ(file_contents(wing), kTipFirst);
    EXPECT_EQ(file_contents(tail), "1\n0 820 960\n300 850 940\n");
    EXPECT_EQ(file_contents(notes), "# my own AVL file, by hand\n");
    EXPECT_EQ(file_contents(w1), kTipFirst);

    // An empty file holds nothing to lose: written into, as a drawing is.
    const ProgramRun into_empty = run_program({"--avl=" + empty, wing}, "");
    EXPECT_EQ(into_empty.status, 0) << into_empty.err;
    EXPECT_EQ(read_avl(file_contents(empty)).title, wing);

    // A file the program wrote is replaced, whole.
    const std::string avl = folder / "wing.avl";
    ASSERT_EQ(run_program({"--avl=" + avl, wing}, "").status, 0);
    ASSERT_EQ(read_avl(file_contents(avl)).title, wing);
    const std::string other = folder.put("other.txt", kModel);
    const ProgramRun again = run_program({"--avl=" + avl, other}, "");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(read_avl(file_contents(avl)).surfaces.size(), 2u);
}

// A canard is written as the surface it is, named so: the file's second SURFACE, ahead.
TEST(AvlExport, ACanardIsNamedCanard) {
    TempFolder folder;
    const std::string canard =
        folder.put("canard.txt", "1\n0 500 700\n500 500 700\ncanard 20\n1\n0 0 100\n100 0 100\n");
    const ProgramRun run = run_program({"-q", "--avl=" + (folder / "c.avl"), canard}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = file_contents(folder / "c.avl");
    const AvlFileRead file = read_avl(text);
    ASSERT_EQ(file.surfaces.size(), 2u);
    EXPECT_EQ(file.surfaces[0].name, "Wing");
    EXPECT_EQ(file.surfaces[1].name, "Canard");
    EXPECT_EQ(file.surfaces[1].sections.at(0).x_le, 0.0f);
    EXPECT_EQ(file.surfaces[1].translate[2], 20.0f);
    EXPECT_NE(text.find("# The wing and its canard as flat plates"), std::string::npos);
    EXPECT_EQ(text.find("tail"), std::string::npos) << text;
}

TEST(AvlExport, ARefusedWingOrAFailedWriteLeavesNoFile) {
    TempFolder folder;
    const std::string backward = folder.put("backward.txt", "1\n0 0 2\n5 2 1\n");
    const std::string canard =
        folder.put("canard.txt", "1\n0 500 700\n500 500 700\ntail\n1\n0 0 100\n100 0 100\n");
    const std::string wing = folder.put("wing.txt", kTipFirst);
    const ProgramRun refused = run_program({"-w", "--avl=" + (folder / "b.avl"), backward}, "");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "planform: " + backward +
                               ", wing 1: no AVL file of this wing: station 2 of the wing: the "
                               "trailing edge is ahead of the leading edge\n");
    // The formulas refuse a canard (the lattice solves it, and its file is written).
    const ProgramRun no_canard =
        run_program({"--method=formula", "--avl=" + (folder / "c.avl"), canard}, "");
    EXPECT_EQ(no_canard.status, 1);
    const std::string missing = folder / "none/w.avl";
    const ProgramRun failed = run_program({"--avl=" + missing, wing}, "");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "planform: cannot write " + missing + ": No such file or directory\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"backward.txt", "canard.txt", "wing.txt"}));
    // A disk that fills up leaves no half file.
    const std::string full = folder / "full.avl";
    const ProgramRun short_disk = run_program({"--avl=" + full, wing}, "", nullptr, 100);
    EXPECT_EQ(short_disk.status, 1);
    EXPECT_EQ(short_disk.err, "planform: cannot write " + full + ": File too large\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"backward.txt", "canard.txt", "wing.txt"}));
}

}  // namespace

namespace {

// The file the README and the man page show is the one the program writes for their wing.
TEST(AvlExport, TheDocumentsShowTheFileTheProgramWrites) {
    TempFolder folder;
    const std::string wing =
        folder.put("wing.txt", "# trainer, one side\n1\n0  0  2     # root\n5  1  2     # tip\n");
    const std::string avl = folder / "wing.avl";
    ASSERT_EQ(run_program({"-b", "30", "--avl=" + avl, wing}, "").status, 0);
    std::string written = file_contents(avl);
    // Written there from wing.txt in the folder at hand.
    const std::string title = "\n" + wing + "\n";
    ASSERT_NE(written.find(title), std::string::npos);
    written.replace(written.find(title), title.size(), "\nwing.txt\n");
    for (const char* document : {"README.md", "doc/planform.1"}) {
        SCOPED_TRACE(document);
        const std::string text = file_contents(std::string(PLANFORM_SOURCE_DIR) + "/" + document);
        const std::string start = "$ cat wing.avl\n";
        const std::size_t at = text.find(start);
        ASSERT_NE(at, std::string::npos);
        // The README indents its block by two blanks.
        std::string shown;
        std::istringstream lines(text.substr(at + start.size()));
        // The block ends with the README's fence or the man page's .fi.
        for (std::string line; std::getline(lines, line) && line.find("```") == std::string::npos &&
                               line != ".fi" && line.rfind("$ ", 0) != 0;) {
            shown += (line.rfind("  ", 0) == 0 ? line.substr(2) : line) + "\n";
        }
        EXPECT_EQ(shown, written);
    }
}

}  // namespace
