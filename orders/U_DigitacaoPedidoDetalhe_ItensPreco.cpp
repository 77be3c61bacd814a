// The order screen's item prices: the price rules of one product, the order's discounts, the
// minimum price shown per item row, the recalculation of a product mix at its minimum prices and
// the price release of the current item.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/CabecalhoPedido.h"
#include "orders/DescontosPedido.h"
#include "orders/ItemPedidoRegras.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/Controls.h"
#include "shell/LibraryQuery.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

// Prices come from one shared query, Q_PPL_TABELA_PRECO: AtribuiParametrosPreco reruns it for one
// product, and the caller reads its row before the next call replaces it. ValidaPrecoMinimoItens
// walks the items and only stores texts for the grid, while btnCalcularClick walks them and writes
// the prices to the database inside one unit of work. Both walks move the cursor of Q_Item_Pedido,
// so they switch its controls off and back on. Visualiza_Descontos turns one query row into rule
// input and applies the outcome to the screen and the order record. btnLiberarPrecoVendaClick
// looks for a release that already fits the current item and then hands over to LiberacaoPreco.
KW_NS_BEGIN

void TF_DigitacaoPedidoDetalhe::AtribuiParametrosPreco(double tabela, double produto, double empresa, double cliente, double condicao, double linha,
                                                       double regiao, double representante, double especie, double secao, double peso,
                                                       double quantidadePrevista, double itemPedido, double campanhaFifo, const data::Variant& data)
{
    // The result stays open in Q_PPL_TABELA_PRECO after the return, and it may be empty, so
    // callers test isEmpty() before they read a column. Closing first makes open() run again with
    // the new values.
    data::Query& q = *Q_PPL_TABELA_PRECO;
    q.close();
    const std::pair<const char*, double> valores[] = {
        {"SEQ_TABELA_PRECO", tabela},      {"SEQ_PRODUTO", produto},          {"CODIGO_EMPRESA", empresa},
        {"CODIGO_CLIENTE", cliente},       {"SEQ_CONDICAO_PAGAMENTO", condicao}, {"SEQUENCIAL_LINHA", linha},
        {"SEQUENCIAL_REGIAO_VENDA", regiao}, {"CODIGO_REPRESENTANTE", representante}, {"SEQ_ESPECIE_COBRANCA", especie},
        {"ID_SECAO_COMERCIAL", secao},     {"PESO", peso},                    {"QUANTIDADE_PREVISTA", quantidadePrevista},
        {"SEQUENCIAL_ITEM_PEDIDO", itemPedido}, {"ID_CAMPANHA_FIFO", campanhaFifo}};
    // These parameters are plain doubles, so an item column that is null reaches the query as 0,
    // not as null, because the callers' n() has already replaced it.
    for (const auto& [nome, valor] : valores)
        q.paramByName(QString::fromLatin1(nome)).setAsFloat(valor);
    q.paramByName(QStringLiteral("DATA")).setValue(data);
    q.open();
}

// --- discounts ---

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos()
{
    // The representative and the client are each fixed by their code, so a missing one of either
    // leaves no row at all. The state is outer joined, so a client whose uf matches no state still
    // gets its row, with a null aliquota_suframa.
    auto q = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ r.desconto_promocional, r.desconto_concedido, r.desconto_especial,\n"
        "       c.permitir_desconto_especial cliente_permite_especial, c.suframa, c.Data_Validade_Suframa,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_promocional(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) valor_desconto_promocional,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_promocional_ate(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_promocional_ate,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_especial(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) valor_desconto_especial,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_especial_ate(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_especial_ate,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_financeiro(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_financeiro,\n"
        "       korvo_ven.pkg_condicao_desconto.desconto_financeiro_ate(:codigo_empresa, :codigo_representante, :codigo_cliente, :especie_cobranca, :condicao_pagamento) desconto_financeiro_ate,\n"
        "       (SELECT MAX(g.desconto_suframa) FROM korvo_ven.item_grupo_icms g\n"
        "         WHERE g.sequencial_categoria_pedido = :sequencial_categoria_Pedido AND g.destino = e.codigo_regiao_uf) aliquota_suframa\n"
        "  FROM KORVO_FIN.REPRESENTANTE r, KORVO_FIN.CLIENTE c LEFT JOIN KORVO_MAT.ESTADO e ON e.uf = c.uf\n"
        " WHERE r.codigo_representante = :codigo_representante AND c.codigo_cliente = :codigo_cliente"));
    const auto param = [&q](const char* nome, const data::Variant& v) { q->paramByName(QString::fromLatin1(nome)).setValue(v); };
    param("codigo_representante", campo("CODIGO_REPRESENTANTE")->value());
    param("codigo_cliente", campo("CODIGO_CLIENTE")->value());
    param("codigo_empresa", campo("CODIGO_EMPRESA")->value());
    param("especie_cobranca", campo("ID_ESPECIE_COBRANCA")->value());
    param("condicao_pagamento", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
    param("sequencial_categoria_Pedido", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    q->open();
    // Without a row, v() hands back an empty Variant for each name instead of reading a field of
    // an empty result, and the method still runs on to the rule.
    const bool temLinha = !q->isEmpty();
    const auto v = [&q, temLinha](const char* nome) { return temLinha ? q->fieldByName(QString::fromLatin1(nome))->value() : data::Variant(); };
    const auto n = [&v](const char* nome) { return ComoNumero(v(nome)); };
    // The three upper limits go to members and are refreshed before the early return below, so
    // they follow the latest query even when the discount tab ends up hidden.
    promocional_ate = n("desconto_promocional_ate");
    especial_ate = n("desconto_especial_ate");
    financeiro_ate = n("desconto_financeiro_ate");
    const data::Field* validade = temLinha ? q->fieldByName(QStringLiteral("Data_Validade_Suframa")) : nullptr;
    DadosDescontos dados;
    // Only the stored value 1 counts as yes. The special discount needs two of them: the client
    // must allow it and the representative must have it, so 1 on one side and 0 on the other gives
    // false.
    dados.agentePromocional = n("desconto_promocional") == 1;
    dados.agenteConcedido = n("desconto_concedido") == 1;
    dados.especialPermitido = n("cliente_permite_especial") == 1 && n("desconto_especial") == 1;
    // The expiry date is compared with the order's issue date, not with today, so reopening an old
    // order judges it as of its own day. A null expiry is passed as an invalid QDate.
    dados.suframaValido = SuframaValido(v("suframa").toString(), validade && !validade->isNull() ? validade->asDateTime().date() : QDate(),
                                        campo("DATA_EMISSAO")->asDateTime().date());
    dados.aliquotaSuframa = n("aliquota_suframa");
    dados.promocional = n("valor_desconto_promocional");
    dados.financeiro = n("desconto_financeiro");
    dados.especial = n("valor_desconto_especial");
    const EstadoDescontos e = RegraDescontos(dados);
    mostraAba(TabSheet1, e.aba);
    // With the tab hidden nothing more is done: the discounts in the record keep their values and
    // are not cleared.
    if (!e.aba)
        return;
    Label34->setVisible(e.notaSuframa);
    // An invoiced order keeps its stored discounts: only what is shown changes.
    const bool faturado = campo("SITUACAO")->asString() == QLatin1String("F");
    // Visibility and enabling are applied in every case, but the column is written only when the
    // rule supplies a value. An empty d.valor therefore means "leave the stored discount alone",
    // which differs from a value of 0, which is written.
    const auto aplica = [&](QWidget* rotulo, QWidget* edicao, const char* coluna, const EstadoDesconto& d) {
        rotulo->setVisible(d.visivel);
        edicao->setVisible(d.visivel);
        edicao->setEnabled(d.habilitado);
        if (!d.valor || faturado)
            return;
        // The record enters edit mode only once there is a value to write, so showing an order
        // whose rules set no discount does not leave it in edit.
        if (!emEdicao())
            Lista().MainTable->edit();
        escreve(coluna, *d.valor);
    };
    aplica(lblDescontoPromocional, edtDescontoPromocional, "DESCONTO_PROMOCIONAL", e.promocional);
    aplica(lblDescontoFinanceiro, edtDescontoFinanceiro, "DESCONTO_DUPLICATA", e.financeiro);
    aplica(lblDescontoEspecial, edtDescontoEspecial, "DESCONTO_ESPECIAL", e.especial);
}

// --- minimum price per row ---

void TF_DigitacaoPedidoDetalhe::ValidaPrecoMinimoItens()
{
    // lista_ is tested first because Lista() is used right after it. An order with FECHADO above 0
    // is left out, and its texts in PrecoMinimoItens stay as they were.
    if (!lista_ || !Lista().MainTable->active() || campo("FECHADO")->asFloat() > 0 || !Q_Item_Pedido->active())
        return;
    if (campo("VARIACAO_UNIDADE_VENDIDA")->asFloat() > 0)
        pnlMensagemGrid->setVisible(false);
    data::Query& it = *Q_Item_Pedido;
    // The walk below would move the cursor off an item that is being edited. Leaving here, before
    // the clear, also keeps the minimum prices already worked out.
    if (it.isEditing())
        return;
    PrecoMinimoItens.clear();
    const auto n = [&it](const char* nome) {
        const data::Field* c = it.fieldByName(QString::fromLatin1(nome));
        return c->isNull() ? 0.0 : c->asFloat();
    };
    const auto pedido = [this](const char* nome) { return ComoNumero(campo(nome)->value()); };
    const data::DataSet::Bookmark marca = it.isEmpty() ? nullptr : it.bookmark();
    it.disableControls();
    // Runs on each way out, exceptions included. The cursor returns to the user's row before the
    // controls come back, so the grid does not follow the walk, and the redraw comes last to pick
    // up the new texts.
    const auto volta = qScopeGuard([&] {
        if (marca && it.bookmarkValid(marca))
            it.gotoBookmark(marca);
        it.enableControls();
        redesenhaGradeItens();
    });
    for (it.first(); !it.eof(); it.next()) {
        // The quantity decides which price applies. A plain item uses its own quantity; in a mix
        // the larger of the order's expected quantity and the items' total counts. With 500
        // expected and a total of 320 the price is asked for 500; once the total reaches 640 it is
        // asked for 640.
        double prevista = n("QUANTIDADE_ITEM_FATOR");
        if (mixProduto())
            prevista = pedido("QUANTIDADE_PREVISTA") >= n("TOTAL_QUANTIDADE_ITEM") ? pedido("QUANTIDADE_PREVISTA") : n("TOTAL_QUANTIDADE_ITEM");
        // An item may carry its own price table; the order's table is used only where the item's
        // is null.
        const double tabela = it.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->isNull() ? pedido("SEQUENCIAL_TABELA_PRECO") : n("SEQUENCIAL_TABELA_PRECO");
        AtribuiParametrosPreco(tabela, n("SEQUENCIAL_PRODUTO"), pedido("CODIGO_EMPRESA"), pedido("CODIGO_CLIENTE"), pedido("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                               n("SEQUENCIAL_LINHA"), pedido("SEQUENCIAL_REGIAO_VENDA"), pedido("CODIGO_REPRESENTANTE"), pedido("ID_ESPECIE_COBRANCA"),
                               pedido("ID_SECAO_COMERCIAL"), 0, prevista, n("SEQUENCIAL_ITEM_PEDIDO"), n("ID_CAMPANHA_FIFO"), campo("DATA_EMISSAO")->value());
        // A product with no price row, or a result without this column, still gets an entry,
        // formatted from 0, so each item walked has a text under its SEQUENCIAL_ITEM_PEDIDO.
        const data::Field* minimo = Q_PPL_TABELA_PRECO->isEmpty() ? nullptr : Q_PPL_TABELA_PRECO->findField(QStringLiteral("PRECO_MINIMO"));
        PrecoMinimoItens.insert(static_cast<qint64>(n("SEQUENCIAL_ITEM_PEDIDO")),
                                text::formatFloat(QStringLiteral("###,##0.0000"), minimo ? ComoNumero(minimo->value()) : 0.0));
    }
}

// --- recalculation of a product mix ---

void TF_DigitacaoPedidoDetalhe::btnCalcularClick()
{
    if (!btnCalcular->isEnabled())
        return;
    // A remaining quantity above 0 means the mix is short of what was negotiated. Agreeing lowers
    // the expected quantity to what the items hold: with 1000 expected and 800 in the items, it
    // becomes 800 and the remainder 0. Any answer but yes leaves before anything is changed.
    if (campo("RESTANTE_MIX_PRODUTO")->asFloat() > 0) {
        if (ui::messageBox(QStringLiteral("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e prosseguir?\n"
                                          "(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."),
                           ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
            return;
        // Pending changes are saved before the total is read and before the expected quantity is
        // replaced. modifica_item is true for this save and false for the one further down.
        if (emEdicao()) {
            modifica_item = true;
            gravaPedidoEVolta(true);
        }
        // The total is read from the row the cursor is on, since each item row carries it; an
        // order without items counts as 0.
        const double total = Q_Item_Pedido->isEmpty() ? 0 : Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat();
        if (!emEdicao())
            Lista().MainTable->edit();
        campo("QUANTIDADE_PREVISTA")->setAsFloat(ArredondaPar(total));
        campo("RESTANTE_MIX_PRODUTO")->setAsFloat(0);
    }
    // Also saves the quantity just written above, so the order is stored before its items are
    // repriced.
    if (emEdicao()) {
        modifica_item = false;
        gravaPedidoEVolta(true);
    }
    cxGridItens->setFocus();
    data::Query& it = *Q_Item_Pedido;
    const auto n = [&it](const char* nome) {
        const data::Field* c = it.fieldByName(QString::fromLatin1(nome));
        return c->isNull() ? 0.0 : c->asFloat();
    };
    const auto pedido = [this](const char* nome) { return ComoNumero(campo(nome)->value()); };
    TF_DigitacaoPedido& lista = Lista();
    // The company selected in the list screen takes precedence; the order's own company is used
    // when that query is closed or empty.
    const double empresa = lista.Q_Empresa->active() && !lista.Q_Empresa->isEmpty() ? ComoNumero(lista.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value())
                                                                                    : pedido("CODIGO_EMPRESA");
    const auto totalDosItens = [&it] { return it.isEmpty() ? 0.0 : it.fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat(); };
    // Taken before any price changes, because the order's total is later corrected by the
    // difference and not recomputed.
    const double antes = totalDosItens();
    // Pending item changes are dropped, because the new prices go straight to the table by SQL and
    // the items are read again afterwards.
    it.cancelUpdates();
    it.disableControls();
    // Every item's new price is written, or none is.
    try {
        allOrNothing("RECALCULO_MIX_PRODUTO", [&] {
            // Each item is priced at the whole mix's quantity, not its own: items of 300 and 500
            // are both priced for the total of 800, which is how a mix earns the price of the
            // larger amount.
            for (it.first(); !it.eof(); it.next()) {
                // Each item is priced by its own product's line, as its minimum price is shown in the grid.
                AtribuiParametrosPreco(pedido("SEQUENCIAL_TABELA_PRECO"), n("SEQUENCIAL_PRODUTO"), empresa, pedido("CODIGO_CLIENTE"),
                                       pedido("SEQUENCIAL_CONDICAO_PAGAMENTO"), n("SEQUENCIAL_LINHA"), pedido("SEQUENCIAL_REGIAO_VENDA"),
                                       pedido("CODIGO_REPRESENTANTE"), pedido("ID_ESPECIE_COBRANCA"), pedido("ID_SECAO_COMERCIAL"), 0,
                                       n("TOTAL_QUANTIDADE_ITEM"), n("SEQUENCIAL_ITEM_PEDIDO"), n("ID_CAMPANHA_FIFO"), campo("DATA_EMISSAO")->value());
                // Answers 0 for an empty result or a column that is absent, which the test below
                // treats as no minimum price.
                const auto regra = [this](const char* nome) {
                    const data::Field* c = Q_PPL_TABELA_PRECO->isEmpty() ? nullptr : Q_PPL_TABELA_PRECO->findField(QString::fromLatin1(nome));
                    return c ? ComoNumero(c->value()) : 0.0;
                };
                // An item without a positive minimum keeps its stored price, so a missing price
                // rule cannot set an item to 0.
                if (regra("PRECO_MINIMO") > 0) {
                    // PRECO_MINIMO feeds both the unit price and the minimum, so a recalculated
                    // item ends up exactly at its minimum. The table price comes from the separate
                    // PRECO_MINIMO_TABELA.
                    auto atualiza = libraryQuery(QStringLiteral(
                        "UPDATE KORVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,\n"
                        "       VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA, VALOR_UNITARIO_MINIMO = :PRECO_MINIMO\n"
                        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
                    atualiza->paramByName(QStringLiteral("PRECO_MINIMO")).setAsFloat(regra("PRECO_MINIMO"));
                    atualiza->paramByName(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setAsFloat(regra("PESO_MINIMO_NEGOCIADO"));
                    atualiza->paramByName(QStringLiteral("PRECO_MINIMO_TABELA")).setAsFloat(regra("PRECO_MINIMO_TABELA"));
                    atualiza->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setAsFloat(n("SEQUENCIAL_ITEM_PEDIDO"));
                    atualiza->execSQL();
                }
            }
        });
    } catch (...) {
        // After a failure the items are read again so the grid shows what is stored, and
        // rethrowing skips the total correction below.
        it.enableControls();
        reabreItens();
        throw;
    }
    it.enableControls();
    reabreItens();
    // The order's total follows the new prices.
    const double diferenca = totalDosItens() - antes;
    // Only the change is added: 1000 before and 940 after adds -60. The second total is read from
    // the reopened items, so reabreItens() has to come first. An unchanged total leaves the order
    // untouched.
    if (diferenca != 0)
        somaAoTotalDoPedido(diferenca);
}

// --- price release of the current item ---

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick()
{
    // LiberacaoPreco may be unset, in which case the button does nothing.
    if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty() || !LiberacaoPreco)
        return;
    if (campo("RESTANTE_MIX_PRODUTO")->asFloat() > 0) {
        ui::showMessage(QStringLiteral("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"), ui::MsgIcon::Error);
        return;
    }
    // Covers both ways of ending below, and exceptions, so the grid shows the item as it stands
    // after the release. As it runs at the very end, all reads through item() still see the row
    // the user chose.
    const auto depois = qScopeGuard([this] { reabreItens(); });
    data::Query& it = *Q_Item_Pedido;
    const auto item = [&it](const char* nome) { return it.fieldByName(QString::fromLatin1(nome))->value(); };
    // A release fits if it is for this item or for no item in particular. NULLS LAST puts the
    // item's own release ahead of a general one, and only the first row is used. A null minimum
    // weight equals 0 on both sides, so a release without one matches an order without an expected
    // quantity.
    auto q = libraryQuery(QStringLiteral(
        "SELECT TMP.ID_LIBERACAO_PRECO FROM (SELECT L.ID_LIBERACAO_PRECO, L.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.LIBERACAO_PRECO L\n"
        " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
        "   AND L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND L.DATA_VENCIMENTO >= :DATA_VENCIMENTO\n"
        "   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE, 0)\n"
        "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)) TMP\n"
        " ORDER BY TMP.SEQUENCIAL_ITEM_PEDIDO NULLS LAST"));
    const auto param = [&q](const char* nome, const data::Variant& v) { q->paramByName(QString::fromLatin1(nome)).setValue(v); };
    param("CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value());
    param("CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value());
    param("SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->value());
    param("CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value());
    param("SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO"));
    param("SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO"));
    // Expiry is measured against the order's issue date; a release that expires on that same day
    // still fits.
    param("DATA_VENCIMENTO", campo("DATA_EMISSAO")->value());
    param("QUANTIDADE", campo("QUANTIDADE_PREVISTA")->value());
    q->open();
    TLiberacaoTelaPedido liberacao;
    liberacao.PRECO_LIBERADO = ComoNumero(item("VALOR_UNITARIO"));
    // A release that fits is altered, not duplicated, and only the item's current unit price is
    // filled in for it.
    if (!q->isEmpty()) {
        LiberacaoPreco->AlteraLiberacao(ComoNumero(campo("CODIGO_EMPRESA")->value()), ComoNumero(q->field(0)->value()), liberacao);
        return;
    }
    // A new release takes the client and representative from the CODIGO_ENTIDADE_ columns, while
    // the search above uses CODIGO_CLIENTE and CODIGO_REPRESENTANTE. The product likewise goes by
    // CODIGO_PRODUTO here and by SEQUENCIAL_PRODUTO there, so the two sets are not
    // interchangeable.
    liberacao.CODIGO_CLIENTE = ComoNumero(campo("CODIGO_ENTIDADE_CLIENTE")->value());
    liberacao.CODIGO_EMPRESA = ComoNumero(campo("CODIGO_EMPRESA")->value());
    liberacao.CODIGO_REPRESENTANTE = ComoNumero(campo("CODIGO_ENTIDADE_REPRESENTANTE")->value());
    liberacao.SEQUENCIAL_TABELA_PRECO = ComoNumero(campo("SEQUENCIAL_TABELA_PRECO")->value());
    liberacao.NUMERO_TABELA = ComoNumero(campo("NUMERO_TABELA")->value());
    liberacao.CODIGO_PRODUTO = ComoNumero(item("CODIGO_PRODUTO"));
    liberacao.DATA = campo("DATA_EMISSAO")->asDateTime().date();
    liberacao.SEQUENCIAL_ITEM_PEDIDO = ComoNumero(item("SEQUENCIAL_ITEM_PEDIDO"));
    // The type picks the minimum weight: "P" takes the order's expected quantity, "I" the item's
    // own, and anything else 0. With 1000 expected and an item of 250, "P" gives 1000 and "I"
    // gives 250.
    const QString tipo = campo("TIPO_QTDE_NEGOCIADA")->asString();
    liberacao.PESO_MINIMO_LIBERACAO = tipo == QLatin1String("P") ? ComoNumero(campo("QUANTIDADE_PREVISTA")->value())
                                      : tipo == QLatin1String("I") ? ComoNumero(item("QUANTIDADE_ITEM_FATOR"))
                                                                   : 0;
    liberacao.SEQUENCIAL_CONDICAO_PAGAMENTO = ComoNumero(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
    liberacao.CODIGO_CONDICAO_PAGAMENTO = campo("CODIGO_CONDICAO_PAGAMENTO")->asString();
    LiberacaoPreco->NovaLiberacao(liberacao);
}

KW_NS_END
