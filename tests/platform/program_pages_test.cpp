// Letting go of the pages of the program's read-only data: only those pages leave resident
// memory, and their bytes read back unchanged; memory of any other kind is left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/program_pages.h"
#include "tests/resident_pages.h"

namespace {

constexpr std::size_t kPage = 4096;

// Four pages of the program's read-only data, with a pattern to check them by.
alignas(kPage) constexpr std::array<unsigned char, 4 * kPage> kData = [] {
    std::array<unsigned char, 4 * kPage> data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return data;
}();

std::string_view View(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool Resident(const void* address) {
    const long resident = ResidentPages(address, kPage);
    EXPECT_GE(resident, 0) << "cannot read /proc/self/pagemap";
    return resident == 1;
}

unsigned Sum(const unsigned char* data, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += static_cast<volatile const unsigned char*>(data)[i];
    }
    return sum;
}

TEST(ProgramPages, LetsGoOfWholePagesOfReadOnlyDataThatReadBackUnchanged) {
    ASSERT_EQ(sysconf(_SC_PAGESIZE), static_cast<long>(kPage));
    const unsigned sum = Sum(kData.data(), kData.size());
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(Resident(kData.data() + i * kPage)) << i;
    }
    // From the middle of the first page: the first page is not wholly within the bytes, and of
    // the first 2.5 pages' worth only the second and third pages are whole.
    const ProgramPages pages(View(kData.data() + kPage / 2, kData.size() - kPage / 2));
    pages.ReleaseFirst(kPage * 5 / 2);
    EXPECT_TRUE(Resident(kData.data()));
    EXPECT_FALSE(Resident(kData.data() + kPage));
    EXPECT_FALSE(Resident(kData.data() + 2 * kPage));
    EXPECT_TRUE(Resident(kData.data() + 3 * kPage));
    EXPECT_EQ(Sum(kData.data(), kData.size()), sum);
    EXPECT_EQ(kData[kPage + 1], static_cast<unsigned char>((kPage + 1) * 7 + 3));
}

TEST(ProgramPages, LeavesOtherMemoryAlone) {
    // Writable memory, on the heap and among the program's data, would lose its bytes.
    static std::array<unsigned char, 4 * kPage> writable;
    std::string heap(4 * kPage, 'x');
    writable.fill('y');
    for (const std::string_view bytes :
         {std::string_view(heap), View(writable.data(), writable.size())}) {
        ProgramPages(bytes).ReleaseFirst(bytes.size());
        EXPECT_EQ(bytes.find_first_not_of(bytes[0]), std::string_view::npos);
    }
    EXPECT_EQ(heap, std::string(4 * kPage, 'x'));
}

}  // namespace
