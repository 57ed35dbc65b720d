#include "input/mass_file.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include "input/number_scan.hpp"
#include "input/word_ends.hpp"
#include "numbers/decimal_to_float.hpp"

namespace planform {

namespace {

using detail::ends_line;
using detail::ends_word;
using detail::is_blank;

struct LineReader {
    Console& console;
    std::uint64_t line = 1;
    bool at_line_start = true;
};

void skip_blanks(LineReader& reader) {
    while (is_blank(reader.console.peek())) {
        reader.console.advance(1);
        reader.at_line_start = false;
    }
}

// Takes the rest of the line and its line end, as a wing file's reader does.
void end_line(LineReader& reader) {
    detail::end_line(reader.console, reader);
}

// Skips blank and comment lines; false if the source ended first.
bool find_content(LineReader& reader) {
    for (;;) {
        skip_blanks(reader);
        const int byte = reader.console.peek();
        if (byte == Console::kEnd) return false;
        if (byte != '#' && !ends_line(byte)) return true;
        end_line(reader);
    }
}

bool at_line_end(LineReader& reader) {
    skip_blanks(reader);
    const int byte = reader.console.peek();
    return byte == '#' || ends_line(byte);
}

// The word that starts here, as far as a message shows it and one byte more (to know whether
// it was cut), without taking any of it.
struct Word {
    char text[kShownBytes + 1];
    std::size_t length = 0;
    std::string_view view() const { return {text, length}; }
    bool whole() const { return length <= kShownBytes; }
};

Word look_at_word(Console& console) {
    Word word;
    for (int byte = console.peek(); word.length < sizeof word.text && !ends_word(byte);
         byte = console.peek(word.length)) {
        word.text[word.length++] = static_cast<char>(byte);
    }
    return word;
}

// True if the line from here begins with the word keyword, alone as a word.
bool at_keyword(Console& console, const char* keyword) {
    const std::size_t length = std::strlen(keyword);
    for (std::size_t i = 0; i < length; ++i) {
        if (console.peek(i) != static_cast<unsigned char>(keyword[i])) return false;
    }
    return ends_word(console.peek(length));
}

bool refuse(MassFileRefusal& refusal, const LineReader& reader, MassRefusalKind kind,
            MassField field = MassField::none, const Word* word = nullptr) {
    refusal.kind = kind;
    refusal.line = reader.line;
    refusal.field = field;
    refusal.word_length = 0;
    if (word != nullptr) {
        std::memcpy(refusal.word, word->text, word->length);
        refusal.word_length = word->length;
    }
    return false;
}

enum class ValueRead { number, not_a_number, too_large };

// A word that must be one number and nothing else, read as a wing file's values are. A word
// longer than a message shows is scanned off the console, which holds any length in its
// fixed buffer.
ValueRead read_value(Console& console, float& value, Word& word) {
    word = look_at_word(console);
    ParsedDecimal number;
    if (word.whole()) {
        if (!scan_whole(word.view(), number)) return ValueRead::not_a_number;
        console.advance(word.length);
    } else if (Console::is_white_space(console.peek()) ||
               scan_real(console, number) != Scan::number || !ends_word(console.peek())) {
        return ValueRead::not_a_number;
    }
    value = decimal_to_float(number);
    // Only a number beyond the largest single rounds to an infinity.
    return std::isinf(value) ? ValueRead::too_large : ValueRead::number;
}

// What one value of a line must be beyond a number: a part's mass above 0, a scale's reading
// not below it.
struct Bound {
    int value = -1;  // its index on the line; -1 for none
    bool zero_allowed = false;
};

// The values of a line, in order, each a number; values_missing past the last one found, at
// least `least` of them wanted, at most `most` taken.
bool read_values(LineReader& reader, float* values, const MassField* fields, int least, int most,
                 Bound bound, int& found, MassFileRefusal& refusal) {
    found = 0;
    for (int k = 0; k < most; ++k) {
        if (at_line_end(reader)) {
            if (k >= least) return true;
            refusal.values_found = k;
            refusal.values_wanted = least;
            return refuse(refusal, reader, MassRefusalKind::values_missing);
        }
        Word word;
        const ValueRead read = read_value(reader.console, values[k], word);
        if (read != ValueRead::number) {
            const MassRefusalKind kind = read == ValueRead::too_large
                                             ? MassRefusalKind::too_large
                                             : MassRefusalKind::not_a_number;
            return refuse(refusal, reader, kind, fields[k], &word);
        }
        if (k == bound.value && (bound.zero_allowed ? values[k] < 0 : !(values[k] > 0))) {
            const MassRefusalKind kind = bound.zero_allowed ? MassRefusalKind::reading_negative
                                                            : MassRefusalKind::mass_not_positive;
            return refuse(refusal, reader, kind, fields[k], &word);
        }
        reader.at_line_start = false;
        found = k + 1;
    }
    if (!at_line_end(reader)) {
        const Word more = look_at_word(reader.console);
        return refuse(refusal, reader, MassRefusalKind::line_holds_more, MassField::none, &more);
    }
    return true;
}

// A part's name: a word, or what stands between two double quotes on the line. Only as much
// of it as a warning shows is kept.
bool read_name(LineReader& reader, KeptPart& part, MassFileRefusal& refusal) {
    Console& console = reader.console;
    part.name_length = 0;
    auto keep = [&](int byte) {
        if (part.name_length < sizeof part.name) {
            part.name[part.name_length++] = static_cast<char>(byte);
        }
    };
    if (console.peek() != '"') {
        for (int byte = console.peek(); !ends_word(byte); byte = console.peek()) {
            keep(byte);
            console.advance(1);
        }
        reader.at_line_start = false;
        return true;
    }
    const Word quoted = look_at_word(console);
    console.advance(1);
    for (int byte = console.peek(); byte != '"'; byte = console.peek()) {
        if (ends_line(byte)) {
            return refuse(refusal, reader, MassRefusalKind::name_not_closed, MassField::none,
                          &quoted);
        }
        keep(byte);
        console.advance(1);
    }
    console.advance(1);
    reader.at_line_start = false;
    if (!ends_word(console.peek())) {
        const Word more = look_at_word(console);
        return refuse(refusal, reader, MassRefusalKind::line_holds_more, MassField::none, &more);
    }
    return true;
}

// The unit line's word: letters alone, at most kMaxMassUnit of them, and nothing after it.
bool read_unit(LineReader& reader, MassReading& reading, bool& unit_given,
               MassFileRefusal& refusal) {
    if (unit_given) return refuse(refusal, reader, MassRefusalKind::second_unit);
    reader.console.advance(4);
    reader.at_line_start = false;
    if (at_line_end(reader)) return refuse(refusal, reader, MassRefusalKind::unit_word);
    const Word word = look_at_word(reader.console);
    bool letters = word.length <= kMaxMassUnit;
    for (std::size_t i = 0; letters && i < word.length; ++i) {
        const char c = word.text[i];
        letters = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    if (!letters)
        return refuse(refusal, reader, MassRefusalKind::unit_word, MassField::none, &word);
    reader.console.advance(word.length);
    if (!at_line_end(reader)) {
        const Word more = look_at_word(reader.console);
        return refuse(refusal, reader, MassRefusalKind::unit_word, MassField::none, &more);
    }
    std::memcpy(reading.totals.unit, word.text, word.length);
    reading.totals.unit[word.length] = '\0';
    unit_given = true;
    return true;
}

// Keeps the part if it stands farther out than the one kept on a side so far.
void keep_extremes(MassReading& reading, const KeptPart& part) {
    if (!reading.ahead.kept || part.x < reading.ahead.x) reading.ahead = part;
    if (!reading.aft.kept || part.x > reading.aft.x) reading.aft = part;
    if (!reading.out.kept || std::fabs(part.y) > std::fabs(reading.out.y)) reading.out = part;
}

// The kind of the file, from its first line of masses; a line of the other kind is refused.
bool take_kind(LineReader& reader, MassReading& reading, MassFileKind kind,
               MassFileRefusal& refusal) {
    if (reading.count == 0) {
        reading.kind = kind;
        return true;
    }
    if (reading.kind == kind) return true;
    refusal.scale = kind == MassFileKind::scales;
    return refuse(refusal, reader, MassRefusalKind::parts_and_scales);
}

// "scale X READING".
bool read_scale(LineReader& reader, MassReading& reading, MassFileRefusal& refusal) {
    refusal.scale = true;
    if (!take_kind(reader, reading, MassFileKind::scales, refusal)) return false;
    reader.console.advance(5);
    reader.at_line_start = false;
    float values[2] = {};
    constexpr MassField kFields[] = {MassField::x, MassField::reading};
    int found = 0;
    if (!read_values(reader, values, kFields, 2, 2, {1, true}, found, refusal)) return false;
    KeptPart part;
    part.kept = true;
    part.x = values[0];
    part.line = reader.line;
    const char kName[] = "scale";
    std::memcpy(part.name, kName, sizeof kName - 1);
    part.name_length = sizeof kName - 1;
    keep_extremes(reading, part);
    reading.totals.mass += values[1];
    reading.totals.moment_x += static_cast<double>(values[1]) * values[0];
    ++reading.count;
    return true;
}

// "NAME MASS X [Y]".
bool read_part(LineReader& reader, MassReading& reading, MassFileRefusal& refusal) {
    refusal.scale = false;
    if (!take_kind(reader, reading, MassFileKind::parts, refusal)) return false;
    KeptPart part;
    part.kept = true;
    part.line = reader.line;
    if (!read_name(reader, part, refusal)) return false;
    float values[3] = {};
    constexpr MassField kFields[] = {MassField::mass, MassField::x, MassField::y};
    int found = 0;
    if (!read_values(reader, values, kFields, 2, 3, {0, false}, found, refusal)) return false;
    part.x = values[1];
    part.y = found == 3 ? values[2] : 0.0f;
    keep_extremes(reading, part);
    reading.totals.mass += values[0];
    reading.totals.moment_x += static_cast<double>(values[0]) * values[1];
    reading.totals.moment_y += static_cast<double>(values[0]) * part.y;
    if (found == 3) reading.totals.has_y = true;
    ++reading.count;
    return true;
}

}  // namespace

MassRead read_masses(Console& console, MassReading& reading, MassFileRefusal& refusal) {
    reading = MassReading{};
    refusal = MassFileRefusal{};
    LineReader reader{console};
    if ((console.peek() == 0xff && console.peek(1) == 0xfe) ||
        (console.peek() == 0xfe && console.peek(1) == 0xff)) {
        refuse(refusal, reader, MassRefusalKind::utf16);
        return MassRead::rejected;
    }
    const bool empty = console.peek() == Console::kEnd;
    if (console.peek() == 0xef && console.peek(1) == 0xbb && console.peek(2) == 0xbf) {
        console.advance(3);
    }
    bool unit_given = false;
    while (find_content(reader)) {
        bool taken = true;
        if (at_keyword(console, "unit")) {
            taken = read_unit(reader, reading, unit_given, refusal);
        } else if (at_keyword(console, "scale")) {
            taken = read_scale(reader, reading, refusal);
        } else {
            taken = read_part(reader, reading, refusal);
        }
        if (!taken) return console.stopped() ? MassRead::failed : MassRead::rejected;
        end_line(reader);
    }
    if (console.stopped()) return MassRead::failed;
    if (reading.count == 0) {
        refuse(refusal, reader, MassRefusalKind::no_masses);
        refusal.line = empty ? 0 : (reader.at_line_start ? reader.line - 1 : reader.line);
        if (refusal.line == 0 && !empty) refusal.line = 1;
        return MassRead::rejected;
    }
    if (!(reading.totals.mass > 0)) {
        refuse(refusal, reader, MassRefusalKind::total_zero);
        refusal.line = 0;
        return MassRead::rejected;
    }
    return MassRead::read;
}

}  // namespace planform
