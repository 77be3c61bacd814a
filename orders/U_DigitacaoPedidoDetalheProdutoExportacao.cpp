/*
 * Picks and checks the entry note that an order item exports. The search button and the edit's
 * exit handler build their statements from the same notasExportaveis, so a picked and a typed note
 * meet the same conditions on material, operation and balance. A picked key is written into the
 * row and then sent through DBEditnotaExit, which fills the note's descriptive fields or refuses
 * it. The product and item keys are read from the item screen's MainTable, while MainTable here is
 * the export row.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"


KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalheProdutoExportacao> F_DigitacaoPedidoDetalheProdutoExportacao;

namespace {

// What an entry item still has to export: its quantity less what invoiced export notes and the
// export references of orders not cancelled took from it.
const char* const kSaldo =
    "i.quantidade"
    " - nvl((select sum(e.quantidade_exportada) from korvo_mat.item_nota_exportacao e"
    "          join korvo_mat.item_nota_servico s on s.id_item_nota_servico = e.id_item_nota_servico"
    "          join korvo_mat.nota_saida ns on ns.sequencial_nota_saida = s.sequencial_nota_saida"
    "         where e.codigo_material = i.codigo_material and e.sequencial_nota_entrada = n.sequencial_nota_entrada and ns.situacao = 'I'), 0)"
    " - nvl((select sum(x.quantidade_exportada) from korvo_ven.item_pedido_exportacao x"
    "          join korvo_ven.item_pedido ip on ip.sequencial_item_pedido = x.sequencial_item_pedido"
    "          join korvo_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido"
    "         where x.codigo_material = i.codigo_material and x.sequencial_nota_entrada = n.sequencial_nota_entrada"
    "           and nvl(pe.situacao, ' ') <> 'C'), 0)";

// The entry items of the product's material whose operation counts for export and that still have
// a balance. `produto` is the product code as the statement compares it.
QString notasExportaveis(const QString& colunas, const QString& produto)
{
    // The three-string arg fills its markers in one pass, so a percent sign inside the product
    // text is not taken for another marker. kSaldo refers to the aliases i and n, which therefore
    // must keep these names. trunc drops a fraction from the operation code: 1501.02 matches 1501.
    // With 100 bought, 30 on invoiced export notes and 20 on orders not cancelled, the balance is
    // 50; a balance of exactly 0 drops the item. The outer joins keep entries without a fiscal
    // note or supplier.
    return QStringLiteral("SELECT /*PRG# 271*/ %1\n"
                          "  FROM korvo_mat.nota_entrada n\n"
                          "  JOIN korvo_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
                          "  LEFT JOIN korvo_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal\n"
                          "  LEFT JOIN korvo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                          " WHERE i.codigo_material IN (SELECT p.codigo_material FROM korvo_ven.produto p WHERE p.codigo_produto = %2)\n"
                          "   AND trunc(i.codigo_natureza_operacao) IN (1501, 2501)\n"
                          "   AND %3 > 0")
        .arg(colunas, produto, QString::fromLatin1(kSaldo));
}

} // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_DigitacaoPedidoDetalheProdutoExportacao(this)
{
}

TF_DigitacaoPedidoDetalheProduto& TF_DigitacaoPedidoDetalheProdutoExportacao::tela() const { return telaDoItem(*this); }

void TF_DigitacaoPedidoDetalheProdutoExportacao::FormShow()
{
    // MainTable is the item screen's query, so values set through this source land in its current
    // row.
    DS_ItemPedidoExportacao->setDataSet(MainTable);
    TF_DetailGrid5::FormShow();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick()
{
    QString produto = tela().MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString().trimmed();
    if (DBEditnota->isVisible() && DBEditnota->isEnabled()) DBEditnota->setFocus(Qt::OtherFocusReason);
    // The search form takes a whole statement: the product code goes in as a quoted literal (its
    // quotes doubled) and the item's key as a number.
    produto.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Format 'f' with no decimals writes a large key in plain digits, such as 1234567, where a
    // general format could switch to an exponent.
    const QString item = QString::number(tela().MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat(), 'f', 0);
    // The appended NOT EXISTS hides notes that this item already references for the same material.
    // Its arg call binds to that last literal alone, so the product text in the first part is not
    // scanned for markers.
    const QString sql =
        notasExportaveis(QStringLiteral("n.sequencial_nota_entrada \"Código\", n.data_entrada \"Data Entrada\", nf.especie \"Espécie\", nf.serie \"Série\",\n"
                                        "       n.nota_entrada \"Documento\", f.codigo_fornecedor || '-' || f.razao_social \"Fornecedor\",\n"
                                        "       i.quantidade \"Quantidade Compra\", i.codigo_unidade_medida \"Unidade Medida\", %1 \"Saldo\"")
                             .arg(QString::fromLatin1(kSaldo)),
                         QLatin1Char('\'') + produto + QLatin1Char('\''))
        + QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM korvo_ven.item_pedido_exportacao x WHERE x.sequencial_item_pedido = %1\n"
                         "                      AND x.sequencial_nota_entrada = n.sequencial_nota_entrada AND x.codigo_material = i.codigo_material)")
              .arg(item);
    const data::Variant escolhido = tela().pesquisa(sql, 1, 2, 1, false);
    // A null result means nothing was chosen, and the row keeps its present note.
    if (data::isNull(escolhido)) return;
    MainTable->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->setValue(escolhido);
    // Called by hand because setting the field from code does not amount to the user leaving the
    // edit; it fills the note's number, date, series and supplier.
    DBEditnotaExit();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F3) return;
    // The key comes by reference; setting it to 0 marks F3 as used before the search opens.
    key = 0;
    btnNEClick();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit()
{
    const data::Field* nota = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // An empty note leaves without a query or a message, so the user can pass through the edit.
    if (nota->isNull()) return;
    // A typed key passes the search's own test: the product's material, an operation of export and
    // a balance left.
    auto q = libraryQuery(notasExportaveis(QStringLiteral("n.nota_entrada, n.data_entrada, n.serie, f.codigo_fornecedor || '-' || f.razao_social fornecedor"),
                                           QStringLiteral(":codigo_produto"))
                          + QStringLiteral("\n   AND n.sequencial_nota_entrada = :sequencial_nota_entrada"));
    // The product is bound as a parameter here, so its quotes are not doubled as they are for the
    // search's literal; the trimming is the same in both.
    q->paramByName(QStringLiteral("codigo_produto")).setValue(tela().MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString().trimmed());
    q->paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(nota->value());
    q->open();
    // An unknown key, another material, another operation and a used-up balance all end as an
    // empty result, hence the one message for them. Abort keeps the copy below from reading a
    // result without a row.
    if (q->isEmpty()) {
        ui::showMessage(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"),
                        ui::MsgIcon::Warning);
        DBEditnota->setFocus(Qt::OtherFocusReason);
        Abort();
    }
    // Query columns and row fields share these names, which is why the supplier expression is
    // aliased as fornecedor. A note with the material on two items returns two rows; reading the
    // first is enough because the four columns come from the note and its supplier, not from the
    // item.
    for (const char* coluna : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        MainTable->fieldByName(QString::fromLatin1(coluna))->setValue(q->fieldByName(QString::fromLatin1(coluna))->value());
}

KW_NS_END
