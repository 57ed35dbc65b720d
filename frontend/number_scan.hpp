#pragma once

#include <cstdint>

#include "console.hpp"
#include "parsed_decimal.hpp"

// Reading one number off the console, as the dialogue's "%d" and "%f" conversions do. Each
// read first skips white space; the number then ends at the first byte that cannot continue
// it, and that byte stays pending for the next read.

enum class Scan {
    number,        // a number was read
    not_a_number,  // the pending text cannot start a number; nothing of it is dropped yet
    ended,         // no number came: the input ended or failed, or output failed
};

// An optional sign and decimal digits. Text beyond the signed 32-bit range saturates at its
// nearest bound and never wraps around.
Scan scan_integer(Console& console, std::int32_t& value);

// An optional sign, digits with an optional decimal point (at least one digit), then an
// exponent (e or E, an optional sign, digits) only if it is complete; "1e" reads 1 and leaves
// "e" pending. No words such as inf or nan, no hexadecimal. Any length, in fixed memory.
Scan scan_real(Console& console, ParsedDecimal& number);
