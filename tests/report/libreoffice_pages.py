#!/usr/bin/python3
# Each workbook of the shipped example studies (data, results, bill of quantities), printed to
# PDF by LibreOffice Calc, must take the pages of the program's own PDF of the same report:
#   libreoffice_pages.py FLUMEN_REPORT SHIPPED_FOLDER SOFFICE
# Prints one line per workbook and exits 1 when a page count differs or a step fails.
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
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
