// SPDX-License-Identifier: MIT
#include "platform/pictures/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/EFormError.h"

namespace {

// libjpeg's default error handler ends the process; this one jumps back to Run() instead.
// The jump only crosses libjpeg and the small steps below, which hold nothing to destroy.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager error;
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* error = reinterpret_cast<ErrorManager*>(info->err);
    error->base.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Level -1 is a warning about corrupt data (a truncated stream among them): an error here.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {
        OnError(info);
    }
}

using Step = void (*)(Decoder&, void*);

// Runs `step`. Throws EFormError with libjpeg's message when libjpeg reports an error, once the
// jump has come back here.
void Run(Decoder& decoder, Step step, void* context) {
    if (setjmp(decoder.error.jump) != 0) {
        throw EFormError(decoder.error.message);
    }
    step(decoder, context);
}

void ReadHeader(Decoder& decoder, void* context) {
    const auto* data = static_cast<const std::string_view*>(context);
    jpeg_create_decompress(&decoder.info);
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(data->data()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(&decoder.info, TRUE);
}

void Start(Decoder& decoder, void*) {
    // Blue, green, red: the order in which ShrinkRows reads a BMP's pixels too.
    decoder.info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&decoder.info);
}

void ReadRows(Decoder& decoder, void* context) {
    auto* pixels = static_cast<std::vector<unsigned char>*>(context);
    const std::size_t stride = std::size_t{decoder.info.output_width} * 3;
    while (decoder.info.output_scanline < decoder.info.output_height) {
        JSAMPROW row = pixels->data() + stride * decoder.info.output_scanline;
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    jpeg_finish_decompress(&decoder.info);
}

// Frees libjpeg's memory however the decoding ends.
class DecoderScope {
public:
    explicit DecoderScope(Decoder& decoder) : decoder_(decoder) {}
    DecoderScope(const DecoderScope&) = delete;
    DecoderScope& operator=(const DecoderScope&) = delete;
    ~DecoderScope() { jpeg_destroy_decompress(&decoder_.info); }

private:
    Decoder& decoder_;
};

void Prepare(Decoder& decoder) {
    decoder.info.err = jpeg_std_error(&decoder.error.base);
    decoder.error.base.error_exit = OnError;
    decoder.error.base.emit_message = OnMessage;
}

}  // namespace

Size JpegSize(std::string_view data) {
    Decoder decoder{};
    Prepare(decoder);
    const DecoderScope scope(decoder);
    Run(decoder, ReadHeader, &data);
    return {static_cast<int>(decoder.info.image_width),
            static_cast<int>(decoder.info.image_height)};
}

Bitmap DecodeJpeg(std::string_view data, Size size) {
    Decoder decoder{};
    Prepare(decoder);
    const DecoderScope scope(decoder);
    Run(decoder, ReadHeader, &data);
    Run(decoder, Start, nullptr);
    const Size picture{static_cast<int>(decoder.info.output_width),
                       static_cast<int>(decoder.info.output_height)};
    std::vector<unsigned char> pixels(std::size_t{decoder.info.output_width} * 3 *
                                      decoder.info.output_height);
    Run(decoder, ReadRows, &pixels);
    return ShrinkRows(pixels.data(), std::size_t{decoder.info.output_width} * 3, picture, false,
                      size);
}
