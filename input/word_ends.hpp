#pragma once

#include "io/console.hpp"

namespace planform::detail {

// Where the words and lines of a line-based file end, the same in every file the program reads
// (wing files and files of masses): blanks are spaces and tabs, and a line ends at a line feed, a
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

// Takes the rest of the line, a comment included, and its line end: LF, CRLF or CR; the
// reader (a wing file's or a file of masses') counts the line and stands at the next one's
// start.
template <typename Reader>
void end_line(Console& console, Reader& reader) {
    int byte = console.peek();
    while (!ends_line(byte)) {
        console.advance(1);
        byte = console.peek();
    }
    if (byte == Console::kEnd) return;
    console.advance(1);
    if (byte == '\r' && console.peek() == '\n') console.advance(1);
    ++reader.line;
    reader.at_line_start = true;
}

}  // namespace planform::detail
