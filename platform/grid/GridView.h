#pragma once
// The data-aware grid control: a table view, or a banded table view when bands are set (a band row
// above the column titles), with a footer row of summaries, an optional selection column and an
// optional detail level. Rows are read from the source on demand; no widget per row.
#include "platform/grid/GridModel.h"
#include "platform/ui/ControlKeySteps.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QHeaderView;
class QKeyEvent;
class QLabel;

class QTreeView;

KW_NS_BEGIN
namespace grid {

class BandHeader;
class FilterHeader;
class FrozenColumns;
class GridFooter;

class GridView : public QWidget, public ui::ControlKeySteps {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    GridModel* model() const { return model_; }
    QTreeView* tree() const { return tree_; }

    void setSource(GridRowSource* source);
    GridRowSource* source() const { return model_->source(); }

    // Columns in their design order; bands (a view without bands is a plain table view).
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand>& bands() const { return bands_; }
    bool banded() const { return !bands_.empty(); }
    // A hidden band hides its columns (they keep their own visibility for when it shows again).
    void setBandVisible(int band, bool visible);
    bool bandVisible(int band) const;

    // Grid column showing the field (case-insensitive), -1 when there is none.
    int columnOfField(const QString& fieldName) const { return model_->columnOfField(fieldName); }
    void setColumnVisible(const QString& fieldName, bool visible);
    bool columnVisible(const QString& fieldName) const;
    void setColumnCaption(const QString& fieldName, const QString& caption);
    void setColumnWidth(const QString& fieldName, int width);
    int columnWidth(const QString& fieldName) const;
    // Field names of the visible columns in the order shown.
    QStringList visibleFieldNames() const;
    // Grid columns in the order shown (hidden ones included).
    std::vector<int> columnsInViewOrder() const;

    void setReadOnly(bool readOnly) { model_->setReadOnly(readOnly); }
    bool readOnly() const { return model_->readOnly(); }

    // The check-box selection column kept in the grid.
    void setSelectionColumnVisible(bool visible);
    bool isRowSelected(int row) const { return model_->isRowSelected(row); }
    void setRowSelected(int row, bool selected);
    void selectAll(bool selected = true);
    std::vector<int> selectedRows() const { return model_->selectedRows(); }
    // Rows selected as in a list: a click selects the row, Ctrl+click adds or takes it away,
    // Shift+click extends; the selected rows are the grid's selection above (moving the current
    // row by code selects nothing).
    void setMultiSelect(bool on);
    bool multiSelect() const { return multiSelect_; }

    // Footer summaries (hidden ones included), by field name.
    data::Variant summaryValue(const QString& fieldName) const;
    QString summaryText(const QString& fieldName) const;
    void setFooterVisible(bool visible);
    // A fixed text at the start of the footer row, under no column ("Quantidade->").
    void setFooterText(const QString& text);
    QString footerText() const;

    // Sort order shown in a column's title; the grid reports title clicks and does not sort.
    void setSortOrder(const QString& fieldName, SortOrder order);
    SortOrder sortOrder(const QString& fieldName) const;

    // The item level under each master row: its columns come from the design (`detail:`), its rows
    // from the screen (rowsOf).
    void setDetailLevel(GridDetailLevel level);
    const GridDetailLevel& detailLevel() const;
    // Groups the rows by a column (0 outermost); -1 takes the column out of the grouping.
    void setGroupIndex(const QString& fieldName, int groupIndex);
    // Group rows and master rows, all levels.
    void expandAll();
    void collapseAll();
    // A master row's detail items (by source row).
    void setExpanded(int masterRow, bool expanded);
    bool isExpanded(int masterRow) const;

    // Column filters, as a user sets them through the filter button of a column title (a list of
    // the column's texts, "(Todos)" first): only the rows they leave are listed, summed, walked by
    // rowsInViewOrder and exported. A bar under the rows shows the filter and clears it.
    void setColumnFilter(const QString& fieldName, const std::optional<QString>& text);
    void clearColumnFilters();
    void setColumnFiltersEnabled(bool on);
    bool columnFiltersEnabled() const { return filtersEnabled_; }
    // The filter bar's text ("Filtro: [Situação] = 'Aprovado' e ..."); empty when not filtered.
    QString filterDescription() const;

    void setCustomDrawCell(CustomDrawCell handler);
    // The colours a cell is drawn in, {"text", "background"} (QColor), selection and custom drawing
    // included; invokable by name for readers outside the library.
    Q_INVOKABLE QVariantMap cellColors(const QModelIndex& index) const;
    // A detail item's texts as drawn, one per shown detail column: {title, text, left, right} with
    // the horizontal extent in global coordinates; invokable by name like cellColors.
    Q_INVOKABLE QVariantList detailTexts(const QModelIndex& index) const;
    // A hint per cell (shown as its tool tip); empty text: no hint.
    void setCellHint(std::function<QString(const GridCell& cell)> handler) { model_->OnCellHint = std::move(handler); }
    // The text of a data cell as the screen wants it shown (values kept by the screen, not the rows).
    void setCellText(std::function<void(const GridCell& cell, QString& text)> handler) { model_->OnCellText = std::move(handler); }

    void setAlternatingRowColors(bool on);
    // Columns share the grid's width (fit to width) instead of keeping their own widths.
    void setColumnsAutoWidth(bool on);
    bool columnsAutoWidth() const { return autoWidth_; }

    // Focus: the row follows the source's current row; moving the focus moves the source.
    int focusedRow() const;
    int focusedColumn() const;  // grid column, -1 on the selection column or when none
    QString focusedFieldName() const;
    void setFocusedColumn(int gridColumn);
    // Enter: the next visible column; from the last one back to the first, either in the same row
    // or, with nextRecordOnWrap, in the next row.
    // Invokable by name, so the form runtime's Enter rule reaches it without knowing this class.
    Q_INVOKABLE void focusNextColumn(bool nextRecordOnWrap = false);
    // When set, Enter in the grid moves to the next column (the base forms' rule).
    void setEnterMovesToNextColumn(bool on) { enterMovesColumn_ = on; }

    // Column order, widths, visibility and sort order as text, and back. Columns are matched by
    // field name; unknown names in the text are ignored; a malformed text changes nothing.
    QString saveState() const;
    bool restoreState(const QString& state);

    // Keys reaching the grid, before it handles them: setting key to 0 (or ch to a null
    // character) swallows the key.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QChar& ch)> OnKeyPress;
    // The grid's steps of a key: OnKeyDown; OnKeyPress, then Enter (to the next column). On a form
    // the form runs them in their places among its own steps; elsewhere the grid runs them itself.
    void controlKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void controlKeyPress(QChar& ch) override;

    // Field name of the column whose title was clicked last (for handlers that get only the grid).
    const QString& clickedTitleField() const { return clickedTitle_; }

signals:
    void titleClicked(const QString& fieldName);
    void cellDoubleClicked(int row, const QString& fieldName);
    void enterPressed();
    void focusedRowChanged(int row);
    void focusedColumnChanged(const QString& fieldName);
    // The focus came into the grid (its rows or a cell editor) from outside, or left it.
    void entered();
    void exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent& event);
    void applyColumns();
    void arrangeBands();
    void syncFromSource(int row);
    void onCurrentChanged(const QModelIndex& current);
    void onDoubleClicked(const QModelIndex& index);
    void onSectionClicked(int section);
    void refreshSortIndicator();
    int sectionOf(const QString& fieldName) const;
    void updateDecorations();
    void placeGroupCaption();
    int treeIndent(int section) const;
    void refreshFixedColumns();
    void mirrorViewSelection();
    void showFilterList(QHeaderView* header, int section);
    void onFiltersChanged();
    // With rows left out by the filters, the source's current row is a listed one.
    void focusShownRow();

    GridModel* model_;
    QTreeView* tree_;
    FrozenColumns* frozen_;       // the bands fixed at the left
    FrozenColumns* frozenRight_;  // the bands fixed at the right
    BandHeader* bandHeader_;
    GridFooter* footer_;
    QWidget* filterBar_;
    QLabel* filterLabel_;
    bool filtersEnabled_ = true;
    std::vector<GridBand> bands_;
    bool enterMovesColumn_ = false;
    bool footerWanted_ = true;
    bool syncing_ = false;
    bool autoWidth_ = false;
    bool multiSelect_ = false;
    bool mirroringSelection_ = false;
    int focusedSection_ = -1;
    QString clickedTitle_;
};

} // namespace grid
KW_NS_END
