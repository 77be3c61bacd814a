// The item screen's export page: shown for an order of an export category, with the entry notes an
// indirect export takes its goods from, and the check that they add up to the item's weight.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QLabel>
#include <QTabWidget>

#include <cmath>

// Shows or hides the export page by the order's category and binds the note list to the current
// item. The three buttons work on that same list query: each first calls gravaItemAlterado, then
// runs a dialog made for that one use, then reads the list again. While a dialog is open, the
// query's insert and post handlers fill in keys and refuse incomplete rows, and the post handler
// reaches the dialog through its global variable. An item with no average weight of its own gets
// one from the database, both for the page's label and for the comparison with the exported sum.
KW_NS_BEGIN

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacaoItem()
{
    // Decided first and set once: hiding the page the clerk is on, even for a moment, would move
    // the screen to another page.
    bool pagina = false;
    bool indireta = false;
    auto config = abre(QStringLiteral("select utiliza_exportacao   from korvo.config_korvo "), {});
    // The category is consulted only when the configuration has no row or its flag is 0. With any
    // other value both flags stay false and the page is hidden.
    if (config->isEmpty() || config->field(0)->asInteger() == 0) {
        auto categoria = abre(QStringLiteral("select venda_exportacao_indireta, SUB_OPERACAO   from korvo_ven.categoria_pedido "
                                             " where sequencial_categoria_pedido = :sequencial_categoria_pedido "),
                              {{"sequencial_categoria_pedido", valorPedido("SEQUENCIAL_CATEGORIA_PEDIDO")}});
        pagina = !categoria->isEmpty() && categoria->field(1)->asString() == QLatin1String("EXP");
        // An indirect export needs the page as well, so a category outside "EXP" never shows the
        // group box, whatever its own flag says.
        indireta = pagina && categoria->field(0)->asInteger() == 1;
    }
    GroupBoxExp->setVisible(indireta);
    mostraAba(TabSheetExport, pagina);
    // For other orders the note list is left as it was, neither closed nor bound to this item.
    if (!indireta) return;
    // A reference being typed in the dialog is kept: the list is read again once it is saved.
    if (!Q_ItemPedidoExportacao->isEditing()) {
        Q_ItemPedidoExportacao->close();
        // The key is bound between close and open, so the rows read belong to the current item.
        // The buttons later reopen the query without setting it again.
        Q_ItemPedidoExportacao->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(chaveItem());
        Q_ItemPedidoExportacao->open();
    }
    AdrockDBRadioGroup2->setItemIndex(1);
    AdrockDBRadioGroup2->setEnabled(false);
}

// Reads the average weight by the item's key: the item's stock average, or the product's net
// weight where that is null. No row, or both values null, gives 0, so callers can multiply without
// a check.
double TF_DigitacaoPedidoDetalheProduto::pesoMedioExportacao() const
{
    auto q = abre(QStringLiteral("select nvl(it.peso_medio_estoque,pr.peso_liquido) peso_medio   from korvo_ven.item_pedido it,    "
                                 "       korvo_ven.produto pr          where it.sequencial_produto = pr.sequencial_produto "
                                 "   and it.sequencial_item_pedido = :sequencial_item_pedido "),
                  {{"sequencial_item_pedido", chaveItem()}});
    return q->isEmpty() || q->field(0)->isNull() ? 0.0 : q->field(0)->asFloat();
}

// Refreshes the quantity label of the export page. An item measured at index 0 is counted in
// pieces and converted, so 10 pieces averaging 12.5 show 125; at any other index QUANTIDADE is
// shown as it stands.
void TF_DigitacaoPedidoDetalheProduto::PageControl1Change()
{
    if (dbRgTipoUnidadeMedida->itemIndex() != 0) {
        lblpesoexpr->setText(QStringLiteral("Quilos"));
        lblQuantExpt->setText(item_produto::NumeroGeral(numeroItem("QUANTIDADE")));
        return;
    }
    const QString tipo = textoItem("TIPO_UNIDADE_MEDIDA");
    double media = numeroItem("PESO_MEDIO");
    if ((tipo == QLatin1String("UN") || tipo == QLatin1String("U")) && media == 0) {
        if (inserindo() || editando()) {
            // pesoMedioExportacao reads the item from the database and not from the screen, so
            // Grava comes before it. The row is then put back into edit and its unit type written
            // as "U".
            Grava();
            MainTable->edit();
            gravaItem("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
        }
        media = pesoMedioExportacao();
    }
    lblpesoexpr->setText(QStringLiteral("Unidade"));
    lblQuantExpt->setText(item_produto::NumeroGeral(numeroItem("QUANTIDADE_ITEM") * media));
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta()
{
    // isVisibleTo asks whether the group box would show if its page did, so the check also runs
    // while the clerk is on another page. A closed order is not checked.
    if (!PageControl1->isTabVisible(PageControl1->indexOf(TabSheetExport)) || !GroupBoxExp->isVisibleTo(TabSheetExport)
        || valorPedido("FECHADO").toInt() != 0)
        return;
    const bool emQuilos = dbRgTipoUnidadeMedida->itemIndex() == 1;
    // Kilos need no average. For pieces a zero average is replaced by the database one, as
    // otherwise the item would weigh 0 and any exported quantity would look too large.
    const double media = !emQuilos && numeroItem("PESO_MEDIO") == 0 ? pesoMedioExportacao() : numeroItem("PESO_MEDIO");
    const double item = emQuilos ? numeroItem("QUANTIDADE") : numeroItem("QUANTIDADE_ITEM") * media;
    // The sum over no notes is null and becomes 0, so an item without notes is compared as having
    // exported nothing.
    auto q = abre(QStringLiteral("select NVL((select round(sum(ipl.quantidade_exportada),3) from korvo_ven.item_pedido_exportacao ipl"
                                 " where ipl.sequencial_item_pedido = :sequencial_item_pedido),0) totalItem FROM DUAL"),
                  {{"sequencial_item_pedido", chaveItem()}});
    const double exportado = q->isEmpty() || q->field(0)->isNull() ? 0.0 : q->field(0)->asFloat();
    // Both sides in whole thousandths: a weight of fractional averages can still match.
    const long long diferenca = std::llround(exportado * 1000) - std::llround(item * 1000);
    // Three pieces averaging 33.3333 weigh 99.9999, which rounds to 100000 thousandths and matches
    // an exported 100.000. Exporting 120 for an item of 125 gives -5000, and the message says
    // "menor".
    if (diferenca == 0) return;
    // The item's weight is shown rounded to the same thousandths that were compared, so the two
    // figures in the message explain the difference.
    ui::showMessage(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade do item do Pedido! "
                                   "Quantidade exportada:%2, Quantidade do pedido:%3.  Por Favor verifique!")
                        .arg(diferenca > 0 ? QStringLiteral("maior") : QStringLiteral("menor"), item_produto::NumeroGeral(exportado),
                             item_produto::NumeroGeral(std::llround(item * 1000) / 1000.0)),
                    ui::MsgIcon::Error);
    FocaEditAposMensagem();
    Abort();
}

namespace {
// The reference dialog made for one use, owned by the item screen, in its global variable meanwhile.
ui::FormPtr<TF_DigitacaoPedidoDetalheProdutoExportacao> dialogoExportacao(QWidget* tela)
{
    // The global is set before the dialog is used because Q_ItemPedidoExportacaoBeforePost
    // dereferences it. Callers hold the returned pointer only as a temporary, which ends with
    // their statement, so the list is reopened after the pointer is gone.
    ui::FormPtr<TF_DigitacaoPedidoDetalheProdutoExportacao> dialogo(ui::Form::create<TF_DigitacaoPedidoDetalheProdutoExportacao>(tela));
    F_DigitacaoPedidoDetalheProdutoExportacao = dialogo.get();
    return dialogo;
}
} // namespace

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick()
{
    // Pending item changes are dealt with before the dialog opens, since the new note is tied to
    // the item by the key that Q_ItemPedidoExportacaoAfterInsert copies from chaveItem.
    gravaItemAlterado();
    dialogoExportacao(this)->NovoRegistro(*Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao->close();
    Q_ItemPedidoExportacao->open();
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick()
{
    // With no note in the list there is nothing to alter, and the item is not touched either.
    if (Q_ItemPedidoExportacao->isEmpty()) return;
    gravaItemAlterado();
    dialogoExportacao(this)->AlteraRegistro(*Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao->close();
    Q_ItemPedidoExportacao->open();
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick()
{
    if (Q_ItemPedidoExportacao->isEmpty()) return;
    gravaItemAlterado();
    dialogoExportacao(this)->ExcluiRegistro(*Q_ItemPedidoExportacao, true, 0);
    // Closing and opening runs the select again, so the list shows what the database holds after
    // the dialog.
    Q_ItemPedidoExportacao->close();
    Q_ItemPedidoExportacao->open();
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterOpen()
{
    // Three decimals are also the precision at which validaQuantidadeExpIndireta compares the
    // quantities.
    for (const char* campo : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
        Q_ItemPedidoExportacao->fieldByName(QString::fromLatin1(campo))->setDisplayFormat(QStringLiteral("###,###0.000"));
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert()
{
    data::Query& r = *Q_ItemPedidoExportacao;
    // The id is requested as soon as the row is inserted, before the clerk has typed anything, so
    // the row has its key by the time it is posted.
    r.fieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))->setValue(ProximoSequencial(QStringLiteral("korvo_Ven.sq_item_pedido_exportacao")));
    r.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->setValue(chaveItem());
    auto material = abre(QStringLiteral("select codigo_material     from korvo_ven.produto  where codigo_produto = :codigo_produto "),
                         {{"codigo_produto", textoItem("CODIGO_PRODUTO")}});
    // A product code that finds no row gives material 0 instead of a null.
    r.fieldByName(QStringLiteral("CODIGO_MATERIAL"))->setValue(material->isEmpty() ? data::Variant(0) : material->field(0)->value());
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost()
{
    data::Query& r = *Q_ItemPedidoExportacao;
    // Rows of this query may be posted only while a dialog from dialogoExportacao is alive, as the
    // fields to focus belong to it.
    auto& dialogo = *F_DigitacaoPedidoDetalheProdutoExportacao;
    // Abort comes last because it ends the handler: the message and the focus must come before it,
    // and the row is not posted. Only the first failing check is reported.
    const auto recusa = [](const QString& texto, QWidget* foco) {
        ui::showMessage(texto, ui::MsgIcon::Error);
        foca(foco);
        Abort();
    };
    if (r.fieldByName(QStringLiteral("NUMERO_RE"))->asString().isEmpty())
        recusa(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"), dialogo.DBEditRE);
    const data::Field* quantidade = r.fieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"));
    // Null is tested apart from the value; zero and negative quantities are refused too, while
    // 0.001 passes.
    if (quantidade->isNull() || quantidade->asFloat() <= 0)
        recusa(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), dialogo.DBEditqtd);
}

KW_NS_END
