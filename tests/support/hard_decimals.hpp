#pragma once

// Decimal texts that are hard to read into a single: digits far past those that can matter
// (they only say whether the value lies exactly on a tie or past it), long runs of zeros that
// shift the point without taking room, both ends of the range and exponents beyond any range.

#include <string>
#include <vector>

namespace planform {

inline std::vector<std::string> hard_decimals() {
    const std::string zeros(5000, '0');
    const std::string tie_above_one = "1.000000059604644775390625";  // 1 + 2^-24
    const std::string half_smallest =
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743"
        "319094181060791015625e-46";  // 2^-150
    return {
        tie_above_one,
        tie_above_one + zeros,
        tie_above_one + zeros + "1",
        half_smallest,
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743"
        "319094181060791015625" +
            zeros + "1e-46",
        "0." + zeros + "1e5010",
        "1" + zeros + "e-5000",
        zeros + "3.5",
        "9" + std::string(300, '9') + "e-301",
        "3.40282356779733661637539395458142568448e38",  // the overflow threshold: a tie
        "3.40282356779733661637539395458142568447" + std::string(200, '9') + "e38",
        // Just below a tie, its kept digits ending in zeros before the dropped nonzero one.
        "2.182971841" + std::string(130, '0') + "1e-32",
        "1e99999999999999999999999999",
        "1e-99999999999999999999999999",
        "0e99999999999999999999999999",
    };
}

}  // namespace planform
