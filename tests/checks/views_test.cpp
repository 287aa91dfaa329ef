// SPDX-License-Identifier: MIT
// The checks must read only the bytes of the view they are given: a text
// from the edit box is not NUL-terminated, and the bytes after it may be
// anything, digits included.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "checks/checks.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

using checks::EConvertError;
using checks_test::Shown;

// Everything the checks and primitives say about one text, errors included.
struct Outcome {
    std::string stripped;
    std::string endPiece;
    int endDigit = 0;
    int pastEndDigit = 0;
    bool afm = false;
    std::string amka;
    bool iban = false;
    std::string strict;

    bool operator==(const Outcome&) const = default;
};

Outcome Evaluate(std::string_view text) {
    Outcome o;
    const int size = static_cast<int>(text.size());
    o.stripped = checks::StripBlanks(text);
    o.endPiece = checks::Piece(text, size, 2);
    o.endDigit = checks::DigitValue(text, size);
    o.pastEndDigit = checks::DigitValue(text, size + 1);
    o.afm = checks::CheckAfm(text);
    o.iban = checks::CheckIban(text);
    try {
        o.amka = checks::CheckAmka(text) ? "true" : "false";
    } catch (const EConvertError& e) {
        o.amka = e.Message();
    }
    try {
        o.strict = std::to_string(checks::StrictInteger(text));
    } catch (const EConvertError& e) {
        o.strict = e.Message();
    }
    return o;
}

TEST(Views, NothingPastTheEndOfAHeapBlockIsRead) {
    // The text fills its allocation exactly, so AddressSanitizer reports any
    // read past its end.
    for (const std::string& sample : checks_test::SampleTexts()) {
        const std::unique_ptr<char[]> block(new char[sample.size()]);
        std::memcpy(block.get(), sample.data(), sample.size());
        EXPECT_EQ(Evaluate({block.get(), sample.size()}), Evaluate(sample)) << Shown(sample);
    }
}

TEST(Views, DigitsAfterTheViewDoNotCount) {
    for (const std::string& sample : checks_test::SampleTexts()) {
        for (const std::string_view tail : {"0", "9", "42", "1234567890123"}) {
            const std::string buffer = sample + std::string(tail);
            const std::string_view view(buffer.data(), sample.size());
            EXPECT_EQ(Evaluate(view), Evaluate(sample)) << Shown(sample) << " before " << tail;
        }
    }
}

TEST(Views, PrefixesOfLongerNumbers) {
    // Each view stops short of, or just at the end of, a number that the
    // bytes after it would make or unmake.
    const std::string afm = "1234567834";
    EXPECT_FALSE(checks::CheckAfm(std::string_view(afm).substr(0, 8)));
    EXPECT_TRUE(checks::CheckAfm(std::string_view(afm).substr(0, 9)));

    const std::string amka = "010180123429";
    EXPECT_TRUE(checks::CheckAmka(std::string_view(amka).substr(0, 11)));
    try {
        (void)checks::CheckAmka(std::string_view(amka).substr(0, 4));
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'' is not a valid integer value");
    }

    const std::string iban = "82012345678901234567890120";
    EXPECT_TRUE(checks::CheckIban(std::string_view(iban).substr(0, 25)));
    EXPECT_FALSE(checks::CheckIban(std::string_view(iban).substr(0, 24)));

    const std::string number = "12x70";
    EXPECT_EQ(checks::StrictInteger(std::string_view(number).substr(0, 2)), 12);
    EXPECT_EQ(checks::StrictInteger(std::string_view(number).substr(3, 1)), 7);
    try {
        (void)checks::StrictInteger(std::string_view(number).substr(0, 3));
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
    }
}

}  // namespace
