// calc: the Calculate command of the window, on a file, printed as text or JSON.

#include "app/cli/cli.h"

#include "model/budget.h"
#include "model/calculation.h"
#include "model/calculation_run.h"
#include "model/confidence.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/result_statement.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace tolvanta::cli {

namespace {

// With no name, returns the document's main evaluation. Otherwise returns the first entry of
// doc.Evaluations whose OutName equals the name exactly; the reference points into doc. A name
// that matches none throws UsageError with the name at the end of the message.
Evaluation& ChooseEvaluation(Document& doc, const std::string* name, bool ukrainian)
{
    if (!name)
        return doc.Main();
    const std::string wanted = *name;
    for (Evaluation* e : doc.Evaluations)
        if (e->OutName == wanted)
            return *e;
    throw UsageError(Msg(ukrainian, "У документі немає оцінювання з вихідною величиною ",
                         "В документе нет оценивания с выходной величиной ") +
                     *name + ".");
}

} // namespace

std::optional<double> Confidence(const Args& args)
{
    // A missing option gives nullopt, so the caller falls back to the level stored in the
    // evaluation. A given value is converted by StrToValue and must pass IsConfidenceLevel,
    // otherwise UsageError in the language of --lang.
    const std::string* text = args.Value("--confidence");
    if (!text)
        return std::nullopt;
    const double p = StrToValue(*text);
    if (!IsConfidenceLevel(p))
        throw UsageError(MessageText(ConfidenceRangeMessage(), args.Ukrainian));
    return p;
}

std::optional<DistKind> OutDistribution(const Args& args)
{
    const std::string* name = args.Value("--distribution");
    if (!name)
        return std::nullopt;
    // "auto" differs from leaving the option out: DistKind::None overrides a stored distribution
    // with the automatic choice, while nullopt keeps the stored one. Names match exactly and are
    // case-sensitive, so "Normal" is refused.
    if (*name == "auto")
        return DistKind::None;
    if (*name == "normal")
        return DistKind::Normal;
    if (*name == "uniform")
        return DistKind::Uniform;
    if (*name == "student")
        return DistKind::Student;
    throw UsageError(Msg(args.Ukrainian, "Розподіл має бути auto, normal, uniform або student.",
                         "Распределение должно быть auto, normal, uniform или student."));
}

namespace {

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10; "Ї" is two
// bytes but counts as 1. Cyrillic captions therefore line up with one column per letter.
size_t Width(const std::string& utf8)
{
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The budget as a text table with columns padded to their widest cell.
void PrintTable(std::ostream& out, const Budget& budget)
{
    // The header is copied in as row 0 so widths and printing treat it like any other row. widths
    // has one slot per header cell, and each slot grows to the widest cell in its column.
    std::vector<BudgetRow> rows{budget.Header};
    rows.insert(rows.end(), budget.Rows.begin(), budget.Rows.end());
    std::vector<size_t> widths(budget.Header.size(), 0);
    for (const BudgetRow& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    auto printRow = [&](const BudgetRow& row) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += c ? " | " : "";
            // Each cell is padded with spaces to its column width, and cells are joined by " | ".
            // With widths 3 and 5, the row "ab","c" gives "ab  | c    ".
            line += row[c] + std::string(widths[c] - Width(row[c]), ' ');
        }
        // Trims the last cell's padding, so the example becomes "ab  | c". For an all-space line,
        // npos + 1 wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    };
    printRow(rows[0]);
    std::string rule;
    for (size_t c = 0; c < widths.size(); ++c)
        rule += (c ? "-+-" : "") + std::string(widths[c], '-');
    out << rule << "\n";
    // Row 0 is the header, which is printed before the loop. A second rule is printed just before
    // the final row; with only one row after the header, both rules come before it.
    for (size_t r = 1; r < rows.size(); ++r) {
        if (r + 1 == rows.size())
            out << rule << "\n"; // the result row stands apart
        printRow(rows[r]);
    }
}

void Line(std::ostream& out, std::string caption, const std::string& value)
{
    // Drops one trailing colon, so a caption stored as "Confidence:" does not print with two
    // colons.
    if (!caption.empty() && caption.back() == ':')
        caption.pop_back();
    out << caption << ": " << value << "\n";
}

} // namespace

// The display format: the defaults of the window's number format unless changed.
NumberFormat Format(const Args& args)
{
    static const char* const kNames[] = {"general", "scientific", "fixed", "number"};
    NumberFormat format;
    // The name's position in kNames becomes format.Format: general 0, scientific 1, fixed 2,
    // number 3. Reordering kNames changes what each name selects.
    if (const std::string* name = args.Value("--format")) {
        auto it = std::find(std::begin(kNames), std::end(kNames), *name);
        if (it == std::end(kNames))
            throw UsageError(Msg(args.Ukrainian,
                                 "Формат має бути general, scientific, fixed або number.",
                                 "Формат должен быть general, scientific, fixed или number."));
        format.Format = int(it - std::begin(kNames));
    }
    // Parses straight into the format field. from_chars takes no "+", spaces or trailing text, and
    // "-1" or "19" parse but fail the 0 to 18 check. A missing option keeps the default.
    auto count = [&](const char* option, int& field) {
        const std::string* text = args.Value(option);
        if (!text)
            return;
        auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), field);
        if (ec != std::errc() || ptr != text->data() + text->size() || field < 0 || field > 18)
            throw UsageError(std::string(option) + Msg(args.Ukrainian,
                                                       ": очікувалося ціле число від 0 до 18.",
                                                       ": ожидалось целое число от 0 до 18."));
    };
    count("--precision", format.Precision);
    count("--digits", format.Digits);
    return format;
}

std::uint64_t WholeOption(const Args& args, const char* option, std::uint64_t low,
                          std::uint64_t high, std::uint64_t otherwise)
{
    const std::string* text = args.Value(option);
    if (!text)
        return otherwise;
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // For an unsigned type, from_chars refuses a leading minus and reports out-of-range above the
    // type's maximum, so "-1" and huge values fail here too. With low 1 and high 100, the message
    // ends with the bounds 1 and 100.
    if (ec != std::errc() || ptr != text->data() + text->size() || value < low || value > high)
        throw UsageError(
            std::string(option) +
            Msg(args.Ukrainian, ": очікувалося ціле число від ", ": ожидалось целое число от ") +
            std::to_string(low) + Msg(args.Ukrainian, " до ", " до ") + std::to_string(high) + ".");
    return value;
}

namespace {

void PrintText(std::ostream& out, const Evaluation& eval, const NumberFormat& format,
               const CoverageCheck& check, bool ukrainian)
{
    // The table comes first, then a blank line and one line per result. The level of confidence
    // gets its own fixed settings rather than format, so --format does not change it.
    PrintTable(out, BuildBudget(eval, format, ukrainian));
    const BudgetResults r = BuildResults(eval, format, ukrainian);
    const ResultTexts c = ResultCaptions(ukrainian);
    out << "\n";
    Line(out, c.Confidence, FormatValue(eval.Confidence, {0, 15, 0, '.', ","}));
    Line(out, c.CoverageFactor, r.CoverageFactor);
    Line(out, c.StdUncert, r.StdUncert);
    Line(out, c.ExpandedUncert, r.ExpandedUncert);
    Line(out, c.RelativeStdUncert, r.RelativeStdUncert);
    Line(out, c.RelativeExpandedUncert, r.RelativeExpandedUncert);
    // Each optional line is left out when BuildResults has nothing for it: nu_eff, the
    // distribution sentence, the notes and the statement.
    if (r.EffDegFree)
        Line(out, c.EffDegFree, *r.EffDegFree);
    Line(out, c.WelchSatterthwaite, r.WelchSatterthwaite);
    if (!r.DistributionSentence.empty())
        out << r.DistributionSentence << "\n";
    for (const std::string& note : ResultNotes(eval, check, format.DecimalSeparator, ukrainian))
        out << note << "\n";
    if (!r.Statement.empty())
        Line(out, c.Statement, r.Statement);
}

// calc's JSON: the results, with the statement, nu_eff and the cautions and notes shown
// beside the results before the list of sources.
Json CalcJson(const Evaluation& eval, const CoverageCheck& check, bool ukrainian)
{
    // Sources is taken out and added back after the new members so that it comes last. The JSON
    // uses '.' as the decimal separator whatever --format says.
    Json json = ResultsToJson(eval);
    Json sources = std::move(json["Sources"]);
    json.erase("Sources");
    const std::string statement = ResultStatement(eval, '.');
    json["Statement"] = statement.empty() ? Json() : Json(statement);
    json["WelchSatterthwaite"] = check.EffDegFree ? Json(*check.EffDegFree) : Json();
    json["Warnings"] = ResultNotes(eval, check, '.', ukrainian);
    json["Sources"] = std::move(sources);
    return json;
}

} // namespace

Evaluation& CalculateChosen(Document& doc, const Args& args)
{
    // Values given on the command line take precedence over those stored in the evaluation. The
    // options are parsed again here, although RunCalc already checked them.
    Evaluation& eval = ChooseEvaluation(doc, args.Value("--evaluation"), args.Ukrainian);
    const double confidence = Confidence(args).value_or(eval.Confidence);
    const DistKind distribution = OutDistribution(args).value_or(eval.OutDistribution);
    try {
        RunCalculation(eval, {confidence, distribution});
    } catch (const FormulaError& e) {
        throw CliError(ErrorCode::Formula, ErrorText(e, args.Ukrainian));
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Calculation, ErrorText(e, args.Ukrainian));
    }
    return eval;
}

namespace {

Json CalcDocument(Document& doc, const Args& args, std::ostream& out)
{
    const Evaluation& eval = CalculateChosen(doc, args);
    CoverageCheck check;
    try {
        // The second argument is true when the evaluation's output distribution is the automatic
        // choice. A failure here is reported with the Calculation code.
        check = CheckCoverageFactor(eval, eval.OutDistribution == DistKind::None);
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Calculation, ErrorText(e, args.Ukrainian));
    }
    // With --json nothing is printed here; RunOnEachDocument writes the returned object. For text
    // output, the Json returned below is empty.
    if (args.Has("--json"))
        return CalcJson(eval, check, args.Ukrainian);
    PrintText(out, eval, Format(args), check, args.Ukrainian);
    return {};
}

} // namespace

int RunCalc(const Args& args, std::ostream& out, std::ostream& err)
{
    // Options wrong for every document are refused before any is read.
    Format(args);
    // The return values are thrown away, because these calls serve only to throw UsageError. The
    // same options are parsed again for each document.
    Confidence(args);
    OutDistribution(args);
    return RunOnEachDocument(args, out, err, CalcDocument);
}

} // namespace tolvanta::cli
