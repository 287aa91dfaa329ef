// SPDX-License-Identifier: MIT
// On Linux the table form is a program of its own, elegxoi-table, which the program becomes when
// it is given a table: the form's workbook libraries (libxlsxwriter with OpenSSL's libcrypto,
// expat, minizip) cost a fifth of the main window's start-up when loaded, so the main window
// starts without them.
#pragma once

// Runs elegxoi-table with the program's arguments `argv` in place of this program: found beside
// it (the build tree) or where it is installed. Returns only when it cannot, with status 1, after
// saying why on stderr.
int RunTableProgram(char* argv[]);
