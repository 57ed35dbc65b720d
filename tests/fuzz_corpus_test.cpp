// Every seed of the dialogue fuzzer and every input that once made it fail, replayed through
// the same check the fuzzer applies.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../fuzz/dialogue_check.hpp"

namespace {

TEST(FuzzCorpus, EverySeedAndRegressionPassesTheDialogueCheck) {
    int replayed = 0;
    for (const char* folder : {"fuzz/corpus", "fuzz/regressions"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(PLANFORM_SOURCE_DIR) / folder)) {
            if (entry.path().filename() == "README") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
            const DialogueVerdict verdict =
                check_dialogue(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            EXPECT_TRUE(verdict.ok) << entry.path() << ": " << verdict.why;
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 10);
}

}  // namespace
