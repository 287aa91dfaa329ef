// SPDX-License-Identifier: MIT
// A spread of texts over every path of the checks: valid and invalid numbers
// of each kind, blanks around and inside, the damages that the reasons name,
// letters, Windows-1253 bytes, NUL, the forms StrictInteger knows, and long
// texts.
#pragma once

#include <string>
#include <vector>

namespace checks_test {

inline std::vector<std::string> SampleTexts() {
    using namespace std::string_literals;
    return {
        // Empty and blank.
        "",
        " ",
        "  ",
        "\t\r\n",
        "\0"s,
        // AFM.
        "123456783",
        "123456784",
        " 123456783",
        "123456783 ",
        "A00000000",
        "595748906 ",
        "12345678",
        "1234567830",
        "094012834",
        // AMKA.
        "01018012342",
        "01018012343",
        "01018012342 ",
        " 01018012342",
        "x1018012342",
        "29020012349",
        "01-18012342",
        "0101801234",
        "12345",
        "1",
        "0101",
        "A1018012342",
        "1 018012342",
        " 20789902817",
        // IBAN.
        "8201234567890123456789012",
        "1601101250000000012300695",
        "82O1234567890123456789012",
        " 8201234567890123456789012",
        "820123456789012345678901",
        // What spreadsheets and people write around a number: prefixes in Latin and Greek
        // letters, a country's VAT number, dots, a fraction of zeros, several numbers, lost
        // zeros.
        "EL094019245",
        "\xC5\xCB 094019245",
        "\xC3\xD1"
        "1601101250000000012300695",
        "DE123456789",
        "094.019.245",
        "94019245,0",
        "094019245 123456783",
        "01018012342;01018012342",
        "9401924",
        "1018012342",
        // Greek letters in Windows-1253, NUL and other bytes.
        "\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC",
        "0101801234\xC1",
        "\xC1"
        "1",
        "\xFF\x80\x7F",
        "0101\0"
        "8012342"s,
        // StrictInteger's forms.
        "7",
        " 7",
        "-7",
        "+7",
        "xA",
        "$F",
        "X1",
        "0x1f",
        "-$1",
        "$FFFFFFFF",
        "$100000000",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "7 ",
        "\t7",
        // Long texts: wrap-around of the sums, long blank runs.
        "123456783" + std::string(32, ' '),
        std::string(1000, ' ') + "123456783",
        "01018012342" + std::string(1000, ' '),
        std::string(5000, '9'),
        std::string(4096, 'x'),
    };
}

}  // namespace checks_test
