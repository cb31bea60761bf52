// An .xlsx workbook is a zip of XML parts: the workbook names its sheets, its relations give
// each sheet's part, and texts are mostly kept once in the shared-strings part.
#include "tubolex/xlsx_cells.h"

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

#include "common/shared_library.h"

namespace flumen {

namespace {

// A part larger than this is refused rather than inflated: no pipe kind comes near it.
constexpr zip_uint64_t kMaxPartBytes = 64u * 1024u * 1024u;

const QString kNoZipLibrary = QStringLiteral("Η βιβλιοθήκη ανάγνωσης των Βιβλίων Εργασίας (libzip) δεν βρέθηκε στο σύστημα");
// Shared by every failure after libzip has loaded: an archive that does not open, a needed part
// that cannot be read, or a cell that cannot be resolved.
const QString kNotAWorkbook = QStringLiteral("Το Αρχείο δεν είναι Βιβλίο Εργασίας του MS Excel (.xlsx) που μπορεί να διαβαστεί");

// The library is the first member, so it is constructed before the function members and destroyed
// after them.
struct ZipFunctions {
  SharedLibrary library{FLUMEN_ZIP_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(zip_discard);
  FLUMEN_LIBRARY_FUNCTION(zip_fclose);
  FLUMEN_LIBRARY_FUNCTION(zip_fopen);
  FLUMEN_LIBRARY_FUNCTION(zip_fread);
  FLUMEN_LIBRARY_FUNCTION(zip_open);
  FLUMEN_LIBRARY_FUNCTION(zip_stat);
  FLUMEN_LIBRARY_FUNCTION(zip_stat_init);
};

// libzip, opened at the first import.
constexpr auto Zip = &OpenedAtFirstUse<ZipFunctions>;

// Discarding closes the archive without writing anything back, which suits a workbook opened
// read-only. unique_ptr does not call this for a null archive.
struct ZipCloser {
  void operator()(zip_t* z) const { Zip().zip_discard(z); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

// The whole part, or false when it is missing, too large or unreadable.
bool ReadPart(zip_t* archive, const QString& name, QByteArray& out) {
  const QByteArray utf8 = name.toUtf8();
  zip_stat_t stat;
  Zip().zip_stat_init(&stat);
  // The size is used only once its valid bit is set. A part of exactly 67,108,864 bytes still
  // passes; one byte more is refused before any memory is reserved.
  if (Zip().zip_stat(archive, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxPartBytes)
    return false;
  zip_file_t* file = Zip().zip_fopen(archive, utf8.constData(), 0);
  if (!file) return false;
  out.resize(static_cast<qsizetype>(stat.size));
  zip_int64_t got = 0;
  // zip_fread may deliver less than asked, so reading goes on until the stated size is reached.
  // Zero (early end) and a negative result (error) both stop the loop, and the short count then
  // makes the result false. An empty part skips the loop and succeeds.
  while (got < static_cast<zip_int64_t>(stat.size)) {
    zip_int64_t n = Zip().zip_fread(file, out.data() + got, stat.size - got);
    if (n <= 0) break;
    got += n;
  }
  Zip().zip_fclose(file);
  return got == static_cast<zip_int64_t>(stat.size);
}

// The text of the element the reader stands on, with the texts of every run inside it
// ("t" elements), leaving out phonetic runs.
QString RunTexts(QXmlStreamReader& xml) {
  QString text;
  // Copied because name() is only a view that changes as the reader advances. It lets one function
  // serve both "si" and "is", stopping on that element's own end tag: runs "Cu" and " 22" give "Cu
  // 22".
  const QString endName = xml.name().toString();
  int phonetic = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == u"rPh") ++phonetic;
      else if (xml.name() == u"t" && phonetic == 0) text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (xml.isEndElement()) {
      if (xml.name() == u"rPh") --phonetic;
      else if (xml.name() == endName) break;
    }
  }
  return text;
}

// Cells refer to these texts by position, so an "si" without text must still add an empty string,
// or every later index would shift.
QStringList SharedStrings(const QByteArray& part) {
  QStringList strings;
  QXmlStreamReader xml(part);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"si") strings.append(RunTexts(xml));
  }
  return strings;
}

// The part of the named sheet ("xl/worksheets/sheet1.xml"), or of the first sheet.
QString SheetPart(const QByteArray& workbook, const QByteArray& relations, const QString& sheetName) {
  QString firstId, namedId;
  QXmlStreamReader book(workbook);
  while (!book.atEnd()) {
    book.readNext();
    if (book.isStartElement() && book.name() == u"sheet") {
      QString id;
      // The attribute is normally written with a prefix, as r:id, so it is matched by local name
      // whatever the prefix; sheetId does not match.
      for (const QXmlStreamAttribute& a : book.attributes())
        if (a.name() == u"id") id = a.value().toString();
      if (firstId.isEmpty()) firstId = id;
      // The comparison is case-sensitive, and the first sheet of that name wins.
      if (book.attributes().value(QStringLiteral("name")) == sheetName && namedId.isEmpty()) namedId = id;
    }
  }
  const QString id = namedId.isEmpty() ? firstId : namedId;
  if (id.isEmpty()) return {};
  QXmlStreamReader rels(relations);
  while (!rels.atEnd()) {
    rels.readNext();
    if (rels.isStartElement() && rels.name() == u"Relationship" && rels.attributes().value(QStringLiteral("Id")) == id) {
      QString target = rels.attributes().value(QStringLiteral("Target")).toString();
      // Zip entry names have no leading slash. Both "/xl/worksheets/sheet1.xml" and
      // "worksheets/sheet1.xml" come out as "xl/worksheets/sheet1.xml".
      if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
      return QStringLiteral("xl/") + target;
    }
  }
  return {};
}

bool ReadCells(const QByteArray& part, const QStringList& shared, XlsxSheet& sheet) {
  QXmlStreamReader xml(part);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"c") continue;
    const QString reference = xml.attributes().value(QStringLiteral("r")).toString().toUpper();
    const QString type = xml.attributes().value(QStringLiteral("t")).toString();
    XlsxCell cell;
    QString value;
    bool inlineText = false;
    // Consumes the cell up to its end tag. Other children, such as a formula, are passed over, so
    // a calculated cell yields its stored result.
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"v") value = xml.readElementText();
      else if (xml.isStartElement() && xml.name() == u"is") {
        value = RunTexts(xml);
        inlineText = true;
      } else if (xml.isEndElement() && xml.name() == u"c") break;
    }
    if (type == u"s") {
      bool ok = false;
      const int index = value.toInt(&ok);
      // With two shared texts only 0 and 1 are accepted. A missing or bad index refuses the whole
      // sheet rather than yielding a wrong text.
      if (!ok || index < 0 || index >= shared.size()) return false;
      cell.text = shared.at(index);
    } else {
      cell.text = value;
      // A number is marked by "n" or by no type at all: a bare 22.5 is numeric, while types such
      // as "str" or "b" keep their value as text.
      cell.isNumber = !inlineText && (type.isEmpty() || type == u"n");
    }
    // A repeated reference replaces the earlier cell.
    if (!reference.isEmpty()) sheet.cells.insert(reference, cell);
  }
  // Malformed XML also ends the loop, so the error is checked here; cells read before it stay in
  // the sheet.
  return !xml.hasError();
}

}  // namespace

bool ReadXlsxSheet(const QString& path, const QString& sheetName, XlsxSheet& sheet, QString& problem) {
  sheet.cells.clear();
  // Must come before the first libzip call, since the functions are usable only when the library
  // loaded completely.
  if (!Zip().library.Complete()) {
    problem = kNoZipLibrary;
    return false;
  }
  int error = 0;
  ZipArchive archive(Zip().zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error));
  if (!archive) {
    problem = kNotAWorkbook;
    return false;
  }
  QByteArray workbook, relations, shared, part;
  if (!ReadPart(archive.get(), QStringLiteral("xl/workbook.xml"), workbook) ||
      !ReadPart(archive.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), relations)) {
    problem = kNotAWorkbook;
    return false;
  }
  QStringList strings;
  // This part is optional: a workbook of numbers or inline texts can lack it. The list then stays
  // empty, and ReadCells refuses a cell that points into it.
  if (ReadPart(archive.get(), QStringLiteral("xl/sharedStrings.xml"), shared)) strings = SharedStrings(shared);
  const QString sheetPart = SheetPart(workbook, relations, sheetName);
  // The order matters: the sheet's part must be found before it is read, and read before its cells
  // are parsed with the shared texts.
  if (sheetPart.isEmpty() || !ReadPart(archive.get(), sheetPart, part) || !ReadCells(part, strings, sheet)) {
    problem = kNotAWorkbook;
    return false;
  }
  return true;
}

}  // namespace flumen
