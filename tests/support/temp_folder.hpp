#pragma once

// A folder of the test's own under /tmp, removed with everything in it when the test ends:
// every file a test has the program create or replace lies in one.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace planform {

class TempFolder {
  public:
    TempFolder() {
        char name[] = "/tmp/planform-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of the folder and returns its path.
    std::string put(const std::string& name, const std::string& text) const {
        std::ofstream(*this / name, std::ios::binary) << text;
        return *this / name;
    }

  private:
    std::string path_;
};

}  // namespace planform
