#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace planform {

// The two steps every text built in a fixed buffer takes: a text and a count, each written
// at out, returning the length written. The caller has made the room; a count takes at most
// kCountCapacity bytes.
inline constexpr std::size_t kCountCapacity = 20;

inline std::size_t put_text(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

inline std::size_t put_count(char* out, std::uint64_t value) {
    return static_cast<std::size_t>(std::to_chars(out, out + kCountCapacity, value).ptr - out);
}

}  // namespace planform
