#include "cli/LineJudge.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/AfmLine.h"
#include "cli/IbanLine.h"
#include "cli/LineReader.h"

namespace cli {

namespace {

#if defined(__SSE2__)
// The line ends among the kScanned bytes at `bytes`, bit i for byte i.
constexpr std::size_t kScanned = 16;
constexpr int kBitsPerByte = 1;

std::uint64_t LineEnds(const char* bytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i lineEnds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(lineEnds));
}
#else
// The line ends among the kScanned bytes at `bytes`, bit 8 * i + 7 for byte i; exact, since no
// carry crosses from one byte into the next.
constexpr std::size_t kScanned = 8;
constexpr int kBitsPerByte = 8;

std::uint64_t LineEnds(const char* bytes) {
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}
#endif

// The first line end at or after `bytes`, which must come before the padding after the run.
const char* LineEnd(const char* bytes) {
    for (;; bytes += kScanned) {
        const std::uint64_t lineEnds = LineEnds(bytes);
        if (lineEnds != 0) {
            return bytes + std::countr_zero(lineEnds) / kBitsPerByte;
        }
    }
}

// For the kinds whose lines all go to the check.
struct NoFastLine {
    static constexpr std::size_t kSize = 0;
    static constexpr std::size_t kRead = 0;
};

bool IsAscii(std::string_view bytes) {
    // Four words at a time: most input is ASCII throughout.
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 32 <= bytes.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes.data() + i, 32);
        any |= words[0] | words[1] | words[2] | words[3];
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        any |= word;
    }
    for (; i < bytes.size(); ++i) {
        any |= static_cast<std::uint8_t>(bytes[i]);
    }
    return (any & 0x8080808080808080u) == 0;
}

}  // namespace

void Judgement::Clear() {
    lines = 0;
    wellFormed = 0;
    notWellFormed = 0;
    errors = 0;
    entries.clear();
}

LineJudge::LineJudge(Kind kind, bool all, bool utf8)
    : kind_(kind),
      all_(all),
      utf8_(utf8),
      converted_(new char[LineReader::kBufferSize + codepage::Utf8ToWindows1253::kMaxHeld]) {}

template <Check kCheck>
inline void LineJudge::Judge(checks::CheckText text, std::uint64_t index, Judgement& judgement) {
    try {
        if (kCheck(text)) {
            ++judgement.wellFormed;
            if (all_) {
                judgement.entries.push_back({index, Judgement::Outcome::kWellFormed, {}});
            }
        } else {
            ++judgement.notWellFormed;
            judgement.entries.push_back({index, Judgement::Outcome::kNotWellFormed, {}});
        }
    } catch (const checks::EConvertError& error) {
        ++judgement.errors;
        judgement.entries.push_back(
            {index, Judgement::Outcome::kError, std::string(error.Message())});
    }
}

template <Check kCheck, class FastLine>
void LineJudge::JudgeLinesWith(std::string_view lines, Judgement& judgement) {
    static_assert(LineReader::kPadding >= kScanned);
    static_assert(LineReader::kPadding >= FastLine::kRead - FastLine::kSize);
    const bool all = all_;
    // Whether the lines need converting: known from the first line that goes to the check, since
    // a line that FastLine takes is ASCII, the same in either encoding.
    bool convert = false;
    bool convertKnown = !utf8_;
    const char* start = lines.data();
    const char* const end = start + lines.size();
    // A line may be taken by FastLine if it starts before this.
    const char* fastEnd = start;
    if constexpr (FastLine::kSize != 0) {
        if (lines.size() >= FastLine::kSize) {
            fastEnd = end - (FastLine::kSize - 1);
        }
    }
    const std::uint64_t first = judgement.lines;
    std::uint64_t index = first;
    std::uint64_t checked = 0;  // the lines that went to the check
    while (start != end) {
        if constexpr (FastLine::kSize != 0) {
            // The lines that FastLine takes, in a loop of their own.
            const char* const taken = start;
            for (; start < fastEnd && FastLine::WellFormed(start); start += FastLine::kSize) {
                if (all) {
                    judgement.entries.push_back(
                        {index + static_cast<std::size_t>(start - taken) / FastLine::kSize,
                         Judgement::Outcome::kWellFormed,
                         {}});
                }
            }
            index += static_cast<std::size_t>(start - taken) / FastLine::kSize;
            if (start == end) {
                break;
            }
        }
        if (!convertKnown) {
            convert = !IsAscii({start, static_cast<std::size_t>(end - start)});
            convertKnown = true;
        }
        // `lines` ends in a line end, so one comes before the padding.
        const char* const lineEnd = LineEnd(start);
        const std::string_view text = WithoutCr({start, static_cast<std::size_t>(lineEnd - start)});
        Judge<kCheck>(convert ? Converted(text) : text, index++, judgement);
        ++checked;
        start = lineEnd + 1;
    }
    judgement.lines = index;
    judgement.wellFormed += index - first - checked;
}

void LineJudge::JudgeLines(std::string_view lines, Judgement& judgement) {
    switch (kind_) {
        case Kind::kAfm:
            JudgeLinesWith<checks::CheckAfm, AfmLine>(lines, judgement);
            return;
        case Kind::kAmka:
            JudgeLinesWith<checks::CheckAmka, NoFastLine>(lines, judgement);
            return;
        case Kind::kIban:
            JudgeLinesWith<checks::CheckIban, IbanLine>(lines, judgement);
            return;
    }
}

void LineJudge::JudgeLine(std::string_view text, Judgement& judgement) {
    JudgeText(utf8_ ? Converted(text) : text, judgement);
}

void LineJudge::JudgeText(checks::CheckText text, Judgement& judgement) {
    const std::uint64_t index = judgement.lines++;
    switch (kind_) {
        case Kind::kAfm:
            Judge<checks::CheckAfm>(text, index, judgement);
            return;
        case Kind::kAmka:
            Judge<checks::CheckAmka>(text, index, judgement);
            return;
        case Kind::kIban:
            Judge<checks::CheckIban>(text, index, judgement);
            return;
    }
}

std::string_view LineJudge::Converted(std::string_view line) {
    char* const out = converted_.get();
    std::size_t size = converter_.Convert(line, out);
    size += converter_.Finish(out + size);
    return {out, size};
}

}  // namespace cli
