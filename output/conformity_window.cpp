/*
 * Lets the user assess a calculated result against tolerance limits in a dialog. Start copies the
 * evaluation, shows the stored settings in the fields and, when settings were stored, assesses at
 * once. The Assess button does the same through onAssess, which reads and checks the fields, asks
 * the runner for Monte Carlo values when the settings use them, and shows the result lines and the
 * chart. The combo boxes' item order is the order of the model's enums, so an index converts to an
 * enum value by a plain cast both ways. The last settings, assessment and measured result are kept
 * so that a language change can redraw the results.
 */
#include "output/conformity_window.h"

#include "model/conformity/texts.h"
#include "model/errors.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/number_format.h"
#include "output/chart_picture.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tolvanta {

using namespace conformity;

namespace {

// The process choices of the window, in the order of its list.
enum class ProcessChoice { None, Normal, Centred, Gamma, MonteCarlo };

const QColor kDensityColor(0x1f, 0x4e, 0x96);
const QColor kToleranceColor(0xc0, 0x20, 0x20);
const QColor kAcceptanceColor(0x2e, 0x8b, 0x3a);
const QColor kValueColor(0x55, 0x55, 0x55);

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// An empty or blank field reads as nullopt, not as zero. Other text goes to StrToValue, and any
// ConvertError from it reaches ReadSettings, which catches it to report the field.
std::optional<double> Typed(const QLineEdit& field)
{
    const QString text = field.text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return StrToValue(text.toStdString());
}

// The inverse of Typed for display: nullopt shows as an empty field, so a setting left unset comes
// back unset when the field is read again.
QString Shown(const std::optional<double>& x)
{
    return x ? Text(ShortestNumber(*x)) : QString();
}

// A vertical line across the chart at x, named for the legend (the first of a pair only).
QLineSeries* Marker(double x, double height, const QColor& color, Qt::PenStyle style,
                    const QString& name)
{
    // Two points, from 0 up to height, make the vertical line. FillChart passes the top of its y
    // axis, so the line spans the whole plot.
    auto* series = new QLineSeries;
    series->append(x, 0);
    series->append(x, height);
    QPen pen(color, 2);
    pen.setStyle(style);
    series->setPen(pen);
    series->setName(name);
    return series;
}

} // namespace

ConformityWindow::ConformityWindow(MonteCarloRunner runner, QWidget* parent)
    : QDialog(parent), m_runner(std::move(runner))
{
    setObjectName("conformityWindow");
    setWindowTitle(tr("Оцінювання відповідності"));
    CreateFields();
}

void ConformityWindow::CreateFields()
{
    // The line edits and lists are children of the dialog, so Qt deletes them with it.
    auto edit = [this](const char* name, const QString& placeholder = {}) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setPlaceholderText(placeholder);
        return field;
    };
    auto choice = [this](const char* name, const QStringList& items) {
        auto* list = new QComboBox(this);
        list->setObjectName(name);
        list->addItems(items);
        return list;
    };
    m_result = new QLabel(this);
    m_result->setObjectName("measuredResult");
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_lower = edit("lowerLimit", tr("немає"));
    m_upper = edit("upperLimit", tr("немає"));
    auto* limitsBox = new QGroupBox(tr("Межі допуску"), this);
    auto* limits = new QFormLayout(limitsBox);
    limits->addRow(tr("Нижня межа T_L:"), m_lower);
    limits->addRow(tr("Верхня межа T_U:"), m_upper);

    // The item order of m_method, m_rule and m_process is the order of Method, Rule and
    // ProcessChoice. ShowSettings and ReadSettings convert between index and enum by casting, so
    // adding or moving an item means changing the matching enum in the same way.
    m_method = choice("method", {tr("нормальний розподіл N(y, u)"),
                                 tr("розподіл Стьюдента t(ν_eff) з масштабом u"),
                                 tr("частка значень Монте-Карло")});
    m_rule = choice("rule", {tr("просте приймання"), tr("приймання із захисною смугою"),
                             tr("небінарне правило (ILAC-G8)")});
    // Index 0 is a factor of U (Guard.IsFactor true) and index 1 an absolute width. ShowSettings
    // and ReadSettings both rely on that pairing.
    m_guardKind = choice("guardKind", {tr("w = r·U, r ="), tr("w =")});
    m_guard = edit("guard");
    auto* guardRow = new QHBoxLayout;
    guardRow->addWidget(m_guardKind);
    guardRow->addWidget(m_guard, 1);
    m_required = edit("requiredProbability", tr("не задано"));
    auto* decisionBox = new QGroupBox(tr("Рішення"), this);
    auto* decision = new QFormLayout(decisionBox);
    decision->addRow(tr("Імовірність відповідності:"), m_method);
    decision->addRow(tr("Правило прийняття рішення:"), m_rule);
    decision->addRow(tr("Захисна смуга:"), guardRow);
    decision->addRow(tr("Потрібна імовірність p_c:"), m_required);

    m_process = choice("process", {tr("немає"), tr("нормальний: середнє і стандартне відхилення"),
                                   tr("нормальний, центрований: імовірність у допуску"),
                                   tr("гамма: середнє і стандартне відхилення"),
                                   tr("значення Монте-Карло моделі")});
    m_processMean = edit("processMean");
    m_processSd = edit("processSd");
    m_itp = edit("inTolerance");
    m_measurementU = edit("measurementU", tr("u результату"));
    m_targetPfa = edit("targetPfa", tr("не задано"));
    auto* processBox = new QGroupBox(tr("Глобальні ризики"), this);
    auto* process = new QFormLayout(processBox);
    process->addRow(tr("Розподіл процесу:"), m_process);
    process->addRow(tr("Середнє:"), m_processMean);
    process->addRow(tr("Стандартне відхилення:"), m_processSd);
    process->addRow(tr("Імовірність у допуску:"), m_itp);
    process->addRow(tr("Невизначеність вимірювання u_m:"), m_measurementU);
    process->addRow(tr("Цільова PFA:"), m_targetPfa);

    m_assessButton = new QPushButton(tr("Оцінити"), this);
    m_assessButton->setObjectName("assessButton");
    m_assessButton->setDefault(true);
    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_assessButton);
    buttons->addWidget(m_closeButton);

    auto* inputs = new QVBoxLayout;
    inputs->addWidget(limitsBox);
    inputs->addWidget(decisionBox);
    inputs->addWidget(processBox);
    inputs->addStretch(1);

    m_results = new QPlainTextEdit(this);
    m_results->setObjectName("results");
    m_results->setReadOnly(true);
    m_results->setMinimumWidth(430);
    // The chart is created without a parent and shown by the view. ShowResults swaps in a new
    // chart for each assessment.
    m_chart = new QChart;
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName("chart");
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(430, 260);
    auto* outputs = new QVBoxLayout;
    outputs->addWidget(m_results, 1);
    outputs->addWidget(m_chartView, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs);
    columns->addLayout(outputs, 1);
    // Caps the width of the input boxes, so extra window width goes to the results and chart
    // column, the only one given stretch 1.
    for (QGroupBox* box : {limitsBox, decisionBox, processBox})
        box->setMaximumWidth(470);
    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->addWidget(m_result);
    layout->addLayout(columns, 1);
    // The buttons stay below whatever the screen makes scroll.
    buttons->setContentsMargins(9, 0, 9, 9);
    // The static_cast assumes that the dialog's own layout is a QBoxLayout by this point. Buttons
    // added there sit outside the scrolled contents.
    static_cast<QBoxLayout*>(this->layout())->addLayout(buttons);

    // Only the rule and the process change which fields are enabled; the method list enables
    // nothing.
    for (QComboBox* list : {m_rule, m_process})
        connect(list, &QComboBox::currentIndexChanged, this, &ConformityWindow::EnableFields);
    connect(m_assessButton, &QPushButton::clicked, this, &ConformityWindow::onAssess);
    connect(m_closeButton, &QPushButton::clicked, this, &ConformityWindow::accept);
    ResizeToScreen(*this, {1180, 680});
}

void ConformityWindow::Start(const Evaluation& calculated,
                             const std::optional<conformity::Settings>& stored)
{
    // The copy is what onAssess assesses and what the runner receives, so later edits in the main
    // window do not reach an assessment already open.
    m_evaluation = calculated;
    // Clearing both means that Assessed returns nullopt until an assessment succeeds after this
    // Start, and that a language change before then redraws nothing.
    m_assessed.reset();
    m_assessment.reset();
    // Fields the window has no edit for keep their stored values through m_base; with nothing
    // stored, the defaults apply.
    m_base = stored.value_or(conformity::Settings{});
    const Measured m = MeasuredOf(calculated);
    const NumberFormat format = CurrentOutFormat();
    const QString unit = FromUtf8(calculated.OutUnit);
    auto quantity = [&](double x) {
        const QString number = Text(FormatValue(x, format));
        return unit.isEmpty() ? number : number + " " + unit;
    };
    // ν_eff is shown with one decimal, or as ∞ when the degrees of freedom are infinite; the other
    // values use the current output format with the unit appended.
    m_result->setText(
        QString("%1 = %2;  u = %3;  U = %4 (k = %5);  ν_eff = %6")
            .arg(FromUtf8(calculated.OutName), quantity(m.Value), quantity(m.StdUncert),
                 quantity(m.ExpandedUncert), Text(FormatValue(calculated.CoverageFactor, format)),
                 std::isinf(m.DegreesOfFreedom) ? QString("∞")
                                                : QString::number(m.DegreesOfFreedom, 'f', 1)));
    ShowSettings(m_base);
    m_results->clear();
    // Series and axes are removed so that the previous evaluation's chart does not stay beside the
    // new result.
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes())
        m_chart->removeAxis(axis);
    // Stored settings are assessed at once, which may start a Monte Carlo run before the dialog
    // appears. With nothing stored, the window opens with empty results.
    if (stored)
        onAssess();
}

void ConformityWindow::ShowSettings(const conformity::Settings& s)
{
    m_lower->setText(Shown(s.Tolerance.Lower));
    m_upper->setText(Shown(s.Tolerance.Upper));
    m_method->setCurrentIndex(int(s.ProbabilityMethod));
    m_rule->setCurrentIndex(int(s.DecisionRule));
    m_guardKind->setCurrentIndex(s.Guard.IsFactor ? 0 : 1);
    m_guard->setText(Text(ShortestNumber(s.Guard.Value)));
    m_required->setText(Shown(s.Required));
    // A normal process with an in-tolerance probability is the centred choice. ReadSettings maps
    // both normal entries back to ProcessKind::Normal, and only the centred one leaves Itp set,
    // because m_itp is read only while it is enabled.
    ProcessChoice process = ProcessChoice::None;
    switch (s.Process) {
    case ProcessKind::Normal:
        process = s.Itp ? ProcessChoice::Centred : ProcessChoice::Normal;
        break;
    case ProcessKind::Gamma:
        process = ProcessChoice::Gamma;
        break;
    case ProcessKind::MonteCarlo:
        process = ProcessChoice::MonteCarlo;
        break;
    case ProcessKind::None:
        break;
    }
    m_process->setCurrentIndex(int(process));
    m_processMean->setText(Shown(s.ProcessMean));
    m_processSd->setText(Shown(s.ProcessSd));
    m_itp->setText(Shown(s.Itp));
    m_measurementU->setText(Shown(s.MeasurementU));
    m_targetPfa->setText(Shown(s.TargetPfa));
    // setCurrentIndex emits currentIndexChanged only when the index actually changes, so this call
    // also covers lists that already had the restored index.
    EnableFields();
}

void ConformityWindow::EnableFields()
{
    // The guard fields are live only under the guarded rule, and ReadSettings treats a disabled
    // field as unset.
    m_guardKind->setEnabled(m_rule->currentIndex() == int(Rule::Guarded));
    m_guard->setEnabled(m_rule->currentIndex() == int(Rule::Guarded));
    const auto process = ProcessChoice(m_process->currentIndex());
    // The mean and standard deviation apply to the normal and gamma choices, and the in-tolerance
    // probability only to the centred normal. u_m and the target PFA apply to any process.
    const bool moments = process == ProcessChoice::Normal || process == ProcessChoice::Gamma;
    m_processMean->setEnabled(moments);
    m_processSd->setEnabled(moments);
    m_itp->setEnabled(process == ProcessChoice::Centred);
    for (QLineEdit* field : {m_measurementU, m_targetPfa})
        field->setEnabled(process != ProcessChoice::None);
}

// Captions match the field labels, so a problem message names what the user sees. Trials and
// StdUncert have no field of their own, and both fall through to the standard uncertainty caption.
QString ConformityWindow::CaptionOf(Field field)
{
    switch (field) {
    case Field::Tolerance:
        return tr("Межі допуску");
    case Field::Required:
        return tr("Потрібна імовірність p_c");
    case Field::Process:
        return tr("Розподіл процесу");
    case Field::Itp:
        return tr("Імовірність у допуску");
    case Field::TargetPfa:
        return tr("Цільова PFA");
    case Field::ProcessMean:
        return tr("Середнє");
    case Field::ProcessSd:
        return tr("Стандартне відхилення");
    case Field::MeasurementU:
        return tr("Невизначеність вимірювання u_m");
    case Field::Acceptance:
        return tr("Межі приймання");
    case Field::Guard:
        return tr("Захисна смуга");
    case Field::Trials:
    case Field::StdUncert:
        break;
    }
    return tr("Стандартна невизначеність");
}

QLineEdit* ConformityWindow::FieldOf(Field field) const
{
    switch (field) {
    case Field::Tolerance:
        // A tolerance problem focuses the lower limit, or the upper one when the lower is blank.
        // Fields without an edit give nullptr, and the focus stays where it is.
        return m_lower->text().trimmed().isEmpty() ? m_upper : m_lower;
    case Field::Required:
        return m_required;
    case Field::Itp:
        return m_itp;
    case Field::TargetPfa:
        return m_targetPfa;
    case Field::ProcessMean:
        return m_processMean;
    case Field::ProcessSd:
        return m_processSd;
    case Field::MeasurementU:
        return m_measurementU;
    case Field::Guard:
        return m_guard;
    default:
        return nullptr;
    }
}

// Only the fields the choices use are read: a process field left filled in while no process
// is chosen is no error.
std::optional<conformity::Settings> ConformityWindow::ReadSettings()
{
    // Starting from m_base carries over the settings the window has no field for.
    conformity::Settings s = m_base;
    QLineEdit* reading = nullptr;
    // reading records the field being parsed, so a ConvertError can give that field focus. A
    // disabled field reads as unset, whatever text it holds.
    auto read = [&](QLineEdit* field) {
        reading = field;
        return field->isEnabled() ? Typed(*field) : std::nullopt;
    };
    try {
        s.Tolerance = {read(m_lower), read(m_upper)};
        s.ProbabilityMethod = Method(m_method->currentIndex());
        s.DecisionRule = Rule(m_rule->currentIndex());
        if (s.DecisionRule == Rule::Guarded)
            s.Guard = {m_guardKind->currentIndex() == 0, read(m_guard).value_or(1.0)};
        s.Required = read(m_required);
        const auto process = ProcessChoice(m_process->currentIndex());
        // Indexed by ProcessChoice. Both normal entries give ProcessKind::Normal and are told
        // apart only by whether Itp was read.
        static constexpr ProcessKind kKinds[] = {ProcessKind::None, ProcessKind::Normal,
                                                 ProcessKind::Normal, ProcessKind::Gamma,
                                                 ProcessKind::MonteCarlo};
        s.Process = kKinds[int(process)];
        s.ProcessMean = read(m_processMean);
        s.ProcessSd = read(m_processSd);
        s.Itp = read(m_itp);
        s.MeasurementU = read(m_measurementU);
        s.TargetPfa = read(m_targetPfa);
        if (s.Process == ProcessKind::None)
            s.Acceptance.reset(); // belongs to the global risks, gone with them
    } catch (const ConvertError& e) {
        ShowError(this, e);
        reading->setFocus();
        return std::nullopt;
    }
    if (s.TargetPfa)
        s.Acceptance.reset(); // the guard band found replaces given acceptance limits
    // Check receives the evaluation's standard uncertainty as well as the settings. Its problem is
    // shown with the caption of its field, and that field takes the focus.
    if (const auto problem = Check(s, m_evaluation.StdUncert)) {
        ShowMessage(this, Text(ProblemText(*problem, CaptionOf(problem->Where).toStdString(),
                                           UkrainianUi)));
        if (QLineEdit* field = FieldOf(problem->Where))
            field->setFocus();
        return std::nullopt;
    }
    return s;
}

void ConformityWindow::onAssess()
{
    const std::optional<conformity::Settings> settings = ReadSettings();
    if (!settings)
        return;
    Measured m = MeasuredOf(m_evaluation);
    // Only settings that use Monte Carlo start a run. A nullopt from the runner means the run was
    // stopped or failed and has already been reported, so nothing is shown or stored.
    if (settings->UsesMonteCarlo()) {
        std::optional<std::vector<double>> values = m_runner(m_evaluation, *settings);
        if (!values)
            return;
        m.McValues = std::move(*values);
    }
    // m_assessed is set only after a full assessment, so a refused read or a failed run leaves the
    // previous assessed settings for Run to return.
    const Assessment a = Assess(*settings, m);
    m_assessed = settings;
    // The values go on into m_measured through ShowResults, so their spare capacity is released
    // first.
    m.McValues.shrink_to_fit();
    ShowResults(*settings, a, m);
}

void ConformityWindow::ShowResults(const conformity::Settings& s, const Assessment& a,
                                   const Measured& m)
{
    m_assessment = a;
    m_measured = m;
    QStringList lines;
    const std::string unit = m_evaluation.OutUnit;
    // A line without a value is a heading and gets a blank line before it; other lines read
    // "caption: value".
    for (const Line& line : AssessmentLines(s, a, m, unit, CurrentOutFormat(), UkrainianUi))
        lines << (line.Value.empty() ? "\n" + Text(line.Caption)
                                     : Text(line.Caption) + ": " + Text(line.Value));
    m_results->setPlainText(lines.join("\n"));
    // The view is given the new chart before the old one is deleted, so it never shows a deleted
    // chart. QChartView::setChart releases ownership of the previous chart, so that chart has to
    // be deleted here.
    QChart* previous = m_chart;
    m_chart = new QChart;
    FillChart(*m_chart, s, a, m, Text(unit), UkrainianUi);
    m_chartView->setChart(m_chart);
    delete previous;
}

QString ConformityWindow::ResultsText() const
{
    return m_results->toPlainText();
}

void ConformityWindow::FillChart(QChart& chart, const conformity::Settings& s, const Assessment& a,
                                 const Measured& m, const QString& unit, bool ukrainian)
{
    // Without animation the chart is drawn in its final state at once, which an offscreen picture
    // taken right after filling depends on.
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QFont legendFont = chart.legend()->font();
    legendFont.setPointSizeF(8);
    chart.legend()->setFont(legendFont);

    auto* density = new QLineSeries;
    density->setObjectName("densitySeries");
    density->setName(FromUtf8(Msg(ukrainian, "Розподіл", "Распределение")));
    density->setPen(QPen(kDensityColor, 2));
    // With no density points, low, high and top stay 0, 0 and 0, and top then becomes 1 below.
    double low = 0, high = 0, top = 0;
    const auto points = DensityCurve(s, a, m);
    for (const auto& [x, y] : points) {
        density->append(x, y);
        top = std::max(top, y);
    }
    if (!points.empty()) {
        low = points.front().first;
        high = points.back().first;
    }
    // Gives ten percent headroom above the peak: a peak of 0.4 puts the axis top at 0.44. A curve
    // with no positive value gets a top of 1.
    top = top > 0 ? top * 1.1 : 1;
    chart.addSeries(density);

    struct Mark {
        std::optional<double> X;
        QColor Color;
        Qt::PenStyle Style;
        QString Name;
        const char* Object;
    };
    const QString tolerance = FromUtf8(Msg(ukrainian, "Межі допуску", "Границы допуска"));
    const QString acceptance = FromUtf8(Msg(ukrainian, "Межі приймання", "Границы приемки"));
    // Both limits of a pair carry the same name, so the legend check below hides the second of
    // them. The measured value is marked as "y".
    const Mark marks[] = {
        {s.Tolerance.Lower, kToleranceColor, Qt::SolidLine, tolerance, "toleranceSeries"},
        {s.Tolerance.Upper, kToleranceColor, Qt::SolidLine, tolerance, "toleranceSeries"},
        {a.Acceptance.Lower, kAcceptanceColor, Qt::DashLine, acceptance, "acceptanceSeries"},
        {a.Acceptance.Upper, kAcceptanceColor, Qt::DashLine, acceptance, "acceptanceSeries"},
        {m.Value, kValueColor, Qt::DotLine, "y", "valueSeries"},
    };
    // Crossed acceptance limits accept nothing: there is no interval to mark.
    const bool crossed =
        a.Acceptance.Lower && a.Acceptance.Upper && *a.Acceptance.Lower > *a.Acceptance.Upper;
    QStringList named;
    for (const Mark& mark : marks) {
        // Marks outside the curve's x range are dropped, so the axis range stays the curve's own.
        // With no curve, low and high are both 0, and only a mark at exactly 0 survives.
        if (!mark.X || *mark.X < low || *mark.X > high ||
            (crossed && mark.Color == kAcceptanceColor))
            continue;
        QLineSeries* line = Marker(*mark.X, top, mark.Color, mark.Style, mark.Name);
        line->setObjectName(mark.Object);
        chart.addSeries(line);
        if (named.contains(mark.Name)) // one entry in the legend for a pair of limits
            for (QLegendMarker* marker : chart.legend()->markers(line))
                marker->setVisible(false);
        named << mark.Name;
    }

    // The x axis spans the curve from its first to its last point, and the y axis runs from 0 to
    // top with its labels hidden.
    auto* xAxis = new QValueAxis;
    xAxis->setRange(low, high);
    xAxis->setTitleText(unit);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(0, top);
    yAxis->setLabelsVisible(false);
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);
    // Every series, the markers included, is attached to both axes, so the vertical lines share
    // the curve's scale.
    for (QAbstractSeries* series : chart.series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
}

QImage ConformityWindow::ChartPicture(const conformity::Settings& s, const Assessment& a,
                                      const Measured& m, const QString& unit, bool ukrainian,
                                      const QSize& size, int ratio)
{
    // The chart is filled the same way as the window's and handed to OffscreenChartPicture, which
    // takes ownership of it.
    auto* chart = new QChart;
    FillChart(*chart, s, a, m, unit, ukrainian);
    return OffscreenChartPicture(chart, size, ratio);
}

void ConformityWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Results are rebuilt only when an assessment is shown; the measured-result label keeps the
    // text Start gave it.
    if (event->type() == QEvent::LanguageChange && m_assessment && m_assessed)
        ShowResults(*m_assessed, *m_assessment, m_measured);
}

} // namespace tolvanta
