/*
 * Fills a report template from an evaluation and renders it. The constructor computes the source
 * list, the contribution sum and the variance shares, and connects the template's data sources;
 * SetMonteCarlo and SetConformity add optional sheets. Prepare loads the template, checks its page
 * count, fills every fixed field through Fill and then lets the report engine prepare. Bands
 * printed per record call back into the Fill* methods, which write the current record's memos.
 * Some of these set shared state, such as m_sheetSource and the nested sources, that later bands
 * count and read. A template field named in code but missing from the template throws
 * TolvantaError.
 */
#include "output/evaluation_report.h"

#include "model/coverage_sentence.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/result_statement.h"
#include "model/sources.h"
#include "output/report_equation.h"
#include "output/report_objects.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <variant>

namespace tolvanta {

namespace {

// The template must have at least this many pages. Pages 1 to 4 hold the type A, calibration, type
// B and computed sheets.
constexpr int kLayoutPages = 8;
// Shown only when some off-diagonal correlation coefficient is nonzero.
constexpr int kCorrelationPage = 5;
// The sheet of a Monte Carlo run, after those every template has.
constexpr int kMonteCarloPage = 8;
// The sheet of a conformity assessment.
constexpr int kConformityPage = 9;

// The columns of a budget table; the main budget's fields are "Budget" + column, those of a
// nested evaluation's budget "NestedBudget" + column, each with its title column + "Title".
constexpr const char* kBudgetTables[] = {"Budget", "NestedBudget"};
// Order matters: kRussianBudgetTitles gives the title of each column at the same index.
constexpr const char* kBudgetColumns[] = {"Name",         "Value",   "StdUncert",
                                          "Distribution", "DegFree", "SensCoef",
                                          "Contribution", "Share",   "VarianceShare"};
// One title per entry of kBudgetColumns, nine in all.
constexpr const char* kRussianBudgetTitles[] = {"Величина",
                                                "Приписанное значение",
                                                "Станд. неопределенность",
                                                "Распределение вероятностей",
                                                "Степень свободы",
                                                "Коэффициент чувствительности",
                                                "Вклад в неопр.",
                                                "Процентный вклад, %\nот суммы вкладов",
                                                "Доля дисперсии, %\n(c·u)²/u²(y)"};

// A text in the report's language.
QString Localized(bool ukrainian, const char* uk, const char* ru)
{
    return QString::fromUtf8(Msg(ukrainian, uk, ru));
}

// The source sheets of the template, one page per kind of source. A sheet names its fields
// after its kind: the description kind + "Description", the value of a row kind + row, each
// with its label kind + ... + "Label".
constexpr const char* kTypeASheet = "TypeA";
constexpr const char* kCalibrationSheet = "Calibration";
constexpr const char* kTypeBSheet = "TypeB";
constexpr const char* kComputedSheet = "Computed";
// The fields of one sheet row. A sheet field is the sheet name plus the row, so "TypeB" and
// "Value" give TypeBValue, and its label is TypeBValueLabel.
constexpr const char* kSheetRows[] = {"Name",      "Kind",     "Distribution", "Value",
                                      "StdUncert", "SensCoef", "Contribution", "Share"};
constexpr int kSheetRowCount = int(std::size(kSheetRows));

QString SheetField(const char* sheet, const char* field)
{
    return QString(sheet) + field;
}

// The three parameter rows of a type B sheet, each a label and a value.
QString ParameterLabel(int row)
{
    // The numbers in the field names start at 1, so row 0 is TypeBParameter1Label.
    return QString("TypeBParameter%1Label").arg(row + 1);
}
QString ParameterValue(int row)
{
    return QString("TypeBParameter%1").arg(row + 1);
}

// Distribution names of the source sheets.
QString SheetDistribution(DistKind kind, bool ukrainian)
{
    // None has no name and yields an empty string.
    switch (kind) {
    case DistKind::Normal:
        return Localized(ukrainian, "Нормальний", "Нормальное");
    case DistKind::Triangular:
        return Localized(ukrainian, "Трикутний", "Треугольное");
    case DistKind::UShaped:
        return Localized(ukrainian, "U-подібний", "U-Подобное");
    case DistKind::Trapezoidal:
        return Localized(ukrainian, "Трапецієвидний", "Трапециоподобное");
    case DistKind::Uniform:
        return Localized(ukrainian, "Рівномірний", "Равномерное");
    case DistKind::Student:
        return Localized(ukrainian, "Розподіл Ст'юдента", "Распределение Стюдента");
    case DistKind::None:
        break;
    }
    return {};
}

// The budget names two type B distributions differently from the sheets.
QString BudgetDistribution(DistKind kind, bool ukrainian)
{
    if (kind == DistKind::UShaped)
        return Localized(ukrainian, "U-розподіл", " U-Распределение");
    if (kind == DistKind::Trapezoidal)
        return Localized(ukrainian, "Трапецеподібний", "Трапециоподобное");
    return SheetDistribution(kind, ukrainian);
}

// No coefficient off the diagonal differs from 0; a coefficient the matrix lacks is 0.
bool Uncorrelated(const DoubleMatrix& m)
{
    // Rows may differ in length, and absent entries count as 0, so an empty matrix counts as
    // uncorrelated.
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t j = 0; j < m[i].size(); ++j)
            if (i != j && m[i][j] != 0)
                return false;
    return true;
}

// A row per source, and one for the correlations when sources are correlated.
int BudgetRowCount(int sources, const VarianceShares& shares)
{
    // The extra row is the correlations row, which FillBudgetRow writes after the last source.
    return sources + (shares.Correlations ? 1 : 0);
}

DistKind DistributionOf(const SourceRef& s)
{
    // Type B sources carry their own distribution, and computed ones the distribution their nested
    // evaluation used. Type A and calibration sources count as normal.
    if (s.Kind == SourceKind::B)
        return static_cast<const TypeBSource&>(*s.Record).Distribution;
    if (s.Kind == SourceKind::C)
        return s.Nested->UsedDistribution;
    return DistKind::Normal;
}

// Fields whose Ukrainian text the template carries and the program replaces in Russian.
const std::vector<std::pair<QString, const char*>>& RussianTexts()
{
    // Built once, on the first call. The budget titles and sheet labels are generated from the
    // same name tables the fill code uses, so renaming a column or a row changes both together.
    static const std::vector<std::pair<QString, const char*>> texts = [] {
        std::vector<std::pair<QString, const char*>> t = {
            {"ReportTitle", "Отчет об оценке неопределенности измерения"},
            {"CustomerLabel", "Заказчик:"},
            {"NestedDescriptionLabel", "Описание оценивания, описание метода:"},
            {"NestedModelLabel", "Математическая модель измерения:"},
            {"NestedSourceNameTitle", "Величина"},
            {"NestedSourceKindTitle", "Оценивание, распределение"},
            {"NestedSourceDescriptionTitle", "Описание источника (составляющей) неопределенности"},
            {"NestedSourceParametersTitle", "Исходные данные"},
            {"ItemLabel", "Объект измерения:"},
            {"MeasuredOnLabel", "Дата измерения:"},
            {"IssuedOnLabel", "Дата составления отчета:"},
            {"PerformedByLabel", "Выполнил:"},
            {"ApprovedByLabel", "Утвердил:"},
            {"DescriptionLabel", "Описание оценивания, описание метода:"},
            {"ModelDescriptionLabel", "Описание математической модели измерения:"},
            {"EquationLabel", "Математическая модель измерения:"},
            {"ObservationNumberTitle", "№ наблюдения"},
            {"ObservationValueTitle", "Результат"},
            {"SampleNumberTitle", "№ наблюдения"},
            {"SampleValueTitle", "Результат"},
            {"CalibrationDataTitle", "Результаты калибровки"},
            {"CorrelationTitle", "Матрица корреляции источников неопределенности"},
            {"BudgetTitle", "Бюджет неопределенности"},
            {"RelativeStdUncertLabel", "Относительная стандартная суммарная неопределенность: "},
            {"ExpandedUncertLabel", "Расширенная неопределенность: "},
            {"RelativeExpandedUncertLabel", "Относительная расширенная неопределенность: "},
            {"StatementLabel", "Результат измерения: "},
            {"TitleStatementLabel", "Результат измерения:"},
            {"NestedStatementLabel", "Результат измерения: "},
            {"ParetoTitle", "Диаграмма Парето вкладов источников(составляющих) неопределенности в "
                            "суммарную неопределенность"},
        };
        // Parallel to kSheetRows, one label per row.
        const char* const rowLabels[kSheetRowCount] = {"Переменная",
                                                       "Тип оценивания",
                                                       "Распределение вероятности",
                                                       "Приписанное значение",
                                                       "Стандартная неопределенность",
                                                       "Коэффициент чувствительности",
                                                       "Вклад в неопределенность",
                                                       "Вклад в процентах "};
        // Each table and column gives a title field, for example NestedBudgetShareTitle.
        for (const char* table : kBudgetTables)
            for (int column = 0; column < int(std::size(kBudgetColumns)); ++column)
                t.push_back({QString(table) + kBudgetColumns[column] + "Title",
                             kRussianBudgetTitles[column]});
        // All four source sheets get the same description label and the same row labels.
        for (const char* sheet : {kTypeASheet, kCalibrationSheet, kTypeBSheet, kComputedSheet}) {
            t.push_back({SheetField(sheet, "DescriptionLabel"),
                         "Описание источника (составляющей) неопределенности:"});
            for (int row = 0; row < kSheetRowCount; ++row)
                t.push_back({SheetField(sheet, kSheetRows[row]) + "Label", rowLabels[row]});
        }
        return t;
    }();
    return texts;
}

} // namespace

namespace {
// Collects every nested evaluation depth-first, each parent before the ones nested in it. C1
// containing C1a, followed by C2, gives C1, C1a, C2. The pointers point into eval.
void CollectNested(const Evaluation& eval, std::vector<const Evaluation*>& nested)
{
    for (const auto& c : eval.SourcesC) {
        nested.push_back(c.get());
        CollectNested(*c, nested);
    }
}
} // namespace

// Everything derived from the main evaluation is computed once here. The data sources are also
// connected once, so each band's callbacks exist before Prepare runs.
EvaluationReport::EvaluationReport(const Evaluation& eval, bool ukrainian,
                                   const NumberFormat& format, QImage formula, QImage pareto,
                                   const ReportOptions& options)
    : m_eval(eval), m_ukrainian(ukrainian), m_format(format), m_formulaPicture(std::move(formula)),
      m_paretoPicture(std::move(pareto)), m_options(options), m_sources(GlobalSources(eval)),
      m_contributionSum(SumOfContributions(eval)), m_varianceShares(ShareOfVariance(eval)),
      m_report(ukrainian)
{
    CollectNested(eval, m_nested);
    ConnectDataSources();
}

QString EvaluationReport::DefaultTemplatePath()
{
    return DataFilePath("data_report1.xml");
}

void EvaluationReport::SetMonteCarlo(const MonteCarloResults& results, QImage chart)
{
    m_monteCarlo = results;
    m_monteCarloPicture = std::move(chart);
}

void EvaluationReport::SetConformity(const conformity::Settings& settings,
                                     const conformity::Assessment& assessment,
                                     const conformity::Measured& measured, QImage chart)
{
    m_conformity = Conformity{settings, assessment, measured, std::move(chart)};
}

void EvaluationReport::Prepare(const QString& templatePath)
{
    // Reset because FillTypeA and FillCalibration leave behind the last index they printed, and
    // the observation and sample counts read it.
    m_sheetSource = 0;
    m_correlationGrid = MakeCorrelationGrid();
    const CoverageCheck check = CheckCoverageFactor(m_eval, m_options.AutomaticDistribution);
    m_coverageWarning =
        QString::fromUtf8(CoverageWarning(m_eval, check, m_format.DecimalSeparator, m_ukrainian));
    // A template that fails to load, or has fewer than kLayoutPages pages, throws before any field
    // is touched.
    if (!m_report.LoadFromFile(templatePath))
        throw TolvantaError(Localized(m_ukrainian, "Не знайдено шаблон звіту \"%1\".",
                                      "Не найден шаблон отчета \"%1\".")
                                .arg(templatePath)
                                .toStdString());
    if (m_report.PageCount() < kLayoutPages)
        throw TolvantaError(Localized(m_ukrainian, "У шаблоні звіту \"%1\" менше восьми сторінок.",
                                      "В шаблоне отчета \"%1\" меньше восьми страниц.")
                                .arg(templatePath)
                                .toStdString());
    // The paper and the engine's own preparation come only after every fixed field is filled.
    Fill();
    m_report.SetPaper(m_options.Paper);
    m_report.Prepare();
}

void EvaluationReport::Fill()
{
    // Order matters. SetRussianTexts overwrites template labels only in a Russian report.
    // SetMonteCarloResult runs after both SetTexts and SetRussianTexts because it replaces
    // TitleStatement, CoverageSentence and TitleStatementLabel, which those two write.
    SetPictures();
    SetTexts();
    SetIdentity();
    SetNotes();
    HidePages();
    if (!m_ukrainian)
        SetRussianTexts();
    if (m_monteCarlo) {
        SetMonteCarloSheet();
        // The Monte Carlo result replaces the GUM result on page 1 only when a GUM comparison
        // exists and failed.
        if (m_monteCarlo->Gum.Available && !m_monteCarlo->Gum.Validated)
            SetMonteCarloResult();
    }
    if (m_conformity)
        SetConformitySheet();
    PdfMetadata metadata;
    // Read back after SetRussianTexts, so the title is in the report's language; an output named L
    // adds ": L".
    metadata.Title = Memo("ReportTitle").Text();
    if (!m_eval.OutName.empty())
        metadata.Title += ": " + FromUtf8(m_eval.OutName);
    metadata.Author = FromUtf8(m_options.Identity.Laboratory);
    metadata.Subject = Measurand();
    metadata.Creator = QString("%1 %2").arg(kProductName, kVersion);
    m_report.SetMetadata(metadata);
}

ReportMemo& EvaluationReport::Memo(const QString& name)
{
    return Field<ReportMemo>(name);
}

template <class ReportField> ReportField& EvaluationReport::Field(const QString& name)
{
    // Every field named in code must exist in the template. A missing one throws with its name,
    // which aborts Prepare.
    ReportField* field = m_report.Find<ReportField>(name);
    if (!field)
        throw TolvantaError(Localized(m_ukrainian, "У шаблоні звіту немає поля \"%1\".",
                                      "В шаблоне отчета нет поля \"%1\".")
                                .arg(name)
                                .toStdString());
    return *field;
}

// A source's estimate beside its standard uncertainty, in the display format the user chose.
QString EvaluationReport::Estimate(const SourceRef& s) const
{
    return QString::fromUtf8(FormatEstimate(s.Value(), s.StdUncert(), m_format));
}

// An uncertainty or a sensitivity coefficient in the display format the user chose.
QString EvaluationReport::Uncertainty(double x) const
{
    return QString::fromUtf8(FormatUncertainty(x, m_format));
}

// General format with up to 15 significant digits, the locale's decimal separator.
QString EvaluationReport::GeneralNumber(double x) const
{
    NumberFormat general{0, 15, 0, m_format.DecimalSeparator, m_format.ThousandSeparator};
    return QString::fromUtf8(FormatNumber(x, general));
}

// The source's share of the sum of contributions in percent, as the budget writes its
// percentages. All shares are 0 when every contribution is 0.
QString EvaluationReport::SharePercent(const SourceRef& source, double contributionSum) const
{
    // For example, contributions 0.3 and 0.1 sum to 0.4 and give 75 and 25. A zero sum skips the
    // division and gives 0.
    const double percent = contributionSum == 0 ? 0 : 100 * Contribution(source) / contributionSum;
    return Percent(percent);
}

QString EvaluationReport::Percent(double percent) const
{
    return QString::fromUtf8(PercentText(percent, m_format.DecimalSeparator));
}

const SourceRef& EvaluationReport::Source(SourceKind kind, int i) const
{
    // GlobalIndex maps an index within one kind to the combined source list, and at() throws when
    // the result is out of range.
    return m_sources.at(GlobalIndex(m_eval, kind, i));
}

// In the locale's decimal separator, as the results panel shows it.
QString EvaluationReport::Statement(const Evaluation& eval) const
{
    return QString::fromUtf8(ResultStatement(eval, m_format.DecimalSeparator));
}

QString EvaluationReport::WelchSatterthwaiteLine(const Evaluation& eval) const
{
    return QString::fromUtf8(ResultCaptions(m_ukrainian).WelchSatterthwaite) + ": " +
           QString::fromUtf8(
               EffDegFreeText(WelchSatterthwaite(eval), m_format.DecimalSeparator, m_ukrainian));
}

// How each group of correlated sources entered nu_eff.
void EvaluationReport::AddGroupNotes(ReportMemo& notes, const Evaluation& eval) const
{
    for (const std::string& note :
         CorrelatedGroupNotes(eval, m_format.DecimalSeparator, m_ukrainian))
        notes.Add(QString::fromUtf8(note));
}

// The equation into its field, the chart at its own size.
// The chart arrives as an image in memory; no file is written beside the program.
void EvaluationReport::SetPictures()
{
    // The formula image is set even when it is null. The Pareto field keeps the template's picture
    // and size when no chart was given.
    Field<ReportPicture>("Formula").SetImage(m_formulaPicture);
    auto& chart = Field<ReportPicture>("ParetoChart");
    if (m_paretoPicture.isNull())
        return;
    // deviceIndependentSize divides the pixels by the image's device pixel ratio: 1200 × 800
    // pixels at ratio 2 give 600 × 400.
    QSizeF size = m_paretoPicture.deviceIndependentSize();
    chart.SetSize(size.width(), size.height());
    chart.SetImage(m_paretoPicture);
}

// User texts and the results; all are set as plain text, never evaluated.
void EvaluationReport::SetTexts()
{
    Budget budget = BuildBudget(m_eval, m_format, m_ukrainian);
    BudgetResults results = BuildResults(m_eval, m_format, m_ukrainian);
    const QString u = QString::fromUtf8(results.StdUncert);
    // User texts pass through as plain text.
    Memo("Description").SetText(FromUtf8(m_eval.Description));
    Memo("ModelDescription").SetText(FromUtf8(m_eval.ModelDescription));
    Memo("ResultName").SetText(FromUtf8(m_eval.OutName));
    // The budget's last row is the result, and its column 1 is the value.
    Memo("ResultValue").SetText(QString::fromUtf8(budget.Rows.back()[1]));
    Memo("ResultStdUncert").SetText(u);
    // U = k u(y) with digits enough that the product of the factors shown reads as U.
    const ProductTexts derivation =
        FormatProduct(m_eval.CoverageFactor, m_eval.StdUncert, m_format);
    const QString unit = m_eval.OutUnit.empty() ? QString() : " " + FromUtf8(m_eval.OutUnit);
    // A factor of 2, an operand of 0.05 and a product of 0.1 in mm read "2 * 0.05 mm = 0.1 mm".
    Memo("ExpandedUncert")
        .SetText(QString::fromUtf8(derivation.Factor) + " * " +
                 QString::fromUtf8(derivation.Operand) + unit + " = " +
                 QString::fromUtf8(derivation.Product) + unit);
    Memo("RelativeStdUncert").SetText(QString::fromUtf8(results.RelativeStdUncert));
    Memo("RelativeExpandedUncert").SetText(QString::fromUtf8(results.RelativeExpandedUncert));
    const QString statement = Statement(m_eval);
    // The same statement goes on the title page and with the results. SetMonteCarloResult may
    // later replace the title-page one.
    Memo("TitleStatement").SetText(statement);
    Memo("CoverageSentence")
        .SetText(
            QString::fromUtf8(CoverageSentence(m_eval, m_format.DecimalSeparator, m_ukrainian)));
    // Empty when the coverage factor calls for no caution.
    Memo("TitleCoverageWarning").SetText(m_coverageWarning);
    Memo("Statement").SetText(statement);
}

// Page 1: the report number and whom and what the report concerns; the signature lines wait
// for the people named beside them.
void EvaluationReport::SetIdentity()
{
    const ReportIdentity& identity = m_options.Identity;
    // Without a report number the field is emptied, not left showing a bare "№".
    Memo("ReportNumber")
        .SetText(identity.Details.ReportNumber.empty()
                     ? QString()
                     : "№ " + FromUtf8(identity.Details.ReportNumber));
    const ReportDetails& details = identity.Details;
    // Each pair names a memo and the string it shows; an empty string leaves the memo empty.
    const std::pair<const char*, const std::string*> fields[] = {
        {"Customer", &details.Customer},     {"Item", &details.Item},
        {"MeasuredOn", &details.MeasuredOn}, {"PerformedBy", &details.PerformedBy},
        {"ApprovedBy", &details.ApprovedBy},
    };
    for (const auto& [field, text] : fields)
        Memo(field).SetText(FromUtf8(*text));
}

// The output quantity with its unit and, when it is named, the item measured.
QString EvaluationReport::Measurand() const
{
    // An output L in mm for an item "gauge" gives "L, mm (gauge)".
    QString measurand = FromUtf8(m_eval.OutName);
    if (!m_eval.OutUnit.empty())
        measurand += ", " + FromUtf8(m_eval.OutUnit);
    if (!m_options.Identity.Details.Item.empty())
        measurand += " (" + FromUtf8(m_options.Identity.Details.Item) + ")";
    return measurand;
}

// The notes: the coverage sentence with the level of confidence, the degrees of freedom
// when the results panel shows them, the effective degrees of freedom always with the way
// each group of correlated sources entered them, the caution
// about the coverage factor when it applies, and how the shares are formed.
void EvaluationReport::SetNotes()
{
    BudgetResults results = BuildResults(m_eval, m_format, m_ukrainian);
    ReportMemo& notes = Memo("Notes");
    // Cleared first, because Add appends and an earlier Prepare would otherwise leave its notes in
    // place.
    notes.Clear();
    notes.Add(Localized(m_ukrainian, "Де k - ", "Где k - ") +
              QString::fromUtf8(results.DistributionSentence) +
              Localized(m_ukrainian, " із рівнем довіри ", " с уровнем доверия ") +
              GeneralNumber(m_eval.Confidence * 100) + " %.");
    if (results.EffDegFree)
        notes.Add(
            Localized(m_ukrainian, "Степені свободи результату: ", "Степени свободы результата: ") +
            QString::fromUtf8(*results.EffDegFree));
    // The Welch–Satterthwaite line is written in every report, followed by the notes on correlated
    // groups.
    notes.Add(WelchSatterthwaiteLine(m_eval));
    AddGroupNotes(notes, m_eval);
    // Needs at least two sources. It stands in for the correlation page, which HidePages hides for
    // an uncorrelated matrix.
    if (m_sources.size() > 1 && Uncorrelated(m_eval.Correlation))
        notes.Add(Localized(m_ukrainian,
                            "Вхідні величини некорельовані: усі коефіцієнти кореляції між "
                            "джерелами невизначеності дорівнюють нулю.",
                            "Входные величины некоррелированы: все коэффициенты корреляции "
                            "между источниками неопределенности равны нулю."));
    if (!m_coverageWarning.isEmpty())
        notes.Add(m_coverageWarning);
    notes.Add(Localized(m_ukrainian,
                        "Відсотковий вклад джерела — його вклад |c·u| у відсотках від суми "
                        "вкладів усіх джерел.",
                        "Процентный вклад источника — его вклад |c·u| в процентах от суммы "
                        "вкладов всех источников."));
    notes.Add(Localized(m_ukrainian,
                        "Частка дисперсії джерела — (c·u)² у відсотках від u²(y), квадрата "
                        "сумарної стандартної невизначеності.",
                        "Доля дисперсии источника — (c·u)² в процентах от u²(y), квадрата "
                        "суммарной стандартной неопределенности."));
    // The correlations note is added only when the main budget has a correlations row.
    AddCorrelationsNote(notes, m_varianceShares);
}

// What the row of the correlations in a budget's shares of the variance holds, under a budget
// that has one.
void EvaluationReport::AddCorrelationsNote(ReportMemo& notes, const VarianceShares& shares) const
{
    if (shares.Correlations)
        notes.Add(Localized(m_ukrainian,
                            "Рядок «кореляції» — частка членів u²(y) з коефіцієнтами кореляції; "
                            "вона доповнює частки джерел до 100 % і буває від'ємною.",
                            "Строка «корреляции» — доля членов u²(y) с коэффициентами "
                            "корреляции; она дополняет доли источников до 100 % и бывает "
                            "отрицательной."));
}

// The sheet pages of the kinds the evaluation has no source of are left out.
void EvaluationReport::HidePages()
{
    // Pages 1 to 4 are the type A, calibration, type B and computed sheets. Each is shown only
    // when the evaluation has a source of that kind.
    m_report.Page(1).Visible = m_eval.CountA() >= 1;
    m_report.Page(2).Visible = m_eval.CountG() >= 1;
    m_report.Page(3).Visible = m_eval.CountB() >= 1;
    m_report.Page(4).Visible = m_eval.CountC() >= 1;
    // The unit matrix says no more than the sentence in the notes.
    m_report.Page(kCorrelationPage).Visible = !Uncorrelated(m_eval.Correlation);
    // A template older than the Monte Carlo sheet still prints every report without a run.
    if (m_report.PageCount() > kMonteCarloPage)
        m_report.Page(kMonteCarloPage).Visible = m_monteCarlo.has_value();
    // In the same way, a template with fewer than ten pages prints without the conformity sheet.
    if (m_report.PageCount() > kConformityPage)
        m_report.Page(kConformityPage).Visible = m_conformity.has_value();
}

void EvaluationReport::SetRussianTexts()
{
    // Each name is a template field that holds Ukrainian text; in a Russian report it is
    // overwritten.
    for (const auto& [name, text] : RussianTexts())
        Memo(name).SetText(QString::fromUtf8(text));
}

// The data sources of the template: a band printed per record names one of them. The first
// and the next record fill the fields of the record while there is one; the records end at
// the count.
void EvaluationReport::ConnectDataSources()
{
    using Count = int (*)(const EvaluationReport&);
    // Each entry pairs a data source name with its record count and the member that fills one
    // record.
    const struct {
        const char* Name;
        Count Records;
        void (EvaluationReport::*FillRecord)(int record);
    } kDataSources[] = {
        {"TypeASources", [](const EvaluationReport& r) { return r.m_eval.CountA(); },
         &EvaluationReport::FillTypeA},
        {"Observations", [](const EvaluationReport& r) { return r.ObservationCount(); },
         &EvaluationReport::FillObservation},
        {"CalibrationSources", [](const EvaluationReport& r) { return r.m_eval.CountG(); },
         &EvaluationReport::FillCalibration},
        {"Samples", [](const EvaluationReport& r) { return r.SampleCount(); },
         &EvaluationReport::FillSample},
        {"TypeBSources", [](const EvaluationReport& r) { return r.m_eval.CountB(); },
         &EvaluationReport::FillTypeB},
        {"ComputedSources", [](const EvaluationReport& r) { return r.m_eval.CountC(); },
         &EvaluationReport::FillComputed},
        {"BudgetRows",
         [](const EvaluationReport& r) {
             // Recounted each time the engine asks; the correlations row depends on the variance
             // shares.
             return BudgetRowCount(r.m_eval.CountAll(), r.m_varianceShares);
         },
         &EvaluationReport::FillBudgetRow},
        {"NestedEvaluations", [](const EvaluationReport& r) { return int(r.m_nested.size()); },
         &EvaluationReport::FillNested},
        {"NestedSources", [](const EvaluationReport& r) { return int(r.m_nestedSources.size()); },
         &EvaluationReport::FillNestedSource},
        {"NestedBudgetRows",
         [](const EvaluationReport& r) {
             // Depends on m_nestedSources, which FillNested replaces for each nested evaluation,
             // so the nested rows follow the evaluation filled last.
             return BudgetRowCount(int(r.m_nestedSources.size()), r.m_nestedVarianceShares);
         },
         &EvaluationReport::FillNestedBudgetRow},
        {"MonteCarloRows",
         [](const EvaluationReport& r) { return int(r.m_monteCarloTable.Rows.size()); },
         &EvaluationReport::FillMonteCarloRow},
        {"ConformityRows",
         [](const EvaluationReport& r) { return int(r.m_conformityLines.size()); },
         &EvaluationReport::FillConformityRow},
    };
    for (const auto& source : kDataSources) {
        // Each dataset lives in its own heap object owned by m_dataSources, so the references the
        // lambdas capture stay valid as the vector grows.
        auto& dataset = *m_dataSources.emplace_back(std::make_unique<ReportDataset>(source.Name));
        // Fills only while the record number is below the count. The count is asked anew each
        // time, so a band whose count depends on state set by another band sees the current state.
        auto fillCurrent = [this, &dataset, records = source.Records, fill = source.FillRecord] {
            if (dataset.RecNo < records(*this))
                (this->*fill)(dataset.RecNo);
        };
        dataset.OnFirst = fillCurrent;
        dataset.OnNext = fillCurrent;
        dataset.OnCheckEOF = [this, &dataset, records = source.Records](bool& eof) {
            eof = dataset.RecNo >= records(*this);
        };
        m_report.AddDataset(dataset);
    }
    // Template text variables are answered by TemplateVariable, and cross tables are filled just
    // before they print.
    m_report.OnGetValue = [this](const QString& name, QString& value) {
        TemplateVariable(name, value);
    };
    m_report.OnBeforePrint = [this](ReportCrossTab& table) { FillCrossTab(table); };
}

int EvaluationReport::ObservationCount() const
{
    // m_sheetSource is shared with the calibration sheets, so it may point past the type A
    // sources; in that case there are no observations.
    if (m_sheetSource >= m_eval.CountA())
        return 0;
    const TypeASource& a = *m_eval.SourcesA[m_sheetSource];
    // Only the first ObsCount observations count, bounded by the stored list: an ObsCount of 5
    // with 3 stored values gives 3.
    return std::min(a.ObsCount, int(a.Obs.size()));
}

int EvaluationReport::SampleCount() const
{
    if (m_sheetSource >= m_eval.CountG())
        return 0;
    const CalibrationSource& g = *m_eval.SourcesG[m_sheetSource];
    return std::min(g.SampleCount, int(g.Sample.size()));
}

void EvaluationReport::FillSheet(const QString& kind, const SourceRef& s,
                                 const QString& evaluationKind, const QString& distribution)
{
    // Two spaces separate a number from its unit throughout the sheets.
    QString unit = "  " + FromUtf8(s.Unit());
    // One text per entry of kSheetRows, in the same order.
    const QString texts[kSheetRowCount] = {FromUtf8(s.Name()),
                                           evaluationKind,
                                           distribution,
                                           Estimate(s) + unit,
                                           Uncertainty(s.StdUncert()) + unit,
                                           Uncertainty(s.SensCoef()),
                                           Uncertainty(Contribution(s)) + "  " +
                                               FromUtf8(m_eval.OutUnit),
                                           SharePercent(s, m_contributionSum) + " %"};
    Memo(kind + "Description").SetText(FromUtf8(s.Description()));
    for (int row = 0; row < kSheetRowCount; ++row)
        Memo(kind + kSheetRows[row]).SetText(texts[row]);
}

void EvaluationReport::FillTypeA(int i)
{
    // Set before this sheet's observations band prints, since ObservationCount and FillObservation
    // both read it.
    m_sheetSource = i;
    const SourceRef& s = Source(SourceKind::A, i);
    // "Тип A" is written the same way in both languages.
    FillSheet(kTypeASheet, s, "Тип A", SheetDistribution(DistKind::Normal, m_ukrainian));
    Memo("ObservationValueTitle")
        .SetText(Localized(m_ukrainian, "  Значення, ", "  Значение, ") + FromUtf8(s.Unit()));
}

void EvaluationReport::FillCalibration(int i)
{
    m_sheetSource = i;
    const SourceRef& s = Source(SourceKind::G, i);
    FillSheet(kCalibrationSheet, s, Localized(m_ukrainian, "Калібрувальна", "Калибровочная"),
              SheetDistribution(DistKind::Normal, m_ukrainian));
    Memo("SampleValueTitle")
        .SetText(Localized(m_ukrainian, "  Значення, ", "  Значение, ") + FromUtf8(s.Unit()));
    // The fit lines of this calibration source, indexed by i among the calibration sources.
    Memo("CalibrationFit").SetText(FitLines(*m_eval.SourcesG[i]).join('\n'));
}

void EvaluationReport::FillComputed(int i)
{
    const SourceRef& s = Source(SourceKind::C, i);
    FillSheet(kComputedSheet, s, Localized(m_ukrainian, "обчислюється", "Вычисляется"),
              SheetDistribution(s.Nested->UsedDistribution, m_ukrainian));
}

void EvaluationReport::FillTypeB(int i)
{
    const SourceRef& s = Source(SourceKind::B, i);
    const auto& b = static_cast<const TypeBSource&>(*s.Record);
    FillSheet(kTypeBSheet, s, "Тип B", SheetDistribution(b.Distribution, m_ukrainian));
    // All three rows are written, empty ones included, so a parameter from the previous type B
    // source does not stay on the sheet.
    const auto rows = TypeBParameters(b);
    for (int row = 0; row < int(rows.size()); ++row) {
        Memo(ParameterLabel(row)).SetText(rows[row].first);
        Memo(ParameterValue(row)).SetText(rows[row].second);
    }
}

// The label and value of each parameter a type B source was given by; unused rows empty.
std::array<std::pair<QString, QString>, 3>
EvaluationReport::TypeBParameters(const TypeBSource& b) const
{
    QString unit = "  " + FromUtf8(b.Unit);
    const bool centre = b.CentreForm();
    // The interval's two values: the centre and half-width, or the upper and lower bound.
    const auto* c = std::get_if<CentreAndHalfWidth>(&b.Range);
    const auto* r = std::get_if<Bounds>(&b.Range);
    const QString first = GeneralNumber(c ? c->Centre : r->Upper) + unit;
    const QString second = GeneralNumber(c ? c->HalfWidth : r->Lower) + unit;
    std::array<std::pair<QString, QString>, 3> rows;
    // Student and None leave all three rows empty.
    switch (b.Distribution) {
    case DistKind::Normal:
        rows = {
            {{Localized(m_ukrainian, "Ймовірність:", "Вероятность:"), GeneralNumber(b.Probability)},
             {centre ? Localized(m_ukrainian, "Центр інтервалу:", "Центр интервала:")
                     : Localized(m_ukrainian, "Верхня межа:", "Верхняя граница:"),
              first},
             {centre ? Localized(m_ukrainian, "Півширина інтервалу:", "Полуширина интервала:")
                     : Localized(m_ukrainian, "Нижня межа:", "Нижняя граница:"),
              second}}};
        break;
    case DistKind::Triangular:
    case DistKind::Uniform:
        rows = {
            {{centre
                  ? Localized(m_ukrainian, "Центр інтервалу:", "Центр интервала:")
                  : Localized(m_ukrainian, "Верхня межа інтервалу:", "Верхняя граница интервала:"),
              first},
             {centre ? Localized(m_ukrainian, "Півширина інтервалу:", "Полуширина интервала:")
                     : Localized(m_ukrainian, "Нижня межа інтервалу:", "Нижняя граница интервала:"),
              second},
             {}}};
        break;
    case DistKind::UShaped:
        // Only one parameter, taken from HalfWidth.
        rows = {{{Localized(m_ukrainian, "Підсилення (A):", "Усиление (A):"),
                  GeneralNumber(b.HalfWidth)},
                 {},
                 {}}};
        break;
    case DistKind::Trapezoidal:
        rows = {{{Localized(m_ukrainian, "Центр інтервалу:", "Центр интервала:"),
                  GeneralNumber(b.Centre) + unit},
                 {"a1:", GeneralNumber(b.HalfWidth1) + unit},
                 {"a2:", GeneralNumber(b.HalfWidth2) + unit}}};
        break;
    case DistKind::Student:
    case DistKind::None:
        break;
    }
    return rows;
}

// What a source of a nested evaluation was evaluated from, in a line or a few: the
// observations, the parameters of the distribution, the nested evaluation or the fit.
QString EvaluationReport::SourceInputs(const SourceRef& s) const
{
    QStringList lines;
    switch (s.Kind) {
    case SourceKind::A: {
        const auto& a = static_cast<const TypeASource&>(*s.Record);
        if (a.SdGiven)
            lines << Localized(m_ukrainian, "Стандартне відхилення задане заздалегідь: ",
                               "Стандартное отклонение задано заранее: ") +
                         GeneralNumber(a.Sd) + "  " + FromUtf8(a.Unit);
        QStringList values;
        // At most ObsCount observations, bounded by the stored list as in ObservationCount.
        for (int r = 0; r < std::min(a.ObsCount, int(a.Obs.size())); ++r)
            values << GeneralNumber(a.Obs[r]);
        if (!values.isEmpty())
            lines << Localized(m_ukrainian, "Спостереження (%1): ", "Наблюдения (%1): ")
                             .arg(values.size()) +
                         values.join("; ");
        break;
    }
    case SourceKind::B:
        // Empty rows are skipped, and simplified folds the two spaces before the unit into one.
        for (const auto& [label, value] :
             TypeBParameters(static_cast<const TypeBSource&>(*s.Record)))
            if (!label.isEmpty())
                lines << label + " " + value.simplified();
        break;
    case SourceKind::C:
        // Its equation is typeset with its own budget, which follows.
        lines << Localized(m_ukrainian, "Вкладене оцінювання ", "Вложенное оценивание ") +
                     FromUtf8(s.Nested->OutName) +
                     Localized(m_ukrainian, ": рівняння та бюджет — нижче",
                               ": уравнение и бюджет — ниже");
        break;
    case SourceKind::G:
        // A calibration source is described by its fit lines, as on its own sheet.
        lines << FitLines(static_cast<const CalibrationSource&>(*s.Record));
        break;
    }
    return lines.join('\n');
}

// The fitted calibration curve with its coefficients, the residual scatter, the number of
// points, the degrees of freedom and the range of reference values it was fitted over.
QStringList EvaluationReport::FitLines(const CalibrationSource& g) const
{
    QStringList lines;
    QString curve = Localized(m_ukrainian, "Градуювальна характеристика: y = a + b·x",
                              "Градуировочная характеристика: y = a + b·x");
    // Six significant digits: more than the data carry, fewer than a double's noise.
    const NumberFormat six{0, 6, 0, m_format.DecimalSeparator, m_format.ThousandSeparator};
    auto coefficient = [&six](double x) { return QString::fromUtf8(FormatNumber(x, six)); };
    QString coefficients = "a = " + coefficient(g.Intercept) + ", b = " + coefficient(g.Slope);
    // The quadratic term and its coefficient appear only for a quadratic fit.
    if (g.Quadratic) {
        curve += " + c·x²";
        coefficients += ", c = " + coefficient(g.QuadCoef);
    }
    lines << curve + ";  " + coefficients;
    // The point count is repeats times standards: 3 repeats of 5 standards give 15.
    const int points = g.RepeatCount * g.StandardCount;
    lines << Localized(m_ukrainian, "Залишкове стандартне відхилення s = ",
                       "Остаточное стандартное отклонение s = ") +
                 Uncertainty(ResidualScatter(g)) +
                 Localized(m_ukrainian, ";  точок калібрування: ", ";  точек калибровки: ") +
                 QString::number(points) + ";  ν = " + QString::number(g.DegFree);
    // CalibData[0] holds the reference values, which CalibrationGrid puts in its first column. The
    // range line is left out when there are none.
    if (!g.CalibData.empty() && !g.CalibData[0].empty()) {
        const auto [low, high] = std::minmax_element(g.CalibData[0].begin(), g.CalibData[0].end());
        lines << Localized(m_ukrainian, "Діапазон калібрування: від ", "Диапазон калибровки: от ") +
                     GeneralNumber(*low) + Localized(m_ukrainian, " до ", " до ") +
                     GeneralNumber(*high) + "  " + FromUtf8(g.Unit);
    }
    return lines;
}

void EvaluationReport::FillBudgetRow(int r)
{
    // The row after the sources is the correlations row, which BudgetRowCount adds only when the
    // shares have one.
    if (r < int(m_sources.size()))
        FillBudgetCells("Budget", m_sources[r], m_eval.OutUnit, m_contributionSum,
                        m_varianceShares.Sources[r]);
    else
        FillCorrelationCells("Budget", m_varianceShares);
}

// One row of a budget table: the fields prefix + column.
void EvaluationReport::FillBudgetCells(const QString& prefix, const SourceRef& s,
                                       const std::string& outUnit, double contributionSum,
                                       double varianceShare)
{
    QString unit = "  " + FromUtf8(s.Unit());
    Memo(prefix + "Name").SetText(FromUtf8(s.Name()));
    Memo(prefix + "Value").SetText(Estimate(s) + unit);
    Memo(prefix + "StdUncert").SetText(Uncertainty(s.StdUncert()) + unit);
    // Budget names differ from sheet names for the U-shaped and trapezoidal distributions.
    Memo(prefix + "Distribution").SetText(BudgetDistribution(DistributionOf(s), m_ukrainian));
    // A source's degrees of freedom print as EffDegFreeText writes them, in the report's language.
    Memo(prefix + "DegFree")
        .SetText(QString::fromUtf8(
            EffDegFreeText(SourceDegrees(s), m_format.DecimalSeparator, m_ukrainian)));
    Memo(prefix + "SensCoef").SetText(Uncertainty(s.SensCoef()));
    Memo(prefix + "Contribution").SetText(Uncertainty(Contribution(s)) + "  " + FromUtf8(outUnit));
    Memo(prefix + "Share").SetText(SharePercent(s, contributionSum));
    Memo(prefix + "VarianceShare").SetText(Percent(varianceShare));
}

// The row after the sources of a budget whose sources are correlated: the correlation terms'
// share of the variance, which completes its column to 100 %.
void EvaluationReport::FillCorrelationCells(const QString& prefix, const VarianceShares& shares)
{
    // All columns are cleared first: the memos keep the previous row's text, and this row fills
    // only the name and the variance share.
    for (const char* column : kBudgetColumns)
        Memo(prefix + column).Clear();
    Memo(prefix + "Name").SetText(QString::fromUtf8(CorrelationsRowName(m_ukrainian)));
    Memo(prefix + "VarianceShare").SetText(Percent(shares.Correlations.value_or(0)));
}

// A nested evaluation's budget: its title, equation and result with the table's header and
// footer, before its rows are printed.
void EvaluationReport::FillNested(int i)
{
    // Records which nested evaluation is current, so FillNestedBudgetRow can use its unit.
    m_nestedShown = i;
    const Evaluation& nested = *m_nested.at(i);
    // These are replaced before this evaluation's NestedSources and NestedBudgetRows bands print,
    // so their counts and rows refer to it.
    m_nestedSources = GlobalSources(nested);
    m_nestedContributionSum = SumOfContributions(nested);
    m_nestedVarianceShares = ShareOfVariance(nested);
    const QString name = FromUtf8(nested.OutName);
    Memo("NestedTitle")
        .SetText(Localized(m_ukrainian, "Вкладене оцінювання ", "Вложенное оценивание ") + name +
                 ", " + FromUtf8(nested.OutUnit));
    Memo("NestedDescription").SetText(FromUtf8(nested.Description));
    Memo("NestedModelDescription").SetText(FromUtf8(nested.ModelDescription));
    Memo("NestedBudgetTitle")
        .SetText(Localized(m_ukrainian, "Бюджет невизначеності вкладеного оцінювання ",
                           "Бюджет неопределенности вложенного оценивания ") +
                 name);
    Field<ReportPicture>("NestedFormula").SetImage(ReportEquationPicture(nested));
    const Budget budget = BuildBudget(nested, m_format, m_ukrainian);
    // The last budget row is the result: column 1 is its value and column 2 its standard
    // uncertainty.
    const BudgetRow& result = budget.Rows.back();
    Memo("NestedResultName").SetText(name);
    Memo("NestedResultValue").SetText(QString::fromUtf8(result[1]));
    Memo("NestedResultStdUncert").SetText(QString::fromUtf8(result[2]));
    Memo("NestedStatement").SetText(Statement(nested));
    ReportMemo& notes = Memo("NestedNotes");
    notes.Clear();
    const BudgetResults results = BuildResults(nested, m_format, m_ukrainian);
    if (results.EffDegFree)
        notes.Add(
            Localized(m_ukrainian, "Степені свободи результату: ", "Степени свободы результата: ") +
            QString::fromUtf8(*results.EffDegFree));
    notes.Add(WelchSatterthwaiteLine(nested));
    AddGroupNotes(notes, nested);
    AddCorrelationsNote(notes, m_nestedVarianceShares);
}

void EvaluationReport::FillNestedSource(int r)
{
    const SourceRef& s = m_nestedSources.at(r);
    // Indexed by int(s.Kind), so the rows follow the order of SourceKind; each row holds the
    // Ukrainian text and the Russian text.
    static const char* const kKinds[][2] = {{"Тип A", "Тип A"},
                                            {"Тип B", "Тип B"},
                                            {"обчислюється", "Вычисляется"},
                                            {"Калібрувальна", "Калибровочная"}};
    Memo("NestedSourceName").SetText(FromUtf8(s.Name()));
    Memo("NestedSourceKind")
        .SetText(Localized(m_ukrainian, kKinds[int(s.Kind)][0], kKinds[int(s.Kind)][1]) + ", " +
                 BudgetDistribution(DistributionOf(s), m_ukrainian));
    Memo("NestedSourceDescription").SetText(FromUtf8(s.Description()));
    // The inputs cell may hold several lines: the observations, the parameters, the nested
    // evaluation or the fit.
    Memo("NestedSourceParameters").SetText(SourceInputs(s));
}

void EvaluationReport::FillNestedBudgetRow(int r)
{
    if (r < int(m_nestedSources.size()))
        FillBudgetCells("NestedBudget", m_nestedSources[r], m_nested.at(m_nestedShown)->OutUnit,
                        m_nestedContributionSum, m_nestedVarianceShares.Sources[r]);
    else
        FillCorrelationCells("NestedBudget", m_nestedVarianceShares);
}

void EvaluationReport::FillObservation(int r)
{
    // Observation numbers count from 1.
    Memo("ObservationNumber").SetText(QString::number(r + 1));
    // Reads the type A source whose sheet FillTypeA set last.
    Memo("ObservationValue").SetText(GeneralNumber(m_eval.SourcesA[m_sheetSource]->Obs[r]));
}

void EvaluationReport::FillSample(int r)
{
    Memo("SampleNumber").SetText(QString::number(r + 1));
    // Reads the calibration source whose sheet FillCalibration set last.
    Memo("SampleValue").SetText(GeneralNumber(m_eval.SourcesG[m_sheetSource]->Sample[r]));
}

// The variables the template's own texts name in square brackets.
void EvaluationReport::TemplateVariable(const QString& name, QString& value) const
{
    static const struct {
        const char* Name;
        const char* Uk;
        const char* Ru;
    } kVariables[] = {
        {"Title", "Звіт з оцінки невизначеності", "Отчет об оценке неопределенности"},
        {"PageWord", "Сторінка", "Страница"},
        {"OfWord", "із", "из"},
    };
    // The fixed words are tried first. A name matched neither by them nor by the branches below
    // leaves value as the engine passed it.
    for (const auto& variable : kVariables)
        if (name == variable.Name) {
            value = Localized(m_ukrainian, variable.Uk, variable.Ru);
            return;
        }
    const ReportIdentity& identity = m_options.Identity;
    // An empty laboratory name falls back to a generic one.
    if (name == "Laboratory")
        value = identity.Laboratory.empty() ? Localized(m_ukrainian, "Вимірювальна лабораторія",
                                                        "Измерительная лаборатория")
                                            : FromUtf8(identity.Laboratory);
    else if (name == "LaboratoryAddress")
        value = FromUtf8(identity.LaboratoryAddress);
    else if (name == "ReportNumberLine")
        value = identity.Details.ReportNumber.empty()
                    ? QString()
                    : Localized(m_ukrainian, "Звіт № ", "Отчет № ") +
                          FromUtf8(identity.Details.ReportNumber);
    else if (name == "Identity")
        value = FootLine();
}

// The program and its version, the input file with the start of its digest and the report
// number, so that every sheet names what made it and from what.
QString EvaluationReport::FootLine() const
{
    // Long enough for any sensible file name, short enough to leave the page number room.
    constexpr int kFileNameShown = 48;
    constexpr int kDigestShown = 12;
    QStringList parts{QString("%1 %2").arg(kProductName, kVersion)};
    QString file = m_options.Input.FileName;
    // A file name over 48 characters keeps its first 23 and last 24 characters around an ellipsis,
    // 48 in all.
    if (file.size() > kFileNameShown)
        file = file.left(kFileNameShown / 2 - 1) + "…" + file.right(kFileNameShown / 2);
    if (!file.isEmpty())
        parts << Localized(m_ukrainian, "файл ", "файл ") + file;
    // Only the first 12 characters of the digest are shown.
    if (!m_options.Input.Sha256.isEmpty())
        parts << "SHA-256 " + m_options.Input.Sha256.left(kDigestShown);
    if (!m_options.Identity.Details.ReportNumber.empty())
        parts << Localized(m_ukrainian, "звіт № ", "отчет № ") +
                     FromUtf8(m_options.Identity.Details.ReportNumber);
    // Empty parts are left out, so with no file, digest or number the line is just the program and
    // its version.
    return parts.join("  ·  ");
}

// Both tables are grids copied column by column: grid column c becomes table row c + 1.
void EvaluationReport::FillCrossTab(ReportCrossTab& table) const
{
    std::vector<QStringList> grid;
    // Any other cross table gets no values, and so does a calibration table while m_sheetSource is
    // past the calibration sources.
    if (table.Name == "CorrelationTable")
        grid = m_correlationGrid;
    else if (table.Name == "CalibrationTable" && m_sheetSource < m_eval.CountG())
        grid = CalibrationGrid(*m_eval.SourcesG[m_sheetSource]);
    // Both grid indices are shifted by 1 when copied into the table.
    for (size_t c = 0; c < grid.size(); ++c)
        for (int r = 0; r < grid[c].size(); ++r)
            table.AddValue(int(c) + 1, r + 1, grid[c][r]);
}

// The correlation grid as the correlation page shows it: names in row 0 and column 0,
// coefficient [i][j] in column i + 1, row j + 1.
std::vector<QStringList> EvaluationReport::MakeCorrelationGrid() const
{
    int n = int(m_sources.size());
    // An n + 1 square: the extra row and column hold the names, and grid[0][0] stays empty.
    std::vector<QStringList> grid(n + 1, QStringList(n + 1, QString()));
    const DoubleMatrix& m = m_eval.Correlation;
    for (int i = 0; i < n; ++i) {
        grid[i + 1][0] = grid[0][i + 1] = FromUtf8(m_sources[i].Name());
        // A coefficient missing from a short or ragged matrix stays blank, not 0.
        for (int j = 0; j < n; ++j)
            if (i < int(m.size()) && j < int(m[i].size()))
                grid[i + 1][j + 1] = GeneralNumber(m[i][j]);
    }
    return grid;
}

// The calibration data grid of a source: header row "Ст. зразки, " unit, then "Відгук 1" …
// "Відгук M"; then one row per standard with its reference value and its M responses.
std::vector<QStringList> EvaluationReport::CalibrationGrid(const CalibrationSource& source) const
{
    int m = source.RepeatCount, k = source.StandardCount;
    // m + 1 columns of k + 1 cells each: 3 repeats of 5 standards give 4 columns of 6.
    std::vector<QStringList> grid(m + 1, QStringList(k + 1, QString()));
    grid[0][0] = Localized(m_ukrainian, "Ст. зразки, ", "Ст. образцы, ") + FromUtf8(source.Unit);
    for (int column = 0; column <= m; ++column) {
        if (column > 0)
            grid[column][0] = Localized(m_ukrainian, "Відгук %1", "Отклик %1").arg(column);
        // Column 0 takes CalibData[0], the reference values, below its header. Missing data leave
        // their cells blank.
        for (int row = 0; row < k; ++row)
            if (column < int(source.CalibData.size()) && row < int(source.CalibData[column].size()))
                grid[column][row + 1] = GeneralNumber(source.CalibData[column][row]);
    }
    return grid;
}

// The run set against the GUM result: the table, the verdict, the notes and the chart.
void EvaluationReport::SetMonteCarloSheet()
{
    // Built here and kept, so the MonteCarloRows band can print its rows later.
    m_monteCarloTable = BuildMonteCarloTable(m_eval, *m_monteCarlo, m_format, m_ukrainian);
    Memo("MonteCarloTitle")
        .SetText(Localized(m_ukrainian, "Оцінювання невизначеності методом Монте-Карло",
                           "Оценивание неопределенности методом Монте-Карло"));
    Memo("MonteCarloMethod")
        .SetText(Localized(m_ukrainian,
                           "Розподіли джерел поширено через модель методом Монте-Карло "
                           "(JCGM 101); результат GUM тієї самої моделі перевірено за d_low і "
                           "d_high.",
                           "Распределения источников распространены через модель методом "
                           "Монте-Карло (JCGM 101); результат GUM той же модели проверен по "
                           "d_low и d_high."));
    // The three column titles come from the table's header, in order.
    const char* const titles[] = {"MonteCarloCaptionTitle", "MonteCarloValueTitle",
                                  "MonteCarloGumTitle"};
    for (int c = 0; c < int(std::size(titles)); ++c)
        Memo(titles[c]).SetText(QString::fromStdString(m_monteCarloTable.Header[c]));
    Memo("MonteCarloVerdict").SetText(QString::fromStdString(m_monteCarloTable.Verdict));
    ReportMemo& notes = Memo("MonteCarloNotes");
    notes.Clear();
    for (const std::string& note : m_monteCarloTable.Notes)
        notes.Add(QString::fromStdString(note));
    Memo("MonteCarloChartTitle")
        .SetText(Localized(m_ukrainian,
                           "Гістограма вихідної величини, розподіл за GUM та інтервали охоплення",
                           "Гистограмма выходной величины, распределение по GUM и интервалы "
                           "охвата"));
    auto& chart = Field<ReportPicture>("MonteCarloChart");
    // Without a chart, the template's picture and size stay.
    if (m_monteCarloPicture.isNull())
        return;
    const QSizeF size = m_monteCarloPicture.deviceIndependentSize();
    chart.SetSize(size.width(), size.height());
    chart.SetImage(m_monteCarloPicture);
}

// JCGM 101 clause 8: a GUM result the run does not validate gives way to the Monte Carlo
// one. Page 1 then states the estimate, u and the shortest coverage interval of the run as
// the result, and the GUM statement beside it with the differences that failed it.
void EvaluationReport::SetMonteCarloResult()
{
    // Called only when a GUM comparison exists and did not validate.
    const MonteCarloResults& r = *m_monteCarlo;
    const QString unit = m_eval.OutUnit.empty() ? QString() : " " + FromUtf8(m_eval.OutUnit);
    // Every number is formatted against the run's standard uncertainty, so the value and the
    // interval ends are written consistently with it.
    auto estimate = [&](double x) {
        return QString::fromUtf8(FormatEstimate(x, r.StdUncert, m_format));
    };
    const QString name = FromUtf8(m_eval.OutName);
    Memo("TitleStatementLabel")
        .SetText(Localized(m_ukrainian, "Результат вимірювання (метод Монте-Карло, JCGM 101):",
                           "Результат измерения (метод Монте-Карло, JCGM 101):"));
    Memo("TitleStatement")
        .SetText(name + " = " + estimate(r.Value) + unit + ", u(" + name +
                 ") = " + Uncertainty(r.StdUncert) + unit +
                 Localized(m_ukrainian, "; найкоротший інтервал охоплення з імовірністю ",
                           "; кратчайший интервал охвата с вероятностью ") +
                 GeneralNumber(r.Confidence) + ": [" + estimate(r.Shortest.Low) + "; " +
                 estimate(r.Shortest.High) + "]" + unit);
    // Replaces the coverage sentence SetTexts wrote with the GUM statement and the differences
    // that failed it.
    Memo("CoverageSentence")
        .SetText(Localized(m_ukrainian, "Результат за GUM: ", "Результат по GUM: ") +
                 Statement(m_eval) +
                 Localized(m_ukrainian, " — метод Монте-Карло його не підтвердив: d_low = ",
                           " — метод Монте-Карло его не подтвердил: d_low = ") +
                 Uncertainty(r.Gum.DLow) + unit + ", d_high = " + Uncertainty(r.Gum.DHigh) + unit +
                 Localized(m_ukrainian, " при допуску δ = ", " при допуске δ = ") +
                 GeneralNumber(r.Gum.Tolerance) + unit +
                 Localized(m_ukrainian,
                           ". Тому, як велить JCGM 101 (п. 8), результатом наведено результат "
                           "методу Монте-Карло.",
                           ". Поэтому, как требует JCGM 101 (п. 8), результатом приведен "
                           "результат метода Монте-Карло."));
}

void EvaluationReport::FillMonteCarloRow(int r)
{
    // at() throws if the engine asks for a row past the last one.
    const MonteCarloRow& row = m_monteCarloTable.Rows.at(r);
    Memo("MonteCarloCaption").SetText(QString::fromStdString(row[0]));
    Memo("MonteCarloValue").SetText(QString::fromStdString(row[1]));
    Memo("MonteCarloGum").SetText(QString::fromStdString(row[2]));
}

// The assessment against the tolerance: the rows of its results, the measured result they
// rest on, and the chart of the measurand's distribution with the limits.
void EvaluationReport::SetConformitySheet()
{
    const Conformity& c = *m_conformity;
    // Kept for the ConformityRows band, which counts them and prints them.
    m_conformityLines = conformity::AssessmentLines(c.Settings, c.Assessment, c.Measured,
                                                    m_eval.OutUnit, m_format, m_ukrainian);
    Memo("ConformityTitle")
        .SetText(Localized(m_ukrainian, "Оцінювання відповідності (JCGM 106, ILAC-G8)",
                           "Оценивание соответствия (JCGM 106, ILAC-G8)"));
    const QString unit = FromUtf8(m_eval.OutUnit);
    auto quantity = [&](const QString& number) {
        return unit.isEmpty() ? number : number + " " + unit;
    };
    const QString estimate =
        QString::fromUtf8(FormatEstimate(c.Measured.Value, c.Measured.StdUncert, m_format));
    Memo("ConformityResult")
        .SetText(QString("%1 = %2;  u = %3;  U = %4 (k = %5)")
                     .arg(FromUtf8(m_eval.OutName), quantity(estimate),
                          quantity(Uncertainty(c.Measured.StdUncert)),
                          quantity(Uncertainty(c.Measured.ExpandedUncert)),
                          QString::fromUtf8(FormatNumber(m_eval.CoverageFactor, m_format))));
    Memo("ConformityChartTitle")
        .SetText(Localized(m_ukrainian,
                           "Розподіл вимірюваної величини, межі допуску та межі приймання",
                           "Распределение измеряемой величины, границы допуска и границы "
                           "приемки"));
    auto& chart = Field<ReportPicture>("ConformityChart");
    // Without a chart, the template's picture and size stay.
    if (c.Chart.isNull())
        return;
    const QSizeF size = c.Chart.deviceIndependentSize();
    chart.SetSize(size.width(), size.height());
    chart.SetImage(c.Chart);
}

void EvaluationReport::FillConformityRow(int r)
{
    // One band record per assessment line; a heading line prints with an empty value.
    const conformity::Line& line = m_conformityLines.at(r);
    Memo("ConformityCaption").SetText(QString::fromStdString(line.Caption));
    Memo("ConformityValue").SetText(QString::fromStdString(line.Value));
}

} // namespace tolvanta
