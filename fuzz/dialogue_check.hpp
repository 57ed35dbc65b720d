#pragma once

// One whole run of the dialogue on arbitrary bytes as standard input, and what must hold of
// every such run: it ends, with status 0 and a complete report (and the lines the settings
// add) at the very end of the output, or with status 1, no report and one of the program's
// messages. Quiet, the input is a wing file: the output is whole reports or lines for
// programs, one per wing, and standard error holds warnings and, on failure, one message
// last.
// The first byte, if any, sets how many bytes each read hands over, so that numbers and
// line ends fall across buffer boundaries in every way, and which options are on.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "numbers/shortest_format.hpp"
#include "output/quantities.hpp"
#include "tests/support/memory_console.hpp"

namespace planform {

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
// program's own table of what is reported, with the balance percentage as the report names it,
// and the unit after the number where a line has one, or where an X is measured from.
struct ReportLabel {
    std::string before, after;
};
inline std::vector<ReportLabel> report_labels(const Settings& settings) {
    std::vector<ReportLabel> labels;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.label == nullptr) continue;
        if (quantity.group == ReportGroup::details && !settings.details) continue;
        if (quantity.group == ReportGroup::balance && !settings.balance) continue;
        // The stability estimate: its options are not fuzzed, and a wing file's tail is far
        // beyond what random bytes spell.
        if (quantity.group != ReportGroup::results && quantity.group != ReportGroup::details &&
            quantity.group != ReportGroup::balance) {
            continue;
        }
        std::string label = quantity.label;
        if (quantity.label_tail != nullptr) {
            char percent[kShortestTextCapacity];
            label.append(percent, format_percentage(settings.balance_percent, percent));  // -b
            label += quantity.label_tail;
        }
        std::string after = quantity.unit == nullptr ? "" : quantity.unit;
        // Every X but the four results' center says where it is measured from.
        if (quantity.x_position && quantity.group != ReportGroup::results) {
            after += " behind the leading edge of station 1";
        }
        labels.push_back({label, after});
    }
    return labels;
}

// True if text from start on is exactly the labelled lines, each with a report number.
inline bool is_report_block(const std::string& text, std::size_t start,
                            const std::vector<ReportLabel>& labels) {
    std::size_t at = start;
    // With the details, each airfoil a station names has a line of its own after them.
    const std::string airfoil = "The airfoil of station ";
    for (const auto& label : labels) {
        while (text.compare(at, airfoil.size(), airfoil) == 0 &&
               text.find('\n', at) != std::string::npos) {
            at = text.find('\n', at) + 1;
        }
        if (text.compare(at, label.before.size(), label.before) != 0) return false;
        at += label.before.size();
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos || end - at < label.after.size()) return false;
        const std::size_t number_end = end - label.after.size();
        if (text.compare(number_end, label.after.size(), label.after) != 0) return false;
        if (!is_report_number(text.substr(at, number_end - at))) return false;
        at = end + 1;
    }
    while (text.compare(at, airfoil.size(), airfoil) == 0 &&
           text.find('\n', at) != std::string::npos) {
        at = text.find('\n', at) + 1;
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

// The lines of out, each without its line end; false if out does not end its last line.
inline bool split_lines(const std::string& out, std::vector<std::string>& lines) {
    if (!out.empty() && out.back() != '\n') return false;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// The lines for programs, one per wing: CSV, a header first and as many fields on every
// line, each quantity a number; JSON, objects that a real parser takes, with every key of
// the table. A run that reported no wing writes nothing.
inline DialogueVerdict check_program_lines(const std::string& out, const Settings& settings) {
    std::vector<std::string> lines;
    if (!split_lines(out, lines)) return {false, "no whole line"};
    if (settings.format == OutputFormat::json) {
        for (const std::string& line : lines) {
            if (!nlohmann::json::accept(line)) return {false, "not JSON: " + line};
            const nlohmann::json object = nlohmann::json::parse(line);
            for (const ReportedQuantity& quantity : kReportedQuantities) {
                // A tail's own measures are in its "tail" object, under their own names.
                if (quantity.group == ReportGroup::tail_details) continue;
                const bool estimate = quantity.group != ReportGroup::results &&
                                      quantity.group != ReportGroup::details &&
                                      quantity.group != ReportGroup::balance;
                const bool wanted =
                    !estimate && (quantity.group != ReportGroup::balance || settings.balance);
                if (object.contains(quantity.key) != wanted) return {false, line};
            }
        }
        return {true, ""};
    }
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        std::vector<std::string> fields(1);
        for (char byte : line) {
            if (byte == ',') {
                fields.emplace_back();
            } else {
                fields.back() += byte;
            }
        }
        rows.push_back(fields);
    }
    if (rows.size() == 1) return {false, "a CSV header and no wing"};
    for (std::size_t row = 1; row < rows.size(); ++row) {
        if (rows[row].size() != rows[0].size()) return {false, "CSV: " + lines[row]};
        for (std::size_t i = 3; i < rows[row].size(); ++i) {
            // A tail's figures of a wing without a tail are empty cells.
            bool tail_column = false;
            for (const ReportedQuantity& quantity : kReportedQuantities) {
                tail_column = tail_column ||
                              (quantity.group == ReportGroup::tail && rows[0][i] == quantity.key);
            }
            if (tail_column && rows[row][i].empty()) continue;
            if (!is_csv_number(rows[row][i])) return {false, "CSV field: " + rows[row][i]};
        }
    }
    return {true, ""};
}

// A wing file's reports: one report alone, or each headed by its source and number and
// followed by a blank line; none at all only when the run failed.
inline bool is_wing_file_report(const std::string& out, const Settings& settings, bool failed) {
    const std::vector<ReportLabel> labels = report_labels(settings);
    if (out.empty()) return failed;
    if (!failed && out.rfind("-, wing ", 0) != 0) return is_report_block(out, 0, labels);
    std::size_t at = 0;
    for (std::uint64_t wing = 1; at < out.size(); ++wing) {
        const std::string heading = "-, wing " + std::to_string(wing) + ":\n";
        if (out.compare(at, heading.size(), heading) != 0) return false;
        const std::size_t end = out.find("\n\n", at);
        if (end == std::string::npos) return false;
        if (!is_report_block(out.substr(0, end + 1), at + heading.size(), labels)) return false;
        at = end + 2;
    }
    return true;
}

// What a wing file's run may say on standard error: warnings about what looks typed wrong,
// and, when it failed, one message on why, last.
// What a run says once, after every wing and any refusal: the tails a CSV table left out (a
// lone one on its line, many by their count), and a tail option that acted on no tail.
inline bool is_run_end_warning(const std::string& line) {
    if (line.find(": warning: the table has no columns for the tail") != std::string::npos) {
        return line.rfind("planform: ", 0) == 0;
    }
    for (const char* what : {"planform: warning: --tail-efficiency: no wing of the run has a tail",
                             "planform: warning: --tail-height: no wing of the run has a tail",
                             "planform: warning: --tail-height: every tail of the run has a "
                             "height of its own"}) {
        if (line == what) return true;
    }
    return false;
}

inline bool is_wing_file_message(const std::string& line) {
    // An empty file has no line to name.
    if (line == "planform: the file is empty: it holds no wing") return true;
    if (is_run_end_warning(line)) return true;
    if (line.rfind("planform: line ", 0) != 0) return false;
    for (const char* what :
         {": warning: station ",
          ": warning: panel ",
          " has no span: every station is at Y ",
          ": warning: the tail is larger than the wing: ",
          ": warning: the canard is larger than the wing: ",
          " stands behind the wing (its center behind the wing's): it is taken as a tail",
          " crosses the plane of symmetry at Y ",
          " is larger than its wing: ",
          " its plane: the neutral point is not reliable",
          " has no solution: the tail lies on the wing, and surfaces on top of one another",
          " has no solution: the canard lies on the wing, and surfaces on top of one another",
          " has no solution: parts of the wing lie on top of one another",
          ": the number of panels must be 1 to 99, not ",
          ": the panel-count line holds more than the number of panels: ",
          ": not a number for the ",
          " is too large: ",
          " of its 3 values",
          ": more than the 3 values of station ",
          ": the file ended inside a wing: station ",
          ": the file holds no wing",
          ": the first line of a wing must hold the number of panels",
          ": the file is UTF-16",
          ": a tail must follow a wing",
          ": a canard must follow a wing",
          ": the tail line holds more",
          ": the canard line holds more",
          ": a tail line is the word tail, then its height after a blank, not ",
          ": a canard line is the word canard, then its height after a blank, not ",
          ": the file ended before the tail's",
          ": the file ended before the canard's",
          ": the tail's center is ahead of the wing's",
          ": warning: the area of wing ",
          ": warning: the table has no columns for the tail",
          " has a tail of its own: the tail of --tail is not used for it",
          ": warning: unstable: the balance point is behind the neutral point",
          ": no twist after the word twist of station ",
          ": no airfoil after the word airfoil of station ",
          ": a second twist of station ",
          ": a second airfoil of station ",
          ": not a twist of station ",
          ": no airfoil ",
          ": not a zero-lift angle of station ",
          ": no moment coefficient of station ",
          ": the airfoil file's name of station ",
          ": the airfoil file ",
          ": no airfoil file can be read here: ",
          ": cannot read the airfoil file ",
          " (the airfoil of station ",
          ": warning: the twist of station ",
          ": warning: the airfoil of station ",
          ": warning: unstable: the range's aft balance point is behind the neutral point",
          ": warning: the balance point at "}) {
        if (line.find(what) != std::string::npos) return true;
    }
    return false;
}

// The line after a refusal that leaves more of its file unread: how many wings were read.
inline bool is_rest_of_file_line(const std::string& line) {
    const std::string end = " before that line, and nothing after it";
    return line.rfind("planform: ", 0) == 0 && line.size() > end.size() &&
           line.compare(line.size() - end.size(), end.size(), end) == 0;
}

// A wing file with a tail adds the stability estimate's lines to its wing's report, and a
// canard estimated by the formulas is refused for its wing alone, the next ones reported after its
// message: for such input the messages are checked, the reports only as far as lines for programs
// go.
inline DialogueVerdict check_wing_file_run(int status, const std::string& out,
                                           const std::string& errors, const Settings& settings,
                                           bool has_tails = false) {
    if (status != 0 && status != 1) return {false, "status " + std::to_string(status)};
    std::vector<std::string> messages;
    if (!split_lines(errors, messages)) return {false, "a message without its line end"};
    // What the run says at its end follows everything else; the rest is checked without it.
    while (!messages.empty() && is_run_end_warning(messages.back())) messages.pop_back();
    for (const std::string& message : messages) {
        if (message.find("planform: warning: ") == 0 && is_run_end_warning(message)) {
            return {false, "a warning of the whole run before its end: " + message};
        }
    }
    // The refusal's own line after it, if there is one, is checked with the refusal.
    if (messages.size() >= 2 && is_rest_of_file_line(messages.back()) &&
        messages[messages.size() - 2].find(": warning: ") == std::string::npos) {
        messages.pop_back();
    }
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const bool warning = messages[i].find(": warning: ") != std::string::npos;
        const bool last = i + 1 == messages.size();
        const bool canard = messages[i].find(": a canard is not estimated") != std::string::npos;
        if (!is_wing_file_message(messages[i]) ||
            (!warning && !(status == 1 && (last || canard)))) {
            return {false, "unexpected message: " + messages[i]};
        }
    }
    // The refusal is the last message, or a canard's, which later wings' warnings may follow.
    bool said_why = !messages.empty() && messages.back().find(": warning: ") == std::string::npos;
    for (const std::string& message : messages) {
        if (message.find(": a canard is not estimated") != std::string::npos) said_why = true;
    }
    if (status == 1 && !said_why) return {false, "status 1 without saying why"};
    if (settings.format == OutputFormat::json && has_tails) return {true, ""};
    if (settings.format != OutputFormat::text) return check_program_lines(out, settings);
    if (has_tails) return {true, ""};
    if (!is_wing_file_report(out, settings, status == 1))
        return {false, "not whole reports: " + out};
    return {true, ""};
}

// A decimal comma's hint, as the dialogue tells it when it reads a value: "planform: 2,5 was
// read as 2: use a point for decimals (2.5)", the value typed, the number read of it, and the
// value with a point.
inline bool is_decimal_comma_hint(const std::string& line) {
    const std::string start = "planform: ", read_as = " was read as ",
                      point = ": use a point for decimals (";
    if (line.rfind(start, 0) != 0 || line.empty() || line.back() != ')') return false;
    const std::size_t at = line.find(read_as);
    const std::size_t hint = line.find(point);
    if (at == std::string::npos || hint == std::string::npos || hint < at) return false;
    const std::string typed = line.substr(start.size(), at - start.size());
    const std::string read = line.substr(at + read_as.size(), hint - at - read_as.size());
    const std::string pointed =
        line.substr(hint + point.size(), line.size() - 1 - hint - point.size());
    const std::size_t comma = typed.find(',');
    if (comma == std::string::npos || typed.substr(0, comma) != read || read.empty() ||
        comma + 1 == typed.size() ||
        typed.find_first_not_of("0123456789", comma + 1) != std::string::npos) {
        return false;
    }
    std::string with_point = typed;
    with_point[comma] = '.';
    return pointed == with_point;
}

// A warning of the dialogue's wing: one of a wing file's, without a line to name.
inline bool is_dialogue_warning(const std::string& line) {
    const std::string start = "planform: warning: ";
    return line.rfind(start, 0) == 0 &&
           is_wing_file_message("planform: line 1: warning: " + line.substr(start.size()));
}

// The lines of a dialogue's standard error from at on that are all of one kind, and where they
// end.
template <typename Kind>
std::size_t skip_lines(const std::string& errors, std::size_t at, Kind is_kind) {
    while (at < errors.size()) {
        const std::size_t end = errors.find('\n', at);
        if (end == std::string::npos || !is_kind(errors.substr(at, end - at))) break;
        at = end + 1;
    }
    return at;
}

// The lines of a dialogue's standard error after its decimal commas' hints, which may come
// before anything else it says.
inline std::string after_hints(const std::string& errors) {
    return errors.substr(skip_lines(errors, 0, is_decimal_comma_hint));
}

// And after the warnings of its wing, which follow its report.
inline std::string after_hints_and_warnings(const std::string& errors) {
    return errors.substr(
        skip_lines(errors, skip_lines(errors, 0, is_decimal_comma_hint), is_dialogue_warning));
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
    const MemoryRun run =
        run_in_memory(std::string_view(reinterpret_cast<const char*>(data), size), settings, chunk);
    const int status = run.status;
    const std::string& out = run.out;
    const std::string ended = "planform: input ended before the wing was complete\n";

    if (settings.quiet) {
        const bool has_tails =
            std::string_view(reinterpret_cast<const char*>(data), size).find("tail") !=
            std::string_view::npos;
        return check_wing_file_run(status, out, run.err, settings, has_tails);
    }
    if (status == 0) {
        // What a finished dialogue may say: its decimal commas, what looks typed wrong, and
        // that input followed its last value.
        const std::string left =
            "planform: input after the last station was not read; use -q or a FILE to read "
            "wing files\n";
        const std::string said = after_hints_and_warnings(run.err);
        if (!said.empty() && said != left) {
            return {false, "status 0 with a message: " + run.err};
        }
        if (!ends_with_report(out, settings)) return {false, "status 0, no whole report"};
        return {true, ""};
    }
    if (status != 1) return {false, "status " + std::to_string(status)};
    if (out.find("The area of the wing is: ") != std::string::npos) {
        return {false, "status 1 after a report"};
    }
    if (after_hints(run.err) != ended) return {false, "unexpected message: " + run.err};
    if (out.empty() || out.back() != '\n') return {false, "output does not end its line"};
    return {true, ""};
}

}  // namespace planform
