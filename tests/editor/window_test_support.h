// What the window tests on the offscreen platform share: controls found by their names, the
// settings and data folders of a test run, and scripted answers for the modal dialogs.
#pragma once

#include "editor/calibration_data_dialog.h"
#include "editor/main_window.h"
#include "editor/observations_dialog.h"
#include "model/evaluation.h"
#include "model/evaluation_file.h"
#include "output/hint_window.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace tolvanta::window_test {

// The control of this name; a missing one stops the test at once, since every later check
// would only report the same renamed or lost control again.
template <class T> T* Control(const QObject& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// The text of a field, labeled or plain.
inline QString Text(const QObject& window, const char* name)
{
    if (auto* edit = window.findChild<LabeledEdit*>(name))
        return edit->text();
    return Control<QLineEdit>(window, name)->text();
}

inline void SetText(const QObject& window, const char* name, const QString& text)
{
    if (auto* edit = window.findChild<LabeledEdit*>(name))
        edit->setText(text);
    else
        Control<QLineEdit>(window, name)->setText(text);
}

// The text typed into a field as the user types it: the field is entered, filled and left
// for another control, so that whatever hangs on entering and leaving it happens too.
inline void TypeAndLeave(const QObject& window, const char* name, const QString& text)
{
    auto* labeled = window.findChild<LabeledEdit*>(name);
    QWidget* field = labeled ? labeled->Edit() : Control<QLineEdit>(window, name);
    QFocusEvent entering(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &entering);
    SetText(window, name, text);
    QFocusEvent leaving(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &leaving);
}

// The evaluation written as "doc.tvl" into the folder and loaded into the window, which
// reads it without taking it as its current file.
inline void LoadAsDocument(MainWindow& window, const Evaluation& eval, const QTemporaryDir& folder)
{
    const QString path = folder.filePath("doc.tvl");
    WriteEvaluationFile(path.toStdString(), eval);
    window.LoadDocument(path);
}

// A settings file of the test's own, so that no run reads or changes the user's settings.
inline void UseOwnSettings(const QTemporaryDir& folder)
{
    SetSettingsFilePath(folder.filePath("test.INI"));
}

// The delivered data files read where the built program finds them, with the hints off:
// a hint is a modal window of its own, tested on its own.
inline void UseDeliveredData(const QString& dataFolder)
{
    SetDataFolder(dataFolder);
    HintsOn = false;
}

// Answers for DialogScript::NextModal.
using Answer = std::function<void(QDialog&)>;

// The dialog answered with the button of this name.
inline Answer Press(const char* button)
{
    return [button](QDialog& dialog) { Control<QPushButton>(dialog, button)->click(); };
}

// The report command's two modal windows: the details dialog confirmed as the document
// fills it, then the preview answered.
inline void NextReport(DialogScript& script, Answer preview)
{
    script.NextModal(Press("okButton"));
    script.NextModal(std::move(preview));
}

// The name dialog of "Додати нову..." given the name and confirmed.
inline Answer TypingName(const QString& name)
{
    return [name](QDialog& dialog) {
        Control<QLineEdit>(dialog, "name")->setText(name);
        Control<QPushButton>(dialog, "okButton")->click();
    };
}

// The observation dialog, already laid out for the values, filled slot by slot.
inline Answer TypingObservations(const QStringList& values)
{
    return [values](QDialog& dialog) {
        auto& grid = static_cast<ObservationsDialog&>(dialog);
        for (int k = 0; k < values.size(); ++k)
            grid.SetSlotText(k, values[k]);
    };
}

// The calibration dialog filled as typed: one row of K values per column m.
inline Answer TypingCalibration(const DoubleMatrix& data)
{
    return [data](QDialog& dialog) {
        auto& grid = static_cast<CalibrationDataDialog&>(dialog);
        for (int m = 0; m < int(data.size()); ++m)
            for (int k = 0; k < int(data[m].size()); ++k)
                grid.SetCell(m, k + 1, QString::number(data[m][k]));
    };
}

} // namespace tolvanta::window_test
