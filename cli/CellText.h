// SPDX-License-Identifier: MIT
// The text of a table's cell as the checks read it, gathered from the pieces in which the table
// gives it: in the code page, and with --normalise without what people write around a number.
// A cell too long to keep is judged from LongText's stand-in, which every check judges as the
// whole cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "checks/primitives.h"
#include "checks/reasons.h"
#include "cli/LongText.h"
#include "cli/Options.h"
#include "cli/normalise.h"
#include "codepage/Utf8ToWindows1253.h"

namespace cli {

class CellText {
public:
    // The longest cell that is kept whole.
    static constexpr std::size_t kKept = 1024;

    // `utf8`: the table is UTF-8, turned into the code page as the edit box's text is.
    explicit CellText(bool utf8);

    // Starts a new, empty cell of `kind`. `normalise`: judge it as Normalise gives it when it is
    // kept whole; a longer one without every IsSeparator byte and its kind's prefix, in either
    // case, before the first other byte that is not a blank.
    void Start(bool normalise, Kind kind) noexcept;

    // Appends the next bytes of the cell, as the table holds them.
    void Append(std::string_view bytes);

    // True while no byte of the cell has come.
    [[nodiscard]] bool Nothing() const noexcept { return nothing_; }

    // Ends the cell: its text, or the stand-in of a long one; valid until the next Start.
    // `numberCell`: the cell is a workbook's number cell, whose leading zeros Normalise puts
    // back, all of them.
    [[nodiscard]] checks::CheckText Text(bool numberCell = false);

    // `reason`, found for Text(), as it is for the whole cell as the user sees it: a normalised
    // cell's positions are the cell's, and a long cell's stand-in is shorter than the cell, and
    // may have fewer blanks before it. A normalised cell that is short of digits did not have
    // its zeros put back, as separators or a prefix were taken from it: its length is no lost
    // zero.
    [[nodiscard]] checks::Reason Corrected(checks::Reason reason) const noexcept;

    // What Normalise made of the cell that Text() judged, when it did; else null.
    [[nodiscard]] const Normalised* Normalisation() const noexcept {
        return normalised_ ? &normalisation_ : nullptr;
    }

    // The character that the first "?" of Text() replaced, as the table holds it in UTF-8, when
    // it was one outside the code page; else empty. Valid until the next Start.
    [[nodiscard]] std::string_view Replaced() const noexcept { return replaced_; }

private:
    // Appends bytes in the code page, normalised if asked.
    void AppendCodePage(std::string_view bytes);
    // Appends bytes of a cell too long to keep, without separators and prefix.
    void Stream(std::string_view bytes);
    void Keep(std::string_view bytes);

    bool utf8_;
    bool nothing_ = true;
    bool converting_ = false;      // a byte above 0x7F has come: every later one is converted
    bool questionBefore_ = false;  // a "?" came before the converting began
    std::string replaced_;
    codepage::Utf8ToWindows1253 converter_;
    std::unique_ptr<char[]> converted_;
    bool normalise_ = false;
    Kind kind_ = Kind::kAfm;
    bool streaming_ = false;  // normalised as it comes, being too long to keep
    bool normalised_ = false;
    Normalised normalisation_;
    std::string_view prefix_;
    std::string prefixSeen_;  // the bytes of the prefix seen so far, as the cell has them
    bool prefixDone_ = true;
    std::string text_;
    bool long_ = false;
    LongText longText_;
    std::uint64_t longSize_ = 0;
    std::uint64_t leadingBlanks_ = 0;  // of a long cell, while nothing else has come
    std::uint64_t trailingBlanks_ = 0;
    std::size_t standInBlanks_ = 0;  // the blanks before the stand-in's first other byte
};

}  // namespace cli
