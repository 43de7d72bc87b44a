#pragma once
// The hint window and the keyed hints shown at fixed moments of the work.
//
// Any window offers a hint with one call: ShowHint("Бюджет"). The key is looked up in the
// hint file of the interface language; nothing is shown while hints are switched off, when
// the file is missing, or when it holds no sound record for the key.

#include <QDialog>
#include <QPointer>

#include <initializer_list>
#include <string_view>
#include <utility>

class QAction;
class QTabWidget;
class QLabel;
class QPushButton;

namespace tolvanta {

// Hints are shown; set at start-up from HintsWantedAtStart, changed only by the hints menu
// item.
extern bool HintsOn;

// Whether hints were on when the user last switched them, in this run or an earlier one.
bool HintsWantedAtStart();

// The hint file of the interface language. Empty until the first hint is due, when it is
// set from UkrainianUi; it follows the language while it is one of the program's own files.
extern QString HintFile;

// How long showing a hint lasts.
enum class HintWait {
    // The hint stands beside the work: the call returns at once, and the key the user pressed
    // next still goes to the window it was meant for.
    No,
    // The call returns once the hint is closed: for the hint at the end of the program, which
    // would otherwise vanish with it.
    UntilClosed,
};

// The hint window: a picture over the whole client area, the message on it and a button
// that closes the window; any key closes it as well while it has the focus, which it never
// takes by itself. It stands over the window it is about and goes when that window is
// hidden; a hint of the hint file that is up when the language switches is shown again in
// the new language. Created once at start-up and reused; the one alive is the one
// UserMessage uses.
class HintWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kButtonWidth = 83;
    static constexpr int kButtonHeight = 21;

    explicit HintWindow(QWidget* parent = nullptr);
    ~HintWindow() override;

    // The window in use, or nullptr when none has been created.
    static HintWindow* Instance();

    // Lays the window out for text with that geometry (client width and height) and shows it
    // above the window it is about, the window in front when none is named; a negative left
    // or top centres it on the desktop.
    void ShowMessage(const QString& text, int left, int top, int width, int height,
                     HintWait wait = HintWait::No, QWidget* about = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The window the hint stands beside, while it is up without waiting.
    QPointer<QWidget> m_front;
    QLabel* m_background;
    QLabel* m_message;
    QPushButton* m_closeButton;
};

// Shows text in the hint window with that geometry, over the window it is about (the window
// in front when none is named). Returns true.
bool UserMessage(const QString& text, int left, int top, int width, int height,
                 HintWait wait = HintWait::No, QWidget* about = nullptr);

// Shows the message of key (UTF-8) from the hint file path, or from the default hint file
// when path is empty. True when a message was shown.
bool MessageFromFile(std::string_view key, const QString& path, HintWait wait = HintWait::No,
                     QWidget* about = nullptr);

// Shows the hint of key from HintFile while hints are on; otherwise does nothing and never
// looks at the file. True when a message was shown.
bool ShowHint(std::string_view key, HintWait wait = HintWait::No, QWidget* about = nullptr);

// Offers the hint of a page each time that page comes to the front of pages, whether the user
// or the program brings it there. Pages without a key offer nothing.
void ShowPageHints(QTabWidget& pages,
                   std::initializer_list<std::pair<const QWidget*, const char*>> keys);

// Offers the hint of key each time window is shown, once it is on screen, so that the hint
// comes up over the window it is about.
void ShowHintWhenShown(QWidget& window, const char* key);

// The hints menu item: a check item, checked while hints are on. Switching hints off first
// shows the hint that tells how to switch them on again.
QAction* CreateHintsItem(QObject* parent);
void SwitchHints(QAction& item);

} // namespace tolvanta
