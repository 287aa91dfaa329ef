// Entpacken (inflating): reads a resource that Qt's resource compiler stored zlib-compressed,
// front to back, without inflating the whole of it into memory.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/BmpDecoder.h"

class InflateReader : public BmpReader {
public:
    // `compressed` is the resource's data as stored: the uncompressed size as a 32-bit
    // big-endian number, then a zlib stream. It must outlive the reader. Throws EFormError
    // when it is shorter than the size field or zlib cannot start.
    explicit InflateReader(std::string_view compressed);
    InflateReader(const InflateReader&) = delete;
    InflateReader& operator=(const InflateReader&) = delete;
    ~InflateReader() override;

    [[nodiscard]] std::uint64_t Size() const override { return size_; }
    // Throws EFormError when the stream ends early or is corrupt.
    void Read(unsigned char* into, std::size_t count) override;

private:
    z_stream stream_{};
    std::uint64_t size_ = 0;
};
