// Small window routines every form uses: placement, the focused box's text, the shaded
// backdrop and sunken edge, list and drop-down sizing, and the menu sound.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QRect;
class QObject;
class QWidget;

namespace flumen {

struct ProgramSession;

// Centres a form: a top-level form on its screen, a form inside the frame in the frame's work
// area and a little above the middle. Shifts are in pixels; a positive vertical shift moves a
// frame child up and any other form down, a positive horizontal shift moves every form left.
void CenterForm(QWidget* form, int verticalShift = 0, int horizontalShift = 0);

// CenterForm at a form's first showing only (its load); later showings keep where the user
// moved it.
void CenterFormOnce(QWidget* form);

// The width a window needs for its whole title in the title bar, pixels.
int TitleBarWidth(const QString& title);
// Widens a window's layout, once its controls are in it, so that its title is never cut.
void KeepTitleWhole(QWidget* window);

// After pending events, selects the whole text of the focused box; nothing happens for a
// control without text.
void SelectActiveText();
// After pending events, writes the focused box's text back, leaving nothing selected.
void PutTextLate();

// The shaded backdrop: 63 horizontal bands from (red, green, blue), each component 4 lower per
// band and never below 0, starting at the top or at the bottom.
void DrawFrameLines(QPainter& painter, const QRect& area, int red, int green, int blue, bool fromTop);
// The sunken edge round a form's client area.
void DrawSunkenEdge(QPainter& painter, const QRect& area);
// Enter or keypad Enter presses the button while it has the focus, as Space does: the forms
// are plain windows, where a button left alone takes no Enter.
void PressOnEnter(QAbstractButton* button);
// Enter or keypad Enter on `control` presses `button`.
void PressOnEnter(QWidget* control, QAbstractButton* button);
// A picture button (an icon, no caption) named for the tests; Enter in a field never presses it,
// Enter on the button does.
QPushButton* PictureButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                           const QString& toolTip = QString());

// A form's paint handler: the sunken edge round its whole client area.
void PaintSunkenEdge(QWidget* form);

// Lets a list scroll sideways far enough for its longest line; false on a fault.
bool SetListHorExtent(QListWidget* list);
// The go-to list's width message: the list gets the same sideways scrolling.
void SendListWidthMessage(QListWidget* list);
// Opens the combo's drop-down list down to 5 pixels above the bottom of the form's inner area.
void StretchComboList(QWidget* form, QComboBox* combo);
// Widens the combo's drop-down list to its widest item (plus 20 pixels), at most the screen
// width less 20 pixels; false for anything that is not a combo box with items.
bool FitComboDropWidth(QWidget* control);
// A text box that only shows a caption: read-only and never focused.
QLineEdit* CaptionBox(const QString& name, const QString& text, QWidget* parent,
                      Qt::Alignment alignment = Qt::AlignCenter);

// Widgets shown inside a window that is already shown queue their repaint for later, behind
// the window's first paint, which then paints them a second time. Taking those repaints now lets
// the first paint be the only one.
void TakeQueuedRepaints();

// The frame window has no maximize box: it already fills the screen.
void RemoveMaximizeBox(QWidget* window);

// From now on every window made with an owner, modal or not, stays above the window it was opened
// from on a desktop with a window manager, keeping its own title-bar buttons: a click on that
// window never hides it; when that window goes, above the one that window belonged to. Back from
// minimised, the window worked in has the keys. Once per program, before its first window shows.
void KeepWindowsOverTheirOwners();
// The window the user works in: the one last active among the shown windows that belong to
// another and wait for no answer; none when there is none, or before KeepWindowsOverTheirOwners.
QWidget* WindowWorkedIn();
// The window a question or a notice shown now belongs to: the active window; else (a box has just
// closed and the window manager has yet to hand the activation on) the window that waits for an
// answer, else the window active last that is still shown. None only while no window is shown.
QWidget* WindowAskingNow();

// Esc anywhere in the window closes it as its close box does.
void CloseOnEscape(QWidget* window);

// The module that plays the click: beside the program, else where the build put it.
QString SoundModulePath();

// The click sound of the menus: "echo.wav" of the program folder, played without blocking. Its
// player (Qt Multimedia) is loaded from `module` at the first click, so that a program starts
// without it; when it cannot be loaded the click is silent.
class MenuSound {
 public:
  explicit MenuSound(const QString& waveFile, const QString& module = SoundModulePath());
  ~MenuSound();
  MenuSound(const MenuSound&) = delete;
  MenuSound& operator=(const MenuSound&) = delete;
  void Play();
  bool isLoaded() const;

 private:
  QString waveFile_;
  QString module_;
  bool loaded_;
  bool opened_ = false;
  QObject* player_ = nullptr;
};

// Plays the sound when sound is on and a sound is given.
void PlayMenuSound(const ProgramSession& session, MenuSound* sound);

}  // namespace flumen
