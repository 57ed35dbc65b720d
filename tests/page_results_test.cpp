// The report's lines at the foot of the program's page.

#include "drawing/page_results.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/awkward_wings.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/page_checks.hpp"
#include "tests/support/reference_wing.hpp"

using namespace planform;

namespace {

// The fixtures take their results from the program's own computation: the balance line the
// page lays out for the reference wing is the one the program prints for it.
TEST(PageResults, TheReferenceWingsBalancePointIsWhereTheProgramPutsIt) {
    const ProgramRun run = run_program({"-q", "-b", "30"}, kReferenceWing);
    ASSERT_EQ(run.status, 0);
    const std::string printed = run.out.substr(kReferenceReport.size());
    ASSERT_EQ(printed,
              "The balance point at 30% of the mean aerodynamic chord is at X: 360.000000 behind "
              "the leading edge of station 1\n");
    const TypedWing wing("1 0 0 400 1000 600 800", 30);
    const PageLayout page = page_of(wing.results());
    int found = 0;
    for (int i = 0; i < page.text_count; ++i) {
        if (words(page.texts[i]).rfind("The balance point", 0) == 0) {
            // The page says where X is measured from once, under every line.
            EXPECT_EQ(words(page.texts[i]) + " behind the leading edge of station 1\n", printed);
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
