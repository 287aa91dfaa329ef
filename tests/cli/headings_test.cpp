// SPDX-License-Identifier: MIT
// Headings as a user writes them: the key that makes two headings the same.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
