// The window of the tee and cross pickers.
#include "common/ui/tee_cross_picker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "common/tee_cases.h"
#include "common/ui/form_services.h"

namespace flumen {

namespace {

// Builds the picker window from one table of six fittings, in which each leg has its flow
// direction, colour, case letter and button name. BuildTeeCrossPicker makes a FittingPicture for
// each entry, puts it in its group box and gathers its buttons by letter; BuildMenus then adds
// menu items under letters of the same kind, so a caller can reach a case by either map. The
// pictures draw themselves from the table at each paint, with all positions worked out from the
// centre and the button sizes. No signal is connected here.
constexpr int kTwipsPerPixel = 15;
constexpr int kPipeWidth = 16;                            // px
constexpr int kArrowWidth = 5;                            // px
// Whole-number division: 375 / 15 is 25 px and 255 / 15 is 17 px.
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
  // True when the water runs towards the centre of the fitting; it turns the arrow round.
  bool inward;
  QColor colour;
  // Must be unique over the whole table, as it is the key under which the button is handed out.
  char letter;
  // Passed to the caller's CaseButtonName, which decides the object name actually set.
  const char* button;
};

struct Picture {
  const char* name;
  // Chooses the height, the background and the place of the centre.
  bool cross;
  std::vector<LegCase> legs;
};

// Tees: the run's left leg green, its right leg red, the branch (below) blue. Crosses: left
// blue, top green, right red, bottom orange.
const std::vector<Picture>& Pictures() {
  // Built at the first call and kept to the program's end, so the widgets may hold references into
  // it. The order matters: BuildTeeCrossPicker pairs the entries with the group boxes by index.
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
  // The picture's own size is fixed before the loop because ButtonPlace reads width() and
  // height(). The buttons are children of the picture, which deletes them.
  FittingPicture(const Picture& picture, const CaseButtonName& buttonName, QWidget* parent)
      : QWidget(parent), picture_(picture) {
    setObjectName(QString::fromLatin1(picture.name));
    setFixedSize(kPictureWidth, picture.cross ? kCrossHeight : kTeeHeight);
    for (const LegCase& leg : picture.legs) {
      auto* button = new QPushButton(QString(QLatin1Char(leg.letter)), this);
      button->setObjectName(buttonName(leg.letter, QString::fromLatin1(leg.button)));
      // Inside a dialog a push button would otherwise become the one that Enter presses.
      button->setAutoDefault(false);
      button->setFocusPolicy(Qt::NoFocus);
      // Buttons at the sides stand upright, 17 by 25 px; those above and below lie flat, 25 by 17.
      const bool side = leg.leg == Leg::Left || leg.leg == Leg::Right;
      button->setFixedSize(side ? kButtonShort : kButtonLong, side ? kButtonLong : kButtonShort);
      // Comes after setFixedSize, since the place depends on the button's final size.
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
    // The leg bands all overlap around the centre, so they are gathered in one path and simplified
    // before drawing, instead of being outlined one by one.
    QPainterPath pipes;
    for (const LegCase& leg : picture_.legs) pipes.addRect(LegBand(leg.leg));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(kPipeFill);
    painter.drawPath(pipes.simplified());
    // Drawn last, so that the arrows lie over the pipes.
    for (const LegCase& leg : picture_.legs) DrawArrow(painter, leg);
  }

 private:
  // A cross is centred at (90, 95). A tee has nothing above its run, so its centre sits a third of
  // the way down, at (90, 40), leaving the room below to the branch.
  QPoint Centre() const { return {width() / 2, picture_.cross ? height() / 2 : kTeeHeight / 3}; }

  // The pipe of a leg, from the picture's edge (inside the buttons) to the centre.
  QRect LegBand(Leg leg) const {
    const QPoint c = Centre();
    const int half = kPipeWidth / 2;
    // The top leg takes 8 off this: 25 + 4 - 8 is 21, the same inset as kButtonShort + 4 at the
    // left.
    const int margin = kButtonLong + 4;
    switch (leg) {
      // Each band passes the centre by half a pipe so that the legs join. In a tee this one runs
      // from (21, 32) to (98, 48), both corners included.
      case Leg::Left: return QRect(QPoint(kButtonShort + 4, c.y() - half), QPoint(c.x() + half, c.y() + half));
      // 5 rather than 4, because the corner pixel belongs to the band: it ends at 158 and the
      // button starts at 163, leaving the same 4 px gap as at the left.
      case Leg::Right: return QRect(QPoint(c.x() - half, c.y() - half), QPoint(width() - kButtonShort - 5, c.y() + half));
      case Leg::Top: return QRect(QPoint(c.x() - half, margin - 8), QPoint(c.x() + half, c.y() + half));
      case Leg::Bottom: return QRect(QPoint(c.x() - half, c.y() - half), QPoint(c.x() + half, height() - kButtonShort - 5));
    }
    return {};
  }

  // Side buttons are centred on their leg at the picture's edge. Those of the top and bottom legs
  // go right of the pipe: with the centre at x 90 they start at 106, while the pipe ends at 98.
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
    // The ends of the arrow: outer lies 6 px inside the band's far end, inner 14 px from the
    // centre, which keeps the arrows of different legs apart.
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
    // Unit vector of the flow; the 1.0 prevents a division by zero if the ends ever coincide. For
    // a tee's inward left leg, from (27, 40) to (76, 40), it is (1, 0).
    const QPointF along = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF across(-along.y(), along.x());
    const double head = 9;
    // The shaft stops 9 px short of the tip, or its thick round end would stick out past the
    // point.
    painter.drawLine(from, to - along * head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(leg.colour);
    // The head reaches back 14.4 px and 9 px to each side: for a tip at (76, 40) its base is at x
    // 61.6, behind the shaft's end at 67.
    painter.drawPolygon(QPolygonF({to, to - along * head * 1.6 + across * head, to - along * head * 1.6 - across * head}));
  }

  // Only a reference: the table entry must outlive the widget.
  const Picture& picture_;
  std::vector<std::pair<char, QPushButton*>> buttons_;
};

// Both end letters are included. The menu needs its object name before this call, since the items
// are named after it, as in "mnuTau_A".
void AddCaseItems(TeeCrossControls& c, QMenu* menu, char first, char last) {
  for (char letter = first; letter <= last; ++letter) {
    QAction* item = menu->addAction(QStringLiteral("Επιλογή < %1 >").arg(QLatin1Char(letter)));
    item->setObjectName(QStringLiteral("%1_%2").arg(menu->objectName()).arg(QLatin1Char(letter)));
    c.items[letter] = item;
  }
}

void BuildMenus(TeeCrossControls& c) {
  // A disabled entry of blanks that only holds two menus apart on the bar.
  auto spacer = [&c](const char* name) {
    QAction* item = c.menuBar->addAction(QStringLiteral("     "));
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(false);
    return item;
  };
  c.mnuTau = c.menuBar->addMenu(QStringLiteral("ΤΑΥ"));
  c.mnuTau->setObjectName(QStringLiteral("mnuTau"));
  AddCaseItems(c, c.mnuTau, 'A', 'L');
  c.mnuNothing1 = spacer("mnuNothing1");
  c.mnuCross = c.menuBar->addMenu(QStringLiteral("ΣΤΑΥΡΟΙ"));
  c.mnuCross->setObjectName(QStringLiteral("mnuCross"));
  AddCaseItems(c, c.mnuCross, 'M', kLastTeeCase);
  c.mnuNothing2 = spacer("mnuNothing2");
  c.mnuClose = c.menuBar->addMenu(QStringLiteral("ΚΛΕΙΣΙΜΟ ΦΟΡΜΑΣ"));
  c.mnuClose->setObjectName(QStringLiteral("mnuClose"));
  c.mnuClose_Close = c.mnuClose->addAction(QStringLiteral("Κλείσιμο"));
  c.mnuClose_Close->setObjectName(QStringLiteral("mnuClose_Close"));
}

}  // namespace

// The form must not have a layout yet, as Qt refuses a second one. The pointers returned own
// nothing; the widgets belong to the form through their parents.
TeeCrossControls BuildTeeCrossPicker(QWidget* form, const CaseButtonName& buttonName) {
  TeeCrossControls c;
  auto* layout = new QVBoxLayout(form);
  c.menuBar = new QMenuBar(form);
  c.menuBar->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(c.menuBar);
  auto frame = [form](const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, form);
    box->setObjectName(QString::fromLatin1(name));
    // Installs itself on the box, where layout() finds it when the pictures are added.
    new QVBoxLayout(box);
    return box;
  };
  c.SSFrame1 = frame("SSFrame1", QStringLiteral("< ΤΑΥ >  (Οι Ροές Αποκλίνουν) "));
  c.SSFrame2 = frame("SSFrame2", QStringLiteral(" < ΤΑΥ >  (Οι Ροές Συγκλίνουν) "));
  c.SSFrame3 = frame("SSFrame3", QStringLiteral(" < ΣΤΑΥΡΟΙ > (Ροές Αποκλίνουν) "));
  c.SSFrame4 = frame("SSFrame4", QStringLiteral(" < ΣΤΑΥΡΟΙ > (Ροές Συγκλίνουν) "));
  const std::vector<Picture>& pictures = Pictures();
  // One box per table entry, in table order: two tees in each of the first two, one cross in each
  // of the others.
  QGroupBox* homes[] = {c.SSFrame1, c.SSFrame1, c.SSFrame2, c.SSFrame2, c.SSFrame3, c.SSFrame4};
  for (size_t k = 0; k < pictures.size(); ++k) {
    auto* picture = new FittingPicture(pictures[k], buttonName, homes[k]);
    // The second tee of a box gets a line above it, so the line must be added before the picture.
    if (k == 1 || k == 3) {
      auto* line = new QFrame(homes[k]);
      line->setObjectName(k == 1 ? QStringLiteral("Line1") : QStringLiteral("Line2"));
      line->setFrameShape(QFrame::HLine);
      homes[k]->layout()->addWidget(line);
    }
    homes[k]->layout()->addWidget(picture);
    for (const auto& [letter, button] : picture->buttons()) c.buttons[letter] = button;
  }
  auto* grid = new QGridLayout;
  grid->addWidget(c.SSFrame1, 0, 0);
  grid->addWidget(c.SSFrame2, 0, 1);
  grid->addWidget(c.SSFrame3, 1, 0);
  grid->addWidget(c.SSFrame4, 1, 1);
  layout->addLayout(grid);
  c.Cmd_Close = PictureButton(form, QStringLiteral("Cmd_Close"), QStyle::SP_DialogCloseButton);
  c.Cmd_Close->setText(QStringLiteral("Κλείσιμο Φόρμας"));
  layout->addWidget(c.Cmd_Close, 0, Qt::AlignCenter);
  // Needs c.menuBar, which was set at the top.
  BuildMenus(c);
  return c;
}

}  // namespace flumen
