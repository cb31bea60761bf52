// Build-time tool: the program's manual "Pipe.pdf", made from its Greek text (Markdown) with
// Qt's text layout and PDF writer. Runs without a display (QT_QPA_PLATFORM=offscreen).
//   flumen-make-manual MANUAL.md OUTPUT.pdf
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <iostream>

namespace {

constexpr int kResolution = 300;       // dots per inch of the PDF's layout
constexpr double kBodyPointSize = 11;  // pt

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: flumen-make-manual MANUAL.md OUTPUT.pdf\n";
    return 1;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const QString text = QString::fromUtf8(source.readAll());

  const QString output = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(QFileInfo(output).absolutePath());  // a fresh build has no data folder yet
  QFile::remove(output);
  QPdfWriter pdf(output);
  pdf.setTitle(QStringLiteral("Rheoflux — Εγχειρίδιο Χρήσης"));
  pdf.setCreator(QStringLiteral("Rheoflux"));
  pdf.setResolution(kResolution);
  // No margins of the page's own: the document keeps 2 cm round its text when it prints.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));

  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(kBodyPointSize);
  document.setDefaultFont(font);
  document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
  document.setMarkdown(text);
  // Printing without a page size of its own lays the text out on the writer's pages and
  // numbers them.
  document.print(&pdf);
  if (!QFile::exists(output)) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
