// SPDX-License-Identifier: MIT
// Text and number conversions shared by the whole program: one syntax of "numeric", one rounding.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The text without space characters at either end; tabs and line breaks stay.
constexpr std::string_view trimSpaces(std::string_view text) noexcept {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.substr(first, last - first);
}

namespace TextNumbersDetail {

// Spaces, an optional sign and at most fifteen digits: by far the most common number of a map,
// read here, inline, where it is used. Its value is exact as a double. False for other texts,
// which the general functions in TextNumbers.cpp read.
constexpr bool shortWhole(std::string_view text, bool& negative, int64_t& magnitude) noexcept {
    text = trimSpaces(text);
    size_t first = 0;
    const size_t last = text.size();
    negative = first < last && text[first] == '-';
    if (first < last && (text[first] == '-' || text[first] == '+')) ++first;
    if (first == last || last - first > 15) return false;
    magnitude = 0;
    for (size_t i = first; i < last; ++i) {
        const auto digit = static_cast<unsigned>(text[i]) - unsigned{'0'};
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

std::optional<double> parseRealGeneral(std::string_view text);
std::optional<int32_t> parseWhole32General(std::string_view text);
std::optional<int16_t> parseWhole16General(std::string_view text);

template <typename Int> std::optional<Int> shortWholeAs(bool negative, int64_t magnitude) {
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

} // namespace TextNumbersDetail

// A number: optional spaces around it, an optional sign, digits with an optional decimal point
// and fraction, an optional exponent. No thousands separators, commas, hex, inf or nan. Empty
// text, anything else, and a value beyond double range are not a number.
inline std::optional<double> parseReal(std::string_view text) {
    bool negative = false;
    int64_t magnitude = 0;
    if (!TextNumbersDetail::shortWhole(text, negative, magnitude))
        return TextNumbersDetail::parseRealGeneral(text);
    const auto value = static_cast<double>(magnitude);
    return negative ? -value : value;
}

// True when parseReal succeeds.
inline bool isNumeric(std::string_view text) {
    return parseReal(text).has_value();
}

// parseReal rounded to the nearest whole number, halves to the even neighbour (12.5 -> 12,
// 13.5 -> 14). Fails when the text is not a number or the result does not fit the type.
inline std::optional<int32_t> parseWhole32(std::string_view text) {
    bool negative = false;
    int64_t magnitude = 0;
    if (!TextNumbersDetail::shortWhole(text, negative, magnitude))
        return TextNumbersDetail::parseWhole32General(text);
    return TextNumbersDetail::shortWholeAs<int32_t>(negative, magnitude);
}
// parseReal and parseWhole32 with the value through a reference, false where they give nullopt.
// For loops over every record: GCC builds a std::optional that passes through memory piece by
// piece and reads it back whole, and the processor stalls on each such read.
inline bool parseReal(std::string_view text, double& value) {
    bool negative = false;
    int64_t magnitude = 0;
    if (TextNumbersDetail::shortWhole(text, negative, magnitude)) {
        value = static_cast<double>(negative ? -magnitude : magnitude);
        return true;
    }
    const std::optional<double> general = TextNumbersDetail::parseRealGeneral(text);
    value = general.value_or(0);
    return general.has_value();
}
inline bool parseWhole32(std::string_view text, int32_t& value) {
    bool negative = false;
    int64_t magnitude = 0;
    if (TextNumbersDetail::shortWhole(text, negative, magnitude)) {
        const int64_t whole = negative ? -magnitude : magnitude;
        value = static_cast<int32_t>(whole);
        return whole >= std::numeric_limits<int32_t>::min() &&
               whole <= std::numeric_limits<int32_t>::max();
    }
    const std::optional<int32_t> general = TextNumbersDetail::parseWhole32General(text);
    value = general.value_or(0);
    return general.has_value();
}

inline std::optional<int16_t> parseWhole16(std::string_view text) {
    bool negative = false;
    int64_t magnitude = 0;
    if (!TextNumbersDetail::shortWhole(text, negative, magnitude))
        return TextNumbersDetail::parseWhole16General(text);
    return TextNumbersDetail::shortWholeAs<int16_t>(negative, magnitude);
}

// The shortest plain decimal text of a number, never with an exponent: no fractional part for a
// whole number, a leading minus for a negative one; a single-precision value is rounded to seven
// significant digits (0.00005, 12345680).
std::string formatNumber(int32_t value);
std::string formatNumber(float value);
