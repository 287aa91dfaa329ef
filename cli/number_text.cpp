// SPDX-License-Identifier: MIT
#include "cli/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace cli {

namespace {

// The most digits that General shows without an exponent, and that a double holds exactly.
constexpr int kGeneralDigits = 15;

// A whole number below 1e15 in size goes through int64, so no ".0" and no exponent appear:
// 94019245.0 gives "94019245". Any other value goes to to_chars with 15 significant digits, whose
// general form drops trailing zeros and chooses the exponent itself.
std::string General(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // 32 bytes hold a sign, 15 digits, the point and a three-digit exponent, so the general form
    // of any double fits.
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, kGeneralDigits);
    std::string shown(text, end);
    // As Excel writes it: 1.60110125E+24.
    const std::size_t exponent = shown.find('e');
    // to_chars writes at most one lowercase 'e', so one replacement turns it into Excel's 'E'.
    if (exponent != std::string::npos) {
        shown[exponent] = 'E';
    }
    return shown;
}

// Builds the sign, the padded and grouped whole part, the fraction and the '%' separately, then
// joins them. With "#,##0.00", 1234567.891 rounds to 1234567.89, its whole part "1234567" becomes
// "1,234,567", and the result is "1,234,567.89".
std::string Fixed(double value, const NumberFormat& format) {
    if (format.percent) {
        // Scaling comes before rounding, so the decimals count on the percent shown: 0.1234 with
        // "0.0%" becomes 12.34, then "12.3%".
        value *= 100;
    }
    // Halves away from zero, as Excel rounds, not to the even digit as printf does.
    const double scale = std::pow(10.0, format.decimals);
    // Rounding works on the magnitude, and the sign is put back at the end, so halves go away from
    // zero on both sides: 2.5 and -2.5 with no decimals give "3" and "-3".
    const double magnitude = std::round(std::fabs(value) * scale) / scale;
    // 400 bytes take the 309 whole digits of the largest double in fixed form. When to_chars still
    // fails, as it can with very many decimals, the General text of the value is returned.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, magnitude,
                                            std::chars_format::fixed, format.decimals);
    if (error != std::errc()) {
        return General(value);
    }
    std::string number(text, end);
    const std::size_t point = number.find('.');
    std::string whole = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point);
    // With no required zero before the point, as in "#.00", a lone zero whole part is dropped: 0.5
    // shows as ".50".
    if (whole == "0" && format.digits == 0) {
        whole.clear();
    }
    // Pads the whole part to `digits` places: 42 with "0000" gives "0042".
    if (whole.size() < static_cast<std::size_t>(format.digits)) {
        whole.insert(0, static_cast<std::size_t>(format.digits) - whole.size(), '0');
    }
    // Grouping runs after padding, so pad zeros are grouped too. Commas are inserted from the
    // right end leftwards, so each earlier position stays valid: "1234567" becomes "1234,567",
    // then "1,234,567".
    if (format.grouped) {
        for (std::size_t at = whole.size(); at > 3; at -= 3) {
            whole.insert(at - 3, 1, ',');
        }
    }
    // A '-' is written only when the rounded text has a non-zero digit, so -0.004 with two
    // decimals shows "0.00", not "-0.00".
    const bool negative = value < 0 && number.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + whole + fraction + (format.percent ? "%" : "");
}

// Expects 0 to 99; 5 gives "05".
std::string TwoDigits(int number) {
    return std::string(1, static_cast<char>('0' + number / 10)) +
           static_cast<char>('0' + number % 10);
}

// Gives the days from the 1970 epoch to a civil date. The year is counted from March, so the leap
// day ends it. Because year / 400 truncates toward zero, the era is right only for years from 0
// up. Tracing 1970-01-01: year becomes 1969, era 4, yearOfEra 369, dayOfYear (1532 / 5) = 306, and
// 584388 + 134685 + 92 - 3 + 306 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = year / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

// The date of the serial `serial`, counted in days from 1900 (with its 29 February that never
// was, as Excel counts) or from 1904, and the time of its fraction; by Howard Hinnant's
// algorithms, for the years after 1 AD.
std::string DateTime(double serial, NumberFormat::Shape shape, bool date1904) {
    // Serials below zero, or from 2958466 on, are not turned into dates and fall back to General.
    if (serial < 0 || serial >= 2958466) {
        return General(serial);
    }
    auto days = static_cast<std::int64_t>(std::floor(serial));
    // The day's fraction becomes whole seconds, rounded. A fraction that rounds to a full day,
    // such as 0.999999999, moves to 0:00 of the next day.
    auto seconds = std::llround((serial - std::floor(serial)) * 86400);
    if (seconds == 86400) {
        ++days;
        seconds = 0;
    }
    std::string date;
    // Serial 60 of the 1900 count is written directly. Below it, days count from
    // DaysFromCivil(1899, 12, 31); above it, from one day earlier, which absorbs the extra day. So
    // serial 1 is the day after the first base, and serial 61 follows 29/2/1900 without a gap.
    if (!date1904 && days == 60) {
        date = "29/2/1900";
    } else {
        // Adding 719468 turns the 1970-based count into days from 1 March of year 0. The lines
        // below split that into 400-year eras of 146097 days, the year of the era, the day of a
        // March-based year, and the month.
        const std::int64_t z = days +
                               (date1904    ? DaysFromCivil(1904, 1, 1)
                                : days < 60 ? DaysFromCivil(1899, 12, 31)
                                            : DaysFromCivil(1899, 12, 30)) +
                               719468;
        const std::int64_t era = z / 146097;
        const std::int64_t dayOfEra = z - era * 146097;
        const std::int64_t yearOfEra =
            (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const std::int64_t dayOfYear =
            dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
        const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
        const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
        const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        date = std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
    }
    // Hours are not padded and seconds are not shown: a fraction of 0.75 gives "18:00".
    const std::string time =
        std::to_string(seconds / 3600) + ":" + TwoDigits(static_cast<int>(seconds / 60 % 60));
    // NumberText sends only date and time shapes here, so the default serves kDateTime.
    switch (shape) {
        case NumberFormat::Shape::kDate:
            return date;
        case NumberFormat::Shape::kTime:
            return time;
        default:
            return date + " " + time;
    }
}

}  // namespace

// Only 'd' and 'y' mark a date, and only 'h' and 's' a time. An 'm' alone marks neither, since it
// is both month and minute, so a plain "mm" ends up General.
NumberFormat NumberFormatOf(std::string_view code) {
    // The format of positive numbers, the first of its sections.
    code = code.substr(0, code.find(';'));
    NumberFormat format;
    bool date = false;
    bool time = false;
    bool quoted = false;
    std::string plain;  // the code without its quoted texts, escapes and brackets
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        // `quoted` flips on each '"' and holds otherwise, so the characters of a quoted text,
        // quotes included, never reach `plain`.
        if (c == '"' || quoted) {
            // A quoted text is shown as it is: no part of the number's shape.
            quoted = quoted != (c == '"');
        } else if (c == '\\' || c == '_' || c == '*') {
            // The character after a backslash, '_' or '*' is a literal, a space width or a fill,
            // so it is skipped.
            ++at;
        } else if (c == '[') {
            const std::size_t close = code.find(']', at);
            // [h] and [mm] count hours and minutes; a colour or a locale is no part of it.
            const std::string_view inside = code.substr(at + 1, close - at - 1);
            // Only a bracket whose text starts with h, m or s marks a time.
            time = time || inside.find_first_of("hHmMsS") == 0;
            // A '[' with no ']' ends the scan.
            at = close == std::string_view::npos ? code.size() : close;
        } else {
            plain += c;
            // Setting bit 0x20 lowercases an ASCII letter, so 'D' and 'd' both mark a date.
            const char lower = static_cast<char>(c | 0x20);
            date = date || lower == 'd' || lower == 'y';
            time = time || lower == 'h' || lower == 's';
        }
    }
    if (date || time) {
        format.shape = date && time ? NumberFormat::Shape::kDateTime
                       : date       ? NumberFormat::Shape::kDate
                                    : NumberFormat::Shape::kTime;
        return format;
    }
    // A code with no '0' or '#' (such as "General" or "@"), or one with an exponent or a fraction
    // sign, stays General.
    if (plain.find_first_of("0#") == std::string::npos ||
        plain.find_first_of("Ee/?") != std::string::npos) {
        return format;
    }
    format.shape = NumberFormat::Shape::kFixed;
    const std::size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    // Only the zeros before the point set the padding width: "#,##0" gives 1 and "000000000" gives
    // 9. A ',' anywhere before the point turns grouping on.
    format.digits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
    format.grouped = whole.find(',') != std::string::npos;
    format.percent = plain.find('%') != std::string::npos;
    if (point != std::string::npos) {
        const std::string fraction = plain.substr(point + 1);
        // Both '0' and '#' after the point count as decimals, so "0.0#" gives 2.
        format.decimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0') +
                                           std::count(fraction.begin(), fraction.end(), '#'));
    }
    return format;
}

NumberFormat BuiltInNumberFormat(unsigned id) {
    // Ids not listed here fall through to the ranges below; an id in none of them gets General.
    switch (id) {
        case 1:
            return NumberFormatOf("0");
        case 2:
            return NumberFormatOf("0.00");
        case 3:
            return NumberFormatOf("#,##0");
        case 4:
            return NumberFormatOf("#,##0.00");
        case 9:
            return NumberFormatOf("0%");
        case 10:
            return NumberFormatOf("0.00%");
        case 37:
        case 38:
            return NumberFormatOf("#,##0");
        case 39:
        case 40:
            return NumberFormatOf("#,##0.00");
        default:
            break;
    }
    // Every date id here uses the same d/m/yyyy code and every time id uses h:mm; only 22 shows
    // both.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58)) {
        return NumberFormatOf("d/m/yyyy");
    }
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47)) {
        return NumberFormatOf("h:mm");
    }
    if (id == 22) {
        return NumberFormatOf("d/m/yyyy h:mm");
    }
    return {};
}

// The whole text must parse as a finite double. "12a", " 12", "+12", "inf", "nan" and the empty
// text come back unchanged.
std::string NumberText(std::string_view value, const NumberFormat& format, bool date1904) {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) {
        return std::string(value);
    }
    switch (format.shape) {
        case NumberFormat::Shape::kGeneral:
            return General(number);
        case NumberFormat::Shape::kFixed:
            return Fixed(number, format);
        default:
            return DateTime(number, format.shape, date1904);
    }
}

}  // namespace cli
