#include "ui/dialog_geometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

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

QSize AvailableSize(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A scroll area that wants its contents' size, not the few hundred pixels Qt's own offers,
// and may shrink to a small part of it.
class FittingScrollArea : public QScrollArea {
  public:
    explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName("scrolledContents");
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // No stop of its own in the Tab order: Tab goes from control to control as before,
        // and the area scrolls to the control that takes the focus.
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        return widget()
                   ? Fitted(widget()->sizeHint().expandedTo(Least(*widget())), ScreenRoom(*this))
                   : QScrollArea::sizeHint();
    }

    // A window made of the area alone keeps the whole contents in sight where the screen
    // has room; a page inside a window leaves its size to the window.
    QSize minimumSizeHint() const override
    {
        if (widget() && parentWidget() && parentWidget()->isWindow())
            return Fitted(Least(*widget()), AvailableSize(*this));
        return QSize(120, 80);
    }

    // The contents' layout asks for a new size: the host's layout hears of it, and a host
    // window whose contents keep a fixed size keeps its own fixed as well.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            const QLayout* contents = widget()->layout();
            QLayout* host = parentWidget() ? parentWidget()->layout() : nullptr;
            if (contents && host && parentWidget()->isWindow() &&
                contents->sizeConstraint() == QLayout::SetFixedSize)
                host->setSizeConstraint(QLayout::SetFixedSize);
            updateGeometry();
        } else if (watched == parentWidget() && event->type() == QEvent::Show && widget()) {
            // Contents filled just before showing have not told the window yet; it learns
            // their size before a dialog centres itself on its parent.
            QCoreApplication::sendPostedEvents(widget(), QEvent::LayoutRequest);
            if (QLayout* host = parentWidget()->layout())
                host->activate();
        }
        return QScrollArea::eventFilter(watched, event);
    }

  private:
    static QSize Least(const QWidget& contents)
    {
        return contents.minimumSizeHint().expandedTo(contents.minimumSize());
    }

    // The contents' size with the frame, cut to the room given; whichever way they are too
    // large, the other way gains a scroll bar. A window opens within ScreenRoom but may be
    // made as large as the whole free area before anything scrolls.
    QSize Fitted(QSize wanted, QSize room) const
    {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
        wanted += QSize(2 * frameWidth(), 2 * frameWidth());
        return wanted.boundedTo(room);
    }
};

} // namespace

QSize ScreenRoom(const QWidget& window)
{
    return AvailableSize(window) * 9 / 10;
}

void ResizeToScreen(QWidget& window, QSize wanted)
{
    window.resize(wanted.boundedTo(ScreenRoom(window)));
}

void KeepOnScreen(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect placed = window.geometry();
    const QScreen* screen = QGuiApplication::screenAt(placed.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A title bar the window system will add, and a frame, before the window has either.
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect room = screen->availableGeometry().adjusted(0, titleBar, 0, 0);
    if (placed.width() > room.width() || placed.height() > room.height()) {
        QRect fitted(QPoint(), room.size() * 9 / 10);
        fitted.moveCenter(room.center());
        window.setGeometry(fitted);
        return;
    }
    const int x = std::clamp(placed.x(), room.left(), room.right() + 1 - placed.width());
    const int y = std::clamp(placed.y(), room.top(), room.bottom() + 1 - placed.height());
    window.move(window.pos() + QPoint(x, y) - placed.topLeft());
}

QWidget* ScrolledContents(QWidget* host)
{
    auto* area = new FittingScrollArea(host);
    auto* contents = new QWidget(area);
    contents->setObjectName("contents");
    area->setWidget(contents);
    contents->installEventFilter(area);
    host->installEventFilter(area);
    // The contents stand on the host's background, as they did without the area.
    area->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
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
