// Developer tool: plays a user's session on the main window and saves a picture after every
// step, to look at the windows without clicking through them: each example with each of its
// evaluations, the formula editor with its keypad, variable buttons and zoom, saving and
// reopening, the language menu; then every page after a calculation and every window the
// main window opens. Each of those also gets a picture of the whole screen ("_screen"), and a
// window that does not fit the screen's free area, or cannot be made small enough to, is
// named on stderr: run it on a small virtual screen (1366x768, or 1920x1080 with
// QT_SCALE_FACTOR=1.5) to see what a user of a laptop sees. It keeps its settings beside
// itself like the program, so a second run starts in the language the first one chose.
//
// Usage: tolvanta_editor_shots <folder for the pictures>

#include "editor/exit_dialog.h"
#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "editor/name_dialog.h"
#include "model/language.h"
#include "output/hint_window.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <iostream>

using namespace tolvanta;

namespace {

std::deque<std::function<void()>> Steps;

// One step at a time, the next one scheduled before the current one runs: a step that opens
// a modal window waits in it while the following steps act on that window.
void RunSteps()
{
    if (Steps.empty()) {
        QApplication::quit();
        return;
    }
    auto step = std::move(Steps.front());
    Steps.pop_front();
    QTimer::singleShot(400, RunSteps);
    step();
}

void Save(QWidget* window, const QString& path)
{
    if (!window || !window->grab().save(path))
        std::cerr << "cannot take " << path.toStdString() << "\n";
}

// The window and the whole screen with it, and a word on stderr when the window reaches past
// the screen's free area or its minimum size would not let it fit.
void Shot(QWidget* window, const QString& path)
{
    Save(window, path);
    if (!window)
        return;
    QApplication::processEvents(); // the screen as painted by now
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QString screenPath = path;
    screenPath.insert(screenPath.lastIndexOf('.'), "_screen");
    if (!screen->grabWindow(0).save(screenPath))
        std::cerr << "cannot take " << screenPath.toStdString() << "\n";
    const QRect room = screen->availableGeometry();
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    std::cout << QFileInfo(path).fileName().toStdString() << ": " << window->width() << "x"
              << window->height() << ", at least " << least.width() << "x" << least.height()
              << " of " << room.width() << "x" << room.height() << "\n";
    if (!room.contains(window->frameGeometry()))
        std::cerr << path.toStdString() << ": the window reaches past the screen\n";
    if (least.width() > room.width() || least.height() > room.height())
        std::cerr << path.toStdString() << ": the window cannot be made small enough ("
                  << least.width() << "x" << least.height() << ")\n";
}

QWidget* Modal()
{
    return QApplication::activeModalWidget();
}

void CloseModal()
{
    if (QWidget* modal = Modal())
        modal->close();
}

QToolButton* Key(QWidget* dialog, const QString& caption)
{
    for (QToolButton* button : dialog->findChildren<QToolButton*>())
        if (button->text() == caption && button->isVisible())
            return button;
    std::cerr << "no key " << caption.toStdString() << "\n";
    return nullptr;
}

void Press(QWidget* window, const char* button)
{
    if (auto* found = window ? window->findChild<QPushButton*>(button) : nullptr)
        found->click();
    else
        std::cerr << "no button " << button << "\n";
}

// The next steps wait until the modal window named has come up: a calculation may take
// a while before it shows its results.
void WaitForModal(const char* name, int tries = 50)
{
    Steps.push_front([name, tries] {
        if ((!Modal() || Modal()->objectName() != name) && tries > 0)
            WaitForModal(name, tries - 1);
    });
}

void Click(QWidget* dialog, const QString& caption)
{
    if (QToolButton* key = dialog ? Key(dialog, caption) : nullptr)
        key->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tolvanta_editor_shots <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const InterfaceLanguage language;
    HintsOn = false; // the hint windows have pictures of their own
    const QString lang = UkrainianUi ? "uk" : "ru";
    auto path = [&](const QString& name) { return folder.filePath(lang + "_" + name + ".png"); };

    MainWindow form;
    form.show();
    auto* list = form.findChild<QListWidget*>("evaluationList");
    auto* formula = form.findChild<QLineEdit*>("formula");

    Steps.push_back([&] { Save(&form, path("new")); });
    const char* examples[] = {"weighingExample", "currentExample", "standardSolutionExample",
                              "cadmiumReleaseExample"};
    for (const char* example : examples) {
        Steps.push_back([&form, example] { form.findChild<QAction*>(example)->trigger(); });
        // Every evaluation of the example, the main one last again.
        for (int entry = 0; entry < 5; ++entry)
            Steps.push_back([&, example, entry] {
                if (entry >= list->count())
                    return;
                list->setCurrentRow(entry);
                Save(&form, path(QString("%1_%2").arg(example).arg(entry)));
            });
        Steps.push_back([list] { list->setCurrentRow(0); });
    }

    // The formula editor on the last example: the keypad, a variable button, the zoom.
    Steps.push_back([&] { form.findChild<QPushButton*>("editFormulaButton")->click(); });
    Steps.push_back([&] { Shot(Modal(), path("editor_open")); });
    Steps.push_back([&] {
        for (const char* key : {"*", "(", "1", "+", "sqrt", "(", "2", ")", ")"})
            Click(Modal(), key);
        Save(Modal(), path("editor_keypad"));
    });
    Steps.push_back([&] {
        Click(Modal(), "back");
        Click(Modal(), "back");
        Click(Modal(), "^");
        Click(Modal(), "2");
        Click(Modal(), ")");
        Save(Modal(), path("editor_back"));
    });
    Steps.push_back([&] {
        for (int i = 0; i < 4; ++i)
            Click(Modal(), "  " + FormulaDialog::tr("Крупніше"));
        Save(Modal(), path("editor_zoom_in"));
    });
    Steps.push_back([&] {
        for (int i = 0; i < 3; ++i)
            Click(Modal(), "  " + FormulaDialog::tr("Дрібніше"));
        Save(Modal(), path("editor_zoom_out"));
    });
    Steps.push_back([&] {
        auto* edit = Modal() ? Modal()->findChild<QLineEdit*>("formula") : nullptr;
        if (!edit)
            return;
        const QString typed = edit->text();
        edit->setText("");
        Save(Modal(), path("editor_empty"));
        edit->setText(typed);
    });
    Steps.push_back([&] { Click(Modal(), FormulaDialog::tr("ОК")); });
    Steps.push_back([&] { Save(&form, path("after_editor")); });

    // Save and reopen: the window with the note of the save in its status bar, then the
    // document as read back.
    const QString saved = folder.filePath(lang + "_saved.tvl");
    Steps.push_back([&] { form.SaveDocument(saved); });
    Steps.push_back([&] { Save(&form, path("saved_message")); });
    Steps.push_back([&] { form.findChild<QAction*>("newAction")->trigger(); });
    Steps.push_back([&] { Save(&form, path("new_again")); });
    Steps.push_back([&] {
        form.OpenFile(saved);
        Save(&form, path("reopened"));
        std::cout << "reopened formula: " << formula->text().toStdString() << "\n";
    });
    Steps.push_back([&] { form.findChild<QAction*>("optionsAction")->trigger(); });
    Steps.push_back([&] {
        Shot(Modal(), path("options"));
        CloseModal();
    });

    // Every page after a calculation, then the windows the commands and the source page open.
    auto* pages = form.findChild<QTabWidget*>("pages");
    auto* sourceChoice = form.findChild<QComboBox*>("sourceChoice");
    auto trigger = [&form](const char* action) {
        return [&form, action] { form.findChild<QAction*>(action)->trigger(); };
    };
    auto shotOfModal = [&](const QString& name) {
        return [&, name] {
            Shot(Modal(), path(name));
            CloseModal();
        };
    };
    auto openSource = [&, sourceChoice](const char* source, const char* button) {
        Steps.push_back([&, sourceChoice, source, button] {
            pages->setCurrentIndex(1);
            sourceChoice->setEditText(source);
            Press(&form, button);
        });
        Steps.push_back(shotOfModal(button));
    };
    Steps.push_back(trigger("weighingExample"));
    Steps.push_back(trigger("calculateAction"));
    for (int page = 0; page < 4; ++page) {
        Steps.push_back([pages, page] { pages->setCurrentIndex(page); });
        Steps.push_back([&, page] { Shot(&form, path(QString("page_%1").arg(page))); });
    }
    // The source page while a source is edited, its row following the panel before any
    // confirmation; then the table's last row chosen for a new source.
    Steps.push_back([&, pages] {
        pages->setCurrentIndex(1);
        auto* table = form.findChild<QTableWidget*>("sourceTable");
        table->selectRow(table->rowCount() - 2);
        auto* unit = form.findChild<LabeledEdit*>("sourceUnit");
        unit->setText(unit->text() + "/2");
    });
    Steps.push_back([&] { Shot(&form, path("source_row_live")); });
    Steps.push_back([&] {
        auto* table = form.findChild<QTableWidget*>("sourceTable");
        table->selectRow(table->rowCount() - 1);
    });
    Steps.push_back([&] { Shot(&form, path("source_new_row")); });
    openSource("dm", "enterValuesButton");
    openSource("dm", "countButton");
    Steps.push_back(trigger("paretoAction"));
    Steps.push_back([&] {
        QWidget* pareto = form.findChild<QWidget*>("paretoWindow");
        Shot(pareto, path("pareto"));
        if (pareto)
            pareto->close();
    });
    Steps.push_back(trigger("monteCarloAction"));
    Steps.push_back([&] {
        Shot(Modal(), path("monte_carlo_dialog"));
        if (auto* trials = Modal() ? Modal()->findChild<QSpinBox*>("trials") : nullptr)
            trials->setValue(trials->minimum());
        Press(Modal(), "runButton");
        WaitForModal("monteCarloWindow");
    });
    Steps.push_back(shotOfModal("monte_carlo_window"));
    Steps.push_back(trigger("reportAction"));
    Steps.push_back([&] {
        Shot(Modal(), path("report_details_dialog"));
        Press(Modal(), "okButton");
        WaitForModal("reportPreview");
    });
    Steps.push_back(shotOfModal("report_preview"));
    Steps.push_back(trigger("cadmiumReleaseExample"));
    openSource("c0", "calibrationDataButton");
    openSource("c0", "fitButton");
    Steps.push_back([&] {
        ExitDialog exitDialog(&form);
        exitDialog.show();
        QApplication::processEvents();
        Shot(&exitDialog, path("exit_dialog"));
        NameDialog nameDialog(&form);
        nameDialog.show();
        QApplication::processEvents();
        Shot(&nameDialog, path("name_dialog"));
    });
    Steps.push_back([&] { Shot(&form, path("main_window")); });

    // The other language, which the window takes at once.
    Steps.push_back([&] {
        form.findChild<QAction*>(UkrainianUi ? "russianAction" : "ukrainianAction")->trigger();
    });
    Steps.push_back([&] { Shot(&form, path("main_window_other_language")); });
    QTimer::singleShot(800, RunSteps);
    app.exec();
    form.hide();
    return 0;
}
