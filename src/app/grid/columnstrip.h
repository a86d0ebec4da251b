#pragma once

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

namespace kontavo::grid {

// A band above or below a table view whose cells line up with the view's columns, following
// resizes, moves and horizontal scrolling. Its children live in `area()`, which covers the
// view's viewport only, so cells scrolled out of sight are clipped like the view's own.
class ColumnStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ColumnStrip(QTableView *view, QWidget *parent = nullptr) : QWidget(parent), m_view(view)
    {
        m_area = new QWidget(this);
        QHeaderView *header = view->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, &ColumnStrip::relayout);
        connect(header, &QHeaderView::sectionMoved, this, &ColumnStrip::relayout);
        connect(header, &QHeaderView::geometriesChanged, this, &ColumnStrip::relayout);
        connect(header, &QHeaderView::sectionCountChanged, this, &ColumnStrip::relayout);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnStrip::relayout);
        view->installEventFilter(this);
    }

    QTableView *view() const { return m_view; }
    QWidget *area() const { return m_area; }

    // Where a column's cell is, in the strip's own coordinates.
    QRect cellRect(int column) const
    {
        const QHeaderView *header = m_view->horizontalHeader();
        return QRect(m_area->x() + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                     height());
    }

public slots:
    void relayout()
    {
        const QWidget *viewport = m_view->viewport();
        const QPoint origin = viewport->mapTo(m_view, QPoint(0, 0));
        m_area->setGeometry(origin.x() + (m_view->x() - x()), 0, viewport->width(), height());
        placeCells();
        update();
    }

protected:
    virtual void placeCells() {}
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                  event->type() == QEvent::LayoutRequest))
            relayout();
        return QWidget::eventFilter(watched, event);
    }

private:
    QTableView *m_view;
    QWidget *m_area;
};

} // namespace kontavo::grid
