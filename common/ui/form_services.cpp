// Small window routines every form uses.
#include "common/ui/form_services.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QLibrary>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QTextEdit>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

#include "common/study_state.h"
#include "common/ui/sound_module.h"

namespace flumen {

namespace {
constexpr int kBands = 63;
constexpr int kBandStep = 4;           // colour units per band
constexpr int kFrameChildLift = 27;    // pixels a frame child sits above the middle
constexpr int kComboBottomGap = 5;     // pixels between the open list and the form's bottom
constexpr int kDropItemMargin = 20;    // pixels added to the widest item
constexpr int kDropScreenMargin = 20;  // pixels the drop-down stays narrower than the screen
constexpr int kTitleBarFurniture = 120;  // pixels of a title bar's icon and buttons
}  // namespace

void CenterForm(QWidget* form, int v, int h) {
  if (!form) return;
  QWidget* placed = form;
  QRect area;
  bool frameChild = false;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
    placed = sub;
    if (QMdiArea* mdi = sub->mdiArea()) {
      area = mdi->viewport()->rect();
      frameChild = true;
    }
  }
  if (!frameChild) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    area = screen->availableGeometry();
  }
  QSize size = placed->frameGeometry().size();
  int top = frameChild ? (area.height() - 2 * v - size.height()) / 2 - kFrameChildLift
                       : (area.height() + 2 * v - size.height()) / 2;
  int left = (area.width() - 2 * h - size.width()) / 2;
  // A form taller or wider than the room keeps its title bar on the screen, where it can be
  // reached and moved.
  placed->move(area.left() + std::max(0, left), area.top() + std::max(0, top));
}

void TakeQueuedRepaints() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater); }

void CenterFormOnce(QWidget* form) {
  static const char kPlaced[] = "flumenPlaced";
  if (!form || form->property(kPlaced).toBool()) return;
  form->setProperty(kPlaced, true);
  CenterForm(form);
}

int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarFurniture;
}

void KeepTitleWhole(QWidget* window) {
  if (!window || !window->layout()) return;
  // A spacer as wide as the title, in a row of its own: the layout's own minimum then holds
  // the title too.
  auto* spacer = new QSpacerItem(TitleBarWidth(window->windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (auto* grid = qobject_cast<QGridLayout*>(window->layout()))
    grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
  else
    window->layout()->addItem(spacer);
}

void SelectActiveText() {
  QCoreApplication::processEvents();
  QWidget* focused = QApplication::focusWidget();
  if (auto* edit = qobject_cast<QLineEdit*>(focused)) edit->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) spin->selectAll();
  else if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
  else if (auto* text = qobject_cast<QTextEdit*>(focused)) text->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) plain->selectAll();
}

void PutTextLate() {
  QCoreApplication::processEvents();
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    QString text = edit->text();
    edit->setText(QString());
    edit->setText(text);
  }
}

void DrawFrameLines(QPainter& painter, const QRect& area, int red, int green, int blue, bool fromTop) {
  int band = static_cast<int>(std::nearbyint(area.height() / static_cast<double>(kBands)));
  if (band <= 0) band = 1;
  int y = fromTop ? area.top() : area.top() + area.height() - band;
  for (int i = 0; i < kBands; ++i) {
    painter.fillRect(QRect(area.left(), y, area.width(), band), QColor(red, green, blue));
    red = std::max(0, red - kBandStep);
    green = std::max(0, green - kBandStep);
    blue = std::max(0, blue - kBandStep);
    y += fromTop ? band : -band;
  }
}

void DrawSunkenEdge(QPainter& painter, const QRect& area) {
  QWidget* device = dynamic_cast<QWidget*>(painter.device());
  QPalette palette = device ? device->palette() : QApplication::palette();
  qDrawShadePanel(&painter, area, palette, /*sunken=*/true, /*lineWidth=*/2);
}

namespace {

class EnterPresses : public QObject {
 public:
  EnterPresses(QObject* control, QAbstractButton* button) : QObject(control), button_(button) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat() && button_ && button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

}  // namespace

void PressOnEnter(QAbstractButton* button) { PressOnEnter(button, button); }

void PressOnEnter(QWidget* control, QAbstractButton* button) {
  control->installEventFilter(new EnterPresses(control, button));
}

QPushButton* PictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon, const QString& toolTip) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setIconSize(QSize(32, 32));
  button->setToolTip(toolTip);
  button->setAutoDefault(false);
  PressOnEnter(button);
  return button;
}

void PaintSunkenEdge(QWidget* form) {
  QPainter painter(form);
  DrawSunkenEdge(painter, form->rect());
}

bool SetListHorExtent(QListWidget* list) {
  if (!list) return false;
  // A list view in list mode scrolls as far as its widest item; it must not wrap.
  list->setWrapping(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return true;
}

void SendListWidthMessage(QListWidget* list) { SetListHorExtent(list); }

void StretchComboList(QWidget* form, QComboBox* combo) {
  if (!form || !combo) return;
  QPoint top = combo->mapTo(form, QPoint(0, 0));
  int listHeight = form->contentsRect().height() - top.y() - combo->height() - kComboBottomGap;
  int itemHeight = std::max(1, combo->view()->sizeHintForRow(0) > 0 ? combo->view()->sizeHintForRow(0)
                                                                    : combo->fontMetrics().height());
  combo->setMaxVisibleItems(std::max(1, listHeight / itemHeight));
}

bool FitComboDropWidth(QWidget* control) {
  auto* combo = qobject_cast<QComboBox*>(control);
  if (!combo || combo->count() == 0) return false;
  QFontMetrics metrics(combo->font());
  int need = 0;
  for (int i = 0; i < combo->count(); ++i)
    need = std::max(need, metrics.horizontalAdvance(combo->itemText(i)) + kDropItemMargin);
  if (combo->view()->minimumWidth() > need) return true;
  if (QScreen* screen = combo->screen()) need = std::min(need, screen->geometry().width() - kDropScreenMargin);
  combo->view()->setMinimumWidth(need);
  return true;
}

QLineEdit* CaptionBox(const QString& name, const QString& text, QWidget* parent, Qt::Alignment alignment) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setAlignment(alignment);
  box->setFocusPolicy(Qt::NoFocus);
  // A caption longer than its box shows its words; only its trailing dots are cut.
  box->setCursorPosition(0);
  return box;
}

void RemoveMaximizeBox(QWidget* window) {
  if (window) window->setWindowFlags(window->windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

namespace {

// X window managers stack a window above another only when it is marked transient for it, and
// Qt marks only dialog-type windows so. An owned window of the plain type is made a dialog as it
// first shows, before the window manager sees it, with all the title-bar buttons it had.
class OwnedWindowsOnTop : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() != Qt::Window || !window->parentWidget()) return false;
    const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    // The widget is on screen only after its show event: the type changes without the hide and
    // new native window that setWindowFlags would bring.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
    return false;
  }
};

}  // namespace

void KeepWindowsOverTheirOwners() {
  static QPointer<OwnedWindowsOnTop> keeper;
  if (keeper || !qApp) return;
  keeper = new OwnedWindowsOnTop(qApp);
  qApp->installEventFilter(keeper);
}

void CloseOnEscape(QWidget* window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

QString SoundModulePath() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/" FLUMEN_SOUND_MODULE_NAME);
  if (QFileInfo::exists(beside)) return beside;
  return QStringLiteral(FLUMEN_SOUND_MODULE);
}

MenuSound::MenuSound(const QString& waveFile, const QString& module)
    : waveFile_(waveFile), module_(module), loaded_(QFileInfo::exists(waveFile)) {}

MenuSound::~MenuSound() { delete player_; }

void MenuSound::Play() {
  if (!loaded_) return;
  if (!opened_) {
    // Once only: a module that cannot be loaded leaves the click silent, and says nothing.
    opened_ = true;
    QLibrary library(module_);
    auto make = reinterpret_cast<FlumenSoundMaker>(library.resolve(FLUMEN_SOUND_MAKER_NAME));
    if (make) player_ = make(waveFile_);
  }
  if (player_) QMetaObject::invokeMethod(player_, "play");
}

bool MenuSound::isLoaded() const { return loaded_; }

void PlayMenuSound(const ProgramSession& session, MenuSound* sound) {
  if (session.SoundOn && sound) sound->Play();
}

}  // namespace flumen
