#pragma once
// The commands of the source page that change the sources of the current evaluation, and
// the data dialogs behind the panels' buttons. "Додати нову..." prepares the panel for a
// new source; "Підтвердити зміни" turns the panel into a new record, added as a new source
// or put in the place of the source shown; "Видалити" deletes a source; "Завантажити
// стандартне з файлу..." chooses an evaluation file whose main evaluation becomes a computed
// source. The commands keep the correlation grid, the names of the source choice, the
// document's list of evaluations and the window's evaluation list in step: a refused
// command changes none of them, and a command carried out tells the main window that the
// document changed.
//
// The rules of the panel are the model's (model/source_input.h); the commands move the
// texts of the page and the dialogs there and the records back.

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

class QListWidget;
class QTabWidget;

namespace tolvanta {

class CalibrationDataDialog;
class CorrelationPage;
class CountDialog;
class Document;
class Evaluation;
class FitWindow;
class MainWindow;
class NameDialog;
class ObservationsDialog;
class SourcePage;
struct CalibrationSource;
struct PanelSource;
struct SourceInput;
struct SourceInputSteps;

class SourceCommands : public QObject {
    Q_OBJECT
  public:
    // Creates the data dialogs, owned by the main window, and answers the page's requests.
    explicit SourceCommands(MainWindow& window);
    ~SourceCommands() override;

    ObservationsDialog* observationsDialog() const { return m_observationsDialog; }
    CountDialog* countDialog() const { return m_countDialog; }
    CalibrationDataDialog* calibrationDataDialog() const { return m_calibrationDataDialog; }
    FitWindow* fitWindow() const { return m_fitWindow; }
    NameDialog* nameDialog() const { return m_nameDialog; }

  private slots:
    // "Додати нову...", only while the source page is the active page.
    void onAddSource();
    // "Підтвердити зміни", only while the source page is the active page: adds the panel as
    // a new source when no source is chosen, else applies it to the source chosen.
    void onConfirmChanges();
    // "Видалити".
    void onDeleteSource();
    // The table's last row chosen: a new source, unless the panel holds one already.
    void onNewRow();
    // A row of the table moved in the user's order: a step of its own.
    void onMoveRow(int from, int to);
    // A name, unit, estimate or standard uncertainty typed into the table.
    void onCellEdited(const QString& source, int column, const QString& text);
    // "Завантажити стандартне з файлу...".
    void onLoadFile();
    void onEnterValues();
    // A column or row of numbers from the clipboard as the observations, their count with
    // them.
    void onPasteObservations();
    void onCount();
    void onCalibrationData();
    void onShowFit();

    // Showing a source on the page empties both data grids; a type A source then lays the
    // observation grid out for its observations, a calibration source fills the data grid.
    void EmptyDataGrids();
    void ShowObservations();
    void ShowCalibration(const CalibrationSource& source);
    // The figures of the source as typed so far: a type A source's mean, standard deviation,
    // standard uncertainty and degrees of freedom, a type B source's standard uncertainty.
    void ShowLiveFigures();

  private:
    bool PageActive() const;
    Evaluation& Current() const;

    // The panel emptied for a new source, no file chosen, the data dialogs reset.
    void BeginNewSource();
    void InviteParameters();
    void AddSource();
    // Returns the refusal told, empty when the change was made or there was none to make.
    QString ApplyChanges();
    // The table shown anew, the row of the panel's source following the panel.
    void ShowTable();
    // The page and the data dialogs as typed, with the file of a computed source.
    SourceInput PanelInput() const;
    // What making a record shows on its way: the observations listed on the page, and
    // infinite degrees of freedom written into their field and kept among the notes.
    SourceInputSteps Steps();
    // The outcome of a command in the status bar, with the notes gathered on its way.
    void InformDone(const char* uk, const char* ru);
    void ShowObservationTexts(int n);
    // The first n values of the observation grid as the observations, n as their count.
    void TakeObservations(int n);
    // The record added to the current evaluation with its name in the source choice and its
    // row and column in the correlation grid; a computed one also gets its entries in the
    // list of evaluations.
    void AddRecord(PanelSource& record);
    // The source and everything that mirrors it removed. The name is a copy: the record
    // that holds it goes.
    void RemoveSource(std::string name, int globalIndex, Evaluation* nested);
    void AppendEntries(Evaluation& stored);
    void RemoveEntries(Evaluation& nested);
    const CalibrationSource* FindCalibration(const QString& name) const;

    MainWindow& m_window;
    Document& m_document;
    SourcePage* m_page;
    CorrelationPage* m_correlationPage;
    QListWidget* m_evaluationList;
    QTabWidget* m_pages;

    ObservationsDialog* m_observationsDialog;
    CountDialog* m_countDialog;
    CalibrationDataDialog* m_calibrationDataDialog;
    FitWindow* m_fitWindow;
    NameDialog* m_nameDialog;

    // The file chosen for a computed source since the new source was started; used while
    // the page names it.
    QString m_chosenFile;
    // What the command in hand has to tell besides its outcome.
    QStringList m_notes;
};

} // namespace tolvanta
