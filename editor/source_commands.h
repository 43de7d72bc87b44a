#pragma once
// The commands of the source page that change the sources of the current evaluation, and
// the data dialogs behind the panels' buttons. "Додати нову..." prepares the panel for a
// new source; "Підтвердити зміни" turns the panel into a new record, added as a new source
// or put in the place of the source shown; "Видалити" deletes a source; "Завантажити
// стандартне з файлу..." chooses an evaluation file whose main evaluation becomes a computed
// source. The commands keep the correlation grid, the names of ComboBox2, the document's
// list of evaluations and ListBox1 in step: a refused command changes none of them.
//
// The commands reach the page's controls by their names and hang on its buttons and
// signals themselves; the main window only creates them.

#include "model/evaluation.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tolvanta {

class CalibrationDataDialog;
class CorrelationPage;
class FitWindow;
class LabeledEdit;
class MainWindow;
class NameDialog;
class CountDialog;
class SourcePage;
class ObservationsDialog;

class SourceCommands : public QObject {
    Q_OBJECT
  public:
    // Creates the data dialogs, owned by the main window, and connects the page's buttons.
    explicit SourceCommands(MainWindow& form);
    ~SourceCommands() override;

    ObservationsDialog* ValuesF() const { return ValuesF_; }
    CountDialog* OKBottomDlg1() const { return OKBottomDlg1_; }
    CalibrationDataDialog* CalibM() const { return CalibM_; }
    FitWindow* LSFF() const { return LSFF_; }
    NameDialog* NewDialog() const { return NewDialog_; }

    // The calibration data grid laid out for LE1 repeated measurements and LE2 standards,
    // with the data of the calibration source that ComboBox2 names. A count that is no
    // integer throws ConvertError.
    void pr1();

  public slots:
    // "Додати нову...", only while the source page is the active page.
    void Button1Click();
    // "Підтвердити зміни", only while the source page is the active page: adds the panel as
    // a new source when ComboBox2 is empty, else applies it to the source ComboBox2 names.
    void Button6Click();
    void Button2Click();
    void Button5Click();
    // "Видалити".
    void Button3Click();
    // "Завантажити стандартне з файлу...".
    void AddStButClick();

    void EnterValClick();
    void CColonClick();
    void BMatrixClick();
    void LSFBtnClick();

  private:
    enum class Operation { Add, Apply };
    struct PanelRecord;

    template <class T> T* Control(const char* name) const;
    void ConnectPage();
    bool PageActive() const;
    Evaluation& Current() const;

    // The panel read into a record of the kind ComboBox1 shows; the first rule broken
    // throws its reason.
    PanelRecord ReadPanel(Operation operation);
    void ReadTypeA(PanelRecord& record, Operation operation);
    void ReadTypeB(PanelRecord& record, Operation operation);
    void ReadCalibration(PanelRecord& record);
    void ReadComputed(PanelRecord& record);
    std::int32_t ReadDegreesOfFreedom(LabeledEdit* field, Operation operation);

    // The record added to the current evaluation with its name in ComboBox2 and its row and
    // column in the correlation grid; a computed one also gets its entries in the list of
    // evaluations.
    void AddRecord(PanelRecord& record);
    // The source and everything that mirrors it removed. The name is a copy: the record
    // that holds it goes.
    void RemoveSource(std::string name, int globalIndex, Evaluation* nested);
    void AppendEntries(Evaluation& stored);
    void RemoveEntries(Evaluation& nested);
    void AddName(const QString& name);
    void RemoveName(const QString& name);
    void SetChoiceText(const QString& text);
    void WriteObservations(int n);

    void ShowObservations();
    void ShowCalibration(const CalibrationSource& source);
    void EmptyDataGrids();
    const CalibrationSource* FindCalibration(const QString& name) const;

    MainWindow& Form_;
    SourcePage* Page_;
    CorrelationPage* Correlation_;
    QListWidget* ListBox1;
    QTabWidget* PageControl1;

    ObservationsDialog* ValuesF_;
    CountDialog* OKBottomDlg1_;
    CalibrationDataDialog* CalibM_;
    FitWindow* LSFF_;
    NameDialog* NewDialog_;

    // The file chosen with AddStBut since the new source was started; used while Memo5
    // shows its name.
    QString ChosenFile_;

    QComboBox* ComboBox2;
    QComboBox* ComboBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QComboBox* ComboBox8;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo5;
    QAction* MakeChanges;
    QPushButton* AddStBut;
    QTableWidget* StringGrid1;
    QTableWidget* SG4;
    QCheckBox* CheckBoxAppr;
    LabeledEdit* LabeledEdit1;
    LabeledEdit* LabeledEdit2;
    LabeledEdit* LabeledEdit3;
    LabeledEdit* LabeledEdit4;
    LabeledEdit* LabeledEdit5;
    LabeledEdit* LabeledEdit6;
    LabeledEdit* LabeledEdit7;
    LabeledEdit* LabeledEdit12;
    LabeledEdit* LabeledEdit14;
    LabeledEdit* LE1;
    LabeledEdit* LE2;
    LabeledEdit* LE16;
};

} // namespace tolvanta
