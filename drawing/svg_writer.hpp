#pragma once

#include <cstddef>

namespace planform {

// Appends the drawing's text to a buffer of fixed size. What would not fit is dropped and
// remembered, so that a drawing cut short is told and never handed on as a whole one.
class SvgWriter {
  public:
    SvgWriter(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {}

    // The document's own markup, as it stands.
    SvgWriter& markup(const char* markup);
    SvgWriter& markup(const char* markup, std::size_t length);
    // Text shown in the drawing, with <, >, & and both quotes as entities: whatever it holds,
    // it can never end an element or an attribute.
    SvgWriter& text(const char* text, std::size_t length);
    // A page position or size, to a hundredth of a pixel, by std::to_chars: the same bytes
    // in every locale.
    SvgWriter& pixels(double value);
    SvgWriter& number(int value);

    std::size_t length() const { return length_; }
    bool overflowed() const { return overflowed_; }

  private:
    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool overflowed_ = false;
};

}  // namespace planform
