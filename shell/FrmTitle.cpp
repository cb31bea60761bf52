// The title picture shown at start.
#include "shell/FrmTitle.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "common/file_services.h"
#include "common/instance_lock.h"
#include "common/messages.h"
#include "common/ui/form_services.h"
#include "common/ui/system_services.h"
#include "shell/shell_texts.h"

namespace flumen {

namespace {
constexpr int kPictureWidth = 560;   // pixels
constexpr int kPictureHeight = 320;  // pixels
constexpr double kNoticeAfterSeconds = 0.2;  // a wait for the program folder that shows its notice
constexpr int kNoticeWidth = 460;            // pixels
}  // namespace

QPixmap TitlePicture(const QSize& size) {
  QPixmap picture(size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(16, 60, 110));
  sky.setColorAt(1, QColor(150, 200, 235));
  p.fillRect(picture.rect(), sky);
  // A small pipe tree: a riser from the pump with branches to the units.
  QPen pipe(QColor(230, 235, 240), 6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pipe);
  // The tree stays below the two lines of text, whatever the picture's height.
  const int band = size.height() / 5;
  const int textBottom = band / 3 + band + band * 2 / 3;
  const int unitHeight = 16;
  int base = size.height() - size.height() / 6, left = 60, right = size.width() - 60;
  const int room = std::max(unitHeight, base - textBottom - unitHeight - 6);
  p.drawLine(left, base, right, base);
  for (int i = 0; i < 5; ++i) {
    int x = left + 40 + i * (right - left - 80) / 4;
    int rise = room * (2 + i % 3) / 4;
    p.drawLine(x, base, x, base - rise);
    p.fillRect(QRect(x - 14, base - rise - unitHeight, 28, unitHeight), QColor(200, 60, 50));
  }
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QPoint(left, base), 16, 16);
  p.setPen(Qt::white);
  // Texts shrink until they fit the picture's width.
  auto drawFitted = [&](const QString& text, QRect box, int pointSize, bool bold) {
    QFont font(QStringLiteral("Sans"), pointSize, bold ? QFont::Bold : QFont::Normal);
    while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > box.width() - 20)
      font.setPointSize(font.pointSize() - 1);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
  };
  drawFitted(QStringLiteral("< Rheoflux >"), QRect(0, band / 3, size.width(), band), 30, true);
  drawFitted(QStringLiteral("Πρόγραμμα Υπολογισμού Σωλήνων Ροής Υγρών"),
             QRect(0, band / 3 + band, size.width(), band * 2 / 3), 13, false);
  return picture;
}

FrmTitle::FrmTitle(AppContext& context, InstanceLock& lock, double splashSeconds, double calculationWaitSeconds,
                   QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      context_(context),
      lock_(lock),
      splashSeconds_(splashSeconds),
      calculationWaitSeconds_(calculationWaitSeconds) {
  setObjectName(QStringLiteral("FrmTitle"));
  SSCommand1 = new QPushButton(this);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  SSCommand1->setFlat(true);
  const QSize size(kPictureWidth, kPictureHeight);
  SSCommand1->setIconSize(size);
  SSCommand1->setFixedSize(size + QSize(8, 8));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SSCommand1);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmTitle::SSCommand1_Click);
  splashTimer_.setSingleShot(true);
  connect(&splashTimer_, &QTimer::timeout, this, &FrmTitle::FinishSplash);
}

bool FrmTitle::Form_Load() {
  const bool taken = TakeLock();
  waitNotice_.reset();
  if (!taken) return false;
  DetectLocaleSeparators(context_.state);
  return true;
}

void FrmTitle::ShowWaitNotice(const std::string& line) {
  // Painted before the next pause and kept painted through the wait: a start that shows nothing
  // for seconds looks like one that failed.
  if (!waitNotice_) {
    waitNotice_ = std::make_unique<QFrame>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    waitNotice_->setObjectName(QStringLiteral("LockWaitNotice"));
    waitNotice_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    waitNotice_->setLineWidth(2);
    auto* layout = new QVBoxLayout(waitNotice_.get());
    layout->setContentsMargins(24, 18, 24, 18);
    for (const char* name : {"LblWaitReason", "LblWait"}) {
      auto* label = new QLabel(waitNotice_.get());
      label->setObjectName(QString::fromLatin1(name));
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
    waitNotice_->findChild<QLabel*>(QStringLiteral("LblWait"))->setText(QString::fromStdString(shell_text::kWaitLine));
    waitNotice_->setFixedWidth(kNoticeWidth);
  }
  auto* reason = waitNotice_->findChild<QLabel*>(QStringLiteral("LblWaitReason"));
  if (reason->text() != QString::fromStdString(line)) {
    reason->setText(QString::fromStdString(line));
    waitNotice_->adjustSize();
    CenterForm(waitNotice_.get());
  }
  waitNotice_->show();
  QCoreApplication::processEvents();
}

bool FrmTitle::TakeLock() {
  using Clock = std::chrono::steady_clock;
  constexpr auto kPause = std::chrono::milliseconds(50);
  const std::string folder = context_.programFolder.toStdString();
  const Clock::time_point start = Clock::now();
  const auto within = [start](double seconds) {
    return Clock::now() - start < std::chrono::duration<double>(seconds);
  };
  for (;;) {
    const InstanceLock::Outcome outcome = lock_.Take(context_.state.ProgramFolder, ThisProgramName());
    if (outcome == InstanceLock::Outcome::Taken) return true;
    if (outcome == InstanceLock::Outcome::NotWritable) {
      ShowNotice(context_.messages(), shell_text::kSpacedWarningTitle, shell_text::ProgramFolderNotWritableLine(folder),
                 box::kOkCritical);
      return false;
    }
    // A calculation holds the folder only while it runs; a file without its lines is left once a
    // few seconds old, and its maker, were it running, writes them at once.
    const bool calculating = lock_.holder().program == kCalcProgramName;
    const bool beingWritten = lock_.holder().program.empty();
    if ((calculating && within(calculationWaitSeconds_)) || (beingWritten && within(kLockWritingSeconds + 1))) {
      // A wait of a moment (a run ending, a lock being written) shows nothing.
      if (!within(kNoticeAfterSeconds))
        ShowWaitNotice(calculating ? shell_text::WaitingForCalculationLine(folder) : shell_text::WaitingForLockLine(folder));
      std::this_thread::sleep_for(kPause);
      continue;
    }
    waitNotice_.reset();
    ShowNotice(context_.messages(), shell_text::kSpacedWarningTitle,
               calculating ? shell_text::CalculationRunningLine(folder) : shell_text::kAlreadyRunningLine,
               box::kOkCritical);
    return false;
  }
}

void FrmTitle::Form_Activate() {
  done_ = false;
  // Sizing measures text, and the first text read the system's fonts: a title that is not shown
  // leaves that to the start form.
  if (splashSeconds_ > 0) {
    adjustSize();
    CenterForm(this);
    show();
  }
  // The wait runs on a monotonic timer: no busy loop, and it ends on time across midnight.
  splashTimer_.start(static_cast<int>(splashSeconds_ * 1000.0 + 0.5));
}

void FrmTitle::SSCommand1_Click() { FinishSplash(); }

void FrmTitle::mousePressEvent(QMouseEvent*) { FinishSplash(); }

// The picture's fonts and painting are paid for only by a title that is shown.
void FrmTitle::showEvent(QShowEvent* event) {
  if (SSCommand1->icon().isNull()) SSCommand1->setIcon(QIcon(TitlePicture(SSCommand1->iconSize())));
  QWidget::showEvent(event);
}

void FrmTitle::FinishSplash() {
  if (done_) return;
  done_ = true;
  splashTimer_.stop();
  // The register can never stop the start: a failure to write it is passed over.
  RegisterInstalledProgram(context_.state.ProgramFolder, "Rheoflux",
                           QCoreApplication::applicationDirPath().toStdString(), "flumen");
  emit splashDone();
}

}  // namespace flumen
