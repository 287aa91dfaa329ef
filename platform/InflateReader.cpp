/*
 * Reads a zlib-compressed resource a piece at a time. The constructor takes the 4-byte big-endian
 * size prefix and points zlib at the rest of the view. Each Read then calls inflate into the
 * caller's buffer until exactly the requested bytes have come out. zlib's state lives in a heap
 * Stream owned by the reader, started by inflateInit and released by inflateEnd in the destructor.
 * The input is handed to zlib once and never refilled, so the view must stay valid across every
 * Read.
 */
#include "platform/InflateReader.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/EFormError.h"

struct InflateReader::Stream {
    z_stream zlib{};
};

InflateReader::InflateReader(std::string_view compressed) : stream_(std::make_unique<Stream>()) {
    if (compressed.size() < 4) {
        throw EFormError("compressed picture truncated");
    }
    for (int i = 0; i < 4; ++i) {
        // Big-endian: the bytes 00 00 01 02 give ((0<<8|0)<<8|1)<<8|2 = 258.
        size_ = size_ << 8 | static_cast<unsigned char>(compressed[static_cast<std::size_t>(i)]);
    }
    compressed.remove_prefix(4);
    // avail_in is a uInt, so all the remaining input must fit in it, since it is given to zlib
    // only this once.
    if (compressed.size() > std::numeric_limits<uInt>::max()) {
        throw EFormError("compressed picture too large");
    }
    z_stream& zlib = stream_->zlib;
    // zlib reads its input through a pointer to non-const but never writes to it.
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    zlib.avail_in = static_cast<uInt>(compressed.size());
    if (inflateInit(&zlib) != Z_OK) {
        throw EFormError("compressed picture: zlib cannot start");
    }
}

InflateReader::~InflateReader() {
    inflateEnd(&stream_->zlib);
}

void InflateReader::Read(unsigned char* into, std::size_t count) {
    z_stream& zlib = stream_->zlib;
    while (count > 0) {
        // Asks for at most uInt's maximum per call, so a count above it is inflated over several
        // passes.
        const auto chunk =
            static_cast<uInt>(std::min<std::size_t>(count, std::numeric_limits<uInt>::max()));
        zlib.next_out = into;
        zlib.avail_out = chunk;
        const int result = inflate(&zlib, Z_NO_FLUSH);
        const std::size_t produced = chunk - zlib.avail_out;
        // Z_BUF_ERROR: no progress was possible, the input having run out.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            throw EFormError("compressed picture corrupt");
        }
        // No error and no output means the input ran out before count bytes were produced, which
        // Z_STREAM_END reached early also leads to.
        if (produced == 0) {
            throw EFormError("compressed picture truncated");
        }
        into += produced;
        count -= produced;
    }
}
