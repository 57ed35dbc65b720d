#pragma once

#include <cstddef>
#include <cstring>

namespace planform {

// The second surface is a tail where it stands behind the wing and a canard where it stands
// ahead (see WingResults::canard); every sentence about it names it so. The sentences are
// written once, about a tail: put_surface_text writes one with each "tail" in it "canard"
// where the surface is one, so that the two wordings cannot drift apart. The keys for
// programs (CSV columns, JSON keys) keep "tail" either way, one schema for scripts.
inline constexpr char kTailWord[] = "tail";
inline constexpr char kCanardWord[] = "canard";
// What a sentence grows by for each "tail" in it.
inline constexpr std::size_t kCanardGrowth = sizeof kCanardWord - sizeof kTailWord;

constexpr std::size_t count_tail_words(const char* text) {
    std::size_t count = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == 't' && at[1] == 'a' && at[2] == 'i' && at[3] == 'l') ++count;
    }
    return count;
}

inline std::size_t put_surface_text(char* out, const char* text, bool canard) {
    const std::size_t length = std::strlen(text);
    if (!canard) {
        std::memcpy(out, text, length);
        return length;
    }
    std::size_t written = 0;
    for (std::size_t i = 0; i < length;) {
        if (std::strncmp(text + i, kTailWord, sizeof kTailWord - 1) == 0) {
            std::memcpy(out + written, kCanardWord, sizeof kCanardWord - 1);
            written += sizeof kCanardWord - 1;
            i += sizeof kTailWord - 1;
        } else {
            out[written++] = text[i++];
        }
    }
    return written;
}

}  // namespace planform
