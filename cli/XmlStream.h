// SPDX-License-Identifier: MIT
// A workbook part's XML, parsed with expat as its bytes are unpacked, element by element. A
// DOCTYPE is refused, so that no entity is ever declared, let alone expanded; names are matched
// by their local part, whatever prefix a writer gave their namespace, which is not resolved:
// the parts' names do not clash, and resolving every name would take a third of the time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "cli/ZipArchive.h"

namespace cli {

class XmlStream {
public:
    class Handler {
    public:
        // `attributes` are expat's: name, value, name, value, ..., null.
        virtual void Start(std::string_view name, const char** attributes) = 0;
        virtual void End(std::string_view name) = 0;
        virtual void Text(std::string_view text) = 0;

    protected:
        ~Handler() = default;
    };

    explicit XmlStream(Handler& handler);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses `part` to its end, or until a handler fails or suspends the parsing; false, with
    // Error(), when it cannot be parsed.
    bool Parse(ZipArchive::Part& part);
    // Whether Parse returned with the part not yet parsed to its end, suspended.
    [[nodiscard]] bool Suspended() const noexcept { return suspended_; }

    // From a handler: the parsing returns from Parse, to go on with the next call.
    void Suspend();
    // From a handler: the parsing ends with `message`.
    void Fail(std::string message);
    // Asks `stopped`, unless it is empty, before each chunk of the part: true ends the parsing,
    // with no message. It must outlive the parsing.
    void StopWhen(const std::function<bool()>& stopped) noexcept { stopped_ = &stopped; }

    [[nodiscard]] const std::string& Error() const noexcept { return error_; }
    // Whether the fault was the part's unpacking, whose message names the part, not its XML.
    [[nodiscard]] bool PartFailed() const noexcept { return partFailed_; }

private:
    static constexpr std::size_t kChunk = std::size_t{64} << 10;
    void* parser_;
    Handler& handler_;
    const std::function<bool()>* stopped_ = nullptr;
    std::string error_;
    std::string chunk_;
    bool suspended_ = false;
    bool inChunk_ = false;  // the parser was suspended inside chunk_, which it goes on with
    bool partFailed_ = false;
    bool final_ = false;  // the last chunk given was the part's end
    bool ended_ = false;
};

// The handlers of a small part, as callables; each may be empty.
struct XmlCallbacks final : XmlStream::Handler {
    std::function<void(std::string_view, const char**)> start;
    std::function<void(std::string_view)> end;
    std::function<void(std::string_view)> text;
    void Start(std::string_view name, const char** attributes) override {
        if (start) {
            start(name, attributes);
        }
    }
    void End(std::string_view name) override {
        if (end) {
            end(name);
        }
    }
    void Text(std::string_view characters) override {
        if (text) {
            text(characters);
        }
    }
};

// Parses the whole part `name` of `zip` with `handler`; false, with `error` naming the part,
// when it cannot be, or with no error when `stopped` says (see StopWhen).
bool ParsePart(ZipArchive& zip, std::string_view name, XmlStream::Handler& handler,
               std::string& error, const std::function<bool()>& stopped = {});
// The same for `part`, open, named `name`, stopped when `stopped` says (see StopWhen).
bool ParsePart(ZipArchive::Part& part, std::string_view name, XmlStream::Handler& handler,
               std::string& error, const std::function<bool()>& stopped = {});

// The local part of an element's or attribute's name.
[[nodiscard]] std::string_view LocalName(const char* name);

// The value of the attribute whose local name is `name`, or null.
[[nodiscard]] const char* Attribute(const char** attributes, std::string_view name);

}  // namespace cli
