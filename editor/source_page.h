#pragma once
// The page "Джерела(складові) невизначеності": the sources of the current evaluation. The
// user picks a source by name in ComboBox2 and sees it in the panel of its kind: type A,
// type B, computed or calibration. The main window calls the page at New, Open and
// navigation; the page's commands (add, confirm, delete) and the data dialogs behind the
// panels' buttons hang on the controls by their names.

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
class Evaluation;
struct SourceRef;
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
    // The names of the evaluation's sources in the global order, as the items of ComboBox2;
    // its text is emptied and no source is shown.
    void ShowEvaluation(const Evaluation& eval);

    // The items of ComboBox2.
    QStringList SourceNames() const;
    // The texts of StringGrid1, one observation a row.
    QStringList Observations() const;

  signals:
    // Showing a source empties the grids of the observation and calibration dialogs.
    void DataGridsEmptied();
    // A type A source was shown: the observation dialog takes its layout for the count of
    // LabeledEdit3 and its values from Observations().
    void ObservationsShown();
    // A calibration source was shown: the calibration data dialog takes its data.
    void CalibrationShown(const CalibrationSource& source);

  public slots:
    // Shows the source that ComboBox2 names; a name of no source shows the first one.
    void ComboBox2Change();
    void ComboBox2Exit();
    void ComboBox1Change();
    void ComboBox4Change();
    void ComboBox3Change();
    void ComboBox8Change();
    void LabeledEdit3Exit();
    void LabeledEdit5Change();
    void LE1Exit();
    void LE2Exit();
    void LE16Exit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The labels of the type B parameters follow the label table; choosing a distribution and
    // showing a stored source each give one Russian label a wording of its own.
    enum class LabelOccasion { Plain, DistributionChosen, SourceShown };

    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut);
    QToolButton* MakeButton(const QString& name, QAction* action);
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
    void SelectKind(int kind);
    void ShowPanel(int kind);
    void SetTextsEnabled(bool enabled);
    void SetParameterLabels(LabelOccasion occasion);
    void ShowStandardDeviation(bool shown);
    void EmptyFields(std::initializer_list<LabeledEdit*> fields);
    bool CheckCount(LabeledEdit* field, const char* uk, const char* ru);

    Document& Document_;
    FieldChecks* Checks_;

    QAction* AddNewUNC;
    QAction* MakeChanges;
    QAction* DeleteUnc;

    QGroupBox* GroupBox1;
    QComboBox* ComboBox2;
    QGroupBox* GroupBox12;
    QGroupBox* GroupBox2;
    QPlainTextEdit* Memo2;
    QComboBox* ComboBox1;
    LabeledEdit* LabeledEdit1;
    LabeledEdit* LabeledEdit12;

    QGroupBox* GroupBox3;
    QTableWidget* StringGrid1;
    QComboBox* ComboBox4;
    LabeledEdit* LabeledEdit2;
    QPushButton* EnterVal;
    LabeledEdit* LabeledEdit3;
    QPushButton* CColon;
    LabeledEdit* LabeledEdit4;

    QGroupBox* GroupBox4;
    QComboBox* ComboBox3;
    QLabel* Label15;
    QComboBox* ComboBox8;
    QGroupBox* GroupBox15;
    LabeledEdit* LabeledEdit5;
    LabeledEdit* LabeledEdit6;
    LabeledEdit* LabeledEdit7;
    LabeledEdit* LabeledEdit14;

    QGroupBox* GroupBox13;
    QPlainTextEdit* Memo4;
    QPushButton* AddStBut;
    QPlainTextEdit* Memo5;

    QGroupBox* GroupBox14;
    LabeledEdit* LE1;
    LabeledEdit* LE2;
    QPushButton* BMatrix;
    QLabel* Label14;
    QTableWidget* SG4;
    LabeledEdit* LE16;
    QPushButton* LSFBtn;
    QCheckBox* CheckBoxAppr;
};

} // namespace tolvanta
