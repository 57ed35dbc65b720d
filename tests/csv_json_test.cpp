// The results for programs: every CSV and JSON line read back with a real parser, and every
// number in it read back into a single, bit for bit what the text report was printed from.

#include "output/csv_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "numbers/fixed_format.hpp"
#include "numbers/shortest_format.hpp"
#include "output/quantities.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/memory_console.hpp"
#include "tests/support/reference_wing.hpp"
#include "tests/support/report_text.hpp"
#include "tests/support/temp_folder.hpp"

using namespace planform;

namespace {

using nlohmann::json;

using Outcome = MemoryRun;

Outcome run_with(const std::string& input, const Settings& settings) {
    return run_in_memory(input, settings);
}

Settings format_settings(OutputFormat format, bool balance = false, float percent = 0) {
    Settings settings;
    settings.quiet = true;
    settings.format = format;
    settings.details = format == OutputFormat::text;
    settings.balance = balance;
    settings.balance_percent = percent;
    return settings;
}

std::uint32_t bits(float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// The C library's own reading of a whole field, or a failure if any of it is left over.
float read_single(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "not all of '" << text << "' is a number";
    return value;
}

std::string printed(float value) {
    char text[kFixedTextCapacity];
    return std::string(text, format_fixed(value, text));
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

TEST(ProgramOutput, ShortestTextReadsBackToTheSameSingle) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {7.5f, "7.5"},
        {0.8333333f, "0.8333333"},
        {1.555556f, "1.555556"},
        {3e5f, "3e+05"},
        {7.5e12f, "7.5e+12"},
        {0.00336f, "0.00336"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {20.0f / 3, "6.6666665"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-std::numeric_limits<float>::min(), "-1.1754944e-38"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        char text[kShortestTextCapacity];
        const std::string shown(text, format_shortest(c.value, text));
        EXPECT_EQ(shown, c.text);
        if (std::isfinite(c.value)) {
            EXPECT_EQ(bits(read_single(shown)), bits(c.value)) << shown;
        }
    }
}

TEST(ProgramOutput, TheHeaderNamesEveryColumnOnce) {
    const std::string columns =
        "source,wing,panels,area,mean_aero_center,mean_aero_chord,mean_chord,span,whole_area,"
        "whole_span,aspect_ratio,taper_ratio,mean_aero_chord_y,mean_aero_chord_le,sweep_le,sweep_"
        "quarter_chord,"
        "sweep_half_chord,sweep_te";
    const Outcome plain = run_with(kReferenceWing, format_settings(OutputFormat::csv));
    EXPECT_EQ(plain.status, 0);
    // 6.6666665 is the shortest text of the stored aspect ratio, which prints as 6.666667.
    EXPECT_EQ(plain.out, columns +
                             "\n-,1,1,3e+05,344.44446,311.1111,300,1000,6e+05,2000,6.6666665,0.5,"
                             "444.44446,"
                             "266.6667,30.963757,28.810793,26.565052,21.801409\n");
    const Outcome balance = run_with(kReferenceWing, format_settings(OutputFormat::csv, true, 30));
    EXPECT_EQ(split(balance.out, '\n').at(0), columns + ",balance_percent,balance_x");
    EXPECT_EQ(split(split(balance.out, '\n').at(1), ',').at(18), "30");
}

// A wing typed with short and long values, one station per line.
std::string random_wing(std::mt19937& random, float& percent) {
    // As many panels as a wing file holds, and often no more than the dialogue's nine.
    std::uniform_int_distribution<int> panels(1, random() % 2 == 0 ? 9 : MAX_PANELS);
    std::uniform_int_distribution<int> digits(1, 9), kind(0, 3);
    std::uniform_real_distribution<double> unit(-1, 1);
    auto value = [&](double scale) {
        char text[64];
        const double v = unit(random) * scale;
        switch (kind(random)) {
            case 0:
                std::snprintf(text, sizeof text, "%.*g", digits(random), v);
                break;
            case 1:
                std::snprintf(text, sizeof text, "%.17g", v);
                break;
            case 2:
                std::snprintf(text, sizeof text, "%.3e", v * 1e-30);
                break;
            default:
                std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
        }
        return std::string(text);
    };
    const int n = panels(random);
    std::string wing = std::to_string(n) + "\n";
    for (int i = 0; i <= n; ++i) {
        wing += std::to_string(i * 10) + " " + value(5) + " " + value(20) + "\n";
    }
    percent = static_cast<float>(std::uniform_int_distribution<int>(0, 1000)(random)) / 10;
    return wing;
}

TEST(ProgramOutput, EveryNumberIsTheBitsTheReportWasPrintedFrom) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        float percent = 0;
        const std::string wing = random_wing(random, percent);
        SCOPED_TRACE(wing);
        const Outcome text = run_with(wing, format_settings(OutputFormat::text, true, percent));
        const Outcome csv = run_with(wing, format_settings(OutputFormat::csv, true, percent));
        const Outcome jsonl = run_with(wing, format_settings(OutputFormat::json, true, percent));
        ASSERT_EQ(text.status, 0);
        ASSERT_EQ(csv.status, 0);
        ASSERT_EQ(jsonl.status, 0);

        const std::vector<std::string> report = split(text.out, '\n');
        const std::vector<std::string> csv_lines = split(csv.out, '\n');
        ASSERT_EQ(csv_lines.size(), 2u);
        const std::vector<std::string> header = split(csv_lines[0], ',');
        const std::vector<std::string> fields = split(csv_lines[1], ',');
        ASSERT_EQ(header.size(), fields.size());
        ASSERT_EQ(jsonl.out.back(), '\n');
        ASSERT_EQ(jsonl.out.find('\n'), jsonl.out.size() - 1);
        const json object = json::parse(jsonl.out);

        // Each line of the text report, in the table's order, against the CSV column and the
        // JSON value of the same key.
        std::size_t line = 0;
        for (const ReportedQuantity& quantity : kReportedQuantities) {
            // The stability estimate is neither asked for nor made for a wing without a tail.
            if (quantity.group != ReportGroup::results && quantity.group != ReportGroup::details &&
                quantity.group != ReportGroup::balance) {
                continue;
            }
            std::size_t column = 0;
            while (column < header.size() && header[column] != quantity.key) ++column;
            ASSERT_LT(column, header.size()) << quantity.key;
            const float from_csv = read_single(fields[column]);
            const json& from_json = object.at(quantity.key);
            if (std::isfinite(from_csv)) {
                ASSERT_TRUE(from_json.is_number()) << quantity.key;
                EXPECT_EQ(bits(from_json.get<float>()), bits(from_csv)) << quantity.key;
            } else {
                EXPECT_TRUE(from_json.is_null()) << quantity.key;
            }
            if (quantity.label == nullptr) continue;
            const std::string& printed_line = report.at(line++);
            const std::size_t value_at = printed_line.rfind(": ") + 2;
            std::string unit = quantity.unit == nullptr ? "" : quantity.unit;
            // Every X but the four results' center says where it is measured from.
            if (quantity.x_position && quantity.group != ReportGroup::results) {
                unit += " behind the leading edge of station 1";
            }
            EXPECT_EQ(printed(from_csv) + unit, printed_line.substr(value_at)) << quantity.key;
        }
        EXPECT_EQ(line, report.size());

        // The stations as typed, each the single the C library reads from its text.
        const std::vector<std::string> typed = split(wing, '\n');
        ASSERT_EQ(object.at("stations").size(), typed.size() - 1);
        for (std::size_t i = 1; i < typed.size(); ++i) {
            const std::vector<std::string> values = split(typed[i], ' ');
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(bits(object["stations"][i - 1][k].get<float>()),
                          bits(read_single(values[k])));
            }
        }
        EXPECT_EQ(object.at("panels").get<int>(), static_cast<int>(typed.size()) - 2);
    }
}

// With the panels: a CSV row per panel under its own header, the JSON object's panel_measures,
// and the text table, each the same bits, panel by panel, column by column.
TEST(ProgramOutput, EachPanelIsTheSameBitsInEveryFormat) {
    const std::string header =
        "source,wing,panel,span,area,taper_ratio,mean_aero_chord,mean_aero_chord_y,"
        "mean_aero_chord_le,sweep_le,sweep_quarter_chord,sweep_half_chord,sweep_te";
    std::mt19937 random(22);
    for (int round = 0; round < 200; ++round) {
        float percent = 0;
        const std::string wing = random_wing(random, percent);
        SCOPED_TRACE(wing);
        Settings text_settings = format_settings(OutputFormat::text);
        Settings csv_settings = format_settings(OutputFormat::csv);
        Settings json_settings = format_settings(OutputFormat::json);
        text_settings.panels = csv_settings.panels = json_settings.panels = true;
        const Outcome text = run_with(wing, text_settings);
        const Outcome csv = run_with(wing, csv_settings);
        const Outcome jsonl = run_with(wing, json_settings);
        ASSERT_EQ(csv.status, 0);
        const std::vector<std::string> rows = split(csv.out, '\n');
        ASSERT_EQ(rows.at(0), header);
        const int panels = std::stoi(wing);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(panels) + 1);
        const json object = json::parse(jsonl.out);
        const json& measures = object.at("panel_measures");
        ASSERT_EQ(measures.size(), static_cast<std::size_t>(panels));
        // The text table: its heads, then a line per panel, after the report and details.
        const std::vector<std::string> lines = split(text.out, '\n');
        const std::size_t first = lines.size() - static_cast<std::size_t>(panels);
        EXPECT_EQ(lines.at(first - 1).substr(0, 5), "panel");
        const std::vector<std::string> keys = split(header, ',');
        for (int k = 0; k < panels; ++k) {
            const std::vector<std::string> fields =
                split(rows.at(static_cast<std::size_t>(k) + 1), ',');
            ASSERT_EQ(fields.size(), keys.size());
            EXPECT_EQ(fields[2], std::to_string(k + 1));
            std::istringstream table(lines.at(first + static_cast<std::size_t>(k)));
            std::string cell;
            table >> cell;
            EXPECT_EQ(cell, std::to_string(k + 1));
            const json& panel = measures.at(static_cast<std::size_t>(k));
            EXPECT_EQ(panel.at("panel"), k + 1);
            for (std::size_t c = 3; c < keys.size(); ++c) {
                const float from_csv = read_single(fields[c]);
                const json& from_json = panel.at(keys[c]);
                if (!std::isfinite(from_csv)) {
                    EXPECT_TRUE(from_json.is_null()) << keys[c];
                } else if (from_csv == 0) {
                    // The parser reads -0 as the integer 0: only its value can be compared.
                    EXPECT_EQ(from_json.get<float>(), 0.0f) << keys[c];
                } else {
                    EXPECT_EQ(bits(from_json.get<float>()), bits(from_csv)) << keys[c];
                }
                table >> cell;
                EXPECT_EQ(cell, printed(from_csv)) << keys[c];
            }
        }
    }
}

TEST(ProgramOutput, NotFiniteValuesPerFormat) {
    // No span: the area is zero, the rest divides by it.
    const std::string wing = "1\n2 0 1\n2 0 1\n";
    const Outcome csv = run_with(wing, format_settings(OutputFormat::csv));
    // A line of no span has no sweep either.
    EXPECT_EQ(split(csv.out, '\n').at(1),
              "-,1,1,0,nan,nan,nan,0,0,0,nan,1,nan,nan,nan,nan,nan,nan");
    const json object = json::parse(run_with(wing, format_settings(OutputFormat::json)).out);
    EXPECT_EQ(object.at("area"), 0);
    EXPECT_TRUE(object.at("mean_chord").is_null());
    // Infinities, both ways: an area beyond the single range, and what is divided by it not a
    // number (an infinite area would make each a zero that looks right).
    const struct {
        const char* wing;
        const char* line;
    } infinite[] = {
        {"1\n0 0 3e38\n1e10 0 3e38\n",
         "-,1,1,inf,nan,nan,inf,1e+10,inf,2e+10,nan,1,nan,nan,0,0,0,0"},
        {"1\n0 3e38 0\n1e10 3e38 0\n",
         "-,1,1,-inf,nan,nan,-inf,1e+10,-inf,2e+10,nan,1,nan,nan,0,0,0,0"},
    };
    for (const auto& c : infinite) {
        EXPECT_EQ(split(run_with(c.wing, format_settings(OutputFormat::csv)).out, '\n').at(1),
                  c.line);
        const json line = json::parse(run_with(c.wing, format_settings(OutputFormat::json)).out);
        EXPECT_TRUE(line.at("area").is_null());
        EXPECT_TRUE(line.at("mean_chord").is_null());
        EXPECT_TRUE(line.at("mean_aero_center").is_null());
        EXPECT_TRUE(line.at("aspect_ratio").is_null());
        EXPECT_EQ(line.at("span"), 1e10f);
    }
}

TEST(ProgramOutput, TheLongestLineIsWhole) {
    // Nine panels, every value needing nine digits and a two-digit negative exponent.
    std::string wing = "9\n";
    for (int i = 0; i < 10; ++i) {
        wing += "-1.23456789e-3" + std::to_string(i) + " -2.34567891e-21 -9.87654321e-22\n";
    }
    const Outcome jsonl = run_with(wing, format_settings(OutputFormat::json, true, 99.999999f));
    ASSERT_EQ(jsonl.status, 0) << jsonl.err;
    const json object = json::parse(jsonl.out);
    EXPECT_EQ(object.at("stations").size(), 10u);
    EXPECT_EQ(bits(object["stations"][9][0].get<float>()), bits(-1.23456789e-39f));
    EXPECT_TRUE(object.contains("balance_x"));
    const Outcome csv = run_with(wing, format_settings(OutputFormat::csv, true, 99.999999f));
    EXPECT_EQ(split(split(csv.out, '\n').at(1), ',').size(), 20u);

    // The most a wing file holds: 99 panels and a tail of 99, each value as long.
    std::string most = std::to_string(MAX_PANELS) + "\n";
    std::string tail = "tail -1.23456789e-21\n" + std::to_string(MAX_PANELS) + "\n";
    for (int i = 0; i < MAX_STATIONS; ++i) {
        const std::string y =
            "-1.2345678" + std::to_string(i % 10) + "e-3" + std::to_string(i / 10);
        most += y + " -2.34567891e-21 -9.87654321e-22\n";
        tail += y + " -2.34567891e-19 -9.87654321e-20\n";
    }
    most += tail;
    Settings settings = format_settings(OutputFormat::json, true, 99.999999f);
    settings.panels = true;
    const Outcome longest = run_with(most, settings);
    ASSERT_EQ(longest.status, 0) << longest.err;
    const json whole = json::parse(longest.out);
    EXPECT_EQ(whole.at("stations").size(), std::size_t{MAX_STATIONS});
    EXPECT_EQ(whole.at("tail_stations").size(), std::size_t{MAX_STATIONS});
    EXPECT_EQ(whole.at("panel_measures").size(), std::size_t{MAX_PANELS});
    EXPECT_EQ(bits(whole["stations"][99][0].get<float>()), bits(-1.23456789e-39f));
}

TEST(ProgramOutput, SourcesAreQuotedAndEscapedAsTheFormatsSay) {
    WingResults results;
    results.stations = {{0, 5}, {0, 1}, {2, 2}, 2};
    const struct {
        const char* source;
        const char* csv_field;
        std::string json_text;  // as the parser gives it back
    } cases[] = {
        {"wing.txt", "wing.txt", "wing.txt"},
        {"a,b", "\"a,b\"", "a,b"},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"two\nlines\r", "\"two\nlines\r\"", "two\nlines\r"},
        {"tab\tand \\ and \x01", "tab\tand \\ and \x01", "tab\tand \\ and \x01"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\xa9", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\xa9",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9b\xa9"},
        // Latin-1, a lone continuation byte, an overlong slash, a surrogate, a cut sequence.
        {"caf\xe9", "caf\xe9", "caf\xef\xbf\xbd"},
        {"\x80/\xc0\xaf", "\x80/\xc0\xaf", "\xef\xbf\xbd/\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"end\xe2\x82", "end\xe2\x82", "end\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        results.source = c.source;
        MemoryConsole console("");
        CsvTable(results).write_line(results, *console);
        write_json_line(results, *console);
        ASSERT_TRUE(console.console->flush());
        const std::string& out = console.output.text;
        EXPECT_EQ(out.rfind(std::string(c.csv_field) + ",1,1,", 0), 0u) << out;
        const std::string json_line = out.substr(out.find("{\"source\""));
        EXPECT_TRUE(json::accept(json_line)) << json_line;
        EXPECT_EQ(json::parse(json_line).at("source").get<std::string>(), c.json_text);
    }
}

// A run's lines settle each source's field once: sources quoted and plain, one after the
// other, each of several wings, are each written as their own every time.
TEST(ProgramOutput, EachSourceOfARunIsWrittenAsItsOwnOnEveryLine) {
    TempFolder folder;
    const std::string two_wings = "1\n0 0 2\n5 1 2\n1\n0 0 3\n5 1 3\n";
    const std::string quoted = folder.put("a,b.txt", two_wings);
    const std::string plain = folder.put("plain.txt", two_wings);
    const ProgramRun run = run_program({"--csv", quoted, plain, quoted}, "");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = split(run.out, '\n');
    ASSERT_EQ(lines.size(), 7u) << run.out;  // the header and six lines
    const std::string fields[] = {"\"" + quoted + "\"", plain, "\"" + quoted + "\""};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string start = fields[i / 2] + "," + std::to_string(i % 2 + 1) + ",1,";
        EXPECT_EQ(lines[i + 1].rfind(start, 0), 0u) << lines[i + 1];
    }
}

TEST(ProgramOutput, ThroughTheRealProgram) {
    const ProgramRun csv = run_program({"--csv", "-b", "3e1"}, kReferenceWing);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(split(csv.out, '\n').size(), 2u);
    // --details changes nothing, and the formats are quiet.
    const ProgramRun jsonl = run_program({"--json", "--details"}, kReferenceWing);
    EXPECT_EQ(jsonl.status, 0);
    EXPECT_EQ(bits(json::parse(jsonl.out).at("mean_aero_chord_le").get<float>()), bits(266.6667f));
    EXPECT_EQ(run_program({"--json"}, kReferenceWing).out, jsonl.out);
    // A bad answer ends the run as quiet mode ends it.
    const ProgramRun bad = run_program({"--csv"}, "1\n0 0 x\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "planform: line 2: not a number for the X trailing edge of station 1: x\n"
              "planform: " +
                  rest_not_read(0) + "\n");
}

// A sweep is the same whichever end of the wing is typed first, to the sign of a zero: a line
// square to the span reads 0 in every format, the wing's and each panel's, never -0.
TEST(ProgramOutput, SweepsAreTheSameWhicheverEndIsTypedFirst) {
    struct Case {
        std::string root_first, tip_first;
    };
    const Case cases[] = {
        {"1\n0 0 2\n5 1 2\n", "1\n5 1 2\n0 0 2\n"},  // the trailing edge square to the span
        {"1\n0 0 2\n5 0 1\n", "1\n5 0 1\n0 0 2\n"},  // the leading edge
        {"2\n0 0 2\n3 0 2\n5 1 2\n", "2\n5 1 2\n3 0 2\n0 0 2\n"},
        {"1\n0 0 2\n-5 1 2\n", "1\n-5 1 2\n0 0 2\n"},  // a left wing
    };
    const char* sweeps[] = {"sweep_le", "sweep_quarter_chord", "sweep_half_chord", "sweep_te"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip_first);
        const json root = json::parse(run_program({"--json", "-p"}, c.root_first).out);
        const json tip = json::parse(run_program({"--json", "-p"}, c.tip_first).out);
        const std::size_t panels = root.at("panel_measures").size();
        for (const char* key : sweeps) {
            EXPECT_EQ(bits(tip.at(key).get<float>()), bits(root.at(key).get<float>())) << key;
            EXPECT_FALSE(std::signbit(tip.at(key).get<float>()) && tip.at(key) == 0) << key;
            for (std::size_t k = 0; k < panels; ++k) {
                const json& tip_panel = tip.at("panel_measures").at(panels - 1 - k);
                EXPECT_EQ(bits(tip_panel.at(key).get<float>()),
                          bits(root.at("panel_measures").at(k).at(key).get<float>()))
                    << key << " of panel " << k + 1;
            }
        }
        // The report, its panel table and the CSV lines print no negative zero.
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{"-q", "-d", "-p"}, {"--csv"}, {"--csv", "-p"}}) {
            const std::string out = run_program(options, c.tip_first).out;
            EXPECT_EQ(out.find("-0.000000"), std::string::npos) << out;
            EXPECT_EQ((out + ",").find(",-0,"), std::string::npos) << out;
            EXPECT_EQ(out.find(",-0\n"), std::string::npos) << out;
        }
    }
}

// What a line holds is what was asked for, whatever else the run makes: a drawing beside the
// lines adds nothing to them, and the panels come only with -p.
TEST(ProgramOutput, TheLinesHoldWhatWasAskedForWhateverElseIsMade) {
    const TempFolder folder;
    const std::string drawing = "--svg=" + folder / "wing.svg";
    for (const char* format : {"--csv", "--json"}) {
        SCOPED_TRACE(format);
        const std::string alone = run_program({format}, kReferenceWing).out;
        EXPECT_EQ(run_program({format, drawing}, kReferenceWing).out, alone);
        EXPECT_EQ(run_program({format, "-p", drawing}, kReferenceWing).out,
                  run_program({format, "-p"}, kReferenceWing).out);
        EXPECT_EQ(alone.find("panel_measures"), std::string::npos);
    }
}

}  // namespace

namespace {

// The tail's own measures, in the "tail" object of JSON and the --details lines: the tail's
// stations read alone as a wing, by the program itself, with its positions moved into the
// wing's frame; the taper, span and sweeps are the same bits, and a wing without a tail has
// no "tail" object. The names in the object and in the top level never mean two things: the
// margins asked for and at the balance point have names of their own.
TEST(ProgramOutput, TheTailsOwnMeasures) {
    struct Case {
        std::string wing, tail;
        float frame_x, frame_y;  // the wing's first station's leading edge and Y
        float tail_x, tail_y;    // the tail's
    };
    const Case cases[] = {
        {"1\n0 0 250\n750 30 210\n", "1\n0 820 960\n300 850 940\n", 0, 0, 820, 0},
        {"2\n10 5 300\n300 5 300\n1000 255 400\n", "1\n12 900 1100\n412 950 1080\n", 5, 10, 900,
         12},
        {"1\n750 30 210\n0 0 250\n", "1\n300 850 940\n0 820 960\n", 30, 750, 850, 300},
    };
    const std::vector<std::string> same_bits = {
        "span",     "aspect_ratio",        "taper_ratio",
        "sweep_le", "sweep_quarter_chord", "sweep_half_chord",
        "sweep_te", "mean_aero_chord"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing + c.tail);
        const ProgramRun both = run_program({"--json"}, c.wing + "tail\n" + c.tail);
        ASSERT_EQ(both.status, 0) << both.err;
        const json line = json::parse(both.out);
        const json alone = json::parse(run_program({"--json"}, c.tail).out);
        const json& tail = line.at("tail");
        EXPECT_EQ(tail.size(), 12u);
        for (const std::string& key : same_bits) {
            EXPECT_EQ(bits(tail.at(key).get<float>()), bits(alone.at(key).get<float>())) << key;
        }
        // Moved into the wing's frame once, from the tail's first station to the wing's.
        const auto moved = [](float own, float frame, float position) {
            return static_cast<float>((double{own} - frame) + position);
        };
        EXPECT_EQ(bits(tail.at("mean_aero_center").get<float>()),
                  bits(moved(c.tail_x, c.frame_x, alone.at("mean_aero_center").get<float>())));
        EXPECT_EQ(bits(tail.at("mean_aero_chord_y").get<float>()),
                  bits(moved(c.tail_y, c.frame_y, alone.at("mean_aero_chord_y").get<float>())));
        // One rule of signs for the wing and its tail: each measure signed as typed, so that a
        // tail typed tip first has a negative area as it has a negative span.
        EXPECT_EQ(bits(tail.at("area").get<float>()), bits(alone.at("area").get<float>()));
        EXPECT_EQ(std::signbit(tail.at("area").get<float>()),
                  std::signbit(tail.at("span").get<float>()));
        EXPECT_EQ(std::signbit(line.at("area").get<float>()),
                  std::signbit(line.at("span").get<float>()));
        // The same values as the estimate's and the text's.
        EXPECT_EQ(tail.at("mean_aero_center"), line.at("tail_mean_aero_center"));
        EXPECT_EQ(tail.at("area"), line.at("tail_area"));
        const std::string text = run_program({"-q", "-d"}, c.wing + "tail\n" + c.tail).out;
        char digits[kFixedTextCapacity];
        const std::string le(digits,
                             format_fixed(tail.at("mean_aero_chord_le").get<float>(), digits));
        EXPECT_NE(
            text.find("\nThe leading edge of the mean aerodynamic chord of the tail is at X: " +
                      le + " behind the leading edge of station 1\n"),
            std::string::npos)
            << text;
        EXPECT_EQ(run_program({"-q"}, c.wing + "tail\n" + c.tail).out.find(" of the tail is at "),
                  std::string::npos)
            << "the tail's details without -d";
    }
    const json flying = json::parse(run_program({"--json", "-n"}, cases[0].wing).out);
    EXPECT_FALSE(flying.contains("tail"));
    EXPECT_TRUE(flying.at("tail_area").is_null());
    const json margins = json::parse(
        run_program({"--json", "-b", "30", "-m", "10", "--method=formula"}, cases[0].wing).out);
    EXPECT_EQ(margins.at("static_margin_asked"), 10);
    EXPECT_EQ(margins.at("static_margin_at_balance"), -5);
    EXPECT_FALSE(margins.contains("static_margin"));
    EXPECT_FALSE(margins.contains("static_margin_percent"));
}

}  // namespace

namespace {

// Where an X is measured from. Every X line of the options says it is behind the leading edge
// of station 1 (the four results stay as they are); with --frame=typed every X of every output
// is in the frame the stations were typed in, as the AVL file's: a sport model typed from its
// firewall, its root's leading edge at X 150, gives each X the single nearest 150 more than
// the same model typed from its root's leading edge, and the same for every other figure.
TEST(ProgramOutput, EveryXInTheFrameTheStationsWereTypedIn) {
    const std::string root = "1\n0 0 250\n750 30 210\ntail\n1\n0 820 960\n300 850 940\n";
    const std::string firewall = "1\n0 150 400\n750 180 360\ntail\n1\n0 970 1110\n300 1000 1090\n";
    const std::vector<std::string> asked = {"-b", "30", "-m", "10", "-p"};
    auto json_of = [&](const std::string& wing, bool typed) {
        std::vector<std::string> arguments = asked;
        arguments.push_back("--json");
        if (typed) arguments.push_back("--frame=typed");
        const ProgramRun run = run_program(arguments, wing);
        EXPECT_EQ(run.status, 0) << run.err;
        return json::parse(run.out);
    };
    const json from_root = json_of(root, false);
    const json from_firewall = json_of(firewall, false);
    const json typed = json_of(firewall, true);
    int positions = 0;
    for (const ReportedQuantity& quantity : kReportedQuantities) {
        if (quantity.group == ReportGroup::tail_details) continue;
        if (!from_root.contains(quantity.key)) continue;
        SCOPED_TRACE(quantity.key);
        const json& measured = from_root.at(quantity.key);
        // From station 1, the same model is the same numbers however far from X 0 it was typed;
        // in the frame typed, its X are 150 more.
        EXPECT_EQ(from_firewall.at(quantity.key), measured);
        if (!quantity.x_position) {
            EXPECT_EQ(typed.at(quantity.key), measured);
            continue;
        }
        ++positions;
        EXPECT_EQ(typed.at(quantity.key).get<float>(),
                  static_cast<float>(150.0 + measured.get<float>()));
    }
    EXPECT_GE(positions, 4);  // the center, the balance point, the neutral point, the margin's
    EXPECT_EQ(typed.at("panel_measures")[0].at("mean_aero_chord_le").get<float>(),
              static_cast<float>(
                  150.0 + from_root.at("panel_measures")[0].at("mean_aero_chord_le").get<float>()));
    EXPECT_EQ(
        typed.at("tail").at("mean_aero_chord_le").get<float>(),
        static_cast<float>(150.0 + from_root.at("tail").at("mean_aero_chord_le").get<float>()));

    // The AVL file's reference point, written in the frame typed, is the balance point there.
    TempFolder folder;
    const ProgramRun avl = run_program({"-q", "-b", "30", "--avl=" + folder / "m.avl"}, firewall);
    ASSERT_EQ(avl.status, 0) << avl.err;
    const std::string file = file_contents(folder / "m.avl");
    const std::string head = "#Xref Yref Zref (the balance point)\n";
    const std::size_t at = file.find(head);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::strtof(file.c_str() + at + head.size(), nullptr),
              typed.at("balance_x").get<float>());

    // The text says so on each X line; the four results' center only in the frame typed.
    char digits[kFixedTextCapacity];
    auto printed = [&](const json& value) {
        return std::string(digits, format_fixed(value.get<float>(), digits));
    };
    const std::string station_one = run_program({"-q", "-b", "30", "-d"}, firewall).out;
    EXPECT_NE(station_one.find("The mean aerodynamic center is: " +
                               printed(from_root.at("mean_aero_center")) + "\n"),
              std::string::npos);
    EXPECT_NE(station_one.find("The balance point at 30% of the mean aerodynamic chord is at X: " +
                               printed(from_root.at("balance_x")) +
                               " behind the leading edge of station 1\n"),
              std::string::npos)
        << station_one;
    const std::string in_typed =
        run_program({"-q", "-b", "30", "-m", "10", "--frame=typed"}, firewall).out;
    const std::string origin = " from the origin the stations were typed from\n";
    for (const char* key : {"mean_aero_center", "balance_x", "neutral_point", "static_margin_x"}) {
        EXPECT_NE(in_typed.find(": " + printed(typed.at(key)) + origin), std::string::npos)
            << key << "\n"
            << in_typed;
    }
    EXPECT_EQ(in_typed.find("station 1"), std::string::npos);
    // The drawing's report lines too, said once under them.
    ASSERT_EQ(
        run_program({"-q", "-b", "30", "--frame=typed", "--svg=" + folder / "m.svg"}, firewall)
            .status,
        0);
    const std::string svg = file_contents(folder / "m.svg");
    EXPECT_NE(svg.find("is at X: " + printed(typed.at("balance_x")) + "<"), std::string::npos);
    EXPECT_NE(svg.find("X from the origin the stations were typed from."), std::string::npos);
    // A frame that is neither is a usage error.
    const ProgramRun bad = run_program({"-q", "--frame=root"}, firewall);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("planform: invalid frame 'root': give first-station or typed\n", 0),
              0u);
}

}  // namespace

namespace {

// A CSV text as RFC 4180 has it, strictly: records end at LF outside quotes, a quoted field's
// quotes are doubled, and anything else (a quote inside a bare field, text after a closing
// quote, an unclosed quote, no LF at the end) fails the test.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) {
                    ADD_FAILURE() << "an unclosed quote";
                    return records;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                if (text[i] == '"' || text[i] == '\r') {
                    ADD_FAILURE() << "a quote or CR in a bare field at byte " << i;
                    return records;
                }
                field += text[i++];
            }
        }
        if (i >= text.size()) {
            ADD_FAILURE() << "the last record has no LF";
            return records;
        }
        record.push_back(field);
        field.clear();
        if (text[i++] == '\n') {
            records.push_back(record);
            record.clear();
        }
    }
    if (!record.empty()) ADD_FAILURE() << "the last record ends in a comma";
    return records;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every row of a CSV table has the header's fields, whatever the options and whatever each
// wing file holds: the columns are the run's first wing's, and a later wing with fewer
// figures (no airfoils, no tail, no trim) fills them as its own wing row does. A panel's row
// carries, after its own measures, exactly the cells of its wing's row under the same names.
TEST(ProgramOutput, EveryRowHasTheHeadersFields) {
    const TempFolder folder;
    const std::string plain = folder / "plain.txt", airfoils = folder / "airfoils.txt",
                      tail = folder / "tail.txt", glider = folder / "glider.txt",
                      masses = folder / "masses.txt";
    const std::string model = std::string(PLANFORM_SOURCE_DIR) + "/doc/planform-model.txt";
    write_file(plain, "1\n0 0 250\n750 30 210\n");
    write_file(airfoils, "1\n0 0 250 twist 1 airfoil naca2412\n750 30 210\n");
    write_file(tail, "2\n0 0 200\n600 10 190\n1500 60 140\ntail 0\n1\n0 800 880\n300 820 870\n");
    write_file(glider,
               "1\n0 0 200 twist 2 airfoil naca2412\n1500 20 140 twist 0 airfoil naca2410\n"
               "tail 0\n1\n0 800 880 airfoil naca0009\n300 820 870 airfoil naca0009\n");
    write_file(masses, "unit g\nmotor 180 -60\nwing 310 110\ntail 110 880\n");
    const std::string with_masses = "--masses=" + masses;
    const std::vector<std::vector<std::string>> option_sets = {
        {},
        {"-n"},
        {"-m", "5,15"},
        {"-b", "30", "--trim-lift=0.7"},
        {"-n", "--trim-lift=0.5", "--frame=typed"},
        {"-m", "10", with_masses, "--ballast-at=-80,960"},
        {"-b", "25", "-n", with_masses, "--ballast-at=-80", "--ballast-at=-20,960"},
        {"--method=formula", "-n", "-m", "10"},
    };
    const std::vector<std::vector<std::string>> file_sets = {
        {airfoils, plain},
        {plain, airfoils},
        {glider, model},
        {model, glider},
        {tail, airfoils, plain, glider},
        {plain, tail, glider, airfoils},
    };
    for (const std::vector<std::string>& options : option_sets) {
        for (const std::vector<std::string>& files : file_sets) {
            std::vector<std::string> arguments = {"--csv"};
            arguments.insert(arguments.end(), options.begin(), options.end());
            arguments.insert(arguments.end(), files.begin(), files.end());
            std::string trace;
            for (const std::string& argument : arguments) trace += " " + argument;
            SCOPED_TRACE(trace);
            // By wing (source and number), each cell of its row by its column's name.
            std::map<std::string, std::map<std::string, std::string>> wing_rows;
            for (const bool panels : {false, true}) {
                std::vector<std::string> run = arguments;
                if (panels) run.insert(run.begin() + 1, "-p");
                const ProgramRun program = run_program(run, "");
                ASSERT_EQ(program.status, 0) << program.err;
                const std::vector<std::vector<std::string>> table = parse_csv(program.out);
                ASSERT_GT(table.size(), files.size()) << program.out;
                const std::vector<std::string>& header = table[0];
                std::size_t wings_seen = 0;
                for (std::size_t r = 1; r < table.size(); ++r) {
                    const std::vector<std::string>& row = table[r];
                    ASSERT_EQ(row.size(), header.size())
                        << (panels ? "-p " : "") << "row " << r << " of\n"
                        << program.out;
                    const std::string wing = row[0] + "," + row[1];
                    if (!panels) {
                        for (std::size_t c = 0; c < header.size(); ++c) {
                            wing_rows[wing][header[c]] = row[c];
                        }
                        ++wings_seen;
                        continue;
                    }
                    // After the source, wing, surface if any, panel and the panel's measures.
                    const std::size_t first =
                        (header[2] == "surface" ? 4 : 3) + std::size(kPanelQuantities);
                    ASSERT_EQ(wing_rows.count(wing), 1u) << wing;
                    for (std::size_t c = first; c < header.size(); ++c) {
                        ASSERT_EQ(wing_rows[wing].count(header[c]), 1u) << header[c];
                        EXPECT_EQ(row[c], wing_rows[wing][header[c]])
                            << header[c] << " of " << wing;
                    }
                }
                if (!panels) {
                    EXPECT_EQ(wings_seen, files.size());
                }
            }
        }
    }
}

}  // namespace

namespace {

// A figure that is zero reads 0 in every output, never -0: a flat wing's zero-lift angle is
// -0 / a as computed, and a symmetric airfoil's thin-airfoil zero-lift angle -0 too.
// Whether a JSON line holds a number that is -0: a number begins after a colon, a comma or
// a bracket and ends before one of them; -0, -0.0 and -0e5 are all zero with a sign.
bool has_negative_zero(const std::string& text) {
    for (std::size_t at = 0; (at = text.find('-', at)) != std::string::npos; ++at) {
        if (at == 0 || std::string(":,[").find(text[at - 1]) == std::string::npos) continue;
        const std::size_t end = text.find_first_of(",}]", at);
        const std::string number = text.substr(at, end - at);
        if (number.find_first_not_of("-0.eE+123456789") != std::string::npos) continue;
        const std::size_t mantissa_end = number.find_first_of("eE");
        const std::string mantissa = number.substr(1, mantissa_end - 1);
        if (!mantissa.empty() && mantissa.find_first_not_of("0.") == std::string::npos) return true;
    }
    return false;
}

TEST(ProgramOutput, AZeroIsNeverMinusZero) {
    // The looking itself, on lines made for it.
    EXPECT_TRUE(has_negative_zero("{\"a\":-0}"));
    EXPECT_TRUE(has_negative_zero("{\"a\":[1,-0.000e3]}"));
    EXPECT_FALSE(has_negative_zero("{\"a\":-0.5,\"b\":-10,\"c\":\"x-0\"}"));
    struct Case {
        std::string wing;
        std::vector<std::string> options;
        const char* zero;  // a figure that is zero, so that there is a zero to see
    };
    const Case cases[] = {
        {"1\n0 0 250\n750 0 250\n", {"--trim-lift=0.4", "-b", "15"}, "/zero_lift_angle"},
        {"1\n0 0 250\n750 0 250\ntail 0\n1\n0 800 880\n300 800 880\n",
         {"--trim-lift=0.4", "-b", "15", "-n"},
         "/zero_lift_angle"},
        {"1\n0 0 250 airfoil naca0012\n750 0 250 airfoil naca0012\n",
         {"-b", "15", "-d"},
         "/airfoils/0/zero_lift_angle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wing);
        std::vector<std::string> json_options = c.options;
        json_options.insert(json_options.end(), {"--json", "-p"});
        const std::string text = run_program(json_options, c.wing).out;
        const json line = json::parse(text);
        ASSERT_TRUE(line.contains(json::json_pointer(c.zero))) << line;
        EXPECT_EQ(line.at(json::json_pointer(c.zero)).get<double>(), 0.0);
        // A parser reads -0 as the integer 0, so the text itself is looked at: a number
        // begins after a colon, a comma or a bracket, and ends before one of those.
        EXPECT_FALSE(has_negative_zero(text)) << text;
        for (const std::vector<std::string>& format :
             {std::vector<std::string>{"-d", "-p"}, {"--csv"}, {"--csv", "-p"}}) {
            std::vector<std::string> options = c.options;
            options.insert(options.end(), format.begin(), format.end());
            const std::string out = run_program(options, c.wing).out;
            EXPECT_EQ(out.find("-0.000000"), std::string::npos) << out;
            if (format[0] != "--csv") continue;
            for (const std::vector<std::string>& row : parse_csv(out)) {
                for (const std::string& cell : row) EXPECT_NE(cell, "-0") << out;
            }
        }
    }
}

}  // namespace
