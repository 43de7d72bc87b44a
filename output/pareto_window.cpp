/*
 * A dialog of fixed size showing a ParetoChart in a chart view, with a Close button below it.
 * RefreshParetoChart rebuilds the bars, the accessors pass through to the chart, and ChartImage
 * renders the view itself, frame included, for pictures and for the BMP file.
 */
#include "output/pareto_window.h"

#include "output/pareto_chart.h"

#include <QChartView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace tolvanta {

ParetoWindow::ParetoWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("paretoWindow");
    setWindowTitle(tr("Діаграма Парето джерел(складових) невизначеності"));
    // The 48 extra pixels hold the button row: 11 above the 26-pixel button and 11 below it.
    setFixedSize(kChartWidth, kChartHeight + 48);

    m_chart = new ParetoChart;
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName("chartView");
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_chartView->setBackgroundBrush(Qt::white);
    m_chartView->setGeometry(0, 0, kChartWidth, kChartHeight);

    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setDefault(true); // Enter closes; Escape closes as in every dialog
    m_closeButton->setGeometry((kChartWidth - 90) / 2, kChartHeight + 11, 90, 26);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ParetoWindow::RefreshParetoChart(const Evaluation& eval, double contributionSum)
{
    // The marks use the dialog's font at 8 points, the size ParetoPicture also uses for the
    // report's copy.
    QFont markFont = font();
    markFont.setPointSize(8);
    m_chart->SetBars(ParetoBars(eval, contributionSum), markFont);
}

const std::vector<ParetoBar>& ParetoWindow::Bars() const
{
    return m_chart->Bars();
}

QAbstractBarSeries* ParetoWindow::BarSeries() const
{
    return m_chart->BarSeries();
}

QStringList ParetoWindow::MarkTexts() const
{
    return m_chart->MarkTexts();
}

QImage ParetoWindow::ChartImage(int resolution)
{
    // At resolution 2 the image is 1600 × 1000 pixels; the device pixel ratio set below keeps its
    // logical size at 800 × 500.
    QImage image(kChartWidth * resolution, kChartHeight * resolution, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image); // the view fills the whole image, scaled
        m_chartView->render(&painter);
    }
    image.setDevicePixelRatio(resolution);
    return image;
}

bool ParetoWindow::SaveChartBitmap(const QString& path)
{
    return ChartImage().save(path, "BMP");
}

void ParetoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the available area of the dialog's screen once the base class has shown it;
    // without a screen the dialog stays where it is.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

} // namespace tolvanta
