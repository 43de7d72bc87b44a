#pragma once
// The formula editor: the model equation typed as text and shown typeset above it, a keypad
// and a button for every source of the current evaluation that insert their captions at
// the caret, and a zoom for the picture. Confirming hands the three trimmed texts back to
// whoever listens to Confirmed.

#include <QDialog>

#include <string>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace tolvanta {

class Document;
class LabeledEdit;

class FormulaDialog : public QDialog {
    Q_OBJECT
  public:
    // The variable buttons show the sources of document's current evaluation.
    explicit FormulaDialog(const Document& document, QWidget* parent = nullptr);

    // The result name, the formula and the unit to edit; the caret goes to the end of the
    // formula.
    void SetTexts(const QString& name, const QString& formula, const QString& unit);
    // Selects the one character of the formula at a 1-based position (a formula error).
    void SelectInFormula(int position);

    // Point size of the picture: 13 at first, changed in steps of 3, kept between showings.
    int ZoomSize = 13;

    // The last message of the markup builder; it is never shown, the Status label stays
    // empty.
    const std::string& StatusText() const { return StatusText_; }

  signals:
    // "ОК": the trimmed result name, formula and unit.
    void Confirmed(const QString& name, const QString& formula, const QString& unit);

  public slots:
    void ZoomPlusClick();
    void SpeedButton2Click();
    void CalcClick();
    void sSpeedButton12Click();
    void EditFormulaChange();
    void VarEditChange();
    void ScrollBox1Click();
    void bOKClick();
    void bCancelClick();

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* CreatePictureRow();
    QWidget* CreateTextRow();
    QGroupBox* CreateKeypad();
    QToolButton* MakeKey(const QString& caption, const QString& hint = {});

    void FormActivate();
    void FormDeactivate();
    void Status(const std::string& text);
    void DrawFormula();
    void FormulaChanged();
    void ShrinkToFit();
    void FillVar();
    void RemVar();

    const Document& Document_;
    std::string StatusText_;

    QScrollArea* ScrollBox1;
    QWidget* ScrollContent;
    QLabel* Image;
    QToolButton* ZoomPlus;
    QToolButton* ZoomMinus;
    QLineEdit* VarEdit;
    QLabel* EqLabel;
    QLineEdit* EditFormula;
    QLabel* Status_;
    LabeledEdit* LabeledEdit13;
    QGroupBox* GroupCalc;
    QScrollArea* VarBox;
    QWidget* VarPanel;
    QToolButton* bOK;
    QToolButton* bCancel;

    std::vector<QToolButton*> VarButtons;
};

} // namespace tolvanta
