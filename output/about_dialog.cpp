/*
 * Builds the fixed-size about box from absolute geometry: a raised panel holding a read-only
 * rich-text description and the program picture, with an OK button below it. The texts are
 * refilled from the interface language on every ShowBox and on each language change event. ShowBox
 * centres the box on the primary screen only when it is hidden, so a box already open keeps its
 * place and is just raised and focused.
 */
#include "output/about_dialog.h"

#include "output/program_picture.h"
#include "ui/build_info.h"
#include "ui/interface_language.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace tolvanta {

namespace {

// Sizes in pixels.
constexpr int kMargin = 8;
constexpr int kPictureSize = 72;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

QString AboutText()
{
    // The product name and the version go in as %1 and %2 after the language variant is chosen, so
    // both variants share them.
    const QString html = QString::fromUtf8(
        Msg("<p><big>%1</big><br>Оцінювання невизначеності вимірювань</p>"
            "<p>Версія %2</p>"
            "<p>Автори: Tolvanta developers<br>Контакти: tolvanta@example.org</p>",
            "<p><big>%1</big><br>Оценивание неопределенности измерений</p>"
            "<p>Версия %2</p>"
            "<p>Авторы: Tolvanta developers<br>Контакты: tolvanta@example.org</p>"));
    return html.arg(kProductName, kVersion);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_panel(new QFrame(this)), m_aboutText(new QTextEdit(m_panel)),
      m_programIcon(new QLabel(m_panel)), m_closeButton(new QPushButton("OK", this))
{
    setObjectName("aboutDialog");
    setFixedSize(kClientWidth, kClientHeight);

    // The panel fills the area above the button within the margins: 225 - 3*8 - 25 = 176 pixels
    // high.
    const int panelHeight = kClientHeight - 3 * kMargin - kButtonHeight;
    m_panel->setObjectName("panel");
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setLineWidth(2);
    m_panel->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, panelHeight);

    // With the panel 426 wide, the picture starts at 426 - 8 - 72 = 346, and the text gets 346 -
    // 16 = 330 by 160 pixels to its left.
    const int pictureLeft = m_panel->width() - kMargin - kPictureSize;
    m_aboutText->setObjectName("aboutText");
    m_aboutText->setReadOnly(true);
    // Tab moves on to OK instead of being typed into the read-only text.
    m_aboutText->setTabChangesFocus(true);
    QFont font("Liberation Serif", 12, QFont::Bold);
    font.setStyleHint(QFont::Serif);
    m_aboutText->setFont(font);
    m_aboutText->setGeometry(kMargin, kMargin, pictureLeft - 2 * kMargin,
                             panelHeight - 2 * kMargin);

    m_programIcon->setObjectName("programIcon");
    m_programIcon->setPixmap(ProgramPicture(kPictureSize));
    m_programIcon->setGeometry(pictureLeft, kMargin, kPictureSize, kPictureSize);

    m_closeButton->setObjectName("closeButton");
    m_closeButton->setDefault(true);
    // Centred at x = (442 - 75) / 2 = 183 and placed at y = 16 + 176 = 192, which leaves the
    // bottom margin of 8 up to 225.
    m_closeButton->setGeometry((kClientWidth - kButtonWidth) / 2, kMargin * 2 + panelHeight,
                               kButtonWidth, kButtonHeight);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::FillTexts()
{
    setWindowTitle(QString::fromUtf8(Msg("Про програму", "О программе")));
    m_aboutText->setHtml(AboutText());
}

void AboutDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Refills the title and the text when the language switches while the box exists.
    if (event->type() == QEvent::LanguageChange)
        FillTexts();
}

void AboutDialog::ShowBox()
{
    FillTexts();
    // Centring only a hidden box keeps a position the user chose when the box is brought forward
    // again.
    if (!isVisible()) {
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        move(desktop.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    // Focus goes to the default button, so Enter closes the box at once.
    m_closeButton->setFocus();
}

} // namespace tolvanta
