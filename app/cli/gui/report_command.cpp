// report: the printed report of an evaluation, calculated as calc does and written as PDF.

#include "app/cli/gui/gui_commands.h"

#include "model/language.h"
#include "output/report_command.h"

#include <QApplication>

#include <memory>

namespace tolvanta::cli {

namespace {

// QApplication keeps references to these for its whole life.
int Argc = 1;
char ProgramName[] = "tolvanta-cli";
char* Argv[] = {ProgramName, nullptr};

// The Pareto chart of the report is drawn by a widget, so the report needs a QApplication
// rather than the QGuiApplication of the other painting commands. Like them it paints
// offscreen unless QT_QPA_PLATFORM is set.
class WidgetSession {
  public:
    WidgetSession()
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(Argc, Argv);
    }

  private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(
            Msg("Вкажіть вихідний файл: -o ФАЙЛ.pdf.", "Укажите выходной файл: -o ФАЙЛ.pdf."));
    const NumberFormat format = Format(args);
    Document doc;
    const Evaluation* eval = CalculateChosen(doc, args, err);
    if (!eval)
        return kExitCalculationFailed;
    WidgetSession session;
    const int sheets = WriteEvaluationReportPdf(*eval, format, QString::fromStdString(*target));
    out << *target << ": " << sheets << Msg(" стор.\n", " стр.\n");
    return kExitOk;
}

} // namespace tolvanta::cli
