#pragma once

namespace planform {

// The two lower-case hex digits of a byte, as the escapes of messages (\xHH) and of JSON
// strings (\u00HH) write it.
inline void put_hex_byte(unsigned char byte, char out[2]) {
    constexpr char kHex[] = "0123456789abcdef";
    out[0] = kHex[byte >> 4];
    out[1] = kHex[byte & 0xf];
}

}  // namespace planform
