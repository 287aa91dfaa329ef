// SPDX-License-Identifier: MIT
// The list of Greek banks behind FindGreekBank.
//
// Where it comes from, as of 17 December 2026. The list that counts is the Bank of Greece's
// table "Αντιστοίχιση του κωδικού BIC με τον IBAN στην Ελλάδα" (the BIC of each payment service
// provider in Greece with its ΚΑΠΙ, the code in positions 5 to 7 of a Greek IBAN), linked from
//     https://www.bankofgreece.gr/Pages/el/PaymentsSystems/SEPA/BICcodeGr.aspx
// which says that the table is updated whenever its information changes; the Hellenic Bank
// Association's HEBIC lists (https://www.hba.gr, "HEBIC") hold the same codes. That table could
// not be read from where this list was made, which had no network: the rows below are the
// copy in schwifty's bank registry (mdomke/schwifty, schwifty/bank_registry/manual_gr.json, at
// commit 5abdd6276a88d3ae8f17951f7c8b12cf7adb6d37), checked against a second public copy (a
// catalogue src/constants/greek-banks.ts that gives HEBIC 2026 for its codes and HEBIC 2022 for
// its BICs), with these differences:
//   - 016: schwifty types the name "ATTICA ΒΑΝΚ S.A." with the Greek capitals Β, Α, Ν, Κ;
//     here in Latin letters. The second copy names the bank CrediaBank, which it says Attica
//     Bank (with Pancreta Bank merged into it) is called since July 2025; the BIC is the same.
//   - 057 (Vivabank, PRXBGRAA) and 701 (Viva Payment Services, VPAYGRAA) are two institutions;
//     schwifty once gave Viva Payment Services another code (its pull request 127 corrected it
//     to 701). The second copy lacks 701.
//   - 069, 075, 089, 091, 099 (the cooperative banks of Chania, Epirus, Karditsa, Thessaly and
//     Central Macedonia): in the second copy only, named there in Greek; their Latin names here
//     are ours.
//   - 039, 072, 081, 088, 109, 116, 121: in schwifty only.
//   - 071 (HSBC) and 087 (Pancreta Bank): listed by schwifty, and by the second copy as no
//     longer in HEBIC 2026; kept, since IBANs with these codes are still written down.
//   - schwifty's "BSTD" (Black Sea Trade and Development Bank) and "ENCH" (EnEx Clearing House)
//     are not three digits, so no Greek IBAN carries them: left out.
//   - schwifty gives BICs of eleven characters ("ETHNGRAAXXX"); here the eight of the head
//     office, as banks print them.
//   - Names are schwifty's short names without the legal form that some of them keep: 057
//     without "SINGLE MEMBER BANKING", 084 without "PLC (CEP)", 109 without "A.S.", 116 without
//     "EAD", 701 without "S.A.". 081 and 121 are named as in schwifty's full names, which name
//     the Athens branch: 081 with "DESIGNATED ACTIVITY COMPANY" as "DAC", 121 without "S.A.".
// Every row that rests on one copy alone, and the names of 016, 039 and 071, should be checked
// against the Bank of Greece's table.
//
// greek_banks_test holds every row to schwifty's file, whose rows
// tests/checks/greek_banks_source.tsv writes out, allowing exactly the differences above.
//
// To bring it up to date: download the Bank of Greece's table from the page above, compare its
// rows with kBanks (code, name in Latin capitals, BIC of eight characters), add, change or
// remove rows in the order of their codes, update the date above and the differences, here and
// in greek_banks_test, and run greek_banks_test.
// The build fails if the rows are out of order or a code appears twice.
#include "checks/greek_banks.h"

#include <algorithm>
#include <array>

namespace checks {

namespace {

constexpr std::array kBanks = {
    GreekBank{"010", "BANK OF GREECE", "BNGRGRAA"},
    GreekBank{"011", "NATIONAL BANK OF GREECE", "ETHNGRAA"},
    GreekBank{"014", "ALPHA BANK", "CRBAGRAA"},
    GreekBank{"016", "ATTICA BANK", "ATTIGRAA"},
    GreekBank{"017", "PIRAEUS BANK", "PIRBGRAA"},
    GreekBank{"026", "EUROBANK", "ERBKGRAA"},
    GreekBank{"034", "OPTIMA BANK", "IBOGGRAA"},
    GreekBank{"039", "BNP PARIBAS SECURITIES SERVICES", "PARBGRAX"},
    GreekBank{"056", "AEGEAN BALTIC BANK", "AEBAGRAA"},
    GreekBank{"057", "VIVABANK", "PRXBGRAA"},
    GreekBank{"069", "COOPERATIVE BANK OF CHANIA", "STXAGRA1"},
    GreekBank{"071", "HSBC CONTINENTAL EUROPE GREECE", "MIDLGRAA"},
    GreekBank{"072", "UNICREDIT BANK AG (HYPOVEREINSBANK) ATHENS", "HYVEGRAA"},
    GreekBank{"075", "COOPERATIVE BANK OF EPIRUS", "STIOGR21"},
    GreekBank{"081", "BANK OF AMERICA EUROPE DAC ATHENS BRANCH", "BOFAGR2X"},
    GreekBank{"084", "CITIBANK EUROPE", "CITIGRAA"},
    GreekBank{"087", "PANCRETA BANK", "STPGGRAA"},
    GreekBank{"088", "COOPERATIVE BANK OF DRAMA", "STEOGR21"},
    GreekBank{"089", "COOPERATIVE BANK OF KARDITSA", "STKAGRA1"},
    GreekBank{"091", "COOPERATIVE BANK OF THESSALY", "STTKGR21"},
    GreekBank{"099", "COOPERATIVE BANK OF CENTRAL MACEDONIA", "COESGR21"},
    GreekBank{"109", "T.C. ZIRAAT BANKASI", "TCZBGRAT"},
    GreekBank{"116", "PROCREDIT BANK (BULGARIA)", "PRCBGRAA"},
    GreekBank{"121", "BANK OF CHINA (LUXEMBOURG) ATHENS BRANCH", "BKCHGRAA"},
    GreekBank{"701", "VIVA PAYMENT SERVICES", "VPAYGRAA"},
};

constexpr bool CodeBefore(const GreekBank& a, const GreekBank& b) {
    return a.code < b.code;
}

constexpr bool WellKept() {
    for (std::size_t i = 0; i < kBanks.size(); ++i) {
        const GreekBank& bank = kBanks[i];
        if (bank.code.size() != 3 || bank.bic.size() != 8 || bank.name.empty()) {
            return false;
        }
        if (i > 0 && !CodeBefore(kBanks[i - 1], bank)) {
            return false;
        }
    }
    return true;
}

// Sorted by code, each once, so that a binary search finds it.
static_assert(WellKept(), "kBanks: three-digit codes in rising order, each once; 8-letter BICs");

}  // namespace

const GreekBank* FindGreekBank(std::string_view code) noexcept {
    const GreekBank key{code, {}, {}};
    const auto* found = std::lower_bound(kBanks.begin(), kBanks.end(), key, CodeBefore);
    return found != kBanks.end() && found->code == code ? found : nullptr;
}

}  // namespace checks
