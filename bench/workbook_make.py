#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The workbooks of bench/workbook.sh, from a table of bench/batch_input: an .xlsx whose text
# cells are shared strings, as Excel writes them, or inline strings, as other programs write them,
# or an .ods as LibreOffice writes it; each with a first column of row numbers, as numbers, so
# that it has eight columns, three of them checked. Written as a stream, as a large one is.
# Usage: workbook_make.py TABLE.csv OUT.xlsx|OUT.ods shared|inline|ods
import csv
import sys
import zipfile
from xml.sax.saxutils import escape

source, target, kind = sys.argv[1:]
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def column_letter(index):
    return "ABCDEFGH"[index]


def rows():
    with open(source, encoding="utf-8", newline="") as table:
        for number, row in enumerate(csv.reader(table, delimiter=";")):
            yield ["Α/Α" if number == 0 else number] + row


with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as book:
    if kind == "ods":
        book.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        book.writestr(
            "META-INF/manifest.xml",
            '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:'
            'names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3"><manifest:file-entry '
            'manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.'
            'spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" '
            'manifest:media-type="text/xml"/></manifest:manifest>')
        with book.open("content.xml", "w", force_zip64=True) as content:
            content.write(
                '<?xml version="1.0" encoding="UTF-8"?><office:document-content '
                'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">'
                '<office:body><office:spreadsheet><table:table table:name="Φύλλο1">'.encode())
            for row in rows():
                cells = "".join(
                    f'<table:table-cell office:value-type="float" office:value="{cell}">'
                    f"<text:p>{cell}</text:p></table:table-cell>" if isinstance(cell, int) else
                    f'<table:table-cell office:value-type="string"><text:p>{escape(cell)}'
                    "</text:p></table:table-cell>" for cell in row)
                content.write(f"<table:table-row>{cells}</table:table-row>".encode())
            content.write(b'<table:table-row table:number-rows-repeated="1048000">'
                          b'<table:table-cell table:number-columns-repeated="1016"/>'
                          b"</table:table-row></table:table></office:spreadsheet></office:body>"
                          b"</office:document-content>")
        sys.exit()
    book.writestr(
        "[Content_Types].xml",
        '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
        'package/2006/content-types"><Default Extension="rels" ContentType="application/'
        'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
        'ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType='
        '"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override '
        'PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
        'officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    book.writestr("_rels/.rels", f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" '
                                 f'Type="{OFFICE}/officeDocument" Target="xl/workbook.xml"/>'
                                 "</Relationships>")
    book.writestr("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{OFFICE}"><sheets>'
                                     '<sheet name="Φύλλο1" sheetId="1" r:id="rId1"/></sheets>'
                                     "</workbook>")
    book.writestr("xl/_rels/workbook.xml.rels",
                  f'<Relationships xmlns="{RELS}"><Relationship Id="rId1" '
                  f'Type="{OFFICE}/worksheet" Target="worksheets/sheet1.xml"/>'
                  f'<Relationship Id="rId2" Type="{OFFICE}/sharedStrings" '
                  'Target="sharedStrings.xml"/></Relationships>')
    strings = {}
    with book.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
        sheet.write(f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}">'
                    "<sheetData>".encode())
        chunk = []
        for number, row in enumerate(rows(), start=1):
            cells = []
            for index, cell in enumerate(row):
                reference = f"{column_letter(index)}{number}"
                if isinstance(cell, int):
                    cells.append(f'<c r="{reference}"><v>{cell}</v></c>')
                elif kind == "shared":
                    cells.append(f'<c r="{reference}" t="s"><v>'
                                 f"{strings.setdefault(cell, len(strings))}</v></c>")
                else:
                    cells.append(f'<c r="{reference}" t="inlineStr"><is><t>{escape(cell)}</t>'
                                 "</is></c>")
            chunk.append(f'<row r="{number}">{"".join(cells)}</row>')
            if len(chunk) == 10000:
                sheet.write("".join(chunk).encode())
                chunk = []
        sheet.write(("".join(chunk) + "</sheetData></worksheet>").encode())
    with book.open("xl/sharedStrings.xml", "w", force_zip64=True) as shared:
        shared.write(f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{MAIN}">'.encode())
        shared.write("".join(f"<si><t>{escape(text)}</t></si>" for text in strings).encode())
        shared.write(b"</sst>")
