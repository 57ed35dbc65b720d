#pragma once

#include <cstddef>
#include <iterator>

#include "io/console.hpp"
#include "output/quantities.hpp"

namespace planform {

// The results for programs, one line per wing, each value the stored single written as the
// shortest text that reads back to the same bits: a program that reads it into a single gets
// exactly what the report was printed from.

// CSV: the header names the columns, which the options decide and are the same for every wing
// of a run (the two balance columns only when the balance was asked for, the estimate's when
// it was). A tail's figures of a wing without a tail are empty cells. Not-finite values are
// nan, inf and -inf, as spreadsheets and Python's float() read them; a field that holds a
// comma, a double quote, CR or LF is quoted, its double quotes doubled.
//
// What the lines of a run share is worked out once, not for each of perhaps a million lines:
// the columns, chosen at the run's first wing (the options decide them for every wing), and
// how the source's name is written, which changes only with the source.
class CsvTable {
  public:
    explicit CsvTable(const WingResults& first);
    void write_header(Console& console) const;
    void write_line(const WingResults& results, Console& console);
    // With the panels asked for, CSV has a row per panel instead of one per wing: the source,
    // the wing, the panel's number and its measures; in a run that estimates tails, the
    // surface too (wing or tail), the tail's panels after the wing's. Each row then carries
    // its wing's balance, estimate and margin columns where the options ask for them, as a
    // wing's row does: the columns chosen at the run's first wing, so that every row has the
    // header's fields.
    void write_panel_header(Console& console) const;
    void write_panel_lines(const WingResults& results, Console& console) const;

  private:
    // Each column after the counts, in order: its quantity, and whether it is a tail's
    // figure, an empty cell for a wing without a tail.
    struct Column {
        const ReportedQuantity* quantity;
        bool of_a_tail;
    };
    void write_surface_lines(const WingResults& results, const char* surface, int panels,
                             const PanelMeasures* measures, Console& console) const;

    Column column_[std::size(kReportedQuantities)];
    std::size_t columns_ = 0;
    const char* source_ = nullptr;  // the source of the line written last
    std::size_t source_length_ = 0;
    bool source_quoted_ = false;
    bool surface_ = false;  // the panel rows name their surface: the run estimates tails
    // The centre of gravity now's own columns after the table's: the unit and a ballast mass
    // for each place offered.
    bool balance_now_ = false;
    int ballast_columns_ = 0;
};

// JSON Lines: one object per wing on one line, the stations as typed, then the quantities
// (null for a tail's figures of a wing without a tail), then for a wing with a tail "tail",
// an object of the tail's own measures, and with the panels asked for, last,
// "panel_measures": an object per panel, its number and measures ("panels" is already the
// count of them).
// Not-finite values are null, since JSON has no NaN; a string's bytes that are not UTF-8
// become U+FFFD, so every line is valid JSON and valid UTF-8.
void write_json_line(const WingResults& results, Console& console);

}  // namespace planform
