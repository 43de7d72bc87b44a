#pragma once
// The conformity command of the work menu: the evaluation shown calculated as Calculate
// prepares and calculates it, then the conformity window on its result with the settings
// stored with the evaluation. Monte Carlo values, when the settings ask for them, are drawn
// in a worker thread with the progress dialog and its stop button.

#include "model/conformity/settings.h"

#include <QObject>

#include <optional>

class QWidget;

namespace tolvanta {

class CalculateCommand;
class ConformityWindow;

class ConformityCommand : public QObject {
    Q_OBJECT
  public:
    ConformityCommand(CalculateCommand& calculate, QWidget* window, QObject* parent = nullptr);

    // Calculates the evaluation shown and opens the window on it. Returns the settings last
    // assessed in the window, which the caller stores with the evaluation; nullopt when the
    // calculation failed or nothing was assessed.
    std::optional<conformity::Settings> Run();

    ConformityWindow* Window() const { return m_window; }

  private:
    CalculateCommand& m_calculate;
    ConformityWindow* m_window;
};

} // namespace tolvanta
