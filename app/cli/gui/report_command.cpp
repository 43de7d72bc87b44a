// report: the printed report of an evaluation, calculated as calc does and written as PDF.

#include "app/cli/gui/gui_commands.h"
#include "app/cli/gui/gui_session.h"

#include "model/language.h"
#include "output/evaluation_report.h"
#include "output/report_command.h"

namespace tolvanta::cli {

namespace {

PaperSize Paper(const Args& args)
{
    const std::string* paper = args.Value("--paper");
    if (!paper || *paper == "a4")
        return PaperSize::A4;
    if (*paper == "letter")
        return PaperSize::Letter;
    throw UsageError(Msg("--paper має бути a4 або letter.", "--paper должен быть a4 или letter."));
}

} // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(
            Msg("Вкажіть вихідний файл: -o ФАЙЛ.pdf.", "Укажите выходной файл: -o ФАЙЛ.pdf."));
    const NumberFormat format = Format(args);
    ReportOptions options;
    options.Paper = Paper(args);
    const std::string* distribution = args.Value("--distribution");
    options.AutomaticDistribution = !distribution || *distribution == "auto";
    Document doc;
    doc.Reset(ReadInput(args.Operands[0]).Main);
    const Evaluation& eval = CalculateChosen(doc, args);
    // The chart of the report is drawn by a widget.
    GuiSession session(GuiSession::Kind::Widgets);
    const OutputFile file(*target, ".pdf");
    const int sheets =
        WriteEvaluationReportPdf(eval, format, options, QString::fromStdString(file.Path()));
    file.Deliver(out);
    file.Notes(out, err) << *target << ": " << sheets << Msg(" стор.\n", " стр.\n");
    return kExitOk;
}

} // namespace tolvanta::cli
