#include "ui/dialog_geometry.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QWidget>

namespace tolvanta {

void CentreOnScreen(QWidget& window)
{
    window.adjustSize();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window.frameSize());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

namespace {

// A scroll area that wants its contents' size, not the few hundred pixels Qt's own offers,
// and may shrink to a small part of it.
class FittingScrollArea : public QScrollArea {
  public:
    explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName("scrolledContents");
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        QSize wanted = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        const QSize room = ScreenRoom(*this);
        // Whichever way the contents are too large, the other way gains a scroll bar.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
        wanted += QSize(2 * frameWidth(), 2 * frameWidth());
        return wanted.boundedTo(room);
    }

    // A window made of the area alone keeps the whole contents in sight where the screen
    // has room; a page inside a window leaves its size to the window.
    QSize minimumSizeHint() const override
    {
        return parentWidget() && parentWidget()->isWindow() ? sizeHint() : QSize(120, 80);
    }
};

} // namespace

QSize ScreenRoom(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() * 9 / 10;
}

void ResizeToScreen(QWidget& window, QSize wanted)
{
    window.resize(wanted.boundedTo(ScreenRoom(window)));
}

QWidget* ScrolledContents(QWidget* host)
{
    auto* area = new FittingScrollArea(host);
    auto* contents = new QWidget(area);
    contents->setObjectName("contents");
    area->setWidget(contents);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return contents;
}

QTableWidget* NewDataGrid(QWidget* dialog)
{
    auto* grid = new QTableWidget(dialog);
    grid->setObjectName("dataGrid");
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return grid;
}

} // namespace tolvanta
