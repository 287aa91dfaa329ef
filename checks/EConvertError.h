// SPDX-License-Identifier: MIT
// The one error of the checks, from StrictInteger: EConvertError with
// "'A1' is not a valid integer value" for the AMKA "A1018012342".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace checks {

// The one failure of the checks: a text that StrictInteger rejects.
// what() and Message() give "'<text>' is not a valid integer value" with the
// rejected text's bytes as given; Message() gives all of them, NUL bytes
// included, where what() as a C string ends at the first NUL.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string message)
        : std::runtime_error(std::string()),
          message_(std::make_shared<const std::string>(std::move(message))) {}

    [[nodiscard]] const char* what() const noexcept override { return message_->c_str(); }
    [[nodiscard]] std::string_view Message() const noexcept { return *message_; }

private:
    // The one copy of the message, which the base does not hold; shared so
    // that copying the exception cannot throw.
    std::shared_ptr<const std::string> message_;
};

}  // namespace checks
