#pragma once

// One whole run of the dialogue on arbitrary bytes as standard input, and what must hold of
// every such run: it ends, with status 0 and a complete report at the very end of the
// output, or with status 1, no report and one of the program's messages.
// The first byte, if any, sets how many bytes each read hands over, so that numbers and
// line ends fall across buffer boundaries in every way.

#include <cstdint>
#include <cstring>
#include <string>

#include "../frontend/planform.hpp"
#include "../tests/memory_console.hpp"

// A report number: "inf", "-inf", "nan", or an optional minus, digits, a point, six digits.
inline bool is_report_number(const std::string& text) {
    if (text == "inf" || text == "-inf" || text == "nan") return true;
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point == start || text.size() != point + 7) return false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (i != point && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

// True if out ends with the two line ends and the four lines of a report.
inline bool ends_with_report(const std::string& out) {
    static const char* const labels[] = {
        "\n\nThe area of the wing is: ", "\nThe mean aerodynamic center is: ",
        "\nThe mean aerodynamic chord is: ", "\nThe mean chord is: "};
    const std::size_t start = out.rfind(labels[0]);
    if (start == std::string::npos || out.empty() || out.back() != '\n') return false;
    std::size_t at = start;
    for (const char* label : labels) {
        if (out.compare(at, std::strlen(label), label) != 0) return false;
        at += std::strlen(label);
        const std::size_t end = out.find('\n', at);
        if (end == std::string::npos || !is_report_number(out.substr(at, end - at))) return false;
        at = end;
    }
    return at == out.size() - 1;
}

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

    const bool has_report = out.find("The area of the wing is: ") != std::string::npos;
    if (status == 0) {
        if (!errors.text.empty()) return {false, "status 0 with a message: " + errors.text};
        if (!ends_with_report(out)) return {false, "status 0, no report"};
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
