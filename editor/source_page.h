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

class TDocument;
class TFieldChecks;
class TLabeledEdit;
class TUncertCalc;
struct SourceRef;
struct TUncertTypeA;
struct TUncertTypeB;
struct TUncertTypeG;

class TSourcePage : public QWidget {
    Q_OBJECT
  public:
    // The page shows the sources of the document's current evaluation.
    explicit TSourcePage(TDocument& document, QWidget* parent = nullptr);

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
    void ShowEvaluation(const TUncertCalc& eval);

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
    void CalibrationShown(const TUncertTypeG& source);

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
    enum class TLabelOccasion { Plain, DistributionChosen, SourceShown };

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
    void ShowTypeA(const TUncertTypeA& a);
    void ShowTypeB(const TUncertTypeB& b);
    void ShowComputed(const TUncertCalc& c);
    void ShowCalibration(const TUncertTypeG& g);
    void ShowTexts(const std::string& description, const std::string& name,
                   const std::string& unit);
    void SelectKind(int kind);
    void ShowPanel(int kind);
    void SetTextsEnabled(bool enabled);
    void SetParameterLabels(TLabelOccasion occasion);
    void ShowStandardDeviation(bool shown);
    void EmptyFields(std::initializer_list<TLabeledEdit*> fields);
    bool CheckCount(TLabeledEdit* field, const char* uk, const char* ru);

    TDocument& Document_;
    TFieldChecks* Checks_;

    QAction* AddNewUNC;
    QAction* MakeChanges;
    QAction* DeleteUnc;

    QGroupBox* GroupBox1;
    QComboBox* ComboBox2;
    QGroupBox* GroupBox12;
    QGroupBox* GroupBox2;
    QPlainTextEdit* Memo2;
    QComboBox* ComboBox1;
    TLabeledEdit* LabeledEdit1;
    TLabeledEdit* LabeledEdit12;

    QGroupBox* GroupBox3;
    QTableWidget* StringGrid1;
    QComboBox* ComboBox4;
    TLabeledEdit* LabeledEdit2;
    QPushButton* EnterVal;
    TLabeledEdit* LabeledEdit3;
    QPushButton* CColon;
    TLabeledEdit* LabeledEdit4;

    QGroupBox* GroupBox4;
    QComboBox* ComboBox3;
    QLabel* Label15;
    QComboBox* ComboBox8;
    QGroupBox* GroupBox15;
    TLabeledEdit* LabeledEdit5;
    TLabeledEdit* LabeledEdit6;
    TLabeledEdit* LabeledEdit7;
    TLabeledEdit* LabeledEdit14;

    QGroupBox* GroupBox13;
    QPlainTextEdit* Memo4;
    QPushButton* AddStBut;
    QPlainTextEdit* Memo5;

    QGroupBox* GroupBox14;
    TLabeledEdit* LE1;
    TLabeledEdit* LE2;
    QPushButton* BMatrix;
    QLabel* Label14;
    QTableWidget* SG4;
    TLabeledEdit* LE16;
    QPushButton* LSFBtn;
    QCheckBox* CheckBoxAppr;
};

} // namespace tolvanta
