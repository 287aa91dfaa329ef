// SPDX-License-Identifier: MIT
#include <windows.h>

#include <cstring>

#include "cli/catalogue.h"
#include "cli/translation.h"

namespace cli {

namespace {

// Stays false until StartTranslation runs, so before that call every text comes back in English.
bool greek = false;

// Linear search of the compiled-in catalogue by the English text itself; the first entry with an
// equal id wins, and nullptr means the text has no Greek form.
const CatalogueEntry* GreekEntry(const char* id) {
    for (const CatalogueEntry& entry : kGreekTexts) {
        if (std::strcmp(entry.id, id) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void StartTranslation() {
    greek = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GREEK;
}

const char* Translated(const char* text) {
    const CatalogueEntry* entry = greek ? GreekEntry(text) : nullptr;
    return entry != nullptr ? entry->translations[0] : text;
}

// The lookup uses `one` only, so a plural's entry is found by its singular text. Slot 1 serves
// every count but 1, zero included: count 0 gives `many` or translations[1].
const char* Translated(const char* one, const char* many, unsigned long long count) {
    const CatalogueEntry* entry = greek ? GreekEntry(one) : nullptr;
    if (entry == nullptr) {
        return count == 1 ? one : many;
    }
    return entry->translations[count == 1 ? 0 : 1];
}

}  // namespace cli
