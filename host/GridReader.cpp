/*
 * Reads a grid the way a user sees it; titles and cells count only where nothing covers them.
 * viewsOf gathers the main view and the views laid over it, findTitle picks the column among their
 * visible titles, and findCell goes down from that title to the row, scrolling if needed.
 * clickPoint, cellText and cellColors work on the ShownCell it returns. Title positions are
 * global, because each view has its own origin. The find and text functions for details and
 * footers report failure as an empty result, with the reason in error when the caller passes one.
 */
#include "host/GridReader.h"

#include "host/WidgetFinder.h"
#include "host/input/UserInput.h"

#include <QAbstractItemView>
#include <QColor>
#include <QHeaderView>
#include <QMetaMethod>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace host {

namespace {

QHeaderView* titlesOf(const QAbstractItemView* view)
{
    // Direct children only, since a view laid over this one has a header of its own that a deeper
    // search would also find.
    for (QHeaderView* header : view->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
        if (header->orientation() == Qt::Horizontal) return header;
    return nullptr;
}

// The main view, then the views laid over it (fixed bands), each with column titles.
std::vector<QAbstractItemView*> viewsOf(QWidget* grid)
{
    std::vector<QAbstractItemView*> views;
    QAbstractItemView* main = mainView(grid);
    if (!main) return views;
    views.push_back(main);
    // A header is itself an item view in Qt, hence the first test.
    for (QAbstractItemView* view : main->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(view) && titlesOf(view) && view->isVisible()) views.push_back(view);
    return views;
}

// True when a click at the point (widget coordinates) would land on the widget or inside it.
bool shownAt(QWidget* widget, QPoint at)
{
    if (!widget->isVisible() || !widget->rect().contains(at)) return false;
    QWidget* window = widget->window();
    // childAt gives the deepest visible child at the point, so a band or panel lying over the
    // widget comes back in its place and the test fails. Only widgets of the same window are
    // considered.
    QWidget* top = window->childAt(widget->mapTo(window, at));
    return top && (top == widget || widget->isAncestorOf(top));
}

// The widest run of the section's span that shows on the screen, in global x; empty when none.
std::optional<std::pair<int, int>> shownSpan(QHeaderView* header, int section)
{
    QWidget* area = header->viewport();
    // Limits the section to the part inside the header's viewport: one starting at -30 and 100
    // wide in a viewport of 400 gives 0 to 70.
    const int from = std::max(0, header->sectionViewportPosition(section));
    const int to = std::min(area->width(), header->sectionViewportPosition(section) + header->sectionSize(section));
    const int y = area->height() / 2;
    std::optional<std::pair<int, int>> best;
    int runStart = -1;
    // The loop runs one step past the last pixel, where shown is false, so a run reaching the edge
    // is closed too. If a band covers pixels 0 to 19 of a span from 0 to 70, the run is 20 to 70,
    // end not included.
    for (int x = from; x <= to; ++x) {
        const bool shown = x < to && shownAt(area, QPoint(x, y));
        if (shown && runStart < 0) runStart = x;
        if (!shown && runStart >= 0) {
            if (!best || x - runStart > best->second - best->first) best = std::make_pair(runStart, x);
            runStart = -1;
        }
    }
    if (!best) return std::nullopt;
    return std::make_pair(area->mapToGlobal(QPoint(best->first, 0)).x(), area->mapToGlobal(QPoint(best->second, 0)).x());
}

QString titleText(const QHeaderView* header, int section)
{
    return header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Calls an invokable method of the widget or of its nearest ancestor that has it.
template <class Result>
bool invokeUp(QObject* from, const char* signature, const char* name, Result* result, const QModelIndex& index)
{
    // Walking up lets the view or a widget around it supply the method. The first object that has
    // it decides, and a failed call there also gives false. The direct call fills result before
    // returning.
    for (QObject* o = from; o; o = o->parent()) {
        if (o->metaObject()->indexOfMethod(signature) < 0) continue;
        return QMetaObject::invokeMethod(o, name, Qt::DirectConnection, QReturnArgument<Result>(QMetaType::fromType<Result>().name(), *result),
                                         Q_ARG(QModelIndex, index));
    }
    return false;
}

QString colourName(const QVariant& colour)
{
    return colour.value<QColor>().name(QColor::HexRgb);
}

} // namespace

QStringList shownTitles(QWidget* grid)
{
    // Each title is filed with its left edge in global x, so sorting puts those of the main view
    // and the bands in the order they show.
    std::vector<std::pair<int, QString>> titles;
    for (QAbstractItemView* view : viewsOf(grid)) {
        QHeaderView* header = titlesOf(view);
        if (!header->model()) continue;
        for (int v = 0; v < header->count(); ++v) {
            // The header counts in shown order, but models and titles go by logical index; moved
            // columns make the two differ.
            const int section = header->logicalIndex(v);
            if (header->isSectionHidden(section)) continue;
            if (const auto span = shownSpan(header, section)) titles.emplace_back(span->first, titleText(header, section));
        }
    }
    std::sort(titles.begin(), titles.end());
    QStringList texts;
    for (const auto& [x, text] : titles) texts << text;
    return texts;
}

QAbstractItemView* mainView(QWidget* grid)
{
    return itemViewOf(grid);
}

std::optional<ShownTitle> findTitle(QWidget* grid, const QString& column, QString* error)
{
    // A column that reads as a whole number is taken as a section index, so "3" means section 3
    // even if some title is the text 3.
    bool isNumber = false;
    const int number = column.toInt(&isNumber);
    std::optional<ShownTitle> found;
    for (QAbstractItemView* view : viewsOf(grid)) {
        QHeaderView* header = titlesOf(view);
        if (!header->model()) continue;
        for (int v = 0; v < header->count(); ++v) {
            const int section = header->logicalIndex(v);
            if (header->isSectionHidden(section) || (isNumber ? section != number : titleText(header, section) != column)) continue;
            const auto span = shownSpan(header, section);
            // Of several columns with the same title, the leftmost shown one wins, whichever view
            // it is in.
            if (span && (!found || span->first < found->left)) found = ShownTitle{view, section, span->first, span->second};
        }
    }
    if (!found && error)
        *error = QStringLiteral("no title \"%1\" shown; titles shown: %2").arg(column, shownTitles(grid).join(QStringLiteral(" | ")));
    return found;
}

std::optional<ShownCell> findCell(QWidget* grid, int row, const QString& column, QString* error)
{
    std::optional<ShownTitle> title = findTitle(grid, column, error);
    if (!title) return std::nullopt;
    QAbstractItemView* view = title->view;
    const QAbstractItemModel* model = view->model();
    if (row < 0 || row >= model->rowCount()) {
        if (error) *error = QStringLiteral("no row %1; the grid has %2 rows").arg(row).arg(model->rowCount());
        return std::nullopt;
    }
    QModelIndex index = model->index(row, title->section);
    const QRect viewport = view->viewport()->rect();
    const QRect rect = view->visualRect(index);
    if (rect.top() < viewport.top() || rect.bottom() > viewport.bottom()) {
        // A row out of sight is scrolled to, as the user does; the title may move with it.
        if (QString problem = userinput::scrollToCell(view, row, title->section); !problem.isEmpty()) {
            if (error) *error = problem;
            return std::nullopt;
        }
        title = findTitle(grid, column, error);
        if (!title) return std::nullopt;
        view = title->view;
        index = view->model()->index(row, title->section);
    }
    QWidget* area = view->viewport();
    // The point lies under the middle of the title's visible run, not of the cell's own rectangle,
    // which may be half covered: a title from 100 to 160 gives 130 before mapping.
    const int x = area->mapFromGlobal(QPoint((title->left + title->right) / 2, 0)).x();
    const QPoint at(x, view->visualRect(index).center().y());
    if (!shownAt(area, at)) {
        QWidget* window = area->window();
        if (error) *error = QStringLiteral("the cell lies under %1").arg(describeWidget(window->childAt(area->mapTo(window, at))));
        return std::nullopt;
    }
    // Asks the view what it draws at that point, which catches a neighbour spanning over the
    // wanted cell.
    const QModelIndex drawn = view->indexAt(at);
    if (drawn.row() != index.row() || drawn.column() != index.column()) {
        if (error) *error = QStringLiteral("another cell is drawn under the title (row %1, column %2)").arg(drawn.row()).arg(drawn.column());
        return std::nullopt;
    }
    return ShownCell{view, index, at};
}

QPoint clickPoint(const ShownCell& cell)
{
    // Only a checkable cell needs another point, since the click has to hit the box itself.
    const QVariant check = cell.index.data(Qt::CheckStateRole);
    if (!check.isValid()) return cell.at;
    // The box lies where the view's style puts it in the cell, as the delegate draws it.
    QStyleOptionViewItem option;
    option.initFrom(cell.view->viewport());
    option.widget = cell.view;
    option.rect = cell.view->visualRect(cell.index);
    option.font = cell.view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = check.value<Qt::CheckState>();
    const QVariant text = cell.index.data(Qt::DisplayRole);
    if (text.isValid() && !text.toString().isEmpty()) {
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.text = text.toString();
    }
    const QRect box = cell.view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, cell.view);
    return box.isValid() ? box.center() : cell.at;
}

QString cellText(const ShownCell& cell)
{
    const QString text = cell.index.data(Qt::DisplayRole).toString();
    const QVariant check = cell.index.data(Qt::CheckStateRole);
    // Text wins over the box. A partly checked cell reads as unchecked, since only Checked is
    // singled out.
    if (!text.isEmpty() || !check.isValid()) return text;
    return check.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

QString cellColors(const ShownCell& cell)
{
    QVariantMap colours;
    // A grid that draws its own colours can answer through cellColors with text and background
    // entries; the branch below serves views without it.
    if (!invokeUp(cell.view, "cellColors(QModelIndex)", "cellColors", &colours, cell.index)) {
        // A plain item view: the item's own colours over the view's palette.
        const bool selected = cell.view->selectionModel() && cell.view->selectionModel()->isSelected(cell.index);
        const QPalette& palette = cell.view->palette();
        const QVariant text = cell.index.data(Qt::ForegroundRole), back = cell.index.data(Qt::BackgroundRole);
        // Selection beats the item's own colour, and that beats the palette.
        colours[QStringLiteral("text")] = selected ? palette.color(QPalette::HighlightedText) : text.isValid() ? text : palette.color(QPalette::Text);
        colours[QStringLiteral("background")] = selected ? palette.color(QPalette::Highlight) : back.isValid() ? back : palette.color(QPalette::Base);
    }
    return QStringLiteral("text %1 background %2").arg(colourName(colours.value(QStringLiteral("text"))), colourName(colours.value(QStringLiteral("background"))));
}

std::optional<QString> detailCellText(QWidget* grid, const QString& rowSpec, const QString& title, QString* error, bool scroll)
{
    auto failed = [error](const QString& why) -> std::optional<QString> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto* view = qobject_cast<QTreeView*>(mainView(grid));
    if (!view || !view->model()) return failed(QStringLiteral("%1 has no detail level").arg(describeWidget(grid)));
    const QStringList parts = rowSpec.split(u'/');
    bool masterOk = false, itemOk = false;
    const int master = parts.value(0).toInt(&masterOk);
    const bool footer = parts.value(1) == u"footer";
    const int item = footer ? -1 : parts.value(1).toInt(&itemOk);
    // A negative item is refused because item -1 would land on row 0, the caption row.
    if (parts.size() != 2 || !masterOk || (!footer && (!itemOk || item < 0))) return failed(QStringLiteral("a detail row is ROW/ITEM or ROW/footer"));
    const QAbstractItemModel* model = view->model();
    const QModelIndex parent = model->index(master, 0);
    if (!parent.isValid()) return failed(QStringLiteral("no row %1").arg(master));
    if (!view->isExpanded(parent)) return failed(QStringLiteral("row %1 is not expanded").arg(master));
    const int count = model->rowCount(parent);
    // With 5 child rows, item 0 is row 1, item 2 is row 3, and the footer is row 4.
    const int childRow = footer ? count - 1 : item + 1;  // after the caption row
    const QModelIndex child = model->index(childRow, 0, parent);
    // Without child rows the footer index is -1 and invalid; an index of 0 means the caption is
    // the only child row.
    if (!child.isValid() || (footer && child.row() == 0)) return failed(QStringLiteral("row %1 has %2 detail rows").arg(master).arg(count));
    // A row out of sight is brought into it by the wheel.
    for (int turn = 0; scroll && turn < 1000; ++turn) {
        const QRect rect = view->visualRect(child);
        const QRect area = view->viewport()->rect();
        if (rect.top() >= area.top() && rect.bottom() <= area.bottom()) break;
        if (QString problem = userinput::wheel(view->viewport(), rect.top() < 0 ? -1 : 1); !problem.isEmpty()) return failed(problem);
    }
    QVariantList texts;
    if (!invokeUp(view, "detailTexts(QModelIndex)", "detailTexts", &texts, child))
        return failed(QStringLiteral("%1 does not tell its detail texts").arg(describeWidget(grid)));
    QStringList titles;
    for (const QVariant& entry : texts) {
        const QVariantMap text = entry.toMap();
        titles << text.value("title").toString();
        if (text.value("title").toString() != title) continue;
        // left and right are used as global x here; only the height has to be mapped from the
        // viewport.
        const QPoint global((text.value("left").toInt() + text.value("right").toInt()) / 2,
                            view->viewport()->mapToGlobal(view->visualRect(child).center()).y());
        QWidget* window = view->window();
        QWidget* top = window->childAt(window->mapFromGlobal(global));
        // The widget found at the point should be a viewport, so its parent is the view. Another
        // view passes if it shows the same model, which lets a band laid over the main view show
        // the cell.
        auto* shownIn = top ? qobject_cast<QAbstractItemView*>(top->parentWidget()) : nullptr;
        if (!shownIn || shownIn->model() != model || !shownIn->viewport()->rect().contains(shownIn->viewport()->mapFromGlobal(global)))
            return failed(QStringLiteral("the detail cell lies under %1").arg(describeWidget(top)));
        return text.value("text").toString();
    }
    return failed(QStringLiteral("no detail title \"%1\"; titles: %2").arg(title, titles.join(QStringLiteral(" | "))));
}

std::optional<QString> footerText(QWidget* grid, const QString& column, QString* error)
{
    const std::optional<ShownTitle> title = findTitle(grid, column, error);
    if (!title) return std::nullopt;
    // If several visible widgets offer shownTexts, the last one found is used.
    QWidget* footer = nullptr;
    for (QWidget* w : grid->findChildren<QWidget*>())
        if (w->isVisible() && w->metaObject()->indexOfProperty("shownTexts") >= 0) footer = w;
    if (!footer) {
        if (error) *error = QStringLiteral("%1 shows no footer").arg(describeWidget(grid));
        return std::nullopt;
    }
    QStringList texts;
    for (const QVariant& item : footer->property("shownTexts").toList()) {
        const QVariantMap text = item.toMap();
        const int middle = footer->mapToGlobal(QPoint((text.value("left").toInt() + text.value("right").toInt()) / 2, 0)).x();
        // The middle of the text decides its column: 110 to 150 gives 130, inside a title from 100
        // to 180. The right edge is left out, so a middle on the border of two titles counts for
        // one only.
        if (middle >= title->left && middle < title->right)
            texts << text.value("text").toString() + (text.value("cut").toBool() ? QStringLiteral(" (cut)") : QString());
    }
    // Empty text is a valid answer when nothing stands under the title; failures return no value.
    return texts.join(QStringLiteral(" | "));
}

} // namespace host
