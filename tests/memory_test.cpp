// The program's memory stays flat whatever the input: huge numbers, junk, white space,
// exponents and rejected counts, each measured as the child's peak resident set.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

constexpr long kBoundKiB = 8 * 1024;  // well under 16 MiB; the program itself needs under 1
constexpr std::size_t kMiB = 1 << 20;

const std::string kDialogueReport = planform::kDialogueLead + planform::kOnePanelReport;

struct Measured {
    int status;
    long peak_kib;
    std::string out;
};

class MemoryTest : public testing::Test {
  protected:
    void SetUp() override {
#ifdef PLANFORM_SANITIZED
        GTEST_SKIP() << "a sanitizer's shadow memory is not the program's";
#endif
    }

    // Writes the input with write(piece) calls, runs the program on it through the
    // launcher that measures peak memory, and returns what it printed.
    Measured run(const std::function<void(std::ofstream&)>& write_input,
                 const char* option = nullptr, const char* second = nullptr) {
        const auto input = folder_ / "input", output = folder_ / "output", peak = folder_ / "peak";
        {
            std::ofstream file(input, std::ios::binary);
            write_input(file);
        }
        const pid_t child = fork();
        if (child == 0) {
            const int in = open(input.c_str(), O_RDONLY);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            execl(PEAK_RSS_BINARY, "peak_rss", peak.c_str(), PLANFORM_BINARY, option, second,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::filesystem::remove(input);
        Measured measured{WIFEXITED(status) ? WEXITSTATUS(status) : -1, -1, ""};
        std::ifstream(peak) >> measured.peak_kib;
        measured.out = planform::file_contents(output);
        return measured;
    }

    static std::string report_of(const Measured& measured) {
        const std::size_t at = measured.out.find("\n\nThe area");
        return at == std::string::npos ? "" : measured.out.substr(at);
    }

    planform::TempFolder folder_;
};

void repeat(std::ofstream& file, const std::string& piece, std::size_t bytes) {
    std::string block;
    while (block.size() < kMiB) block += piece;
    for (std::size_t written = 0; written < bytes; written += block.size()) file << block;
}

TEST_F(MemoryTest, AHugeNumberConvertsAsItsFirstHundredDigitsSay) {
    std::mt19937 random(64);
    std::string digits;
    for (int i = 0; i < 1 << 16; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    const Measured huge = run([&](std::ofstream& file) {
        file << "1 0 0 2.";
        for (int i = 0; i < 1024; ++i) file << digits;  // 64 MiB of digits
        file << " 5 1 2\n";
    });
    const Measured short_form =
        run([&](std::ofstream& file) { file << "1 0 0 2." << digits.substr(0, 99) << " 5 1 2\n"; });
    EXPECT_EQ(huge.status, 0);
    EXPECT_LT(huge.peak_kib, kBoundKiB);
    EXPECT_EQ(report_of(huge), report_of(short_form));
    EXPECT_NE(report_of(huge), "");
}

TEST_F(MemoryTest, JunkWhiteSpaceAndLongExponentsKeepMemoryFlat) {
    const struct {
        const char* name;
        std::function<void(std::ofstream&)> input;
        std::string report;
    } cases[] = {
        {"a 64 MiB line of junk",
         [](std::ofstream& file) {
             file << "1\n";
             repeat(file, "junk;", 64 * kMiB);
             file << "\n0 0 2 5 1 2\n";
         },
         kDialogueReport},
        {"256 MiB of white space",
         [](std::ofstream& file) {
             file << "1 0 0 2";
             repeat(file, " \t\r\n\v\f  ", 256 * kMiB);
             file << "5 1 2\n";
         },
         kDialogueReport},
        {"an 8 MiB exponent",
         [](std::ofstream& file) {
             file << "1 0 0 0.2e";
             repeat(file, "0000000000000000", 8 * kMiB);
             file << "1 5 1 2\n";
         },
         kDialogueReport},
        {"a million rejected panel counts",
         [](std::ofstream& file) {
             for (int i = 0; i < 1'000'000; ++i) file << "0\n";
             file << "1 0 0 2 5 1 2\n";
         },
         kDialogueReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Measured measured = run(c.input);
        EXPECT_EQ(measured.status, 0);
        EXPECT_GT(measured.peak_kib, 0);
        EXPECT_LT(measured.peak_kib, kBoundKiB);
        EXPECT_EQ(report_of(measured), c.report);
    }
}

// A design study: a million wings in one file, each reported, in the memory of one.
TEST_F(MemoryTest, AMillionWingsInOneFileKeepMemoryFlat) {
    const Measured measured = run(
        [](std::ofstream& file) {
            for (int i = 0; i < 1'000'000; ++i) file << "1\n0 0 2\n" << 5 + i % 7 << " 1 2\n";
        },
        "--csv");
    EXPECT_EQ(measured.status, 0);
    EXPECT_GT(measured.peak_kib, 0);
    EXPECT_LT(measured.peak_kib, kBoundKiB);
    EXPECT_EQ(std::count(measured.out.begin(), measured.out.end(), '\n'), 1'000'001);
    EXPECT_NE(measured.out.find("\n-,1000000,1,"), std::string::npos);
}

// The masses of a model are summed as they are read: 64 MiB of parts, on standard input, in
// the memory of a few.
TEST_F(MemoryTest, AHugeFileOfMassesKeepsMemoryFlat) {
    const std::string wing = folder_.put("wing.txt", "1\n0 0 2\n5 1 2\n");
    const Measured measured = run(
        [](std::ofstream& file) {
            file << "unit g\n";
            repeat(file, "part 1 3\n\"other part\" 1 7\n", 64 * kMiB);
        },
        "--masses=-", wing.c_str());
    EXPECT_EQ(measured.status, 0);
    EXPECT_GT(measured.peak_kib, 0);
    EXPECT_LT(measured.peak_kib, kBoundKiB);
    EXPECT_NE(
        measured.out.find(
            "\nThe centre of gravity now is at X: 5.000000 behind the leading edge of station 1\n"),
        std::string::npos)
        << measured.out;
}

// A word of a wing file is shown only in part, however long it is.
TEST_F(MemoryTest, AHugeBadWordInAWingFileKeepsMemoryFlat) {
    const Measured measured = run(
        [](std::ofstream& file) {
            file << "1\n0 0 ";
            repeat(file, "12345678x", 64 * kMiB);
            file << "\n5 1 2\n";
        },
        "-q");
    EXPECT_EQ(measured.status, 1);
    EXPECT_LT(measured.peak_kib, kBoundKiB);
    EXPECT_EQ(measured.out, "");
}

}  // namespace
