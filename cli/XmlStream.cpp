// SPDX-License-Identifier: MIT
#include "cli/XmlStream.h"

#include <expat.h>

#include <cstring>

#include "cli/translation.h"

namespace cli {

namespace {

// The local part of `name`, after its prefix's colon; in one pass, as every name is asked for.
const char* LocalPart(const char* name) {
    // Scans for the first colon only, so "x:row" gives "row", and a name without a prefix comes
    // back whole.
    for (const char* at = name; *at != '\0'; ++at) {
        if (*at == ':') {
            return at + 1;
        }
    }
    return name;
}

}  // namespace

std::string_view LocalName(const char* name) {
    return LocalPart(name);
}

const char* Attribute(const char** attributes, std::string_view name) {
    // Expat gives attributes as name/value pairs, ended by a null name, so each step skips a
    // value.
    for (; *attributes != nullptr; attributes += 2) {
        const char* const local = LocalPart(*attributes);
        // The terminator check keeps a prefix from matching, so looking for "r" does not find
        // "rs".
        if (std::strncmp(local, name.data(), name.size()) == 0 && local[name.size()] == '\0') {
            return attributes[1];
        }
    }
    return nullptr;
}

bool ParsePart(ZipArchive& zip, std::string_view name, XmlStream::Handler& handler,
               std::string& error, const std::function<bool()>& stopped) {
    const std::unique_ptr<ZipArchive::Part> part = zip.OpenPart(name, error);
    // When the part cannot be opened, `error` is whatever OpenPart put there.
    return part && ParsePart(*part, name, handler, error, stopped);
}

bool ParsePart(ZipArchive::Part& part, std::string_view name, XmlStream::Handler& handler,
               std::string& error, const std::function<bool()>& stopped) {
    XmlStream xml(handler);
    xml.StopWhen(stopped);
    // Parse returns true both when suspended and when ended, so the loop resumes after each
    // suspension and stops only once the whole part has been parsed.
    while (xml.Parse(part)) {
        if (!xml.Suspended()) {
            return true;
        }
    }
    // A read failure or a stop already says what failed, or nothing when stopped, so only XML
    // faults get the part's name before them.
    error = xml.PartFailed() ? xml.Error() : std::string(name) + ": " + xml.Error();
    return false;
}

XmlStream::XmlStream(Handler& handler) : parser_(XML_ParserCreate(nullptr)), handler_(handler) {
    const auto parser = static_cast<XML_Parser>(parser_);
    // The callbacks reach this object through the parser's user data, so the parser must not
    // outlive it.
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser,
        [](void* self, const XML_Char* name, const XML_Char** attributes) {
            static_cast<XmlStream*>(self)->handler_.Start(LocalName(name), attributes);
        },
        [](void* self, const XML_Char* name) {
            static_cast<XmlStream*>(self)->handler_.End(LocalName(name));
        });
    XML_SetCharacterDataHandler(parser, [](void* self, const XML_Char* text, int length) {
        static_cast<XmlStream*>(self)->handler_.Text({text, static_cast<std::size_t>(length)});
    });
    XML_SetStartDoctypeDeclHandler(
        parser, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            // Fail stops the parser at the declaration itself, before any entity it declares is
            // used.
            static_cast<XmlStream*>(self)->Fail(
                _("it declares a DOCTYPE, which no workbook does: its entities are not read"));
        });
    chunk_.resize(kChunk);
}

XmlStream::~XmlStream() {
    XML_ParserFree(static_cast<XML_Parser>(parser_));
}

void XmlStream::Suspend() {
    // XML_TRUE makes the stop resumable, for the handler to pause between elements.
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_TRUE);
}

void XmlStream::Fail(std::string message) {
    // Only the first failure is kept, so a later stop cannot hide its cause.
    if (error_.empty()) {
        error_ = std::move(message);
    }
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

bool XmlStream::Parse(ZipArchive::Part& part) {
    const auto parser = static_cast<XML_Parser>(parser_);
    suspended_ = false;
    while (!ended_) {
        XML_Status status;
        // A suspension can come mid-chunk: expat resumes with the rest of the same chunk_, which
        // must not be read over first.
        if (inChunk_) {
            inChunk_ = false;
            status = XML_ResumeParser(parser);
        } else {
            if (stopped_ != nullptr && *stopped_ && (*stopped_)()) {
                error_.clear();
                partFailed_ = true;
                return false;
            }
            const long count = part.Read(chunk_.data(), chunk_.size());
            if (count < 0) {
                error_ = part.Error();
                partFailed_ = true;
                return false;
            }
            // A read of zero bytes ends the part, and the final call makes expat report elements
            // left open.
            final_ = count == 0;
            status = XML_Parse(parser, chunk_.data(), static_cast<int>(count), final_);
        }
        if (status == XML_STATUS_SUSPENDED) {
            inChunk_ = true;
            suspended_ = true;
            return true;
        }
        if (status == XML_STATUS_ERROR) {
            // Fail's message comes before expat's own error for the stop it caused.
            if (error_.empty()) {
                error_ = Substituted(_("its XML is not well formed, at line %s"),
                                     std::to_string(XML_GetCurrentLineNumber(parser))) +
                         ": " + XML_ErrorString(XML_GetErrorCode(parser));
            }
            return false;
        }
        // ended_ is set only after the final call, so later calls to Parse return true at once.
        ended_ = final_;
    }
    return true;
}

}  // namespace cli
