/*
 * Runs a screen that lists records: showing it opens the criteria store, reads the user's rights
 * and then opens the main query. The handlers for that query's open, post and delete all recompute
 * the enabled buttons, and menu items copy their buttons' state and act by clicking them. Title
 * clicks of both grid kinds end in SortQueryByField, while filtering hands the main query to a
 * modal dialog that rewrites and reopens it.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/C_Listagem5.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/CriteriaStore.h"
#include "framework/UserRights.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QAction>
#include <QCoreApplication>

#include <memory>

KW_NS_BEGIN

namespace {

// Raises std::logic_error when the grid has no data source or its data set is not a data::Query,
// so callers use the reference without a check.
data::Query& queryOf(const grid::GridView& grid)
{
    data::DataSource* source = grid::gridDataSource(grid);
    auto* query = source ? qobject_cast<data::Query*>(source->dataSet()) : nullptr;
    if (!query)
        throw std::logic_error("grid " + grid.objectName().toStdString() + " shows no query");
    return *query;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner, const QString& design) : ui::Form(owner, design), Ui_TF_EntryGrid5(this)
{
    bindLanguage(ui::LanguageDispatcher::main());
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    QCoreApplication::processEvents();
    // The rights must be stored before MainTable opens, because MainTableAfterOpen enables the
    // buttons from them.
    const UserRights rights = readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable->open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, int&)
{
    // MainTable stays open here; FormDestroy closes it.
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormDestroy()
{
    MainTable->close();
}

void TF_EntryGrid5::setButtonEnabled(ui::SpeedButton* button, bool enabled)
{
    // A button the descendant hid is left as it is.
    if (!button->isHidden())
        button->setEnabled(enabled);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no record, and isEmpty() is asked only of an open one.
    const bool hasRecord = MainTable->active() && !MainTable->isEmpty();
    // Follows the record alone, not NO_Update: the base of the detail screens has a read-only
    // state for users who may not change records.
    setButtonEnabled(B_Altera, hasRecord);
    setButtonEnabled(B_Exclui, hasRecord && !NO_Delete);
    setButtonEnabled(B_Print, hasRecord);
    // Read back from the buttons after their update, so the item of a hidden button follows
    // whatever state the descendant left on it.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::B_LocalizaClick()
{
    clearActiveControl();
}

void TF_EntryGrid5::B_AlteraClick() {}
void TF_EntryGrid5::B_ExcluiClick() {}

void TF_EntryGrid5::B_SairClick()
{
    closeForm();
}

void TF_EntryGrid5::PopupItemClick(QObject* sender)
{
    const std::pair<QAction*, ui::SpeedButton*> buttonOfItem[] = {{Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                                  {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& [item, button] : buttonOfItem)
        if (item == sender) {
            button->click();
            return;
        }
}

void TF_EntryGrid5::B_PrintClick()
{
    grid::GridView* view = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!view)
        return;
    const auto kind = Grid ? TF_Listagem5::GridKind::DBGrid
                           : cxGridTV ? TF_Listagem5::GridKind::TableView : TF_Listagem5::GridKind::BandedTableView;
    TF_Listagem5 listing;
    F_Listagem5 = &listing;
    // Declared after listing and therefore destroyed first: F_Listagem5 is null again before the
    // form it points to goes away, on the early return and on an exception too.
    struct Clear {
        ~Clear() { F_Listagem5 = nullptr; }
    } clear;
    if (!listing.CriaRelatorio(*view, kind))
        return;
    listing.setTitle(translated(QStringLiteral("IDS_0")) + windowTitle());
    listing.preview(this);
}

void TF_EntryGrid5::B_FiltroClick()
{
    // Freed also when the filter fails.
    const ui::FormPtr<TF_FiltroGlobal2> dialog(ui::Form::create<TF_FiltroGlobal2>(this));
    F_FiltroGlobal2 = dialog.get();
    // The dialog starts from the criteria of the last accepted filter. They are copied back only
    // when OK is set, so a cancelled or refused filter leaves the store unchanged.
    CopiaCriterios(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
    dialog->Filtro(*MainTable);
    if (dialog->OK)
        CopiaCriterios(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
}

void TF_EntryGrid5::CliqueTitulo(grid::GridView& grid, const QString& fieldName)
{
    SortQueryByField(queryOf(grid), fieldName, WhereMarkerRule::WhenTextLacksIt);
}

void TF_EntryGrid5::GridTitleClick(QObject* sender)
{
    if (auto* grid = qobject_cast<grid::GridView*>(sender))
        CliqueTitulo(*grid, grid->clickedTitleField());
}

void TF_EntryGrid5::CliqueTituloCxGrid(const QString& pGrid)
{
    auto* view = component<grid::GridView>(pGrid);
    const QString field = view->focusedFieldName();
    if (field.isEmpty())
        return;
    const bool descending = view->sortOrder(field) == grid::SortOrder::Ascending;
    SortQueryByField(queryOf(*view), field, WhereMarkerRule::WhenTextLacksIt, descending);
    // Set only after the sort has returned, so an exception there keeps the old mark. The next
    // click reads this mark to choose the opposite direction.
    view->setSortOrder(field, descending ? grid::SortOrder::Descending : grid::SortOrder::Ascending);
}

KW_NS_END
