/*
 * Shows a fixed-size dialog with the start text, a continue button and a "don't show again" box,
 * and hands over to the window set by SetMainWindow. The box mirrors and writes the Show setting
 * that Wanted reads. Each activation refills the text from the file of the interface language. The
 * button, any key and the close box all lead to onContinue; only CloseProgram closes without
 * showing the main window, and it also quits.
 */
#include "output/start_screen.h"

#include "output/message_file.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <sstream>

namespace tolvanta {

namespace {

constexpr int kLabelLeft = 32;
constexpr int kLabelTop = 16;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 27;
constexpr int kButtonMargin = 14;

const char* const kSection = "StartScreen";
const char* const kShowKey = "Show";

QFont StartFont()
{
    QFont font("Liberation Serif", 12, QFont::Bold);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace

StartScreen::StartScreen(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_startText(new QLabel(this)), m_continueButton(new QPushButton(this)),
      m_dontShowAgain(new QCheckBox(this))
{
    setObjectName("startScreen");
    setWindowTitle(kProductName);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(216, 215, 222));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    m_startText->setObjectName("startText");
    m_startText->setFont(StartFont());
    m_startText->setTextFormat(Qt::PlainText);
    m_startText->setWordWrap(true);
    m_startText->move(kLabelLeft, kLabelTop);

    m_continueButton->setObjectName("continueButton");
    // Centred at the bottom: x = (492 - 100) / 2 = 196, y = 366 - 27 - 14 = 325.
    m_continueButton->setGeometry((kClientWidth - kButtonWidth) / 2,
                                  kClientHeight - kButtonHeight - kButtonMargin, kButtonWidth,
                                  kButtonHeight);
    m_continueButton->setDefault(true);
    m_continueButton->setFocus();
    connect(m_continueButton, &QPushButton::clicked, this, &StartScreen::onContinue);

    m_dontShowAgain->setObjectName("dontShowAgain");
    // Checked when the setting reads 0, so the box starts in step with Wanted.
    m_dontShowAgain->setChecked(!Wanted());
    connect(m_dontShowAgain, &QCheckBox::toggled, this, &StartScreen::onDontShowAgainToggled);
    RetranslateUi();
}

bool StartScreen::Wanted()
{
    return ReadIntSetting(kSection, kShowKey, 1) != 0;
}

void StartScreen::RetranslateUi()
{
    m_dontShowAgain->setText(tr("Більше не показувати"));
    // Left of the button, on its line, so that the start text keeps all the room above.
    m_dontShowAgain->adjustSize();
    const QRect button = m_continueButton->geometry();
    // The button spans y 325 to 351, so its centre line is 338 and the box is centred on it at x
    // 14.
    m_dontShowAgain->move(kButtonMargin, button.center().y() - m_dontShowAgain->height() / 2);
}

void StartScreen::LoadText()
{
    // Cleared first, so a failed open leaves the label empty rather than showing the other
    // language's text.
    m_startText->clear();
    const QString path = DataFilePath(UkrainianUi ? kStartTextUk : kStartTextRu);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Closing the message box reactivates this window and calls LoadText again; the flag keeps
        // the error from looping, and a successful open resets it.
        if (!m_textMissing) {
            m_textMissing = true;
            QMessageBox::critical(this, kProductName,
                                  QString::fromUtf8(Msg("Не вдається відкрити файл \"%1\".",
                                                        "Не удается открыть файл \"%1\"."))
                                      .arg(QDir::toNativeSeparators(path)));
        }
        return;
    }
    m_textMissing = false;
    std::istringstream in(file.readAll().toStdString());
    const std::string text = WithPlainLineBreaks(ReadStartText(in));
    m_startText->setText(QString::fromStdString(text));
    // 492 - 2 * 32 = 428 pixels wide, as tall as the wrapped text needs.
    const int labelWidth = kClientWidth - 2 * kLabelLeft;
    m_startText->resize(labelWidth, m_startText->heightForWidth(labelWidth));
}

void StartScreen::onContinue()
{
    hide();
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void StartScreen::onDontShowAgainToggled(bool checked)
{
    WriteIntSetting(kSection, kShowKey, checked ? 0 : 1);
}

void StartScreen::CloseProgram()
{
    // Set before close() so that closeEvent does not show the main window again.
    m_ending = true;
    close();
    QCoreApplication::quit();
}

void StartScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        LoadText();
    else if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void StartScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_ending)
        onContinue();
}

void StartScreen::keyPressEvent(QKeyEvent* event)
{
    // Every key continues, not only Enter or Escape; accepting keeps the key from going further.
    event->accept();
    onContinue();
}

void StartScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_continueButton->setText(QString::fromUtf8(Msg("Продовжити", "Продолжить")));
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // rect().center() is (245, 182) for 492 × 366, so the window's centre meets the centre of the
    // primary screen's free area.
    move(desktop.center() - rect().center());
    m_continueButton->setFocus();
    activateWindow();
}

} // namespace tolvanta
