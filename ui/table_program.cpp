// SPDX-License-Identifier: MIT
#include "ui/table_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int RunTableProgram(char* argv[]) {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    int error = ENOENT;
    for (const char* place : {"elegxoi-table", ELEGXOI_TABLE_PROGRAM}) {
        const std::string program = folder + place;
        execv(program.c_str(), argv);
        // A program that is not there is looked for in the next place; any other failure is
        // the one to tell.
        if (errno != ENOENT) {
            error = errno;
            break;
        }
    }
    std::fprintf(stderr, "elegxoi: cannot start the table form elegxoi-table: %s\n",
                 std::strerror(error));
    return 1;
}
