// SPDX-License-Identifier: MIT
// The Greek catalogue compiled into the command on Windows, which has no libintl: generated at
// build time from po/el.po by po/catalogue_table.py.
#pragma once

#include <span>

namespace cli {

struct CatalogueEntry {
    const char* id;               // the English text, or its singular
    const char* translations[2];  // for a count of 1, and for any other
};

extern const std::span<const CatalogueEntry> kGreekTexts;

}  // namespace cli
