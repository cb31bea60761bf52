#!/usr/bin/python3
# Reads an .xlsx back with openpyxl and prints what the report tests check, one fact a line,
# fields separated by tabs:
#   sheet NAME | active NAME | protected NAME 0|1 | orientation NAME portrait|landscape
#   break NAME ROW (the sheet row a page break stands before)
#   height NAME ROW POINTS (rows whose height is not the default)
#   cell NAME ROW COLUMN s|n VALUE (texts with tabs and line ends escaped)
import sys

import openpyxl

DEFAULT_ROW_HEIGHT = 12.75  # points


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
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
