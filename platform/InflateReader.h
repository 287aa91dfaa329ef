// Αποσυμπίεση (inflating): reads a resource that Qt's resource compiler stored zlib-compressed,
// front to back, without inflating the whole of it into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class InflateReader {
public:
    // `compressed` is the resource's data as stored: the uncompressed size as a 32-bit
    // big-endian number, then a zlib stream. It must outlive the reader. Throws EFormError
    // when it is shorter than the size field or zlib cannot start.
    explicit InflateReader(std::string_view compressed);
    InflateReader(const InflateReader&) = delete;
    InflateReader& operator=(const InflateReader&) = delete;
    ~InflateReader();

    // The uncompressed size in bytes, as the size field gives it.
    [[nodiscard]] std::uint64_t Size() const { return size_; }

    // Inflates the next `count` bytes into `into`. Throws EFormError when the stream ends early
    // or is corrupt.
    void Read(unsigned char* into, std::size_t count);

private:
    struct Stream;  // zlib's state, kept out of this header as zlib is the library's own
    std::unique_ptr<Stream> stream_;
    std::uint64_t size_ = 0;
};
