#pragma once
// The page "Джерела(складові) невизначеності": the sources of the current evaluation. The
// user picks a source by name and sees it in the panel of its kind: type A, type B,
// computed or calibration. The main window calls the page at New, Open and navigation; the
// source commands answer the page's requests (add, confirm, delete, the data dialogs behind
// the panels' buttons) and work on the panel through the calls below.

#include "model/source_order.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tolvanta {

class Document;
class FieldChecks;
class LabeledEdit;
class SourceTable;
struct FigureEdit;
class Evaluation;
struct SourceInput;
struct TypeASource;
struct TypeBSource;
struct CalibrationSource;

class SourcePage : public QWidget {
    Q_OBJECT
  public:
    // The page shows the sources of the document's current evaluation.
    explicit SourcePage(Document& document, QWidget* parent = nullptr);

    // The page's commands (add, confirm, delete); the main window makes their shortcuts
    // work everywhere in it.
    QList<QAction*> Actions() const;

    // New: every field emptied, the choices at their defaults, the type B panel shown.
    void ClearForNew();
    // Open: the fields emptied; the choices of kind, distribution and method, the panel
    // shown and the calibration fields stay.
    void ClearForOpen();
    // Navigation: the editor ready for a new source, confirming enabled.
    void ResetEditor();
    // The names of the evaluation's sources in the global order, as the items of the source
    // choice; its text is emptied and no source is shown.
    void ShowEvaluation(const Evaluation& eval);
    // Every source of the current evaluation in one table, a row each in the user's order,
    // and a row for a new source (editor/source_table.h). A row chosen shows its source in
    // the panels below; the new row chosen asks for a new source.
    void ShowSourceTable();
    // The row of the source in the panel (the new row while none is chosen) shows the figures
    // of the panel's record as it stands; none while the panel makes no record.
    void ShowLiveRow(const SourceRef* record);
    // A cell of the table whose text was refused, marked with the message.
    void MarkRefusedCell(const QString& source, int column, const QString& message);

    // The items of the source choice.
    QStringList SourceNames() const;
    // The texts of the observation column, one observation a row.
    QStringList Observations() const;

    // ---- For the source commands ----------------------------------------------------------

    // The panel as typed. The observations and calibration data are the data dialogs' and
    // the file of a computed source is the commands' choice: those are left empty.
    SourceInput Input() const;
    // The text of the source choice: the name of the source shown, or empty for a new one.
    QString ChosenName() const;
    // The variable name of the panel.
    QString SourceName() const;

    // "Додати нову...": every field emptied, no file chosen, and the type B panel shown with
    // the distribution and the form of its bounds chosen before.
    void StartNewSource();
    // The variable name and the unit of the panel, as typed into the table.
    void SetSourceName(const QString& name);
    void SetSourceUnit(const QString& unit);
    // The parameter rows (and the standard deviation) a figure typed into the table changes.
    void ShowFigureEdit(const FigureEdit& edit);
    // The source choice emptied and the name given to the new source.
    void NameNewSource(const QString& name);
    // The texts and confirming open for editing, the variable name with the focus: the
    // user describes the new source.
    void OpenForEditing();
    // The texts of the description, name and unit, and confirming, enabled or not: a
    // computed source is changed on its own evaluation only.
    void SetTextsEnabled(bool enabled);
    // The texts, confirming and the kind list enabled, whatever source was shown: "Видалити"
    // leaves the panel ready for any kind.
    void EnableEditing();

    // The observations read from the observation dialog into the observation column.
    void ShowObservationTexts(const QStringList& texts);
    // n observations entered, experimentally evaluated.
    void ShowObservationCount(int n);
    // The figures of the source as the panel stands, under its name and unit.
    void ShowLiveFigures(const QString& text);
    // Infinite degrees of freedom: the word in the degrees field of the panel shown.
    void ShowDegreesWord(const QString& word);
    // A counted number N: one observation, the standard deviation √N given and the degrees
    // of freedom infinite.
    void ShowCount(const QString& standardDeviation, const QString& infinity);
    // A computed source was stored: it can be changed only on its own evaluation. One read
    // from a file shows the texts the file gave it.
    void ShowStoredComputed(const Evaluation& stored, bool fromFile);

    // The name added to the source choice and shown in it; the name taken out of the list,
    // the text of the choice kept.
    void AddSourceName(const QString& name);
    void RemoveSourceName(const QString& name);
    // No source chosen: the choice's text emptied.
    void ClearChoice();
    // After a deletion: the texts, the type A and type B fields and the observations
    // emptied, no source chosen, the fit linear.
    void EmptyAfterDeletion();

    // The file a computed source is to be read from, named under the computed panel's note.
    void ShowChosenFile(const QString& fileName);
    void HideChosenFile();
    bool ChosenFileShown() const;

  signals:
    // The user's requests, which the source commands answer.
    void AddSourceRequested();
    // The table's last row chosen: a new source, typed into the panel or the row.
    void NewRowChosen();
    // The source in row from of the table's user order to go to row to.
    void MoveRowRequested(int from, int to);
    // A cell of the table typed into: the source of its row (empty for the new row), the
    // column (SourceTable::Column) and the text.
    void CellEdited(const QString& source, int column, const QString& text);
    void ConfirmRequested();
    void DeleteRequested();
    void LoadFileRequested();
    void EnterValuesRequested();
    // "Вставити з буфера": the observations from the clipboard.
    void PasteObservationsRequested();
    // A field or choice of the panel changed, by the user or by showing a source.
    void InputEdited();
    void CountRequested();
    void CalibrationDataRequested();
    void FitRequested();

    // Showing a source empties the grids of the observation and calibration dialogs.
    void DataGridsEmptied();
    // A type A source was shown: the observation dialog takes its layout for the count of
    // observations and its values from Observations().
    void ObservationsShown();
    // A calibration source was shown: the calibration data dialog takes its data.
    void CalibrationShown(const CalibrationSource& source);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    // Shows the source that the choice names; a name of no source shows the first one.
    void onSourceChoiceEdited();
    void onSourceChoiceLeft();
    void onKindChosen();
    void onTypeAMethodChosen();
    void onDistributionChosen();
    void onParameterFormChosen();
    void onObservationCountLeft();
    void onFirstParameterLeft();
    void onRepeatCountLeft();
    void onStandardCountLeft();
    void onSampleCountLeft();

  private:
    // The labels of the type B parameters follow the label table; choosing a distribution and
    // showing a stored source each give one Russian label a wording of its own.
    enum class LabelOccasion { Plain, DistributionChosen, SourceShown };

    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut);
    QToolButton* MakeButton(const QString& name, QAction* action);
    QWidget* CreateSourceTable();
    QWidget* CreateDescription();
    QGroupBox* CreateTypeAPanel();
    QGroupBox* CreateTypeBPanel();
    QGroupBox* CreateComputedPanel();
    QGroupBox* CreateCalibrationPanel();
    void ConnectHandlers();

    QString FirstItem() const;
    void SetChoiceText(const QString& text);
    void PrepareForShowing();
    void ShowSource(const SourceRef& source);
    void ShowTypeA(const TypeASource& a);
    void ShowTypeB(const TypeBSource& b);
    void ShowComputed(const Evaluation& c);
    void ShowCalibration(const CalibrationSource& g);
    void ShowTexts(const std::string& description, const std::string& name,
                   const std::string& unit);
    SourceKind ShownKind() const;
    void SelectKind(SourceKind kind);
    void ShowPanel(SourceKind kind);
    void SetParameterLabels(LabelOccasion occasion);
    void ShowStandardDeviation(bool shown);
    void EmptyFields(std::initializer_list<LabeledEdit*> fields);

    Document& m_document;
    FieldChecks* m_checks;

    QAction* m_addSourceAction;
    QAction* m_confirmChangesAction;
    QAction* m_deleteSourceAction;

    // The labels of the parameters as last set, given again in a new language.
    LabelOccasion m_labelOccasion = LabelOccasion::Plain;
    QGroupBox* m_choiceBox;
    QComboBox* m_sourceChoice;
    SourceTable* m_sourceTable;
    QPushButton* m_moveUpButton;
    QPushButton* m_moveDownButton;
    QGroupBox* m_commandBox;
    QGroupBox* m_descriptionBox;
    QPlainTextEdit* m_sourceDescription;
    QComboBox* m_sourceKind;
    LabeledEdit* m_sourceName;
    LabeledEdit* m_sourceUnit;

    QGroupBox* m_typeAPanel;
    QTableWidget* m_observations;
    QComboBox* m_typeAMethod;
    LabeledEdit* m_standardDeviation;
    QPushButton* m_enterValuesButton;
    QPushButton* m_pasteObservationsButton;
    LabeledEdit* m_observationCount;
    QLabel* m_liveFigures;
    QPushButton* m_countButton;
    LabeledEdit* m_typeADegrees;

    QGroupBox* m_typeBPanel;
    QComboBox* m_distribution;
    QLabel* m_parameterFormLabel;
    QComboBox* m_parameterForm;
    QGroupBox* m_parameterBox;
    LabeledEdit* m_firstParameter;
    LabeledEdit* m_secondParameter;
    LabeledEdit* m_thirdParameter;
    LabeledEdit* m_typeBDegrees;

    QGroupBox* m_computedPanel;
    QPlainTextEdit* m_computedNote;
    QPushButton* m_loadFileButton;
    QPlainTextEdit* m_chosenFile;

    QGroupBox* m_calibrationPanel;
    LabeledEdit* m_repeatCount;
    LabeledEdit* m_standardCount;
    QPushButton* m_calibrationDataButton;
    QLabel* m_sampleLabel;
    QTableWidget* m_sample;
    LabeledEdit* m_sampleCount;
    QPushButton* m_fitButton;
    QCheckBox* m_quadratic;
};

} // namespace tolvanta
