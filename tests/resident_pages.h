// How many of the memory pages within a stretch of the process's memory are resident, read from
// /proc/self/pagemap (bit 63 of each page's entry), for the tests of what the program lets go.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The whole pages within [data, data + size) that are resident; -1 when pagemap cannot be read.
inline long ResidentPages(const void* data, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page;
    std::FILE* map = std::fopen("/proc/self/pagemap", "rb");
    if (map == nullptr) {
        return -1;
    }
    long resident = 0;
    for (std::uintptr_t p = begin; p < end; ++p) {
        std::uint64_t entry = 0;
        if (std::fseek(map, static_cast<long>(p * sizeof entry), SEEK_SET) != 0 ||
            std::fread(&entry, sizeof entry, 1, map) != 1) {
            resident = -1;
            break;
        }
        resident += static_cast<long>(entry >> 63);
    }
    std::fclose(map);
    return resident;
}
