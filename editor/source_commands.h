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

class TCalibM;
class TCorrelationPage;
class TLSFF;
class TLabeledEdit;
class TMainForm;
class TNewDialog;
class TOKBottomDlg1;
class TSourcePage;
class TValuesF;

class TSourceCommands : public QObject {
    Q_OBJECT
  public:
    // Creates the data dialogs, owned by the main window, and connects the page's buttons.
    explicit TSourceCommands(TMainForm& form);
    ~TSourceCommands() override;

    TValuesF* ValuesF() const { return ValuesF_; }
    TOKBottomDlg1* OKBottomDlg1() const { return OKBottomDlg1_; }
    TCalibM* CalibM() const { return CalibM_; }
    TLSFF* LSFF() const { return LSFF_; }
    TNewDialog* NewDialog() const { return NewDialog_; }

    // The calibration data grid laid out for LE1 repeated measurements and LE2 standards,
    // with the data of the calibration source that ComboBox2 names. A count that is no
    // integer throws EConvertError.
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
    enum class TOperation { Add, Apply };
    struct TPanelRecord;

    template <class T> T* Control(const char* name) const;
    void ConnectPage();
    bool PageActive() const;
    TUncertCalc& Current() const;

    // The panel read into a record of the kind ComboBox1 shows; the first rule broken
    // throws its reason.
    TPanelRecord ReadPanel(TOperation operation);
    void ReadTypeA(TPanelRecord& record, TOperation operation);
    void ReadTypeB(TPanelRecord& record, TOperation operation);
    void ReadCalibration(TPanelRecord& record);
    void ReadComputed(TPanelRecord& record);
    std::int32_t ReadDegreesOfFreedom(TLabeledEdit* field, TOperation operation);

    // The record added to the current evaluation with its name in ComboBox2 and its row and
    // column in the correlation grid; a computed one also gets its entries in the list of
    // evaluations.
    void AddRecord(TPanelRecord& record);
    // The source and everything that mirrors it removed. The name is a copy: the record
    // that holds it goes.
    void RemoveSource(std::string name, int globalIndex, TUncertCalc* nested);
    void AppendEntries(TUncertCalc& stored);
    void RemoveEntries(TUncertCalc& nested);
    void AddName(const QString& name);
    void RemoveName(const QString& name);
    void SetChoiceText(const QString& text);
    void WriteObservations(int n);

    void ShowObservations();
    void ShowCalibration(const TUncertTypeG& source);
    void EmptyDataGrids();
    const TUncertTypeG* FindCalibration(const QString& name) const;

    TMainForm& Form_;
    TSourcePage* Page_;
    TCorrelationPage* Correlation_;
    QListWidget* ListBox1;
    QTabWidget* PageControl1;

    TValuesF* ValuesF_;
    TOKBottomDlg1* OKBottomDlg1_;
    TCalibM* CalibM_;
    TLSFF* LSFF_;
    TNewDialog* NewDialog_;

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
    TLabeledEdit* LabeledEdit1;
    TLabeledEdit* LabeledEdit2;
    TLabeledEdit* LabeledEdit3;
    TLabeledEdit* LabeledEdit4;
    TLabeledEdit* LabeledEdit5;
    TLabeledEdit* LabeledEdit6;
    TLabeledEdit* LabeledEdit7;
    TLabeledEdit* LabeledEdit12;
    TLabeledEdit* LabeledEdit14;
    TLabeledEdit* LE1;
    TLabeledEdit* LE2;
    TLabeledEdit* LE16;
};

} // namespace tolvanta
