#pragma once

// One whole run of the dialogue on arbitrary bytes as standard input, and what must hold of
// every such run: it ends, with status 0 and a complete report (and the lines the settings
// add) at the very end of the output, or with status 1, no report and one of the program's
// messages; quiet, the report is all of the output, and a failure leaves none.
// The first byte, if any, sets how many bytes each read hands over, so that numbers and
// line ends fall across buffer boundaries in every way, and which options are on.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../frontend/planform.hpp"
#include "../frontend/shortest_format.hpp"
#include "../frontend/wing_results.hpp"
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

// The labels of the lines a run prints after the dialogue, in order, for the settings: the
// program's own table of what is reported, with the balance percentage as the report names it.
inline std::vector<std::string> report_labels(const Settings& settings) {
    std::vector<std::string> labels;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label == nullptr) continue;
        if (quantity.group == ReportGroup::details && !settings.details) continue;
        if (quantity.group == ReportGroup::balance && !settings.balance) continue;
        std::string label = quantity.label;
        if (quantity.label_tail != nullptr) {
            char percent[kShortestTextCapacity];
            label.append(percent, format_percentage(settings.balance_percent, percent));
            label += quantity.label_tail;
        }
        labels.push_back(label);
    }
    return labels;
}

// True if text from start on is exactly the labelled lines, each with a report number.
inline bool is_report_block(const std::string& text, std::size_t start,
                            const std::vector<std::string>& labels) {
    std::size_t at = start;
    for (const auto& label : labels) {
        if (text.compare(at, label.size(), label) != 0) return false;
        at += label.size();
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos || !is_report_number(text.substr(at, end - at))) return false;
        at = end + 1;
    }
    return at == text.size();
}

// True if out ends with the two line ends and the lines of a report.
inline bool ends_with_report(const std::string& out, const Settings& settings = Settings{}) {
    const std::size_t start = out.rfind("\n\nThe area of the wing is: ");
    return start != std::string::npos && is_report_block(out, start + 2, report_labels(settings));
}

struct DialogueVerdict {
    bool ok;
    std::string why;
};

// A CSV number: all of the field is read by the C library, or it is nan, inf or -inf.
inline bool is_csv_number(const std::string& field) {
    if (field == "nan" || field == "inf" || field == "-inf") return true;
    if (field.empty() || field.find_first_of("0123456789") == std::string::npos) return false;
    char* end = nullptr;
    std::strtof(field.c_str(), &end);
    return *end == '\0';
}

// The lines for programs: CSV, a header and one line of as many fields, each quantity a
// number; JSON, one line that a real parser takes, with every key of the table.
inline DialogueVerdict check_program_lines(const std::string& out, const Settings& settings) {
    const std::size_t first_end = out.find('\n');
    if (first_end == std::string::npos || out.back() != '\n') return {false, "no whole line"};
    if (settings.format == OutputFormat::json) {
        if (first_end != out.size() - 1) return {false, "more than one JSON line"};
        if (!nlohmann::json::accept(out)) return {false, "not JSON: " + out};
        const nlohmann::json object = nlohmann::json::parse(out);
        for (const ReportedQuantity& quantity : kReportedQuantities) {
            const bool wanted = quantity.group != ReportGroup::balance || settings.balance;
            if (object.contains(quantity.key) != wanted) return {false, out};
        }
        return {true, ""};
    }
    std::vector<std::vector<std::string>> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        std::vector<std::string> fields;
        std::string field;
        for (std::size_t i = at; i <= end; ++i) {
            if (i == end || out[i] == ',') {
                fields.push_back(field);
                field.clear();
            } else {
                field += out[i];
            }
        }
        lines.push_back(fields);
        at = end + 1;
    }
    if (lines.size() != 2 || lines[0].size() != lines[1].size()) return {false, "CSV: " + out};
    for (std::size_t i = 3; i < lines[1].size(); ++i) {
        if (!is_csv_number(lines[1][i])) return {false, "CSV field: " + lines[1][i]};
    }
    return {true, ""};
}

inline bool is_quiet_rejection(const std::string& message) {
    if (message.rfind("planform: line ", 0) != 0 || message.back() != '\n') return false;
    if (message.find('\n') != message.size() - 1) return false;
    for (const char* what : {": the number of panels must be 1 to 9, not ",
                             ": not a number for the ", ": more input after the last station: "}) {
        if (message.find(what) != std::string::npos) return true;
    }
    return false;
}

inline DialogueVerdict check_dialogue(const std::uint8_t* data, std::size_t size) {
    // The first byte, if any: its low three bits set the read size, the next three turn on
    // quiet mode, the details and a balance point, the top two CSV or JSON.
    std::size_t chunk = static_cast<std::size_t>(-1);
    Settings settings;
    if (size > 0) {
        chunk = data[0] % 8 == 0 ? static_cast<std::size_t>(-1) : data[0] % 8;
        settings.quiet = (data[0] & 0x08) != 0;
        settings.details = (data[0] & 0x10) != 0;
        if ((data[0] & 0x20) != 0) {
            settings.balance = true;
            settings.balance_percent = 30;
        }
        if ((data[0] & 0xc0) != 0) {
            settings.format = (data[0] & 0x40) != 0 ? OutputFormat::csv : OutputFormat::json;
            settings.quiet = true;
        }
        ++data;
        --size;
    }
    MemoryConsole console(std::string_view(reinterpret_cast<const char*>(data), size), chunk);
    MemoryOutput errors;
    const int status = run_planform(*console, ByteSink{write_memory, -1, &errors}, settings);
    const std::string& out = console.output.text;
    const std::string ended = "planform: input ended before the wing was complete\n";

    if (status == 0) {
        if (!errors.text.empty()) return {false, "status 0 with a message: " + errors.text};
        if (settings.format != OutputFormat::text) return check_program_lines(out, settings);
        const bool whole = settings.quiet ? is_report_block(out, 0, report_labels(settings))
                                          : ends_with_report(out, settings);
        if (!whole) return {false, "status 0, no whole report"};
        return {true, ""};
    }
    if (status != 1) return {false, "status " + std::to_string(status)};
    if (out.find("The area of the wing is: ") != std::string::npos) {
        return {false, "status 1 after a report"};
    }
    if (settings.quiet) {
        if (!out.empty()) return {false, "quiet, status 1 and output: " + out};
        if (errors.text != ended && !is_quiet_rejection(errors.text)) {
            return {false, "unexpected message: " + errors.text};
        }
        return {true, ""};
    }
    if (errors.text != ended) return {false, "unexpected message: " + errors.text};
    if (out.empty() || out.back() != '\n') return {false, "output does not end its line"};
    return {true, ""};
}
