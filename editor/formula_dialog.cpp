#include "editor/formula_dialog.h"

#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "model/document.h"
#include "model/source_order.h"
#include "typeset/qt/formula_render.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace tolvanta {

namespace {

constexpr int kLargestZoom = 66; // "Крупніше" stops growing from here
constexpr int kZoomStep = 3;
constexpr int kPictureMargin = 8; // the picture's place in its scroll box
constexpr int kRoomBelowPicture = 15;

// Variable buttons: their size and the pitch of their grid in VarBox.
constexpr int kVarButtonWidth = 105;
constexpr int kVarButtonHeight = 25;
constexpr int kVarPitchX = 110;
constexpr int kVarPitchY = 30;
constexpr int kVarFirst = 5;

// The text a keypad or variable button inserts at the caret.
const char* const kInsertProperty = "InsertedText";

// The keypad by grid cells: the digits and operators, the functions, the brackets and the
// power. Columns 4 and 9 hold the bevels between the blocks; "back" deletes instead.
struct Key {
    int Row;
    int Column;
    const char* Caption;
    const char* Hint;
};
const Key kKeys[] = {
    {0, 0, "1", nullptr},
    {0, 1, "2", nullptr},
    {0, 2, "3", nullptr},
    {0, 3, "/", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "поділити")},
    {1, 0, "4", nullptr},
    {1, 1, "5", nullptr},
    {1, 2, "6", nullptr},
    {1, 3, "*", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "помножити")},
    {2, 0, "7", nullptr},
    {2, 1, "8", nullptr},
    {2, 2, "9", nullptr},
    {2, 3, "-", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "відняти")},
    {3, 0, "0", nullptr},
    {3, 1, ",", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "Розділювач цілої та дрібної частини")},
    {3, 3, "+", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "додати")},
    {0, 5, "sin", nullptr},
    {0, 6, "cos", nullptr},
    {0, 7, "tg", nullptr},
    {0, 8, "ctg", nullptr},
    {1, 5, "exp", nullptr},
    {1, 6, "ln", nullptr},
    {1, 7, "log", nullptr},
    {1, 8, "sqrt", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "Квадратний корінь")},
    {2, 5, "asin", nullptr},
    {2, 6, "acos", nullptr},
    {2, 7, "atg", nullptr},
    {2, 8, "actg", nullptr},
    {0, 10, "(", nullptr},
    {0, 11, ")", nullptr},
    {1, 10, "^", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "Возведення у стпепінь")},
};
constexpr int kBackRow = 3, kBackColumn = 2;
constexpr int kBevelColumns[] = {4, 9};

// The keys of one block are all as wide as its widest caption needs, at least 25 pixels.
void SizeKeysByBlock(const std::vector<std::pair<QToolButton*, int>>& keys)
{
    auto block = [](int column) {
        return int(std::upper_bound(std::begin(kBevelColumns), std::end(kBevelColumns), column) -
                   std::begin(kBevelColumns));
    };
    int widths[std::size(kBevelColumns) + 1] = {};
    for (const auto& [key, column] : keys)
        widths[block(column)] = std::max({widths[block(column)], 25, key->sizeHint().width()});
    for (const auto& [key, column] : keys)
        key->setFixedSize(widths[block(column)], 25);
}

QFrame* Bevel(QWidget* parent)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    return bevel;
}

} // namespace

FormulaDialog::FormulaDialog(const Document& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Document_(document)
{
    setObjectName("Formula");
    setWindowTitle("Tolvanta");

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreatePictureRow());
    layout->addWidget(CreateTextRow());
    layout->addWidget(CreateKeypad());

    bOK = new QToolButton(this);
    bOK->setObjectName("bOK");
    bOK->setText(tr("ОК"));
    bOK->setToolTip(tr("Підтвердити зміни до математичної моделі"));
    bCancel = new QToolButton(this);
    bCancel->setObjectName("bCancel");
    bCancel->setText(tr("Відмінити"));
    bCancel->setToolTip(tr("Повернутися до головного вікна без збереження змін"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QToolButton* button : {bOK, bCancel}) {
        button->setMinimumSize(105, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->setSpacing(23);
    layout->addLayout(buttons);

    connect(ZoomPlus, &QToolButton::clicked, this, &FormulaDialog::ZoomPlusClick);
    connect(ZoomMinus, &QToolButton::clicked, this, &FormulaDialog::SpeedButton2Click);
    connect(EditFormula, &QLineEdit::textChanged, this, &FormulaDialog::EditFormulaChange);
    connect(VarEdit, &QLineEdit::textChanged, this, &FormulaDialog::VarEditChange);
    connect(bOK, &QToolButton::clicked, this, &FormulaDialog::bOKClick);
    connect(bCancel, &QToolButton::clicked, this, &FormulaDialog::bCancelClick);

    // The zoom captions stand a little off the edge of their tall buttons.
    for (QToolButton* zoom : {ZoomPlus, ZoomMinus})
        zoom->setText("  " + zoom->text());
}

QWidget* FormulaDialog::CreatePictureRow()
{
    auto* row = new QWidget(this);

    ScrollBox1 = new QScrollArea(row);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setMinimumWidth(709);
    ScrollBox1->setFixedHeight(183);
    ScrollBox1->setFrameShape(QFrame::Box);
    ScrollBox1->setFrameShadow(QFrame::Plain);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setBackgroundRole(QPalette::HighlightedText);
    ScrollBox1->setCursor(Qt::IBeamCursor);
    ScrollContent = new QWidget;
    ScrollContent->setAutoFillBackground(false);
    Image = new QLabel(ScrollContent);
    Image->setObjectName("Image");
    Image->setToolTip(tr("Формула математичної моделі вимірювання(залежність результату "
                         "вимірювання від вхідних величин)"));
    Image->move(kPictureMargin, kPictureMargin);
    ScrollBox1->setWidget(ScrollContent);
    for (QWidget* clickable : {ScrollBox1->viewport(), ScrollContent, static_cast<QWidget*>(Image)})
        clickable->installEventFilter(this);

    auto makeZoom = [row](const char* name, const QString& caption, const QString& hint,
                          int height) {
        auto* zoom = new QToolButton(row);
        zoom->setObjectName(name);
        zoom->setText(caption);
        zoom->setToolTip(hint);
        zoom->setAutoRaise(true);
        zoom->setFocusPolicy(Qt::NoFocus);
        zoom->setFixedHeight(height);
        zoom->setMinimumWidth(64);
        return zoom;
    };
    ZoomPlus = makeZoom("ZoomPlus", tr("Крупніше"), tr("Формула крупніше"), 89);
    ZoomMinus = makeZoom("ZoomMinus", tr("Дрібніше"), tr("Форумла дрібніше"), 97);

    auto* zooms = new QVBoxLayout;
    zooms->setSpacing(0);
    zooms->addWidget(ZoomPlus);
    zooms->addWidget(ZoomMinus);
    zooms->addStretch(1);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(ScrollBox1);
    layout->addLayout(zooms);
    return row;
}

QWidget* FormulaDialog::CreateTextRow()
{
    auto* row = new QWidget(this);
    VarEdit = new QLineEdit(tr("<головна>"), row);
    VarEdit->setObjectName("VarEdit");
    VarEdit->setToolTip(tr("Позначення результату вимірювання"));
    VarEdit->setFixedWidth(62);
    EqLabel = new QLabel("=", row);
    EqLabel->setObjectName("EqLabel");
    EditFormula = new QLineEdit(row);
    EditFormula->setObjectName("EditFormula");
    EditFormula->setToolTip(tr("Поле задання формули"));
    EditFormula->setMinimumWidth(440);
    Status_ = new QLabel(row);
    Status_->setObjectName("Status");
    LabeledEdit13 = new LabeledEdit("LabeledEdit13", tr("Одиниця вимірювання результату:"), row);
    LabeledEdit13->setMinimumWidth(209);

    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VarEdit, 0, 0, Qt::AlignBottom);
    layout->addWidget(EqLabel, 0, 1, Qt::AlignBottom);
    layout->addWidget(EditFormula, 0, 2, Qt::AlignBottom);
    layout->addWidget(LabeledEdit13, 0, 3, Qt::AlignBottom);
    layout->addWidget(Status_, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setHorizontalSpacing(6);
    return row;
}

QToolButton* FormulaDialog::MakeKey(const QString& caption, const QString& hint)
{
    auto* key = new QToolButton(GroupCalc);
    key->setText(caption);
    key->setProperty(kInsertProperty, caption);
    key->setToolTip(hint);
    key->setFocusPolicy(Qt::NoFocus); // the caret stays in the formula
    key->setMinimumSize(25, 25);
    key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return key;
}

QGroupBox* FormulaDialog::CreateKeypad()
{
    GroupCalc = new QGroupBox(this);
    GroupCalc->setObjectName("GroupCalc");

    auto* keypad = new QGridLayout;
    keypad->setSpacing(7);
    std::vector<std::pair<QToolButton*, int>> keys; // with their columns
    for (const Key& key : kKeys) {
        QToolButton* button = MakeKey(key.Caption, key.Hint ? tr(key.Hint) : QString());
        keypad->addWidget(button, key.Row, key.Column);
        connect(button, &QToolButton::clicked, this, &FormulaDialog::CalcClick);
        keys.emplace_back(button, key.Column);
    }
    QToolButton* back = MakeKey("back", tr("Видалити символ перед курсором"));
    back->setObjectName("sSpeedButton12");
    keypad->addWidget(back, kBackRow, kBackColumn);
    connect(back, &QToolButton::clicked, this, &FormulaDialog::sSpeedButton12Click);
    keys.emplace_back(back, kBackColumn);
    SizeKeysByBlock(keys);
    for (int column : kBevelColumns) {
        keypad->addWidget(Bevel(GroupCalc), 0, column, 4, 1);
        keypad->setColumnMinimumWidth(column, 12);
    }

    VarBox = new QScrollArea(GroupCalc);
    VarBox->setObjectName("VarBox");
    VarBox->setToolTip(tr("Тут розміщені позначення змінних джерел(складових) невизначеності"));
    VarBox->setFixedSize(342, 127);
    VarBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VarPanel = new QWidget;
    VarBox->setWidget(VarPanel);
    // Hidden when the evaluation has no sources, without the keypad moving.
    QSizePolicy policy = VarBox->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    VarBox->setSizePolicy(policy);

    auto* layout = new QHBoxLayout(GroupCalc);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(keypad);
    layout->addStretch(1);
    layout->addWidget(VarBox, 0, Qt::AlignTop);
    return GroupCalc;
}

// ---- Texts -----------------------------------------------------------------------------

void FormulaDialog::SetTexts(const QString& name, const QString& formula, const QString& unit)
{
    VarEdit->setText(name);
    EditFormula->setText(formula);
    LabeledEdit13->setText(unit);
    EditFormula->end(false);
}

void FormulaDialog::SelectInFormula(int position)
{
    EditFormula->setSelection(position - 1, 1);
}

void FormulaDialog::Status(const std::string& text)
{
    StatusText_ = text;
}

// ---- The picture -----------------------------------------------------------------------

void FormulaDialog::DrawFormula()
{
    const QString formula =
        EditFormula->text().trimmed().isEmpty() ? QString(" ") : EditFormula->text();
    QImage picture;
    RenderFormula(picture, ToCp1251(VarEdit->text()), ToCp1251(formula), ZoomSize,
                  [this](const std::string& message) { Status(message); });
    Image->setPixmap(QPixmap::fromImage(picture));
    Image->resize(picture.size());
    ScrollContent->resize(picture.width() + 2 * kPictureMargin,
                          picture.height() + 2 * kPictureMargin);
}

// A picture as high as its box loses its lower part behind the scroll bar: it shrinks until
// it fits or no smaller size is left. The end of the formula, where the user types, is
// scrolled into view.
void FormulaDialog::ShrinkToFit()
{
    while (Image->height() >= ScrollBox1->height() - kRoomBelowPicture && ZoomSize > 1) {
        ZoomSize -= kZoomStep;
        DrawFormula();
    }
    QScrollBar* bar = ScrollBox1->horizontalScrollBar();
    bar->setValue(bar->maximum());
}

void FormulaDialog::FormulaChanged()
{
    if (!isVisible())
        return;
    if (!EditFormula->text().trimmed().isEmpty())
        Status({});
    DrawFormula();
    ShrinkToFit();
}

void FormulaDialog::EditFormulaChange()
{
    FormulaChanged();
}

void FormulaDialog::VarEditChange()
{
    FormulaChanged();
}

void FormulaDialog::ZoomPlusClick()
{
    if (ZoomSize < kLargestZoom && Image->height() < ScrollBox1->height() - kRoomBelowPicture)
        ZoomSize += kZoomStep;
    DrawFormula();
    ShrinkToFit();
}

void FormulaDialog::SpeedButton2Click()
{
    if (ZoomSize > 1)
        ZoomSize -= kZoomStep;
    DrawFormula();
}

// ---- Keypad and variable buttons -------------------------------------------------------

// Inserts the caption of the key (or the name of the variable) at the caret, replacing the
// selection. Keys take no focus, so the formula field keeps it while the user clicks.
void FormulaDialog::CalcClick()
{
    auto* key = qobject_cast<QToolButton*>(sender());
    if (!key || focusWidget() != EditFormula)
        return;
    EditFormula->insert(key->property(kInsertProperty).toString());
}

// Deletes the character before the caret (before the selection, if there is one); the
// caret moves one place left.
void FormulaDialog::sSpeedButton12Click()
{
    const int caret = EditFormula->hasSelectedText() ? EditFormula->selectionStart()
                                                     : EditFormula->cursorPosition();
    if (caret <= 0)
        return;
    EditFormula->setText(EditFormula->text().remove(caret - 1, 1));
    EditFormula->setCursorPosition(caret - 1);
}

// One button for every source of the current evaluation but the result itself, in the
// global source order, three to a row.
void FormulaDialog::FillVar()
{
    RemVar();
    int x = kVarFirst, y = kVarFirst;
    for (const std::string& cp1251 : GlobalNames(Document_.Current())) {
        const QString name = FromCp1251(cp1251);
        if (name == VarEdit->text())
            continue;
        if (VarBox->width() - (kVarButtonWidth + 10) < x) {
            y += kVarPitchY;
            x = kVarFirst;
        }
        auto* button = new QToolButton(VarPanel);
        button->setText(QString(name).replace('&', "&&"));
        button->setProperty(kInsertProperty, name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, y, kVarButtonWidth, kVarButtonHeight);
        button->show();
        connect(button, &QToolButton::clicked, this, &FormulaDialog::CalcClick);
        VarButtons.push_back(button);
        x += kVarPitchX;
    }
    VarPanel->resize(VarBox->width() - 2 * VarBox->frameWidth(), y + kVarPitchY);
}

void FormulaDialog::RemVar()
{
    for (QToolButton* button : VarButtons)
        delete button;
    VarButtons.clear();
}

// ---- Showing and closing ---------------------------------------------------------------

void FormulaDialog::FormActivate()
{
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FillVar();
    VarBox->setVisible(!VarButtons.empty());
    DrawFormula();
    EditFormula->setFocus();
}

void FormulaDialog::FormDeactivate()
{
    Status({});
    RemVar();
}

// Showing a dialog focuses its focus widget as if by the Tab key, which selects the whole
// formula; the caret (or the selected faulty character) is put back where it was.
void FormulaDialog::setVisible(bool visible)
{
    const int caret = EditFormula->cursorPosition();
    const int start = EditFormula->selectionStart();
    const int length = EditFormula->selectionLength();
    QDialog::setVisible(visible);
    if (!visible)
        return;
    if (start >= 0)
        EditFormula->setSelection(start, length);
    else
        EditFormula->setCursorPosition(caret);
}

void FormulaDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void FormulaDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        FormDeactivate();
    QDialog::hideEvent(event);
}

bool FormulaDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched != this)
        ScrollBox1Click();
    return QDialog::eventFilter(watched, event);
}

void FormulaDialog::ScrollBox1Click()
{
    EditFormula->setFocus();
    EditFormula->end(false);
}

void FormulaDialog::bOKClick()
{
    emit Confirmed(VarEdit->text().trimmed(), EditFormula->text().trimmed(),
                   LabeledEdit13->text().trimmed());
    accept();
}

void FormulaDialog::bCancelClick()
{
    reject();
}

} // namespace tolvanta
