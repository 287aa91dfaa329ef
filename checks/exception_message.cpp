// SPDX-License-Identifier: MIT
#include "checks/exception_message.h"

namespace checks {

std::string ExceptionMessage(std::string_view message) {
    std::string text(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text.push_back('.');
    }
    return text;
}

}  // namespace checks
