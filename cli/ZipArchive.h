// SPDX-License-Identifier: MIT
// The zip container of a workbook, read with minizip over an open file, and each of its parts
// unpacked as a stream, so that a sheet of any size takes a block of memory. A part that would
// unpack far past what workbooks hold, by its ratio to its packed size or by its size alone, is
// refused before a byte is unpacked, even where a stream could get through it, since its time is
// the user's; one whose bytes run past what its entry claims fails its CRC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cli {

class ZipArchive {
public:
    // The most bytes that a part unpacks to, and the most times its packed size, past 1 MiB.
    static constexpr std::uint64_t kMostUnpacked = std::uint64_t{4} << 30;
    static constexpr std::uint64_t kMostRatio = 200;

    // Opens the archive in `fd`, which must be a file that can be read at any offset; null, with
    // `error` saying why, when it is none.
    static std::unique_ptr<ZipArchive> Open(int fd, std::string& error);
    // Reads `size` bytes of `fd` at `offset`, whatever the file's own offset: their count, or -1.
    static long ReadAt(int fd, std::uint64_t offset, char* bytes, std::size_t size);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether the archive holds the part `name`, whatever its case.
    [[nodiscard]] bool Has(std::string_view name);

    // The part being read, one at a time.
    class Part {
    public:
        ~Part();
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;
        // Unpacks its next bytes into `bytes`: their count, 0 at its end, -1 when it cannot be
        // read, with Error() saying why.
        long Read(char* bytes, std::size_t size);
        [[nodiscard]] const std::string& Error() const noexcept { return error_; }
        [[nodiscard]] std::uint64_t UnpackedSize() const noexcept { return unpacked_; }
        // The share of its packed bytes read so far, for a progress shown.
        [[nodiscard]] std::uint64_t PackedRead() const noexcept;
        [[nodiscard]] std::uint64_t PackedSize() const noexcept { return packed_; }

    private:
        friend class ZipArchive;
        Part(ZipArchive& archive, std::string name, std::uint64_t packed, std::uint64_t unpacked)
            : archive_(archive), name_(std::move(name)), packed_(packed), unpacked_(unpacked) {}
        ZipArchive& archive_;
        std::string name_;
        std::uint64_t packed_;
        std::uint64_t unpacked_;
        std::uint64_t read_ = 0;
        bool open_ = true;
        std::string error_;
    };

    // Opens the part `name` for reading; null, with `error` saying why, when it is missing or
    // cannot be read.
    std::unique_ptr<Part> OpenPart(std::string_view name, std::string& error);

    // Reads the whole part `name`, at most `most` bytes, into `text`; false, with `error`, when
    // it cannot be.
    bool ReadPart(std::string_view name, std::size_t most, std::string& text, std::string& error);

private:
    explicit ZipArchive(void* zip) : zip_(zip) {}
    void* zip_;
};

}  // namespace cli
