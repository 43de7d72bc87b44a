// The report of an evaluation, rendered to PDF and read back with pdftotext, and the report
// engine's template reading and page flow; the batch tool's report command.

#include "app/cli/gui/gui_commands.h"
#include "model/codec.h"
#include "model/errors.h"
#include "model/evaluation.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "ui/data_files.h"
#include "output/evaluation_report.h"
#include "output/report.h"
#include "output/report_command.h"
#include "typeset/qt/formula_render.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sstream>

using namespace tolvanta;

namespace {

QString TemplatePath()
{
    return QStringLiteral(TOLVANTA_DATA_DIR "/data_report1.xml");
}

std::string Cp1251(const char* utf8)
{
    return Utf8ToCp1251(utf8);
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
    b.Name = Cp1251(name);
    b.Unit = Cp1251(unit);
    b.Description = Cp1251("Джерело типу B");
    b.Distribution = kind;
    b.Param1 = p1;
    b.Param2 = p2;
    b.Param3 = p3;
    b.CentreForm = centre;
    Calculated(b, (p1 + p2) / 2, u, c);
    return b;
}

TypeASource TypeA(const char* name, const char* unit, const DoubleArray& obs, double u, double c)
{
    TypeASource a;
    a.Name = Cp1251(name);
    a.Unit = Cp1251(unit);
    a.Description = Cp1251("Повторні спостереження");
    a.Obs = obs;
    a.ObsCount = int(obs.size());
    Calculated(a, obs.front(), u, c);
    return a;
}

// y = a + b + c with contributions 0.5, 1 and 1.5: shares 16.667, 33.333 and 50 %.
Evaluation TypeBOnly()
{
    Evaluation e(Cp1251("Модель: сума трьох напруг"), "U", "V");
    e.Description = Cp1251("Вимірювання напруги");
    e.Formula = "a+b+c";
    e.AddB(TypeB("a", "V", DistKind::Uniform, 9, 11, 0, false, 0.5, 1));
    e.AddB(TypeB("b", "V", DistKind::Normal, 9, 11, 0.9545, true, 1, 1));
    e.AddB(TypeB("c", "V", DistKind::Trapezoidal, 1, 2, 10, false, 0.75, 2));
    e.Correlation = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    e.Value = 40;
    e.StdUncert = 1.5;
    e.CoverageFactor = 2;
    e.Confidence = 0.9545;
    e.OutDistribution = DistKind::Normal;
    return e;
}

// A report as printed: the text of each sheet as pdftotext lays it out, and the exact texts
// of the items placed on each sheet, in the order the bands hold them (pdftotext shows two
// blanks as one).
struct Rendered {
    QStringList Pages;
    std::vector<QStringList> Items;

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
    // searched on the sheets holding an item with the text "on" when that is given.
    QStringList Run(const QString& first, int count, const QString& on = {}) const
    {
        for (const QStringList& sheet : Items) {
            if (!on.isEmpty() && !sheet.contains(on))
                continue;
            qsizetype at = sheet.indexOf(first);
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

// What each sheet holds, consecutive sheets of one kind counted once.
QStringList SheetKinds(const Rendered& r)
{
    static const std::vector<std::pair<QString, QString>> markers = {
        {"Звіт з оцінки невизначеності вимірювання", "title"},
        {"Тип A", "A"},
        {"Калібрувальна", "calibration"},
        {"Тип B", "B"},
        {"обчислюється", "computed"},
        {"Матриця кореляції", "correlation"},
        {"Бюджет невизначеності", "budget"},
        {"Діаграма Парето", "chart"},
    };
    QStringList kinds;
    for (const QString& page : r.Pages) {
        QString kind = "?";
        for (const auto& [marker, name] : markers)
            if (Flat(page).contains(marker)) {
                kind = name;
                break;
            }
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds.append(kind);
    }
    return kinds;
}

// The text of each page of a PDF file, laid out as printed.
QStringList PdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed");
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

Rendered Render(const Evaluation& eval, bool ukrainian = true, NumberFormat format = {},
                QImage equation = EquationPicture())
{
    EvaluationReport report(eval, ukrainian, format, equation, QImage());
    report.Prepare(TemplatePath());
    QTemporaryDir dir;
    QString pdf = dir.filePath("report.pdf");
    report.ExportPdf(pdf);
    Rendered rendered;
    rendered.Pages = PdfPages(pdf);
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
    void SharesAreRoundedToThreeDecimals_data();
    void SharesAreRoundedToThreeDecimals();
    void NotesNameConfidenceAndDegreesOfFreedom();
    void NestedEvaluationIsReportedWithItsOwnEquation();
    void EquationIsFittedIntoItsField();
    void RussianReportUsesRussianTexts();
    void UserTextsArePrintedAsWritten();
    void LongListsAndTextsContinueOnFurtherSheets();
    void BatchToolWritesTheReport();
    void BrokenTemplatesAreReportedClearly_data();
    void BrokenTemplatesAreReportedClearly();
};

void ReportTest::TypeBOnlyHasTitleSheetsCorrelationBudgetAndChart()
{
    Rendered r = Render(TypeBOnly());
    QCOMPARE(SheetKinds(r), (QStringList{"title", "B", "correlation", "budget", "chart"}));
    QVERIFY(r.Pages[0].contains("Вимірювання напруги"));
    // Every sheet numbers itself out of the total.
    int total = int(r.Pages.size());
    for (int i = 0; i < total; ++i)
        QCOMPARE(LineAfter(r.Pages[i], "Сторінка:"), QString("%1 із %2").arg(i + 1).arg(total));
    // The sheet values, a number and its unit joined by two spaces, and the budget result.
    QCOMPARE(r.Run("Змінна:", 16),
             (QStringList{"Змінна:", "a", "Тип оцінювання:", "Тип B", "Розподіл імовірності",
                          "Рівномірний", "Приписане значення:", "10  V",
                          "Стандартна невизначеність:", "0.5  V", "Коефіцієнт чутливості:", "1",
                          "Вклад в невизначеність:", "0.5  V", "Вклад у відсотках: ", "16.667 %"}));
    QCOMPARE(r.Run("a", 8, "Бюджет невизначеності"),
             (QStringList{"a", "10  V", "0.5  V", "Рівномірний", "Безмежність", "1", "0.5  V",
                          "16.667"}));
    QString budget = Flat(r.Page("Бюджет невизначеності"));
    QVERIFY(budget.contains("U = k * u(y) = 2 * 1.5 V = 3 V"));
    QVERIFY(budget.contains("Оцінене приписане значення: 40 +/- 3 V"));
    QVERIFY(budget.contains("( k=2, p=0.9545)"));
}

void ReportTest::TypeAObservationListsCarryTheirOwnUnits()
{
    Evaluation e(Cp1251("Модель"), "L", "mm");
    e.Formula = "x*y";
    e.AddA(TypeA("x", "mm", {10.1, 10.3, 10.2}, 0.0577, 1));
    e.AddA(TypeA("y", "g", {2.5, 2.75}, 0.125, 2));
    e.Value = 25;
    e.CoverageFactor = 2;
    Rendered r = Render(e);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "A", "correlation", "budget", "chart"}));
    const QString& sheets = r.Pages[1];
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
    Evaluation e(Cp1251("Модель"), "U", "V");
    e.AddB(TypeB("a", "V", DistKind(kind), 9, 11, 0.9545, centre, 0.5, 1));
    e.CoverageFactor = 2;
    Rendered r = Render(e);
    // The three pairs, the unused ones empty.
    while (rows.size() < 6)
        rows.append(QString());
    QCOMPARE(r.Run(rows[0], 6), rows);
    QCOMPARE(LineAfter(r.Pages[1], rows[0]), rows[1].simplified());
}

void ReportTest::SharesAreRoundedToThreeDecimals_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("share");
    QTest::newRow("point") << '.' << "16.667";
    QTest::newRow("comma") << ',' << "16,667";
}

void ReportTest::SharesAreRoundedToThreeDecimals()
{
    QFETCH(char, separator);
    QFETCH(QString, share);
    NumberFormat format;
    format.DecimalSeparator = separator;
    Rendered r = Render(TypeBOnly(), true, format);
    QCOMPARE(r.Run("a", 15).last(), share + " %");
    QCOMPARE(r.Run("c", 15).last(), QString("50 %"));
    QCOMPARE(r.Run("a", 8, "Бюджет невизначеності").last(), share);
    QString budgetRow = LineAfter(r.Page("Бюджет невизначеності"), "Рівномірний");
    QVERIFY2(budgetRow.endsWith(" " + share), qPrintable(budgetRow));
}

void ReportTest::NotesNameConfidenceAndDegreesOfFreedom()
{
    Evaluation e = TypeBOnly();
    QString notes = Flat(Render(e).Page("Бюджет невизначеності"));
    QVERIFY(notes.contains("Де k - Коефіцієнт охоплення підрахований виходячі із нормального "
                           "розподілу імовірностей вихідної величини математичної моделі "
                           "вимірювання із рівнем довіри 95.45 %."));
    QVERIFY(!notes.contains("Степені свободи"));

    e.EffDegFree = 12;
    e.OutDistribution = DistKind::Student;
    notes = Flat(Render(e).Page("Бюджет невизначеності"));
    QVERIFY(notes.contains("із розподілу імовірностей Ст'юдента"));
    QVERIFY(notes.contains("Степені свободи результату: 12"));
}

void ReportTest::NestedEvaluationIsReportedWithItsOwnEquation()
{
    Evaluation nested(Cp1251("Об'єм колби"), "V", "mL");
    nested.Formula = "Vc+Vt";
    nested.AddB(TypeB("Vc", "mL", DistKind::Triangular, -0.1, 0.1, 0, false, 0.04, 1));
    nested.Value = 100;
    nested.StdUncert = 0.066;
    nested.CoverageFactor = 2.1;
    nested.OutDistribution = DistKind::Student;
    nested.EffDegFree = 9;
    Evaluation main(Cp1251("Концентрація"), "c", "mg/L");
    main.Formula = "m/V";
    main.AddC(nested);
    main.SourcesC[0]->SensCoef = -10;
    main.CoverageFactor = 2;

    // The main evaluation lists the nested one as a computed source.
    Rendered r = Render(main);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "computed", "correlation", "budget", "chart"}));
    QCOMPARE(r.Run("Змінна:", 6), (QStringList{"Змінна:", "V", "Тип оцінювання:", "обчислюється",
                                               "Розподіл імовірності", "Розподіл Ст'юдента"}));
    QCOMPARE(r.Run("V", 8, "Бюджет невизначеності"),
             (QStringList{"V", "100  mL", "0.066  mL", "Розподіл Ст'юдента", "9", "-10",
                          "0.66  mg/L", "100"}));

    // Reported on its own: its sources, its result, its equation with its unit.
    const Evaluation& shown = *main.NestedAt(0);
    Evaluation same(Cp1251("Інша модель"), "V", "mL");
    same.Formula = "Vc+Vt";
    QImage equation = ReportEquationPicture(shown);
    QCOMPARE(equation, ReportEquationPicture(same));
    QVERIFY(equation != ReportEquationPicture(main));
    r = Render(shown);
    QCOMPARE(SheetKinds(r), (QStringList{"title", "B", "correlation", "budget", "chart"}));
    QVERIFY(r.Pages[0].contains("Об'єм колби"));
    QCOMPARE(LineAfter(r.Pages[1], "Змінна:"), QString("Vc"));
    // The result row copies the budget's result row, whose value and unit are one blank apart.
    // Its estimate reaches the last decimal of the uncertainty beside it.
    QCOMPARE(r.Run("V", 3, "Бюджет невизначеності"), (QStringList{"V", "100.000 mL", "0.066 mL"}));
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
    QCOMPARE(LineAfter(r.Pages[1], "Страница:"), QString("2 из %1").arg(r.Pages.size()));
    QCOMPARE(LineAfter(r.Pages[1], "Вклад в процентах"), QString("16.667 %"));
    QCOMPARE(LineAfter(r.Pages[1], "Распределение вероятности"), QString("Равномерное"));
    QString budget = Flat(r.Page("Бюджет неопределенности"));
    QVERIFY(budget.contains("Где k - Коэффициент охвата"));
    QVERIFY(budget.contains("с уровнем доверия 95.45 %."));
    QVERIFY(!r.All().contains("Звіт"));
    QVERIFY(UkrainianUi); // the program's language is left as it was
}

void ReportTest::UserTextsArePrintedAsWritten()
{
    Evaluation e = TypeBOnly();
    e.Description = Cp1251("Партія [Date] і [Page#] з [Title]");
    e.SourcesB[0]->Description = Cp1251("Межі [TotalPages#]");
    Rendered r = Render(e);
    QVERIFY(r.Pages[0].contains("Партія [Date] і [Page#] з [Title]"));
    QVERIFY(r.Pages[1].contains("Межі [TotalPages#]"));
}

void ReportTest::LongListsAndTextsContinueOnFurtherSheets()
{
    Evaluation e(Cp1251("Модель"), "x", "s");
    DoubleArray obs;
    for (int i = 1; i <= 90; ++i)
        obs.push_back(i / 10.0);
    e.AddA(TypeA("t", "s", obs, 0.1, 1));
    QString words;
    for (int i = 1; i <= 700; ++i)
        words += QString("слово%1 ").arg(i);
    e.Description = Utf8ToCp1251(words.toStdString() + "кінець");
    Rendered r = Render(e);
    // The description fills the title page and goes on; every observation is printed once,
    // and the list's header opens each sheet it continues on.
    QVERIFY(r.Pages.size() > 6);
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
    QCOMPARE(LineAfter(last, "Сторінка:"), QString("%1 із %1").arg(r.Pages.size()));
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
                             "Бюджет неопределенности", "Оцененное приписанное значение: 29 +/-"})
        QVERIFY2(all.contains(text), text);
    QVERIFY(!all.contains("Звіт"));

    // Faults of the command line write nothing.
    QFile::remove(pdf);
    QCOMPARE(cli::RunCli({"report", file}, out, err), cli::kExitUsage);
    QCOMPARE(cli::RunCli({"report", file, "-o", pdf.toStdString(), "--evaluation", "W"}, out, err),
             cli::kExitUsage);
    QVERIFY(!QFile::exists(pdf));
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
