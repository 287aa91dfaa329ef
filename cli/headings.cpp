// SPDX-License-Identifier: MIT
#include "cli/headings.h"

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

// `c` in small letters and without its accent.
char32_t Folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    switch (c) {
        case U'Ά':
        case U'ά':
            return U'α';
        case U'Έ':
        case U'έ':
            return U'ε';
        case U'Ή':
        case U'ή':
            return U'η';
        case U'Ί':
        case U'ί':
        case U'Ϊ':
        case U'ϊ':
        case U'ΐ':
            return U'ι';
        case U'Ό':
        case U'ό':
            return U'ο';
        case U'Ύ':
        case U'ύ':
        case U'Ϋ':
        case U'ϋ':
        case U'ΰ':
            return U'υ';
        case U'Ώ':
        case U'ώ':
            return U'ω';
        case U'ς':
            return U'σ';
        default:
            break;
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
