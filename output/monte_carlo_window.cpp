#include "output/monte_carlo_window.h"

#include "model/language.h"
#include "output/chart_picture.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {

// Points of the GUM's curve across the chart.
constexpr int kCurvePoints = 400;
// The brackets of the intervals stand at these parts of the chart's height, the highest
// for the interval the validation rests on.
constexpr double kSymmetricHeight = 0.96;
constexpr double kShortestHeight = 0.90;
constexpr double kGumIntervalHeight = 0.84;
// The saved picture is drawn this much finer than the screen, so that it prints sharp.
constexpr int kPictureRatio = 2;

const QColor kHistogramFill(163, 190, 224);
const QColor kHistogramLine(70, 100, 150);
const QColor kSymmetricColor(0, 60, 150);
const QColor kShortestColor(0, 125, 60);
const QColor kGumColor(200, 30, 30);
const QColor kValidatedColor(0, 110, 0);
const QColor kNotValidatedColor(170, 0, 0);

// An interval as a bracket: up from the axis at its low end, across at the given height,
// down at its high end.
QLineSeries* Bracket(const CoverageInterval& interval, double height, const QPen& pen)
{
    auto* series = new QLineSeries;
    series->append(interval.Low, 0);
    series->append(interval.Low, height);
    series->append(interval.High, height);
    series->append(interval.High, 0);
    series->setPen(pen);
    return series;
}

// Decimals for the labels of an axis whose ticks are step apart, so that neighbouring
// labels differ.
int LabelDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 12);
}

} // namespace

MonteCarloWindow::MonteCarloWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("monteCarloWindow");
    setWindowTitle(tr("Метод Монте-Карло"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_chart = new QChart;
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName("chartView");
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(700, 460);

    m_resultsTable = new QTableWidget(this);
    m_resultsTable->setObjectName("resultsTable");
    m_resultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_resultsTable->setFocusPolicy(Qt::NoFocus);
    m_resultsTable->verticalHeader()->hide();
    m_resultsTable->setWordWrap(false);

    m_verdict = new QLabel(this);
    m_verdict->setObjectName("verdict");
    m_verdict->setWordWrap(true);
    QFont bold = m_verdict->font();
    bold.setBold(true);
    m_verdict->setFont(bold);
    m_notes = new QLabel(this);
    m_notes->setObjectName("notes");
    m_notes->setWordWrap(true);

    m_copyButton = new QPushButton(tr("Копіювати"), this);
    m_copyButton->setObjectName("copyButton");
    m_copyButton->setToolTip(tr("Копіювати таблицю результатів як текст (Ctrl+C)"));
    m_saveChartButton = new QPushButton(tr("Зберегти діаграму..."), this);
    m_saveChartButton->setObjectName("saveChartButton");
    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setDefault(true);
    auto* copyAction = new QAction(this);
    copyAction->setObjectName("copyAction");
    copyAction->setShortcut(QKeySequence::Copy);
    addAction(copyAction);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_saveChartButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    // The verdict and the notes stand under the table, beside the chart, which leaves the
    // window low enough for a laptop screen or a large one scaled 150 %; the buttons stay
    // below whatever the screen makes scroll.
    auto* layout = new QGridLayout(ScrolledContents(this));
    layout->addWidget(m_chartView, 0, 0, 3, 1);
    layout->addWidget(m_resultsTable, 0, 1);
    layout->addWidget(m_verdict, 1, 1);
    layout->addWidget(m_notes, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);
    buttons->setContentsMargins(9, 0, 9, 9);
    static_cast<QBoxLayout*>(this->layout())->addLayout(buttons);

    connect(m_copyButton, &QPushButton::clicked, this, &MonteCarloWindow::onCopy);
    connect(copyAction, &QAction::triggered, this, &MonteCarloWindow::onCopy);
    connect(m_saveChartButton, &QPushButton::clicked, this, &MonteCarloWindow::onSaveChart);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void MonteCarloWindow::ShowResults(const Evaluation& eval, const MonteCarloResults& results)
{
    setWindowTitle(tr("Метод Монте-Карло") + ": " + FromUtf8(eval.OutName));
    QChart* previous = m_chart;
    m_chart = new QChart;
    FillChart(*m_chart, eval, results, UkrainianUi);
    m_chartView->setChart(m_chart);
    delete previous; // the view lets go of the chart it showed without deleting it

    m_table = BuildMonteCarloTable(eval, results, CurrentOutFormat(), UkrainianUi);
    m_resultsTable->clear();
    m_resultsTable->setColumnCount(int(m_table.Header.size()));
    m_resultsTable->setRowCount(int(m_table.Rows.size()));
    QStringList header;
    for (const std::string& cell : m_table.Header)
        header << QString::fromStdString(cell);
    m_resultsTable->setHorizontalHeaderLabels(header);
    for (int r = 0; r < int(m_table.Rows.size()); ++r)
        for (int c = 0; c < int(m_table.Rows[r].size()); ++c)
            m_resultsTable->setItem(
                r, c, new QTableWidgetItem(QString::fromStdString(m_table.Rows[r][c])));
    m_resultsTable->resizeColumnsToContents();
    m_resultsTable->resizeRowsToContents();
    int width = 2 * m_resultsTable->frameWidth();
    for (int c = 0; c < m_resultsTable->columnCount(); ++c)
        width += m_resultsTable->columnWidth(c);
    m_resultsTable->setMinimumWidth(width);

    m_verdict->setText(QString::fromStdString(m_table.Verdict));
    m_verdict->setVisible(!m_table.Verdict.empty());
    QPalette palette = m_verdict->palette();
    palette.setColor(QPalette::WindowText,
                     results.Gum.Validated ? kValidatedColor : kNotValidatedColor);
    m_verdict->setPalette(palette);
    QStringList notes;
    for (const std::string& note : m_table.Notes)
        notes << QString::fromStdString(note);
    m_notes->setText(notes.join('\n'));
    m_notes->setVisible(!notes.isEmpty());
}

void MonteCarloWindow::FillChart(QChart& chart, const Evaluation& eval, const MonteCarloResults& r,
                                 bool ukrainian)
{
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setBackgroundBrush(Qt::white);
    chart.setBackgroundRoundness(0);
    // A row under the chart gives every entry the same width, too little for the longer
    // names; a column beside it gives each the room its name needs.
    QFont legendFont = chart.legend()->font();
    legendFont.setPointSizeF(8);
    chart.legend()->setFont(legendFont);
    chart.legend()->setAlignment(Qt::AlignRight);
    // Lines in the legend as they are drawn, so that the dashed and dotted brackets are
    // told apart there too.
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    const OutputHistogram& h = r.Histogram;
    const GumComparison& g = r.Gum;
    if (h.Counts.empty() || h.Edges.size() != h.Counts.size() + 1)
        return;

    // What the chart must span: the bins and every interval it marks.
    double low = std::min({h.Edges.front(), r.Symmetric.Low, r.Shortest.Low});
    double high = std::max({h.Edges.back(), r.Symmetric.High, r.Shortest.High});
    const CoverageInterval gumInterval{g.Value - g.ExpandedUncert, g.Value + g.ExpandedUncert};
    if (g.Available && std::isfinite(gumInterval.Low) && std::isfinite(gumInterval.High)) {
        low = std::min(low, gumInterval.Low);
        high = std::max(high, gumInterval.High);
    }
    double margin = 0.03 * (high - low);
    if (!(margin > 0)) // every value the same
        margin = std::max(std::fabs(low) * 1e-6, 1e-12);
    low -= margin;
    high += margin;

    auto* histogram = new QAreaSeries;
    // The area series leaves its outline to whoever made it.
    auto* bars = new QLineSeries(histogram);
    std::uint64_t tallest = 0;
    bars->append(h.Edges.front(), 0);
    for (std::size_t i = 0; i < h.Counts.size(); ++i) {
        bars->append(h.Edges[i], double(h.Counts[i]));
        bars->append(h.Edges[i + 1], double(h.Counts[i]));
        tallest = std::max(tallest, h.Counts[i]);
    }
    bars->append(h.Edges.back(), 0);
    histogram->setUpperSeries(bars);
    histogram->setObjectName("histogramSeries");
    histogram->setName(FromUtf8("Метод Монте-Карло")); // the same in both languages
    histogram->setBrush(kHistogramFill);
    histogram->setPen(QPen(kHistogramLine, 1));
    chart.addSeries(histogram);
    for (QLegendMarker* marker : chart.legend()->markers(histogram)) {
        marker->setShape(QLegend::MarkerShapeRectangle);
        marker->setBrush(kHistogramFill);
    }

    // The GUM's density times the trials behind the histogram and the width of a bin: the
    // counts the bins would hold if the GUM's distribution were the true one.
    double top = double(tallest);
    QLineSeries* curve = nullptr;
    const std::string distribution = GumDistributionName(g, ukrainian);
    const std::uint64_t counted = r.Trials - r.FailedTrials;
    const double binWidth = (h.Edges.back() - h.Edges.front()) / double(h.Counts.size());
    if (!distribution.empty() && binWidth > 0) {
        const double scale = double(counted) * binWidth;
        curve = new QLineSeries;
        curve->setObjectName("gumSeries");
        curve->setName("GUM: " + QString::fromStdString(distribution));
        curve->setPen(QPen(kGumColor, 2));
        if (g.OutDistribution == DistKind::Uniform) {
            // Its steps drawn upright, not as the slopes between sampled points.
            const double a = std::sqrt(3.0) * g.StdUncert;
            const double height = scale * GumDensity(g, g.Value);
            curve->append({{low, 0},
                           {g.Value - a, 0},
                           {g.Value - a, height},
                           {g.Value + a, height},
                           {g.Value + a, 0},
                           {high, 0}});
            top = std::max(top, height);
        } else {
            for (int i = 0; i <= kCurvePoints; ++i) {
                const double x = low + (high - low) * i / kCurvePoints;
                const double y = scale * GumDensity(g, x);
                curve->append(x, y);
                top = std::max(top, y);
            }
        }
        chart.addSeries(curve);
    }
    if (!(top > 0))
        top = 1;
    // Room above the tallest bar for the brackets of the intervals.
    const double ceiling = top / kGumIntervalHeight * 1.02;

    QLineSeries* symmetric =
        Bracket(r.Symmetric, kSymmetricHeight * ceiling, QPen(kSymmetricColor, 2));
    symmetric->setObjectName("symmetricSeries");
    symmetric->setName(FromUtf8(Msg(ukrainian, "Симетричний інтервал", "Симметричный интервал")));
    chart.addSeries(symmetric);
    QLineSeries* shortest =
        Bracket(r.Shortest, kShortestHeight * ceiling, QPen(kShortestColor, 2, Qt::DashLine));
    shortest->setObjectName("shortestSeries");
    shortest->setName(FromUtf8(Msg(ukrainian, "Найкоротший інтервал", "Кратчайший интервал")));
    chart.addSeries(shortest);
    QLineSeries* gumBracket = nullptr;
    if (g.Available) {
        gumBracket =
            Bracket(gumInterval, kGumIntervalHeight * ceiling, QPen(kGumColor, 2, Qt::DotLine));
        gumBracket->setObjectName("gumIntervalSeries");
        gumBracket->setName("GUM: y ± U_p");
        chart.addSeries(gumBracket);
    }

    auto* values = new QValueAxis;
    values->setRange(low, high);
    values->setTickCount(7);
    values->applyNiceNumbers();
    values->setLabelFormat(QString("%.%1f").arg(
        LabelDecimals((values->max() - values->min()) / (values->tickCount() - 1))));
    QString title = FromUtf8(eval.OutName);
    if (!eval.OutUnit.empty())
        title += ", " + FromUtf8(eval.OutUnit);
    values->setTitleText(title);
    auto* counts = new QValueAxis;
    counts->setRange(0, ceiling);
    counts->applyNiceNumbers();
    counts->setLabelFormat("%.0f");
    counts->setTitleText(
        FromUtf8(Msg(ukrainian, "Випробувань у стовпчику", "Испытаний в столбце")));
    chart.addAxis(values, Qt::AlignBottom);
    chart.addAxis(counts, Qt::AlignLeft);
    for (QAbstractSeries* series : chart.series()) {
        series->attachAxis(values);
        series->attachAxis(counts);
    }
}

QImage MonteCarloWindow::ChartPicture(const Evaluation& eval, const MonteCarloResults& results,
                                      bool ukrainian, const QSize& size, int ratio)
{
    auto* chart = new QChart;
    FillChart(*chart, eval, results, ukrainian);
    return OffscreenChartPicture(chart, size, ratio);
}

QString MonteCarloWindow::CopyText() const
{
    return QString::fromStdString(MonteCarloTableText(m_table));
}

QImage MonteCarloWindow::ChartImage() const
{
    return ViewPicture(*m_chartView, m_chartView->size() * kPictureRatio, kPictureRatio);
}

bool MonteCarloWindow::SaveChart(const QString& path) const
{
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        return ChartImage().save(path);
    // A page the size of the chart, one point of it a pixel of the screen.
    QPdfWriter pdf(path);
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(m_chartView->size()), QPageSize::Point));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    m_chartView->render(&painter);
    return painter.end();
}

void MonteCarloWindow::onCopy()
{
    QApplication::clipboard()->setText(CopyText());
}

void MonteCarloWindow::onSaveChart()
{
    const QString path =
        ChooseSaveFile(this, {tr("Зберегти діаграму"),
                              {tr("Зображення PNG (*.png)"), tr("Документ PDF (*.pdf)")},
                              "png"});
    if (path.isEmpty())
        return;
    if (!SaveChart(path))
        ShowMessage(this,
                    FromUtf8(Msg("Не вдалося записати файл «", "Не удалось записать файл «")) +
                        path + "».");
}

} // namespace tolvanta
