#include "app/options.hpp"

#include <getopt.h>

#include <cstring>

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
    "  -s, --svg=FILE     after the report, a drawing of the wing to scale in FILE\n"
    "  -w, --no-warnings  no warnings of what looks typed wrong, only the errors\n"
    "      --csv          for programs: a header, then one CSV line per wing\n"
    "      --json         for programs: one JSON line per wing, its stations too\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "The area is that of the side typed; positions are measured from station 1.\n"
    "--csv and --json carry every digit of each single-precision value; the text\n"
    "report keeps six decimals. For example:\n"
    "  planform -d wing.txt              planform --csv wings/*.txt > study.csv\n"
    "Exit status: 0 once every report is written, 1 on bad or missing input or a\n"
    "failed read or write, 2 on a usage error. See also: man planform\n";

constexpr char kVersion[] = "planform " PLANFORM_VERSION "\n";

enum LongOnly { kVersionOption = 256, kCsvOption, kJsonOption };

constexpr char kShortOptions[] = "hdb:qs:pw";
// One option a line, which the completion scripts' test reads.
// clang-format off
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {"details", no_argument, nullptr, 'd'},
    {"balance", required_argument, nullptr, 'b'},
    {"quiet", no_argument, nullptr, 'q'},
    {"svg", required_argument, nullptr, 's'},
    {"no-warnings", no_argument, nullptr, 'w'},  // -w, as compilers have it
    {"csv", no_argument, nullptr, kCsvOption},
    {"json", no_argument, nullptr, kJsonOption},
    {"panels", no_argument, nullptr, 'p'},
    {nullptr, 0, nullptr, 0},
};
// clang-format on

int usage_error(ByteSink& errors) {
    constexpr char kTry[] = "Try 'planform --help' for more information.\n";
    send_text(errors, kTry, sizeof kTry - 1);
    return 2;
}

// True if the decimal is more than 100. Decided on the digits, not on the single they round
// to: 100.000001 is stored as 100 but is still more than a whole chord.
bool above_hundred(const ParsedDecimal& number) {
    if (number.negative || number.digit_count == 0 || number.point < 3) return false;
    if (number.point > 3 || number.digits[0] > 1 || number.nonzero_beyond) return true;
    for (int i = 1; i < number.digit_count; ++i) {
        if (number.digits[i] != 0) return true;
    }
    return false;
}

// The percentage is read exactly as a station value is, must be all of the word, and must
// lie from 0 to 100 as typed (a negative zero is 0).
bool read_percentage(const char* text, float& percent) {
    if (Console::is_white_space(static_cast<unsigned char>(text[0]))) return false;
    TextCursor cursor{std::string_view(text)};
    ParsedDecimal number;
    if (scan_real(cursor, number) != Scan::number || !cursor.at_end()) return false;
    if ((number.negative && number.digit_count > 0) || above_hundred(number)) return false;
    percent = decimal_to_float(number);
    return true;
}

// What asks for text instead of a run.
struct Asked {
    bool help = false;
    bool version = false;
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
        case 'w':
            settings.warnings = false;
            break;
        case 's':
            if (argument[0] == '\0') return {OptionRefusalKind::svg_without_file, argument};
            settings.svg_path = argument;
            break;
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
        default:  // getopt has said what is wrong
            return {OptionRefusalKind::getopt};
    }
    return {};
}

// Tells the refusal, then how to learn more; the status of a usage error.
int refuse(const OptionRefusal& refusal, ByteSink& errors, OptionRefusal* refused) {
    if (refused != nullptr) *refused = refusal;
    if (refusal.kind != OptionRefusalKind::getopt) {
        Message message;
        append_option_refusal(message, refusal).send(errors);
    }
    return usage_error(errors);
}

int print_text(const char* text, Console& console, ByteSink out, ByteSink errors) {
    MemoryText nothing{"", 0};
    console.open(memory_source(nothing), out);
    console.write(text, std::strlen(text));
    if (console.flush()) return 0;
    Message().append_trouble(console).send(errors);
    return 1;
}

}  // namespace

Message& append_option_refusal(Message& message, const OptionRefusal& refusal) {
    switch (refusal.kind) {
        case OptionRefusalKind::none:
        case OptionRefusalKind::getopt:
            return message;
        case OptionRefusalKind::svg_without_file:
            return message.append("--svg needs the name of a file");
        case OptionRefusalKind::csv_and_json:
            return message.append("--csv and --json cannot be used together");
        case OptionRefusalKind::balance_percentage:
            return message.append("invalid balance percentage '")
                .append_argument(refusal.argument)
                .append("': give a number from 0 to 100");
        case OptionRefusalKind::svg_of_several_files:
            return message.append("--svg draws one wing: give it one FILE at most");
    }
    return message;
}

int read_options(int argc, char* argv[], Settings& settings, Console& console, ByteSink out,
                 ByteSink errors, OptionRefusal* refused) {
    // The plain dialogue, as most runs are, starts without the option parser's set-up.
    if (argc <= 1) return kRunTheCalculator;
    // getopt's own messages begin with argv[0]: "planform", however the program was started.
    static char program_name[] = "planform";
    if (argc > 0) argv[0] = program_name;
    optind = 0;  // a fresh scan
    Asked asked;
    for (int option;
         (option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
        const OptionRefusal refusal = take_option(option, optarg, settings, asked);
        if (refusal.kind != OptionRefusalKind::none) return refuse(refusal, errors, refused);
    }
    settings.files = argv + optind;
    settings.file_count = argc - optind;
    if (settings.file_count > 0) settings.quiet = true;
    if (settings.file_count > 1 && settings.svg_path != nullptr) {
        return refuse({OptionRefusalKind::svg_of_several_files}, errors, refused);
    }
    if (asked.help) return print_text(kHelp, console, out, errors);
    if (asked.version) return print_text(kVersion, console, out, errors);
    return kRunTheCalculator;
}

}  // namespace planform
