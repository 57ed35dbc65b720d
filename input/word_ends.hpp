#pragma once

#include "io/console.hpp"

namespace planform::detail {

// Where the words of a line-based file end, the same in every file the program reads (wing
// files and files of masses): blanks are spaces and tabs, and a line ends at a line feed, a
// carriage return or the end of the input.
inline bool is_blank(int byte) {
    return byte == ' ' || byte == '\t';
}

inline bool ends_line(int byte) {
    return byte == '\n' || byte == '\r' || byte == Console::kEnd;
}

// Where a word must end: a blank, a comment or the end of its line.
inline bool ends_word(int byte) {
    // Most bytes read are digits: one comparison tells them apart from all of these.
    if (byte > '#') return false;
    return is_blank(byte) || byte == '#' || ends_line(byte);
}

}  // namespace planform::detail
