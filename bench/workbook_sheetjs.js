// SPDX-License-Identifier: MIT
// What bench/workbook.sh weighs elegxoi-check against: SheetJS (npm's xlsx) in Node reading a
// workbook's first sheet and taking the text of its columns ΑΦΜ, ΑΜΚΑ and IBAN from each row;
// it checks nothing, so its time is the reading's alone.
// Usage: node workbook_sheetjs.js SHEETJS_MODULE WORKBOOK
const XLSX = require(process.argv[2]);
const book = XLSX.readFile(process.argv[3], {dense: true});
const rows = XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], {header: 1, raw: false});
const columns = ['ΑΦΜ', 'ΑΜΚΑ', 'IBAN'].map((heading) => rows[0].indexOf(heading));
let length = 0;
for (let row = 1; row < rows.length; ++row) {
    for (const column of columns) {
        length += String(rows[row][column]).length;
    }
}
console.error(`${rows.length - 1} rows, ${length} characters`);
