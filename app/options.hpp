#pragma once

#include "app/settings.hpp"
#include "io/message.hpp"

namespace planform {

// What is wrong with a command line, as a record: the option reader says what, and
// append_option_refusal alone puts it in words (getopt's own words for what getopt finds, an
// unknown option or a missing argument, as every program using it says them).
enum class OptionRefusalKind {
    none,
    svg_without_file,      // --svg= names no file
    csv_and_json,          // both formats asked for
    balance_percentage,    // -b's word is no percentage 0 to 100
    svg_of_several_files,  // --svg with more than one FILE
    same_output,           // --svg and --avl name one file (its name the refusal's argument)
    unrecognized_option,   // --WORD names no option
    static_margin,         // -m's word is no percentage -100 to 100, nor two of them
    tail_without_file,     // --tail= names no file
    tail_efficiency,       // --tail-efficiency's word is no number above 0 and up to 1
    avl_without_file,      // --avl= names no file
    avl_of_several_files,  // --avl without %d, with more than one FILE
    invalid_option,        // -C names no option
    missing_argument,      // an option that takes a word was given none
    argument_not_allowed,  // --NAME=WORD for an option that takes no word
    ambiguous_option,      // --WORD begins the names of several options
    // --tail-efficiency, --tail-height, --method or --lattice (its name the refusal's argument)
    // where no neutral point can be found: no --tail, -n or -m, and the dialogue or --csv (a
    // wing file's tail lines count in text and JSON, found only when read); --lattice acts on
    // an --avl file too
    efficiency_without_tail,
    tail_from_standard_input,  // --tail=- without a FILE, or with a FILE that is - too
    method,                    // --method's word is neither lattice nor formula
    lattice_density,           // --lattice's word is no C,S within the limits
    tail_height,               // --tail-height's word is no number within the single range
    both_halves_without_svg,   // --svg-both-halves without a drawing to draw them in
    trim_lift,                 // --trim-lift's word is no lift coefficient above 0, up to 3
    airfoils_without_folder,   // --airfoils= names no folder
    symmetry_plane,            // --symmetry-plane's word is no number within the single range
    frame,                     // --frame's word is neither first-station nor typed
    // --svg=- or --avl=- (the option's name the refusal's name) with --csv or --json (its name
    // the refusal's argument): both on standard output
    output_and_format,
    both_to_output,           // --svg=- and --avl=-: both on standard output
    masses_without_file,      // --masses= names no file
    ballast_place,            // --ballast-at's word is no list of numbers within the single range
    too_many_ballast_places,  // more than kMaxBallastPlaces places in all
    ballast_without_masses,   // --ballast-at without --masses
    ballast_without_target,   // --ballast-at without -b or -m to aim for
    masses_from_standard_input,  // --masses=- where the wings or the tail come from there too
};
struct OptionRefusal {
    OptionRefusalKind kind = OptionRefusalKind::none;
    // The word refused, where there is one: an option's value, or what follows "--" of an
    // unrecognized or ambiguous option, as typed.
    const char* argument = nullptr;
    char letter = 0;             // the short option, for invalid_option and missing_argument
    const char* name = nullptr;  // the long option's whole name, where it was a long one
};
Message& append_option_refusal(Message& message, const OptionRefusal& refusal);

// What the command line asks for: a run with the settings read, the help, the version, or
// nothing but the usage error in refusal.
enum class OptionsAsk { run, help, version, usage_error };
struct OptionsRead {
    OptionsAsk ask = OptionsAsk::run;
    OptionRefusal refusal;
};

// Reads the command line into settings, with the C library's getopt_long, and writes nothing:
// what it asks for beyond a run is the run's to answer (answer_options, in app/run.hpp).
OptionsRead read_options(int argc, char* argv[], Settings& settings);

// What --help and --version show, for the run to write.
const char* help_text();
const char* version_text();

}  // namespace planform
