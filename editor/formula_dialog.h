#pragma once
// The formula editor: the model equation typed as text and shown typeset above it, a keypad
// and a button for every source of the current evaluation that insert their captions at
// the caret, and a zoom for the picture. Confirming hands the three trimmed texts back to
// whoever listens to Confirmed.

#include <QDialog>

#include <string>
#include <vector>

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
    // Selects the faulty text of a formula error: length characters from a 1-based position.
    void SelectInFormula(int position, int length);

    // Point size of the picture: 13 at first, changed in steps of 3, kept between showings.
    int zoomSize() const { return m_zoomSize; }

    // The last message of the markup builder; it is never shown, the status label stays
    // empty.
    const std::string& StatusText() const { return m_statusText; }

    void setVisible(bool visible) override;

  signals:
    // "ОК": the trimmed result name, formula and unit.
    void Confirmed(const QString& name, const QString& formula, const QString& unit);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void onZoomIn();
    void onZoomOut();
    void onKeyClicked();
    void onBackspace();
    void onTextEdited();
    void onPictureClicked();
    void onOk();

  private:
    QWidget* CreatePictureRow();
    QWidget* CreateTextRow();
    QGroupBox* CreateKeypad();
    QToolButton* MakeKey(const QString& caption, const QString& hint = {});

    void PrepareForShowing();
    void CleanUpAfterHiding();
    void SetStatus(const std::string& text);
    void DrawFormula();
    void ShrinkToFit();
    void FillVariableButtons();
    void RemoveVariableButtons();

    const Document& m_document;
    int m_zoomSize = 13;
    std::string m_statusText;

    QScrollArea* m_pictureBox;
    QWidget* m_pictureCanvas;
    QLabel* m_picture;
    QToolButton* m_zoomIn;
    QToolButton* m_zoomOut;
    QLineEdit* m_resultName;
    QLabel* m_equalsSign;
    QLineEdit* m_formula;
    QLabel* m_status;
    LabeledEdit* m_resultUnit;
    QGroupBox* m_keypad;
    QScrollArea* m_variableBox;
    QWidget* m_variablePanel;
    QToolButton* m_okButton;
    QToolButton* m_cancelButton;

    std::vector<QToolButton*> m_variableButtons;
};

} // namespace tolvanta
