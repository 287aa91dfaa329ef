// No check allocates on the heap: this program replaces the global
// operator new with one that counts its calls, and watches the count around
// every check of many texts. Only the error path, which builds its message,
// may allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "sample_texts.h"
#include "test_text.h"

namespace {

std::atomic<long> news{0};

// Where the results go, so that no call can be left out.
volatile bool sink = false;

}  // namespace

void* operator new(std::size_t size) {
    news.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using checks::EConvertError;
using checks_test::Shown;

TEST(Allocation, TheCounterSeesTheErrorPathsMessage) {
    const long before = news.load();
    EXPECT_THROW((void)checks::StrictInteger("1x"), EConvertError);
    EXPECT_GT(news.load(), before);
}

TEST(Allocation, NoCheckAllocates) {
    const std::vector<std::string> samples = checks_test::SampleTexts();
    for (const std::string& sample : samples) {
        const long before = news.load();
        for (int round = 0; round < 100; ++round) {
            const int size = static_cast<int>(sample.size());
            sink = checks::CheckAfm(sample);
            sink = checks::CheckIban(sample);
            sink = checks::LenientAfm(sample);
            sink = checks::LenientIban(sample);
            sink = checks::StripBlanks(sample).empty();
            sink = checks::Piece(sample, size, 2).empty();
            sink = checks::DigitValue(sample, size) == 1;
        }
        EXPECT_EQ(news.load(), before) << Shown(sample);
    }
}

TEST(Allocation, NoAmkaVerdictOrIntegerAllocates) {
    const std::vector<std::string> samples = checks_test::SampleTexts();
    int verdicts = 0;
    int integers = 0;
    for (const std::string& sample : samples) {
        try {
            const long before = news.load();
            const bool verdict = checks::CheckAmka(sample) && checks::LenientAmka(sample);
            const long after = news.load();
            EXPECT_EQ(after, before) << Shown(sample) << " gave " << verdict;
            ++verdicts;
        } catch (const EConvertError&) {
        }
        try {
            const long before = news.load();
            const std::int32_t value = checks::StrictInteger(sample);
            const long after = news.load();
            EXPECT_EQ(after, before) << Shown(sample) << " gave " << value;
            ++integers;
        } catch (const EConvertError&) {
        }
    }
    // Enough of the samples must reach a verdict for the test to mean much.
    EXPECT_GT(verdicts, 20);
    EXPECT_GT(integers, 10);
}

}  // namespace
