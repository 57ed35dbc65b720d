#include "input/wing_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/airfoil.hpp"
#include "input/number_scan.hpp"
#include "input/word_ends.hpp"
#include "numbers/decimal_to_float.hpp"

namespace planform {

namespace {

using detail::ends_line;
using detail::ends_word;
using detail::is_blank;

void skip_blanks(Console& console, WingFileReader& reader) {
    while (is_blank(console.peek())) {
        console.advance(1);
        reader.at_line_start = false;
    }
}

using detail::end_line;

// Skips blank and comment lines; false if the source ended first.
bool find_content(Console& console, WingFileReader& reader) {
    if (!reader.started) {
        reader.started = true;
        if (console.peek() == 0xef && console.peek(1) == 0xbb && console.peek(2) == 0xbf) {
            console.advance(3);
        }
    }
    for (;;) {
        skip_blanks(console, reader);
        const int byte = console.peek();
        if (byte == Console::kEnd) return false;
        if (byte != '#' && !ends_line(byte)) return true;
        end_line(console, reader);
    }
}

// The word that starts here, as far as a message shows it (one byte more, to know whether
// it was cut), without taking any of it.
struct Word {
    char text[kShownBytes + 1];
    std::size_t length = 0;
};
static_assert(sizeof Word::text == sizeof WingFileRefusal::word);

Word look_at_word(Console& console) {
    Word word;
    // Most words stand whole in the buffer: read them straight out of it.
    const char* pending = console.pending();
    const std::size_t in_buffer = std::min(console.pending_size(), sizeof word.text);
    while (word.length < in_buffer) {
        const auto byte = static_cast<unsigned char>(pending[word.length]);
        if (ends_word(byte)) return word;
        word.text[word.length++] = static_cast<char>(byte);
    }
    for (int byte = console.peek(word.length); word.length < sizeof word.text && !ends_word(byte);
         byte = console.peek(word.length)) {
        word.text[word.length++] = static_cast<char>(byte);
    }
    return word;
}

// A refusal of the line the reader stands on, in the wing it is reading, and of the word
// it names if any.
bool refuse(WingFileRefusal& refusal, const WingFileReader& reader, RefusalKind kind,
            std::int32_t station = 0, const Word* word = nullptr) {
    refusal.kind = kind;
    refusal.line = reader.line;
    refusal.wing = reader.wings_read + 1;
    refusal.station = station;
    refusal.word_length = 0;
    if (word != nullptr) {
        std::memcpy(refusal.word, word->text, word->length);
        refusal.word_length = word->length;
    }
    return false;
}

// The last line that holds anything, once the source has ended: the one before, if the
// file ended its line.
std::uint64_t last_line(const WingFileReader& reader) {
    return reader.at_line_start ? reader.line - 1 : reader.line;
}

// One name for both kinds of number, so that one reader of words serves both.
Scan scan(Console& console, std::int32_t& value) {
    return scan_integer(console, value);
}
Scan scan(Console& console, ParsedDecimal& number) {
    return scan_real(console, number);
}

enum class WordRead { number, not_a_number, too_large };

// The length of the word that starts here if it stands whole in the buffer with the byte
// that ends it, within a length no number of a wing file needs more of; else 0.
std::size_t word_in_buffer(const Console& console) {
    constexpr std::size_t kLongestInBuffer = 64;
    const char* pending = console.pending();
    const std::size_t in_buffer = std::min(console.pending_size(), kLongestInBuffer);
    for (std::size_t length = 0; length < in_buffer; ++length) {
        if (ends_word(static_cast<unsigned char>(pending[length]))) return length;
    }
    return 0;
}

// A word that must be one number, whole: scanned and judged by convert (which says whether
// the number is too large), and taken only if it is good; otherwise word holds what a
// message shows of it.
template <typename Value, typename Convert>
WordRead read_number_word(Console& console, Value& value, Word& word, Convert convert) {
    // A vertical tab or form feed is white space to the scanner, but no blank here.
    if (Console::is_white_space(console.peek())) {
        word = look_at_word(console);
        return WordRead::not_a_number;
    }
    // Most words stand whole in the buffer, the byte after them too: they are read straight
    // out of it, and only a bad one is copied for its message.
    if (const std::size_t length = word_in_buffer(console); length > 0) {
        WordRead read = WordRead::not_a_number;
        if (scan_whole(std::string_view(console.pending(), length), value)) read = convert(value);
        if (read == WordRead::number) {
            console.advance(length);
        } else {
            word = look_at_word(console);
        }
        return read;
    }
    // A long word, or one that runs past the buffer: noted first, since reading it drops it.
    word = look_at_word(console);
    if (scan(console, value) != Scan::number || !ends_word(console.peek())) {
        return WordRead::not_a_number;
    }
    return convert(value);
}

// True if the line holds more after what was read of it, which a refusal then shows.
// Inlined: it runs twice a wing, and a call costs more than its few comparisons.
[[gnu::always_inline]] inline bool line_holds_more(Console& console, WingFileReader& reader) {
    skip_blanks(console, reader);
    return console.peek() != '#' && !ends_line(console.peek());
}

// Whether the line holds another word after the one the console stands on, within the
// first bytes of the line: a line of values where the panel count belongs. Looks no further
// than the line's end, which the reader takes anyway.
bool more_words_ahead(Console& console) {
    constexpr std::size_t kLookedAt = 128;
    std::size_t at = 0;
    while (at < kLookedAt && !ends_word(console.peek(at))) ++at;
    while (at < kLookedAt && is_blank(console.peek(at))) ++at;
    if (at >= kLookedAt) return false;
    const int byte = console.peek(at);
    return byte != '#' && !ends_line(byte);
}

// The number of panels, alone on its line.
bool read_panel_count(Console& console, WingFileReader& reader, std::int32_t& panels,
                      WingFileRefusal& refusal) {
    Word word;
    std::int32_t count = 0;
    const bool more_words = more_words_ahead(console);
    const WordRead read = read_number_word(console, count, word, [](std::int32_t value) {
        return value >= 1 && value < MAX_STATIONS ? WordRead::number : WordRead::not_a_number;
    });
    if (read != WordRead::number) {
        // "tail60" is a tail line whose height was typed against the word, not a count;
        // "canard60" a canard line's.
        const bool canard_run_together =
            word.length > 6 && std::memcmp(word.text, "canard", 6) == 0;
        const bool tail_run_together =
            canard_run_together || (word.length > 4 && std::memcmp(word.text, "tail", 4) == 0);
        if (canard_run_together) refusal.canard = true;
        const RefusalKind kind = tail_run_together ? RefusalKind::tail_run_together
                                 : more_words      ? RefusalKind::panel_count_not_alone
                                                   : RefusalKind::panel_count;
        return refuse(refusal, reader, kind, 0, &word);
    }
    reader.at_line_start = false;
    if (line_holds_more(console, reader)) {
        const Word more = look_at_word(console);
        return refuse(refusal, reader, RefusalKind::panel_line_holds_more, 0, &more);
    }
    panels = count;
    end_line(console, reader);
    return true;
}

// A word of up to kAirfoilNameCapacity bytes (and one more, to know it was longer), not taken.
struct NameWord {
    char text[kAirfoilNameCapacity + 1];
    std::size_t length = 0;
};

NameWord look_at_name(Console& console) {
    NameWord word;
    for (int byte = console.peek(0); word.length < sizeof word.text && !ends_word(byte);
         byte = console.peek(word.length)) {
        word.text[word.length++] = static_cast<char>(byte);
    }
    return word;
}

bool is_word(const Word& word, std::string_view text) {
    return std::string_view(word.text, word.length) == text;
}

// Takes the word the console stands on, however long, up to the line's end.
void take_word(Console& console) {
    while (!ends_word(console.peek())) console.advance(1);
}

// The number after a field's word: true with value set, or false with word holding what a
// message shows of the word there (empty at the line's end).
bool read_field_number(Console& console, WingFileReader& reader, float& value, Word& word) {
    skip_blanks(console, reader);
    word = Word{};
    if (console.peek() == '#' || ends_line(console.peek())) return false;
    ParsedDecimal number;
    const WordRead read = read_number_word(console, number, word, [&](const ParsedDecimal& n) {
        value = decimal_to_float(n);
        return std::isinf(value) ? WordRead::too_large : WordRead::number;
    });
    return read == WordRead::number;
}

bool refuse_field(WingFileRefusal& refusal, const WingFileReader& reader, RefusalKind kind,
                  std::int32_t station, SectionField field, const Word* word = nullptr) {
    refusal.section_field = field;
    return refuse(refusal, reader, kind, station, word);
}

Word shown_of(const NameWord& name) {
    Word word;
    word.length = std::min(name.length, sizeof word.text);
    std::memcpy(word.text, name.text, word.length);
    return word;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// The airfoil after the word airfoil: a NACA designation, a0 and cm, or a file's name.
bool read_airfoil_field(Console& console, WingFileReader& reader, std::int32_t station,
                        Section& section, WingFileRefusal& refusal) {
    skip_blanks(console, reader);
    if (console.peek() == '#' || ends_line(console.peek())) {
        return refuse_field(refusal, reader, RefusalKind::field_missing, station,
                            SectionField::airfoil);
    }
    const NameWord name = look_at_name(console);
    const Word shown = shown_of(name);
    const std::string_view text(name.text, name.length);
    section = Section{};
    if (text == "a0") {
        take_word(console);
        float angle = 0, moment = 0;
        Word word;
        if (!read_field_number(console, reader, angle, word)) {
            return refuse(refusal, reader, RefusalKind::catalogue_angle, station, &word);
        }
        skip_blanks(console, reader);
        const Word cm = look_at_word(console);
        if (!is_word(cm, "cm")) {
            return refuse(refusal, reader, RefusalKind::catalogue_moment, station, &cm);
        }
        take_word(console);
        if (!read_field_number(console, reader, moment, word)) {
            return refuse(refusal, reader, RefusalKind::catalogue_moment, station, &word);
        }
        section.kind = SectionKind::catalogue;
        section.zero_lift_angle = angle;
        section.moment = moment;
        std::memcpy(section.name, "a0", 2);
        section.name_length = 2;
        return true;
    }
    if (text.size() >= 4 && equal_ignoring_case(text.substr(0, 4), "naca")) {
        if (text.size() != 8) {
            return refuse(refusal, reader, RefusalKind::naca_digits, station, &shown);
        }
        for (std::size_t i = 4; i < 8; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return refuse(refusal, reader, RefusalKind::naca_digits, station, &shown);
            }
        }
        if (!naca_section(name.text + 4, section)) {
            return refuse(refusal, reader, RefusalKind::naca_no_section, station, &shown);
        }
    } else {
        if (name.length > kAirfoilNameCapacity) {
            return refuse(refusal, reader, RefusalKind::airfoil_name_too_long, station, &shown);
        }
        static const AirfoilFolders kNowhere;
        const AirfoilFolders& folders = reader.airfoils != nullptr ? *reader.airfoils : kNowhere;
        if (!read_airfoil_file(folders, text, section, refusal.airfoil)) {
            return refuse(refusal, reader, RefusalKind::airfoil_file, station, &shown);
        }
    }
    std::memcpy(section.name, name.text, name.length);
    section.name_length = static_cast<std::uint8_t>(name.length);
    console.advance(name.length);
    return true;
}

// A station's named fields after its values, until the line ends: each at most once; any
// other word is refused as more than the three values, a fourth number among them.
bool read_section_fields(Console& console, WingFileReader& reader, std::int32_t station,
                         Sections& sections, WingFileRefusal& refusal) {
    const int i = station - 1;
    bool twist = false, airfoil = false;
    while (line_holds_more(console, reader)) {
        const Word word = look_at_word(console);
        if (is_word(word, "twist")) {
            if (twist) {
                return refuse_field(refusal, reader, RefusalKind::field_twice, station,
                                    SectionField::twist);
            }
            console.advance(5);
            Word value;
            if (!read_field_number(console, reader, sections.twist[i], value)) {
                sections.twist[i] = 0;
                if (value.length == 0) {
                    return refuse_field(refusal, reader, RefusalKind::field_missing, station,
                                        SectionField::twist);
                }
                return refuse(refusal, reader, RefusalKind::twist_not_a_number, station, &value);
            }
            twist = true;
        } else if (is_word(word, "airfoil")) {
            if (airfoil) {
                return refuse_field(refusal, reader, RefusalKind::field_twice, station,
                                    SectionField::airfoil);
            }
            console.advance(7);
            if (!read_airfoil_field(console, reader, station, sections.section[i], refusal)) {
                sections.section[i] = Section{};
                return false;
            }
            airfoil = true;
        } else {
            return refuse(refusal, reader, RefusalKind::station_line_holds_more, station, &word);
        }
        sections.typed = true;
    }
    return true;
}

// One station's line: exactly its three values, then the named fields if sections is given.
bool read_station(Console& console, WingFileReader& reader, std::int32_t station, float* values[3],
                  Sections& sections, WingFileRefusal& refusal) {
    for (int k = 0; k < 3; ++k) {
        skip_blanks(console, reader);
        if (console.peek() == '#' || ends_line(console.peek())) {
            refusal.values_found = k;
            return refuse(refusal, reader, RefusalKind::values_missing, station);
        }
        float& value = *values[k];
        // Most values are short, and read straight from the buffer without a decimal built.
        const std::string_view pending(console.pending(), console.pending_size());
        if (const std::size_t length = read_short_real(pending, value);
            length > 0 && ends_word(static_cast<unsigned char>(pending[length]))) {
            console.advance(length);
            reader.at_line_start = false;
            continue;
        }
        Word word;
        ParsedDecimal number;
        const WordRead read = read_number_word(console, number, word, [&](const ParsedDecimal& n) {
            value = decimal_to_float(n);
            // Only a number beyond the largest single rounds to an infinity.
            return std::isinf(value) ? WordRead::too_large : WordRead::number;
        });
        if (read != WordRead::number) {
            refusal.field = static_cast<StationField>(k);
            const RefusalKind kind =
                read == WordRead::too_large ? RefusalKind::too_large : RefusalKind::not_a_number;
            return refuse(refusal, reader, kind, station, &word);
        }
        reader.at_line_start = false;
    }
    if (line_holds_more(console, reader) &&
        !read_section_fields(console, reader, station, sections, refusal)) {
        return false;
    }
    end_line(console, reader);
    return true;
}

}  // namespace

ValueKind judge_value(std::string_view word) {
    ParsedDecimal number;
    if (!scan_whole(word, number)) return ValueKind::not_a_number;
    return std::isinf(decimal_to_float(number)) ? ValueKind::too_large : ValueKind::number;
}

bool more_follows(Console& console, WingFileReader& reader) {
    return find_content(console, reader);
}

namespace {

// The word that heads the second surface here, "tail" or "canard" (a comment may follow
// it), or none.
enum class SurfaceWord { none, tail, canard };

bool word_here(Console& console, const char* word, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (console.peek(i) != static_cast<unsigned char>(word[i])) return false;
    }
    return ends_word(console.peek(length));
}

SurfaceWord surface_word(Console& console) {
    if (console.peek() == 't' && word_here(console, "tail", 4)) return SurfaceWord::tail;
    if (console.peek() == 'c' && word_here(console, "canard", 6)) return SurfaceWord::canard;
    return SurfaceWord::none;
}

bool at_tail_line(Console& console) {
    return surface_word(console) != SurfaceWord::none;
}

// A tail or canard line where a wing, or the surface's panel count, must begin.
WingRead refuse_tail(Console& console, const WingFileReader& reader, WingFileRefusal& refusal) {
    refuse(refusal, reader, RefusalKind::tail_without_wing);
    refusal.canard = surface_word(console) == SurfaceWord::canard;
    return WingRead::rejected;
}

// The tail line, the console at its word "tail" or "canard": the word, then the surface's
// height above the wing's plane if a number follows (0 if none does, and given false), then
// nothing more. Either word heads the second surface, the stations saying where it stands.
bool read_tail_line(Console& console, WingFileReader& reader, float& height, bool& given,
                    WingFileRefusal& refusal) {
    reader.tail_line = reader.line;
    const bool canard = surface_word(console) == SurfaceWord::canard;
    reader.canard_line = canard;
    refusal.canard = canard;
    console.advance(canard ? 6 : 4);
    reader.at_line_start = false;
    height = 0;
    given = false;
    if (line_holds_more(console, reader)) {
        Word word;
        ParsedDecimal number;
        const WordRead read = read_number_word(console, number, word, [&](const ParsedDecimal& n) {
            height = decimal_to_float(n);
            return std::isinf(height) ? WordRead::too_large : WordRead::number;
        });
        if (read != WordRead::number) {
            height = 0;
            const RefusalKind kind = read == WordRead::too_large
                                         ? RefusalKind::tail_height_too_large
                                         : RefusalKind::tail_height;
            return refuse(refusal, reader, kind, 0, &word);
        }
        given = true;
        if (line_holds_more(console, reader)) {
            const Word more = look_at_word(console);
            return refuse(refusal, reader, RefusalKind::tail_line_holds_more, 0, &more);
        }
    }
    end_line(console, reader);
    return true;
}

// The panel count and the stations of one surface; tail says which, for the refusals.
WingRead read_surface(Console& console, WingFileReader& reader, Stations& stations,
                      Sections& sections, bool tail, WingFileRefusal& refusal) {
    sections.typed = false;
    refusal.tail = tail;
    std::int32_t panels = 0;
    if (!read_panel_count(console, reader, panels, refusal)) {
        return console.stopped() ? WingRead::failed : WingRead::rejected;
    }
    const std::int32_t count = panels + 1;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!find_content(console, reader)) {
            if (console.stopped()) return WingRead::failed;
            refuse(refusal, reader, RefusalKind::ended_inside_wing, i + 1);
            refusal.line = last_line(reader);
            refusal.station_count = count;
            return WingRead::rejected;
        }
        if (!tail) reader.station_lines[i] = reader.line;
        float* values[3] = {&stations.y[i], &stations.x_le[i], &stations.x_te[i]};
        // Only what a station without fields is: the rest of its section is never read then.
        sections.twist[i] = 0;
        sections.section[i].kind = SectionKind::flat;
        sections.section[i].name_length = 0;
        if (!read_station(console, reader, i + 1, values, sections, refusal)) {
            return console.stopped() ? WingRead::failed : WingRead::rejected;
        }
    }
    stations.count = count;
    refusal.tail = false;
    return WingRead::wing;
}

}  // namespace

bool tail_follows_at_hand(Console& console) {
    WingFileReader reader;
    reader.started = true;  // the middle of an input: no byte-order mark to look for
    for (;;) {
        if (!console.more_input_at_hand()) return false;
        if (console.peek() != '#') return at_tail_line(console);
        end_line(console, reader);
    }
}

WingRead read_tail_file_line(Console& console, WingFileReader& reader, float& height, bool& given,
                             WingFileRefusal& refusal) {
    refusal = WingFileRefusal{};
    given = false;
    height = 0;
    if (!find_content(console, reader) || !at_tail_line(console)) {
        return console.stopped() ? WingRead::failed : WingRead::wing;
    }
    if (!read_tail_line(console, reader, height, given, refusal)) {
        return console.stopped() ? WingRead::failed : WingRead::rejected;
    }
    return WingRead::wing;
}

WingRead read_wing(Console& console, WingFileReader& reader, WingAndTail& read,
                   WingFileRefusal& refusal) {
    refusal = WingFileRefusal{};
    // A text saved as UTF-16 has a zero byte in every character: told as what it is, not as
    // a bad panel count.
    if (!reader.started && ((console.peek() == 0xff && console.peek(1) == 0xfe) ||
                            (console.peek() == 0xfe && console.peek(1) == 0xff))) {
        reader.started = true;
        refuse(refusal, reader, RefusalKind::utf16);
        return WingRead::rejected;
    }
    const bool empty = !reader.started && console.peek() == Console::kEnd;
    if (!find_content(console, reader)) {
        if (console.stopped()) return WingRead::failed;
        if (reader.wings_read > 0) return WingRead::no_more_wings;
        refuse(refusal, reader, RefusalKind::no_wing);
        // A file of comments alone is named at its last line, line 1 at least; one without a
        // byte has no line to name (line 0).
        refusal.line = empty ? 0 : std::max<std::uint64_t>(last_line(reader), 1);
        return WingRead::rejected;
    }
    reader.wing_line = reader.line;
    if (at_tail_line(console)) return refuse_tail(console, reader, refusal);
    read.has_tail = false;
    read.tail_sections.typed = false;
    reader.canard_line = false;
    if (const WingRead wing =
            read_surface(console, reader, read.wing, read.wing_sections, false, refusal);
        wing != WingRead::wing) {
        return wing;
    }
    // A tail of its own may follow: the next line that holds anything says.
    read.tail_height = 0;
    read.tail_height_given = false;
    if (find_content(console, reader) && at_tail_line(console)) {
        if (!read_tail_line(console, reader, read.tail_height, read.tail_height_given, refusal)) {
            return console.stopped() ? WingRead::failed : WingRead::rejected;
        }
        if (!find_content(console, reader)) {
            if (console.stopped()) return WingRead::failed;
            refuse(refusal, reader, RefusalKind::tail_missing);
            refusal.line = last_line(reader);
            return WingRead::rejected;
        }
        if (at_tail_line(console)) return refuse_tail(console, reader, refusal);
        const bool canard = reader.canard_line;
        const WingRead tail =
            read_surface(console, reader, read.tail, read.tail_sections, true, refusal);
        refusal.canard = canard && tail != WingRead::wing;
        if (tail != WingRead::wing) return tail;
        read.has_tail = true;
    }
    if (console.stopped()) return WingRead::failed;
    ++reader.wings_read;
    return WingRead::wing;
}

}  // namespace planform
