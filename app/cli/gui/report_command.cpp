// report: the printed report of an evaluation, calculated as calc does and written as PDF.

#include "app/cli/gui/gui_commands.h"
#include "app/cli/gui/gui_session.h"

#include "model/errors.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "output/evaluation_report.h"
#include "output/report_command.h"

#include <QFileInfo>

#include <optional>

namespace tolvanta::cli {

namespace {

PaperSize Paper(const Args& args)
{
    const std::string* paper = args.Value("--paper");
    if (!paper || *paper == "a4")
        return PaperSize::A4;
    if (*paper == "letter")
        return PaperSize::Letter;
    throw UsageError(Msg(args.Ukrainian, "--paper має бути a4 або letter.",
                         "--paper должен быть a4 или letter."));
}

// The identity of the report: the details the document keeps, each replaced by its option
// when given, and the laboratory of --lab.
ReportIdentity Identity(const Args& args, const ReportDetails& kept)
{
    ReportIdentity identity;
    if (const std::string* lab = args.Value("--lab"))
        identity.Laboratory = *lab;
    identity.Details = kept;
    const std::pair<const char*, std::string ReportDetails::*> options[] = {
        {"--report-number", &ReportDetails::ReportNumber},
        {"--customer", &ReportDetails::Customer},
        {"--item", &ReportDetails::Item},
        {"--measured-on", &ReportDetails::MeasuredOn},
        {"--performed-by", &ReportDetails::PerformedBy},
        {"--approved-by", &ReportDetails::ApprovedBy},
    };
    for (const auto& [option, field] : options)
        if (const std::string* value = args.Value(option))
            identity.Details.*field = *value;
    return identity;
}

} // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(Msg(args.Ukrainian, "Вкажіть вихідний файл: -o ФАЙЛ.pdf.",
                             "Укажите выходной файл: -o ФАЙЛ.pdf."));
    const NumberFormat format = Format(args);
    if (args.Has("--mc"))
        McSettings(args); // refused before the document is read
    ReportOptions options;
    options.Paper = Paper(args);
    Document doc;
    Input input = ReadInput(args.Operands[0], args.Ukrainian);
    // Standard input has no name; its digest still ties the report to the bytes read.
    if (input.File != "-")
        options.Input.FileName = QFileInfo(QString::fromStdString(input.File)).fileName();
    options.Input.Sha256 = QString::fromStdString(input.Sha256);
    doc.Reset(std::move(input.Main));
    options.Identity = Identity(args, doc.Main().Report);
    Evaluation eval = CalculateChosen(doc, args);
    options.AutomaticDistribution = eval.OutDistribution == DistKind::None;
    // With --mc, --trials and --seed are the run's; they alone ask for no conformity sheet.
    Args conformArgs = args;
    if (args.Has("--mc")) {
        conformArgs.Values.erase("--trials");
        conformArgs.Values.erase("--seed");
    }
    if (UsesConformOptions(conformArgs))
        eval.Conformity = ConformSettings(args, eval.Conformity.value_or(conformity::Settings{}));
    std::optional<MonteCarloResults> monteCarlo;
    if (args.Has("--mc")) {
        try {
            monteCarlo = RunMonteCarlo(eval, McSettings(args));
        } catch (const TolvantaError& e) {
            throw CliError(ErrorCode::Calculation, ErrorText(e, args.Ukrainian));
        }
    }
    // The chart of the report is drawn by a widget.
    GuiSession session(GuiSession::Kind::Widgets);
    const OutputFile file(*target, ".pdf", args.Ukrainian);
    const int sheets = WriteEvaluationReportPdf(eval, args.Ukrainian, format, options,
                                                QString::fromStdString(file.Path()),
                                                monteCarlo ? &*monteCarlo : nullptr);
    file.Deliver(out);
    file.Notes(out, err) << *target << ": " << sheets << Msg(args.Ukrainian, " стор.\n", " стр.\n");
    return kExitOk;
}

} // namespace tolvanta::cli
