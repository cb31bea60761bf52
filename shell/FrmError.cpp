// The error-list window.
#include "shell/FrmError.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/ui/form_services.h"
#include "common/work_files.h"
#include "engine/error_list.h"

namespace flumen {
namespace {

// The shaded backdrop: 63 bands from the colour at the top, each 4 steps darker.
void DrawFrameLines(QPainter& painter, const QRect& area, int red, int green, int blue) {
  constexpr int kBands = 63;
  constexpr int kStep = 4;
  // Band height is rounded to whole pixels: a 420-pixel area gives 420 / 63 = 6.67, so 7, and the
  // 63 bands reach 441, past the bottom edge, where the painter clips them. The minimum of 1 keeps
  // y moving down when the area is very low.
  const int band = qMax(1, qRound(area.height() / double(kBands)));
  for (int i = 0, y = area.top(); i < kBands; ++i, y += band) {
    painter.fillRect(QRect(area.left(), y, area.width(), band), QColor(red, green, blue));
    // QColor accepts components from 0 to 255 only, so each one stops at 0. From 255 the last band
    // is still 255 - 62 * 4 = 7, while a component that starts at 0 stays there.
    red = qMax(0, red - kStep);
    green = qMax(0, green - kStep);
    blue = qMax(0, blue - kStep);
  }
}

}  // namespace

FrmError::FrmError(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
  setObjectName(QStringLiteral("FrmError"));
  setWindowTitle(QStringLiteral("ΣΦΑΛΜΑΤΑ ΚΑΤΑΧΩΡΗΣΕΩΝ ΤΜΗΜΑΤΩΝ"));

  menuBar_ = new QMenuBar(this);
  QMenu* acts = menuBar_->addMenu(QStringLiteral("Ενέργειες"));
  acts->setObjectName(QStringLiteral("mnuActs"));
  QAction* close = acts->addAction(QStringLiteral("Κλείσιμο Φόρμας"));
  close->setObjectName(QStringLiteral("mnuActs_Close"));
  connect(close, &QAction::triggered, this, &QWidget::close);

  TxtSystem = new QLineEdit(this);
  TxtSystem->setObjectName(QStringLiteral("TxtSystem"));
  TxtSystem->setReadOnly(true);
  TxtSystem->setAlignment(Qt::AlignCenter);
  TxtSystem->setFocusPolicy(Qt::NoFocus);

  Label1 = new QLabel(QStringLiteral("... Πρέπει να ελέγξετε τις Ονομασίες των Τμημάτων ..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));

  LstError = new QListWidget(this);
  LstError->setObjectName(QStringLiteral("LstError"));

  SSCommand1 = new QPushButton(this);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  SSCommand1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  SSCommand1->setToolTip(QStringLiteral("Κλείσιμο Φόρμας"));
  connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->addWidget(TxtSystem);
  layout->addWidget(Label1);
  // Stretch 1 gives the list the spare height when the window grows; the other rows keep their
  // own.
  layout->addWidget(LstError, 1);
  layout->addWidget(SSCommand1, 0, Qt::AlignHCenter);

  // Closed is tested first, so it wins if both flags are set; with neither set the box stays
  // empty.
  TxtSystem->setText(context_.state.IsClosedSystem ? QStringLiteral("< ΚΛΕΙΣΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                     : context_.state.IsOpenSystem ? QStringLiteral("< ΑΝΟΙΚΤΟ > ΣΥΣΤΗΜΑ ΣΩΛΗΝΩΝ")
                                                   : QString());
  LoadErrors();
  KeepTitleWhole(this);
  resize(640, 420);
  // Centring reads width() and height(), so it has to come after resize().
  CenterOnScreen();
}

FrmError* FrmError::ShowErrors(AppContext& context, QWidget* parent) {
  // The caller gets a pointer it does not own: closing the window deletes it, and so does
  // destroying the parent. Don't use the pointer after either.
  auto* form = new FrmError(context, parent);
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  return form;
}

void FrmError::LoadErrors() {
  // Emptying the list first means a second load replaces the rows instead of adding them again.
  LstError->clear();
  for (const std::string& line : ReadErrorList(context_.state.WorkFile(workfile::kErrors)))
    LstError->addItem(QString::fromStdString(line));
}

void FrmError::CenterOnScreen() {
  // With no screen at all the window stays where the system puts it.
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The available area leaves out task bars and carries the screen's own offset. For 1920 x 1040
  // at (0, 0) the centre is (959, 519), so a 640 x 420 window goes to (639, 309).
  QRect available = screen->availableGeometry();
  move(available.center() - QPoint(width() / 2, height() / 2));
}

void FrmError::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The backdrop covers the whole window, so it is painted before the sunken edge, which would
  // otherwise vanish under it.
  DrawFrameLines(painter, rect(), 255, 0, 0);
  QStyleOptionFrame edge;
  edge.initFrom(this);
  edge.rect = rect();
  edge.lineWidth = 2;
  edge.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &edge, &painter, this);
}

}  // namespace flumen
