#include "output/hint_window.h"

#include "model/language.h"
#include "output/message_file.h"
#include "output/program_picture.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <sstream>
#include <vector>

namespace tolvanta {

bool HintsOn = true;
QString HintFile;

namespace {

HintWindow* CurrentWindow = nullptr;
// The key of the hint file's message in the hint window; empty for any other text.
std::string ShownKey;

const char* const kHintsSection = "Hints";
const char* const kHintsKey = "Show";

// Watches one window for being shown by the program; the window's own show handling runs
// first, the hint after it from the event loop.
class ShownHint : public QObject {
  public:
    ShownHint(QWidget& window, const char* key) : QObject(&window), m_key(key)
    {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
            QTimer::singleShot(0, this, [this] {
                // A window hidden again at once is no longer there for the hint to explain.
                auto* window = static_cast<QWidget*>(parent());
                if (window->isVisible())
                    ShowHint(m_key, HintWait::No, window);
            });
        return false;
    }

  private:
    const char* m_key;
};

// A green tick for the close button.
QIcon CloseIcon()
{
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return QIcon(mark);
}

} // namespace

HintWindow::HintWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_background(new QLabel(this)), m_message(new QLabel(this)),
      m_closeButton(new QPushButton(this))
{
    setObjectName("hintWindow");
    setWindowTitle(kProductName);
    // The hint comes at a moment of the work, often right after a key press whose effect
    // the user is waiting for: it must not take that key's window away.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_background->setObjectName("background");
    m_background->setPixmap(HintBackground());
    m_background->setScaledContents(true);

    m_message->setObjectName("message");
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    m_closeButton->setObjectName("closeButton");
    m_closeButton->setFlat(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setIcon(CloseIcon());
    m_closeButton->setText("OK");
    m_closeButton->setFixedSize(kButtonWidth, kButtonHeight);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    if (!CurrentWindow)
        CurrentWindow = this;
    WhenLanguageChanges(*this, [this] {
        if (isVisible() && m_front && !ShownKey.empty())
            ShowHint(std::string(ShownKey), HintWait::No, m_front);
    });
}

HintWindow::~HintWindow()
{
    if (CurrentWindow == this)
        CurrentWindow = nullptr;
}

HintWindow* HintWindow::Instance()
{
    return CurrentWindow;
}

void HintWindow::ShowMessage(const QString& text, int left, int top, int width, int height,
                             HintWait wait, QWidget* about)
{
    if (isVisible())
        hide();
    // Tied to the window it is about, the hint stays above it, and a modal dialog there does
    // not block the hint's own button. A window just shown may not be active yet.
    QWidget* front = about ? about : QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (front == this)
        front = nullptr;
    resize(width, height);
    if (left < 0 || top < 0) {
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        move(desktop.x() + (desktop.width() - width) / 2,
             desktop.y() + (desktop.height() - height) / 2);
    } else {
        move(left, top);
    }
    m_closeButton->move(width / 2 - kButtonWidth / 2, height - kButtonHeight - 30);

    // The label keeps inside the window: long lines wrap at its right margin.
    m_message->setText(QString::fromStdString(WithPlainLineBreaks(text.toStdString())));
    m_message->move(5, 7);
    const int labelWidth = std::max(width - 10, 1);
    m_message->resize(labelWidth, m_message->heightForWidth(labelWidth));

    create();
    windowHandle()->setTransientParent(front ? front->window()->windowHandle() : nullptr);
    if (m_front)
        m_front->removeEventFilter(this);
    m_front = wait == HintWait::No && front ? front->window() : nullptr;
    if (m_front)
        m_front->installEventFilter(this);
    // The focus the window will have once the user clicks it, not the application's focus.
    m_closeButton->setFocus();
    if (wait == HintWait::UntilClosed) {
        exec();
    } else {
        show();
    }
}

void HintWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A window system that activates every window shown, whatever it is asked, would send
    // the next key here instead of to the work: the activation goes back at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_front &&
        m_front->isVisible())
        m_front->activateWindow();
}

// The window the hint is about has gone: the hint has nothing left to explain.
bool HintWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_front && event->type() == QEvent::Hide && isVisible())
        reject();
    return QDialog::eventFilter(watched, event);
}

void HintWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    accept();
}

void HintWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_background->setGeometry(rect());
}

bool UserMessage(const QString& text, int left, int top, int width, int height, HintWait wait,
                 QWidget* about)
{
    ShownKey.clear();
    HintWindow* form = HintWindow::Instance();
    if (!form) {
        // Without a window made at start-up, one lives while its hint is up.
        form = new HintWindow;
        QObject::connect(form, &QDialog::finished, form, &QObject::deleteLater);
    }
    form->ShowMessage(text, left, top, width, height, wait, about);
    return true;
}

bool MessageFromFile(std::string_view key, const QString& path, HintWait wait, QWidget* about)
{
    QFile file(path.isEmpty() ? DataFilePath(kHintFileUk) : path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::istringstream in(file.readAll().toStdString());
    file.close();
    const auto record = FindMessage(in, key);
    if (!record)
        return false;
    return UserMessage(QString::fromStdString(record->Text), record->Left, record->Top,
                       record->Width, record->Height, wait, about);
}

bool ShowHint(std::string_view key, HintWait wait, QWidget* about)
{
    if (!HintsOn)
        return false;
    // The program's own hint files follow a switch of the language; a file of another name
    // stays.
    const QString ukrainian = DataFilePath(kHintFileUk);
    const QString russian = DataFilePath(kHintFileRu);
    if (HintFile.isEmpty() || HintFile == ukrainian || HintFile == russian)
        HintFile = UkrainianUi ? ukrainian : russian;
    if (!MessageFromFile(key, HintFile, wait, about))
        return false;
    ShownKey = key;
    return true;
}

void ShowPageHints(QTabWidget& pages,
                   std::initializer_list<std::pair<const QWidget*, const char*>> keys)
{
    QObject::connect(&pages, &QTabWidget::currentChanged, &pages,
                     [&pages, keys = std::vector(keys)](int index) {
                         const QWidget* page = pages.widget(index);
                         for (const auto& [keyed, key] : keys)
                             if (keyed == page)
                                 ShowHint(key);
                     });
}

void ShowHintWhenShown(QWidget& window, const char* key)
{
    new ShownHint(window, key);
}

QAction* CreateHintsItem(QObject* parent)
{
    auto caption = [] {
        return QString::fromUtf8(Msg("Виводити повідомлення", "Выводить сообщения"));
    };
    auto* item = new QAction(caption(), parent);
    item->setObjectName("hintsAction");
    WhenLanguageChanges(*item, [item, caption] { item->setText(caption()); });
    item->setCheckable(true);
    item->setChecked(HintsOn);
    QObject::connect(item, &QAction::triggered, item, [item] { SwitchHints(*item); });
    return item;
}

bool HintsWantedAtStart()
{
    return ReadIntSetting(kHintsSection, kHintsKey, 1) != 0;
}

void SwitchHints(QAction& item)
{
    // HintsOn is the state the check mark showed before this click.
    if (HintsOn)
        ShowHint("Виводити повідомлення");
    HintsOn = !HintsOn;
    WriteIntSetting(kHintsSection, kHintsKey, HintsOn ? 1 : 0);
    item.setChecked(HintsOn);
}

} // namespace tolvanta
