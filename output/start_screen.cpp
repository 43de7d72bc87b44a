#include "output/start_screen.h"

#include "model/codec.h"
#include "model/language.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "output/message_file.h"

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
      Label1(new QLabel(this)), Button1(new QPushButton(this))
{
    setObjectName("FirstForm");
    setWindowTitle(kProductName);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(216, 215, 222));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    Label1->setObjectName("Label1");
    Label1->setFont(StartFont());
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->move(kLabelLeft, kLabelTop);

    Button1->setObjectName("Button1");
    Button1->setGeometry((kClientWidth - kButtonWidth) / 2,
                         kClientHeight - kButtonHeight - kButtonMargin, kButtonWidth,
                         kButtonHeight);
    Button1->setDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &StartScreen::Button1Click);
}

void StartScreen::FormActivate()
{
    Label1->clear();
    const QString path = DataFilePath(UkrainianUi ? kStartTextUk : kStartTextRu);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!TextMissing) {
            TextMissing = true;
            QMessageBox::critical(this, kProductName,
                                  QString::fromUtf8(Msg("Не вдається відкрити файл \"%1\".",
                                                        "Не удается открыть файл \"%1\"."))
                                      .arg(QDir::toNativeSeparators(path)));
        }
        return;
    }
    TextMissing = false;
    std::istringstream in(file.readAll().toStdString());
    const std::string text = Cp1251ToUtf8(WithPlainLineBreaks(ReadStartText(in)));
    Label1->setText(QString::fromStdString(text));
    const int labelWidth = kClientWidth - 2 * kLabelLeft;
    Label1->resize(labelWidth, Label1->heightForWidth(labelWidth));
}

void StartScreen::Button1Click()
{
    hide();
    if (MainWindow) {
        MainWindow->show();
        MainWindow->raise();
        MainWindow->activateWindow();
    }
}

void StartScreen::CloseProgram()
{
    Ending = true;
    close();
    QCoreApplication::quit();
}

void StartScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void StartScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!Ending)
        Button1Click();
}

void StartScreen::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    Button1Click();
}

void StartScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Button1->setText(QString::fromUtf8(Msg("Продовжити", "Продолжить")));
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    move(desktop.center() - rect().center());
    Button1->setFocus();
    activateWindow();
}

} // namespace tolvanta
