// SPDX-License-Identifier: MIT
// The least that any reader of a workbook built on minizip and expat spends: the parts named
// unpacked, and with `parse` also given to expat with handlers that do nothing, so that expat
// still splits every element, attribute and text. bench/workbook.sh times it beside
// elegxoi-check, which does this and then reads the cells.
// Usage: xml_floor inflate|parse WORKBOOK PART...
#include <expat.h>
#include <fcntl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ZipArchive.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: xml_floor inflate|parse WORKBOOK PART...\n", stderr);
        return 2;
    }
    const bool parse = std::string_view(argv[1]) == "parse";
    const int fd = open(argv[2], O_RDONLY);
    std::string error;
    const std::unique_ptr<cli::ZipArchive> zip = cli::ZipArchive::Open(fd, error);
    if (!zip) {
        std::fprintf(stderr, "xml_floor: %s: %s\n", argv[2], error.c_str());
        return 2;
    }
    std::vector<char> block(256 * 1024);
    for (int part = 3; part < argc; ++part) {
        const std::unique_ptr<cli::ZipArchive::Part> read = zip->OpenPart(argv[part], error);
        if (!read) {
            std::fprintf(stderr, "xml_floor: %s: %s\n", argv[part], error.c_str());
            return 2;
        }
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        long count = 0;
        while ((count = read->Read(block.data(), block.size())) > 0) {
            if (parse && XML_Parse(parser, block.data(), static_cast<int>(count), XML_FALSE) ==
                             XML_STATUS_ERROR) {
                std::fprintf(stderr, "xml_floor: %s: %s\n", argv[part],
                             XML_ErrorString(XML_GetErrorCode(parser)));
                return 2;
            }
        }
        XML_ParserFree(parser);
        if (count < 0) {
            std::fprintf(stderr, "xml_floor: %s: %s\n", argv[part], read->Error().c_str());
            return 2;
        }
    }
    return 0;
}
