// SPDX-License-Identifier: MIT
// The reasons in Greek, from the compiled catalogue of the build tree: LANGUAGE=el under the
// C.UTF-8 locale, which every Debian has, asks gettext for Greek without a Greek locale.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "checks/reasons.h"
#include "cli/reason_text.h"

namespace {

using checks::Fault;

class ReasonTextGreek : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("LANGUAGE", "el", 1);
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        bindtextdomain(ELEGXOI_TEXT_DOMAIN, ELEGXOI_LOCALE_DIR);
        bind_textdomain_codeset(ELEGXOI_TEXT_DOMAIN, "UTF-8");
        textdomain(ELEGXOI_TEXT_DOMAIN);
    }
};

TEST_F(ReasonTextGreek, AsTheWindowsUsersSayIt) {
    EXPECT_EQ(cli::ReasonText({Fault::kLeadingZeroLost, 0, 0, 8, 9}, true),
              "έχει 8 ψηφία αντί για 9: λείπει ίσως ένα αρχικό μηδέν");
    EXPECT_EQ(cli::ReasonText({Fault::kLength, 0, 0, 1, 9}, true), "έχει 1 χαρακτήρα αντί για 9");
    EXPECT_EQ(cli::ReasonText({Fault::kLength, 0, 0, 24, 25}, true),
              "έχει 24 χαρακτήρες αντί για 25");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 1, '\xC1'}, true),
              "ο χαρακτήρας «Α» στη θέση 1 δεν είναι ψηφίο");
    EXPECT_EQ(cli::ReasonText({Fault::kCountryCode}, true),
              "αρχίζει με GR, που δεν πληκτρολογείται· το --normalise το αφαιρεί");
    EXPECT_EQ(cli::ReasonText({Fault::kCheckDigit}, true), "το ψηφίο ελέγχου δεν ταιριάζει");
    EXPECT_EQ(cli::BankText("0212301250000000012300695"),
              "ο κωδικός τράπεζας 123 δεν είναι στον κατάλογο των ελληνικών τραπεζών");
    // Banks' names are Latin in every language.
    EXPECT_EQ(cli::BankText("1601101250000000012300695"), "NATIONAL BANK OF GREECE (ETHNGRAA)");
}

}  // namespace
