#include "platform/program_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
};

// Whether the range lies in a segment that is loaded from the file and never written: pages of
// any other memory would lose their contents if dropped.
int InReadOnlySegment(dl_phdr_info* info, std::size_t, void* data) {
    const auto* range = static_cast<const Range*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) {
            continue;
        }
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (range->begin >= start && range->end <= start + segment.p_filesz) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

ProgramPages::ProgramPages(std::string_view bytes) noexcept : bytes_(bytes) {
    Range range{reinterpret_cast<std::uintptr_t>(bytes.data()),
                reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()};
    releasable_ = !bytes.empty() && dl_iterate_phdr(InReadOnlySegment, &range) != 0;
}

void ProgramPages::ReleaseFirst(std::size_t count) const noexcept {
    if (!releasable_) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto data = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // Only pages that lie wholly within the bytes.
    const std::uintptr_t begin = (data + page - 1) / page * page;
    const std::uintptr_t end = (data + std::min(count, bytes_.size())) / page * page;
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}
