// Small window routines every form uses.
#include "common/ui/form_services.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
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
#include <QTimer>
#include <QWindow>
#include <qdrawutil.h>
#if defined(FLUMEN_WITH_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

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
  // Centred by its own size, not its frame's: a window is first centred before it is shown, when
  // the window manager has given it no frame yet, and centred again it must stand where it stood.
  QSize size = placed->size();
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

// The windows the stacking concerns: a window of its own that the window manager places, not a
// menu, a list that drops down or a tip.
bool IsStackedWindow(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}

bool IsOwned(const QWidget* w) { return IsStackedWindow(w) && w->parentWidget(); }

// Whether `window` is `over` or belongs, through the windows it belongs to, over it.
bool BelongsOver(const QWindow* window, const QWindow* over) {
  for (int depth = 0; window && depth < 64; ++depth, window = window->transientParent())
    if (window == over) return true;
  return false;
}

// Qt tells the window manager what a window belongs to only as it maps the window: a window on
// screen whose owner changed is told here, on X. Elsewhere the stacking is the platform's own.
void TellWindowManagerOwner(QWindow* window) {
#if defined(FLUMEN_WITH_XCB) && QT_CONFIG(xcb)
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->handle()) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const QWindow* owner = window->transientParent();
  if (owner && owner->handle()) {
    const auto ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerId);
  } else {
    xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(connection);
#else
  (void)window;
#endif
}

// X window managers stack a window above another only when it is marked transient for it, and
// Qt marks only dialog-type windows so, and for the window of its parent widget. Every owned
// window is made a dialog as it shows, before the window manager sees it, with all the title-bar
// buttons it had, and marked as belonging over the window it was opened from: the window it was
// made over when that one belongs to another, else the active window, else the one active last
// that is still shown. When that window goes, the windows over it pass to the window it belonged
// to. The window worked in (the one last active that belongs to another and waits for no answer)
// is known, and gets the keys back when the program comes back from minimised.
class OwnedWindowsOnTop : public QObject {
 public:
  explicit OwnedWindowsOnTop(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Activated(QApplication::activeWindow()); });
  }

  QWidget* workedIn() const { return workedIn_ && workedIn_->isVisible() ? workedIn_.data() : nullptr; }

  QWidget* activeLast() const {
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
      if (*it && (*it)->isVisible()) return it->data();
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        if (!event->spontaneous() && IsOwned(window)) Shown(window);
        break;
      case QEvent::Hide:
        if (!event->spontaneous() && IsStackedWindow(window)) PassOwnedWindows(window);
        break;
      case QEvent::WindowStateChange:
        if (IsStackedWindow(window) &&
            (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
            !(window->windowState() & Qt::WindowMinimized))
          Restored();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kRestoreFocusMs = 1000;  // the window manager's own focus comes by then

  void Shown(QWidget* window) {
    if (window->windowType() == Qt::Window) {
      const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
      // The widget is on screen only after its show event: the type changes without the hide and
      // new native window that setWindowFlags would bring.
      window->overrideWindowFlags(flags);
      if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
    }
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    if (QWidget* opener = Opener(window)) handle->setTransientParent(opener->windowHandle());
  }

  // The window the command that shows `window` came from.
  QWidget* Opener(const QWidget* window) const {
    const QWindow* own = window->windowHandle();
    auto fits = [&](QWidget* w) {
      return IsStackedWindow(w) && w != window && w->isVisible() && w->windowHandle() &&
             !BelongsOver(w->windowHandle(), own);
    };
    // A window made over one that belongs to another was made over its opener; one made over the
    // frame may come from any window.
    QWidget* owner = window->parentWidget()->window();
    if (IsOwned(owner) && fits(owner)) return owner;
    if (QWidget* active = QApplication::activeWindow(); fits(active)) return active;
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
      if (fits(it->data())) return it->data();
    return fits(owner) ? owner : nullptr;
  }

  // The windows over `gone` pass to the shown window it belonged to, else to their owner's window.
  void PassOwnedWindows(QWidget* gone) {
    QWindow* goneHandle = gone->windowHandle();
    if (!goneHandle) return;
    QWindow* heir = goneHandle->transientParent();
    while (heir && !heir->isVisible()) heir = heir->transientParent();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QWindow* handle = w->windowHandle();
      if (w == gone || !handle || handle->transientParent() != goneHandle) continue;
      QWindow* next = heir;
      if (!next && IsOwned(w)) {
        QWidget* owner = w->parentWidget()->window();
        if (owner != gone && owner->isVisible()) next = owner->windowHandle();
      }
      handle->setTransientParent(next);
      if (w->isVisible()) TellWindowManagerOwner(handle);
    }
  }

  void Activated(QWidget* active) {
    if (!IsStackedWindow(active)) return;
    recent_.erase(std::remove_if(recent_.begin(), recent_.end(),
                                 [active](const QPointer<QWidget>& w) { return !w || w == active; }),
                  recent_.end());
    recent_.push_back(active);
    if (IsOwned(active) && active->windowModality() == Qt::NonModal) workedIn_ = active;
    // Back from minimised, the window manager gives the keys to the window it restored: they go
    // back to the window worked in.
    if (restoreTarget_ && restoreClock_.isValid() && restoreClock_.elapsed() < kRestoreFocusMs) {
      if (active == restoreTarget_ || active->isModal()) restoreTarget_ = nullptr;
      else GiveKeys(restoreTarget_);
    }
  }

  void Restored() {
    QWidget* target = workedIn();
    if (!target || QApplication::activeModalWidget()) return;
    restoreTarget_ = target;
    restoreClock_.start();
    QTimer::singleShot(0, target, [this, target] {
      if (restoreTarget_ == target && QApplication::activeWindow() != target) GiveKeys(target);
    });
  }

  static void GiveKeys(QWidget* window) {
    window->raise();
    window->activateWindow();
  }

  std::vector<QPointer<QWidget>> recent_;  // the windows active last, the newest last
  QPointer<QWidget> workedIn_;
  QPointer<QWidget> restoreTarget_;
  QElapsedTimer restoreClock_;
};

QPointer<OwnedWindowsOnTop>& Keeper() {
  static QPointer<OwnedWindowsOnTop> keeper;
  return keeper;
}

}  // namespace

void KeepWindowsOverTheirOwners() {
  QPointer<OwnedWindowsOnTop>& keeper = Keeper();
  if (keeper || !qApp) return;
  keeper = new OwnedWindowsOnTop(qApp);
  qApp->installEventFilter(keeper);
}

QWidget* WindowWorkedIn() {
  const QPointer<OwnedWindowsOnTop>& keeper = Keeper();
  return keeper ? keeper->workedIn() : nullptr;
}

QWidget* WindowAskingNow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* waiting = QApplication::activeModalWidget()) return waiting;
  if (const QPointer<OwnedWindowsOnTop>& keeper = Keeper())
    if (QWidget* last = keeper->activeLast()) return last;
  // Never active yet: the window the others belong to, else any shown.
  QWidget* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!IsStackedWindow(w) || !w->isVisible()) continue;
    if (!IsOwned(w)) return w;
    if (!shown) shown = w;
  }
  return shown;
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
