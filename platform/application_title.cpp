// SPDX-License-Identifier: MIT
#include "platform/application_title.h"

std::u16string ApplicationTitle(std::u16string_view path, std::u16string_view separators,
                                LowerCase lower) {
    std::u16string_view name = path;
    if (const std::size_t folder = name.find_last_of(separators); folder != name.npos) {
        name.remove_prefix(folder + 1);
    }
    // The name is cut at the first ".", so "a.b.exe" gives "a".
    name = name.substr(0, name.find(u'.'));
    if (name.empty()) {
        return {};
    }
    // A high surrogate followed by a low one is kept together as the first character.
    const bool pair = name.size() > 1 && name[0] >= 0xD800 && name[0] < 0xDC00 &&
                      name[1] >= 0xDC00 && name[1] < 0xE000;
    const std::size_t first = pair ? 2 : 1;
    return std::u16string(name.substr(0, first)) + lower(name.substr(first));
}
