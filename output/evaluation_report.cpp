#include "output/evaluation_report.h"

#include "ui/qt_text.h"
#include "model/errors.h"
#include "model/language.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "output/report_objects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tolvanta {

namespace {

constexpr int LayoutPages = 8;

QString T(const char* uk, const char* ru)
{
    return QString::fromUtf8(Msg(uk, ru));
}

// The report's language for every text made while it is filled, the budget's included.
class LanguageScope {
  public:
    explicit LanguageScope(bool ukrainian) : Saved_(UkrainianUi) { UkrainianUi = ukrainian; }
    ~LanguageScope() { UkrainianUi = Saved_; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

  private:
    bool Saved_;
};

// The description field and the values of rows 1 to 8 of a source sheet.
struct SheetFields {
    const char* Description;
    std::array<const char*, 8> Values;
};

const SheetFields SheetA{
    "Memo72", {"Memo74", "Memo76", "Memo80", "Memo78", "Memo82", "Memo84", "Memo86", "Memo88"}};
const SheetFields SheetG{
    "Memo133",
    {"Memo135", "Memo137", "Memo141", "Memo139", "Memo143", "Memo145", "Memo147", "Memo149"}};
const SheetFields SheetB{
    "Memo13", {"Memo15", "Memo17", "Memo21", "Memo19", "Memo23", "Memo25", "Memo27", "Memo29"}};
const SheetFields SheetC{
    "Memo125",
    {"Memo106", "Memo108", "Memo112", "Memo110", "Memo114", "Memo116", "Memo118", "Memo120"}};

// The label and value fields of the three parameter rows of a type B sheet.
const std::array<std::pair<const char*, const char*>, 3> ParameterFields = {
    {{"Memo34", "Memo35"}, {"Memo36", "Memo37"}, {"Memo38", "Memo39"}}};

// Distribution names of the source sheets.
QString SheetDistribution(DistKind kind)
{
    switch (kind) {
    case DistKind::Normal:
        return T("Нормальний", "Нормальное");
    case DistKind::Triangular:
        return T("Трикутний", "Треугольное");
    case DistKind::UShaped:
        return T("U-подібний", "U-Подобное");
    case DistKind::Trapezoidal:
        return T("Трапецієвидний", "Трапециоподобное");
    case DistKind::Uniform:
        return T("Рівномірний", "Равномерное");
    case DistKind::Student:
        return T("Розподіл Ст'юдента", "Распределение Стюдента");
    case DistKind::None:
        break;
    }
    return {};
}

// The budget names two type B distributions differently from the sheets.
QString BudgetDistribution(DistKind kind)
{
    if (kind == DistKind::UShaped)
        return T("U-розподіл", " U-Распределение");
    if (kind == DistKind::Trapezoidal)
        return T("Трапецеподібний", "Трапециоподобное");
    return SheetDistribution(kind);
}

DistKind DistributionOf(const SourceRef& s)
{
    if (s.Kind == SourceKind::B)
        return static_cast<const TypeBSource&>(*s.Record).Distribution;
    if (s.Kind == SourceKind::C)
        return s.Nested->OutDistribution;
    return DistKind::Normal;
}

// Fields whose Ukrainian text the template carries and the program replaces in Russian.
const std::vector<std::pair<const char*, const char*>>& RussianTexts()
{
    static const std::vector<std::pair<const char*, const char*>> texts = [] {
        std::vector<std::pair<const char*, const char*>> t = {
            {"Memo4", "Отчет об оценке неопределенности измерения"},
            {"Memo12", "Отчет составил______________________________"},
            {"Memo5", "Описание оценивания, описание метода:"},
            {"Memo8", "Описание математической модели измерения:"},
            {"Memo6", "Математическая модель измерения:"},
            {"Memo28", "Отчет об оценке неопределенности измерения"},
            {"Memo30", "№ наблюдения"},
            {"Memo31", "Результат"},
            {"Memo150", "№ наблюдения"},
            {"Memo151", "Результат"},
            {"Memo87", "Результаты калибровки"},
            {"Memo59", "Матрица корреляции источников неопределенности"},
            {"Memo661", "Бюджет неопределенности"},
            {"Memo671", "Величина"},
            {"Memo681", "Приписанное значение"},
            {"Memo69", "Станд. неопределенность"},
            {"Memo70", "Распределение вероятностей"},
            {"Memo71", "Степень свободы"},
            {"Memo73", "Коэффициент чувствительности"},
            {"Memo75", "Вклад в неопр."},
            {"Memo77", "Процентный вклад, %"},
            {"Memo50", "Относительная стандартная суммарная неопределенность: "},
            {"Memo672", "Расширенная неопределенность: "},
            {"Memo81", "Относительная расширенная неопределенность: "},
            {"Memo83", "Результат: "},
            {"Memo85", "Оцененное приписанное значение: "},
            {"Memo521", "Диаграмма Парето вкладов источников(составляющих) неопределенности в "
                        "суммарную неопределенность"},
        };
        const char* rowLabels[8] = {"Переменная",
                                    "Тип оценивания",
                                    "Распределение вероятности",
                                    "Приписанное значение",
                                    "Стандартная неопределенность",
                                    "Коэффициент чувствительности",
                                    "Вклад в неопределенность",
                                    "Вклад в процентах "};
        // Per sheet page: the description label, then the labels of rows 1 to 8.
        const std::array<std::array<const char*, 9>, 4> sheetLabels = {{
            {"Memo381", "Memo40", "Memo41", "Memo42", "Memo43", "Memo44", "Memo45", "Memo46",
             "Memo47"},
            {"Memo192", "Memo211", "Memo22", "Memo231", "Memo24", "Memo251", "Memo26", "Memo271",
             "Memo301"},
            {"Memo194", "Memo98", "Memo99", "Memo100", "Memo101", "Memo102", "Memo103", "Memo104",
             "Memo105"},
            {"Memo124", "Memo126", "Memo127", "Memo128", "Memo129", "Memo130", "Memo131", "Memo132",
             "Memo134"},
        }};
        for (const auto& page : sheetLabels) {
            t.push_back({page[0], "Описание источника (составляющей) неопределенности:"});
            for (int row = 0; row < 8; ++row)
                t.push_back({page[row + 1], rowLabels[row]});
        }
        return t;
    }();
    return texts;
}

} // namespace

EvaluationReport::EvaluationReport(const Evaluation& eval, bool ukrainian,
                                     const NumberFormat& format, QImage formula, QImage pareto)
    : Eval_(eval), Ukrainian_(ukrainian), Format_(format), FormulaPicture_(std::move(formula)),
      ParetoPicture_(std::move(pareto)), Sources_(GlobalSources(eval)),
      ContributionSum_(SumOfContributions(eval))
{
    ConnectHandlers();
}

QString EvaluationReport::DefaultTemplatePath()
{
    return DataFilePath("data_report1.xml");
}

void EvaluationReport::Prepare(const QString& templatePath)
{
    LanguageScope language(Ukrainian_);
    MasterIndex = 0;
    CorrelationGrid_ = MakeCorrelationGrid();
    if (!frReport1.LoadFromFile(templatePath))
        throw TolvantaError(T("Не знайдено шаблон звіту \"%1\".", "Не найден шаблон отчета \"%1\".")
                                .arg(templatePath)
                                .toStdString());
    if (frReport1.PageCount() < LayoutPages)
        throw TolvantaError(T("У шаблоні звіту \"%1\" менше восьми сторінок.",
                              "В шаблоне отчета \"%1\" меньше восьми страниц.")
                                .arg(templatePath)
                                .toStdString());
    Fill();
    frReport1.PrepareReport();
}

void EvaluationReport::Fill()
{
    SetPictures();
    SetTexts();
    SetNotes();
    HidePages();
    if (!Ukrainian_)
        SetRussianTexts();
}

ReportMemo& EvaluationReport::Memo(const QString& name)
{
    return Field<ReportMemo>(name);
}

template <class ReportField> ReportField& EvaluationReport::Field(const QString& name)
{
    ReportField* field = frReport1.Find<ReportField>(name);
    if (!field)
        throw TolvantaError(
            T("У шаблоні звіту немає поля \"%1\".", "В шаблоне отчета нет поля \"%1\".")
                .arg(name)
                .toStdString());
    return *field;
}

QString EvaluationReport::F(double x) const
{
    return FromCp1251(FormatValue(x, Format_));
}

// General format with up to 15 significant digits, the locale's decimal separator.
QString EvaluationReport::G(double x) const
{
    NumberFormat general{0, 15, 0, Format_.DecimalSeparator, Format_.ThousandSeparator};
    return FromCp1251(FormatValue(x, general));
}

// The source's share of the sum of contributions in percent, to the nearest 0.001 with
// halves to even. All shares are 0 when every contribution is 0.
QString EvaluationReport::Pct(const SourceRef& source) const
{
    if (ContributionSum_ == 0)
        return G(0);
    double percent = 100 * Contribution(source) / ContributionSum_;
    return G(std::nearbyint(percent * 1000) / 1000);
}

const SourceRef& EvaluationReport::Source(SourceKind kind, int i) const
{
    return Sources_.at(GlobalIndex(Eval_, kind, i));
}

// The equation into its field, the chart at its own size.
// The chart arrives as an image in memory; no file is written beside the program.
void EvaluationReport::SetPictures()
{
    Field<ReportPicture>("Formula").SetImage(FormulaPicture_);
    auto& chart = Field<ReportPicture>("Picture1");
    if (ParetoPicture_.isNull())
        return;
    QSizeF size = ParetoPicture_.deviceIndependentSize();
    chart.SetSize(size.width(), size.height());
    chart.SetImage(ParetoPicture_);
}

// User texts and the results; all are set as plain text, never evaluated.
void EvaluationReport::SetTexts()
{
    Budget budget = BuildBudget(Eval_, Format_);
    BudgetResults results = BuildResults(Eval_, Format_);
    QString k = QString::fromUtf8(results.CoverageFactor);
    QString u = QString::fromUtf8(results.StdUncert);
    QString expanded = QString::fromUtf8(results.ExpandedUncert);
    Memo("Memo7").SetText(FromCp1251(Eval_.Description));
    Memo("Memo9").SetText(FromCp1251(Eval_.ModelDescription));
    Memo("Memo51").SetText(FromCp1251(Eval_.OutName));
    Memo("Memo52").SetText(QString::fromUtf8(budget.Rows.back()[1]));
    Memo("Memo54").SetText(u);
    Memo("Memo57").SetText(k + " * " + u + " = " + expanded);
    Memo("Memo159").SetText(QString::fromUtf8(results.RelativeStdUncert));
    Memo("Memo160").SetText(QString::fromUtf8(results.RelativeExpandedUncert));
    Memo("Memo67").SetText(F(Eval_.Value) + " +/- " + expanded);
    Memo("Memo68").SetText("( k=" + k + ", p=" + G(Eval_.Confidence) + ")");
}

// The notes: the coverage sentence with the level of confidence, and the degrees of freedom
// when the results panel shows them.
void EvaluationReport::SetNotes()
{
    BudgetResults results = BuildResults(Eval_, Format_);
    ReportMemo& notes = Memo("Memo95");
    notes.Clear();
    notes.Add(T("Де k - ", "Где k - ") + QString::fromUtf8(results.DistributionSentence) +
              T(" із рівнем довіри ", " с уровнем доверия ") + G(Eval_.Confidence * 100) + " %.");
    if (results.EffDegFree)
        notes.Add(T("Степені свободи результату: ", "Степени свободы результата: ") +
                  QString::fromUtf8(*results.EffDegFree));
}

// The sheet pages of the kinds the evaluation has no source of are left out.
void EvaluationReport::HidePages()
{
    frReport1.Page(1).Visible = Eval_.CountA() >= 1;
    frReport1.Page(2).Visible = Eval_.CountG() >= 1;
    frReport1.Page(3).Visible = Eval_.CountB() >= 1;
    frReport1.Page(4).Visible = Eval_.CountC() >= 1;
}

void EvaluationReport::SetRussianTexts()
{
    for (const auto& [name, text] : RussianTexts())
        Memo(name).SetText(QString::fromUtf8(text));
}

void EvaluationReport::ConnectHandlers()
{
    frUserDataset1.OnFirst = [this] { frUserDataset1First(); };
    frUserDataset1.OnNext = [this] { frUserDataset1Next(); };
    frUserDataset1.OnCheckEOF = [this](bool& eof) { frUserDataset1CheckEOF(eof); };
    frUserDataset2.OnFirst = [this] { frUserDataset2First(); };
    frUserDataset2.OnNext = [this] { frUserDataset2Next(); };
    frUserDataset2.OnCheckEOF = [this](bool& eof) { frUserDataset2CheckEOF(eof); };
    frUserDataset3.OnFirst = [this] { frUserDataset3First(); };
    frUserDataset3.OnNext = [this] { frUserDataset3Next(); };
    frUserDataset3.OnCheckEOF = [this](bool& eof) { frUserDataset3CheckEOF(eof); };
    frUserDataset4.OnFirst = [this] { frUserDataset4First(); };
    frUserDataset4.OnNext = [this] { frUserDataset4Next(); };
    frUserDataset4.OnCheckEOF = [this](bool& eof) { frUserDataset4CheckEOF(eof); };
    frUserDataset6.OnFirst = [this] { frUserDataset6First(); };
    frUserDataset6.OnNext = [this] { frUserDataset6Next(); };
    frUserDataset6.OnCheckEOF = [this](bool& eof) { frUserDataset6CheckEOF(eof); };
    frUserDataset7.OnFirst = [this] { frUserDataset7First(); };
    frUserDataset7.OnNext = [this] { frUserDataset7Next(); };
    frUserDataset7.OnCheckEOF = [this](bool& eof) { frUserDataset7CheckEOF(eof); };
    frUserDataset8.OnFirst = [this] { frUserDataset8First(); };
    frUserDataset8.OnNext = [this] { frUserDataset8Next(); };
    frUserDataset8.OnCheckEOF = [this](bool& eof) { frUserDataset8CheckEOF(eof); };
    frUserDataset9.OnFirst = [this] { frUserDataset9First(); };
    frUserDataset9.OnNext = [this] { frUserDataset9Next(); };
    frUserDataset9.OnCheckEOF = [this](bool& eof) { frUserDataset9CheckEOF(eof); };
    for (ReportDataset* dataset :
         {&frUserDataset1, &frUserDataset2, &frUserDataset3, &frUserDataset4, &frUserDataset5,
          &frUserDataset6, &frUserDataset7, &frUserDataset8, &frUserDataset9})
        frReport1.AddDataset(*dataset);
    frReport1.OnGetValue = [this](const QString& name, QString& value) {
        frReport1GetValue(name, value);
    };
    frReport1.OnBeforePrint = [this](ReportCrossTab& table) { frReport1BeforePrint(table); };
}

// The data sources: the first and the next handler fill the fields of the current record
// while there is one; the end test compares the record number with the count.

int EvaluationReport::ObservationCount() const
{
    if (MasterIndex >= Eval_.CountA())
        return 0;
    const TypeASource& a = *Eval_.SourcesA[MasterIndex];
    return std::min(a.ObsCount, int(a.Obs.size()));
}

int EvaluationReport::SampleCount() const
{
    if (MasterIndex >= Eval_.CountG())
        return 0;
    const CalibrationSource& g = *Eval_.SourcesG[MasterIndex];
    return std::min(g.SampleCount, int(g.Sample.size()));
}

int EvaluationReport::CorrelationCellCount() const
{
    int columns = int(CorrelationGrid_.size());
    return columns * (columns ? int(CorrelationGrid_.front().size()) : 0);
}

void EvaluationReport::FillRecord(const ReportDataset& dataset, int count,
                                   void (EvaluationReport::*fill)(int))
{
    if (dataset.RecNo < count)
        (this->*fill)(dataset.RecNo);
}

void EvaluationReport::frUserDataset1First()
{
    FillRecord(frUserDataset1, Eval_.CountB(), &EvaluationReport::FillTypeB);
}
void EvaluationReport::frUserDataset1Next()
{
    FillRecord(frUserDataset1, Eval_.CountB(), &EvaluationReport::FillTypeB);
}
void EvaluationReport::frUserDataset1CheckEOF(bool& eof)
{
    eof = frUserDataset1.RecNo >= Eval_.CountB();
}

void EvaluationReport::frUserDataset2First()
{
    FillRecord(frUserDataset2, Eval_.CountAll(), &EvaluationReport::FillBudgetRow);
}
void EvaluationReport::frUserDataset2Next()
{
    FillRecord(frUserDataset2, Eval_.CountAll(), &EvaluationReport::FillBudgetRow);
}
void EvaluationReport::frUserDataset2CheckEOF(bool& eof)
{
    eof = frUserDataset2.RecNo >= Eval_.CountAll();
}

void EvaluationReport::frUserDataset3First()
{
    FillRecord(frUserDataset3, Eval_.CountA(), &EvaluationReport::FillTypeA);
}
void EvaluationReport::frUserDataset3Next()
{
    FillRecord(frUserDataset3, Eval_.CountA(), &EvaluationReport::FillTypeA);
}
void EvaluationReport::frUserDataset3CheckEOF(bool& eof)
{
    eof = frUserDataset3.RecNo >= Eval_.CountA();
}

void EvaluationReport::frUserDataset4First()
{
    FillRecord(frUserDataset4, ObservationCount(), &EvaluationReport::FillObservation);
}
void EvaluationReport::frUserDataset4Next()
{
    FillRecord(frUserDataset4, ObservationCount(), &EvaluationReport::FillObservation);
}
void EvaluationReport::frUserDataset4CheckEOF(bool& eof)
{
    eof = frUserDataset4.RecNo >= ObservationCount();
}

void EvaluationReport::frUserDataset6First()
{
    FillRecord(frUserDataset6, Eval_.CountC(), &EvaluationReport::FillComputed);
}
void EvaluationReport::frUserDataset6Next()
{
    FillRecord(frUserDataset6, Eval_.CountC(), &EvaluationReport::FillComputed);
}
void EvaluationReport::frUserDataset6CheckEOF(bool& eof)
{
    eof = frUserDataset6.RecNo >= Eval_.CountC();
}

void EvaluationReport::frUserDataset7First()
{
    FillRecord(frUserDataset7, CorrelationCellCount(), &EvaluationReport::FillCorrelationCell);
}
void EvaluationReport::frUserDataset7Next()
{
    FillRecord(frUserDataset7, CorrelationCellCount(), &EvaluationReport::FillCorrelationCell);
}
void EvaluationReport::frUserDataset7CheckEOF(bool& eof)
{
    eof = frUserDataset7.RecNo >= CorrelationCellCount();
}

void EvaluationReport::frUserDataset8First()
{
    FillRecord(frUserDataset8, Eval_.CountG(), &EvaluationReport::FillCalibration);
}
void EvaluationReport::frUserDataset8Next()
{
    FillRecord(frUserDataset8, Eval_.CountG(), &EvaluationReport::FillCalibration);
}
void EvaluationReport::frUserDataset8CheckEOF(bool& eof)
{
    eof = frUserDataset8.RecNo >= Eval_.CountG();
}

void EvaluationReport::frUserDataset9First()
{
    FillRecord(frUserDataset9, SampleCount(), &EvaluationReport::FillSample);
}
void EvaluationReport::frUserDataset9Next()
{
    FillRecord(frUserDataset9, SampleCount(), &EvaluationReport::FillSample);
}
void EvaluationReport::frUserDataset9CheckEOF(bool& eof)
{
    eof = frUserDataset9.RecNo >= SampleCount();
}

void EvaluationReport::FillSheet(const char* description, const std::array<const char*, 8>& values,
                                  const SourceRef& s, const QString& kind,
                                  const QString& distribution)
{
    QString unit = "  " + FromCp1251(s.Unit());
    QString texts[8] = {FromCp1251(s.Name()),
                        kind,
                        distribution,
                        F(s.Value()) + unit,
                        F(s.StdUncert()) + unit,
                        F(s.SensCoef()),
                        F(Contribution(s)) + "  " + FromCp1251(Eval_.OutUnit),
                        Pct(s) + " %"};
    Memo(description).SetText(FromCp1251(s.Description()));
    for (int row = 0; row < 8; ++row)
        Memo(values[row]).SetText(texts[row]);
}

void EvaluationReport::FillTypeA(int i)
{
    MasterIndex = i;
    const SourceRef& s = Source(SourceKind::A, i);
    FillSheet(SheetA.Description, SheetA.Values, s, "Тип A", SheetDistribution(DistKind::Normal));
    Memo("Memo31").SetText(T("  Значення, ", "  Значение, ") + FromCp1251(s.Unit()));
}

void EvaluationReport::FillCalibration(int i)
{
    MasterIndex = i;
    const SourceRef& s = Source(SourceKind::G, i);
    FillSheet(SheetG.Description, SheetG.Values, s, T("Калібрувальна", "Калибровочная"),
              SheetDistribution(DistKind::Normal));
    Memo("Memo151").SetText(T("  Значення, ", "  Значение, ") + FromCp1251(s.Unit()));
}

void EvaluationReport::FillComputed(int i)
{
    const SourceRef& s = Source(SourceKind::C, i);
    FillSheet(SheetC.Description, SheetC.Values, s, T("обчислюється", "Вычисляется"),
              SheetDistribution(s.Nested->OutDistribution));
}

void EvaluationReport::FillTypeB(int i)
{
    const SourceRef& s = Source(SourceKind::B, i);
    const auto& b = static_cast<const TypeBSource&>(*s.Record);
    FillSheet(SheetB.Description, SheetB.Values, s, "Тип B", SheetDistribution(b.Distribution));
    QString unit = "  " + FromCp1251(b.Unit);
    bool centre = b.CentreForm;
    std::array<std::pair<QString, QString>, 3> rows;
    switch (b.Distribution) {
    case DistKind::Normal:
        rows = {{{T("Ймовірність:", "Вероятность:"), G(b.Param3)},
                 {centre ? T("Центр інтервалу:", "Центр интервала:")
                         : T("Верхня межа:", "Верхняя граница:"),
                  G(b.Param1) + unit},
                 {centre ? T("Півширина інтервалу:", "Полуширина интервала:")
                         : T("Нижня межа:", "Нижняя граница:"),
                  G(b.Param2) + unit}}};
        break;
    case DistKind::Triangular:
    case DistKind::Uniform:
        rows = {{{centre ? T("Центр інтервалу:", "Центр интервала:")
                         : T("Верхня межа інтервалу:", "Верхняя граница интервала:"),
                  G(b.Param1) + unit},
                 {centre ? T("Півширина інтервалу:", "Полуширина интервала:")
                         : T("Нижня межа інтервалу:", "Нижняя граница интервала:"),
                  G(b.Param2) + unit},
                 {}}};
        break;
    case DistKind::UShaped:
        rows = {{{T("Підсилення (A):", "Усиление (A):"), G(b.Param3)}, {}, {}}};
        break;
    case DistKind::Trapezoidal:
        rows = {{{T("Центр інтервалу:", "Центр интервала:"), G(b.Param3) + unit},
                 {"a1:", G(b.Param1) + unit},
                 {"a2:", G(b.Param2) + unit}}};
        break;
    case DistKind::Student:
    case DistKind::None:
        break;
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        Memo(ParameterFields[row].first).SetText(rows[row].first);
        Memo(ParameterFields[row].second).SetText(rows[row].second);
    }
}

void EvaluationReport::FillBudgetRow(int r)
{
    const SourceRef& s = Sources_.at(r);
    QString unit = "  " + FromCp1251(s.Unit());
    std::optional<std::int32_t> degFree = SourceDegFree(s);
    Memo("Memo60").SetText(FromCp1251(s.Name()));
    Memo("Memo61").SetText(F(s.Value()) + unit);
    Memo("Memo62").SetText(F(s.StdUncert()) + unit);
    Memo("Memo63").SetText(BudgetDistribution(DistributionOf(s)));
    Memo("Memo96").SetText(degFree ? QString::number(*degFree) : QString::fromUtf8(InfinityText()));
    Memo("Memo64").SetText(F(s.SensCoef()));
    Memo("Memo65").SetText(F(Contribution(s)) + "  " + FromCp1251(Eval_.OutUnit));
    Memo("Memo66").SetText(Pct(s));
}

void EvaluationReport::FillObservation(int r)
{
    Memo("Memo32").SetText(QString::number(r + 1));
    Memo("Memo33").SetText(G(Eval_.SourcesA[MasterIndex]->Obs[r]));
}

void EvaluationReport::FillSample(int r)
{
    Memo("Memo152").SetText(QString::number(r + 1));
    Memo("Memo153").SetText(G(Eval_.SourcesG[MasterIndex]->Sample[r]));
}

// Record k is the grid cell in column k div C and row k mod C.
void EvaluationReport::FillCorrelationCell(int k)
{
    int columns = int(CorrelationGrid_.size());
    Memo("Memo128").SetText(CorrelationGrid_[k / columns][k % columns]);
}

void EvaluationReport::frReport1GetValue(const QString& name, QString& value) const
{
    if (name == "Title")
        value = T("Звіт з оцінки невизначеності", "Отчет об оценке неопределенности");
    else if (name == "Sign")
        value = T("Підпис виконавця:", "Подпись исполнителя:");
    else if (name == "Page_R")
        value = T("Сторінка", "Страница");
    else if (name == "Page_F")
        value = T("із", "из");
    else if (name == "LabInfo")
        value = T("Вимірювальна лабораторія", "Измерительная лаборатория");
    else if (name == "SLabInfo")
        value = T("ВЛ", "ИЛ");
    else if (name == "Aut")
        value = QString("%1 %2. ").arg(kProductName, kVersion) +
                T("Автори: Tolvanta developers", "Авторы: Tolvanta developers");
}

// Both tables are grids copied column by column: grid column c becomes table row c + 1.
void EvaluationReport::frReport1BeforePrint(ReportCrossTab& table) const
{
    std::vector<QStringList> grid;
    if (table.Name == "MatrKor")
        grid = CorrelationGrid_;
    else if (table.Name == "ColMatr" && Eval_.CountG() > 0)
        grid = CalibrationGrid(*Eval_.SourcesG.back());
    for (size_t c = 0; c < grid.size(); ++c)
        for (int r = 0; r < grid[c].size(); ++r)
            table.AddValue(int(c) + 1, r + 1, grid[c][r]);
}

// The correlation grid as the correlation page shows it: names in row 0 and column 0,
// coefficient [i][j] in column i + 1, row j + 1.
std::vector<QStringList> EvaluationReport::MakeCorrelationGrid() const
{
    int n = int(Sources_.size());
    std::vector<QStringList> grid(n + 1, QStringList(n + 1, QString()));
    const DoubleMatrix& m = Eval_.Correlation;
    for (int i = 0; i < n; ++i) {
        grid[i + 1][0] = grid[0][i + 1] = FromCp1251(Sources_[i].Name());
        for (int j = 0; j < n; ++j)
            if (i < int(m.size()) && j < int(m[i].size()))
                grid[i + 1][j + 1] = G(m[i][j]);
    }
    return grid;
}

// The calibration data grid of a source: header row "Ст. зразки", 1 … M; then one row per
// standard with its reference value and its M responses.
std::vector<QStringList> EvaluationReport::CalibrationGrid(const CalibrationSource& source) const
{
    int m = source.RepeatCount, k = source.StandardCount;
    std::vector<QStringList> grid(m + 1, QStringList(k + 1, QString()));
    grid[0][0] = T("Ст. зразки", "Ст.образцы");
    for (int column = 0; column <= m; ++column) {
        if (column > 0)
            grid[column][0] = QString::number(column);
        for (int row = 0; row < k; ++row)
            if (column < int(source.CalibData.size()) && row < int(source.CalibData[column].size()))
                grid[column][row + 1] = G(source.CalibData[column][row]);
    }
    return grid;
}

} // namespace tolvanta
