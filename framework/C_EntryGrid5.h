#pragma once
// TF_EntryGrid5: the base of the screens that list the records of one main query and let the user
// create, change, delete, find, filter and sort them. It owns MainTable (cached updates, update
// object UPD_MainTable), the user's rights read when shown, the enabling of the tool bar and its
// menu, and the store of the last filter's criteria, kept while the screen is open.
#include "bindings/TF_EntryGrid5.h"
#include "framework/SqlMarkers.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QAction;

KW_NS_BEGIN

namespace data {
class DataSource;
class Query;
class UpdateSQL;
}
namespace grid {
class GridView;
}
namespace ui {
class SpeedButton;
}

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::Form, public Ui_TF_EntryGrid5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_EntryGrid5)
public:
    explicit TF_EntryGrid5(QWidget* owner, const QString& design = QStringLiteral("TF_EntryGrid5"));

    // The grid that shows MainTable, set by the descendant (one of them), for the listing.
    grid::GridView* Grid = nullptr;
    grid::GridView* cxGridTV = nullptr;
    grid::GridView* cxGridBandTV = nullptr;



    bool noInsert() const { return NO_Insert; }
    bool noUpdate() const { return NO_Update; }
    bool noDelete() const { return NO_Delete; }

    // Enables the buttons and menu items after the rights and whether MainTable has a record.
    void Ativa_Desativa_Botoes();
    // Re-sorts the query behind the grid by the column whose title was clicked (ascending).
    void CliqueTitulo(grid::GridView& grid, const QString& fieldName);
    // Re-sorts the query behind the grid view of that name by its focused column: descending when
    // the view shows that column sorted ascending, else ascending.
    void CliqueTituloCxGrid(const QString& pGrid);

public slots:
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void FormDestroy();
    // Takes the focus from every control so a pending edit's exit handler runs; descendants call
    // it first, then rebuild and reopen their query.
    virtual void B_LocalizaClick();
    // Hooks the descendants override and call.
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    void B_FiltroClick();
    // The listing of the grid that shows MainTable (Grid, else cxGridTV, else cxGridBandTV), titled
    // "Listagem " and the screen's caption, in the preview.
    void B_PrintClick();
    void B_SairClick();
    // Each menu item clicks its tool-bar button.
    void PopupItemClick(QObject* sender);
    void MainTableAfterOpen();
    void MainTableAfterPost();
    void MainTableAfterDelete();
    // A data-aware grid's title click (the grid reports the field).
    void GridTitleClick(QObject* sender);

private:
    void setButtonEnabled(ui::SpeedButton* button, bool enabled);

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
};

KW_NS_END
