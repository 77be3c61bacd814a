#pragma once
// Reading a grid as a user reads it: a column is found by the title seen on the screen (the view
// and header that show it where nothing lies over it, a fixed band's overlay included), a cell is
// the one drawn under that title, a footer text the one drawn under it. Only Qt's widget API is
// used; what the grid's own classes know is read through Qt properties and invokable methods:
//   - a footer strip: the property "shownTexts", a list of {text, left, right} in its coordinates;
//   - the grid: "cellColors(QModelIndex)" -> {text, background} (QColor), as the cell is drawn;
//   - the grid: "detailTexts(QModelIndex)" -> [{title, text, left, right}] of a detail-level row,
//     its extent in global x.
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractItemView;
class QWidget;

namespace host {

// A column title where the user sees it.
struct ShownTitle {
    QAbstractItemView* view = nullptr;  // the view whose header shows it
    int section = -1;                   // the header's logical section (the model's column)
    int left = 0;                       // the shown part of the title, in global x
    int right = 0;
};

// The leftmost shown title with that text, or (COLUMN a number) the main view's model column of that
// number. Empty with the reason in `error` when none shows.
std::optional<ShownTitle> findTitle(QWidget* grid, const QString& column, QString* error);

// A cell under a shown title: the index and its point in the view's viewport.
struct ShownCell {
    QAbstractItemView* view = nullptr;
    QModelIndex index;
    QPoint at;
};

// The cell of a top-level row under the title, scrolled into view by the wheel when it lies outside
// the viewport. Empty with the reason when the row does not exist or something lies over the cell.
std::optional<ShownCell> findCell(QWidget* grid, int row, const QString& column, QString* error);

// Where a user clicks the cell: on its check box when it has one (the box toggles only there), in
// the middle of its part under the title otherwise. In the view's viewport.
QPoint clickPoint(const ShownCell& cell);

// The text of a cell as shown ("checked"/"unchecked" for a check box without text).
QString cellText(const ShownCell& cell);
// "text #rrggbb background #rrggbb" as the grid draws the cell.
QString cellColors(const ShownCell& cell);

// The text drawn under a title of the detail level in an expanded row: ROW/ITEM (the item from 0)
// or ROW/footer (the detail level's sums). The grid tells where it draws them (see above). With
// `scroll`, a row out of sight is first brought into it by the wheel.
std::optional<QString> detailCellText(QWidget* grid, const QString& rowSpec, const QString& title, QString* error, bool scroll);

// The footer texts drawn under the title (their middle within it), joined by " | ".
std::optional<QString> footerText(QWidget* grid, const QString& column, QString* error);

// Titles shown on the screen, left to right.
QStringList shownTitles(QWidget* grid);

// The grid's main item view (the widget itself or the first item view inside it).
QAbstractItemView* mainView(QWidget* grid);

} // namespace host
