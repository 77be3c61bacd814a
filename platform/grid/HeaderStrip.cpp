#include "platform/grid/HeaderStrip.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeView>

KW_NS_BEGIN
namespace grid {

HeaderStrip::HeaderStrip(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, QWidget* parent)
    : QWidget(parent), tree_(tree), model_(model), frozen_(frozen)
{
    QHeaderView* header = tree->header();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(tree->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize HeaderStrip::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

QRect HeaderStrip::sectionRect(int modelColumn) const
{
    const QHeaderView* header = tree_->header();
    if (modelColumn < 0 || modelColumn >= header->count() || header->isSectionHidden(modelColumn))
        return {};
    const bool fixed = fixedShown() && frozen_->isFixed(modelColumn);
    const int left = tree_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x()
        + (fixed ? header->sectionPosition(modelColumn) : header->sectionViewportPosition(modelColumn));
    return {left, 0, header->sectionSize(modelColumn), height()};
}

bool HeaderStrip::fixedShown() const
{
    return frozen_ && !frozen_->view()->isHidden();
}

void HeaderStrip::paintLayers(QPainter& painter, const std::function<void(bool fixedLayer)>& paint) const
{
    if (!fixedShown()) {
        paint(false);
        return;
    }
    const int left = tree_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x() + frozen_->fixedWidth();
    painter.save();
    painter.setClipRect(QRect(left, 0, width() - left, height()));
    paint(false);
    painter.restore();
    paint(true);
}

BandHeader::BandHeader(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, const std::vector<GridBand>* bands,
                       QWidget* parent)
    : HeaderStrip(tree, model, frozen, parent), bands_(bands)
{
}

void BandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto& columns = model_->columns();
    paintLayers(painter, [&](bool fixedLayer) {
        for (std::size_t b = 0; b < bands_->size(); ++b) {
            const GridBand& band = (*bands_)[b];
            if (!band.visible || (band.fixedLeft && fixedShown()) != fixedLayer)
                continue;
            QRect span;
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c].band == static_cast<int>(b))
                    span = span.united(sectionRect(model_->modelColumn(static_cast<int>(c))));
            if (span.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = span;
            opt.text = band.caption;
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
        }
    });
}

GridFooter::GridFooter(QTreeView* tree, const GridModel* model, const FrozenColumns* frozen, QWidget* parent)
    : HeaderStrip(tree, model, frozen, parent)
{
    connect(model, &GridModel::summariesChanged, this, [this] { update(); });
}

bool GridFooter::hasVisibleSummaries() const
{
    for (const GridColumn& c : model_->columns())
        if (c.footer.kind != SummaryKind::None && c.footer.visible)
            return true;
    return false;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const auto& columns = model_->columns();
    paintLayers(painter, [&](bool fixedLayer) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const GridColumn& col = columns[c];
            const int section = model_->modelColumn(static_cast<int>(c));
            if (col.footer.kind == SummaryKind::None || !col.footer.visible || (fixedShown() && frozen_->isFixed(section)) != fixedLayer)
                continue;
            const QRect r = sectionRect(section).adjusted(3, 0, -3, 0);
            if (r.isEmpty())
                continue;
            painter.drawText(r, Qt::AlignVCenter | (col.alignment ? (col.alignment & Qt::AlignHorizontal_Mask) : Qt::AlignRight),
                             model_->summaryText(static_cast<int>(c)));
        }
    });
}

} // namespace grid
KW_NS_END
