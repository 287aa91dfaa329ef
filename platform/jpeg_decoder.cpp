// SPDX-License-Identifier: MIT
#include "platform/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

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

void Start(Decoder& decoder, void* context) {
    const auto* data = static_cast<const std::string_view*>(context);
    jpeg_create_decompress(&decoder.info);
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(data->data()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(&decoder.info, TRUE);
    decoder.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder.info);
}

void ReadRows(Decoder& decoder, void* context) {
    auto* image = static_cast<QImage*>(context);
    while (decoder.info.output_scanline < decoder.info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(decoder.info.output_scanline));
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

QImage DecodeJpeg(std::string_view data) {
    Decoder decoder{};
    Prepare(decoder);
    const DecoderScope scope(decoder);
    Run(decoder, Start, &data);
    QImage image(static_cast<int>(decoder.info.output_width),
                 static_cast<int>(decoder.info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        throw EFormError("JPEG picture too large to hold in memory");
    }
    Run(decoder, ReadRows, &image);
    return image;
}
