// SPDX-License-Identifier: MIT
#include "cli/headings.h"

#include <utility>

#include "codepage/utf8.h"

namespace cli {

namespace {

// The characters of `utf8`; a byte that begins no well-formed sequence is one of its own, as
// U+FFFD would be, but distinct from it.
std::u32string Decoded(std::string_view utf8) {
    std::u32string text;
    while (!utf8.empty()) {
        const std::size_t length = codepage::WellFormedLength(utf8);
        const auto first = static_cast<unsigned char>(utf8[0]);
        if (length == 0) {
            text += static_cast<char32_t>(0xDC00 + first);  // as Python's surrogate escapes
            utf8.remove_prefix(1);
            continue;
        }
        char32_t c = codepage::LeadOf(first).bits;
        for (std::size_t i = 1; i < length; ++i) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        }
        text += c;
        utf8.remove_prefix(length);
    }
    return text;
}

bool IsBlank(char32_t c) {
    return c <= 0x20 || c == 0xA0;
}

// The tonos, dialytika and both on Greek letters, as combining marks.
bool IsAccent(char32_t c) {
    return c == 0x0301 || c == 0x0308 || c == 0x0344 || c == 0x0385;
}

// The Greek letters with a tonos or dialytika, capital or small, and the final sigma, each with
// the small letter it is read as.
constexpr std::pair<char32_t, char32_t> kFoldedLetters[] = {
    {U'Ά', U'α'}, {U'ά', U'α'}, {U'Έ', U'ε'}, {U'έ', U'ε'}, {U'Ή', U'η'}, {U'ή', U'η'},
    {U'Ί', U'ι'}, {U'ί', U'ι'}, {U'Ϊ', U'ι'}, {U'ϊ', U'ι'}, {U'ΐ', U'ι'}, {U'Ό', U'ο'},
    {U'ό', U'ο'}, {U'Ύ', U'υ'}, {U'ύ', U'υ'}, {U'Ϋ', U'υ'}, {U'ϋ', U'υ'}, {U'ΰ', U'υ'},
    {U'Ώ', U'ω'}, {U'ώ', U'ω'}, {U'ς', U'σ'},
};

// `c` in small letters and without its accent.
char32_t Folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    for (const auto& [letter, folded] : kFoldedLetters) {
        if (c == letter) {
            return folded;
        }
    }
    if (c >= U'Α' && c <= U'Ω') {
        return c - U'Α' + U'α';
    }
    return c;
}

// The identifiers' names in the one alphabet in which keys hold them.
std::u32string Spelt(std::u32string word) {
    if (word == U"afm") {
        return U"αφμ";
    }
    if (word == U"amka") {
        return U"αμκα";
    }
    if (word == U"ιβαν") {
        return U"iban";
    }
    return word;
}

}  // namespace

std::u32string HeadingKey(std::string_view heading) {
    std::u32string key;
    std::u32string word;
    const auto endWord = [&key, &word] {
        key += Spelt(word);
        word.clear();
    };
    for (const char32_t c : Decoded(heading)) {
        if (IsBlank(c)) {
            endWord();
        } else if (c != U'.' && !IsAccent(c)) {
            word += Folded(c);
        }
    }
    endWord();
    return key;
}

}  // namespace cli
