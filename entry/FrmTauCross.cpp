// The tee and cross picker.
#include "entry/FrmTauCross.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

#include "app/app_context.h"
#include "common/tee_cases.h"
#include "common/ui/form_services.h"
#include "entry/FrmData.h"
#include "entry/entry_windows.h"

namespace flumen {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kRaiseAboveCentre = 400 / kTwipsPerPixel;  // the picker stands 400 twips above the centre
constexpr int kPipeWidth = 16;                            // px
constexpr int kArrowWidth = 5;                            // px
constexpr int kButtonLong = 375 / kTwipsPerPixel;         // a letter button: 255 by 375 twips
constexpr int kButtonShort = 255 / kTwipsPerPixel;
constexpr int kTeeHeight = 120;                           // px of a tee picture
constexpr int kCrossHeight = 190;                         // px of a cross picture
constexpr int kPictureWidth = 180;

const QColor kTeeBackground(255, 255, 224);    // light yellow
const QColor kCrossBackground(224, 255, 255);  // light cyan
const QColor kPipeFill(235, 235, 235);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);
const QColor kRed(220, 0, 0);
const QColor kOrange(255, 140, 0);

enum class Leg { Left, Right, Top, Bottom };

// One leg of a fitting: the flow's direction in it, its arrow's colour and its case.
struct LegCase {
  Leg leg;
  bool inward;
  QColor colour;
  char letter;
  const char* button;
};

struct Picture {
  const char* name;
  bool cross;
  std::vector<LegCase> legs;
};

// Tees: the run's left leg green, its right leg red, the branch (below) blue. Crosses: left
// blue, top green, right red, bottom orange.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"Image1", false,
       {{Leg::Left, true, kGreen, 'A', "SSCommand1"}, {Leg::Right, false, kRed, 'B', "SSCommand3"},
        {Leg::Bottom, false, kBlue, 'C', "SSCommand2"}}},
      {"Image2", false,
       {{Leg::Left, false, kGreen, 'G', "SSCommand4"}, {Leg::Right, false, kRed, 'H', "SSCommand5"},
        {Leg::Bottom, true, kBlue, 'I', "SSCommand6"}}},
      {"Image3", false,
       {{Leg::Left, true, kGreen, 'D', "SSCommand12"}, {Leg::Right, false, kRed, 'E', "SSCommand11"},
        {Leg::Bottom, true, kBlue, 'F', "SSCommand13"}}},
      {"Image4", false,
       {{Leg::Left, true, kGreen, 'J', "SSCommand10"}, {Leg::Right, true, kRed, 'K', "SSCommand9"},
        {Leg::Bottom, false, kBlue, 'L', "SSCommand8"}}},
      {"Image5", true,
       {{Leg::Left, true, kBlue, 'M', "SSCommand14"}, {Leg::Top, false, kGreen, 'N', "SSCommand17"},
        {Leg::Right, false, kRed, 'O', "SSCommand16"}, {Leg::Bottom, false, kOrange, 'P', "SSCommand15"}}},
      {"Image6", true,
       {{Leg::Left, true, kBlue, 'Q', "SSCommand18"}, {Leg::Top, true, kGreen, 'R', "SSCommand21"},
        {Leg::Right, true, kRed, 'S', "SSCommand20"}, {Leg::Bottom, false, kOrange, 'T', "SSCommand19"}}},
  };
  return pictures;
}

// A fitting drawn with its pipes and flow arrows, the letter buttons beside its legs.
class FittingPicture : public QWidget {
 public:
  FittingPicture(const Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setObjectName(QString::fromLatin1(picture.name));
    setFixedSize(kPictureWidth, picture.cross ? kCrossHeight : kTeeHeight);
    for (const LegCase& leg : picture.legs) {
      auto* button = new QPushButton(QString(QLatin1Char(leg.letter)), this);
      button->setObjectName(QString::fromLatin1(leg.button));
      button->setAutoDefault(false);
      button->setFocusPolicy(Qt::NoFocus);
      const bool side = leg.leg == Leg::Left || leg.leg == Leg::Right;
      button->setFixedSize(side ? kButtonShort : kButtonLong, side ? kButtonLong : kButtonShort);
      button->move(ButtonPlace(leg.leg, button->size()));
      buttons_.push_back({leg.letter, button});
    }
  }

  const std::vector<std::pair<char, QPushButton*>>& buttons() const { return buttons_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), picture_.cross ? kCrossBackground : kTeeBackground);
    QPainterPath pipes;
    for (const LegCase& leg : picture_.legs) pipes.addRect(LegBand(leg.leg));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(kPipeFill);
    painter.drawPath(pipes.simplified());
    for (const LegCase& leg : picture_.legs) DrawArrow(painter, leg);
  }

 private:
  QPoint Centre() const { return {width() / 2, picture_.cross ? height() / 2 : kTeeHeight / 3}; }

  // The pipe of a leg, from the picture's edge (inside the buttons) to the centre.
  QRect LegBand(Leg leg) const {
    const QPoint c = Centre();
    const int half = kPipeWidth / 2;
    const int margin = kButtonLong + 4;
    switch (leg) {
      case Leg::Left: return QRect(QPoint(kButtonShort + 4, c.y() - half), QPoint(c.x() + half, c.y() + half));
      case Leg::Right: return QRect(QPoint(c.x() - half, c.y() - half), QPoint(width() - kButtonShort - 5, c.y() + half));
      case Leg::Top: return QRect(QPoint(c.x() - half, margin - 8), QPoint(c.x() + half, c.y() + half));
      case Leg::Bottom: return QRect(QPoint(c.x() - half, c.y() - half), QPoint(c.x() + half, height() - kButtonShort - 5));
    }
    return {};
  }

  QPoint ButtonPlace(Leg leg, const QSize& size) const {
    const QPoint c = Centre();
    switch (leg) {
      case Leg::Left: return {0, c.y() - size.height() / 2};
      case Leg::Right: return {width() - size.width(), c.y() - size.height() / 2};
      case Leg::Top: return {c.x() + kPipeWidth, 0};
      case Leg::Bottom: return {c.x() + kPipeWidth, height() - size.height()};
    }
    return {};
  }

  // A thick arrow along the middle of the leg, pointing with the flow.
  void DrawArrow(QPainter& painter, const LegCase& leg) const {
    const QPoint c = Centre();
    const QRect band = LegBand(leg.leg);
    QPointF outer, inner;
    switch (leg.leg) {
      case Leg::Left: outer = {band.left() + 6.0, double(c.y())}; inner = {c.x() - 14.0, double(c.y())}; break;
      case Leg::Right: outer = {band.right() - 6.0, double(c.y())}; inner = {c.x() + 14.0, double(c.y())}; break;
      case Leg::Top: outer = {double(c.x()), band.top() + 6.0}; inner = {double(c.x()), c.y() - 14.0}; break;
      case Leg::Bottom: outer = {double(c.x()), band.bottom() - 6.0}; inner = {double(c.x()), c.y() + 14.0}; break;
    }
    const QPointF from = leg.inward ? outer : inner;
    const QPointF to = leg.inward ? inner : outer;
    painter.setPen(QPen(leg.colour, kArrowWidth, Qt::SolidLine, Qt::RoundCap));
    const QPointF along = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF across(-along.y(), along.x());
    const double head = 9;
    painter.drawLine(from, to - along * head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(leg.colour);
    painter.drawPolygon(QPolygonF({to, to - along * head * 1.6 + across * head, to - along * head * 1.6 - across * head}));
  }

  const Picture& picture_;
  std::vector<std::pair<char, QPushButton*>> buttons_;
};

}  // namespace

FrmTauCross::FrmTauCross(EntryWindows& windows) : EntryForm(nullptr, Qt::Window), windows_(windows) {
  setObjectName(QStringLiteral("FrmTauCross"));
  setWindowTitle(QStringLiteral("ΚΑΤΑΧΩΡΗΣΗ < ΤΑΥ > ΚΑΙ < ΣΤΑΥΡΩΝ >, ΣΕ ΔΙΑΚΛΑΔΩΣΕΙΣ"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  BuildControls();
  BuildMenus();
}

void FrmTauCross::BuildControls() {
  QVBoxLayout* layout = ColumnWithMenuBar(menuBar);
  auto frame = [this](const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(box);
    return box;
  };
  SSFrame1 = frame("SSFrame1", QStringLiteral("< ΤΑΥ >  (Οι Ροές Αποκλίνουν) "));
  SSFrame2 = frame("SSFrame2", QStringLiteral(" < ΤΑΥ >  (Οι Ροές Συγκλίνουν) "));
  SSFrame3 = frame("SSFrame3", QStringLiteral(" < ΣΤΑΥΡΟΙ > (Ροές Αποκλίνουν) "));
  SSFrame4 = frame("SSFrame4", QStringLiteral(" < ΣΤΑΥΡΟΙ > (Ροές Συγκλίνουν) "));
  const std::vector<Picture>& pictures = Pictures();
  QGroupBox* homes[] = {SSFrame1, SSFrame1, SSFrame2, SSFrame2, SSFrame3, SSFrame4};
  for (size_t k = 0; k < pictures.size(); ++k) {
    auto* picture = new FittingPicture(pictures[k], homes[k]);
    if (k == 1 || k == 3) {
      auto* line = new QFrame(homes[k]);
      line->setObjectName(k == 1 ? QStringLiteral("Line1") : QStringLiteral("Line2"));
      line->setFrameShape(QFrame::HLine);
      homes[k]->layout()->addWidget(line);
    }
    homes[k]->layout()->addWidget(picture);
    for (const auto& [letter, button] : picture->buttons()) {
      buttons_[letter] = button;
      const char chosen = letter;
      connect(button, &QPushButton::clicked, this, [this, chosen] { ChooseCase(chosen); });
    }
  }
  auto* grid = new QGridLayout;
  grid->addWidget(SSFrame1, 0, 0);
  grid->addWidget(SSFrame2, 0, 1);
  grid->addWidget(SSFrame3, 1, 0);
  grid->addWidget(SSFrame4, 1, 1);
  layout->addLayout(grid);
  Cmd_Close = PictureButton(this, QStringLiteral("Cmd_Close"), QStyle::SP_DialogCloseButton);
  Cmd_Close->setText(QStringLiteral("Κλείσιμο Φόρμας"));
  layout->addWidget(Cmd_Close, 0, Qt::AlignCenter);
  connect(Cmd_Close, &QPushButton::clicked, this, &FrmTauCross::Unload);
}

void FrmTauCross::BuildMenus() {
  auto cases = [this](QMenu* menu, char first, char last) {
    for (char letter = first; letter <= last; ++letter) {
      QAction* item = menu->addAction(QStringLiteral("Επιλογή < %1 >").arg(QLatin1Char(letter)));
      item->setObjectName(QStringLiteral("%1_%2").arg(menu->objectName()).arg(QLatin1Char(letter)));
      items_[letter] = item;
      connect(item, &QAction::triggered, this, [this, letter] { ChooseCase(letter); });
    }
  };
  auto spacer = [this](const char* name) {
    QAction* item = menuBar->addAction(QStringLiteral("     "));
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(false);
    return item;
  };
  mnuTau = menuBar->addMenu(QStringLiteral("ΤΑΥ"));
  mnuTau->setObjectName(QStringLiteral("mnuTau"));
  cases(mnuTau, 'A', 'L');
  mnuNothing1 = spacer("mnuNothing1");
  mnuCross = menuBar->addMenu(QStringLiteral("ΣΤΑΥΡΟΙ"));
  mnuCross->setObjectName(QStringLiteral("mnuCross"));
  cases(mnuCross, 'M', kLastTeeCase);
  mnuNothing2 = spacer("mnuNothing2");
  mnuClose = menuBar->addMenu(QStringLiteral("ΚΛΕΙΣΙΜΟ ΦΟΡΜΑΣ"));
  mnuClose->setObjectName(QStringLiteral("mnuClose"));
  mnuClose_Close = mnuClose->addAction(QStringLiteral("Κλείσιμο"));
  mnuClose_Close->setObjectName(QStringLiteral("mnuClose_Close"));
  connect(mnuClose_Close, &QAction::triggered, this, &FrmTauCross::Unload);
}

QPushButton* FrmTauCross::CaseButton(char letter) const {
  auto found = buttons_.find(letter);
  return found == buttons_.end() ? nullptr : found->second;
}

QAction* FrmTauCross::CaseItem(char letter) const {
  auto found = items_.find(letter);
  return found == items_.end() ? nullptr : found->second;
}

void FrmTauCross::Form_Load() {
  adjustSize();
  FrmData* data = windows_.dataForm();
  QScreen* shown = data ? data->screen() : screen();
  const QRect area = shown->availableGeometry();
  const int ownWidth = frameGeometry().width();
  const int pairWidth = ownWidth + (data ? data->frameGeometry().width() : 0);
  // Centred as a pair; a pair wider than the screen starts at its left edge.
  const int left = area.left() + std::max(0, (area.width() - pairWidth) / 2);
  const int top = std::max(area.top(), area.top() + (area.height() - frameGeometry().height()) / 2 - kRaiseAboveCentre);
  move(left, top);
  // The editor stands right of the picker, and on the screen.
  if (data) data->move(std::min(left + ownWidth, area.right() + 1 - data->frameGeometry().width()), data->y());
}

void FrmTauCross::ChooseCase(char letter) {
  if (FrmData* data = windows_.dataForm()) data->ApplyTeeCase(letter);
}

void FrmTauCross::Unload() {
  if (!BeginUnload()) return;
  windows_.context().PlayMenuSound();
  if (FrmData* data = windows_.dataForm()) data->TeePickerClosed();
  EndUnload();
}

void FrmTauCross::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

void FrmTauCross::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (FrmData* data = windows_.dataForm()) data->TeePickerActivated();
}

void FrmTauCross::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
