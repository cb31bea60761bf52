#!/usr/bin/python3
# Reads an .xlsx back with openpyxl and prints what the report tests check, one fact a line,
# fields separated by tabs:
#   sheet NAME | active NAME | protected NAME 0|1 | orientation NAME portrait|landscape
#   break NAME ROW (the sheet row a page break stands before)
#   height NAME ROW POINTS (rows whose height is not the default)
#   cell NAME ROW COLUMN s|n VALUE (texts with tabs and line ends escaped)
# and, read from the workbook's own XML, its page set-up:
#   font NAME POINTS (the standard font, in whose characters column widths are counted)
#   state NAME visible|hidden | printarea NAME REF (absent without one)
#   fit NAME FITTOPAGE WIDTH HEIGHT (0/1, then pages wide and tall, 0 = as many as needed)
#   scale NAME PERCENT (absent when none is set) | margins NAME LEFT RIGHT TOP BOTTOM FOOTER (mm)
#   footer NAME CODES (the odd pages' footer as written)
#   colbreak NAME COLUMN (the column a page across starts at) | titles NAME REF (rows and columns
#   printed on every page, e.g. $A:$A,$1:$1)
#   number NAME ROW COLUMN TEXT (a number cell's value as its XML writes it)
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
MM_PER_INCH = 25.4


def page_setup(path):
    out = []
    with zipfile.ZipFile(path) as z:
        font = ET.fromstring(z.read("xl/styles.xml")).find("m:fonts/m:font", NS)
        out.append("font\t%s\t%s" % (font.find("m:name", NS).get("val"), font.find("m:sz", NS).get("val")))
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {rel.get("Id"): rel.get("Target") for rel in rels.iter(RELS + "Relationship")}
        areas, titles = {}, {}
        for name in book.iterfind("m:definedNames/m:definedName", NS):
            if name.get("name") == "_xlnm.Print_Area":
                areas[int(name.get("localSheetId"))] = name.text.split("!")[-1].replace("$", "")
            if name.get("name") == "_xlnm.Print_Titles":
                titles[int(name.get("localSheetId"))] = ",".join(
                    part.split("!")[-1].replace("$", "") for part in name.text.split(","))
        for index, sheet in enumerate(book.iterfind("m:sheets/m:sheet", NS)):
            name = sheet.get("name")
            out.append("state\t%s\t%s" % (name, sheet.get("state", "visible")))
            if index in areas:
                out.append("printarea\t%s\t%s" % (name, areas[index]))
            if index in titles:
                out.append("titles\t%s\t%s" % (name, titles[index]))
            ws = ET.fromstring(z.read("xl/" + targets[sheet.get("{%s}id" % NS["r"])]))
            for brk in ws.iterfind("m:colBreaks/m:brk", NS):
                out.append("colbreak\t%s\t%d" % (name, int(brk.get("id")) + 1))
            for c in ws.iterfind("m:sheetData/m:row/m:c", NS):
                v = c.find("m:v", NS)
                if c.get("t") is None and v is not None:
                    row, column = cell_position(c.get("r"))
                    out.append("number\t%s\t%d\t%d\t%s" % (name, row, column, v.text))
            fit = ws.find("m:sheetPr/m:pageSetUpPr", NS)
            setup = ws.find("m:pageSetup", NS)
            setup = setup.attrib if setup is not None else {}
            out.append("fit\t%s\t%s\t%s\t%s" % (name, fit.get("fitToPage", "0") if fit is not None else "0",
                                                  setup.get("fitToWidth", "1"), setup.get("fitToHeight", "1")))
            if "scale" in setup:
                out.append("scale\t%s\t%s" % (name, setup["scale"]))
            m = ws.find("m:pageMargins", NS).attrib
            out.append("margins\t%s\t%s" % (name, "\t".join(
                "%g" % round(float(m[side]) * MM_PER_INCH, 3) for side in ("left", "right", "top", "bottom", "footer"))))
            footer = ws.find("m:headerFooter/m:oddFooter", NS)
            if footer is not None:
                out.append("footer\t%s\t%s" % (name, escaped(footer.text or "")))
    return out

DEFAULT_ROW_HEIGHT = 12.75  # points


def cell_position(reference):
    letters = "".join(ch for ch in reference if ch.isalpha())
    column = 0
    for ch in letters:
        column = column * 26 + ord(ch) - ord("A") + 1
    return int(reference[len(letters):]), column


def escaped(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def main(path):
    book = openpyxl.load_workbook(path)
    out = []
    out.append("active\t" + book.active.title)
    for ws in book.worksheets:
        name = ws.title
        out.append("sheet\t" + name)
        out.append("protected\t%s\t%d" % (name, 1 if ws.protection.sheet else 0))
        out.append("orientation\t%s\t%s" % (name, ws.page_setup.orientation or ""))
        for brk in ws.row_breaks.brk:
            out.append("break\t%s\t%d" % (name, brk.id + 1))
        for row, dimension in sorted(ws.row_dimensions.items()):
            if dimension.height is not None and dimension.height != DEFAULT_ROW_HEIGHT:
                out.append("height\t%s\t%d\t%g" % (name, row, dimension.height))
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if isinstance(cell.value, str):
                    out.append("cell\t%s\t%d\t%d\ts\t%s" % (name, cell.row, cell.column, escaped(cell.value)))
                else:
                    out.append("cell\t%s\t%d\t%d\tn\t%r" % (name, cell.row, cell.column, float(cell.value)))
    out.extend(page_setup(path))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
