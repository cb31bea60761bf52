#!/usr/bin/python3
# Each workbook of the shipped example studies (data, results, bill of quantities), printed to
# PDF by LibreOffice Calc, must take the pages of the program's own PDF of the same report; and
# in each bill of quantities, LibreOffice's own sum of each column of sizes shows what the
# workbook's total shows:
#   libreoffice_pages.py FLUMEN_REPORT SHIPPED_FOLDER SOFFICE
# Prints one line per workbook and exits 1 when a page count or a sum differs or a step fails.
import csv
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

EXAMPLES = [  # name, section file, quantities file
    ("Thermansi-Katoikias", "PCK", "STC"),
    ("Ydreusi-Polykatoikias", "PCA", "STO"),
]
REPORTS = ["data", "results", "quantities"]
PAGE = re.compile(rb"/Type\s*/Page[^s]")


def pages(pdf):
    with open(pdf, "rb") as f:
        return len(PAGE.findall(f.read()))


def study_folder(shipped, work, name, sections, quantities):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    for library in glob.glob(os.path.join(shipped, "*.ftb")):
        shutil.copy(library, folder)
    examples = os.path.join(shipped, "PFILES", name)
    shutil.copy(examples + "." + sections, os.path.join(folder, "DATARES.TMP"))
    shutil.copy(examples + ".LQD", os.path.join(folder, "LIQUID.TMP"))
    shutil.copy(examples + "." + quantities, os.path.join(folder, "STATIST.TMP"))
    return folder


QUANTITY_ROWS = (19, 57)  # the size rows of each 59-row page block
BLOCK_ROWS = 59
TOTALS_LABEL = "ΣΥΝΟΛΟ"


def sums_shown(soffice, profile, work, xlsx):
    """LibreOffice's SUM of each column of sizes beside the workbook's total, both as shown."""
    import openpyxl
    from openpyxl.utils import get_column_letter
    book = openpyxl.load_workbook(xlsx)
    sheet = book["Sheet2"]
    totals = max(r for r in range(1, sheet.max_row + 1) if sheet.cell(r, 2).value == TOTALS_LABEL)
    spare = sheet.max_column + 2
    columns = [c for c in range(3, sheet.max_column + 1) if isinstance(sheet.cell(totals, c).value, (int, float))]
    for c in columns:
        letter = get_column_letter(c)
        ranges = []
        for start in range(0, totals, BLOCK_ROWS):
            first, last = start + QUANTITY_ROWS[0], min(start + QUANTITY_ROWS[1], totals - 1)
            if first <= last:
                ranges.append("%s%d:%s%d" % (letter, first, letter, last))
        cell = sheet.cell(totals, spare + c)
        cell.value = "=SUM(%s)" % ",".join(ranges)
        cell.number_format = sheet.cell(totals, c).number_format
    book.active = book.sheetnames.index("Sheet2")
    summed = os.path.join(work, "sums-" + os.path.basename(xlsx))
    book.save(summed)
    # The second sheet as LibreOffice shows it.
    subprocess.run([soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile, "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,2",
                    "--outdir", work, summed], capture_output=True, text=True, timeout=600)
    shown = os.path.splitext(summed)[0] + "-Sheet2.csv"
    with open(shown, encoding="utf-8") as f:
        row = list(csv.reader(f))[totals - 1]
    return [(get_column_letter(c), row[c - 1], row[spare + c - 1]) for c in columns]


def main(flumen_report, shipped, soffice):
    work = tempfile.mkdtemp(prefix="flumen-lo-")
    try:
        own = {}
        for name, sections, quantities in EXAMPLES:
            folder = study_folder(shipped, work, name, sections, quantities)
            for report in REPORTS:
                base = os.path.join(work, "%s-%s" % (name, report))
                run = subprocess.run([flumen_report, "--report", report, "--xlsx", base + ".xlsx",
                                      "--pdf", base + ".pdf", folder], capture_output=True, text=True)
                if run.returncode != 0:
                    print("flumen-report %s %s failed:\n%s%s" % (report, name, run.stdout, run.stderr))
                    return 1
                own[base] = pages(base + ".pdf")
        # A profile of its own, so that no running LibreOffice and no other run is disturbed.
        profile = "file://" + os.path.join(work, "profile")
        converted = os.path.join(work, "libreoffice")
        run = subprocess.run([soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile,
                              "--convert-to", "pdf", "--outdir", converted] + [b + ".xlsx" for b in sorted(own)],
                             capture_output=True, text=True, timeout=600)
        failed = False
        for base in sorted(own):
            pdf = os.path.join(converted, os.path.basename(base) + ".pdf")
            if not os.path.exists(pdf):
                print("%s.xlsx: LibreOffice wrote no PDF\n%s%s" % (os.path.basename(base), run.stdout, run.stderr))
                failed = True
                continue
            theirs = pages(pdf)
            same = theirs == own[base]
            failed = failed or not same
            print("%-34s program %d, LibreOffice %d%s" % (os.path.basename(base) + ".xlsx", own[base], theirs,
                                                          "" if same else "   <-- differs"))
        for base in sorted(b for b in own if b.endswith("-quantities")):
            for column, total, summed in sums_shown(soffice, profile, work, base + ".xlsx"):
                same = total == summed
                failed = failed or not same
                print("%-34s column %s: total %s, LibreOffice's sum %s%s" % (
                    os.path.basename(base) + ".xlsx", column, total, summed, "" if same else "   <-- differs"))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
