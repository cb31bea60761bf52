// The pipe-kind editor: editing the entry on screen, finding what changed against the values
// shown, asking, and storing only the changed fields.
#include <QComboBox>
#include <QLineEdit>

#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "common/ui/numeric_line_edit.h"
#include "tubolex/FrmQ1.h"
#include "tubolex/FrmTube.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

namespace {

// The seven stored fields in the order of comparison, with their display decimals (-1 for the
// size label) and their line in the store question.
struct FieldRow {
  TubeField field;
  int decimals;
  const char* label;
  const char* name;  // in refusals
};
constexpr FieldRow kFields[7] = {
    {kTubeNominalSize, -1, "ΟΝΟΜΑΣΤΙΚΗ ΔΙΑΜΕΤΡΟΣ", "Ονομαστική Διάμετρος"},
    {kTubeOuterDiam, 2, "ΕΞΩΤΕΡΙΚΗ ΔΙΑΜΕΤΡΟΣ", "Εξωτερική Διάμετρος"},
    {kTubeInnerDiam, 3, "ΕΣΩΤΕΡΙΚΗ ΔΙΑΜΕΤΡΟΣ", "Εσωτερική Διάμετρος"},
    {kTubeBoreArea, 2, "ΔΙΑΤΟΜΗ ΣΩΛΗΝΟΣ", "Εμβαδόν Διατομής"},
    {kTubeWeightPerM, 3, "ΒΑΡΟΣ ΣΩΛΗΝΟΣ", "Βάρος ανά μέτρο"},
    {kTubeRoughness, 4, "ΤΡΑΧΥΤΗΤΑ ΣΩΛΗΝΟΣ", "Τραχύτητα"},
    {kTubeSpecGrav, 1, "ΕΙΔ. ΒΑΡΟΣ ΥΛΙΚΟΥ ΣΩΛΗΝΟΣ", "Ειδικό Βάρος"},
};

float* NumberField(TubeRecord& r, size_t row) {
  float* fields[7] = {nullptr, &r.OuterDiam, &r.InnerDiam, &r.BoreArea, &r.WeightPerM, &r.Roughness, &r.SpecGrav};
  return fields[row];
}

// Rewritten on leaving the box: the area and the weight with three decimals, the density with one.
constexpr int kAreaLeaveDecimals = 3;
constexpr int kWeightLeaveDecimals = 3;
constexpr int kDensityLeaveDecimals = 1;

}  // namespace

void FrmTube::UnlockTubeFields() {
  s_.FieldsEditable = true;
  for (QLineEdit* box : valueBoxes_) box->setReadOnly(false);
}

FrmTube::Collected FrmTube::CollectTubeRecord(bool compare) {
  // A box the focus is still in counts as left: its derived values are brought up to date.
  if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) BoxFocusOut(box);
  Collected c;
  TubeRecord& r = c.record;
  r.EntryNo = static_cast<int16_t>(s_.CurrentEntry);
  r.KindName = s_.CurrentKindName;
  r.MaterialName = TxtMaterial->text().trimmed().toStdString();
  const LocaleSeparators& sep = context_.separators;
  for (size_t i = 0; i < valueBoxes_.size(); ++i) {
    const std::string text = valueBoxes_[i]->text().trimmed().toStdString();
    std::string shown;
    if (i == 0) {
      r.NominalSize = TrimBlanks(text);
      shown = r.NominalSize;
    } else {
      if (CountDecimalSeparators(sep, text) > 1 && !c.unreadable) c.unreadable = valueBoxes_[i];
      const double value = ParseNumber(sep, text);
      *NumberField(r, i) = static_cast<float>(value);
      shown = FormatNumber(sep, value, kFields[i].decimals);
    }
    if (compare && shown != s_.ShownValues[i]) c.changed |= kFields[i].field;
  }
  return c;
}

QString FrmTube::AskSaveChanges(const Collected& c) {
  QStringList lines;
  for (size_t i = 0; i < valueBoxes_.size(); ++i) {
    if (!(c.changed & kFields[i].field)) continue;
    TubeRecord copy = c.record;
    const std::string now = i == 0 ? c.record.NominalSize : NumberToText(context_.separators, *NumberField(copy, i));
    lines << QString::fromStdString(std::string(kFields[i].label) + " -> Από [ " + s_.ShownValues[i] + " ], έγινε [ " + now + " ]");
  }
  FrmQ1 question(context_.messages(), lines, this);
  question.exec();
  return question.SaveAnswer();
}

void FrmTube::RefuseBox(QLineEdit* box, const std::string& text) {
  DoubleBeep(context_.messages());
  ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, JoinLines({text}), box::kOkExclamation);
  if (box) box->setFocus();
}

bool FrmTube::RefuseEntry(const Collected& c) {
  if (c.unreadable) {
    for (size_t i = 0; i < valueBoxes_.size(); ++i)
      if (valueBoxes_[i] == c.unreadable)
        RefuseBox(c.unreadable, std::string("Η τιμή < ") + kFields[i].name + " > δεν είναι αποδεκτός αριθμός");
    return true;
  }
  if (std::optional<TubeEntryProblem> problem = CheckTubeEntry(c.record)) {
    for (size_t i = 0; i < valueBoxes_.size(); ++i)
      if (kFields[i].field == problem->field) RefuseBox(valueBoxes_[i], problem->text);
    return true;
  }
  return false;
}

// The store step of an existing kind: the changed fields of the entry on screen are written,
// after the question unless changes are saved without it; a new roughness or density goes to
// every entry when its box says so. Nothing is written unless the whole entry is sound.
FrmTube::Store FrmTube::StoreStep() {
  if (s_.CurrentKind == 0 || InMode() || s_.CurrentEntry < 1) return Store::Nothing;
  Collected c = CollectTubeRecord(true);
  if (c.changed == 0) return Store::Nothing;
  if (!s_.AutoSave && AskSaveChanges(c) != FrmQ1::kSaveIt) return Store::Ignored;
  if (RefuseEntry(c)) return Store::Refused;
  const std::filesystem::path path = KindPath(s_.CurrentKind);
  PipeKind kind;
  FileStatus status = PipeKind::Load(path, kind);
  if (status == FileStatus::Ok && s_.CurrentEntry > kind.count()) status = FileStatus::NoSuchRecord;
  if (status == FileStatus::Ok) {
    kind.SetFields(s_.CurrentEntry, c.record, c.changed);
    if ((c.changed & kTubeRoughness) && s_.RoughnessToAll) kind.SetFieldsOfAll(c.record, kTubeRoughness);
    if ((c.changed & kTubeSpecGrav) && s_.DensityToAll) kind.SetFieldsOfAll(c.record, kTubeSpecGrav);
    status = kind.Save(path);
  }
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return Store::Refused;
  }
  s_.EntryCount = kind.count();
  s_.TubeBuffer = kind.entry(s_.CurrentEntry);
  ShowTubeRecord();
  return Store::Stored;
}

// The area in mm² from the bore: π d² / 4, to the nearest whole mm².
void FrmTube::AreaFromInnerDiameter() {
  const float d = static_cast<float>(ParseNumber(context_.separators, Text6->text().toStdString()));
  Text10->setText(QString::fromStdString(FormatNumber(context_.separators, BoreAreaOf(d), kAreaLeaveDecimals)));
}

void FrmTube::BoxFocusIn(QLineEdit* box) {
  if (showing_) return;
  // While a new kind's material waits, the fields send the focus to the material list.
  if (s_.NewKindMode && s_.CurrentEntry == -1) {
    CboMaterial->setFocus(Qt::TabFocusReason);
    return;
  }
  if (box == Text12 && s_.NewKindMode && s_.CurrentEntry > 0 && Text12->text().trimmed().isEmpty())
    Text12->setText(s_.RememberedWeight);
  if (box == TxtSpecGrav && !TxtSpecGrav->text().isEmpty())
    TxtSpecGrav->setText(QString::fromStdString(
        NumberToText(context_.separators, static_cast<float>(ParseNumber(context_.separators, TxtSpecGrav->text().toStdString())))));
}

void FrmTube::BoxFocusOut(QLineEdit* box) {
  if (showing_ || box->isReadOnly()) return;
  const LocaleSeparators& sep = context_.separators;
  auto rewrite = [&](QLineEdit* b, int decimals) {
    if (b->text().trimmed().isEmpty()) return;
    b->setText(QString::fromStdString(FormatNumber(sep, ParseNumber(sep, b->text().toStdString()), decimals)));
  };
  // Only a bore the user typed gives a new area.
  if (box == Text6 && s_.FieldsEditable && Text6->isModified()) {
    AreaFromInnerDiameter();
    Text6->setModified(false);
  } else if (box == Text10) {
    rewrite(Text10, kAreaLeaveDecimals);
  } else if (box == Text12) {
    rewrite(Text12, kWeightLeaveDecimals);
    s_.RememberedWeight = Text12->text().trimmed();
  } else if (box == TxtSpecGrav) {
    rewrite(TxtSpecGrav, kDensityLeaveDecimals);
  }
}

}  // namespace flumen
