#pragma once

// One whole run of the dialogue on arbitrary bytes as standard input, and what must hold of
// every such run: it ends, with status 0 and a complete report at the very end of the
// output, or with status 1, no report and one of the program's messages.
// The first byte, if any, sets how many bytes each read hands over, so that numbers and
// line ends fall across buffer boundaries in every way.

#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "../frontend/planform.hpp"
#include "../tests/memory_console.hpp"

struct DialogueVerdict {
    bool ok;
    std::string why;
};

inline DialogueVerdict check_dialogue(const std::uint8_t* data, std::size_t size) {
    std::size_t chunk = static_cast<std::size_t>(-1);
    if (size > 0) {
        chunk = data[0] % 8 == 0 ? static_cast<std::size_t>(-1) : data[0] % 8;
        ++data;
        --size;
    }
    MemoryConsole console(std::string_view(reinterpret_cast<const char*>(data), size), chunk);
    MemoryOutput errors;
    const int status = run_planform(*console, ByteSink{write_memory, -1, &errors});
    const std::string& out = console.output.text;

    static const std::regex report(
        "\n\nThe area of the wing is: (-?[0-9]+\\.[0-9]{6}|-?inf|nan)\n"
        "The mean aerodynamic center is: (-?[0-9]+\\.[0-9]{6}|-?inf|nan)\n"
        "The mean aerodynamic chord is: (-?[0-9]+\\.[0-9]{6}|-?inf|nan)\n"
        "The mean chord is: (-?[0-9]+\\.[0-9]{6}|-?inf|nan)\n$");
    const bool has_report = out.find("The area of the wing is: ") != std::string::npos;
    if (status == 0) {
        if (!errors.text.empty()) return {false, "status 0 with a message: " + errors.text};
        const std::size_t tail = out.size() > 400 ? out.size() - 400 : 0;
        if (!std::regex_search(out.substr(tail), report)) return {false, "status 0, no report"};
        return {true, ""};
    }
    if (status != 1) return {false, "status " + std::to_string(status)};
    if (has_report) return {false, "status 1 after a report"};
    if (errors.text != "planform: input ended before the wing was complete\n") {
        return {false, "unexpected message: " + errors.text};
    }
    if (out.empty() || out.back() != '\n') return {false, "output does not end its line"};
    return {true, ""};
}
