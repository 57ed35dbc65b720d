// The tests' temporary folders go where TMPDIR says, as mktemp's do, and /tmp without it;
// each is the test's own and goes with everything in it.

#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace planform;

namespace {

namespace fs = std::filesystem;

// Sets TMPDIR (or unsets it, for nullopt) for one scope and puts back what was there.
class TmpdirSetting {
  public:
    explicit TmpdirSetting(const std::optional<std::string>& value) {
        if (const char* old = getenv("TMPDIR")) old_ = old;
        if (value) {
            setenv("TMPDIR", value->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    ~TmpdirSetting() {
        if (old_) {
            setenv("TMPDIR", old_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

  private:
    std::optional<std::string> old_;
};

TEST(TempFolder, LiesInTmpdirOrTmpAndGoesWithItsFiles) {
    TempFolder own;  // TMPDIR points into it below
    const fs::path mine = own / "tmp";
    fs::create_directory(mine);
    for (const std::string& tmpdir : {mine.string(), mine.string() + "/"}) {
        SCOPED_TRACE("TMPDIR=" + tmpdir);
        const TmpdirSetting setting(tmpdir);
        std::string made;
        {
            const TempFolder folder;
            made = folder.path();
            EXPECT_TRUE(fs::equivalent(fs::path(made).parent_path(), mine)) << made;
            EXPECT_EQ(fs::path(made).filename().string().rfind("planform-test-", 0), 0u) << made;
            folder.put("wing.txt", "1\n0 0 2\n5 1 2\n");
            fs::create_directory(folder / "sub");
            folder.put("sub/more.txt", "x");
            EXPECT_EQ(folder.names(), (std::vector<std::string>{"sub", "wing.txt"}));
        }
        EXPECT_FALSE(fs::exists(made)) << made;
    }
    // Without TMPDIR, /tmp (only named here, so that a run under TMPDIR writes nothing there).
    for (const std::optional<std::string>& tmpdir :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const TmpdirSetting setting(tmpdir);
        EXPECT_EQ(TempFolder::base(), "/tmp") << (tmpdir ? "TMPDIR empty" : "no TMPDIR");
    }
    EXPECT_TRUE(fs::is_empty(mine));
}

TEST(TempFolder, SaysSoWhenTmpdirCannotHoldIt) {
    TempFolder own;
    const std::string missing = own / "no-such-folder";
    const TmpdirSetting setting(missing);
    try {
        const TempFolder folder;
        FAIL() << "made " << folder.path();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

}  // namespace
