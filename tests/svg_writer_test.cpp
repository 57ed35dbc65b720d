// The drawing's writer: a text shown in the drawing can never end its element or attribute,
// and what does not fit is remembered rather than handed on.

#include "drawing/svg_writer.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace planform;

namespace {

std::string written_text(const std::string& text) {
    char out[256];
    SvgWriter svg(out, sizeof out);
    svg.text(text.data(), text.size());
    EXPECT_FALSE(svg.overflowed());
    return std::string(out, svg.length());
}

TEST(SvgWriter, TextHasEveryMarkupCharacterAsAnEntity) {
    const struct {
        std::string text, written;
    } cases[] = {
        {"", ""},
        {"station 2: 1e+20", "station 2: 1e+20"},
        {"<script>", "&lt;script&gt;"},
        {"a & b", "a &amp; b"},
        {"\"'", "&quot;&apos;"},
        {"</text><text>", "&lt;/text&gt;&lt;text&gt;"},
        {"&&", "&amp;&amp;"},
        {"\xc2\xb0 ok", "\xc2\xb0 ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(written_text(c.text), c.written) << c.text;
}

TEST(SvgWriter, WhatDoesNotFitIsRemembered) {
    char out[8];
    SvgWriter svg(out, sizeof out);
    svg.markup("<svg>");
    EXPECT_FALSE(svg.overflowed());
    svg.text("&&", 2);
    EXPECT_TRUE(svg.overflowed());
    EXPECT_EQ(svg.length(), sizeof out);
}

}  // namespace
