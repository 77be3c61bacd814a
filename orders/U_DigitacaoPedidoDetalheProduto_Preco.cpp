// The item screen's price area: the unit price proposed from the price function, the item total,
// the commission, the billing criterion and the FIFO campaign offer.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QDate>
#include <QLabel>

// Takes the item from price to total: the price function gets the order, the item and its
// campaign, its answer is reduced to one proposed unit price, and the total is worked out from the
// fields as they then stand. Leaving the price fields recalculates the total and, from the last
// one in use, moves on to the next item. Codes picked in a search window are written to the item
// and then passed through the same exit method as typed ones, so both get the same checks.
// Choosing a campaign proposes the price again, because the campaign is one of the price
// function's inputs.
KW_NS_BEGIN

// --- unit price ---

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double sequencial)
{
    // Changing the price is allowed unless the table's type says otherwise: a missing table, a
    // table without a type and a null permission all count as allowed.
    auto q = abre(QStringLiteral("select /*PRG #271*/ nvl(tp.permitir_alterar_preco,1)Permissao from korvo_ven.tabela_preco tab\n"
                                 "  left join korvo_ven.tipo_tabela tp on tp.Id_Tipo_Tabela = tab.Id_Tipo_Tabela\n"
                                 " where tab.sequencial_tabela_preco = :sequencial"),
                  {{"sequencial", sequencial}});
    return q->isEmpty() || q->field(0)->asInteger() == 1;
}

bool TF_DigitacaoPedidoDetalheProduto::precoLivre() const
{
    // Both conditions must hold: the screen's own permission, and an order whose
    // CONDICAO_DESCONTO_ACRESCER is not 1.
    return AlteraPreco && valorPedido("CONDICAO_DESCONTO_ACRESCER").toInt() != 1;
}

// Asks the database for the prices and returns the one to propose. It also changes the screen: the
// description label is rewritten and v_preco_tabela is replaced, so it is not a plain query even
// when the result is discarded.
double TF_DigitacaoPedidoDetalheProduto::CalculaPrecoTabela()
{
    lb_descricao_preco->clear();
    // The average weight factor is read back from the label's text. If the text gives none,
    // ExibePesoMedio is run and the label read once more, and after that the factor is 1, which
    // leaves the quantity unchanged.
    std::optional<double> fator = item_produto::FatorMedia(lbMedia->text());
    if (!fator) {
        ExibePesoMedio();
        fator = item_produto::FatorMedia(lbMedia->text()).value_or(1.0);
    }
    const TF_DigitacaoPedido& lista = Lista();
    double peso = 0;
    double quantidadePrevista = 0;
    // Only one of the two measures is sent, the other staying 0: the negotiated quantity of the
    // whole order in this mode, the weight of this item otherwise.
    if (lista.vExibirQtdeNegociadaMixProduto) {
        const double previstaPedido = valorPedido("QUANTIDADE_PREVISTA").toDouble();
        const double totalItens = numeroItem("TOTAL_QUANTIDADE_ITEM");
        // The larger figure counts. With 500 foreseen and items adding up to 620, the function
        // gets 620; with items of 300 it gets 500.
        quantidadePrevista = totalItens > previstaPedido ? totalItens : previstaPedido;
    } else {
        // Type "P" already holds a weight in QUANTIDADE. Other types are multiplied by the factor,
        // so 10 pieces at 2.5 are sent as 25.
        peso = textoItem("TIPO_UNIDADE_MEDIDA") == QLatin1String("P") ? numeroItem("QUANTIDADE") : numeroItem("QUANTIDADE") * *fator;
    }
    // The company selected in the order list comes first. The order's own company is used when
    // that query is closed, is empty or lacks the column.
    const data::Field* empresa = lista.Q_Empresa->active() && !lista.Q_Empresa->isEmpty() ? lista.Q_Empresa->findField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    auto q = abre(QStringLiteral(
        "SELECT /*PRG#270*/ PRECO_MINIMO, PRECO_TABELA, PRECO_LIBERADO, PRECO_PROMOCAO, PRECO_ACORDO\n"
        "  FROM TABLE(KORVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE,\n"
        "       :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA,\n"
        "       :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO))"),
        {{"SEQ_TABELA_PRECO", vSequencialTabelaPreco},
         {"SEQ_PRODUTO", sequencial_produto},
         {"CODIGO_EMPRESA", empresa ? empresa->value() : valorPedido("CODIGO_EMPRESA")},
         {"CODIGO_CLIENTE", valorPedido("CODIGO_CLIENTE")},
         {"SEQ_CONDICAO_PAGAMENTO", valorPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
         {"DATA", valorPedido("DATA_EMISSAO")},
         {"SEQUENCIAL_LINHA", TelaPedido().sequencial_linha},
         {"SEQUENCIAL_REGIAO_VENDA", valorPedido("SEQUENCIAL_REGIAO_VENDA")},
         {"CODIGO_REPRESENTANTE", valorPedido("CODIGO_REPRESENTANTE")},
         {"SEQ_ESPECIE_COBRANCA", valorPedido("ID_ESPECIE_COBRANCA")},
         {"ID_SECAO_COMERCIAL", valorPedido("ID_SECAO_COMERCIAL")},
         {"PESO", peso},
         {"QUANTIDADE_PREVISTA", quantidadePrevista},
         {"SEQUENCIAL_ITEM_PEDIDO", valorItem("SEQUENCIAL_ITEM_PEDIDO")},
         {"ID_CAMPANHA_FIFO", valorItem("ID_CAMPANHA_FIFO")}});
    item_produto::PrecosTabela precos;
    if (!q->isEmpty()) {
        // Columns are read by position, so the order of the select list must stay the order of the
        // fields in PrecosTabela. A null price counts as 0.
        const auto coluna = [&](int i) { return q->field(i)->isNull() ? 0.0 : q->field(i)->asFloat(); };
        precos = {coluna(0), coluna(1), coluna(2), coluna(3), coluna(4)};
    }
    // PropoePreco chooses among the five prices, and with no row from the function it gets the
    // struct's initial values. The table price is kept apart in v_preco_tabela, since the proposed
    // price may be another one.
    const item_produto::PrecoProposto r = item_produto::PropoePreco(precos);
    v_preco_tabela = r.precoTabela;
    lb_descricao_preco->setText(r.descricao);
    return r.preco;
}

// Overwrites the item's unit price, including one typed by hand, so call it only where a new
// proposal is wanted.
void TF_DigitacaoPedidoDetalheProduto::propoePreco() { gravaItem("VALOR_UNITARIO", CalculaPrecoTabela()); }

// Gathers the current fields into a plain struct and stores what item_produto::ValorTotal makes of
// it. Nothing here follows later changes, so it must be called again after the price, quantity,
// discount or unit changes.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total()
{
    ExibePesoMedio();
    item_produto::EntradaTotal e;
    e.valorUnitario = numeroItem("VALOR_UNITARIO");
    e.quantidade = numeroItem("QUANTIDADE");
    e.desconto = numeroItem("DESCONTO");
    e.tipoUnidadeMedida = textoItem("TIPO_UNIDADE_MEDIDA");
    e.codigoUnidadeMedida = textoItem("CODIGO_UNIDADE_MEDIDA");
    e.xPeso = xPeso;
    e.decimaisLivres = decimaisLivres();
    gravaItem("VALOR_TOTAL", item_produto::ValorTotal(e));
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit()
{
    Valor_Total();
    // Moving on is left to DBEdit5 or DBEdit1 when either is visible, as their own exit methods do
    // it. The total has been brought up to date by then in any case.
    if (origemBoletim() || DBEdit5->isVisible() || DBEdit1->isVisible() || focoNaTela()) return;
    // An item without a positive price and quantity is not finished, and a visible export page
    // still has to be filled in, so the clerk stays on the item.
    if (numeroItem("VALOR_UNITARIO") > 0 && numeroItem("QUANTIDADE") > 0 && !TabSheetExport->isVisible()) {
        if (!Codigo_Produto->isEnabled()) Codigo_Produto->setEnabled(B_Produto->isEnabled());
        // An item being edited is saved through the save button's method; otherwise the next item
        // is started.
        if (editando()) B_GravaClick();
        else IniciaProximoItem(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit()
{
    Valor_Total();
    // Goes on only if DBEdit1 does not follow and there is a price; the quantity is not tested
    // here.
    if (!DBEdit1->isVisible() && numeroItem("VALOR_UNITARIO") > 0) {
        Codigo_Produto->setEnabled(true);
        IniciaProximoItem(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) IniciaProximoItem(true);
}

// Last of the three exit methods, so it starts the next item without looking at the other fields
// or at the price.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit()
{
    Valor_Total();
    Codigo_Produto->setEnabled(true);
    IniciaProximoItem(true);
}

// --- commission ---

void TF_DigitacaoPedidoDetalheProduto::propoeComissao()
{
    // The configuration row is joined to the order without a key, while the agent, the commission
    // type and the parameters are left joins, so an order whose agent has no commission type still
    // returns its row.
    auto parametros = abre(QStringLiteral(
        "SELECT /*PRG# 271*/ C.UTILIZA_COMISSAO_PEDIDO, R.ID_TIPO_COMISSAO, T.COMPOSICAO, PA.ALTERA_COMISSAO_ITEM_PEDIDO\n"
        "  FROM KORVO_VEN.PEDIDO P\n"
        "  JOIN KORVO.CONFIG_KORVO C ON 1 = 1\n"
        "  LEFT JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN KORVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
        "  LEFT JOIN KORVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        {{"SEQUENCIAL_PEDIDO", valorPedido("SEQUENCIAL_PEDIDO")}});
    // Nothing is proposed, and the item is not put into edit, unless the company's parameter and
    // the user's own permission are both 1.
    if (parametros->isEmpty() || parametros->field(3)->asInteger() != 1 || permiteVisualizarComissao != 1) return;
    auto q = abre(QStringLiteral("Select /*PRG# 271*/ korvo_ven.pkg_pedido.comissao(:sequencial_pedido,p.sequencial_produto, :sequencial_tabela_preco) Comissao "
                                 "  from korvo_ven.produto p  where p.codigo_produto = :codigo_produto "),
                  {{"sequencial_pedido", valorPedido("SEQUENCIAL_PEDIDO")},
                   {"sequencial_tabela_preco", valorItem("SEQUENCIAL_TABELA_PRECO")},
                   {"codigo_produto", textoItem("CODIGO_PRODUTO")}});
    const data::Variant comissao = q->isEmpty() ? data::Variant() : q->field(0)->value();
    // A null commission is an error only when the configuration flag is 0 and the agent has a
    // commission type whose COMPOSICAO is not "R". In other cases the null is accepted and goes on
    // to the item.
    if (parametros->field(0)->asInteger() == 0 && !parametros->field(1)->isNull() && parametros->field(2)->asString() != QLatin1String("R")
        && data::isNull(comissao)) {
        ui::showMessage(QStringLiteral("Verifique a configuração do Tipo de Comissão do Agente: !"), ui::MsgIcon::Warning);
        Abort();
    }
    editaItem();
    // A new item takes the calculated commission. An existing one takes it only if it has none, so
    // opening an item does not replace a commission agreed earlier.
    if (inserindo() || data::isNull(valorItem("COMISSAO"))) gravaItem("COMISSAO", comissao);
    // Holds the calculated commission even when the item kept a different one.
    OldComissao = comissao.toDouble();
    mostraComissao();
}

// --- billing criterion ---

QString TF_DigitacaoPedidoDetalheProduto::produtoFaturamento() const
{
    // A billing code made only of blanks counts as absent, and the item's own product code is used
    // instead.
    const QString faturamento = textoItem("CODIGO_PRODUTO_FATURAMENTO").trimmed();
    return faturamento.isEmpty() ? textoItem("CODIGO_PRODUTO") : faturamento;
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick()
{
    foca(DBEdit4);
    const data::Variant escolhido = pesquisa(QStringLiteral("SELECT /*PRG# 271*/ Descricao \"Descrição\", Codigo_Produto \"Cod. Produto\"   "
                                                            "FROM KORVO_VEN.Produto  ORDER BY DESCRICAO"),
                                             2, 2, 3, true);
    // A null means nothing was chosen, and the item keeps its present billing product.
    if (data::isNull(escolhido)) return;
    gravaItem("CODIGO_PRODUTO_FATURAMENTO", escolhido);
    // Called directly so that the name is looked up for the chosen code, just as when the clerk
    // types a code and leaves the field.
    DBEdit4Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit()
{
    gravaItem("NOME_PRODUTO_FATURAMENTO", BuscaValorCampo(QStringLiteral("korvo_ven.produto"), QStringLiteral("descricao"),
                                                          QStringLiteral("codigo_produto"), textoItem("CODIGO_PRODUTO_FATURAMENTO")));
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (f3(key, b_DescFaturamento)) b_DescFaturamentoClick();
}

namespace {
// The units of measure that are conversion units of the product's material.
const QString kUnidadesConversao = QStringLiteral(
    "SELECT /*PRG# 271*/ U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\"\n"
    "  FROM KORVO_MAT.UNIDADE_MEDIDA U\n"
    "  JOIN KORVO_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
    "  JOIN KORVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
    " WHERE P.CODIGO_PRODUTO = %1");
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick()
{
    foca(DBEdit6);
    // The product code goes into the search text as a quoted literal, its quotes doubled.
    QString literal = produtoFaturamento();
    // A code such as AB'1 becomes 'AB''1' in the text; without the doubling, its quote would end
    // the literal early.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The same select serves here with a literal and in DBEdit6Exit with a bind variable, so the
    // units offered by the search are the units accepted on exit.
    const data::Variant escolhido = pesquisa(kUnidadesConversao.arg(QLatin1Char('\'') + literal + QLatin1Char('\'')), 2, 2, 1, false);
    if (data::isNull(escolhido)) return;
    gravaItem("UNIDADE_MEDIDA_FATURAMENTO", escolhido);
    DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit()
{
    const QString unidade = textoItem("UNIDADE_MEDIDA_FATURAMENTO").trimmed();
    // An empty unit is valid and is not looked up; only the description left from an earlier unit
    // is cleared.
    if (unidade.isEmpty()) {
        gravaItem("DESC_UNIDADE_MEDIDA_FAT", data::Variant());
        return;
    }
    auto q = abre(kUnidadesConversao.arg(QStringLiteral(":CODIGO_PRODUTO")) + QStringLiteral(" AND U.CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_FATURAMENTO"),
                  {{"CODIGO_PRODUTO", produtoFaturamento().trimmed()}, {"CODIGO_UNIDADE_FATURAMENTO", unidade}});
    // A unit outside the product's conversions loses its description but keeps its code on screen
    // for correction. Abort must end the method here, as the line after this block reads a row
    // that does not exist.
    if (q->isEmpty()) {
        ui::showMessage(QStringLiteral("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
                                       "cadastro de produto."),
                        ui::MsgIcon::Warning);
        gravaItem("DESC_UNIDADE_MEDIDA_FAT", data::Variant());
        Abort();
    }
    gravaItem("DESC_UNIDADE_MEDIDA_FAT", q->field(0)->value());
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (f3(key, btnUnidade)) btnUnidadeClick();
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento()
{
    // Billing quantity times billing price with no rounding at this point: 12 at 3.50 gives 42.
    // The item's normal total is not touched.
    gravaItem("VALOR_TOTAL_FATURAMENTO", numeroItem("QUANTIDADE_FATURAMENTO") * numeroItem("VALOR_UNITARIO_FATURAMENTO"));
}

// --- FIFO campaign ---

void TF_DigitacaoPedidoDetalheProduto::ofereceCampanha()
{
    if (data::isNull(valorItem("CODIGO_PRODUTO")) || textoItem("CODIGO_PRODUTO").isEmpty()) {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        return;
    }
    // Both ends of the validity period are included. The product, price table and agent are tested
    // with exists and not joined, so a campaign is returned once even if it lists the same product
    // twice.
    auto q = abre(QStringLiteral(
        "select /*PRG# 271*/ cf.id_campanha_fifo, cf.codigo_empresa, cf.id_faixa_fifo, cf.descricao, cf.data_vigencia_inicial, cf.data_vigencia_final\n"
        "  from korvo_ven.campanha_fifo cf\n"
        " where cf.codigo_empresa = :codigo_empresa and :date_referencia between cf.data_vigencia_inicial and cf.data_vigencia_final\n"
        "   and exists (select 1 from korvo_ven.campanha_fifo_item ci where ci.id_campanha_fifo = cf.id_campanha_fifo\n"
        "                  and ci.sequencial_produto = :sequencial_produto)\n"
        "   and exists (select 1 from korvo_ven.campanha_fifo_tabela_preco ct join korvo_ven.tabela_preco t\n"
        "                   on t.sequencial_tabela_preco = ct.sequencial_tabela_preco\n"
        "                where ct.id_campanha_fifo = cf.id_campanha_fifo and t.numero_tabela = :numero_tabela)\n"
        "   and exists (select 1 from korvo_ven.campanha_fifo_representante cr\n"
        "                 join korvo_fin.representante r on r.codigo_representante = cr.codigo_representante\n"
        "                where cr.id_campanha_fifo = cf.id_campanha_fifo and r.codigo_representante = :codigo_representante)"),
        {{"codigo_empresa", valorPedido("CODIGO_EMPRESA")}, {"date_referencia", valorPedido("DATA_EMISSAO")},
         {"sequencial_produto", sequencial_produto}, {"numero_tabela", valorPedido("NUMERO_TABELA")},
         {"codigo_representante", valorPedido("CODIGO_REPRESENTANTE")}});
    if (q->isEmpty()) {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        // A campaign left from an earlier product or date no longer applies and is removed. The
        // field is written only if it holds something, so an item without a campaign is not
        // changed for nothing.
        if (!data::isNull(valorItem("ID_CAMPANHA_FIFO"))) gravaItem("ID_CAMPANHA_FIFO", data::Variant());
        return;
    }
    PnlItemPedidoCampanhaFIFO->setVisible(true);
    // A campaign is only offered here: the clerk lands in its field, and the item gets no campaign
    // until one is typed or searched.
    foca(edtI_CamanhaFIFO);
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick()
{
    foca(edtI_CamanhaFIFO);
    // Keys of the database go into the text as numbers and the emission date in a fixed format:
    // nothing typed becomes part of it.
    const QDate emissao = valorPedido("DATA_EMISSAO").toDateTime().date();
    // The keys are formatted without decimals or exponent, as the default form would turn 1234567
    // into 1.23457e+06. The date's format must match the mask given to to_date. The list is
    // narrowed by company, date and product; price table and agent are tested in ofereceCampanha.
    const QString sql = QStringLiteral(
        "select /*PRG# 271*/ cf.id_campanha_fifo \"Código\", cf.descricao \"Descrição\",\n"
        "       cf.data_vigencia_inicial \"Vigência Inicial\", cf.data_vigencia_final \"Vigência Final\"\n"
        "  from korvo_ven.campanha_fifo cf\n"
        " where cf.codigo_empresa = %1\n"
        "   and to_date('%2', 'DD/MM/YYYY') between cf.data_vigencia_inicial and cf.data_vigencia_final\n"
        "   and exists (select 1 from korvo_ven.campanha_fifo_item ci where ci.id_campanha_fifo = cf.id_campanha_fifo\n"
        "                  and ci.sequencial_produto = %3)\n"
        " order by cf.data_vigencia_inicial desc")
                            .arg(QString::number(valorPedido("CODIGO_EMPRESA").toDouble(), 'f', 0),
                                 emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                 QString::number(RetornaSequencialProduto(valorItem("CODIGO_PRODUTO")), 'f', 0));
    const data::Variant escolhido = pesquisa(sql, 1, 2, 3, true, QStringLiteral("Pesquisa Campanha FIFO"));
    if (data::isNull(escolhido)) return;
    gravaItem("ID_CAMPANHA_FIFO", escolhido);
    // Runs the same validation as a typed campaign, which also proposes the price again.
    edtI_CamanhaFIFOExit();
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (f3(key, B_Campanha)) B_CampanhaClick();
}

// Validates the campaign, fills in its description and proposes the price, then refreshes the
// product's availability. A refused campaign ends in Abort, so the availability part is reached
// only by an accepted campaign, an empty field or an unknown campaign whose field cannot take the
// focus.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit()
{
    const double campanha = numeroItem("ID_CAMPANHA_FIFO");
    if (campanha != 0) {
        const data::Variant descricao = BuscaValorCampo(QStringLiteral("KORVO_VEN.CAMPANHA_FIFO"), QStringLiteral("DESCRICAO"),
                                                        QStringLiteral("ID_CAMPANHA_FIFO"), campanha);
        if (!data::isNull(descricao)) {
            if (!ProdutoEmCampanhaFIFO(textoItem("CODIGO_PRODUTO"))) {
                ui::showMessage(QStringLiteral("Data de vigência da campanha %1 está fora da data de emissão deste pedido!")
                                    .arg(QString::number(campanha, 'f', 0)),
                                ui::MsgIcon::Warning);
                foca(edtI_CamanhaFIFO);
                Abort();
            }
            gravaItem("DESCRICAO_CAMPANHA", descricao);
            // The price function reads ID_CAMPANHA_FIFO from the item, so the price is proposed
            // only after the campaign has been accepted.
            propoePreco();
        } else if (podeFocar(edtI_CamanhaFIFO)) {
            // An unknown campaign is reported only when the clerk can go back and correct it; with
            // the field out of reach, the method carries on without a message.
            ui::showMessage(QStringLiteral("Não foi localizado Campanha. Por favor verifique."), ui::MsgIcon::Warning);
            gravaItem("DESCRICAO_CAMPANHA", data::Variant());
            foca(edtI_CamanhaFIFO);
            Abort();
        }
    } else {
        gravaItem("DESCRICAO_CAMPANHA", data::Variant());
    }
    if (!textoItem("CODIGO_PRODUTO").isEmpty()) {
        auto produto = abre(QStringLiteral("select /*PRG# 271*/ sequencial_produto, nvl(codigo_unidade_peso, codigo_unidade_medida) codigo_unidade_medida "
                                           "from korvo_ven.produto where codigo_produto = :codigo_produto"),
                            {{"codigo_produto", textoItem("CODIGO_PRODUTO")}});
        if (!produto->isEmpty()) {
            // The product's key is read again from its code and stored before abreDisponibilidade
            // is called, which receives no argument. The price and campaign queries use this same
            // member.
            sequencial_produto = produto->field(0)->asFloat();
            abreDisponibilidade();
        }
    }
}

bool TF_DigitacaoPedidoDetalheProduto::ProdutoEmCampanhaFIFO(const QString& codigo)
{
    // True only if one campaign meets every condition: it is the item's campaign, lists the given
    // product, belongs to the order's company and is valid on the emission date, first and last
    // day included. An item with no campaign gives false, because a null id equals nothing in SQL.
    auto q = abre(QStringLiteral(
        "select /*PRG# 271*/ 1 from korvo_ven.campanha_fifo cf\n"
        "  join korvo_ven.campanha_fifo_item ci on ci.id_campanha_fifo = cf.id_campanha_fifo\n"
        "  join korvo_ven.produto p on p.sequencial_produto = ci.sequencial_produto\n"
        " where cf.id_campanha_fifo = :id_campanha_fifo and p.codigo_produto = :codigo_produto\n"
        "   and :data_emissao between cf.data_vigencia_inicial and cf.data_vigencia_final and cf.codigo_empresa = :codigo_empresa"),
        {{"id_campanha_fifo", valorItem("ID_CAMPANHA_FIFO")}, {"codigo_produto", codigo},
         {"data_emissao", valorPedido("DATA_EMISSAO")}, {"codigo_empresa", valorPedido("CODIGO_EMPRESA")}});
    return !q->isEmpty();
}

KW_NS_END
