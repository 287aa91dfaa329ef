// SPDX-License-Identifier: MIT
// The libFuzzer target for the workbook readers: each input is a file that the command would
// open as a workbook, read as the table mode reads it, to its end or through its first MiB.
// Whatever its bytes, the reading ends, with the table or with a message, within the bounds of
// its memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("workbook", MFD_CLOEXEC);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) {
        __builtin_trap();
    }
    // The sheet by its number, as --sheet 2 names it, when the input's last byte is odd.
    const std::string sheet = size > 0 && (data[size - 1] & 1) != 0 ? "2" : "";
    std::string error;
    if (const std::unique_ptr<cli::Workbook> workbook = cli::Workbook::Open(fd, sheet, error)) {
        static char block[64 << 10];
        long count = 0;
        // Its first MiB: a sheet of many rows, as a repeat count makes one, takes time, not
        // other paths.
        long read = 0;
        while (read < (1 << 20) && (count = workbook->Read(block, sizeof block)) > 0) {
            read += count;
            // The row of a line is asked as the findings ask it.
            static_cast<void>(workbook->RowOf(workbook->FirstRow()));
        }
        if (count < 0 && workbook->Error().empty()) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    close(fd);
    return 0;
}
