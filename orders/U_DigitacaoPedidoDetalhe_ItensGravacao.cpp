// The checks an order item goes through when the item query posts it, in their order, and what
// follows its write. A refusal shows its message and cancels the post silently: the row stays as
// typed on the item screen. The item's value reaches the order's total only once the item is
// written, so a refused save (and its retries) leaves the total as it was.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/CabecalhoPedido.h"
#include "orders/ItemPedidoPreco.h"
#include "orders/ItemPedidoRegras.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/NumberParse.h"
#include "platform/ui/Controls.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

// Checks and completes an order item just before it is posted, then does the follow-up work once
// it has been written. The before-post handler works on the current row of Q_Item_Pedido: it tests
// fields against the order, the item screen and the database, and fills in derived fields on the
// way. A failed test leaves through recusaItem, a bare Abort() or an exception, so later steps can
// rely on the earlier ones having passed. Its result is handed over in valorPendenteItem_, which
// the after-post handler adds to the order's total before it refreshes weight, payment condition
// and credit.
KW_NS_BEGIN

namespace {

// A number as the format settings write it (decimal comma, no thousands).
QString textoNumero(double v)
{
    // Up to 15 significant digits without trailing zeros, so 1234.50 becomes "1234,5" and -2 stays
    // "-2".
    QString t = QString::number(v, 'g', 15);
    return t.replace(QLatin1Char('.'), text::kDecimalSeparator);
}

// A one-use query with its parameters bound by name, opened.
std::unique_ptr<data::Query> consulta(const QString& sql, std::initializer_list<std::pair<const char*, data::Variant>> params)
{
    // Each call builds a new query that the caller owns, so its fields may be read only while the
    // returned pointer lives. The names in the list must match the :names in the SQL text, without
    // the colon. It opens a result set, so it suits SELECT statements; the INSERT in the
    // after-post handler binds and runs its own query instead.
    auto q = libraryQuery(sql);
    for (const auto& [nome, valor] : params)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    q->open();
    return q;
}

// The null test comes first, so callers may pass a widget that does not exist. Qt reports a widget
// as not visible when a parent is hidden, so a field on a closed tab or screen is left alone.
bool podeFocar(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

} // namespace

// Shows the message, places the focus and ends the post, in that order: Abort() does not come
// back, so whatever must happen has to stand before it. Callers count on this and write no return
// after the call. A null foco lets the item screen choose the field through
// FocaEditAposMensagem().
void TF_DigitacaoPedidoDetalhe::recusaItem(const QString& texto, ui::MsgIcon icone, QWidget* foco)
{
    ui::messageBox(texto, icone, ui::MsgButtons::OK);
    TF_DigitacaoPedidoDetalheProduto* tela = F_DigitacaoPedidoDetalheProduto.data();
    if (foco) {
        // A field that was named but cannot take the focus leaves the focus where it is; the
        // screen's own choice below is for calls that named no field.
        if (podeFocar(foco))
            foco->setFocus();
    } else if (tela && tela->isVisible()) {
        tela->FocaEditAposMensagem();
    }
    Abort();
}

// Works through numbered steps on the row being posted, read by field name through the small
// lambdas below. The order of the steps carries data: step 1 settles tabela, step 10 the product's
// sequence and step 11 the rule quantity, and the price rules of step 12 need all three. The item
// screen may be absent, so tela is tested before it is used; without it the average figures count
// as 0.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost()
{
    data::Query& it = *Q_Item_Pedido;
    TF_DigitacaoPedido& lista = Lista();
    TF_DigitacaoPedidoDetalheProduto* tela = F_DigitacaoPedidoDetalheProduto.data();
    const bool telaVisivel = tela && tela->isVisible();
    const bool inserindoItem = it.state() == data::DataSetState::Insert;
    const auto f = [&it](const char* nome) { return it.fieldByName(QString::fromLatin1(nome)); };
    // Read through the field: the derived columns of an order without items come typed as text.
    const auto n = [&f](const char* nome) { return f(nome)->isNull() ? 0.0 : f(nome)->asFloat(); };
    const auto s = [&f](const char* nome) { return f(nome)->asString(); };
    const auto gravado = [&f](const char* nome) { return f(nome)->oldValue(); };
    // Tells whether a field differs from its old value. Two nulls are equal, and a null against a
    // value is a change. Two values differ only if both their texts and the variants themselves
    // differ, so a number 10 against the text "10" is no change, which matters because some
    // columns come typed as text.
    const auto mudou = [&](const char* nome) {
        const data::Variant antes = gravado(nome);
        const data::Variant agora = f(nome)->value();
        if (data::isNull(antes) || data::isNull(agora))
            return data::isNull(antes) != data::isNull(agora);
        return antes.toString() != agora.toString() && antes != agora;
    };
    const auto pedido = [this](const char* nome) { return campo(nome)->value(); };
    const auto focaTela = [&] {
        if (telaVisivel)
            tela->setFocus();
    };
    // Cleared before the first check, so a post refused further down leaves no amount from an
    // earlier attempt for the after-post handler to add.
    valorPendenteItem_.reset();

    // 1. The item stores a price table only when it differs from the order's.
    const double tabelaPedido = ComoNumero(pedido("SEQUENCIAL_TABELA_PRECO"));
    // tabela is the table that counts for this item, whichever of the two supplies it. With 7 on
    // the order, an item holding null or 7 gives 7, and an item holding 9 gives 9. Later steps
    // must use tabela and not the field, which is null when the item follows the order.
    double tabela = tabelaPedido;
    if (!f("SEQUENCIAL_TABELA_PRECO")->isNull()) {
        tabela = n("SEQUENCIAL_TABELA_PRECO");
        if (tabela == tabelaPedido)
            f("SEQUENCIAL_TABELA_PRECO")->clear();
        // Tested again because the line above may just have cleared the field; a table equal to
        // the order's needs no check of its own.
        if (tela && !f("SEQUENCIAL_TABELA_PRECO")->isNull())
            tela->validaTabelaPrecoItem();
    }

    // 2. The average quantity without thousands separators.
    double mediaTexto = 0;
    if (tela) {
        // The cleaned text goes back to the label as well, and the parse then sees "1234,5" and
        // gives 1234.5. Text that is no number, an empty label included, counts as 0. Step 11 uses
        // the result for items sold by weight.
        QString media = tela->lbMedia->text();
        media.remove(text::kThousandSeparator);
        tela->lbMedia->setText(media);
        bool ok = false;
        mediaTexto = text::parseFloat(media, &ok);
        if (!ok)
            mediaTexto = 0;
    }

    // 3. The customer's credit is refreshed after a new item or a changed value.
    if (inserindoItem || mudou("VALOR_TOTAL"))
        vExecutouAtualizacaoLimiteCredCliente = false;

    // 4. The company's limit of items per order.
    if (limite_itens_pedido > 0 && inserindoItem && !(limite_itens_pedido > QuantidadeItensPedido(ComoNumero(pedido("SEQUENCIAL_PEDIDO")))))
        recusaItem(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::MsgIcon::Warning);

    // 5.
    if (old_sequencial_produto == 0)
        old_sequencial_produto = n("SEQUENCIAL_PRODUTO");

    // 6. The shipping form of an item already shipped stays.
    if (!inserindoItem && mudou("MODO_EMBARQUE")) {
        // A single lot row for the item is enough to block the change. The query runs only when
        // the shipping form of an existing item differs, so other edits of a shipped item get past
        // this step.
        auto expedicao = consulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM KORVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                                  {{"SEQUENCIAL_ITEM_PEDIDO", f("SEQUENCIAL_ITEM_PEDIDO")->value()}});
        if (!expedicao->isEmpty()) {
            focaTela();
            // This refusal shows no message itself: the text travels in the exception, which ends
            // the handler just as Abort() does in the other steps.
            throw std::runtime_error(QStringLiteral("Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a \"Forma de Expedição\"!")
                                         .toStdString());
        }
    }

    // 7.
    if (n("QUANTIDADE") <= 0)
        recusaItem(QStringLiteral("Valor inválido para o campo quantidade.\nValor informado: ") + textoNumero(n("QUANTIDADE")), ui::MsgIcon::Warning);

    // 8. The product's line must be open to the order's agent.
    auto linha = consulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM KORVO_VEN.PRODUTO P\n"
                                         "  JOIN KORVO_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                                         " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"),
                          {{"CODIGO_PRODUTO", s("CODIGO_PRODUTO")}, {"CODIGO_REPRESENTANTE", pedido("CODIGO_REPRESENTANTE")}});
    // The join goes through the product's line, so an unknown product code or a product without a
    // line also finds no row and is refused here.
    if (linha->isEmpty())
        recusaItem(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do cadastro do agente."),
                   ui::MsgIcon::Warning);

    // 9. What the grid shows as quantity and weight.
    const bool emUnidades = s("TIPO_UNIDADE_MEDIDA") != QLatin1String("P") && s("TIPO_UNIDADE_MEDIDA") != QLatin1String("KG");
    // QUANTIDADE holds pieces or weight depending on the type, and the screen's average supplies
    // the other figure. An item of type "P" with 120 gives a weight of 120 and the quantity from
    // MediaQuantidade; one of type "U" with 120 gives a quantity of 120 and the weight from
    // MediaPeso.
    const double quantidadeGrade = emUnidades ? n("QUANTIDADE") : (tela ? tela->MediaQuantidade : 0);
    const double pesoGrade = emUnidades ? (tela ? tela->MediaPeso : 0) : n("QUANTIDADE");

    // 10. The product and its net weight.
    auto produto = consulta(QStringLiteral("SELECT /*PRG#270*/ P.sequencial_produto SEQUENCIAL, P.PESO_LIQUIDO, M.TIPO_MATERIAL\n"
                                           "  FROM KORVO_VEN.Produto P LEFT JOIN KORVO_MAT.MATERIAL M ON M.codigo_material = P.codigo_material\n"
                                           " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                            {{"CODIGO_PRODUTO", s("CODIGO_PRODUTO")}});
    if (!produto->isEmpty()) {
        // The sequence is derived from the typed code and replaces what the row held. The factor,
        // the price rules, the table price and the table check below read it from the row, so this
        // has to come before them.
        f("SEQUENCIAL_PRODUTO")->setValue(produto->fieldByName(QStringLiteral("SEQUENCIAL"))->value());
        // Material type "S" is exempt from having a weight. The material is left-joined, so a
        // product without one still yields a row, has no type and is held to the weight rule.
        if (ComoNumero(produto->fieldByName(QStringLiteral("PESO_LIQUIDO"))->value()) <= 0 &&
            produto->fieldByName(QStringLiteral("TIPO_MATERIAL"))->asString() != QLatin1String("S"))
            recusaItem(QStringLiteral("Produto sem Peso Líquido Cadastrado!"), ui::MsgIcon::Warning);
    }

    // 11. The quantity the price rules are read for.
    double quantidadeRegra = 0;
    if (mixProduto()) {
        // The larger of the two counts: an item of 80 in an order with 500 foreseen is priced for
        // 500.
        quantidadeRegra = std::max(n("QUANTIDADE"), ComoNumero(pedido("QUANTIDADE_PREVISTA")));
    } else if (inserindoItem || mudou("QUANTIDADE")) {
        const QString tipo = s("TIPO_UNIDADE_MEDIDA");
        // Looks for the type inside "KG,P", so "KG" and "P" take the average quantity from step 2
        // and "U" or "UN" takes the item's own. The empty type is ruled out first because an empty
        // string is found in every string.
        const double base = !tipo.isEmpty() && QStringLiteral("KG,P").contains(tipo) ? mediaTexto : n("QUANTIDADE");
        auto fator = consulta(QStringLiteral("SELECT /*PRG#270*/ KORVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:sequencial_tabela_preco, :sequencial_produto, :quantidade) "
                                             "quantidade_fator FROM dual"),
                              {{"sequencial_tabela_preco", tabela}, {"sequencial_produto", n("SEQUENCIAL_PRODUTO")}, {"quantidade", base}});
        quantidadeRegra = ComoNumero(firstValue(*fator));
    } else {
        // An existing item whose quantity did not change reuses the factor quantity stored with it
        // and saves the database call.
        quantidadeRegra = n("QUANTIDADE_ITEM_FATOR");
    }

    // 12. The price rules of the product.
    const data::Field* empresa = lista.Q_Empresa->active() && !lista.Q_Empresa->isEmpty() ? lista.Q_Empresa->findField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    // The company comes from the order list's Q_Empresa when that query has a row with the column,
    // otherwise from the order. The arguments go by position and are nearly all plain numbers, so
    // the compiler would not notice two of them swapped. The call must stay ahead of the lambdas'
    // first use, as they read the rules from Q_PPL_TABELA_PRECO.
    AtribuiParametrosPreco(tabela, n("SEQUENCIAL_PRODUTO"), empresa ? ComoNumero(empresa->value()) : ComoNumero(pedido("CODIGO_EMPRESA")),
                           ComoNumero(pedido("CODIGO_CLIENTE")), ComoNumero(pedido("SEQUENCIAL_CONDICAO_PAGAMENTO")), sequencial_linha,
                           ComoNumero(pedido("SEQUENCIAL_REGIAO_VENDA")), ComoNumero(pedido("CODIGO_REPRESENTANTE")), ComoNumero(pedido("ID_ESPECIE_COBRANCA")),
                           ComoNumero(pedido("ID_SECAO_COMERCIAL")), 0, quantidadeRegra, n("SEQUENCIAL_ITEM_PEDIDO"), n("ID_CAMPANHA_FIFO"),
                           pedido("DATA_EMISSAO"));
    // An empty rule set or a column it lacks gives a null variant instead of a failed field
    // access. regra() turns it into a number, so use regraValor() where null itself has a meaning.
    const auto regraValor = [this](const char* nome) {
        const data::Field* c = Q_PPL_TABELA_PRECO->isEmpty() ? nullptr : Q_PPL_TABELA_PRECO->findField(QString::fromLatin1(nome));
        return c ? c->value() : data::Variant();
    };
    const auto regra = [&regraValor](const char* nome) { return ComoNumero(regraValor(nome)); };
    if (regra("VENDA_LIBERADA") != 1) {
        focaTela();
        recusaItem(QStringLiteral("Este produto não está liberado na tabela de preço ! "), ui::MsgIcon::Warning);
    }

    // 13 and 14. The FIFO campaign floor, the minimum prices and the ceiling.
    RegraPrecoItem r;
    // The rule row is copied into a plain structure, so DecidePrecoItem gets values and needs
    // neither the query nor the screen.
    r.precoTabela = regra("PRECO_TABELA");
    r.precoMinimo = regra("PRECO_MINIMO");
    r.precoMinimoTabela = regra("PRECO_MINIMO_TABELA");
    r.precoMaximo = regra("PRECO_MAXIMO");
    r.precoLiberado = regra("PRECO_LIBERADO");
    r.precoAcordo = regra("PRECO_ACORDO");
    r.precoPromocao = regra("PRECO_PROMOCAO");
    r.precoFifo = regra("PRECO_FIFO");
    r.precoBase = regra("PRECO_BASE");
    r.tabelaPrecoBase = regra("TABELA_PRECO_BASE");
    // Here null is the answer looked for: it means the product is not in the base table, which a
    // number would hide.
    r.produtoNaTabelaBase = !data::isNull(regraValor("SEQUENCIAL_PRODUTO_BASE"));
    r.numeroTabelaBase = regraValor("NUMERO_TABELA_BASE").toString();
    r.pesoMinimoNegociado = regra("PESO_MINIMO_NEGOCIADO");
    ItemPrecoEntrada e;
    // The price is judged as it stands in the row, before step 24 cuts it to four decimals.
    e.valorUnitario = n("VALOR_UNITARIO");
    e.codigoProdutoTexto = s("CODIGO_PRODUTO");
    e.codigoProduto = ComoNumero(f("CODIGO_PRODUTO")->value());
    e.idCampanhaFifo = n("ID_CAMPANHA_FIFO");
    e.itemAbaixoTabela = ComoNumero(ParametroVenda(lista, "ITEM_PEDIDO_ABAIXO_TABELA")) != 0;
    e.condicaoDescontoAcrescer = ComoNumero(pedido("CONDICAO_DESCONTO_ACRESCER")) == 1;
    // The table is enforced only if the sales parameter does not allow prices below it and the
    // order's condition is not the one marked 1. ValidaTabelaPreco() comes last in the chain and
    // is not called when either exception applies.
    e.validaTabelaPreco = !e.itemAbaixoTabela && !e.condicaoDescontoAcrescer && ValidaTabelaPreco();
    auto categoria = consulta(QStringLiteral("SELECT /*PRG#270*/ NECESSITA_APROVACAO FROM KORVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
                                             ":SEQUENCIAL_CATEGORIA_PEDIDO"),
                              {{"SEQUENCIAL_CATEGORIA_PEDIDO", pedido("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // Kept in the member as well as in the input structure, so the answer for this order's
    // category outlives the handler.
    necessitaAprovacao = firstValue(*categoria).toString() == QLatin1String("S");
    e.necessitaAprovacao = necessitaAprovacao;
    e.calculoFaturamentoMetodoO = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_O");
    const DecisaoPrecoItem decisao = DecidePrecoItem(e, r);
    // The decision carries optional values, and an absent one leaves its field untouched. They are
    // written before the refusal is looked at, so a refused row keeps them in its buffer until the
    // next attempt.
    if (decisao.valorUnitarioTabela)
        f("VALOR_UNITARIO_TABELA")->setAsFloat(*decisao.valorUnitarioTabela);
    if (decisao.pesoMinimoNegociado)
        f("PESO_MINIMO_NEGOCIADO")->setAsFloat(*decisao.pesoMinimoNegociado);
    if (decisao.valorUnitarioMinimo)
        f("VALOR_UNITARIO_MINIMO")->setAsFloat(*decisao.valorUnitarioMinimo);
    if (decisao.recusado) {
        // What the clerk typed stays: the refusal clears neither quantity nor price.
        QWidget* foco = nullptr;
        // If the decision names no field, or there is no screen, foco stays null and recusaItem
        // falls back to the screen's own choice when one is visible.
        if (tela && decisao.foco == DecisaoPrecoItem::Foco::PrecoUnitario)
            foco = tela->DBEdit3;
        else if (tela && decisao.foco == DecisaoPrecoItem::Foco::CodigoProduto)
            foco = tela->Codigo_Produto;
        recusaItem(decisao.mensagem, ui::MsgIcon::Warning, foco);
    }
    // Reached only when the price was accepted: a decision may carry a warning without refusing,
    // and the post then goes on.
    if (!decisao.mensagem.isEmpty())
        ui::showMessage(decisao.mensagem, ui::MsgIcon::Warning);

    // 15. The table price an agent paid by the table's price earns his commission on.
    auto comissao = consulta(QStringLiteral("SELECT /*PRG#270*/ t.composicao FROM KORVO_FIN.TIPO_COMISSAO t\n"
                                            "  JOIN KORVO_FIN.REPRESENTANTE r ON r.ID_TIPO_COMISSAO = t.ID_TIPO_COMISSAO\n"
                                            " WHERE r.codigo_representante = :codigo_representante"),
                             {{"codigo_representante", pedido("CODIGO_REPRESENTANTE")}});
    // This step may overwrite the VALOR_UNITARIO_TABELA that the price decision has just written,
    // so it has to stay after it. For agents with another commission composition, or with none on
    // record, the decision's value stands.
    if (!comissao->isEmpty() && comissao->field(0)->asString() == QLatin1String("O")) {
        // With "T" the database works out the table price from table, product, line, condition,
        // customer and region; with another setting the minimum table price already read in step
        // 12 is used.
        if (ValorConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
            auto valorTabela = consulta(QStringLiteral("SELECT /*PRG#270*/ KORVO_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO, "
                                                       ":SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, "
                                                       ":SEQUENCIAL_REGIAO_VENDA) valor_tabela FROM dual"),
                                        {{"SEQUENCIAL_TABELA_PRECO", tabela},
                                         {"SEQUENCIAL_PRODUTO", n("SEQUENCIAL_PRODUTO")},
                                         {"SEQUENCIAL_LINHA", sequencial_linha},
                                         {"SEQUENCIAL_CONDICAO_PAGAMENTO", pedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                         {"CODIGO_CLIENTE", pedido("CODIGO_CLIENTE")},
                                         {"SEQUENCIAL_REGIAO_VENDA", pedido("SEQUENCIAL_REGIAO_VENDA")}});
            f("VALOR_UNITARIO_TABELA")->setValue(firstValue(*valorTabela));
        } else {
            // Every branch of the price rules knows the table's minimum price.
            f("VALOR_UNITARIO_TABELA")->setAsFloat(r.precoMinimoTabela);
        }
    }

    // 16 and 17. The value the item adds, within the customer's limits.
    const double v = ValorAcrescidoAoPedido(inserindoItem, n("VALOR_TOTAL"), ComoNumero(gravado("VALOR_TOTAL")));
    // A new item is checked even if it adds nothing, an existing one only if it raises the order's
    // value, so lowering an item is not stopped by the limits. No message is shown here, which is
    // why this ends with a plain Abort() instead of recusaItem.
    if ((inserindoItem || v > 0) && RecusaPorLimite(v, true)) {
        focaTela();
        Abort();
    }

    // 19. The product must belong to the table.
    auto precoTabela = consulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM KORVO_VEN.ITEM_PRECO WHERE sequencial_produto = :sequencial_produto "
                                               "AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"),
                                {{"sequencial_produto", n("SEQUENCIAL_PRODUTO")}, {"SEQUENCIAL_TABELA_PRECO", tabela}});
    // Looked up with tabela, since the item's own table field is null when it follows the order's
    // table.
    if (precoTabela->isEmpty())
        recusaItem(QStringLiteral("Este produto não pertence à esta tabela! "), ui::MsgIcon::Warning);

    // 20 to 22. What was shipped of the item.
    if (lista.origem != QLatin1String("BO")) {
        auto expedido = consulta(QStringLiteral("SELECT /*PRG#270*/ I.expedido, I.quantidade_expedido, I.quantidade_peso,\n"
                                                "       (SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) tem_item_lote\n"
                                                "  FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.sequencial_item_pedido = :sequencial_item_pedido"),
                                 {{"sequencial_item_pedido", f("SEQUENCIAL_ITEM_PEDIDO")->value()}});
        // The shipped figures are taken from the stored item only if it has lot rows. A new item
        // finds no row at all, and it and an item without lots both end with the three fields at
        // 0.
        if (!expedido->isEmpty() && ComoNumero(expedido->fieldByName(QStringLiteral("tem_item_lote"))->value()) > 0) {
            f("QUANTIDADE_EXPEDIDO")->setValue(expedido->fieldByName(QStringLiteral("quantidade_expedido"))->value());
            f("QUANTIDADE_PESO")->setValue(expedido->fieldByName(QStringLiteral("quantidade_peso"))->value());
            f("EXPEDIDO_ITEM")->setValue(expedido->fieldByName(QStringLiteral("expedido"))->value());
        } else {
            for (const char* nome : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "EXPEDIDO_ITEM"})
                f(nome)->setAsFloat(0);
        }
    }
    // Must follow the block above, which may just have set the flag from the database: a quantity
    // above the screen's Quantidade takes the item back to not shipped.
    if (tela && n("QUANTIDADE") > tela->Quantidade)
        f("EXPEDIDO_ITEM")->setAsFloat(0);
    // These rules have the last word on the flag. Form "B" sets it to 1 even if the line above
    // cleared it. Form "L" sets it to 0 only when both shipped figures are 0; with 5 shipped, the
    // flag stays as it was. The manual simplified process skips both.
    if (!lista.ProcessoSimplificadoExpedicaoManual) {
        if (s("MODO_EMBARQUE") == QLatin1String("B"))
            f("EXPEDIDO_ITEM")->setAsFloat(1);
        else if (s("MODO_EMBARQUE") == QLatin1String("L") && n("QUANTIDADE_EXPEDIDO") == 0 && n("QUANTIDADE_PESO") == 0)
            f("EXPEDIDO_ITEM")->setAsFloat(0);
    }

    // 23 and 24. The unit price cut to four decimals (raised to the campaign's price).
    if (n("VALOR_UNITARIO") < decisao.precoFifo && n("ID_CAMPANHA_FIFO") > 0) {
        // With a campaign price of 10 and a typed 9.5 the item goes to 10. The campaign's price is
        // stored as it is, without the cut to four decimals.
        f("VALOR_UNITARIO")->setAsFloat(decisao.precoFifo);
    } else {
        // Cut, not rounded: 12.34567 becomes 12.3456, where rounding would give 12.3457.
        auto cortado = consulta(QStringLiteral("select /*PRG#270*/ trunc(:valor,4) valor from dual"), {{"valor", n("VALOR_UNITARIO")}});
        f("VALOR_UNITARIO")->setValue(firstValue(*cortado));
    }
    // Tested after the cut on purpose, because a tiny price turns to zero there: 0.00004 is above
    // zero as typed and 0 once cut.
    if (n("VALOR_UNITARIO") == 0)
        recusaItem(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), ui::MsgIcon::Error, telaVisivel ? tela->DBEdit3 : nullptr);

    // 25 and 26. The billing product and unit.
    if (f("CODIGO_PRODUTO_FATURAMENTO")->isNull())
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")->clear();
    else
        f("SEQUENCIAL_PRODUTO_FATURAMENTO")->setValue(BuscaValorCampo(QStringLiteral("korvo_ven.produto"), QStringLiteral("sequencial_produto"),
                                                                      QStringLiteral("codigo_produto"), f("CODIGO_PRODUTO_FATURAMENTO")->value()));
    if (!s("UNIDADE_MEDIDA_FATURAMENTO").trimmed().isEmpty()) {
        // The conversions are looked up for the billing product if one is given, otherwise for the
        // item's own product. The unit must be registered as a conversion of that product's
        // material; an item without a billing unit skips the check.
        const QString codigo = s("CODIGO_PRODUTO_FATURAMENTO").trimmed().isEmpty() ? s("CODIGO_PRODUTO").trimmed() : s("CODIGO_PRODUTO_FATURAMENTO").trimmed();
        auto unidade = consulta(QStringLiteral("SELECT /*PRG #271 */ U.DESCRICAO FROM KORVO_MAT.UNIDADE_MEDIDA U, KORVO_MAT.CONVERSAO_UNIDADE C, KORVO_VEN.PRODUTO P\n"
                                               " WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                               "   AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                                {{"CODIGO_UNIDADE_FATURAMENTO", s("UNIDADE_MEDIDA_FATURAMENTO").trimmed()}, {"CODIGO_PRODUTO", codigo}});
        if (unidade->isEmpty())
            recusaItem(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do cadastro "
                                      "de produto."),
                       ui::MsgIcon::Warning);
    }

    // 27. The billing criterion's unit differs from the item's.
    if (tela && tela->vVisualizaCriterioFat == 1 && s("UNIDADE_MEDIDA_FATURAMENTO") == tela->vUnidadeMedida) {
        ui::messageBox(QStringLiteral("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no folder geral "
                                      "opção \"Tipo de Medida\"."),
                       ui::MsgIcon::Error, ui::MsgButtons::OK);
        if (podeFocar(tela->DBEdit6))
            tela->DBEdit6->setFocus();
        Abort();
    }

    // 28 and 29. The shipped quantity and the commission right.
    if (tela)
        tela->VerificaExpedicao();
    // Asked only for existing items of orders whose origin is not "BO", and only with the item
    // screen there to ask. A denial ends the post without a message from here.
    if (!inserindoItem && lista.origem != QLatin1String("BO") && tela && !tela->ValidaPermissaoUsuario(n("COMISSAO")))
        Abort();

    // 30. Orders grouped by the grouping program.
    const bool mudouFaturamento = mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO") || mudou("QUANTIDADE_FATURAMENTO") ||
                                  mudou("VALOR_UNITARIO_FATURAMENTO") || mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE") ||
                                  (mudou("VALOR_UNITARIO") && tela && tela->vVisualizaCriterioFat == 1);
    // The comparison sees the row as the steps above left it, so a product sequence derived again
    // in step 10 or 25 counts as a change if it differs from the old value. A changed unit price
    // counts only while the screen shows the billing criterion.
    if (!inserindoItem && mudouFaturamento && ValorConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString() == QLatin1String("1")) {
        // The two branches look at the grouping from its two sides. An order marked as platform
        // order is blocked once one of the orders it was distributed to has a live invoice; an
        // unmarked one is blocked as soon as a distribution row names it.
        if (ComoNumero(pedido("PEDIDO_PLATAFORMA")) == 1) {
            // The inner query has no GROUP BY, so it returns one row even without a distribution,
            // with a count of 0; the outer WHERE turns that into an empty result. NVL makes an
            // invoice with a null SITUACAO count as not "C", since comparing null with 'C' would
            // not be true.
            auto agrupado = consulta(QStringLiteral("SELECT /*PRG #270*/ 1 FROM (SELECT COUNT(1) TEM_DISTRIBUICAO,\n"
                                                    "       MAX(CASE WHEN EXISTS (SELECT 1 FROM KORVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = ID.SEQUENCIAL_PEDIDO\n"
                                                    "                              AND NVL(N.SITUACAO,'X') <> 'C') THEN 1 ELSE 0 END) TEM_NOTA\n"
                                                    "  FROM KORVO_VEN.DISTRIBUICAO_PEDIDO D\n"
                                                    "  JOIN KORVO_VEN.ITEM_DISTRIBUICAO_PEDIDO ID ON ID.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
                                                    " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X WHERE X.TEM_DISTRIBUICAO <> 0 AND X.TEM_NOTA = 1"),
                                     {{"SEQUENCIAL_PEDIDO", f("SEQUENCIAL_PEDIDO")->value()}});
            if (!agrupado->isEmpty())
                recusaItem(QStringLiteral("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"), ui::MsgIcon::Error);
        } else {
            auto gerado = consulta(QStringLiteral("SELECT /*PRG #270*/ 1 FROM KORVO_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                   {{"SEQUENCIAL_PEDIDO", f("SEQUENCIAL_PEDIDO")->value()}});
            if (!gerado->isEmpty())
                recusaItem(QStringLiteral("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o Agrupamento "
                                          "para efetuar a alteração!"),
                           ui::MsgIcon::Error);
        }
    }

    // 31. An invoiced order keeps its items.
    if (BuscaValorCampo(QStringLiteral("KORVO_VEN.PEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("SEQUENCIAL_PEDIDO"), f("SEQUENCIAL_PEDIDO")->value())
            .toString() == QLatin1String("F"))
        recusaItem(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), ui::MsgIcon::Error);

    // 32. A re-invoiced item's shipped quantities follow its quantity.
    if (lista.origem == QLatin1String("BO") && mudou("QUANTIDADE")) {
        // "KG" is passed as "P" because the row's type is not rewritten until step 37.
        const QuantidadesRefaturadas q = QuantidadesItemRefaturado(s("TIPO_UNIDADE_MEDIDA") == QLatin1String("KG") ? QStringLiteral("P") : s("TIPO_UNIDADE_MEDIDA"),
                                                                   n("QUANTIDADE"), n("PESO_BRUTO"), s("CODIGO_UNIDADE_MEDIDA"), n("QUANTIDADE_EMBALAGEM"));
        f("QUANTIDADE_PESO")->setAsFloat(q.quantidadePeso);
        f("QUANTIDADE_EXPEDIDO")->setAsFloat(q.quantidadeExpedido);
        // Has to follow the two assignments above: the function receives the QUANTIDADE_EXPEDIDO
        // just written, not the old one.
        auto bruto = consulta(QStringLiteral(" SELECT korvo_ven.peso_bruto_produto(:p_sequencial_produto,:p_peso_refaturar,0,:p_quantidade_refaturar) "
                                             "qtde_peso_bruto FROM dual"),
                              {{"p_sequencial_produto", n("SEQUENCIAL_PRODUTO")}, {"p_peso_refaturar", n("QUANTIDADE")},
                               {"p_quantidade_refaturar", n("QUANTIDADE_EXPEDIDO")}});
        // A result of 0 or less leaves the gross weight already in the row.
        if (ComoNumero(firstValue(*bruto)) > 0)
            f("QUANTIDADE_PESO_BRUTO")->setValue(firstValue(*bruto));
    }

    // 33. Items per invoice in country 5860.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // Counts the order's other items and adds one for this item, so a new and an edited item
        // are measured alike. With a limit of 20, 19 others give 20 and pass, while 20 others give
        // 21 and are refused.
        auto itens = consulta(QStringLiteral(" select /*PRG#270*/ count(1) + 1 quantidade_itens from korvo_ven.item_pedido where sequencial_pedido = "
                                             ":sequencial_pedido and sequencial_item_pedido <> :sequencial_item_pedido"),
                              {{"sequencial_pedido", f("SEQUENCIAL_PEDIDO")->value()}, {"sequencial_item_pedido", f("SEQUENCIAL_ITEM_PEDIDO")->value()}});
        if (ComoNumero(firstValue(*itens)) > v_total_itens_nota)
            recusaItem(QStringLiteral("Este pedido excedeu o total de ") + textoNumero(v_total_itens_nota) + QStringLiteral(" itens! Por favor, gere um novo pedido! "),
                       ui::MsgIcon::Error);
    }

    // 34 and 35. The customer's references and the auxiliary quantity.
    if (vExigeInfPedidoCompraXML == 1) {
        // The two references are checked one after the other, so a clerk who left both empty hears
        // of the item number first and of the product code on the next try.
        if (ComoNumero(f("CODIGO_ITEM_PEDIDO_CLIENTE")->value()) <= 0)
            recusaItem(QStringLiteral("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"), ui::MsgIcon::Warning,
                       tela ? tela->edtItemPedidoCliente : nullptr);
        if (s("CODIGO_PRODUTO_CLIENTE").isEmpty())
            recusaItem(QStringLiteral("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"), ui::MsgIcon::Warning,
                       tela ? tela->edtCodigoProdutoCliente : nullptr);
    }
    // Asked only for shipping form "B"; items shipped in another way may leave the auxiliary
    // quantity empty.
    if (vExigeInfQtdeAuxiliar == 1 && s("MODO_EMBARQUE") == QLatin1String("B") && n("QUANTIDADE_AUXILIAR") <= 0)
        recusaItem(QStringLiteral("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"), ui::MsgIcon::Warning,
                   tela ? tela->DBEdit10 : nullptr);

    // 36 and 37. What the grid shows, and the unit type as the table stores it.
    // The average weight the item screen priced a unit item by is kept too: the item's stored value
    // (the grid's and the order's) is then the one the clerk saw.
    if (tela && (!emUnidades || tela->xPeso > 0))
        f("PESO_MEDIO_ESTOQUE")->setAsFloat(tela->xPeso);
    // The figures from step 9 are written here, after the last refusal, so a refused post leaves
    // these two columns alone. The unit type is rewritten after that, because steps 9, 11, 27 and
    // 32 still compare it as typed.
    f("QUANTIDADE_ITEM")->setAsFloat(quantidadeGrade);
    f("PESO_ITEM")->setAsFloat(pesoGrade);
    // An item whose product gave no unit type keeps the new item's "U", the type its value was figured by.
    if (s("TIPO_UNIDADE_MEDIDA").isEmpty())
        f("TIPO_UNIDADE_MEDIDA")->setValue(QStringLiteral("U"));
    else if (s("TIPO_UNIDADE_MEDIDA") == QLatin1String("KG"))
        f("TIPO_UNIDADE_MEDIDA")->setValue(QStringLiteral("P"));
    else if (s("TIPO_UNIDADE_MEDIDA") == QLatin1String("UN"))
        f("TIPO_UNIDADE_MEDIDA")->setValue(QStringLiteral("U"));

    // Every check passed: the value reaches the order once the item is written.
    valorPendenteItem_ = v;
}

// Sends the row to the database first and then brings the rest into line: the order's total,
// weight, payment condition, credit, the stock notice and the network distribution. The write has
// to lead, since the total may only take the value of an item that is stored.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost()
{
    // The item is written now, inside the item screen's save.
    if (Q_Item_Pedido->updatesPending()) {
        // Applying sends the cached changes and committing then clears them from the cache, so the
        // order of the two matters. An exception here skips everything below, and the total does
        // not move.
        Q_Item_Pedido->applyUpdates();
        Q_Item_Pedido->commitUpdates();
    }
    if (valorPendenteItem_) {
        // Copied and cleared before the sum, so the same amount cannot be added twice if the sum
        // fails or leads to another post.
        const double v = *valorPendenteItem_;
        valorPendenteItem_.reset();
        somaAoTotalDoPedido(v);
    }
    reabrePeso();
    // Lowered for every written item, not just for a new one or a changed value as in step 3, and
    // before the credit update that follows.
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    AtualizaCreditoCliente();

    data::Query& it = *Q_Item_Pedido;
    const auto n = [&it](const char* nome) {
        const data::Field* c = it.fieldByName(QString::fromLatin1(nome));
        return c->isNull() ? 0.0 : c->asFloat();
    };
    TF_DigitacaoPedidoDetalheProduto* tela = F_DigitacaoPedidoDetalheProduto.data();
    // What the stock cannot cover goes to the order cuts.
    if (ComoNumero(ParametroVenda(Lista(), "CORTE_AUTOMATICO_PEDIDO")) == 1 && it.fieldByName(QStringLiteral("MODO_EMBARQUE"))->asString() == QLatin1String("L") && tela) {
        data::Query& estoque = *tela->Q_Estoque_venda;
        const bool emUnidades = it.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString() == QLatin1String("U");
        // By now the before-post handler has turned "UN" and an empty type into "U" and "KG" into
        // "P", so comparing with "U" is enough to choose between the box and the weight column. A
        // closed or empty stock query gives no column, and the available amount starts at 0.
        const data::Field* coluna = estoque.active() && !estoque.isEmpty()
                                        ? estoque.findField(emUnidades ? QStringLiteral("DISPONIVEL_CAIXA") : QStringLiteral("DISPONIVEL_PESO"))
                                        : nullptr;
        double disponivel = coluna ? ComoNumero(coluna->value()) : 0;
        if (modifica_item)
            disponivel += ComoNumero(it.fieldByName(QStringLiteral("QUANTIDADE"))->oldValue());
        // A notice only: the item is already written and keeps its full quantity.
        if (n("QUANTIDADE") > disponivel)
            ui::showMessage(QStringLiteral("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"), ui::MsgIcon::Information);
    }

    // The network distribution keeps a row per item, copying the customers of the order's first row.
    if (ComoNumero(campo("DISTRIBUICAO_REDE")->value()) == 1) {
        const data::Variant item = it.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
        const data::Variant pedido = it.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
        auto existe = consulta(QStringLiteral("SELECT /*PRG#270*/ 1 FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                               {{"SEQUENCIAL_ITEM_PEDIDO", item}});
        // An item that already has its row keeps it as it is, so saving the item again neither
        // duplicates the row nor overwrites its customers.
        if (existe->isEmpty()) {
            QStringList colunas;
            for (int i = 1; i <= 50; ++i)
                colunas << QStringLiteral("CODIGO_CLIENTE_%1").arg(i);
            const QString lista50 = colunas.join(QStringLiteral(", "));
            // The left join from dual yields one row in any case, so the first item of an order
            // still gets its row, with the customers null. MIN picks the order's lowest id as the
            // row to copy. The column list is used twice, plain for the INSERT and with "X."
            // before each name for the SELECT, and both must keep the same order.
            auto insere = libraryQuery(QStringLiteral("INSERT /*PRG#270*/ INTO KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, %1)\n"
                                                      "SELECT KORVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, %2\n"
                                                      "  FROM dual LEFT JOIN KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE X ON X.ID_PEDIDO_DISTRIBUICAO_REDE =\n"
                                                      "       (SELECT MIN(R.ID_PEDIDO_DISTRIBUICAO_REDE) FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE R\n"
                                                      "         WHERE R.SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO I\n"
                                                      "                                             WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))")
                                            .arg(lista50, QStringLiteral("X.") + colunas.join(QStringLiteral(", X."))));
            // The arg() call fills only the column lists; the two sequences are bound as
            // parameters, as in the other queries.
            insere->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
            insere->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
            insere->execSQL();
        }
    }
}

KW_NS_END
