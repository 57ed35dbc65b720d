#pragma once

// A wing typed as a stream of numbers ("1 0 0 2 5 1 2", as the dialogue takes it) written
// as a wing file holds it: the panel count on its own line, then a line per station. The
// dialogue reads either form alike.

#include <sstream>
#include <string>
#include <string_view>

namespace planform {

inline std::string as_wing_file(std::string_view stream) {
    std::istringstream words{std::string(stream)};
    std::string word, lines;
    for (int i = 0; words >> word; ++i) lines += word + (i % 3 == 0 ? "\n" : " ");
    return lines;
}

}  // namespace planform
