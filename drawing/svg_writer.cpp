#include "drawing/svg_writer.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace planform {

SvgWriter& SvgWriter::text(const char* text) {
    return this->text(text, std::strlen(text));
}

SvgWriter& SvgWriter::text(const char* text, std::size_t length) {
    const std::size_t taken = std::min(length, capacity_ - length_);
    std::memcpy(out_ + length_, text, taken);
    length_ += taken;
    overflowed_ = overflowed_ || taken < length;
    return *this;
}

SvgWriter& SvgWriter::pixels(double value) {
    // A page position is at most a few thousand pixels: far fewer digits than this.
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    return text(digits, static_cast<std::size_t>(end - digits));
}

SvgWriter& SvgWriter::number(int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return text(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace planform
