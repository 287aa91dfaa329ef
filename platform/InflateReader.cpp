#include "platform/InflateReader.h"

#include <algorithm>
#include <limits>

#include "platform/EFormError.h"

InflateReader::InflateReader(std::string_view compressed) {
    if (compressed.size() < 4) {
        throw EFormError("compressed picture truncated");
    }
    for (int i = 0; i < 4; ++i) {
        size_ = size_ << 8 | static_cast<unsigned char>(compressed[static_cast<std::size_t>(i)]);
    }
    compressed.remove_prefix(4);
    if (compressed.size() > std::numeric_limits<uInt>::max()) {
        throw EFormError("compressed picture too large");
    }
    // zlib reads its input through a pointer to non-const but never writes to it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream_.avail_in = static_cast<uInt>(compressed.size());
    if (inflateInit(&stream_) != Z_OK) {
        throw EFormError("compressed picture: zlib cannot start");
    }
}

InflateReader::~InflateReader() {
    inflateEnd(&stream_);
}

void InflateReader::Read(unsigned char* into, std::size_t count) {
    while (count > 0) {
        const auto chunk =
            static_cast<uInt>(std::min<std::size_t>(count, std::numeric_limits<uInt>::max()));
        stream_.next_out = into;
        stream_.avail_out = chunk;
        const int result = inflate(&stream_, Z_NO_FLUSH);
        const std::size_t produced = chunk - stream_.avail_out;
        // Z_BUF_ERROR: no progress was possible, the input having run out.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            throw EFormError("compressed picture corrupt");
        }
        if (produced == 0) {
            throw EFormError("compressed picture truncated");
        }
        into += produced;
        count -= produced;
    }
}
