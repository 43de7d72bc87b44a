// The report of an evaluation, rendered to PDF and read back with pdftotext, and the report
// engine's template reading and page flow; the batch tool's report command.

#include "app/cli/gui/gui_commands.h"
#include "model/budget.h"
#include "model/calculation.h"
#include "model/errors.h"
#include "model/evaluation.h"
#include "model/evaluation_file.h"
#include "model/monte_carlo.h"
#include "model/sources.h"
#include "output/evaluation_report.h"
#include "output/pareto_window.h"
#include "output/report.h"
#include "output/report_command.h"
#include "output/report_equation.h"
#include "typeset/qt/formula_render.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <sstream>

using namespace tolvanta;

namespace {

QString TemplatePath()
{
    return QStringLiteral(TOLVANTA_DATA_DIR "/data_report1.xml");
}

// A stand-in for the typeset equation: a picture of known size.
QImage EquationPicture(int width = 300, int height = 40)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawLine(0, height / 2, width, height / 2);
    return image;
}

// The results a calculation leaves in a source.
template <class T> void Calculated(T& s, double value, double u, double c)
{
    s.Value = value;
    s.StdUncert = u;
    s.SensCoef = c;
}

TypeBSource TypeB(const char* name, const char* unit, DistKind kind, double p1, double p2,
                  double p3, bool centre, double u, double c)
{
    TypeBSource b;
    b.Name = name;
    b.Unit = unit;
    b.Description = "Джерело типу B";
    b.Distribution = kind;
    // The parameters in the places the files keep them.
    b = MakeStoredTypeB(b, {p1, p2, p3, centre});
    Calculated(b, (p1 + p2) / 2, u, c);
    return b;
}

TypeASource TypeA(const char* name, const char* unit, const DoubleArray& obs, double u, double c)
{
    TypeASource a;
    a.Name = name;
    a.Unit = unit;
    a.Description = "Повторні спостереження";
    a.Obs = obs;
    a.ObsCount = int(obs.size());
    Calculated(a, obs.front(), u, c);
    return a;
}

// y = a + b + c with contributions 0.5, 1 and 1.5: shares 16.667, 33.333 and 50 %.
Evaluation TypeBOnly()
{
    Evaluation e("Модель: сума трьох напруг", "U", "V");
    e.Description = "Вимірювання напруги";
    e.Formula = "a+b+c";
    e.AddB(TypeB("a", "V", DistKind::Uniform, 9, 11, 0, false, 0.5, 1));
    e.AddB(TypeB("b", "V", DistKind::Normal, 9, 11, 0.9545, true, 1, 1));
    e.AddB(TypeB("c", "V", DistKind::Trapezoidal, 1, 2, 10, false, 0.75, 2));
    e.Correlation = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    e.Value = 40;
    e.StdUncert = 1.5;
    e.CoverageFactor = 2;
    e.Confidence = 0.9545;
    e.UsedDistribution = DistKind::Normal;
    return e;
}

// P = V^2/(R + dR) calculated with the output distribution left to the program: the
// voltage from five readings dominates, so the normal distribution is taken although the
// effective degrees of freedom are near four.
Evaluation Wattage()
{
    Evaluation e("", "P", "Вт");
    e.Formula = "V^2/(R+dR)";
    e.AddA(MakeTypeA("", "V", "V", 0, 0, {10.0, 10.1, 9.9, 10.2, 9.8}));
    e.AddB(MakeTypeB("", "R", "Ohm", 0, true, 0.9545, 100, 0.4, DistKind::Normal));
    e.AddB(MakeTypeB("", "dR", "Ohm", 0, true, 0, 0.32, 0, DistKind::Uniform));
    e.Confidence = 0.9545;
    CalculateEvaluation(e);
    return e;
}

// A report as printed: the text of each sheet as pdftotext lays it out, and the exact texts
// of the items placed on each sheet, in the order the bands hold them (pdftotext shows two
// blanks as one); the PDF's title, each sheet's paper as pdfinfo names it ("A4 portrait",
// "letter landscape"), and the pictures as pdfimages lists them.
struct Rendered {
    QStringList Pages;
    std::vector<QStringList> Items;
    std::vector<PreparedPage> Sheets;
    QString Title;
    QStringList Papers;
    QStringList Images; // pdfimages -list rows: page num type width height ... enc ... x-ppi

    QString All() const { return Pages.join('\f'); }

    // The first sheet whose printed text holds the marker, even across a line break.
    QString Page(const QString& marker) const
    {
        for (const QString& page : Pages)
            if (page.simplified().contains(marker))
                return page;
        return "<no sheet with " + marker + ">";
    }

    // The item whose text is the given one and the count - 1 items after it on its sheet,
    // searched after the item with the text "on" when that is given.
    QStringList Run(const QString& first, int count, const QString& on = {}) const
    {
        for (const QStringList& sheet : Items) {
            if (!on.isEmpty() && !sheet.contains(on))
                continue;
            qsizetype at = sheet.indexOf(first, on.isEmpty() ? 0 : sheet.indexOf(on));
            if (at >= 0)
                return sheet.mid(at, count);
        }
        return {"<no item " + first + ">"};
    }
};

// Everything between separators reduced to single spaces, for sentences that wrap.
QString Flat(const QString& text)
{
    return text.simplified();
}

// What the sheets hold in the order printed, consecutive parts of one kind counted once;
// parts of several kinds may share a sheet.
QStringList SheetKinds(const Rendered& r)
{
    static const std::vector<std::pair<QString, QString>> markers = {
        {"Звіт з оцінки невизначеності вимірювання", "title"},
        {"Тип оцінювання: Тип A", "A"},
        {"Тип оцінювання: Калібрувальна", "calibration"},
        {"Тип оцінювання: Тип B", "B"},
        {"Тип оцінювання: обчислюється", "computed"},
        {"Матриця кореляції", "correlation"},
        {"Бюджет невизначеності", "budget"},
        {"Діаграма Парето", "chart"},
    };
    QStringList kinds;
    for (const QString& page : r.Pages) {
        std::map<qsizetype, QString> onPage; // by place on the sheet
        for (const auto& [marker, name] : markers)
            for (qsizetype at = Flat(page).indexOf(marker); at >= 0;
                 at = Flat(page).indexOf(marker, at + 1))
                onPage[at] = name;
        for (const auto& [at, kind] : onPage)
            if (kinds.isEmpty() || kinds.last() != kind)
                kinds.append(kind);
    }
    return kinds;
}

// What a poppler tool prints about a PDF file.
QString PopplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(tool));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF file, laid out as printed.
QStringList PdfPages(const QString& pdf)
{
    QStringList pages = PopplerOutput("pdftotext", {"-layout", pdf, "-"}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The title and each page's paper and orientation.
void ReadPdfInfo(const QString& pdf, Rendered& rendered)
{
    static const QRegularExpression title(R"(^Title:\s*(.*)$)");
    static const QRegularExpression page(
        R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts \((\w+)\))");
    for (const QString& line :
         PopplerOutput("pdfinfo", {"-f", "1", "-l", "9999", pdf}).split('\n')) {
        if (QRegularExpressionMatch m = title.match(line); m.hasMatch())
            rendered.Title = m.captured(1);
        if (QRegularExpressionMatch m = page.match(line); m.hasMatch())
            rendered.Papers << m.captured(3) + (m.captured(1).toDouble() < m.captured(2).toDouble()
                                                    ? " portrait"
                                                    : " landscape");
    }
    rendered.Images =
        PopplerOutput("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
}

Rendered Render(const Evaluation& eval, bool ukrainian = true, NumberFormat format = {},
                QImage equation = EquationPicture(), const ReportOptions& options = {},
                QImage pareto = QImage())
{
    EvaluationReport report(eval, ukrainian, format, equation, pareto, options);
    report.Prepare(TemplatePath());
    QTemporaryDir dir;
    QString pdf = dir.filePath("report.pdf");
    report.ExportPdf(pdf);
    Rendered rendered;
    rendered.Pages = PdfPages(pdf);
    ReadPdfInfo(pdf, rendered);
    rendered.Sheets = report.Report().PreparedPages();
    for (const PreparedPage& sheet : report.Report().PreparedPages()) {
        QStringList texts;
        for (const PreparedItem& item : sheet.Items)
            texts.append(item.Lines.join(' ')); // a word wrapped to the next line: one space
        rendered.Items.push_back(texts);
    }
    return rendered;
}

// The text after a label on the same printed line.
QString LineAfter(const QString& page, const QString& label)
{
    for (const QString& line : page.split('\n')) {
        qsizetype at = line.indexOf(label);
        if (at >= 0)
            return line.mid(at + label.size()).trimmed();
    }
    return "<no line with " + label + ">";
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { UkrainianUi = true; }

    void TypeBOnlyHasTitleSheetsCorrelationBudgetAndChart();
    void TypeAObservationListsCarryTheirOwnUnits();
    void ParameterRowsFollowDistributionAndForm_data();
    void ParameterRowsFollowDistributionAndForm();
    void PercentagesKeepOneDecimal_data();
    void PercentagesKeepOneDecimal();
    void CorrelationsTakeARowOfTheVarianceShares();
    void NotesNameConfidenceAndDegreesOfFreedom();
    void StatementOnTheFirstPageAndBesideTheResults_data();
    void StatementOnTheFirstPageAndBesideTheResults();
    void CoverageCautionOnlyForAnAutomaticChoice_data();
    void CoverageCautionOnlyForAnAutomaticChoice();
    void PaperChoosesTheSheetsAndTheLayoutFitsInsideTheMargins_data();
    void PaperChoosesTheSheetsAndTheLayoutFitsInsideTheMargins();
    void PaperSettingIsA4UnlessLetter();
    void ParetoChartPrintsSharpAndLossless();
    void ParetoPictureIsTheWindowsChart();
    void NestedEvaluationIsReportedWithItsOwnEquation();
    void NestedBudgetsFollowTheMainBudget();
    void CalibrationSheetShowsTheFitAndItsData();
    void EquationIsFittedIntoItsField();
    void RussianReportUsesRussianTexts();
    void UserTextsArePrintedAsWritten();
    void LongListsAndTextsContinueOnFurtherSheets();
    void TablesKeepThreeRowsOnEachSheet();
    void MonteCarloResultTakesPageOneWhenGumFails();
    void IdentityOnTheFirstPageAndOnEverySheet_data();
    void IdentityOnTheFirstPageAndOnEverySheet();
    void BatchToolWritesTheReport();
    void BrokenTemplatesAreReportedClearly_data();
    void BrokenTemplatesAreReportedClearly();
};

void ReportTest::TypeBOnlyHasTitleSheetsCorrelationBudgetAndChart()
{
    Rendered r = Render(TypeBOnly());
    // Uncorrelated sources get no matrix; the sheets of the sources follow the title on its
    // sheet, and the budget follows them.
    QCOMPARE(SheetKinds(r), (QStringList{"title", "B", "budget", "chart"}));
    QVERIFY(r.Pages[0].contains("Вимірювання напруги"));
    // Under the statement, how U was obtained.
    QVERIFY(Flat(r.Pages[0])
                .contains("на коефіцієнт охоплення k = 2.00, що для нормального "
                          "розподілу відповідає ймовірності охоплення приблизно 95 %."));
    // Every sheet numbers itself out of the total.
    int total = int(r.Pages.size());
    for (int i = 0; i < total; ++i)
        QCOMPARE(LineAfter(r.Pages[i], "Сторінка"), QString("%1 із %2").arg(i + 1).arg(total));
    // The sheet values, a number and its unit joined by two spaces, and the budget result.
    QCOMPARE(r.Run("Змінна:", 16),
             (QStringList{"Змінна:", "a", "Тип оцінювання:", "Тип B", "Розподіл імовірності",
                          "Рівномірний", "Приписане значення:", "10.00  V",
                          "Стандартна невизначеність:", "0.50  V", "Коефіцієнт чутливості:", "1.0",
                          "Вклад в невизначеність:", "0.50  V", "Вклад у відсотках: ", "16.7 %"}));
    QCOMPARE(r.Run("a", 9, "Бюджет невизначеності"),
             (QStringList{"a", "10.00  V", "0.50  V", "Рівномірний", "Безмежність", "1.0",
                          "0.50  V", "16.7", "7.1"}));
    QString budget = Flat(r.Page("Бюджет невизначеності"));
    QVERIFY(budget.contains("U = k * u(y) = 2 * 1.5 V = 3.0 V"));
    // The result is stated once, by the statement of the results panel.
    QCOMPARE(budget.count("Результат вимірювання: "), 1);
    QVERIFY(!budget.contains("Оцінене приписане значення"));
}

void ReportTest::TypeAObservationListsCarryTheirOwnUnits()
{
    Evaluation e("Модель", "L", "mm");
    e.Formula = "x*y";
    e.AddA(TypeA("x", "mm", {10.1, 10.3, 10.2}, 0.0577, 1));
    e.AddA(TypeA("y", "g", {2.5, 2.75}, 0.125, 2));
    e.Value = 25;
    e.CoverageFactor = 2;
    Rendered r = Render(e);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "A", "budget", "chart"}));
    const QString sheets = r.All();
    qsizetype mm = sheets.indexOf("Значення, mm");
    qsizetype g = sheets.indexOf("Значення, g");
    QVERIFY(mm > 0 && g > mm);
    QVERIFY(sheets.indexOf("10.3") > mm && sheets.indexOf("10.3") < g);
    QVERIFY(sheets.indexOf("2.75") > g);
    QCOMPARE(r.Run("  Значення, mm", 7),
             (QStringList{"  Значення, mm", "1", "10.1", "2", "10.3", "3", "10.2"}));
    QVERIFY(!sheets.mid(mm, g - mm).contains(QRegularExpression("\\n\\s+4\\s")));
    QCOMPARE(LineAfter(sheets, "Тип оцінювання:"), QString("Тип A"));
}

void ReportTest::ParameterRowsFollowDistributionAndForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QStringList>("rows"); // label, value, label, value, ...

    QTest::newRow("uniform bounds")
        << int(DistKind::Uniform) << false
        << QStringList{"Верхня межа інтервалу:", "9  V", "Нижня межа інтервалу:", "11  V"};
    QTest::newRow("triangular centre")
        << int(DistKind::Triangular) << true
        << QStringList{"Центр інтервалу:", "9  V", "Півширина інтервалу:", "11  V"};
    QTest::newRow("normal bounds")
        << int(DistKind::Normal) << false
        << QStringList{"Ймовірність:", "0.9545", "Верхня межа:", "9  V", "Нижня межа:", "11  V"};
    QTest::newRow("trapezoidal")
        << int(DistKind::Trapezoidal) << false
        << QStringList{"Центр інтервалу:", "0.9545  V", "a1:", "9  V", "a2:", "11  V"};
    QTest::newRow("U-shaped") << int(DistKind::UShaped) << false
                              << QStringList{"Підсилення (A):", "0.9545"};
}

void ReportTest::ParameterRowsFollowDistributionAndForm()
{
    QFETCH(int, kind);
    QFETCH(bool, centre);
    QFETCH(QStringList, rows);
    Evaluation e("Модель", "U", "V");
    e.AddB(TypeB("a", "V", DistKind(kind), 9, 11, 0.9545, centre, 0.5, 1));
    e.CoverageFactor = 2;
    Rendered r = Render(e);
    // The three pairs, the unused ones empty.
    while (rows.size() < 6)
        rows.append(QString());
    QCOMPARE(r.Run(rows[0], 6), rows);
    QCOMPARE(LineAfter(r.Page(rows[0]), rows[0]), rows[1].simplified());
}

// Shares of the sum of contributions and of the variance alike, to one decimal with its zero.
void ReportTest::PercentagesKeepOneDecimal_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("shares"); // of a: its contribution, its variance
    QTest::newRow("point") << '.' << QStringList{"16.7", "7.1"};
    QTest::newRow("comma") << ',' << QStringList{"16,7", "7,1"};
}

void ReportTest::PercentagesKeepOneDecimal()
{
    QFETCH(char, separator);
    QFETCH(QStringList, shares);
    NumberFormat format;
    format.DecimalSeparator = separator;
    Rendered r = Render(TypeBOnly(), true, format);
    QCOMPARE(r.Run("a", 15).last(), shares[0] + " %");
    QCOMPARE(r.Run("c", 15).last(), QString("50") + separator + "0 %");
    QCOMPARE(r.Run("a", 9, "Бюджет невизначеності").mid(7), shares);
    QString budgetRow = LineAfter(r.Page("Бюджет невизначеності"), "Рівномірний");
    QVERIFY2(Flat(budgetRow).endsWith(" " + shares.join(' ')), qPrintable(budgetRow));
    QVERIFY(r.Run("кореляції", 1, "Бюджет невизначеності").first().startsWith("<no item"));
}

// Correlated sources: the row "кореляції" after the sources holds the correlation terms'
// share of the variance, and the notes say what it is; in Russian too.
void ReportTest::CorrelationsTakeARowOfTheVarianceShares()
{
    Evaluation e = TypeBOnly();
    e.Correlation = {{1, 0.5, 0}, {0.5, 1, 0}, {0, 0, 1}};
    // u_c² = 0.25 + 1 + 2.25 + 2·0.5·1·0.5 = 4
    Rendered r = Render(e);
    const QString onBudget = "Бюджет невизначеності";
    QCOMPARE(r.Run("b", 9, onBudget).last(), QString("25.0"));
    QCOMPARE(r.Run("c", 9, onBudget).last(), QString("56.2")); // 56.25, halves to even
    QCOMPARE(r.Run("кореляції", 9, onBudget),
             (QStringList{"кореляції", "", "", "", "", "", "", "", "12.5"}));
    QVERIFY(Flat(r.Page(onBudget)).contains("Рядок «кореляції» — частка членів u²(y)"));
    // Nested, the evaluation keeps its row and its note in its own budget.
    Evaluation main("Модель", "P", "V");
    main.Formula = "U";
    main.AddC(e);
    main.SourcesC[0]->SensCoef = 1;
    main.StdUncert = 2;
    main.CoverageFactor = 2;
    const Rendered nested = Render(main);
    const QString onNested = "Бюджет невизначеності вкладеного оцінювання U";
    QCOMPARE(nested.Run("кореляції", 9, onNested).last(), QString("12.5"));
    QCOMPARE(Flat(nested.All()).count("Рядок «кореляції»"), 1);
    int rows = 0; // the main budget has none: its one source is no correlated pair
    for (const QStringList& sheet : nested.Items)
        rows += int(sheet.count("кореляції"));
    QCOMPARE(rows, 1);

    r = Render(e, false);
    QCOMPARE(r.Run("корреляции", 9, "Бюджет неопределенности").last(), QString("12.5"));
    const QString title = "Доля дисперсии, % (c·u)²/u²(y)"; // its lines joined by a blank
    QCOMPARE(r.Run(title, 1, "Бюджет неопределенности"), QStringList{title});
}

void ReportTest::NotesNameConfidenceAndDegreesOfFreedom()
{
    Evaluation e = TypeBOnly();
    QString notes = Flat(Render(e).Page("Бюджет невизначеності"));
    QVERIFY(notes.contains("Де k - Коефіцієнт охоплення підрахований виходячи із нормального "
                           "розподілу імовірностей вихідної величини математичної моделі "
                           "вимірювання із рівнем довіри 95.45 %."));
    QVERIFY(!notes.contains("Степені свободи"));

    e.EffDegFree = 12;
    e.UsedDistribution = DistKind::Student;
    notes = Flat(Render(e).Page("Бюджет невизначеності"));
    QVERIFY(notes.contains("із розподілу імовірностей Ст'юдента"));
    QVERIFY(notes.contains("Степені свободи результату: 12"));
    // Welch-Satterthwaite's count whatever the distribution: no source of TypeBOnly has
    // degrees of freedom. The shares say what they are shares of.
    QVERIFY(notes.contains("Ефективне число ступенів свободи (Велча–Саттертвейта): Безмежність"));
    QVERIFY(notes.contains("Відсотковий вклад джерела — його вклад |c·u| у відсотках від суми "
                           "вкладів усіх джерел."));

    // Correlated sources of different degrees of freedom: the budget gives each its own, the
    // notes the group's and what taking it means.
    e.SourcesB[0]->DegFree = 9;
    e.SourcesB[1]->DegFree = 4;
    e.Correlation[0][1] = e.Correlation[1][0] = 0.5;
    const Rendered r = Render(e);
    QCOMPARE(r.Run("a", 5, "Бюджет невизначеності").last(), QString("9"));
    notes = Flat(r.Page("Бюджет невизначеності"));
    QVERIFY2(notes.contains("Корельовані джерела a, b взято у формулу Велча–Саттертвейта однією "
                            "групою з найменшим із їхніх чисел ступенів свободи, ν = 4; це "
                            "наближення в бік ширшого інтервалу."),
             qPrintable(notes));
}

// U to two significant digits and the estimate to its place, with the locale's separator, on
// the first page under the title and on the budget page after the results; the PDF is titled
// after the report and its result.
void ReportTest::StatementOnTheFirstPageAndBesideTheResults_data()
{
    QTest::addColumn<bool>("ukrainian");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("title");
    QTest::newRow("uk point") << true << '.'
                              << "Результат вимірювання: U = (40.0 ± 3.0) V, k = 2.00, p = 0.9545"
                              << "Звіт з оцінки невизначеності вимірювання: U";
    QTest::newRow("uk comma") << true << ','
                              << "Результат вимірювання: U = (40,0 ± 3,0) V, k = 2,00, p = 0,9545"
                              << "Звіт з оцінки невизначеності вимірювання: U";
    QTest::newRow("ru") << false << '.'
                        << "Результат измерения: U = (40.0 ± 3.0) V, k = 2.00, p = 0.9545"
                        << "Отчет об оценке неопределенности измерения: U";
}

void ReportTest::StatementOnTheFirstPageAndBesideTheResults()
{
    QFETCH(bool, ukrainian);
    QFETCH(char, separator);
    QFETCH(QString, statement);
    QFETCH(QString, title);
    NumberFormat format;
    format.DecimalSeparator = separator;
    Rendered r = Render(TypeBOnly(), ukrainian, format);
    QVERIFY2(Flat(r.Pages[0]).contains(statement), qPrintable(r.Pages[0]));
    const QString budget =
        Flat(r.Page(ukrainian ? "Бюджет невизначеності" : "Бюджет неопределенности"));
    QVERIFY2(budget.contains(statement), qPrintable(budget));
    QCOMPARE(r.Title, title);
}

// P = V^2/(R + dR) took the normal distribution with nu_eff near four: when the program chose
// it, the caution stands under the statement and in the notes; a choice of the user, or a
// Student factor, is not questioned.
void ReportTest::CoverageCautionOnlyForAnAutomaticChoice_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("student");
    QTest::addColumn<bool>("caution");
    QTest::newRow("automatic normal") << true << false << true;
    QTest::newRow("chosen normal") << false << false << false;
    QTest::newRow("automatic Student") << true << true << false;
}

void ReportTest::CoverageCautionOnlyForAnAutomaticChoice()
{
    QFETCH(bool, automatic);
    QFETCH(bool, student);
    QFETCH(bool, caution);
    Evaluation e = Wattage();
    QCOMPARE(e.UsedDistribution, DistKind::Normal);
    if (student) {
        e.OutDistribution = DistKind::Student;
        CalculateEvaluation(e);
    }
    ReportOptions options;
    options.AutomaticDistribution = automatic;
    Rendered r = Render(e, true, {}, EquationPicture(), options);
    const QString text = "Увага: ефективне число ступенів свободи мале (ν_eff ≈ 4.3): "
                         "автоматично обрано k = 2.00, а за розподілом Ст'юдента k = 2.87 і "
                         "U = 0.041 Вт.";
    QCOMPARE(Flat(r.Pages[0]).contains(text), caution);
    const QString budget = Flat(r.Page("Бюджет невизначеності"));
    QCOMPARE(budget.contains(text), caution);
    QVERIFY(budget.contains("(Велча–Саттертвейта): 4.3"));
}

// A4 unless Letter is asked for, each sheet in its orientation; on either paper every item
// lies inside the template's margins, which stay in millimetres and are at least 10 mm, and
// the layout stands centred between the left and right margins.
void ReportTest::PaperChoosesTheSheetsAndTheLayoutFitsInsideTheMargins_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("name");
    QTest::newRow("A4") << int(PaperSize::A4) << "A4";
    QTest::newRow("Letter") << int(PaperSize::Letter) << "letter";
}

void ReportTest::PaperChoosesTheSheetsAndTheLayoutFitsInsideTheMargins()
{
    QFETCH(int, paper);
    QFETCH(QString, name);
    ReportOptions options;
    options.Paper = PaperSize(paper);
    Evaluation e = TypeBOnly();
    e.Correlation[0][1] = e.Correlation[1][0] = 0.5;
    Rendered r = Render(e, true, {}, EquationPicture(), options);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "B", "correlation", "budget", "chart"}));
    QCOMPARE(r.Papers.size(), r.Pages.size());
    for (int i = 0; i < r.Papers.size(); ++i) {
        const bool portrait = r.Sheets[i].Orientation == QPageLayout::Portrait;
        QCOMPARE(r.Papers[i], name + (portrait ? " portrait" : " landscape"));
    }
    const double mmPerPixel = 25.4 / kReportDpi;
    for (const PreparedPage& sheet : r.Sheets) {
        const QSizeF size = SheetSizeMm(sheet.Paper, sheet.Orientation);
        const QMarginsF& m = sheet.Margins;
        const bool portrait = sheet.Orientation == QPageLayout::Portrait;
        QVERIFY(m.top() >= 10 && m.bottom() >= 10 && m.left() >= 10);
        // Room for a frame line's half beyond the layout's edge; portrait sheets leave a
        // wider margin for binding, landscape ones are centred.
        QVERIFY(m.right() >= 10.5 - 1e-9);
        QVERIFY(portrait ? m.left() > m.right() : m.left() == m.right());
        const double used = sheet.Scale * (portrait ? 740 : 980) * mmPerPixel;
        QCOMPARE(m.left() + used + m.right(), size.width());
        for (const PreparedItem& item : sheet.Items) {
            const double right = m.left() + item.Rect.right() * sheet.Scale * mmPerPixel;
            const double bottom = m.top() + item.Rect.bottom() * sheet.Scale * mmPerPixel;
            QVERIFY2(right <= size.width() - m.right() + 0.01, qPrintable(item.Lines.join(' ')));
            QVERIFY2(bottom <= size.height() - m.bottom() + 0.01, qPrintable(item.Lines.join(' ')));
        }
    }
}

void ReportTest::PaperSettingIsA4UnlessLetter()
{
    QTemporaryDir dir;
    SetSettingsFilePath(dir.filePath("tolvanta.INI"));
    QCOMPARE(CurrentReportPaper(), PaperSize::A4);
    for (auto [paper, value] :
         {std::pair{PaperSize::Letter, "Letter"}, std::pair{PaperSize::A4, "A4"}}) {
        WriteReportPaper(paper);
        QCOMPARE(ReadSetting("Report", "Paper", {}), QString(value));
        QCOMPARE(CurrentReportPaper(), paper);
    }
    WriteSetting("Report", "Paper", "Legal");
    QCOMPARE(CurrentReportPaper(), PaperSize::A4);
    SetSettingsFilePath({});
}

// The chart keeps its size on the sheet and has 300 dots per inch or more there, stored
// without lossy compression.
void ReportTest::ParetoChartPrintsSharpAndLossless()
{
    Evaluation e = TypeBOnly();
    const QImage chart = ReportParetoPicture(ParetoBars(e, SumOfContributions(e)));
    QCOMPARE(chart.deviceIndependentSize(),
             QSizeF(ParetoWindow::kChartWidth, ParetoWindow::kChartHeight));
    Rendered r = Render(e, true, {}, EquationPicture(), {}, chart);
    const PreparedPage& sheet = r.Sheets.back();
    auto placed = std::find_if(sheet.Items.begin(), sheet.Items.end(),
                               [](const PreparedItem& i) { return !i.Image.isNull(); });
    QVERIFY(placed != sheet.Items.end());
    QCOMPARE(placed->Rect.size(), chart.deviceIndependentSize());
    const double inches = placed->Rect.width() * sheet.Scale / kReportDpi;
    QVERIFY(chart.width() / inches >= 300);
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList row = r.Images.last().split(' ', Qt::SkipEmptyParts);
    QCOMPARE(row.value(0), QString::number(r.Pages.size()));
    QCOMPARE(row.value(3), QString::number(chart.width()));
    QCOMPARE(row.value(8), QString("image")); // not "jpeg"
    QVERIFY(row.value(12).toInt() >= 300);
}

// The picture drawn without a window is the chart the window shows, pixel for pixel.
void ReportTest::ParetoPictureIsTheWindowsChart()
{
    Evaluation e = TypeBOnly();
    ParetoWindow pareto;
    pareto.RefreshParetoChart(e, SumOfContributions(e));
    QVERIFY(!pareto.Bars().empty());
    pareto.setAttribute(Qt::WA_DontShowOnScreen);
    pareto.show();
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents(); // the chart's own layout
    const QImage shown = pareto.ChartImage(4);
    const QImage drawn = ReportParetoPicture(pareto.Bars());
    QCOMPARE(drawn.size(), shown.size());
    QCOMPARE(drawn.devicePixelRatio(), shown.devicePixelRatio());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += drawn.pixel(x, y) != shown.pixel(x, y);
    QCOMPARE(differing, 0);
}

void ReportTest::NestedEvaluationIsReportedWithItsOwnEquation()
{
    Evaluation nested("Об'єм колби", "V", "mL");
    nested.Formula = "Vc+Vt";
    nested.AddB(TypeB("Vc", "mL", DistKind::Triangular, -0.1, 0.1, 0, false, 0.04, 1));
    nested.Value = 100;
    nested.StdUncert = 0.066;
    nested.CoverageFactor = 2.1;
    nested.UsedDistribution = DistKind::Student;
    nested.EffDegFree = 9;
    nested.UnroundedEffDegFree = 9;
    Evaluation main("Концентрація", "c", "mg/L");
    main.Formula = "m/V";
    main.AddC(nested);
    main.SourcesC[0]->SensCoef = -10;
    main.CoverageFactor = 2;

    // The main evaluation lists the nested one as a computed source.
    Rendered r = Render(main);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "computed", "budget", "chart"}));
    QCOMPARE(r.Run("Змінна:", 6), (QStringList{"Змінна:", "V", "Тип оцінювання:", "обчислюється",
                                               "Розподіл імовірності", "Розподіл Ст'юдента"}));
    QCOMPARE(r.Run("V", 8, "Бюджет невизначеності"),
             (QStringList{"V", "100.000  mL", "0.066  mL", "Розподіл Ст'юдента", "9", "-10",
                          "0.66  mg/L", "100.0"}));

    // Reported on its own: its sources, its result, its equation with its unit.
    const Evaluation& shown = *main.NestedAt(0);
    Evaluation same("Інша модель", "V", "mL");
    same.Formula = "Vc+Vt";
    QImage equation = ReportEquationPicture(shown);
    QCOMPARE(equation, ReportEquationPicture(same));
    QVERIFY(equation != ReportEquationPicture(main));
    r = Render(shown);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "B", "budget", "chart"}));
    QVERIFY(r.Pages[0].contains("Об'єм колби"));
    QCOMPARE(LineAfter(r.Page("Тип B"), "Змінна:"), QString("Vc"));
    // The result row copies the budget's result row, whose value and unit are one blank apart.
    // Its estimate reaches the last decimal of the uncertainty beside it.
    QCOMPARE(r.Run("V", 3, "Бюджет невизначеності"), (QStringList{"V", "100.000 mL", "0.066 mL"}));
}

// Every evaluation nested at any depth has its own budget after the main one, each before
// those nested in it: its equation, its sources with their shares of its own sum of
// contributions, its result and statement.
void ReportTest::NestedBudgetsFollowTheMainBudget()
{
    Evaluation inner("Поправка", "W", "mL");
    inner.Formula = "Wt";
    inner.AddB(TypeB("Wt", "mL", DistKind::Uniform, -0.05, 0.05, 0, false, 0.03, 1));
    inner.Value = 0;
    inner.StdUncert = 0.03;
    inner.SensCoef = 1;
    inner.CoverageFactor = 2;
    inner.UsedDistribution = DistKind::Normal;
    Evaluation nested("Об'єм колби", "V", "mL");
    nested.Formula = "Vc+W";
    nested.AddB(TypeB("Vc", "mL", DistKind::Triangular, -0.1, 0.1, 0, false, 0.04, 1));
    nested.AddC(inner);
    nested.Value = 100;
    nested.StdUncert = 0.066;
    nested.CoverageFactor = 2.1;
    nested.UsedDistribution = DistKind::Student;
    nested.EffDegFree = 9;
    nested.UnroundedEffDegFree = 9;
    Evaluation main("Концентрація", "c", "mg/L");
    main.Formula = "m/V";
    main.AddC(nested);
    main.SourcesC[0]->SensCoef = -10;
    main.CoverageFactor = 2;

    Rendered r = Render(main);
    const QString all = Flat(r.All());
    const qsizetype mainBudget = all.indexOf("Відносна стандартна сумарна невизначеність");
    const qsizetype first = all.indexOf("Бюджет невизначеності вкладеного оцінювання V");
    const qsizetype second = all.indexOf("Бюджет невизначеності вкладеного оцінювання W");
    QVERIFY(mainBudget >= 0 && first > mainBudget && second > first);
    // Each equation is a picture, typeset as the main one is: the main equation's, then V's
    // and W's.
    std::vector<QImage> pictures;
    for (const PreparedPage& sheet : r.Sheets)
        for (const PreparedItem& item : sheet.Items)
            if (!item.Image.isNull())
                pictures.push_back(item.Image);
    QCOMPARE(pictures.size(), size_t(3));
    // The glyphs' grey edges may differ by a level between two drawings: the sizes tell the
    // equations apart.
    QCOMPARE(pictures[1].size(), ReportEquationPicture(*main.NestedAt(0)).size());
    QCOMPARE(pictures[2].size(), ReportEquationPicture(*main.NestedAt(0)->NestedAt(0)).size());
    QVERIFY(!all.contains("V = Vc+W"));
    const QString onV = "Бюджет невизначеності вкладеного оцінювання V";
    QCOMPARE(r.Run("Vc", 8, onV), (QStringList{"Vc", "0.000  mL", "0.040  mL", "Трикутний",
                                               "Безмежність", "1.0", "0.040  mL", "57.1"}));
    QCOMPARE(r.Run("W", 9, onV), (QStringList{"W", "0.000  mL", "0.030  mL", "Нормальний",
                                              "Безмежність", "1.0", "0.030  mL", "42.9", "36.0"}));
    QCOMPARE(r.Run("Wt", 9, "Бюджет невизначеності вкладеного оцінювання W").mid(7),
             (QStringList{"100.0", "100.0"}));
    QVERIFY(all.contains("Результат вимірювання: V = (100.00 ± 0.14) mL, k = 2.10, p = 0.95"));
    QVERIFY(all.contains("Результат вимірювання: W = (0.000 ± 0.060) mL, k = 2.00, p = 0.95"));

    // Each nested evaluation is documented before its budget: its description and, source
    // by source, the description and what the source was evaluated from.
    const qsizetype documented = all.indexOf("Вкладене оцінювання V, mL");
    QVERIFY(documented > mainBudget && documented < first);
    QVERIFY(all.indexOf("Вкладене оцінювання W, mL") > first);
    QCOMPARE(r.Run("Vc", 4, "Вкладене оцінювання V, mL"),
             (QStringList{"Vc", "Тип B, Трикутний", "Джерело типу B",
                          "Верхня межа інтервалу: -0.1 mL Нижня межа інтервалу: 0.1 mL"}));
    QCOMPARE(r.Run("W", 4, "Вкладене оцінювання V, mL"),
             (QStringList{"W", "обчислюється, Нормальний", "Поправка",
                          "Вкладене оцінювання W: рівняння та бюджет — нижче"}));

    // Without nested evaluations there is no such budget.
    QVERIFY(!Flat(Render(TypeBOnly()).All()).contains("вкладеного оцінювання"));
}

// A calibration source prints its data under its sheet with the unit of the reference
// values, and the fitted curve with the figures it rests on.
void ReportTest::CalibrationSheetShowsTheFitAndItsData()
{
    Evaluation e("Модель", "c", "mg/L");
    e.Formula = "x";
    e.AddG(MakeTypeG("Градуювання", "x", "mg/L", 0, false, {0.26, 0.262},
                     {{0.1, 0.5, 0.9}, {0.03, 0.13, 0.22}, {0.028, 0.135, 0.216}}));
    e.SourcesG[0]->SensCoef = 1;
    e.CoverageFactor = 2;
    const CalibrationSource& g = *e.SourcesG[0];
    Rendered r = Render(e);
    const QString all = Flat(r.All());
    QVERIFY(all.contains(QString("y = a + b·x; a = %1, b = %2")
                             .arg(g.Intercept, 0, 'g', 6)
                             .arg(g.Slope, 0, 'g', 6)));
    QVERIFY(all.contains(QString("Залишкове стандартне відхилення s = %1; точок калібрування: 6; "
                                 "ν = 4")
                             .arg(FromUtf8(FormatValue(ResidualScatter(g), {})))));
    QVERIFY(all.contains("Діапазон калібрування: від 0.1 до 0.9 mg/L"));
    QCOMPARE(r.Run("Ст. зразки, mg/L", 4), (QStringList{"Ст. зразки, mg/L", "0.1", "0.5", "0.9"}));
    QCOMPARE(r.Run("Відгук 2", 4), (QStringList{"Відгук 2", "0.028", "0.135", "0.216"}));
}

void ReportTest::EquationIsFittedIntoItsField()
{
    // Short: drawn four times finer than the field's pixels, at a size that fits.
    Evaluation e = TypeBOnly();
    QImage picture = ReportEquationPicture(e);
    QCOMPARE(picture.devicePixelRatio(), 4.0);
    QSizeF size = picture.deviceIndependentSize();
    QSize box = ReportFormulaBox;
    QVERIFY(size.width() <= box.width() && size.height() <= box.height());
    QVERIFY(size.width() > 60);

    // Too wide at every size: kept at the smallest and scaled into the field when placed.
    QString sum = "x1";
    for (int i = 2; i <= 400; ++i)
        sum += QString("+x%1").arg(i);
    e.Formula = sum.toStdString();
    picture = ReportEquationPicture(e);
    QVERIFY(picture.deviceIndependentSize().width() > box.width());
    EvaluationReport report(e, true, {}, picture, QImage());
    report.Prepare(TemplatePath());
    const PreparedPage& title = report.Report().PreparedPages().front();
    auto placed = std::find_if(title.Items.begin(), title.Items.end(),
                               [](const PreparedItem& i) { return !i.Image.isNull(); });
    QVERIFY(placed != title.Items.end());
    QCOMPARE(placed->Rect.width(), double(box.width()));
    QVERIFY(placed->Rect.height() <= box.height());
}

void ReportTest::RussianReportUsesRussianTexts()
{
    Rendered r = Render(TypeBOnly(), false);
    QVERIFY(r.Pages[0].contains("Отчет об оценке неопределенности измерения"));
    QVERIFY(r.Pages[0].contains("Описание оценивания, описание метода:"));
    QCOMPARE(LineAfter(r.Pages[1], "Страница"), QString("2 из %1").arg(r.Pages.size()));
    QCOMPARE(LineAfter(r.Page("Вклад в процентах"), "Вклад в процентах"), QString("16.7 %"));
    QCOMPARE(LineAfter(r.Page("Распределение вероятности"), "Распределение вероятности"),
             QString("Равномерное"));
    QString budget = Flat(r.Page("Бюджет неопределенности"));
    QVERIFY(budget.contains("Где k - Коэффициент охвата"));
    QVERIFY(budget.contains("с уровнем доверия 95.45 %."));
    QVERIFY(!r.All().contains("Звіт"));
    QVERIFY(UkrainianUi); // the program's language is left as it was
}

void ReportTest::UserTextsArePrintedAsWritten()
{
    Evaluation e = TypeBOnly();
    e.Description = "Партія [Date] і [Page#] з [Title]";
    e.SourcesB[0]->Description = "Межі [TotalPages#]";
    Rendered r = Render(e);
    QVERIFY(r.Pages[0].contains("Партія [Date] і [Page#] з [Title]"));
    QVERIFY(r.All().contains("Межі [TotalPages#]"));
}

void ReportTest::LongListsAndTextsContinueOnFurtherSheets()
{
    Evaluation e("Модель", "x", "s");
    DoubleArray obs;
    for (int i = 1; i <= 90; ++i)
        obs.push_back(i / 10.0);
    e.AddA(TypeA("t", "s", obs, 0.1, 1));
    QString words;
    for (int i = 1; i <= 700; ++i)
        words += QString("слово%1 ").arg(i);
    e.Description = words.toStdString() + "кінець";
    Rendered r = Render(e);
    // The description fills the title page and goes on; every observation is printed once,
    // and the list's header opens each sheet it continues on.
    QVERIFY(r.Pages.size() > 4);
    QVERIFY(!r.Pages[0].contains("кінець"));
    QVERIFY(r.All().contains("кінець"));
    QVERIFY(r.All().contains("слово350 "));
    int headers = 0;
    for (const QString& page : r.Pages)
        headers += page.count("№ спостереження");
    QVERIFY(headers >= 2);
    for (auto [number, value] : {std::pair{1, "0.1"}, {45, "4.5"}, {90, "9"}}) {
        QRegularExpression row(QString("^\\s*%1\\s+%2$").arg(number).arg(value),
                               QRegularExpression::MultilineOption);
        QCOMPARE(r.All().count(row), 1);
    }
    QString last = r.Pages.last();
    QCOMPARE(LineAfter(last, "Сторінка"), QString("%1 із %1").arg(r.Pages.size()));
}

// A table of n rows after a band of some height: wherever the sheet ends, no sheet holds
// one or two of its rows, and the footer stays with the last ones.
void ReportTest::TablesKeepThreeRowsOnEachSheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.xml");
    for (int n : {2, 5, 6, 9}) {
        for (int filler = 700; filler <= 1060; filler += 20) {
            WriteFile(path, QString(R"(<report><page>
                <band kind="MasterData" name="Filler" height="%1"/>
                <band kind="MasterData" name="Rows" dataset="Rows" height="20">
                  <band kind="Header" name="Head" height="20"><memo name="H" width="100" height="20">head</memo></band>
                  <memo name="Row" width="100" height="20">row</memo>
                  <band kind="Footer" name="Foot" height="20"><memo name="F" width="100" height="20">foot</memo></band>
                </band></page></report>)")
                                .arg(filler)
                                .toUtf8());
            BandedReport report(true);
            QVERIFY(report.LoadFromFile(path));
            ReportDataset rows("Rows");
            rows.OnCheckEOF = [&rows, n](bool& eof) { eof = rows.RecNo >= n; };
            report.AddDataset(rows);
            report.Prepare();
            int printed = 0;
            for (const PreparedPage& sheet : report.PreparedPages()) {
                int onSheet = 0;
                bool foot = false;
                for (const PreparedItem& item : sheet.Items) {
                    onSheet += item.Lines == QStringList{"row"};
                    foot = foot || item.Lines == QStringList{"foot"};
                }
                const QString where = QString("n %1, filler %2").arg(n).arg(filler);
                QVERIFY2(onSheet == 0 || onSheet >= std::min(n, 3), qPrintable(where));
                QVERIFY2(!foot || onSheet >= std::min(n, 3), qPrintable(where));
                printed += onSheet;
            }
            QCOMPARE(printed, n);
        }
    }
}

// y = x² with x ~ N(1, 1): far from linear, so the run does not validate the GUM result and
// page 1 states the run's result, with the GUM result beside it and why it gave way.
void ReportTest::MonteCarloResultTakesPageOneWhenGumFails()
{
    Evaluation e("Квадрат", "y", "W");
    e.Formula = "x^2";
    e.AddB(MakeTypeB("", "x", "V", 0, true, 0.9545, 1, 2, DistKind::Normal));
    e.Confidence = 0.9545;
    CalculateEvaluation(e);
    MonteCarloSettings settings;
    settings.Trials = 100'000;
    settings.Seed = 1;
    const MonteCarloResults run = RunMonteCarlo(e, settings);
    QVERIFY(run.Gum.Available && !run.Gum.Validated);
    EvaluationReport report(e, true, {}, EquationPicture(), QImage());
    report.SetMonteCarlo(run, QImage());
    report.Prepare(TemplatePath());
    QTemporaryDir dir;
    report.ExportPdf(dir.filePath("mc.pdf"));
    const QString first = Flat(PdfPages(dir.filePath("mc.pdf")).front());
    const NumberFormat format;
    auto estimate = [&](double x) {
        return QString::fromUtf8(FormatEstimate(x, run.StdUncert, format));
    };
    QVERIFY(first.contains(
        "Результат вимірювання (метод Монте-Карло, JCGM 101): y = " + estimate(run.Value) +
        " W, u(y) = " + QString::fromUtf8(FormatUncertainty(run.StdUncert, format)) +
        " W; найкоротший інтервал охоплення з імовірністю 0.9545: [" + estimate(run.Shortest.Low) +
        "; " + estimate(run.Shortest.High) + "] W"));
    QVERIFY(first.contains("Результат за GUM: y = (1.0 ± 4.0) W, k = 2.00, p = 0.9545 — метод "
                           "Монте-Карло його не підтвердив: d_low = "));
    QVERIFY(first.contains("JCGM 101 (п. 8)"));
    QVERIFY(!first.contains("для нормального розподілу відповідає"));

    // A run that validates the GUM result leaves page 1 to it.
    MonteCarloResults validated = run;
    validated.Gum.Validated = true;
    EvaluationReport same(e, true, {}, EquationPicture(), QImage());
    same.SetMonteCarlo(validated, QImage());
    same.Prepare(TemplatePath());
    same.ExportPdf(dir.filePath("gum.pdf"));
    const QString gum = Flat(PdfPages(dir.filePath("gum.pdf")).front());
    QVERIFY(gum.contains("Результат вимірювання: y = (1.0 ± 4.0) W, k = 2.00, p = 0.9545"));
    QVERIFY(!gum.contains("Монте-Карло, JCGM 101"));
}

void ReportTest::IdentityOnTheFirstPageAndOnEverySheet_data()
{
    QTest::addColumn<bool>("ukrainian");
    QTest::addColumn<QStringList>("texts"); // report, page, of, performed, approved
    QTest::newRow("uk") << true
                        << QStringList{"звіт №", "Сторінка", "із", "Виконав:", "Затвердив:"};
    QTest::newRow("ru") << false
                        << QStringList{"отчет №", "Страница", "из", "Выполнил:", "Утвердил:"};
}

// Page 1 names the report, the customer, the item, the dates and both people with a line to
// sign on; every sheet has the same header with the laboratory and a foot with the program,
// the file and its digest, the report number and the page; the PDF names the laboratory as
// its author and the measurand as its subject.
void ReportTest::IdentityOnTheFirstPageAndOnEverySheet()
{
    QFETCH(bool, ukrainian);
    QFETCH(QStringList, texts);
    ReportOptions options;
    options.Identity = {"Лабораторія «Еталон»", "вул. Метрологічна, 4, Київ",
                        "M-117/2026",           "ТОВ «Агроваги»",
                        "Гиря 10 кг № 4471",    "10.12.2026",
                        "О. Петренко",          "І. Коваль"};
    options.Input = {"зважування.tvl", QString("0123456789abcdef").repeated(4)};
    Evaluation e = TypeBOnly();
    // Long enough for several sheets.
    e.Description = QString("Опис методу. ").repeated(400).toUtf8().constData();
    Rendered r = Render(e, ukrainian, {}, EquationPicture(), options);
    QVERIFY(r.Pages.size() >= 3);
    const QString first = Flat(r.Pages[0]);
    for (const char* text : {"№ M-117/2026", "ТОВ «Агроваги»", "Гиря 10 кг № 4471", "10.12.2026",
                             "О. Петренко", "І. Коваль"})
        QVERIFY2(first.contains(text), text);
    QVERIFY(first.contains(QRegularExpression(texts[3] + " О. Петренко _{10,}")));
    QVERIFY(first.contains(QRegularExpression(texts[4] + " І. Коваль _{10,}")));
    const QString version = QString("%1 %2").arg(kProductName, kVersion);
    for (int i = 0; i < r.Pages.size(); ++i) {
        const QStringList lines = r.Pages[i].split('\n', Qt::SkipEmptyParts);
        QVERIFY(Flat(lines[0]).startsWith("Лабораторія «Еталон»"));
        QVERIFY(Flat(lines[1]).startsWith("вул. Метрологічна, 4, Київ"));
        QCOMPARE(Flat(lines[0]) + Flat(lines[1]),
                 Flat(r.Pages[0].split('\n')[0]) + Flat(r.Pages[0].split('\n')[1]));
        const QString foot = Flat(lines.last());
        for (const QString& part :
             {version, QString("зважування.tvl"), QString("SHA-256 0123456789ab ·"),
              texts[0] + " M-117/2026",
              QString("%1 %2 %3 %4").arg(texts[1]).arg(i + 1).arg(texts[2]).arg(r.Pages.size())})
            QVERIFY2(foot.contains(part), qPrintable(foot + " lacks " + part));
    }
    QTemporaryDir dir;
    EvaluationReport report(e, ukrainian, {}, EquationPicture(), QImage(), options);
    report.Prepare(TemplatePath());
    report.ExportPdf(dir.filePath("r.pdf"));
    const QString info = PopplerOutput("pdfinfo", {dir.filePath("r.pdf")});
    for (const QString& line :
         {QString("Author: Лабораторія «Еталон»"), QString("Subject: U, V (Гиря 10 кг № 4471)"),
          "Creator: " + version})
        QVERIFY2(Flat(info).contains(line), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression("Metadata Stream:\\s+yes")));
    const QString xmp = PopplerOutput("pdfinfo", {"-meta", dir.filePath("r.pdf")});
    QVERIFY(xmp.contains("pdfaid:part=\"1\"") && xmp.contains("Лабораторія «Еталон»"));
}

void ReportTest::BatchToolWritesTheReport()
{
    static const bool registered = (cli::RegisterGuiCommands(), true);
    Q_UNUSED(registered);
    SetDataFolder(QStringLiteral(TOLVANTA_DATA_DIR));
    QTemporaryDir dir;
    const std::string file = dir.filePath("напруга.tvl").toStdString();
    const QString pdf = dir.filePath("звіт.pdf");
    WriteEvaluationFile(file, TypeBOnly());
    std::ostringstream out, err;

    // Calculated from the file, in the language asked for, with the chart of its sources.
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--lang", "ru"}, out, err),
             cli::kExitOk);
    QVERIFY2(err.str().empty(), err.str().c_str());
    QStringList pages = PdfPages(pdf);
    QVERIFY(QString::fromStdString(out.str()).contains(QString("%1 стр.").arg(pages.size())));
    QString all = Flat(pages.join(' '));
    for (const char* text : {"Отчет об оценке неопределенности измерения", "Вимірювання напруги",
                             "Бюджет неопределенности", "Результат измерения: "})
        QVERIFY2(all.contains(text), text);
    QVERIFY(!all.contains("Звіт"));

    QCOMPARE(PopplerOutput("pdfinfo", {pdf}).contains("(A4)"), true);

    // The identity from the options; every sheet names the file and its digest.
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--lab", "ЛВМ «Еталон»",
                          "--report-number", "17/26", "--customer", "ТОВ «Агроваги»", "--item",
                          "Вольтметр В7-78", "--measured-on", "2026-12-01", "--performed-by",
                          "О. Петренко", "--approved-by", "І. Коваль"},
                         out, err),
             cli::kExitOk);
    pages = PdfPages(pdf);
    for (const char* text :
         {"№ 17/26", "ТОВ «Агроваги»", "Вольтметр В7-78", "2026-12-01", "О. Петренко", "І. Коваль"})
        QVERIFY2(Flat(pages[0]).contains(text), text);
    QFile input(QString::fromStdString(file));
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QString digest =
        QCryptographicHash::hash(input.readAll(), QCryptographicHash::Sha256).toHex().left(12);
    for (const QString& page : pages)
        QVERIFY(Flat(page).contains("напруга.tvl · SHA-256 " + digest + " · звіт № 17/26"));
    QVERIFY(PopplerOutput("pdfinfo", {pdf}).contains("ЛВМ «Еталон»"));

    // The details kept in the document print again; an option replaces one of them.
    Evaluation kept = TypeBOnly();
    kept.Report.ReportNumber = "5/25";
    kept.Report.Customer = "ДП «Укрметртестстандарт»";
    const std::string keptFile = dir.filePath("збережений.tvl").toStdString();
    WriteEvaluationFile(keptFile, kept);
    QCOMPARE(cli::RunCli({"report", keptFile, "-o", pdf.toStdString(), "--customer", "ТОВ «Інша»"},
                         out, err),
             cli::kExitOk);
    const QString keptFirst = Flat(PdfPages(pdf).front());
    QVERIFY(keptFirst.contains("№ 5/25") && keptFirst.contains("ТОВ «Інша»"));
    QVERIFY(!keptFirst.contains("Укрметртестстандарт"));
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--paper", "letter"}, out, err),
             cli::kExitOk);
    QCOMPARE(PopplerOutput("pdfinfo", {pdf}).contains("(letter)"), true);

    // With a Monte Carlo run: its sheet at the end; 20000 trials are too few to validate the
    // GUM result to two digits of u, so page 1 states the run's result.
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--mc", "--trials", "20000",
                          "--seed", "3"},
                         out, err),
             cli::kExitOk);
    pages = PdfPages(pdf);
    QVERIFY(Flat(pages.last()).contains("Оцінювання невизначеності методом Монте-Карло"));
    QVERIFY(Flat(pages[0]).contains("Результат вимірювання (метод Монте-Карло, JCGM 101): U = "));

    // Faults of the command line write nothing.
    QFile::remove(pdf);
    QCOMPARE(cli::RunCli({"report", file}, out, err), cli::kExitUsage);
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--evaluation", "W"}, out, err),
             cli::kExitUsage);
    std::ostringstream paperErr;
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--paper", "A3", "--lang", "uk"},
                         out, paperErr),
             cli::kExitUsage);
    QVERIFY2(QString::fromStdString(paperErr.str()).startsWith("--paper має бути a4 або letter."),
             paperErr.str().c_str());
    QVERIFY(!QFile::exists(pdf));

    // The program itself, without a display or a runtime folder, says nothing but its
    // result.
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    environment.remove("QT_QPA_PLATFORM");
    tool.setProcessEnvironment(environment);
    tool.start(TOLVANTA_CLI, {"report", QString::fromStdString(file), "-o", pdf});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), cli::kExitOk);
    QCOMPARE(QString::fromUtf8(tool.readAllStandardError()), QString());
    QVERIFY(QFile::exists(pdf));
}

void ReportTest::BrokenTemplatesAreReportedClearly_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << QByteArray() << "Не знайдено шаблон звіту";
    QTest::newRow("not XML") << QByteArray("<report><page>") << "пошкоджено";
    QTest::newRow("unknown attribute")
        << QByteArray("<report>\n<page wide=\"1\"/></report>") << "рядок 2: невідомий атрибут wide";
    QTest::newRow("number")
        << QByteArray("<report><page>\n<band kind=\"MasterData\" height=\"x\"/></page></report>")
        << "атрибут height має бути числом";
    QTest::newRow("lacks fields") << QByteArray("<report>" + QByteArray("<page/>").repeated(8) +
                                                "</report>")
                                  << "немає поля \"Formula\"";
    QTest::newRow("few pages") << QByteArray("<report><page/></report>") << "менше восьми";
}

void ReportTest::BrokenTemplatesAreReportedClearly()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath("data_report1.xml");
    if (!content.isEmpty())
        WriteFile(path, content);
    Evaluation e = TypeBOnly();
    EvaluationReport report(e, true, {}, QImage(), QImage());
    try {
        report.Prepare(path);
        QFAIL("no error");
    } catch (const TolvantaError& error) {
        QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.contains(message), qPrintable(text));
    }
}

QTEST_MAIN(ReportTest)
#include "report_test.moc"
