// SPDX-License-Identifier: MIT
#include "TextNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Roughly the decimal exponent of a valid number that is not zero, saturated far beyond double
// range: positive for "1e400", negative for "1e-400". std::from_chars reports an overflow and an
// underflow alike, and only the overflow means "not a number".
long leadingMagnitude(std::string_view number) {
    constexpr long limit = 1'000'000;
    size_t i = 0;
    if (number[i] == '+' || number[i] == '-') ++i;
    long integerDigits = 0;
    bool seenNonZero = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        seenNonZero = seenNonZero || number[i] != '0';
        if (seenNonZero && integerDigits < limit) ++integerDigits;
    }
    long magnitude = integerDigits;
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (seenNonZero) continue;
            if (number[i] != '0')
                seenNonZero = true;
            else if (magnitude > -limit)
                --magnitude;
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-') ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(limit, exponent * 10 + (number[i] - '0'));
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent;
}

// The syntax of a number, without the spaces around it.
bool hasNumberSyntax(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

template <typename Int> std::optional<Int> parseWhole(std::string_view text) {
    const std::optional<double> value = TextNumbersDetail::parseRealGeneral(text);
    if (!value) return std::nullopt;
    // nearbyint rounds halves to even under the default rounding mode; the range test runs on
    // the double so that no out-of-range conversion can happen.
    const double rounded = std::nearbyint(*value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<double> TextNumbersDetail::parseRealGeneral(std::string_view text) {
    text = trimSpaces(text);
    if (!hasNumberSyntax(text)) return std::nullopt;
    // from_chars takes no leading plus sign.
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (leadingMagnitude(digits) > 0) return std::nullopt;
        return digits[0] == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> TextNumbersDetail::parseWhole32General(std::string_view text) {
    return parseWhole<int32_t>(text);
}

std::optional<int16_t> TextNumbersDetail::parseWhole16General(std::string_view text) {
    return parseWhole<int16_t>(text);
}

std::string formatNumber(int32_t value) {
    return std::to_string(value);
}

std::string formatNumber(float value) {
    // Seven significant digits, rounded once by to_chars in scientific form, then written out
    // plain: to_chars has no format that rounds to significant digits and never uses an exponent.
    char buffer[32];
    // Adding +0 turns a negative zero into zero, which has no minus sign.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0f,
                                      std::chars_format::scientific, 6);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    if (e == std::string_view::npos) return std::string(scientific); // inf, nan
    const bool negative = scientific[0] == '-';
    // "d.dddddd": the seven digits without the point.
    std::string digits(scientific.substr(negative ? 1 : 0, 1));
    digits += scientific.substr(negative ? 3 : 2, 6);
    std::string_view exponentText = scientific.substr(e + 1);
    if (exponentText[0] == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string plain = negative ? "-" : "";
    if (exponent < 0) {
        plain += "0.";
        plain.append(static_cast<size_t>(-exponent - 1), '0');
        plain += digits;
    } else if (exponent >= 6) {
        plain += digits;
        plain.append(static_cast<size_t>(exponent - 6), '0');
    } else {
        const auto whole = static_cast<size_t>(exponent + 1);
        plain += digits.substr(0, whole);
        plain += '.';
        plain += digits.substr(whole);
    }
    if (plain.find('.') != std::string::npos) {
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') plain.pop_back();
    }
    return plain;
}
