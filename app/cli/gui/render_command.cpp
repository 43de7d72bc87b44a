// render: the picture of a model equation as the main window or the report shows it.

#include "app/cli/gui/gui_commands.h"
#include "app/cli/gui/gui_session.h"

#include "model/errors.h"
#include "model/language.h"
#include "typeset/qt/formula_render.h"

#include <QImage>
#include <QString>
#include <charconv>

namespace tolvanta::cli {

namespace {

// Point sizes a picture may be asked for.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 200;

// Accepts only a whole decimal integer from 1 to 200 with nothing after it: "12" passes, while
// "12pt", "0", "201" and "" are refused.
int ParseSize(const std::string& text, bool ukrainian)
{
    int size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < kSmallestSize ||
        size > kLargestSize)
        throw UsageError(Msg(ukrainian, "Розмір має бути цілим числом від 1 до 200.",
                             "Размер должен быть целым числом от 1 до 200."));
    return size;
}

// How the point size is chosen: given, or searched as the main window or the report does.
enum class Fit { Size, Main, Report };

// --size and --fit together are refused, and --size alone fixes the size. With neither, a --unit
// implies the report's search and otherwise the main window's is used. --fit main with a unit is
// refused.
Fit ChooseFit(const Args& args)
{
    const std::string* fit = args.Value("--fit");
    if (fit && args.Value("--size"))
        throw UsageError(Msg(args.Ukrainian, "Вкажіть або --size, або --fit.",
                             "Укажите либо --size, либо --fit."));
    if (args.Value("--size"))
        return Fit::Size;
    if (!fit)
        return args.Value("--unit") ? Fit::Report : Fit::Main;
    if (*fit == "main") {
        if (args.Value("--unit"))
            throw UsageError(Msg(args.Ukrainian, "Одиниця є лише на рисунку звіту (--fit report).",
                                 "Единица есть только на рисунке отчета (--fit report)."));
        return Fit::Main;
    }
    if (*fit == "report")
        return Fit::Report;
    throw UsageError(Msg(args.Ukrainian, "--fit має бути main або report.",
                         "--fit должен быть main или report."));
}

// The builder's messages about the formula, each once.
void ReportMarkupErrors(const std::string& formula, std::ostream& err)
{
    // Builds the formula again only so that the builder's messages reach err, one per line.
    ExprBuilder builder([&](const std::string& message) { err << message << "\n"; });
    builder.BuildExpr(formula + " ");
}

} // namespace

int RunRender(const Args& args, std::ostream& out, std::ostream& err)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(Msg(args.Ukrainian, "Вкажіть вихідний файл: -o ФАЙЛ.png.",
                             "Укажите выходной файл: -o ФАЙЛ.png."));
    const Fit fit = ChooseFit(args);
    const std::string name = args.Operands[0];
    const std::string formula = args.Operands[1];
    const std::string* unit = args.Value("--unit");
    // An absent unit is passed as an empty string. The suffix is used only when painting at a
    // given size with a unit, and for the report fit.
    const std::string suffix = ReportUnitSuffix(unit ? *unit : std::string());

    // Declared first so the Qt application exists while the file is prepared and the picture is
    // painted, and is destroyed after them.
    GuiSession session;
    const OutputFile file(*target, ".png", args.Ukrainian);
    QImage image;
    int size = 0;
    // Each case leaves size at the point size used: the given one for Size, or the one the
    // searching renderer returns.
    switch (fit) {
    case Fit::Size:
        size = ParseSize(*args.Value("--size"), args.Ukrainian);
        if (unit)
            RenderFormulaWithUnit(image, name, formula, size, suffix);
        else
            RenderFormula(image, name, formula, size);
        break;
    case Fit::Main:
        size = RenderMainWindowFormula(image, name, formula);
        break;
    case Fit::Report:
        size = RenderReportFormula(image, name, formula, suffix, ReportFormulaBox);
        break;
    }
    ReportMarkupErrors(formula, err);
    // The PNG goes to the -o path, or to the temporary file when the target is "-". The error
    // message names the target as given.
    if (!image.save(QString::fromStdString(file.Path()), "PNG"))
        throw CliError(ErrorCode::Unwritable, Msg(args.Ukrainian, "Не вдалося записати файл «",
                                                  "Не удалось записать файл «") +
                                                  *target + "».");
    // For "-" the picture is copied to out and the summary goes to err, for example "-: 320 x 48,
    // 14 пт".
    file.Deliver(out);
    file.Notes(out, err) << *target << ": " << image.width() << " x " << image.height() << ", "
                         << size << " пт\n";
    return kExitOk;
}

} // namespace tolvanta::cli
