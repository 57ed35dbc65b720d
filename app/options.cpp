#include "app/options.hpp"

#include <getopt.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/avl_export.hpp"
#include "input/number_scan.hpp"
#include "io/message.hpp"
#include "numbers/decimal_to_float.hpp"

namespace planform {

#ifndef PLANFORM_VERSION
#error "PLANFORM_VERSION comes from the build"
#endif

namespace {

constexpr char kHelp[] =
    "Usage: planform [OPTION]... [FILE]...\n"
    "Asks for one side of a wing, station by station, on standard input and prints\n"
    "its area, mean aerodynamic center, mean aerodynamic chord and mean chord.\n"
    "With FILEs (- is standard input), or with -q, --csv or --json, reads wing files:\n"
    "the panel count on a line of its own, then Y, X leading edge, X trailing edge of\n"
    "each station on a line of its own, # comments; one wing or many per file.\n"
    "\n"
    "  -d, --details      also the span, aspect and taper ratios and where the MAC is\n"
    "  -b, --balance=P    also the balance point at P percent (0 to 100) of the MAC\n"
    "  -p, --panels       also a table of each panel: its span, area, taper, own MAC\n"
    "                     and where it stands, and the sweeps of its leading edge,\n"
    "                     quarter- and half-chord lines and trailing edge (degrees,\n"
    "                     positive when the line runs aft going out along Y)\n"
    "  -q, --quiet        for scripts: no prompts, standard input as a wing file\n"
    "  -s, --svg=FILE     after the report, a drawing of the wing to scale in FILE;\n"
    "                     --svg=- writes it on standard output in place of the report\n"
    "      --svg-both-halves  the drawing shows the whole wing, the side typed and\n"
    "                     beside it the other half, mirrored through the root\n"
    "      --avl=FILE     after the report, the wing and its tail as an AVL input\n"
    "                     file (each station's twist and airfoil; %d in FILE is\n"
    "                     the wing's number); --avl=- writes it on standard\n"
    "                     output in place of the report\n"
    "  -w, --no-warnings  no warnings of what looks typed wrong, only the errors\n"
    "  -n, --neutral-point  also the neutral point: of wing and tail where the wing\n"
    "                     has one (a wing file's \"tail\" line and its stations, or\n"
    "                     --tail=FILE, in the wing's frame), else of the wing alone\n"
    "  -m, --static-margin=P  also the balance point for a static margin of P percent\n"
    "                     (-100 to 100) of the MAC; -m P1,P2 the forward and aft\n"
    "                     balance points for the larger and the smaller; implies -n\n"
    "      --tail=FILE    the tail of every wing that has none of its own; implies -n\n"
    "                     (- is standard input, the wings then from FILEs)\n"
    "      --tail-efficiency=E  the tail's dynamic pressure over the free stream's,\n"
    "                     above 0 and at most 1 (0.9); with --tail or -n, or wing\n"
    "                     files' own tails (as text or JSON)\n"
    "      --tail-height=H  the height above the wing's plane of every tail that\n"
    "                     has none of its own (\"tail H\" in a wing file, or at the\n"
    "                     head of --tail's file, gives its own)\n"
    "      --frame=F      where every X is measured from, printed or typed in\n"
    "                     --masses and --ballast-at: first-station (the leading\n"
    "                     edge of station 1) or typed (the stations' origin)\n"
    "      --symmetry-plane=Y  the plane of symmetry, the fuselage's centre line, at\n"
    "                     Y (the wing's root station); a tail across it is taken on\n"
    "                     one side of it\n"
    "      --method=M     how the neutral point is found: lattice (the default) or\n"
    "                     formula\n"
    "      --lattice=C,S  the lattice's elements: C chordwise (1 to 64) on each\n"
    "                     strip, S spanwise (2 to 96) on each surface's side, C S\n"
    "                     at most 1536 (chosen from each airplane if not given)\n"
    "      --trim-lift=CL  also the washout (a flying wing) or the tail incidence\n"
    "                     that trims at the design lift coefficient CL (above 0, up\n"
    "                     to 3) about the balance point of -b or -m; implies -n\n"
    "      --airfoils=DIR  a folder of airfoil files to look in after the wing\n"
    "                     file's own (a station's \"airfoil FILE\")\n"
    "      --masses=FILE  also where the centre of gravity is now, from a file of\n"
    "                     parts (NAME MASS X [Y]) or of scales (scale X READING), and\n"
    "                     an optional unit line (unit g); - is standard input\n"
    "      --ballast-at=X[,X]...  also the ballast at each X that brings it to the\n"
    "                     balance point of -m (the nearer edge of -m P1,P2), else -b;\n"
    "                     repeatable, at most 16 places\n"
    "      --csv          for programs: a header, then one CSV line per wing\n"
    "      --json         for programs: one JSON line per wing, its stations too\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "The area is that of the side typed; positions are measured from station 1.\n"
    "--csv and --json carry every digit of each single-precision value; the text\n"
    "report keeps six decimals. The neutral point is found by a vortex lattice of\n"
    "wing and tail solved together: flat plates, inviscid, linear, low speed, no\n"
    "fuselage, propeller or ground. By the formulas, it is the lift-weighted mean\n"
    "of the two centers, with a = 2 pi A / (2 + sqrt(4 + A^2 (1 + tan^2 L) / k^2))\n"
    "per surface (A its aspect ratio, L its half-chord sweep, k = 0.95), downwash\n"
    "de/da = 2 a_w / (pi A_w), the tail's lift times E (1 - de/da). For example:\n"
    "  planform -d wing.txt              planform --csv wings/*.txt > study.csv\n"
    "Exit status: 0 once every report is written, 1 on bad or missing input or a\n"
    "failed read or write, 2 on a usage error. See also: man planform\n";

constexpr char kVersion[] = "planform " PLANFORM_VERSION "\n";

enum LongOnly {
    kVersionOption = 256,
    kCsvOption,
    kJsonOption,
    kTailOption,
    kEfficiencyOption,
    kBothHalvesOption,
    kMethodOption,
    kLatticeOption,
    kTailHeightOption,
    kAvlOption,
    kTrimLiftOption,
    kAirfoilsOption,
    kSymmetryPlaneOption,
    kFrameOption,
    kMassesOption,
    kBallastAtOption,
};

// The leading ':' has getopt tell a missing argument apart from an unknown option.
constexpr char kShortOptions[] = ":hdb:qs:pwnm:";
// One option a line, which the completion scripts' test reads.
// clang-format off
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {"details", no_argument, nullptr, 'd'},
    {"balance", required_argument, nullptr, 'b'},
    {"quiet", no_argument, nullptr, 'q'},
    {"svg", required_argument, nullptr, 's'},
    {"svg-both-halves", no_argument, nullptr, kBothHalvesOption},
    {"no-warnings", no_argument, nullptr, 'w'},  // -w, as compilers have it
    {"csv", no_argument, nullptr, kCsvOption},
    {"json", no_argument, nullptr, kJsonOption},
    {"panels", no_argument, nullptr, 'p'},
    {"neutral-point", no_argument, nullptr, 'n'},
    {"static-margin", required_argument, nullptr, 'm'},
    {"tail", required_argument, nullptr, kTailOption},
    {"tail-efficiency", required_argument, nullptr, kEfficiencyOption},
    {"tail-height", required_argument, nullptr, kTailHeightOption},
    {"method", required_argument, nullptr, kMethodOption},
    {"lattice", required_argument, nullptr, kLatticeOption},
    {"avl", required_argument, nullptr, kAvlOption},
    {"trim-lift", required_argument, nullptr, kTrimLiftOption},
    {"airfoils", required_argument, nullptr, kAirfoilsOption},
    {"symmetry-plane", required_argument, nullptr, kSymmetryPlaneOption},
    {"frame", required_argument, nullptr, kFrameOption},
    {"masses", required_argument, nullptr, kMassesOption},
    {"ballast-at", required_argument, nullptr, kBallastAtOption},
    // The abbreviations that named one option before --ballast-at and --masses began the same
    // way: an exact name outranks an abbreviation, so they still name it. Last, so that a
    // message names an option by its whole name; not options of their own for the completions.
    /* --b */ {"b", required_argument, nullptr, 'b'},
    /* --ba */ {"ba", required_argument, nullptr, 'b'},
    /* --bal */ {"bal", required_argument, nullptr, 'b'},
    /* --m */ {"m", required_argument, nullptr, kMethodOption},
    /* --a */ {"a", required_argument, nullptr, kAvlOption},
    {nullptr, 0, nullptr, 0},
};
// clang-format on

// The long option whose value getopt returns, or nullptr.
const option* long_option_of(int value) {
    for (const option& o : kLongOptions) {
        if (o.name != nullptr && o.val == value) return &o;
    }
    return nullptr;
}

// What getopt found wrong, as a record: it returns ':' for a missing argument and '?' for
// the rest, optopt the short option or the long option's value (0 for a long option it
// could not tell), and word the command-line word the option stood in.
OptionRefusal getopt_refusal(int returned, int letter, char* word) {
    const bool long_form = std::strncmp(word, "--", 2) == 0;
    const option* named = long_option_of(letter);
    if (returned == ':') {
        if (long_form && named != nullptr)
            return {OptionRefusalKind::missing_argument, nullptr, 0, named->name};
        return {OptionRefusalKind::missing_argument, nullptr, static_cast<char>(letter)};
    }
    // A short option getopt knows is never refused with '?': a value of the table is a long
    // option's, given a word it takes none.
    if (named != nullptr) return {OptionRefusalKind::argument_not_allowed, nullptr, 0, named->name};
    if (letter != 0) return {OptionRefusalKind::invalid_option, nullptr, static_cast<char>(letter)};
    // A long option getopt could not tell: none begins so, or several do.
    const char* typed = word + 2;
    const std::size_t name_length = std::strcspn(typed, "=");
    int beginning_so = 0;
    for (const option& o : kLongOptions) {
        if (o.name != nullptr && std::strncmp(o.name, typed, name_length) == 0) ++beginning_so;
    }
    return {beginning_so > 1 ? OptionRefusalKind::ambiguous_option
                             : OptionRefusalKind::unrecognized_option,
            typed};
}

// True if the decimal is more than the power of ten with whole_digits digits before its point
// (1 for 1, 3 for 100). Decided on the digits, not on the single they round to: 100.000001
// is stored as 100 but is still more than a whole chord.
bool above_power_of_ten(const ParsedDecimal& number, int whole_digits) {
    if (number.negative || number.digit_count == 0 || number.point < whole_digits) return false;
    if (number.point > whole_digits || number.digits[0] > 1 || number.nonzero_beyond) return true;
    for (int i = 1; i < number.digit_count; ++i) {
        if (number.digits[i] != 0) return true;
    }
    return false;
}

// An option's number, read exactly as a station value is, and all of the word.
bool read_decimal(std::string_view text, ParsedDecimal& number) {
    return scan_whole(text, number);
}

// The percentage must lie from 0 to 100 as typed (a negative zero is 0).
bool read_percentage(const char* text, float& percent) {
    ParsedDecimal number;
    if (!read_decimal(text, number)) return false;
    if ((number.negative && number.digit_count > 0) || above_power_of_ten(number, 3)) return false;
    percent = decimal_to_float(number);
    return true;
}

// A static margin, from -100 to 100 as typed: a balance point may stand behind the neutral
// point, though the model will not fly well.
bool read_margin(std::string_view text, float& percent) {
    ParsedDecimal number;
    if (!read_decimal(text, number)) return false;
    ParsedDecimal magnitude = number;
    magnitude.negative = false;
    if (above_power_of_ten(magnitude, 3)) return false;
    percent = decimal_to_float(number);
    return true;
}

// The words before and after the first comma of a word, which holds one (without the library's
// substr, which may throw).
std::string_view before_comma(std::string_view word, std::size_t comma) {
    return {word.data(), comma};
}
std::string_view after_comma(std::string_view word, std::size_t comma) {
    return {word.data() + comma + 1, word.size() - comma - 1};
}

// One static margin, or two (P1,P2) for the two ends of a range.
bool read_margins(const char* text, Settings& settings) {
    const std::string_view word(text);
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) {
        settings.static_margin_range = false;
        return read_margin(word, settings.static_margin_percent);
    }
    settings.static_margin_range = true;
    return read_margin(before_comma(word, comma), settings.static_margin_percent) &&
           read_margin(after_comma(word, comma), settings.static_margin_second_percent);
}

// The tail's efficiency, above 0 and at most 1 (the tail never sees more than the free
// stream's dynamic pressure).
bool read_efficiency(const char* text, float& efficiency) {
    ParsedDecimal number;
    if (!read_decimal(text, number)) return false;
    const float value = decimal_to_float(number);
    // A decimal a hair above 1 still rounds to 1: decided on what was typed, as for 100 %.
    if (!(value > 0) || above_power_of_ten(number, 1)) return false;
    efficiency = value;
    return true;
}

// A count of elements from 1 to most, as typed: digits alone.
bool read_count(std::string_view text, int least, int most, int& count) {
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + (digit - '0');
    }
    if (value < least || value > most) return false;
    count = value;
    return true;
}

// The lattice's density, C,S: chordwise and spanwise elements within the limits.
bool read_density(const char* text, std::optional<LatticeDensity>& density) {
    const std::string_view word(text);
    const std::size_t comma = word.find(',');
    if (comma == std::string_view::npos) return false;
    LatticeDensity read = kDefaultLatticeDensity;
    if (!read_count(before_comma(word, comma), 1, kMaxLatticeChordwise, read.chordwise) ||
        !read_count(after_comma(word, comma), kMinLatticeSpanwise, kMaxLatticeSpanwise,
                    read.spanwise) ||
        read.chordwise * read.spanwise > kMaxLatticeElements) {
        return false;
    }
    density = read;
    return true;
}

// A height, any number within the single range.
bool read_height(const char* text, float& height) {
    ParsedDecimal number;
    if (!read_decimal(text, number)) return false;
    const float value = decimal_to_float(number);
    if (std::isinf(value)) return false;
    height = value;
    return true;
}

// The places ballast may go, X1,X2,...: each a number within the single range, added after
// those of the options before. A comma separates places, so it is never a decimal comma here.
bool read_ballast_places(const char* text, Settings& settings, bool& too_many) {
    std::string_view rest(text);
    float places[kMaxBallastPlaces];
    int count = settings.ballast_count;
    std::copy(settings.ballast_at, settings.ballast_at + count, places);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view word =
            comma == std::string_view::npos ? rest : before_comma(rest, comma);
        ParsedDecimal number;
        if (!read_decimal(word, number)) return false;
        const float value = decimal_to_float(number);
        if (std::isinf(value)) return false;
        if (count == kMaxBallastPlaces) {
            too_many = true;
            return false;
        }
        places[count++] = value;
        if (comma == std::string_view::npos) break;
        rest = after_comma(rest, comma);
    }
    std::copy(places, places + count, settings.ballast_at);
    settings.ballast_count = count;
    return true;
}

// A word with one comma that, with a point in its place, is what the option takes (reads
// tells): most likely a decimal comma, as other programs write decimals, and hinted as a
// wing file's value is. Only for an option whose word is one number; a longer word than any
// number needs gets no hint, so the copy has a bound.
Message& append_decimal_hint(Message& message, const char* argument,
                             bool (*reads)(const char*, float&)) {
    constexpr std::size_t kLongest = 32;
    const std::string_view word(argument);
    const std::size_t comma = word.find(',');
    if (word.size() > kLongest || comma == std::string_view::npos ||
        word.find(',', comma + 1) != std::string_view::npos) {
        return message;
    }
    char pointed[kLongest + 1] = {};
    word.copy(pointed, word.size());
    pointed[comma] = '.';
    float value = 0;
    if (!reads(pointed, value)) return message;
    return message.append(" (use a point for decimals: ").append(pointed).append(")");
}

// A design lift coefficient: a number above 0 and at most 3 (no wing flies level beyond).
bool read_trim_lift(const char* text, float& lift) {
    ParsedDecimal number;
    if (!read_decimal(text, number)) return false;
    const float value = decimal_to_float(number);
    if (!(value > 0 && value <= 3)) return false;
    lift = value;
    return true;
}

// "-" for a file the run writes is standard output, as a tool's "-o -": the file's bytes there
// in place of the report, and the wing then read as a wing file (read_options makes the run
// quiet), as no prompt may come before them.
bool names_standard_output(const char* argument) {
    return std::strcmp(argument, "-") == 0;
}

// What the file of --svg or --avl (the option's name without its dashes) is called in the
// messages about it.
const char* output_file_words(const char* option) {
    return std::strcmp(option, "svg") == 0 ? "the drawing" : "the AVL input";
}

// What asks for text instead of a run, and what the checks of the whole line look at.
struct Asked {
    bool help = false;
    bool version = false;
    // The options that act only on a neutral point, by name, in the order first given.
    const char* needs_neutral_point = nullptr;
    bool lattice = false;
};

// One option, as getopt_long returns it, into the settings; or what is wrong with it.
OptionRefusal take_option(int option, const char* argument, Settings& settings, Asked& asked) {
    switch (option) {
        case 'h':
            asked.help = true;
            break;
        case kVersionOption:
            asked.version = true;
            break;
        case 'd':
            settings.details = true;
            break;
        case 'q':
            settings.quiet = true;
            break;
        case 'p':
            settings.panels = true;
            break;
        case 'n':
            settings.neutral_point = true;
            break;
        case 'm':
            if (!read_margins(argument, settings)) {
                return {OptionRefusalKind::static_margin, argument};
            }
            settings.static_margin = settings.neutral_point = true;
            break;
        case kTailOption:
            if (argument[0] == '\0') return {OptionRefusalKind::tail_without_file, argument};
            settings.tail_path = argument;
            settings.neutral_point = true;
            break;
        case kEfficiencyOption:
            if (!read_efficiency(argument, settings.tail_efficiency)) {
                return {OptionRefusalKind::tail_efficiency, argument};
            }
            settings.tail_efficiency_given = true;
            if (asked.needs_neutral_point == nullptr)
                asked.needs_neutral_point = "--tail-efficiency";
            break;
        case kTailHeightOption:
            if (!read_height(argument, settings.tail_height)) {
                return {OptionRefusalKind::tail_height, argument};
            }
            settings.tail_height_given = true;
            if (asked.needs_neutral_point == nullptr) asked.needs_neutral_point = "--tail-height";
            break;
        case kSymmetryPlaneOption:
            if (!read_height(argument, settings.symmetry_plane)) {
                return {OptionRefusalKind::symmetry_plane, argument};
            }
            break;
        case kFrameOption:
            if (std::strcmp(argument, "typed") == 0) {
                settings.x_frame = XFrame::typed;
            } else if (std::strcmp(argument, "first-station") == 0) {
                settings.x_frame = XFrame::first_station;
            } else {
                return {OptionRefusalKind::frame, argument};
            }
            break;
        case kMethodOption:
            if (std::strcmp(argument, "lattice") == 0) {
                settings.method = NeutralPointMethod::lattice;
            } else if (std::strcmp(argument, "formula") == 0) {
                settings.method = NeutralPointMethod::formula;
            } else {
                return {OptionRefusalKind::method, argument};
            }
            if (asked.needs_neutral_point == nullptr) asked.needs_neutral_point = "--method";
            break;
        case kTrimLiftOption:
            if (!read_trim_lift(argument, settings.trim_lift_coefficient)) {
                return {OptionRefusalKind::trim_lift, argument};
            }
            settings.trim_lift = true;
            settings.neutral_point = true;
            break;
        case kAirfoilsOption:
            if (argument[0] == '\0') return {OptionRefusalKind::airfoils_without_folder, argument};
            settings.airfoils_path = argument;
            break;
        case kLatticeOption:
            if (!read_density(argument, settings.lattice_density)) {
                return {OptionRefusalKind::lattice_density, argument};
            }
            asked.lattice = true;
            break;
        case 'w':
            settings.warnings = false;
            break;
        case 's':
            if (argument[0] == '\0') return {OptionRefusalKind::svg_without_file, argument};
            settings.svg_path = argument;
            settings.svg_to_output = names_standard_output(argument);
            break;
        case kBothHalvesOption:
            settings.svg_both_halves = true;
            break;
        case kAvlOption:
            if (argument[0] == '\0') return {OptionRefusalKind::avl_without_file, argument};
            settings.avl_path = argument;
            settings.avl_to_output = names_standard_output(argument);
            break;
        case kMassesOption:
            // The path as the user typed it: the command line is the user's own choice.
            if (argument[0] == '\0') return {OptionRefusalKind::masses_without_file, argument};
            settings.masses_path = argument;
            break;
        case kBallastAtOption: {
            bool too_many = false;
            if (!read_ballast_places(argument, settings, too_many)) {
                return {too_many ? OptionRefusalKind::too_many_ballast_places
                                 : OptionRefusalKind::ballast_place,
                        argument};
            }
            break;
        }
        case kCsvOption:
        case kJsonOption: {
            const OutputFormat format =
                option == kCsvOption ? OutputFormat::csv : OutputFormat::json;
            if (settings.format != OutputFormat::text && settings.format != format) {
                return {OptionRefusalKind::csv_and_json};
            }
            settings.format = format;
            settings.quiet = true;
            break;
        }
        case 'b':
            if (!read_percentage(argument, settings.balance_percent)) {
                return {OptionRefusalKind::balance_percentage, argument};
            }
            settings.balance = true;
            break;
        default:  // read_options has it from getopt
            return {};
    }
    return {};
}

OptionsRead refuse(const OptionRefusal& refusal) {
    return {OptionsAsk::usage_error, refusal};
}

}  // namespace

Message& append_option_refusal(Message& message, const OptionRefusal& refusal) {
    switch (refusal.kind) {
        case OptionRefusalKind::none:
            return message;
        case OptionRefusalKind::unrecognized_option:
            return message.append("unrecognized option '--").append(refusal.argument).append("'");
        case OptionRefusalKind::invalid_option:
            return message.append("invalid option -- '").append(&refusal.letter, 1).append("'");
        case OptionRefusalKind::missing_argument:
            if (refusal.name == nullptr) {
                return message.append("option requires an argument -- '")
                    .append(&refusal.letter, 1)
                    .append("'");
            }
            return message.append("option '--")
                .append(refusal.name)
                .append("' requires an argument");
        case OptionRefusalKind::argument_not_allowed:
            return message.append("option '--")
                .append(refusal.name)
                .append("' doesn't allow an argument");
        case OptionRefusalKind::ambiguous_option: {
            message.append("option '--")
                .append(refusal.argument)
                .append("' is ambiguous; possibilities:");
            const std::size_t name_length = std::strcspn(refusal.argument, "=");
            for (const option& o : kLongOptions) {
                if (o.name != nullptr && std::strncmp(o.name, refusal.argument, name_length) == 0) {
                    message.append(" '--").append(o.name).append("'");
                }
            }
            return message;
        }
        case OptionRefusalKind::svg_without_file:
            return message.append("--svg needs the name of a file");
        case OptionRefusalKind::csv_and_json:
            return message.append("--csv and --json cannot be used together");
        case OptionRefusalKind::output_and_format:
            return message.append("--")
                .append(refusal.name)
                .append("=- writes ")
                .append(output_file_words(refusal.name))
                .append(" on standard output, as ")
                .append(refusal.argument)
                .append(" writes its lines: give ")
                .append(output_file_words(refusal.name))
                .append(" a file (--")
                .append(refusal.name)
                .append("=FILE)");
        case OptionRefusalKind::both_to_output:
            return message.append(
                "--svg=- and --avl=- both write on standard output: give one of them a file");
        case OptionRefusalKind::balance_percentage:
            message.append("invalid balance percentage '")
                .append_argument(refusal.argument)
                .append("': give a number from 0 to 100");
            return append_decimal_hint(message, refusal.argument, read_percentage);
        case OptionRefusalKind::svg_of_several_files:
            return message.append("--svg draws one wing: give it one FILE at most");
        case OptionRefusalKind::same_output:
            return message.append("--svg and --avl both name '")
                .append_argument(refusal.argument)
                .append("': give each its own file");
        case OptionRefusalKind::static_margin:
            return message.append("invalid static margin '")
                .append_argument(refusal.argument)
                .append("': give a number from -100 to 100, or two with a comma between");
        case OptionRefusalKind::tail_without_file:
            return message.append("--tail needs the name of a file");
        case OptionRefusalKind::avl_without_file:
            return message.append("--avl needs the name of a file");
        case OptionRefusalKind::avl_of_several_files:
            return message.append(
                "--avl writes one airplane per file: give it one FILE at most, or a %d in its "
                "name for each wing's number");
        case OptionRefusalKind::tail_efficiency:
            message.append("invalid tail efficiency '")
                .append_argument(refusal.argument)
                .append("': give a number above 0 and at most 1");
            return append_decimal_hint(message, refusal.argument, read_efficiency);
        case OptionRefusalKind::efficiency_without_tail:
            return message.append(refusal.argument)
                .append(" needs a neutral point: give --tail=FILE, -n or -m");
        case OptionRefusalKind::tail_from_standard_input:
            return message.append(
                "--tail=- reads the tail from standard input: give the wings as FILEs, none of "
                "them -");
        case OptionRefusalKind::method:
            return message.append("invalid method '")
                .append_argument(refusal.argument)
                .append("': give lattice or formula");
        case OptionRefusalKind::lattice_density:
            return message.append("invalid lattice '")
                .append_argument(refusal.argument)
                .append("': give C,S, 1 to ")
                .append_number(static_cast<std::uint64_t>(kMaxLatticeChordwise))
                .append(" elements chordwise and ")
                .append_number(static_cast<std::uint64_t>(kMinLatticeSpanwise))
                .append(" to ")
                .append_number(static_cast<std::uint64_t>(kMaxLatticeSpanwise))
                .append(" spanwise, C times S at most ")
                .append_number(static_cast<std::uint64_t>(kMaxLatticeElements));
        case OptionRefusalKind::tail_height:
            message.append("invalid tail height '")
                .append_argument(refusal.argument)
                .append("': give a number");
            return append_decimal_hint(message, refusal.argument, read_height);
        case OptionRefusalKind::frame:
            return message.append("invalid frame '")
                .append_argument(refusal.argument)
                .append("': give first-station or typed");
        case OptionRefusalKind::symmetry_plane:
            message.append("invalid plane of symmetry '")
                .append_argument(refusal.argument)
                .append("': give its Y, a number");
            return append_decimal_hint(message, refusal.argument, read_height);
        case OptionRefusalKind::both_halves_without_svg:
            return message.append(
                "--svg-both-halves shapes the drawing of --svg, and none is asked for: give "
                "--svg=FILE too");
        case OptionRefusalKind::masses_without_file:
            return message.append("--masses needs the name of a file");
        case OptionRefusalKind::ballast_place:
            return message.append("invalid ballast place '")
                .append_argument(refusal.argument)
                .append("': give an X, or several with a comma between");
        case OptionRefusalKind::too_many_ballast_places:
            return message.append("more than ")
                .append_number(static_cast<std::uint64_t>(kMaxBallastPlaces))
                .append(" ballast places");
        case OptionRefusalKind::ballast_without_masses:
            return message.append("--ballast-at needs the masses: give --masses=FILE too");
        case OptionRefusalKind::ballast_without_target:
            return message.append(
                "--ballast-at needs a target for the centre of gravity: give -b or -m");
        case OptionRefusalKind::masses_from_standard_input:
            return message.append(
                "--masses=- reads the masses from standard input: give the wings (and the tail) "
                "as FILEs, none of them -");
        case OptionRefusalKind::trim_lift:
            message.append("invalid design lift coefficient '")
                .append_argument(refusal.argument)
                .append("': give a number above 0 and at most 3");
            return append_decimal_hint(message, refusal.argument, read_trim_lift);
        case OptionRefusalKind::airfoils_without_folder:
            return message.append("option '--airfoils' names no folder");
    }
    return message;
}

OptionsRead read_options(int argc, char* argv[], Settings& settings) {
    // The plain dialogue, as most runs are, starts without the option parser's set-up.
    if (argc <= 1) return {};
    opterr = 0;  // what getopt finds wrong comes back as a record, to be told by the caller
    optind = 0;  // a fresh scan
    Asked asked;
    for (int option;
         (option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
        const OptionRefusal refusal =
            option == '?' || option == ':'
                ? getopt_refusal(option, optopt, argv[optind > 0 ? optind - 1 : 0])
                : take_option(option, optarg, settings, asked);
        if (refusal.kind != OptionRefusalKind::none) return refuse(refusal);
    }
    settings.files = argv + optind;
    settings.file_count = argc - optind;
    if (settings.file_count > 0 || output_takes_report_place(settings)) settings.quiet = true;
    if (settings.file_count > 1 && settings.svg_path != nullptr) {
        return refuse({OptionRefusalKind::svg_of_several_files});
    }
    // Standard output holds one thing: the report, the drawing or the AVL file.
    if (settings.svg_to_output && settings.avl_to_output) {
        return refuse({OptionRefusalKind::both_to_output});
    }
    // Two outputs into one file would leave only the last, after the first had been written:
    // refused before anything is read, by the names or by the file they reach ("-" reaches
    // none: it is standard output).
    if (settings.svg_path != nullptr && settings.avl_path != nullptr &&
        !output_takes_report_place(settings)) {
        struct stat drawing, avl;
        if (std::strcmp(settings.svg_path, settings.avl_path) == 0 ||
            (::stat(settings.svg_path, &drawing) == 0 && ::stat(settings.avl_path, &avl) == 0 &&
             drawing.st_dev == avl.st_dev && drawing.st_ino == avl.st_ino)) {
            return refuse({OptionRefusalKind::same_output, settings.avl_path});
        }
    }
    if (output_takes_report_place(settings) && settings.format != OutputFormat::text) {
        return refuse({OptionRefusalKind::output_and_format,
                       settings.format == OutputFormat::csv ? "--csv" : "--json", 0,
                       settings.svg_to_output ? "svg" : "avl"});
    }
    if (settings.svg_both_halves && settings.svg_path == nullptr && !asked.help && !asked.version) {
        return refuse({OptionRefusalKind::both_halves_without_svg});
    }
    if (settings.file_count > 1 && settings.avl_path != nullptr &&
        !names_each_wing(settings.avl_path)) {
        return refuse({OptionRefusalKind::avl_of_several_files});
    }
    // Standard input holds one thing: the tail, or the wings.
    if (settings.tail_path != nullptr && std::strcmp(settings.tail_path, "-") == 0) {
        bool wings_from_standard_input = settings.file_count == 0;
        for (int i = 0; i < settings.file_count; ++i) {
            if (std::strcmp(settings.files[i], "-") == 0) wings_from_standard_input = true;
        }
        if (wings_from_standard_input) {
            return refuse({OptionRefusalKind::tail_from_standard_input});
        }
    }
    if (settings.ballast_count > 0 && settings.masses_path == nullptr &&
        settings.masses_text == nullptr) {
        return refuse({OptionRefusalKind::ballast_without_masses});
    }
    if (settings.ballast_count > 0 && !settings.balance && !settings.static_margin) {
        return refuse({OptionRefusalKind::ballast_without_target});
    }
    if (settings.masses_path != nullptr && std::strcmp(settings.masses_path, "-") == 0) {
        bool standard_input_taken =
            settings.file_count == 0 ||
            (settings.tail_path != nullptr && std::strcmp(settings.tail_path, "-") == 0);
        for (int i = 0; i < settings.file_count; ++i) {
            if (std::strcmp(settings.files[i], "-") == 0) standard_input_taken = true;
        }
        if (standard_input_taken) return refuse({OptionRefusalKind::masses_from_standard_input});
    }
    // An option of the neutral point where none can be found is a mistake of the command
    // line, not a silent default: the dialogue reads no tail, and a CSV table has a tail's
    // columns only with -n. Wing files read as text or JSON may hold tails of their own, known
    // only as they are read. The lattice's density also sets an AVL file's.
    const bool no_neutral_point =
        !settings.neutral_point && (!settings.quiet || settings.format == OutputFormat::csv);
    if (no_neutral_point && asked.needs_neutral_point != nullptr) {
        return refuse({OptionRefusalKind::efficiency_without_tail, asked.needs_neutral_point});
    }
    if (no_neutral_point && asked.lattice && settings.avl_path == nullptr) {
        return refuse({OptionRefusalKind::efficiency_without_tail, "--lattice"});
    }
    if (asked.help) return {OptionsAsk::help, {}};
    if (asked.version) return {OptionsAsk::version, {}};
    return {};
}

const char* help_text() {
    return kHelp;
}

const char* version_text() {
    return kVersion;
}

}  // namespace planform
