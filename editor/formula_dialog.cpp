/*
 * Builds the formula editor dialog: a scrolled picture of the typeset equation with two zoom
 * buttons, the result name, formula and unit fields, and a keypad of fixed keys beside a panel of
 * variable buttons. Every key and variable button stores the text it inserts in a dynamic
 * property, and all of them share one slot that inserts that text at the formula's caret. Any edit
 * to the name or formula redraws the picture through RenderFormula at m_zoomSize, then shrinks the
 * size step by step while the picture is too tall for its box. The variable buttons are rebuilt
 * from the document's current evaluation whenever the program shows the dialog, and deleted when
 * it hides it.
 */
#include "editor/formula_dialog.h"

#include "model/document.h"
#include "model/source_order.h"
#include "typeset/qt/formula_render.h"
#include "ui/dialog_geometry.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"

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

// onZoomIn tests the size before adding a step. Starting from 13, the sizes pass 64, and one more
// click reaches 67.
constexpr int kLargestZoom = 66; // "Крупніше" stops growing from here
constexpr int kZoomStep = 3;
// The label sits this far from the canvas's top-left corner, and DrawFormula makes the canvas two
// margins larger than the picture.
constexpr int kPictureMargin = 8; // the picture's place in its scroll box
// A picture fits only if it is shorter than the box height minus this. With the box fixed at 183,
// it must be under 168 pixels high.
constexpr int kRoomBelowPicture = 15;

// Variable buttons: their size and the pitch of their grid in the variable box.
constexpr int kVarButtonWidth = 105;
constexpr int kVarButtonHeight = 25;
// The pitch is five pixels more than a button's width and height, which leaves that gap between
// buttons.
constexpr int kVarPitchX = 110;
constexpr int kVarPitchY = 30;
// The offset of the first button in each row, and of the first row from the panel's top.
constexpr int kVarFirst = 5;

// The text a keypad or variable button inserts at the caret.
const char* const kInsertProperty = "InsertedText";

// The keypad by grid cells: the digits and operators, the functions, the brackets and the
// power. Columns 4 and 9 hold the bevels between the blocks; "back" deletes instead.
struct Key {
    int Row;
    int Column;
    // Both the text shown on the button and the text it inserts.
    const char* Caption;
    // Left untranslated here: CreateKeypad passes it through tr, and null means no tooltip.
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
    {3, 1, ",",
     QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "Розділювач цілої та дрібної частини")},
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
    {1, 10, "^", QT_TRANSLATE_NOOP("tolvanta::FormulaDialog", "Возведення у степінь")},
};
// The gap between "," and "+" in the digit block, so the back key takes that block's width.
constexpr int kBackRow = 3, kBackColumn = 2;
// Must stay sorted, because block() finds a column's block with upper_bound. Column 7 finds 9 at
// index 1, giving block 1; columns 10 and 11 give block 2.
constexpr int kBevelColumns[] = {4, 9};

// The keys of one block are all as wide as its widest caption needs, at least 25 pixels.
void SizeKeysByBlock(const std::vector<std::pair<QToolButton*, int>>& keys)
{
    auto block = [](int column) {
        return int(std::upper_bound(std::begin(kBevelColumns), std::end(kBevelColumns), column) -
                   std::begin(kBevelColumns));
    };
    // One width per block, that is one more than the number of bevels.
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
      m_document(document)
{
    setObjectName("formulaDialog");
    setWindowTitle("Tolvanta");

    auto* layout = new QVBoxLayout(ScrolledContents(this));
    // The dialog takes exactly the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreatePictureRow());
    layout->addWidget(CreateTextRow());
    layout->addWidget(CreateKeypad());

    m_okButton = new QToolButton(this);
    m_okButton->setObjectName("okButton");
    m_okButton->setText(tr("ОК"));
    m_okButton->setToolTip(tr("Підтвердити зміни до математичної моделі"));
    m_cancelButton = new QToolButton(this);
    m_cancelButton->setObjectName("cancelButton");
    m_cancelButton->setText(tr("Відмінити"));
    m_cancelButton->setToolTip(tr("Повернутися до головного вікна без збереження змін"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QToolButton* button : {m_okButton, m_cancelButton}) {
        button->setMinimumSize(105, 25);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->setSpacing(23);
    layout->addLayout(buttons);

    connect(m_zoomIn, &QToolButton::clicked, this, &FormulaDialog::onZoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &FormulaDialog::onZoomOut);
    // onTextEdited ignores changes while the dialog is hidden, so SetTexts before showing draws
    // nothing; PrepareForShowing draws instead.
    connect(m_formula, &QLineEdit::textChanged, this, &FormulaDialog::onTextEdited);
    connect(m_resultName, &QLineEdit::textChanged, this, &FormulaDialog::onTextEdited);
    connect(m_okButton, &QToolButton::clicked, this, &FormulaDialog::onOk);
    connect(m_cancelButton, &QToolButton::clicked, this, &FormulaDialog::reject);

    // The zoom captions stand a little off the edge of their tall buttons.
    for (QToolButton* zoom : {m_zoomIn, m_zoomOut})
        zoom->setText("  " + zoom->text());
}

QWidget* FormulaDialog::CreatePictureRow()
{
    auto* row = new QWidget(this);

    m_pictureBox = new QScrollArea(row);
    m_pictureBox->setObjectName("pictureBox");
    m_pictureBox->setMinimumWidth(709);
    // The vertical scroll bar stays off: a picture that is too tall is shrunk by ShrinkToFit
    // rather than scrolled.
    m_pictureBox->setFixedHeight(183);
    m_pictureBox->setFrameShape(QFrame::Box);
    m_pictureBox->setFrameShadow(QFrame::Plain);
    m_pictureBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pictureBox->setBackgroundRole(QPalette::HighlightedText);
    m_pictureBox->setCursor(Qt::IBeamCursor);
    // DrawFormula sizes the canvas by hand. A picture wider than the box therefore brings up the
    // horizontal scroll bar.
    m_pictureCanvas = new QWidget;
    m_pictureCanvas->setAutoFillBackground(false);
    m_picture = new QLabel(m_pictureCanvas);
    m_picture->setObjectName("picture");
    m_picture->setToolTip(tr("Формула математичної моделі вимірювання(залежність результату "
                             "вимірювання від вхідних величин)"));
    m_picture->move(kPictureMargin, kPictureMargin);
    m_pictureBox->setWidget(m_pictureCanvas);
    // A press on any of these three widgets moves the caret to the formula's end (see
    // eventFilter). The cast gives the initializer list a single element type.
    for (QWidget* clickable :
         {m_pictureBox->viewport(), m_pictureCanvas, static_cast<QWidget*>(m_picture)})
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
    m_zoomIn = makeZoom("zoomIn", tr("Крупніше"), tr("Формула крупніше"), 89);
    m_zoomOut = makeZoom("zoomOut", tr("Дрібніше"), tr("Форумла дрібніше"), 97);

    auto* zooms = new QVBoxLayout;
    zooms->setSpacing(0);
    zooms->addWidget(m_zoomIn);
    zooms->addWidget(m_zoomOut);
    zooms->addStretch(1);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pictureBox);
    layout->addLayout(zooms);
    return row;
}

QWidget* FormulaDialog::CreateTextRow()
{
    auto* row = new QWidget(this);
    m_resultName = new QLineEdit(tr("<головна>"), row);
    m_resultName->setObjectName("resultName");
    m_resultName->setToolTip(tr("Позначення результату вимірювання"));
    m_resultName->setFixedWidth(62);
    m_equalsSign = new QLabel("=", row);
    m_equalsSign->setObjectName("equalsSign");
    m_formula = new QLineEdit(row);
    m_formula->setObjectName("formula");
    m_formula->setToolTip(tr("Поле задання формули"));
    m_formula->setMinimumWidth(440);
    m_status = new QLabel(row);
    m_status->setObjectName("status");
    m_resultUnit = new LabeledEdit("resultUnit", tr("Одиниця вимірювання результату:"), row);
    m_resultUnit->setMinimumWidth(209);

    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_resultName, 0, 0, Qt::AlignBottom);
    layout->addWidget(m_equalsSign, 0, 1, Qt::AlignBottom);
    layout->addWidget(m_formula, 0, 2, Qt::AlignBottom);
    layout->addWidget(m_resultUnit, 0, 3, Qt::AlignBottom);
    layout->addWidget(m_status, 1, 2);
    layout->setColumnStretch(2, 1);
    layout->setHorizontalSpacing(6);
    return row;
}

QToolButton* FormulaDialog::MakeKey(const QString& caption, const QString& hint)
{
    auto* key = new QToolButton(m_keypad);
    key->setText(caption);
    // The back key is made here too, but it is connected to onBackspace, so its property is never
    // read.
    key->setProperty(kInsertProperty, caption);
    key->setToolTip(hint);
    key->setFocusPolicy(Qt::NoFocus); // the caret stays in the formula
    key->setMinimumSize(25, 25);
    key->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return key;
}

QGroupBox* FormulaDialog::CreateKeypad()
{
    m_keypad = new QGroupBox(this);
    m_keypad->setObjectName("keypad");

    auto* keypad = new QGridLayout;
    keypad->setSpacing(7);
    std::vector<std::pair<QToolButton*, int>> keys; // with their columns
    for (const Key& key : kKeys) {
        // tr looks up the text that QT_TRANSLATE_NOOP marked under this class's context.
        QToolButton* button = MakeKey(key.Caption, key.Hint ? tr(key.Hint) : QString());
        keypad->addWidget(button, key.Row, key.Column);
        connect(button, &QToolButton::clicked, this, &FormulaDialog::onKeyClicked);
        keys.emplace_back(button, key.Column);
    }
    QToolButton* backspaceKey = MakeKey("back", tr("Видалити символ перед курсором"));
    backspaceKey->setObjectName("backspaceKey");
    keypad->addWidget(backspaceKey, kBackRow, kBackColumn);
    connect(backspaceKey, &QToolButton::clicked, this, &FormulaDialog::onBackspace);
    keys.emplace_back(backspaceKey, kBackColumn);
    SizeKeysByBlock(keys);
    for (int column : kBevelColumns) {
        keypad->addWidget(Bevel(m_keypad), 0, column, 4, 1);
        keypad->setColumnMinimumWidth(column, 12);
    }

    m_variableBox = new QScrollArea(m_keypad);
    m_variableBox->setObjectName("variableBox");
    m_variableBox->setToolTip(
        tr("Тут розміщені позначення змінних джерел(складових) невизначеності"));
    // Width 342 with no horizontal scrolling makes FillVariableButtons wrap the buttons into rows;
    // only vertical scrolling remains.
    m_variableBox->setFixedSize(342, 127);
    m_variableBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_variablePanel = new QWidget;
    m_variableBox->setWidget(m_variablePanel);
    // Hidden when the evaluation has no sources, without the keypad moving.
    QSizePolicy policy = m_variableBox->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_variableBox->setSizePolicy(policy);

    auto* layout = new QHBoxLayout(m_keypad);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->addLayout(keypad);
    layout->addStretch(1);
    layout->addWidget(m_variableBox, 0, Qt::AlignTop);
    return m_keypad;
}

// ---- Texts -----------------------------------------------------------------------------

void FormulaDialog::SetTexts(const QString& name, const QString& formula, const QString& unit)
{
    m_resultName->setText(name);
    m_formula->setText(formula);
    m_resultUnit->setText(unit);
    // Moves the caret to the end without selecting anything.
    m_formula->end(false);
}

void FormulaDialog::SelectInFormula(int position, int length)
{
    // Converts the 1-based position to Qt's 0-based one: position 4 with length 2 selects the
    // fourth and fifth characters.
    m_formula->setSelection(position - 1, length);
}

void FormulaDialog::SetStatus(const std::string& text)
{
    // Only stored for StatusText; no label shows it.
    m_statusText = text;
}

// ---- The picture -----------------------------------------------------------------------

void FormulaDialog::DrawFormula()
{
    // A blank formula reaches the renderer as a single space.
    const QString formula =
        m_formula->text().trimmed().isEmpty() ? QString(" ") : m_formula->text();
    QImage picture;
    // Each message the renderer reports replaces the stored one.
    RenderFormula(picture, ToUtf8(m_resultName->text()), ToUtf8(formula), m_zoomSize,
                  [this](const std::string& message) { SetStatus(message); });
    m_picture->setPixmap(QPixmap::fromImage(picture));
    m_picture->resize(picture.size());
    // A 300×100 picture gets a 316×116 canvas.
    m_pictureCanvas->resize(picture.width() + 2 * kPictureMargin,
                            picture.height() + 2 * kPictureMargin);
}

// A picture as high as its box loses its lower part behind the scroll bar: it shrinks until
// it fits or no smaller size is left. The end of the formula, where the user types, is
// scrolled into view.
void FormulaDialog::ShrinkToFit()
{
    // The loop tests the height of the picture just redrawn. It stops at size 1 (13, 10, 7, 4, 1)
    // even if the picture is still too tall.
    while (m_picture->height() >= m_pictureBox->height() - kRoomBelowPicture && m_zoomSize > 1) {
        m_zoomSize -= kZoomStep;
        DrawFormula();
    }
    QScrollBar* bar = m_pictureBox->horizontalScrollBar();
    // The end of the formula, where typing happens, comes into view.
    bar->setValue(bar->maximum());
}

void FormulaDialog::onTextEdited()
{
    if (!isVisible())
        return;
    // A blank formula keeps the last message.
    if (!m_formula->text().trimmed().isEmpty())
        SetStatus({});
    DrawFormula();
    ShrinkToFit();
}

void FormulaDialog::onZoomIn()
{
    // A step is taken only while the current picture fits with room to spare. If that step makes
    // it too tall, ShrinkToFit takes it back.
    if (m_zoomSize < kLargestZoom &&
        m_picture->height() < m_pictureBox->height() - kRoomBelowPicture)
        m_zoomSize += kZoomStep;
    DrawFormula();
    ShrinkToFit();
}

void FormulaDialog::onZoomOut()
{
    // A smaller picture always fits, so no shrinking follows. At size 1 the click only redraws.
    if (m_zoomSize > 1)
        m_zoomSize -= kZoomStep;
    DrawFormula();
}

// ---- Keypad and variable buttons -------------------------------------------------------

// Inserts the caption of the key (or the name of the variable) at the caret, replacing the
// selection. Keys take no focus, so the formula field keeps it while the user clicks.
void FormulaDialog::onKeyClicked()
{
    auto* key = qobject_cast<QToolButton*>(sender());
    // Keys take no focus, so a click keeps focus wherever it was. If the result name has it,
    // nothing is inserted.
    if (!key || focusWidget() != m_formula)
        return;
    m_formula->insert(key->property(kInsertProperty).toString());
}

// Deletes the character before the caret (before the selection, if there is one); the
// caret moves one place left.
void FormulaDialog::onBackspace()
{
    // With "sin(x)" and the caret at 4, index 3 ('(') is removed, leaving "sinx)" with the caret
    // at 3. setText also clears any selection and fires the redraw.
    const int caret =
        m_formula->hasSelectedText() ? m_formula->selectionStart() : m_formula->cursorPosition();
    if (caret <= 0)
        return;
    m_formula->setText(m_formula->text().remove(caret - 1, 1));
    m_formula->setCursorPosition(caret - 1);
}

// One button for every source of the current evaluation but the result itself, in the
// global source order, three to a row.
void FormulaDialog::FillVariableButtons()
{
    // Rebuilt from scratch at every showing, so sources added or renamed since the last showing
    // appear.
    RemoveVariableButtons();
    int x = kVarFirst, y = kVarFirst;
    for (const std::string& stored : GlobalNames(m_document.Current())) {
        const QString name = FromUtf8(stored);
        // Compared with the result name as the dialog holds it when filling.
        if (name == m_resultName->text())
            continue;
        // Wraps when the next button would cross the box's width less 115. With 342 that limit is
        // 227: x = 5, 115 and 225 fit, and 335 starts a new row, giving three per row.
        if (m_variableBox->width() - (kVarButtonWidth + 10) < x) {
            y += kVarPitchY;
            x = kVarFirst;
        }
        auto* button = new QToolButton(m_variablePanel);
        // A single '&' would be taken as a mnemonic marker; the property keeps the real name.
        button->setText(QString(name).replace('&', "&&"));
        button->setProperty(kInsertProperty, name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, y, kVarButtonWidth, kVarButtonHeight);
        // Widgets added to a parent that is already shown stay hidden until shown.
        button->show();
        connect(button, &QToolButton::clicked, this, &FormulaDialog::onKeyClicked);
        m_variableButtons.push_back(button);
        x += kVarPitchX;
    }
    // The height covers the last row: seven buttons fill rows at 5, 35 and 65, so the panel is 95
    // high and needs no scrolling within 127.
    m_variablePanel->resize(m_variableBox->width() - 2 * m_variableBox->frameWidth(),
                            y + kVarPitchY);
}

void FormulaDialog::RemoveVariableButtons()
{
    // Deleted one by one: the vector holds exactly the buttons this dialog made.
    for (QToolButton* button : m_variableButtons)
        delete button;
    m_variableButtons.clear();
}

// ---- Showing and closing ---------------------------------------------------------------

void FormulaDialog::PrepareForShowing()
{
    m_pictureBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FillVariableButtons();
    // With no buttons the box hides, but its kept size holds the keypad in place.
    m_variableBox->setVisible(!m_variableButtons.empty());
    DrawFormula();
    m_formula->setFocus();
}

void FormulaDialog::CleanUpAfterHiding()
{
    SetStatus({});
    RemoveVariableButtons();
}

// Showing a dialog focuses its focus widget as if by the Tab key, which selects the whole
// formula; the caret (or the selected faulty character) is put back where it was.
void FormulaDialog::setVisible(bool visible)
{
    // Read before showing, because the show selects the whole formula. A selectionStart of −1
    // means there was no selection.
    const int caret = m_formula->cursorPosition();
    const int start = m_formula->selectionStart();
    const int length = m_formula->selectionLength();
    QDialog::setVisible(visible);
    if (!visible)
        return;
    if (start >= 0)
        m_formula->setSelection(start, length);
    else
        m_formula->setCursorPosition(caret);
}

void FormulaDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example when the window is minimised and
    // restored; only showing or hiding by the program rebuilds or clears the buttons.
    if (!event->spontaneous())
        PrepareForShowing();
    QDialog::showEvent(event);
}

void FormulaDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        CleanUpAfterHiding();
    QDialog::hideEvent(event);
}

bool FormulaDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Installed only on the picture's three widgets, so any press there refocuses the formula.
    if (event->type() == QEvent::MouseButtonPress && watched != this)
        onPictureClicked();
    return QDialog::eventFilter(watched, event);
}

void FormulaDialog::onPictureClicked()
{
    m_formula->setFocus();
    m_formula->end(false);
}

void FormulaDialog::onOk()
{
    // Emitted before accept, so listeners update the main window's fields before the modal run
    // returns.
    emit Confirmed(m_resultName->text().trimmed(), m_formula->text().trimmed(),
                   m_resultUnit->text().trimmed());
    accept();
}

} // namespace tolvanta
