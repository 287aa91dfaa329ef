// SPDX-License-Identifier: MIT
// The reasons in Greek, from the compiled catalogue of the build tree: LANGUAGE=el under the
// C.UTF-8 locale, which every Debian has, asks gettext for Greek without a Greek locale.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checks/reasons.h"
#include "cli/reason_text.h"
#include "tests/checks/made_reasons.h"

namespace {

using checks::Fault;
using checks_test::Showing;
using checks_test::ZerosLost;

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
    EXPECT_EQ(cli::ReasonText(ZerosLost(8, "094019245", true), true),
              "έχει 8 ψηφία αντί για 9: λείπει ίσως ένα αρχικό μηδέν· με αυτό, το 094019245 έχει "
              "σωστή μορφή");
    EXPECT_EQ(cli::ReasonText(ZerosLost(8, "012345678", false), true),
              "έχει 8 ψηφία αντί για 9: λείπει ίσως ένα αρχικό μηδέν· με αυτό, το 012345678 και "
              "πάλι δεν έχει σωστή μορφή");
    EXPECT_EQ(cli::ReasonText(ZerosLost(7, "009401924", true), true),
              "έχει 7 ψηφία αντί για 9: λείπουν ίσως δύο αρχικά μηδενικά· με αυτά, το 009401924 "
              "έχει σωστή μορφή");
    EXPECT_EQ(cli::ReasonText(ZerosLost(9, "00018012342", false), true),
              "έχει 9 ψηφία αντί για 11: λείπουν ίσως δύο αρχικά μηδενικά· με αυτά, το "
              "00018012342 και πάλι δεν έχει σωστή μορφή");
    EXPECT_EQ(cli::ReasonText(Showing(Fault::kVatPrefix, "\xC5\xCB"), true),
              "αρχίζει με ΕΛ, όπως το ενδοκοινοτικό ΑΦΜ· το --normalise το αφαιρεί");
    EXPECT_EQ(cli::ReasonText(Showing(Fault::kForeignVat, "DE"), true),
              "είναι αριθμός ΦΠΑ άλλης χώρας (DE), όχι ΑΦΜ");
    EXPECT_EQ(cli::ReasonText(Showing(Fault::kSeveralNumbers, "", 3), true),
              "περιέχει 3 αριθμούς αντί για έναν");
    EXPECT_EQ(cli::ReasonText(Showing(Fault::kZeroFraction, ",", 1), true),
              "το υπολογιστικό φύλλο το έκανε αριθμό με δεκαδικό μέρος ,0· το --normalise το "
              "αφαιρεί");
    EXPECT_EQ(cli::ReasonText({Fault::kSeparators}, true),
              "έχει κενά, παύλες ή τελείες ανάμεσα στα ψηφία· το --normalise τα αφαιρεί");
    EXPECT_EQ(cli::ReasonText({Fault::kBlankAround}, true),
              "τα κενά πριν ή μετά τον αριθμό μετατοπίζουν τα ψηφία του· το --normalise τα "
              "αφαιρεί");
    EXPECT_EQ(cli::ReasonText({Fault::kLength, 0, 0, 1, 9}, true), "έχει 1 χαρακτήρα αντί για 9");
    EXPECT_EQ(cli::ReasonText({Fault::kLength, 0, 0, 24, 25}, true),
              "έχει 24 χαρακτήρες αντί για 25");
    EXPECT_EQ(cli::ReasonText({Fault::kNotDigit, 1, '\xC1'}, true),
              "ο χαρακτήρας «Α» στη θέση 1 δεν είναι ψηφίο");
    EXPECT_EQ(cli::ReasonText(Showing(Fault::kCountryCode, "GR"), true),
              "αρχίζει με GR, που δεν πληκτρολογείται· το --normalise το αφαιρεί");
    EXPECT_EQ(cli::ReasonText({Fault::kCheckDigit}, true), "το ψηφίο ελέγχου δεν ταιριάζει");
    EXPECT_EQ(cli::BankText("0212301250000000012300695"),
              "ο κωδικός τράπεζας 123 δεν είναι στον κατάλογο των ελληνικών τραπεζών");
    // Banks' names are Latin in every language.
    EXPECT_EQ(cli::BankText("1601101250000000012300695"), "NATIONAL BANK OF GREECE (ETHNGRAA)");
}

}  // namespace
