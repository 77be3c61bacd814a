/*
 * Shows the rows of a caller's SELECT, lets the user narrow and sort them, and returns one value
 * of the chosen row. Open builds the query, sets up the panel and runs the dialog; the slots work
 * on that same open query until Open closes it. Enter, the menu action and the button all end in
 * B_LocalizaClick, the first two by way of Pesquisar1Click. variante_ holds the points where the
 * derived forms differ.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "framework/EditEnterKey.h"
#include "framework/ExpressaoPesquisa.h"
#include "framework/GridTitleSort.h"
#include "framework/SqlMarkers.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QRadioButton>

KW_NS_BEGIN

ui::FormVariable<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {

const QString kRowId = QStringLiteral("ROWID");

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const QString& design, Variante variante)
    : ui::Form(owner, design), Ui_TF_PesquisaGlobal5(this), BotaoPesquisa(B_Localiza), variante_(std::move(variante))
{
    RunOnEnter(*Word_Search, [this] { Localizar1Click(); });
}

data::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                       const QString& OrderField)
{
    Query->close();
    // The caller's SELECT becomes a subquery with the marker lines after it, so a search condition
    // can be added outside without parsing the SELECT. Each marker stands on a line of its own.
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
    const QString order = OrderField.trimmed();
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + QuotedName(order);
    Query->sql().setText(lines.join(QLatin1Char('\n')));
    Query->open();
    resultField_ = ResultField;

    const bool wordSearch = Style == pgWordSearch;
    BotaoPesquisa->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch)
        PreparaPainel(DefaultField, DefaultOperator);
    // FormShow reads this tag to choose the focus, so it must be set before showModal.
    setProperty("tag", wordSearch ? 1 : 0);
    // The edit may still hold text from the last use, so the button's state is worked out afresh.
    Word_SearchChange();

    data::Variant result;
    // ResultField counts from 1 and is checked against the column count; outside it the result is
    // null, as after a cancel. The value is read before the query is closed.
    if (showModal() == ui::mrOk && Query->active() && !Query->isEmpty() && ResultField >= 1 && ResultField <= Query->fieldCount())
        result = Query->field(ResultField - 1)->value();
    Query->close();
    return data::isNull(result) ? data::Variant() : result;
}

void TF_PesquisaGlobal5::PreparaPainel(int DefaultField, int DefaultOperator)
{
    ComboBox1->clear();
    ComboBox1->addItems(Query->fieldNames());
    // DefaultField counts the query's own columns, so the choice is made before ROWID is taken
    // out. With ROWID, CODIGO and NOME, 3 selects index 2, NOME; after the removal index 2 would
    // be past the end.
    ComboBox1->setCurrentIndex(DefaultField - 1);
    if (variante_.hidesRowId) {
        // Going backwards, a removal does not shift the items still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == kRowId)
                ComboBox1->removeItem(i);
    }
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    if (!variante_.hidesRowId)
        return;
    // A SELECT without a ROWID column gives null here, and nothing needs hiding.
    if (data::Field* rowId = Query->findField(kRowId)) {
        rowId->setVisible(false);
        DBGrid1->setColumnVisible(rowId->fieldName(), false);
    }
}

void TF_PesquisaGlobal5::FormShow()
{
    if (property("tag").toInt() == 1 || variante_.focusesSearchText) {
        if (focusControl(Word_Search))
            Word_Search->selectAll();
        return;
    }
    focusControl(DBGrid1);
}

void TF_PesquisaGlobal5::B_OKClick() { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick() { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal5::Word_SearchChange() { BotaoPesquisa->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::Pesquisar1Click()
{
    // The button is enabled only while there is search text, so its state also keeps Enter and the
    // menu action from searching for nothing.
    if (BotaoPesquisa->isEnabled())
        B_LocalizaClick();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    Pesquisar1Click();
    // A search with a single match may already have confirmed and ended the dialog, in which case
    // the focus is left alone.
    if (isVisible())
        focusControl(DBGrid1);
}

// The column in double quotes and the value in the case the radio buttons ask for.
QString TF_PesquisaGlobal5::ExpressaoColuna(QString& valor) const
{
    return ExpressaoColunaPesquisa(ComboBox1->currentText(), CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula), valor);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    QString valor = Word_Search->text();
    // This call may change the case of valor, so it must come before valor is handed to
    // AplicaPesquisa.
    const QString coluna = ExpressaoColuna(valor);
    AplicaPesquisa(*Query, coluna, ComboBox2->currentText(), valor, QString::fromLatin1(kSearchParam));

    // One row left is accepted as if OK had been pressed, unless the variant waits for the user;
    // otherwise the first row found becomes current.
    if (Query->recordCount() == 1 && variante_.confirmsSingleMatch)
        B_OKClick();
    else if (!Query->isEmpty())
        Query->first();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(QObject* grid) { SortGridQueryByClickedTitle(grid, WhereMarkerRule::Never); }

void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OKClick(); }

KW_NS_END
