#pragma once
// The options of the Monte Carlo command: a fixed number of trials or the adaptive
// procedure to one or two significant digits of the standard uncertainty, and a seed fixed
// by the user or new for every run. They are kept in section "MonteCarlo" of the settings
// file and shown again the next time.

#include "model/monte_carlo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tolvanta {

class MonteCarloDialog : public QDialog {
    Q_OBJECT
  public:
    // The largest seed: seeds are written into JSON, whose numbers scripts read as doubles.
    static constexpr std::uint64_t kLargestSeed = (std::uint64_t(1) << 53) - 1;

    explicit MonteCarloDialog(QWidget* parent = nullptr);

    // The choices as they stand; a seed that is no whole number in range counts as none.
    MonteCarloSettings Settings() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private slots:
    // A seed that is no whole number from 0 to kLargestSeed is reported and the dialog
    // stays open; otherwise the choices are written into the settings.
    void onRun();

  private:
    void ReadSettings();
    void EnableFields();

    QRadioButton* m_fixedTrials;
    QSpinBox* m_trials;
    QRadioButton* m_adaptiveTrials;
    QSpinBox* m_digits;
    QRadioButton* m_newSeed;
    QRadioButton* m_fixedSeed;
    QLineEdit* m_seed;
    QPushButton* m_runButton;
    QPushButton* m_cancelButton;
};

} // namespace tolvanta
