#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small helpers for text that people write and read: numbers out of command lines and scripts,
// and such text quoted back in messages and usage lines.
namespace desktop {

// A whole decimal number without sign; nothing for anything else or for a value above the limit.
std::optional<std::uint64_t> readUnsigned(std::string_view text, std::uint64_t limit);

// A finite decimal number such as "12", "-3.5" or "1e2"; nothing for anything else, including
// "inf", "nan", hexadecimal and trailing characters.
std::optional<double> readDecimal(std::string_view text);

// The text in double quotes, with control and non-ASCII bytes written as \xNN and long text cut,
// so that a message never carries raw bytes of a bad input to the terminal.
std::string inQuotes(std::string_view text);

// A number as a person would write it: 86400, 0.5, -100000.
std::string readableNumber(double value);

// "  left      help" with the help texts of consecutive lines starting in one column.
std::string usageLine(std::string_view left, std::string_view help);

}  // namespace desktop
