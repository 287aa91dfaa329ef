// SPDX-License-Identifier: MIT
// Headings as a user writes them: the key that makes two headings the same, the words that let a
// name find a longer heading, and the kinds by their names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/headings.h"

namespace {

TEST(HeadingKey, SameForTheWaysOfWritingAHeading) {
    const struct {
        std::string heading;
        std::string same;
    } cases[] = {
        // every accented Greek letter, capital and small, and the final sigma
        {"ΆάΈέΉήΊίΪϊΐΌόΎύΫϋΰΏώς", "ααεεηηιιιιιοουυυυυωωσ"},
        {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", "αβγδεζηθικλμνξοπρστυφχψω"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"},
        // the accents as combining marks: tonos, dialytika, both, and the spacing dialytika tonos
        {"Ο\u0301νομα Ι\u0308 υ\u0344 ι\u0385", "ονομαιυι"},
        {"Α.Φ.Μ.", "αφμ"},
        {"\tIBAN\u00A0Δικαιούχου \r", "ibanδικαιουχου"},
        // the names in either alphabet, as whole words
        {"AFM", "ΑΦΜ"},
        {"A.M.K.A.", "Αμκα"},
        {"ΙΒΑΝ", "IBAN"},
        {"ΙΒΑΝ ΔΙΚΑΙΟΎΧΟΥ", "ibanδικαιουχου"},
    };
    for (const auto& [heading, same] : cases) {
        SCOPED_TRACE(heading);
        EXPECT_EQ(cli::HeadingKey(heading), cli::HeadingKey(same));
    }
}

TEST(HeadingKey, DifferentForOtherHeadings) {
    const struct {
        std::string heading;
        std::string other;
    } cases[] = {
        {"ΑΦ", "ΑΦΜ"},
        {"afmx", "αφμx"},  // the names only as words
        {"ibandikaiouxou", "iban δικαιούχου"},
        {"Α-Φ-Μ", "ΑΦΜ"},
        {"\xFF", "\xEF\xBF\xBD"},  // a byte that is not UTF-8, not U+FFFD
        {"\xFF", ""},
        {"\xC1", "\xFF"},
    };
    for (const auto& [heading, other] : cases) {
        SCOPED_TRACE(heading);
        EXPECT_NE(cli::HeadingKey(heading), cli::HeadingKey(other));
    }
}

TEST(HeadingWords, SplitAtBlanksUnderscoresHyphensSlashesAndBrackets) {
    const struct {
        std::string heading;
        std::vector<std::u32string> words;
    } cases[] = {
        {"ΑΦΜ Αναδόχου", {U"αφμ", U"αναδοχου"}},
        {"Α.Φ.Μ. ΔΙΚΑΙΟΥΧΟΥ", {U"αφμ", U"δικαιουχου"}},
        {"ΑΦΜ_ΔΙΚΑΙΟΥΧΟΥ", {U"αφμ", U"δικαιουχου"}},
        {"supplier_afm", {U"supplier", U"αφμ"}},
        {"IBAN (Δικαιούχου)", {U"iban", U"δικαιουχου"}},
        {"ΙΒΑΝ-δικαιούχου", {U"iban", U"δικαιουχου"}},
        {"Α/Α", {U"α", U"α"}},
        {"[ΑΜΚΑ]{x}\u00A0y\tz", {U"αμκα", U"x", U"y", U"z"}},
        {"ΑΦΜ.Εργοδότη", {U"αφμεργοδοτη"}},  // a full stop joins, as in "Α.Φ.Μ."
        {" _ (.) - ", {}},
    };
    for (const auto& [heading, words] : cases) {
        SCOPED_TRACE(heading);
        EXPECT_EQ(cli::HeadingWords(heading), words);
    }
}

TEST(FindColumn, TheSameHeadingElseTheOneThatHoldsTheWords) {
    using Result = cli::ColumnMatch::Result;
    const std::vector<std::string> tender = {"Α/Α", "Επωνυμία", "ΑΦΜ Αναδόχου", "IBAN (Δικαιούχου)",
                                             "Ποσό"};
    const std::vector<std::string> employer = {"ΑΦΜ Εργοδότη", "ΑΦΜ Εργαζομένου", "ΑΦΜ"};
    const std::vector<std::string> twoNumbers = {"ΑΦΜ Εργοδότη", "supplier_afm", "ΑΜΚΑ"};
    const std::vector<std::string> twoSame = {"ΑΦΜ", "Α.Φ.Μ.", "ΑΦΜ Αναδόχου"};
    const std::vector<std::string> joined = {"IBAN_ΔΙΚΑΙΟΥΧΟΥ", "IBANΔικαιούχου"};
    const struct {
        std::string name;
        const std::vector<std::string>& headings;
        Result result;
        std::vector<std::size_t> candidates;
    } cases[] = {
        {"ΑΦΜ", tender, Result::kFound, {2}},
        {"αφμ αναδοχου", tender, Result::kFound, {2}},
        {"ΑΦΜ_ΑΝΑΔΟΧΟΥ", tender, Result::kFound, {2}},
        {"iban", tender, Result::kFound, {3}},
        {"Δικαιούχου", tender, Result::kFound, {3}},
        {"α", tender, Result::kFound, {0}},
        {"Αναδόχου ΑΦΜ", tender, Result::kNone, {}},  // the words in order
        {"ΑΦΜ Δικαιούχου", tender, Result::kNone, {}},
        {"ΑΦ", tender, Result::kNone, {}},  // whole words
        {"..", tender, Result::kNone, {}},
        // the one that is the same heading, among others that hold its words
        {"ΑΦΜ", employer, Result::kFound, {2}},
        {"afm εργοδοτη", employer, Result::kFound, {0}},
        {"ΑΦΜ", twoNumbers, Result::kAmbiguous, {0, 1}},
        {"ΑΦΜ", twoSame, Result::kAmbiguous, {0, 1}},
        // the same heading, words joined without blanks, before one that holds the words
        {"iban δικαιούχου", joined, Result::kFound, {1}},
    };
    for (const auto& [name, headings, result, candidates] : cases) {
        SCOPED_TRACE(name + " among " + testing::PrintToString(headings));
        const cli::ColumnMatch match = cli::FindColumn(name, headings);
        EXPECT_EQ(match.result, result);
        EXPECT_EQ(match.candidates, candidates);
        if (result == Result::kFound) {
            EXPECT_EQ(match.index, candidates.front());
        }
    }
}

TEST(KindNamed, EitherAlphabetAnyCaseDotsOrNot) {
    using cli::Kind;
    const struct {
        std::string name;
        std::optional<Kind> kind;
    } cases[] = {
        {"afm", Kind::kAfm},
        {"AFM", Kind::kAfm},
        {"ΑΦΜ", Kind::kAfm},
        {"Α.Φ.Μ.", Kind::kAfm},
        {"αφμ", Kind::kAfm},
        {"A.F.M.", Kind::kAfm},
        {"amka", Kind::kAmka},
        {"ΑΜΚΑ", Kind::kAmka},
        {"Α.Μ.Κ.Α.", Kind::kAmka},
        {"iban", Kind::kIban},
        {"IBAN", Kind::kIban},
        {"ΙΒΑΝ", Kind::kIban},  // in Greek capitals
        {"ιβαν", Kind::kIban},
        {"afn", std::nullopt},
        {"ΑΦ", std::nullopt},
        {"afmx", std::nullopt},
        {"ΑΦΜ Αναδόχου", std::nullopt},
        {"ΑΦΜ/ΑΜΚΑ", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cli::KindNamed(name), kind);
    }
}

TEST(KindColumns, EachColumnThatHoldsTheWordOfOneKind) {
    using cli::Kind;
    const std::vector<std::string> headings = {
        "Α/Α",      "Α.Φ.Μ.",    "ΑΦΜ Αναδόχου", "supplier_afm", "IBAN Δικαιούχου",
        "ΑΦΜ/ΑΜΚΑ", "Α.Μ.Κ.Α.",  "ΑΦΜ/AFM",      "ΙΒΑΝ",         "ΑΦΜx",
        "Ποσό",     "AMKA-IBAN",
    };
    const std::vector<std::pair<std::size_t, Kind>> kinds = {
        {1, Kind::kAfm},  {2, Kind::kAfm}, {3, Kind::kAfm},  {4, Kind::kIban},
        {6, Kind::kAmka}, {7, Kind::kAfm}, {8, Kind::kIban},
    };
    EXPECT_EQ(cli::KindColumns(headings), kinds);
}

}  // namespace
