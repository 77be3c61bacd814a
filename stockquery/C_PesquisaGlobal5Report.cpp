/*
 * Runs a search dialog over SQL supplied by the caller and returns the chosen values of one result
 * column as text. The caller fills parametrosPesquisa and calls Open, which runs the query, lays
 * out the grid and shows the form modally; FormShow starts a first search, and further ones
 * rebuild the statement from the same parameters. When the form closes with OK, Open reads the
 * current row or, in multiple selection, the rows whose SEL field is "1". Open resets the
 * parameters at its end, so they must be filled again before the next call.
 */
#include "stockquery/C_PesquisaGlobal5Report.h"

#include "framework/EditEnterKey.h"
#include "framework/ExpressaoPesquisa.h"
#include "framework/SqlMarkers.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeView>

#include <stdexcept>

KW_NS_BEGIN

ui::FormVariable<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// Compared with upper-cased field names, so it has to stay in upper case.
const QString kSel = QStringLiteral("SEL");
constexpr int kGridColumns = 11;  // the check column, nine data columns and the hidden active flag

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : ui::Form(owner, QStringLiteral("TF_PesquisaGlobal5Report")), Ui_TF_PesquisaGlobal5Report(this)
{
    RunOnEnter(*Word_Search, [this] { Localizar1Click(); });
    connect(cxGrid1DBTableView1, &grid::GridView::cellDoubleClicked, this, [this] { cxGrid1DBTableView1DblClick(); });
}

void TF_PesquisaGlobal5Report::FormCreate() { LimpaParametros(); }

// Also empties Sql, which makes B_LocalizaClick return without searching until a caller fills it
// again.
void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

// The caller's SQL becomes a subquery, so search conditions apply to its result columns whatever
// joins or grouping it contains. Writing all lines anew also drops the conditions of the previous
// search and restores both markers.
void TF_PesquisaGlobal5Report::AbreConsulta()
{
    Query->close();
    Query->sql().setLines({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kWhereMarker, kOrderByMarker});
    Query->open();
}

// Grid column i shows field i (with several rows to tick, the leading SEL field fills the check
// column); without the check column, field i goes to grid column i + 1.
void TF_PesquisaGlobal5Report::MontaColunas(const QStringList& campos)
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    std::vector<grid::GridColumn> colunas(kGridColumns);
    colunas[0].checkBox = true;
    colunas[0].readOnly = false;
    colunas[0].width = 41;
    colunas[0].alignment = Qt::AlignHCenter;
    colunas[0].visible = multipla;
    for (int c = 1; c < kGridColumns; ++c) {
        colunas[static_cast<std::size_t>(c)].visible = false;
        colunas[static_cast<std::size_t>(c)].width = c == 1 ? 50 : 100;
    }
    // -1 means the query has no such field; positions left from an earlier query must not survive.
    campoSelecao_ = campoAtivo_ = -1;
    int restantes = 0;
    for (int i = 0; i < campos.size(); ++i) {
        const QString nome = campos[i].toUpper();
        if (nome == parametrosPesquisa.nomeCampoAtivo.toUpper())
            campoAtivo_ = i;
        if (multipla && nome == kSel)
            campoSelecao_ = i;
        const int coluna = multipla ? i : i + 1;
        // The last grid column is reserved for the active flag. Fields that would land there or
        // beyond are not shown, but the two positions above are recorded first, so a flag far to
        // the right is still found.
        if (coluna >= kGridColumns - 1)
            continue;
        grid::GridColumn& c = colunas[static_cast<std::size_t>(coluna)];
        c.fieldName = campos[i];
        // Column 0 keeps the visibility set above, which depends only on the selection mode.
        if (coluna > 0)
            c.visible = i != campoAtivo_;
        if (i != campoAtivo_ && i != campoSelecao_)
            ++restantes;
    }
    if (multipla)
        colunas[0].caption = QStringLiteral(" ");
    // The hidden last column carries the active flag.
    if (campoAtivo_ >= 0)
        colunas[kGridColumns - 1].fieldName = campos[campoAtivo_];
    cxGrid1DBTableView1->setColumns(std::move(colunas));
    // Only shown data fields are counted: with up to three, automatic width is on; from the fourth
    // it is off.
    cxGrid1DBTableView1->setColumnsAutoWidth(restantes <= 3);
}

// Gives no value when the user cancels or the query fails. After OK the list can still be empty:
// no rows, nothing ticked, or a ResultField outside the query's fields.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        // Has to come before the panel and the columns are set up, since both depend on the flag's
        // name.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
        AbreConsulta();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);

        const QStringList campos = Query->fieldNames();
        MontaColunas(campos);
        ComboBox1->clear();
        for (int i = 0; i < campos.size(); ++i)
            if (i != campoAtivo_ && i != campoSelecao_)
                ComboBox1->addItem(campos[i]);
        // Both defaults are texts counting from 1, and the field counts only the entries just
        // added: "2" selects index 1. An empty text converts to 0 and gives -1, no selection.
        ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
        // Called directly so that the button's state is right even when the search text has not
        // changed.
        Word_SearchChange();

        // FormShow reads this flag to decide where the focus goes, so it is set before the form is
        // shown.
        emPesquisa_ = true;
        const int modal = showModal();
        emPesquisa_ = false;
        if (modal == ui::mrOk && Query->active()) {
            QStringList valores;
            const int resultField = parametrosPesquisa.ResultField.toInt();
            // With the check field first, the result's position counts it as 0.
            const int coluna = multipla ? resultField : resultField - 1;
            // ResultField "3" means field 2 in single selection and field 3 when SEL leads. An
            // empty one gives -1 in single selection and is refused here.
            if (coluna >= 0 && coluna < Query->fieldCount()) {
                if (!multipla) {
                    if (!Query->isEmpty())
                        valores << Query->field(coluna)->asString();
                } else if (Query->recordCount() == 1) {
                    // A lone row is returned even when it is not ticked, because B_LocalizaClick
                    // accepts it before the user can tick it.
                    Query->first();
                    valores << Query->field(coluna)->asString();
                } else {
                    data::Field* sel = campoSelecao_ >= 0 ? Query->field(campoSelecao_) : nullptr;
                    for (Query->first(); !Query->eof(); Query->next())
                        if (sel && sel->asString().trimmed() == QLatin1String("1"))
                            valores << Query->field(coluna)->asString();
                }
            }
            resultado = valores;
            LimpaParametros();
        } else {
            LimpaParametros();
        }
        // The values were copied as text above, so closing the query does not affect the result.
        Query->close();
    } catch (const std::exception& e) {
        // A query that does not open: the caller gets nothing; the reason goes to the log.
        qWarning("Pesquisa: %s", e.what());
        emPesquisa_ = false;
        LimpaParametros();
        Query->close();
    }
    return resultado;
}

void TF_PesquisaGlobal5Report::FormShow()
{
    if (emPesquisa_) {
        if (focusControl(Word_Search))
            Word_Search->selectAll();
    } else {
        focusControl(cxGrid1DBTableView1);
    }
    // Each change of the boxes searches by itself; the search then runs once more.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick();
}

QString TF_PesquisaGlobal5Report::ExpressaoColuna(QString& valor) const
{
    // The value goes in by non-const reference; B_LocalizaClick passes a local copy, so the text
    // in the search box stays as typed.
    return ExpressaoColunaPesquisa(ComboBox1->currentText(), CaixaEscolhida(*RadioMaiuscula, *RadioMinuscula), valor);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // isVisibleTo asks whether the panel would show along with the form, so the answer does not
    // depend on the form being on screen yet.
    const bool filtroAtivo = pnlAtivo->isVisibleTo(this) && !parametrosPesquisa.nomeCampoAtivo.isEmpty();
    if (filtroAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::MsgIcon::Information);
        return;
    }
    // Only a column of the query itself is searched, and only while a search is open.
    if (parametrosPesquisa.Sql.isEmpty() || (Query->active() && !Query->fieldNames().contains(ComboBox1->currentText())))
        return;
    // Starts again from the unfiltered statement, so the conditions of successive searches do not
    // pile up.
    AbreConsulta();
    QString valor = Word_Search->text();
    const QString coluna = ExpressaoColuna(valor);
    QStringList ativos;
    // With both boxes ticked no condition is needed, and neither ticked was refused above. With
    // only one ticked, the flag must equal 1 for active or 0 for inactive rows.
    if (filtroAtivo && chkAtivos->isChecked() != chkInativos->isChecked())
        ativos << QStringLiteral("AND ") + QuotedName(parametrosPesquisa.nomeCampoAtivo) +
                      (chkAtivos->isChecked() ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
    AplicaPesquisa(*Query, coluna, ComboBox2->currentText(), valor, QString::fromLatin1(kSearchParam), ativos);

    // A single hit is accepted at once, also in the search started by FormShow, so the dialog may
    // finish without any input.
    if (Query->recordCount() == 1)
        B_OKClick();
    else if (!Query->isEmpty())
        Query->first();
}

void TF_PesquisaGlobal5Report::MarcaLinhas(Marca marca)
{
    if (!Query->active() || Query->isEmpty() || campoSelecao_ < 0)
        return;
    // The loop moves the cursor through all rows; the position is kept here and restored at the
    // end.
    const int atual = Query->recNo();
    for (Query->first(); !Query->eof(); Query->next()) {
        data::Field* sel = Query->field(campoSelecao_);
        // Inverting ticks only rows holding "0"; "1", an empty text or anything else becomes "0".
        const bool marcado = marca == Marca::Todos || (marca == Marca::Inverte && sel->asString().trimmed() == QLatin1String("0"));
        Query->edit();
        sel->setAsString(marcado ? QStringLiteral("1") : QStringLiteral("0"));
        Query->post();
    }
    Query->setRecNo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { MarcaLinhas(Marca::Todos); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { MarcaLinhas(Marca::Nenhum); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { MarcaLinhas(Marca::Inverte); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao && campoSelecao_ >= 0) {
        // Open returns only ticked rows when there are several, so the clicked row is ticked
        // before accepting. Rows ticked earlier are returned with it.
        Query->edit();
        Query->field(campoSelecao_)->setAsString(QStringLiteral("1"));
        Query->post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::chkAtivosClick()
{
    // Setting the box while the form is hidden starts no search.
    if (isVisible())
        B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick()
{
    if (isVisible())
        B_LocalizaClick();
}

// The modal result is what Open receives from showModal; mrOk is the only one that makes it
// collect values.
void TF_PesquisaGlobal5Report::B_OKClick() { setModalResult(ui::mrOk); }
void TF_PesquisaGlobal5Report::B_CancelaClick() { setModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5Report::OK1Click() { B_OKClick(); }
void TF_PesquisaGlobal5Report::Cancela1Click() { B_CancelaClick(); }
// Only the button depends on the text. Enter and FormShow call the search directly, so they also
// run it with an empty box.
void TF_PesquisaGlobal5Report::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5Report::Pesquisar1Click() { B_LocalizaClick(); }

void TF_PesquisaGlobal5Report::Localizar1Click()
{
    B_LocalizaClick();
    // The search may have accepted its only row and closed the form, so the focus moves only while
    // it is still visible.
    if (isVisible())
        focusControl(cxGrid1DBTableView1);
}

KW_NS_END
