// SPDX-License-Identifier: MIT
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/translation.h"

int main(int argc, char* argv[]) {
    cli::StartTranslation();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return cli::RunCommand(arguments);
}
