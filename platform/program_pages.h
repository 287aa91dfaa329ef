// Σελίδες μνήμης (memory pages) of the program's own read-only data, such as its compiled-in
// resources: the system reads them in from the program's file as they are touched, and they
// count towards the process's resident memory until it lets them go.
#pragma once

#include <cstddef>
#include <string_view>

class ProgramPages {
public:
    // `bytes` must outlive this. Releasing does anything only when `bytes` lie wholly in a
    // read-only segment of the program or of a library that it has loaded.
    explicit ProgramPages(std::string_view bytes) noexcept;

    // Lets the whole pages among the first `count` bytes leave the process's resident memory.
    // Touched again, they are read in again from the file, unchanged. Never fails.
    void ReleaseFirst(std::size_t count) const noexcept;

private:
    std::string_view bytes_;
    bool releasable_ = false;
};
