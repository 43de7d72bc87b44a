// The formula editor and the model equation of the main window, driven by control names on
// the offscreen platform.

#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "model/document.h"
#include "output/hint_window.h"
#include "tests/editor/window_test_support.h"
#include "typeset/qt/formula_render.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QBitmap>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// The keypad key or variable button with this caption.
QToolButton* Key(const QWidget& dialog, const QString& caption)
{
    for (QToolButton* button : dialog.findChildren<QToolButton*>())
        if (button->text() == caption && button->isVisible())
            return button;
    qFatal("no key %s", qPrintable(caption));
}

// The picture of the formula dialog, or with the name "equationPicture" the main window's.
QImage Picture(const QWidget& window, const char* name = "picture")
{
    return Control<QLabel>(window, name)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Rendered(const char* name, const char* formula, int size)
{
    QImage image;
    RenderFormula(image, name, formula, size);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The main window's picture of an equation: the same rendering, white made transparent.
QImage MainWindowPicture(const QString& name, const char* formula)
{
    QImage image;
    RenderMainWindowFormula(image, ToUtf8(name), formula);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// An evaluation "y" with the sources a, b (type A), c (type B), the nested evaluation "y"
// (a name equal to the result, which gets no button) and g (calibration).
Document DocumentWithSources()
{
    Document document;
    document.Reset(std::make_unique<Evaluation>("", "y", ""));
    Evaluation& eval = document.Main();
    for (const char* name : {"a", "b"}) {
        TypeASource source;
        source.Name = name;
        eval.AddA(source);
    }
    TypeBSource c;
    c.Name = "c";
    eval.AddB(c);
    eval.AddC(Evaluation("", "y", ""));
    CalibrationSource g;
    g.Name = "g";
    eval.AddG(g);
    return document;
}

} // namespace

class FormulaDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    // The dialog shown and active, as the user sees it, with the formula field focused.
    static void Show(FormulaDialog& dialog, const QString& name, const QString& formula)
    {
        dialog.SetTexts(name, formula, "");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(Control<QLineEdit>(dialog, "formula")->hasFocus());
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    void keypadInsertsAtTheCaret()
    {
        const Document document;
        FormulaDialog dialog(document);
        Show(dialog, "y", "2*");
        auto* formula = Control<QLineEdit>(dialog, "formula");
        Key(dialog, "sin")->click();
        QCOMPARE(formula->text(), "2*sin");
        QCOMPARE(formula->cursorPosition(), 5);

        formula->setSelection(0, 2); // a selection is replaced
        Key(dialog, "(")->click();
        QCOMPARE(formula->text(), "(sin");
        QCOMPARE(formula->cursorPosition(), 1);

        Key(dialog, "back")->click();
        QCOMPARE(formula->text(), "sin");
        QCOMPARE(formula->cursorPosition(), 0);
        Key(dialog, "back")->click(); // at the start nothing is deleted
        QCOMPARE(formula->text(), "sin");

        // Keys insert only into the formula field.
        Control<QLineEdit>(dialog, "resultName")->setFocus();
        Key(dialog, "7")->click();
        QCOMPARE(formula->text(), "sin");
        QCOMPARE(Control<QLineEdit>(dialog, "resultName")->text(), "y");
    }

    // One button per source in the global order but the result itself, three to a row;
    // clicking one inserts the name; the buttons are gone when the dialog closes.
    void variableButtons()
    {
        const Document document = DocumentWithSources();
        FormulaDialog dialog(document);
        Show(dialog, "y", "");
        auto* box = Control<QScrollArea>(dialog, "variableBox");
        QVERIFY(box->isVisible());
        QStringList captions;
        QList<QPoint> places;
        for (QToolButton* button : box->widget()->findChildren<QToolButton*>()) {
            captions << button->text();
            places << button->pos();
            QCOMPARE(button->size(), QSize(105, 25));
        }
        QCOMPARE(captions, (QStringList{"a", "b", "c", "g"}));
        QCOMPARE(places, (QList<QPoint>{{5, 5}, {115, 5}, {225, 5}, {5, 35}}));

        Key(dialog, "g")->click();
        Key(dialog, "*")->click();
        Key(dialog, "b")->click();
        QCOMPARE(Control<QLineEdit>(dialog, "formula")->text(), "g*b");

        Control<QToolButton>(dialog, "cancelButton")->click();
        QVERIFY(box->widget()->findChildren<QToolButton*>().isEmpty());

        const Document empty; // no sources: no variable box
        FormulaDialog plain(empty);
        Show(plain, "y", "");
        QVERIFY(!Control<QScrollArea>(plain, "variableBox")->isVisible());
    }

    // The picture is "name = formula" at the zoom size; a blank formula shows only "y = ".
    void pictureFollowsTheTexts()
    {
        const Document document;
        FormulaDialog dialog(document);
        Show(dialog, "y", "   ");
        QCOMPARE(Picture(dialog), Rendered("y", " ", 13));
        Control<QLineEdit>(dialog, "formula")->setText("a+b");
        QCOMPARE(Picture(dialog), Rendered("y", "a+b", 13));
        Control<QLineEdit>(dialog, "resultName")->setText("F");
        QCOMPARE(Picture(dialog), Rendered("F", "a+b", 13));
        QVERIFY(Control<QLabel>(dialog, "status")->text().isEmpty());
    }

    // Zoom in steps of 3 while the picture fits the box; a change that makes the picture
    // too tall shrinks it until it fits.
    void zoom()
    {
        const Document document;
        FormulaDialog dialog(document);
        Show(dialog, "y", "a");
        auto* plus = Control<QToolButton>(dialog, "zoomIn");
        auto* minus = Control<QToolButton>(dialog, "zoomOut");
        QCOMPARE(plus->text(), "  Крупніше");
        plus->click();
        QCOMPARE(dialog.zoomSize(), 16);
        QCOMPARE(Picture(dialog), Rendered("y", "a", 16));
        for (int i = 0; i < 30; ++i)
            plus->click();
        const int box = Control<QScrollArea>(dialog, "pictureBox")->height();
        QVERIFY(dialog.zoomSize() <= 67);
        QVERIFY(Picture(dialog).height() < box - 15);

        for (int i = 0; i < 30; ++i)
            minus->click();
        QCOMPARE(dialog.zoomSize(), 1);
        Control<QLineEdit>(dialog, "formula")->setText("(a/b)/(c/d)/(e/f)");
        QCOMPARE(dialog.zoomSize(), 1); // a change never enlarges

        Control<QLineEdit>(dialog, "formula")->setText("a");
        for (int i = 0; i < 13; ++i)
            plus->click();
        QCOMPARE(dialog.zoomSize(), 40);
        Control<QLineEdit>(dialog, "formula")->setText("(a/b)/(c/d)");
        QVERIFY(dialog.zoomSize() < 40);
        QVERIFY(Picture(dialog).height() < box - 15);
        QCOMPARE(Picture(dialog),
                 Rendered("y", "(a/b)/(c/d)", dialog.zoomSize())); // the first size that fits
        QVERIFY(Rendered("y", "(a/b)/(c/d)", dialog.zoomSize() + 3).height() >= box - 15);
    }

    // "Редагувати" hands the model page to the dialog; OK brings back trimmed texts, redraws
    // the picture and renames the list entry; Cancel changes nothing.
    void editorFromTheMainWindow()
    {
        MainWindow form;
        form.show();
        auto* name = Control<QLineEdit>(form, "resultName");
        auto* formula = Control<QLineEdit>(form, "formula");
        name->setText("M");
        formula->setText("a*b");
        Control<LabeledEdit>(form, "resultUnit")->setText("кг");

        DialogScript script;
        script.NextModal([](QDialog& dialog) {
            QCOMPARE(Control<QLineEdit>(dialog, "resultName")->text(), "M");
            QCOMPARE(Control<QLineEdit>(dialog, "formula")->text(), "a*b");
            QCOMPARE(Control<LabeledEdit>(dialog, "resultUnit")->text(), "кг");
            QCOMPARE(Control<QLineEdit>(dialog, "formula")->cursorPosition(), 3);
            Control<QLineEdit>(dialog, "resultName")->setText("  F  ");
            Control<QLineEdit>(dialog, "formula")->setText(" a/b ");
            Control<LabeledEdit>(dialog, "resultUnit")->setText(" м ");
            Control<QToolButton>(dialog, "okButton")->click();
        });
        Control<QPushButton>(form, "editFormulaButton")->click();
        QCOMPARE(name->text(), "F");
        QCOMPARE(formula->text(), "a/b");
        QCOMPARE(Control<LabeledEdit>(form, "resultUnit")->text(), "м");
        QCOMPARE(Control<QListWidget>(form, "evaluationList")->item(0)->text(), "F");
        QCOMPARE(Picture(form, "equationPicture"), MainWindowPicture("F", "a/b"));

        script.NextModal([](QDialog& dialog) {
            Control<QLineEdit>(dialog, "formula")->setText("zzz");
            Control<QToolButton>(dialog, "cancelButton")->click();
        });
        QTest::mouseClick(Control<QLabel>(form, "equationPicture"), Qt::LeftButton);
        QCOMPARE(formula->text(), "a/b");
        QVERIFY(script.ModalActions.empty());
    }

    // A formula error opens the editor with the faulty character selected.
    void editorAtAFormulaError()
    {
        MainWindow form;
        Control<QLineEdit>(form, "formula")->setText("a+*b");
        DialogScript script;
        QString selected;
        script.NextModal([&selected](QDialog& dialog) {
            selected = Control<QLineEdit>(dialog, "formula")->selectedText();
        });
        form.ShowFormulaEditor(3, 1);
        QCOMPARE(selected, "*");
    }

    // Leaving the result name empty names the list entry "<без назви>"; the picture follows
    // the name while the window is shown.
    void resultNameLeftEmpty()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* name = Control<QLineEdit>(form, "resultName");
        name->setFocus();
        QCOMPARE(name->text(), "<головна>");
        name->clear();
        Control<QLineEdit>(form, "formula")->setFocus();
        QCOMPARE(name->text(), "<без назви>");
        QCOMPARE(Control<QListWidget>(form, "evaluationList")->item(0)->text(), "<без назви>");
        QCOMPARE(Picture(form, "equationPicture"), MainWindowPicture("<без назви>", ""));
    }

    // The picture of a formula of 2,000 characters, wider than any screen even at the
    // smallest size, scrolls whole in its box; the window stays on a 1366 × 768 screen.
    void aLongFormulaScrollsInsideTheWindow()
    {
        QString longFormula = "x1";
        for (int i = 2; longFormula.size() < 2000; ++i)
            longFormula += QString("+x%1").arg(i);
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Control<QLineEdit>(form, "formula")->setText(longFormula);
        // Each layout passes its new size to the one around it by a posted event.
        for (int level = 0; level < 10; ++level)
            QCoreApplication::processEvents();

        const QSize screen(1366, 768);
        QVERIFY2(form.minimumSizeHint().boundedTo(screen) == form.minimumSizeHint(),
                 qPrintable(QString("%1x%2")
                                .arg(form.minimumSizeHint().width())
                                .arg(form.minimumSizeHint().height())));
        QVERIFY(form.width() <= screen.width());
        const QImage picture = Picture(form, "equationPicture");
        QCOMPARE(picture, MainWindowPicture("<головна>", longFormula.toLatin1().constData()));
        QVERIFY(picture.width() > screen.width());
        const auto* area = Control<QScrollArea>(form, "equationArea");
        QCOMPARE(area->horizontalScrollBar()->maximum(),
                 area->widget()->width() - area->viewport()->width());
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(FormulaDialogTest)
#include "formula_dialog_test.moc"
