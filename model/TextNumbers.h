// SPDX-License-Identifier: MIT
// Text and number conversions shared by the whole program: one syntax of "numeric", one rounding,
// one Windows-1252 table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text without space characters at either end; tabs and line breaks stay.
std::string_view trimSpaces(std::string_view text);

// A number: optional spaces around it, an optional sign, digits with an optional decimal point
// and fraction, an optional exponent. No thousands separators, commas, hex, inf or nan. Empty
// text, anything else, and a value beyond double range are not a number.
std::optional<double> parseReal(std::string_view text);

// True when parseReal succeeds.
bool isNumeric(std::string_view text);

// parseReal rounded to the nearest whole number, halves to the even neighbour (12.5 -> 12,
// 13.5 -> 14). Fails when the text is not a number or the result does not fit the type.
std::optional<int32_t> parseWhole32(std::string_view text);
std::optional<int16_t> parseWhole16(std::string_view text);

// The shortest decimal text of a number: no fractional part for a whole number, a leading minus
// for a negative one; a single-precision value keeps up to seven significant digits.
std::string formatNumber(int32_t value);
std::string formatNumber(float value);
