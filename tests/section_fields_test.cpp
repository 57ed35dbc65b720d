// A station's twist and airfoil through the real program: what a bad field is refused with,
// where airfoil files are looked for, and the figures of camber, twist and trim in each
// output, read back with a real JSON parser.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace planform {
namespace {

std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A one-panel wing whose first station's line ends with fields.
std::string wing_with(const std::string& fields) {
    return "1\n0 0 250 " + fields + "\n750 30 210\n";
}

TEST(SectionFields, ABadFieldIsRefusedAtItsLineStationAndWord) {
    TempFolder folder;
    std::ofstream(folder / "bad.dat") << "name\n0 0\n1 0\nx 0.5\n";
    const struct {
        std::string fields;
        std::string message;
    } cases[] = {
        {"twist 2,5", "line 2: not a twist of station 1: 2,5"},
        {"twist", "line 2: no twist after the word twist of station 1"},
        {"twist 1 twist 2", "line 2: a second twist of station 1"},
        {"airfoil naca24", "line 2: no airfoil naca24: a NACA designation has four digits"},
        {"airfoil NACA2412x", "line 2: no airfoil NACA2412x: a NACA designation has four digits"},
        {"airfoil mh45.dat",
         "line 2: cannot read the airfoil file mh45.dat: No such file or directory"},
        {"airfoil bad.dat", "line 2: bad.dat: line 4: not a number: x (the airfoil of station 1)"},
        {"airfoil /etc/passwd",
         "line 2: the airfoil file /etc/passwd is refused: name a file beside the wing file or "
         "in a folder below it, without \"..\""},
        {"airfoil ../wing.txt",
         "line 2: the airfoil file ../wing.txt is refused: name a file beside the wing file or "
         "in a folder below it, without \"..\""},
        {"airfoil a0 x", "line 2: not a zero-lift angle of station 1: x"},
        {"airfoil a0 -3 cm",
         "line 2: no moment coefficient of station 1 after its zero-lift "
         "angle (airfoil a0 ANGLE cm MOMENT)"},
        // The typo guard: a fourth number, or any other word, as before.
        {"4", "line 2: more than the 3 values of station 1: 4"},
        {"twist 1 5", "line 2: more than the 3 values of station 1: 5"},
        {"twists 1", "line 2: more than the 3 values of station 1: twists"},
        {"twist " + std::string(100, '9') + "x",
         "line 2: not a twist of station 1: " + std::string(32, '9') + "..."},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "wing.txt") << wing_with(c.fields);
        const ProgramRun run = run_program({folder / "wing.txt"}, "");
        EXPECT_EQ(run.status, 1) << c.fields;
        EXPECT_EQ(first_line(run.err), "planform: " + (folder / "wing.txt") + ": " + c.message)
            << c.fields;
        EXPECT_EQ(run.out, "") << c.fields;
    }
}

TEST(SectionFields, AirfoilFilesAreFoundBesideTheWingBelowItOrInTheFolderOfAirfoils) {
    TempFolder folder, foils;
    ::mkdir((folder / "sub").c_str(), 0755);
    const std::string dat = "flat\n1 0\n0.5 0.01\n0 0\n0.5 -0.01\n1 0\n";
    std::ofstream(folder / "sub/flat.dat") << dat;
    std::ofstream(foils / "other.dat") << dat;
    std::ofstream(folder / "wing.txt") << wing_with("airfoil sub/flat.dat");
    EXPECT_EQ(run_program({folder / "wing.txt"}, "").status, 0);
    std::ofstream(folder / "wing.txt") << wing_with("airfoil other.dat");
    EXPECT_EQ(run_program({folder / "wing.txt"}, "").status, 1);
    EXPECT_EQ(run_program({"--airfoils=" + foils.path(), folder / "wing.txt"}, "").status, 0);
}

TEST(SectionFields, TheFiguresOfCamberTwistAndTrimInTextAndJson) {
    TempFolder folder;
    std::ofstream(folder / "wing.txt")
        << "1\n0 0 300 twist 0 airfoil naca0012\n1000 400 580 twist -4 airfoil NACA0012\n";
    const ProgramRun json =
        run_program({"--json", "-b", "15", "--trim-lift=0.5", folder / "wing.txt"}, "");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json line = nlohmann::json::parse(json.out);
    for (const char* key : {"lift_at_zero_angle", "moment_at_zero_angle", "zero_lift_angle",
                            "trim_angle", "trim_lift", "design_lift", "washout_for_trim"}) {
        ASSERT_TRUE(line.contains(key)) << key;
        EXPECT_TRUE(line[key].is_number()) << key;
    }
    EXPECT_TRUE(line["tail_incidence_for_trim"].is_null());
    const double cl0 = line["lift_at_zero_angle"], a = line["lift_slope"];
    EXPECT_NEAR(double{line["zero_lift_angle"]}, -cl0 / a * 180 / 3.14159265358979, 1e-4);
    EXPECT_GT(double{line["trim_lift"]}, 0);
    // The text says the same, and in words where there is none.
    const ProgramRun text = run_program({"-m", "-20", folder / "wing.txt"}, "");
    EXPECT_NE(text.out.find("The lift coefficient at zero angle of attack is: "),
              std::string::npos);
    EXPECT_NE(text.out.find("The angle of attack at trim is: none (unstable: the balance point is "
                            "behind the neutral point)"),
              std::string::npos)
        << text.out;
    // By the formulas there are none, and the text says so.
    const ProgramRun formula = run_program({"--method=formula", "-n", folder / "wing.txt"}, "");
    EXPECT_NE(formula.out.find("The lift at zero angle of attack and the trim are found only by "
                               "the lattice"),
              std::string::npos);
    const nlohmann::json by_formula = nlohmann::json::parse(
        run_program({"--json", "--method=formula", "-n", folder / "wing.txt"}, "").out);
    EXPECT_TRUE(by_formula["lift_at_zero_angle"].is_null());
}

TEST(SectionFields, TheDetailsGiveEachAirfoilsThinAirfoilFigures) {
    const std::string wing = "1\n0 0 250 airfoil naca2412\n750 30 210 airfoil a0 -3.65 cm -0.097\n";
    const ProgramRun text = run_program({"-q", "-d"}, wing);
    EXPECT_NE(text.out.find("The airfoil of station 1, naca2412, has a zero-lift angle of -2.07"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("The airfoil of station 2, a0, has a zero-lift angle of -3.650000 "
                            "degrees and a quarter-chord moment of -0.097000\n"),
              std::string::npos)
        << text.out;
    const nlohmann::json line = nlohmann::json::parse(run_program({"--json"}, wing).out);
    ASSERT_EQ(line["airfoils"].size(), 2u);
    EXPECT_EQ(line["airfoils"][0]["airfoil"], "naca2412");
    EXPECT_NEAR(double{line["airfoils"][0]["zero_lift_angle"]}, -2.08, 0.01);
    EXPECT_NEAR(double{line["airfoils"][0]["moment"]}, -0.053, 0.0005);
    EXPECT_EQ(float{line["airfoils"][1]["zero_lift_angle"]}, -3.65f);
}

TEST(SectionFields, TheDrawingNamesEachStationsTwistAndAirfoilAsText) {
    TempFolder folder;
    std::ofstream(folder / "f\xe9<.dat") << "flat\n1 0\n0.5 0.01\n0 0\n0.5 -0.01\n1 0\n";
    std::ofstream(folder / "wing.txt")
        << "1\n0 0 300 twist 2 airfoil naca2412\n1000 400 580 airfoil f\xe9<.dat\n";
    ASSERT_EQ(run_program({"--svg=" + (folder / "w.svg"), folder / "wing.txt"}, "").status, 0);
    const std::string svg = file_contents(folder / "w.svg");
    EXPECT_NE(svg.find("1: Y 0, LE 0, TE 300, twist 2, airfoil naca2412"), std::string::npos);
    EXPECT_NE(svg.find("twist 0, airfoil f?&lt;.dat"), std::string::npos) << svg;
}

TEST(SectionFields, AWingWithoutFieldsGivesNoneOfTheNewFigures) {
    const ProgramRun run = run_program({"--json", "-n", "-b", "20"}, "1\n0 0 250\n750 30 210\n");
    const nlohmann::json line = nlohmann::json::parse(run.out);
    EXPECT_FALSE(line.contains("lift_at_zero_angle"));
    EXPECT_FALSE(line.contains("trim_angle"));
}

TEST(SectionFields, TheAvlFileCarriesEachSectionsTwistAndAirfoil) {
    TempFolder folder;
    std::ofstream(folder / "flat.dat") << "flat\n1 0\n0.5 0.01\n0 0\n0.5 -0.01\n1 0\n";
    std::ofstream(folder / "wing.txt")
        << "2\n0 0 300 twist 2 airfoil naca2412\n500 100 350 airfoil flat.dat\n"
           "1000 400 580 twist -1.5 airfoil a0 -1 cm 0.01\n";
    ASSERT_EQ(run_program({"--avl=" + (folder / "w.avl"), folder / "wing.txt"}, "").status, 0);
    const std::string avl = file_contents(folder / "w.avl");
    EXPECT_NE(avl.find("0 0 0 300 2 "), std::string::npos) << avl;
    EXPECT_NE(avl.find("\nNACA\n2412\n"), std::string::npos) << avl;
    EXPECT_NE(avl.find("\nAFILE\nflat.dat\n"), std::string::npos) << avl;
    // A catalogue section: its twist less its zero-lift angle.
    EXPECT_NE(avl.find("400 1000 0 180 -0.5\n"), std::string::npos) << avl;
}

TEST(SectionFields, ATwistBeyondThirtyDegreesOrAnUnrealCamberIsComputedAndWarnedOf) {
    TempFolder folder;
    std::ofstream(folder / "arch.dat") << "arch\n1 0\n0.5 0.3\n0 0\n0.5 0.28\n1 0\n";
    std::ofstream(folder / "wing.txt") << "1\n0 0 300 twist 35\n1000 400 580 airfoil arch.dat\n";
    const ProgramRun run = run_program({folder / "wing.txt"}, "");
    EXPECT_EQ(run.status, 0);
    const std::string where = "planform: " + (folder / "wing.txt") + ": ";
    EXPECT_NE(run.err.find(where + "line 2: warning: the twist of station 1 is beyond 30 "
                                   "degrees: the lattice holds for small angles"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(where + "line 3: warning: the airfoil of station 2 has a camber above "
                                   "15% of its chord, more than any real airfoil's"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace planform
