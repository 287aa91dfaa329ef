#include "cli/LineJudge.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/LineReader.h"

namespace cli {

namespace {

#if defined(__SSE2__)
// The line ends among the kScanned bytes at `bytes`, bit i for byte i.
constexpr std::size_t kScanned = 16;
constexpr int kBitsPerByte = 1;

std::uint64_t LineEnds(const char* bytes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i line_ends = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(line_ends));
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
    well_formed = 0;
    not_well_formed = 0;
    errors = 0;
    entries.clear();
}

LineJudge::LineJudge(Check check, bool all, bool utf8)
    : check_(check),
      all_(all),
      utf8_(utf8),
      converted_(new char[LineReader::kBufferSize + codepage::Utf8ToWindows1253::kMaxHeld]) {}

inline void LineJudge::Judge(checks::CheckText text, Judgement& judgement) {
    const std::uint64_t index = judgement.lines++;
    try {
        if (check_(text)) {
            ++judgement.well_formed;
            if (all_) {
                judgement.entries.push_back({index, Judgement::Outcome::kWellFormed, {}});
            }
        } else {
            ++judgement.not_well_formed;
            judgement.entries.push_back({index, Judgement::Outcome::kNotWellFormed, {}});
        }
    } catch (const checks::EConvertError& error) {
        ++judgement.errors;
        judgement.entries.push_back(
            {index, Judgement::Outcome::kError, std::string(error.Message())});
    }
}

void LineJudge::JudgeLines(std::string_view lines, Judgement& judgement) {
    static_assert(LineReader::kPadding >= kScanned);
    const bool convert = utf8_ && !IsAscii(lines);
    // kScanned bytes at a time, into the bytes after the end, whose bits are dropped.
    const char* start = lines.data();
    const char* const end = start + lines.size();
    for (const char* block = start; block < end; block += kScanned) {
        std::uint64_t line_ends = LineEnds(block);
        if (static_cast<std::size_t>(end - block) < kScanned) {
            line_ends &= (std::uint64_t{1} << (kBitsPerByte * (end - block))) - 1;
        }
        for (; line_ends != 0; line_ends &= line_ends - 1) {
            const char* const line_end = block + std::countr_zero(line_ends) / kBitsPerByte;
            const std::string_view text =
                WithoutCr({start, static_cast<std::size_t>(line_end - start)});
            Judge(convert ? Converted(text) : text, judgement);
            start = line_end + 1;
        }
    }
}

void LineJudge::JudgeLine(std::string_view text, Judgement& judgement) {
    JudgeText(utf8_ ? Converted(text) : text, judgement);
}

void LineJudge::JudgeText(checks::CheckText text, Judgement& judgement) {
    Judge(text, judgement);
}

std::string_view LineJudge::Converted(std::string_view line) {
    char* const out = converted_.get();
    std::size_t size = converter_.Convert(line, out);
    size += converter_.Finish(out + size);
    return {out, size};
}

}  // namespace cli
