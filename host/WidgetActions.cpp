/*
 * Builds the driver's compound widget actions out of the single inputs in userinput: focusing
 * before a key, walking a grid to a row, turning the wheel until a scroll bar ends. After each
 * input the code reads the widget's state again, so a key or wheel turn without effect ends in an
 * error text instead of a long loop. The remaining functions look up tabs, buttons and properties
 * by what is shown and send no input.
 */
#include "host/WidgetActions.h"

#include "host/GridReader.h"
#include "host/WidgetFinder.h"
#include "host/input/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace host {

namespace {

// The top-level row of an index (its own row, or its outermost parent's).
int topLevelRow(QModelIndex index)
{
    while (index.parent().isValid()) index = index.parent();
    return index.row();
}

} // namespace

// The null point is what userinput takes as the widget's middle. For the two button kinds the
// indicator's place is asked of the widget's own style, so it follows the theme and layout
// direction.
QPoint clickPoint(QWidget* widget)
{
    const bool check = qobject_cast<QCheckBox*>(widget);
    if (!check && !qobject_cast<QRadioButton*>(widget)) return {};
    QStyleOptionButton option;
    option.initFrom(widget);
    return widget->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, widget).center();
}

// A widget with neither focus policy, proxy nor item view is returned as it is; userinput::focus
// then reports why it cannot take the keys.
QWidget* keyboardTarget(QWidget* widget)
{
    if (widget->focusPolicy() != Qt::NoFocus) return widget;
    if (widget->focusProxy()) return widget->focusProxy();
    if (QAbstractItemView* view = itemViewOf(widget)) return view;
    return widget;
}

bool holdsFocus(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// Focus that is already inside is left alone, because focusing again could click and move the text
// cursor or current cell.
QString pressKeyIn(QWidget* widget, const QString& key)
{
    if (!holdsFocus(widget))
        if (QString error = userinput::focus(keyboardTarget(widget)); !error.isEmpty()) return error;
    return userinput::pressKey(key);
}

// Works in a closed loop: each turn reads the current index, picks one key from the distance left
// and checks that the key moved something.
QString focusRow(QWidget* grid, int row)
{
    QAbstractItemView* view = itemViewOf(grid);
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || row < 0 || row >= model->rowCount()) return QStringLiteral("no row %1; the grid has %2 rows").arg(row).arg(model ? model->rowCount() : 0);
    if (!holdsFocus(grid)) {
        // A click on the row's first shown cell that is no check box brings the focus there.
        QString problem = QStringLiteral("no cell of row %1 to click").arg(row);
        for (const QString& title : shownTitles(grid)) {
            const std::optional<ShownCell> cell = findCell(grid, row, title, &problem);
            // Clicking a cell with a check state could toggle it, so the next shown column is
            // tried.
            if (!cell || cell->index.data(Qt::CheckStateRole).isValid()) continue;
            problem = userinput::click(cell->view->viewport(), cell->at);
            break;
        }
        // A click that reported a problem is forgiven when the grid has the focus anyway.
        if (!problem.isEmpty() && !holdsFocus(grid)) return problem;
    }
    // Rows that fit in the view: 300 pixels with rows of 20 give 15. The inner max avoids a
    // division by zero when the first row has no rectangle.
    const int page = std::max(1, view->viewport()->height() / std::max(1, view->visualRect(model->index(0, 0)).height()));
    for (int step = 0; step < model->rowCount() + 2; ++step) {
        const QModelIndex current = view->currentIndex();
        const int at = current.isValid() ? topLevelRow(current) : -1;
        // A detail row below the target has the same top-level row but a valid parent, so it does
        // not count as arrived; its distance is 0 and the key becomes "Up".
        if (at == row && !current.parent().isValid()) return {};
        // With a page of 15, going from row 2 to row 40 starts at distance 38 with "PgDown" and
        // changes to "Down" once 15 or fewer rows remain.
        const int distance = row - at;
        // Above the row, or on a detail row under it: up.
        const char* key = !current.isValid() ? "Home" : distance > page ? "PgDown" : distance > 0 ? "Down" : distance < -page ? "PgUp" : "Up";
        if (QString error = userinput::pressKey(QString::fromLatin1(key)); !error.isEmpty()) return error;
        if (view->currentIndex() == current) return QStringLiteral("the keys do not move the current row past row %1").arg(at);
    }
    return QStringLiteral("the keys do not reach row %1").arg(row);
}

QString scrollView(QAbstractItemView* view, const QString& direction, const QString& amount)
{
    const QString d = direction.toLower();
    const bool horizontal = d == u"left" || d == u"right";
    if (!horizontal && d != u"up" && d != u"down") return QStringLiteral("scroll takes left, right, up or down");
    const int sign = d == u"left" || d == u"up" ? -1 : 1;
    const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    QScrollBar* bar = horizontal ? view->horizontalScrollBar() : view->verticalScrollBar();
    if (amount.compare(QStringLiteral("end"), Qt::CaseInsensitive) == 0) {
        const auto atEnd = [bar, sign] { return sign > 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum(); };
        // One notch a turn, so that a wheel without effect is noticed at once; the turn limit
        // bounds a range that keeps growing.
        for (int turn = 0; turn < 10000 && !atEnd(); ++turn) {
            const int before = bar->value();
            if (QString error = userinput::wheel(view->viewport(), sign, orientation); !error.isEmpty()) return error;
            if (bar->value() == before) return QStringLiteral("the wheel does not move the grid at %1 of %2").arg(before).arg(bar->maximum());
        }
        return {};
    }
    bool ok = false;
    const int notches = amount.isEmpty() ? 1 : amount.toInt(&ok);
    // The direction carries the sign, so zero and negative counts are refused: "up" with "3"
    // becomes -3 notches.
    if (!amount.isEmpty() && (!ok || notches <= 0)) return QStringLiteral("scroll takes a number of notches or \"end\"");
    return userinput::wheel(view->viewport(), sign * notches, orientation);
}

namespace {

// The pattern drops a "&" not followed by another: "&Print" gives "Print" and "A && B" gives "A &
// B". The replacement handles a literal mark right before a shortcut mark: "&&&File" becomes
// "&&File", then "&File".
QString plainCaption(QString caption) { return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&")); }

} // namespace

// The index counts hidden tabs too, as QTabWidget does. With equal captions the first shown tab
// wins.
int shownTab(const QTabWidget* pages, const QString& caption)
{
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i) && plainCaption(pages->tabText(i)) == caption) return i;
    return -1;
}

QString shownTabCaptions(const QTabWidget* pages)
{
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i)) captions << plainCaption(pages->tabText(i));
    return captions.join(QStringLiteral(" | "));
}

namespace {

// The group's shown buttons, in the order they stand (top to bottom, then left to right).
QList<QAbstractButton*> shownItems(const QWidget* group)
{
    QList<QAbstractButton*> items;
    for (QAbstractButton* button : group->findChildren<QAbstractButton*>())
        if (button->isVisible()) items << button;
    // Positions are compared in window coordinates because the buttons may sit in different nested
    // containers.
    std::stable_sort(items.begin(), items.end(), [group](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = a->mapTo(group->window(), QPoint()), pb = b->mapTo(group->window(), QPoint());
        return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
    });
    return items;
}

} // namespace

QAbstractButton* shownItem(const QWidget* group, const QString& caption)
{
    for (QAbstractButton* button : shownItems(group))
        if (plainCaption(button->text()) == caption) return button;
    return nullptr;
}

QString shownItemCaptions(const QWidget* group)
{
    QStringList captions;
    for (const QAbstractButton* button : shownItems(group)) captions << plainCaption(button->text());
    return captions.join(QStringLiteral(" | "));
}

// The exists pointer must not be null. A present property whose type has no text form gives an
// empty text with exists set to true.
QString propertyText(QWidget* widget, const QString& property, bool* exists)
{
    const QVariant value = widget->property(property.toLatin1().constData());
    *exists = value.isValid();
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace host
