#include "output/about_dialog.h"

#include "model/language.h"
#include "ui/build_info.h"
#include "output/program_picture.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace tolvanta {

namespace {

constexpr int kMargin = 8;
constexpr int kPictureSize = 72;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

QString AboutText()
{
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
      Panel1(new QFrame(this)), RichEdit1(new QTextEdit(Panel1)), ProgramIcon(new QLabel(Panel1)),
      OKButton(new QPushButton("OK", this))
{
    setObjectName("AboutBox");
    setFixedSize(kClientWidth, kClientHeight);

    const int panelHeight = kClientHeight - 3 * kMargin - kButtonHeight;
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, panelHeight);

    const int pictureLeft = Panel1->width() - kMargin - kPictureSize;
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    QFont font("Liberation Serif", 12, QFont::Bold);
    font.setStyleHint(QFont::Serif);
    RichEdit1->setFont(font);
    RichEdit1->setGeometry(kMargin, kMargin, pictureLeft - 2 * kMargin, panelHeight - 2 * kMargin);

    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(ProgramPicture(kPictureSize));
    ProgramIcon->setGeometry(pictureLeft, kMargin, kPictureSize, kPictureSize);

    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry((kClientWidth - kButtonWidth) / 2, kMargin * 2 + panelHeight,
                          kButtonWidth, kButtonHeight);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::ShowBox()
{
    setWindowTitle(QString::fromUtf8(Msg("Про програму", "О программе")));
    RichEdit1->setHtml(AboutText());
    if (!isVisible()) {
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        move(desktop.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    OKButton->setFocus();
}

} // namespace tolvanta
