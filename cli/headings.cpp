// SPDX-License-Identifier: MIT
#include "cli/headings.h"

#include <algorithm>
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

// The identifiers' names: the word of each kind, as words hold it, and as it is spelt in the other
// alphabet.
constexpr struct {
    Kind kind;
    std::u32string_view word;
    std::u32string_view otherAlphabet;
} kKindWords[] = {
    {Kind::kAfm, U"αφμ", U"afm"},
    {Kind::kAmka, U"αμκα", U"amka"},
    {Kind::kIban, U"iban", U"ιβαν"},
};

// The words of `heading` between the characters for which `breaks` holds, each folded and in the
// alphabet in which words hold the names; a word of full stops and accents alone is none.
template <typename Breaks>
std::vector<std::u32string> WordsBetween(std::string_view heading, Breaks breaks) {
    std::vector<std::u32string> words;
    std::u32string word;
    const auto endWord = [&words, &word] {
        for (const auto& name : kKindWords) {
            if (word == name.otherAlphabet) {
                word = name.word;
            }
        }
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
        word.clear();
    };
    for (const char32_t c : Decoded(heading)) {
        if (breaks(c)) {
            endWord();
        } else if (c != U'.' && !IsAccent(c)) {
            word += Folded(c);
        }
    }
    endWord();
    return words;
}

bool IsWordBreak(char32_t c) {
    return IsBlank(c) || std::u32string_view(U"_-/()[]{}").find(c) != std::u32string_view::npos;
}

std::optional<Kind> KindOfWord(std::u32string_view word) {
    for (const auto& name : kKindWords) {
        if (word == name.word) {
            return name.kind;
        }
    }
    return std::nullopt;
}

}  // namespace

std::u32string HeadingKey(std::string_view heading) {
    std::u32string key;
    for (const std::u32string& word : WordsBetween(heading, IsBlank)) {
        key += word;
    }
    return key;
}

std::vector<std::u32string> HeadingWords(std::string_view heading) {
    return WordsBetween(heading, IsWordBreak);
}

ColumnMatch FindColumn(std::string_view name, std::span<const std::string> headings) {
    const std::u32string key = HeadingKey(name);
    const std::vector<std::u32string> words = HeadingWords(name);
    std::vector<std::size_t> same;
    std::vector<std::size_t> holding;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (HeadingKey(headings[i]) == key) {
            same.push_back(i);
            continue;
        }
        const std::vector<std::u32string> held = HeadingWords(headings[i]);
        // A name of no words is held by none.
        if (!words.empty() &&
            std::search(held.begin(), held.end(), words.begin(), words.end()) != held.end()) {
            holding.push_back(i);
        }
    }
    ColumnMatch match;
    match.candidates = same.empty() ? std::move(holding) : std::move(same);
    if (match.candidates.size() == 1) {
        match.result = ColumnMatch::Result::kFound;
        match.index = match.candidates.front();
    } else if (match.candidates.size() > 1) {
        match.result = ColumnMatch::Result::kAmbiguous;
    }
    return match;
}

std::optional<Kind> KindNamed(std::string_view name) {
    const std::vector<std::u32string> words = HeadingWords(name);
    return words.size() == 1 ? KindOfWord(words.front()) : std::nullopt;
}

std::vector<std::pair<std::size_t, Kind>> KindColumns(std::span<const std::string> headings) {
    std::vector<std::pair<std::size_t, Kind>> columns;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        std::optional<Kind> kind;
        bool twoKinds = false;
        for (const std::u32string& word : HeadingWords(headings[i])) {
            if (const std::optional<Kind> named = KindOfWord(word)) {
                twoKinds = twoKinds || (kind && *kind != *named);
                kind = named;
            }
        }
        if (kind && !twoKinds) {
            columns.emplace_back(i, *kind);
        }
    }
    return columns;
}

}  // namespace cli
