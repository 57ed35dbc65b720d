// Every seed of the dialogue fuzzer and every input that once made it fail, replayed through
// the same check the fuzzer applies.

#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/dialogue_check.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

TEST(FuzzCorpus, EverySeedAndRegressionPassesTheDialogueCheck) {
    int replayed = 0;
    for (const char* folder : {"fuzz/corpus", "fuzz/regressions"}) {
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(PLANFORM_SOURCE_DIR) / folder)) {
            if (entry.path().filename() == "README") continue;
            const std::string bytes = file_contents(entry.path().string());
            const DialogueVerdict verdict =
                check_dialogue(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            EXPECT_TRUE(verdict.ok) << entry.path() << ": " << verdict.why;
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 10);
}

// The check itself must tell a whole report from a damaged one, or it proves nothing.
TEST(FuzzCorpus, CheckTellsAWholeReportFromADamagedOne) {
    const std::string whole =
        "Y value: " + kDialogueLead + report_text("-7.500000", "nan", "inf", "1.500000");
    EXPECT_TRUE(ends_with_report(whole));
    EXPECT_FALSE(ends_with_report(whole.substr(0, whole.size() - 1)));
    EXPECT_FALSE(ends_with_report(whole + "Y value: "));
    std::string short_decimals = whole;
    short_decimals.replace(short_decimals.find("1.500000"), 8, "1.50000");
    EXPECT_FALSE(ends_with_report(short_decimals));
    std::string missing_line = whole;
    missing_line.erase(missing_line.find(kAeroChordLine), (kAeroChordLine + "inf\n").size());
    EXPECT_FALSE(ends_with_report(missing_line));
}

}  // namespace
