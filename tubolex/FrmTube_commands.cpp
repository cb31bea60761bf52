// The pipe-kind editor's commands on a whole kind: a new material, the rename dialog and the
// workbook exchange. None of them runs while a new kind or new entries are being typed.
#include <QComboBox>
#include <QLineEdit>

#include "common/text_util.h"
#include "tubolex/FrmChangeName.h"
#include "tubolex/FrmNewMat.h"
#include "tubolex/FrmTube.h"
#include "tubolex/FrmXL_RW.h"
#include "tubolex/tubolex_texts.h"

namespace flumen {

namespace {
constexpr int kYesNoCriticalYes = 4 + 16;  // Yes/No, critical icon, Yes the default
}  // namespace

void FrmTube::CmdNewMaterial_Click() {
  if (s_.CurrentKind == 0 || InMode()) return;
  EndPendingInsertion();
  const QString oldMaterial = TxtMaterial->text().trimmed();
  FrmNewMat dialog(context_.messages(), oldMaterial, this);
  dialog.exec();
  const QString newMaterial = dialog.NewMaterial();
  if (newMaterial.isEmpty()) return;
  if (newMaterial == oldMaterial) {
    ShowNotice(context_.messages(), tubolex_text::kShortWarningTitle, tubolex_text::kSameMaterial, box::kOkInformation);
    return;
  }
  const std::string text = JoinLines({tubolex_text::kMaterialChangeLine, tubolex_text::FromLine(oldMaterial.toStdString()),
                                      tubolex_text::kToLine, newMaterial.toStdString()}) +
                           tubolex_text::kAgreeLine;
  if (ShowNotice(context_.messages(), tubolex_text::kMaterialChangeTitle, text, kYesNoCriticalYes) != "YES") return;
  // Every entry of the kind on screen takes the material; nothing else of them changes.
  const std::filesystem::path path = KindPath(s_.CurrentKind);
  TubeRecord material;
  material.MaterialName = newMaterial.toStdString();
  const FileStatus status = SetFieldsOfWholeKind(path, material, kTubeMaterialName);
  if (status != FileStatus::Ok) {
    ReportFileProblem(context_.messages(), status, path.filename().string());
    return;
  }
  TxtMaterial->setText(newMaterial);
  s_.TubeBuffer.MaterialName = newMaterial.toStdString();
  LoadTubeKinds();
}

void FrmTube::CmdChangeName_Click() {
  if (InMode()) return;
  EndPendingInsertion();
  if (StoreStep() == Store::Refused) return;
  FrmChangeName dialog(context_, s_.CurrentKind, this);
  dialog.exec();
  LoadTubeKinds();
  // The kind on screen under its new name, from its first entry.
  if (s_.CurrentKind != 0 && dialog.RenamedKinds().count(s_.CurrentKind) && !ChooseKind(s_.CurrentKind)) ClearEditor();
}

void FrmTube::CmdMakeXL_Click() {
  if (InMode()) return;
  EndPendingInsertion();
  if (StoreStep() == Store::Refused) return;
  FrmXL_RW dialog(context_, s_.CurrentKind, this);
  dialog.exec();
  LoadTubeKinds();
  // A kind on screen replaced by an import is shown anew.
  if (s_.CurrentKind != 0 && dialog.ImportedKind() == s_.CurrentKind && !ChooseKind(s_.CurrentKind)) ClearEditor();
}

}  // namespace flumen
