#include "app/avl_export.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace planform {

#ifndef PLANFORM_VERSION
#error "PLANFORM_VERSION comes from the build"
#endif

AvlAirplane avl_airplane(const WingResults& results, const char* title, LatticeDensity density) {
    AvlAirplane airplane;
    airplane.title = title;
    airplane.version = PLANFORM_VERSION;
    airplane.wing.stations = results.stations;
    airplane.wing.density = {density.chordwise, density.spanwise};
    airplane.wing.sections.typed = results.sections.typed;
    if (results.sections.typed) airplane.wing.sections = results.sections;
    airplane.whole_area = results.measures.whole_area;
    airplane.mean_aero_chord = results.mean_aero_chord;
    airplane.whole_span = results.measures.whole_span;
    // The record measures X from the first station's leading edge; AVL from the frame's
    // origin, as the stations are typed.
    const float from_first =
        results.balance ? results.measures.balance_x : results.mean_aero_center;
    airplane.reference_x = static_cast<float>(double{results.stations.x_le[0]} + from_first);
    airplane.reference_is_balance_point = results.balance;
    airplane.has_tail = results.has_tail;
    airplane.canard = results.canard;
    if (results.has_tail) {
        airplane.tail.stations = results.tail;
        airplane.tail.density = airplane.wing.density;
        airplane.tail.sections.typed = results.tail_sections.typed;
        if (results.tail_sections.typed) airplane.tail.sections = results.tail_sections;
        airplane.tail_height = results.tail_height;
    }
    return airplane;
}

bool names_each_wing(const char* pattern) {
    return std::strstr(pattern, "%d") != nullptr;
}

bool avl_file_name(const char* pattern, std::uint64_t wing, char* out, std::size_t capacity) {
    char digits[20];
    const std::size_t digit_count =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, wing).ptr - digits);
    std::size_t length = 0;
    for (const char* p = pattern; *p != '\0';) {
        const bool number = p[0] == '%' && p[1] == 'd';
        const char* piece = number ? digits : p;
        const std::size_t piece_length = number ? digit_count : 1;
        if (piece_length >= capacity - length) return false;
        std::memcpy(out + length, piece, piece_length);
        length += piece_length;
        p += number ? 2 : 1;
    }
    out[length] = '\0';
    return true;
}

int write_avl_export(const WingResults& results, std::uint64_t wing, ByteSink& errors,
                     const Settings& settings, Console* output) {
    // The file is built here, and its name: a path as long as a system takes (PATH_MAX, 4096)
    // with a wing's number, up to 20 digits, in place of its "%d". Some 8 KiB, in this step's
    // own frame.
    char file[kAvlFileCapacity];
    char path[4096 + 20];
    Message message;
    if (!avl_file_name(settings.avl_path, wing, path, sizeof path)) {
        message.append("cannot write ").append_argument(settings.avl_path);
        message.append_reason(ENAMETOOLONG).send(errors);
        return 1;
    }
    const bool named = std::strcmp(results.source, "-") != 0;
    AvlRefusal refusal;
    const std::size_t length =
        write_avl_file(avl_airplane(results, named ? results.source : "standard input",
                                    settings.lattice_density.value_or(kDefaultLatticeDensity)),
                       file, refusal);
    if (length == 0) {
        message.append_wing_of(results.source, results.wing).append("no AVL file of this wing: ");
        append_avl_refusal(message, refusal).send(errors);
        return 1;
    }
    if (!settings.avl_to_output && settings.refuses_target != nullptr &&
        settings.refuses_target(path, settings, kAvlFile, errors)) {
        return 1;
    }
    return write_output_file(path, settings.avl_to_output, file, length, output, errors, settings);
}

}  // namespace planform
