// The item screen's product area: the product typed or searched with its checks and defaults, the
// price table of the item, the two stock displays, the measure type, the shipping form, the
// quantity edits and the averages that turn units into kilos and back.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "framework/C_PesquisaGlobal5.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QLabel>

KW_NS_BEGIN

namespace {
// The products of the order's return note (through their material), for the search and the check.
const QString kRestricaoNotaDevolucao = QStringLiteral(
    "   AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM KORVO_MAT.ITEM_ENTRADA IE\n"
    "                              WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO)\n");
}

// --- product search and entry ---

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 goes through B_ProdutoClick, so the button's enabled state rules the keyboard too. Enter
    // on an empty product leaves the screen through B_SairClick. Setting key to 0 marks the press
    // as used; with a code typed, Enter is left untouched.
    if (key == Qt::Key_F3) {
        key = 0;
        B_ProdutoClick();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Codigo_Produto->text().trimmed().isEmpty()) {
        key = 0;
        B_SairClick();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick()
{
    // F3 calls this method directly, without a real click, so a disabled button has to be tested
    // here.
    if (!B_Produto->isEnabled()) return;
    foca(Codigo_Produto);
    // Numbers of the order go into the text as decimals: they are keys, never typed text.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 271*/ SUBSTR(P.DESCRICAO, 1, 70) \"Descrição\", P.CODIGO_PRODUTO \"Código\"\n"
        "  FROM KORVO_VEN.Produto P, KORVO_VEN.LINHA_REPRESENTANTE L, KORVO_VEN.ITEM_PRECO I\n"
        " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        "   AND L.CODIGO_REPRESENTANTE = %1 AND I.SEQUENCIAL_TABELA_PRECO = %2\n")
                      .arg(QString::number(valorPedido("CODIGO_REPRESENTANTE").toDouble(), 'f', 0),
                           QString::number(vSequencialTabelaPreco, 'f', 0));
    // Under TIPO_PRECO CO the price rows are also told apart by payment condition. This filter and
    // the return note filter below must match the ones in produtoNaTabela, or the search would
    // offer products that Codigo_ProdutoExit then refuses.
    if (valorPedido("TIPO_PRECO").toString() == QLatin1String("CO"))
        sql += QStringLiteral("   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = %1\n")
                   .arg(QString::number(valorPedido("SEQUENCIAL_CONDICAO_PAGAMENTO").toDouble(), 'f', 0));
    // The search form takes finished text and no parameters, so the placeholder is replaced by the
    // number itself. produtoNaTabela uses the same fragment with a bound parameter. A null note
    // reads as 0 and adds no restriction.
    if (valorPedido("NOTA_DEVOLUCAO").toDouble() > 0)
        sql += QString(kRestricaoNotaDevolucao).replace(QStringLiteral(":NOTA_DEVOLUCAO"),
                                                         QString::number(valorPedido("NOTA_DEVOLUCAO").toDouble(), 'f', 0));
    // The grouping brings a product with several matching price rows down to one line; the list is
    // sorted by description, its first column.
    sql += QStringLiteral(" GROUP BY P.DESCRICAO, P.CODIGO_PRODUTO\n ORDER BY 1");
    const data::Variant escolhido = pesquisa(sql, 2, 1, 3, true);
    // A null answer means nothing was chosen, and the item keeps its product. A chosen code is
    // written to the item and then put through the same exit handler as a typed one, so both ways
    // of entry meet the same checks.
    if (data::isNull(escolhido)) return;
    gravaItem("CODIGO_PRODUTO", escolhido);
    Codigo_ProdutoExit();
}

// Runs a search in the shared search form when there is one, or else in a form made for this call
// and released when it returns. The answer is the value Open gives back, which may be null.
data::Variant TF_DigitacaoPedidoDetalheProduto::pesquisa(const QString& sql, int resultado, int padrao, int operador, bool porPalavra,
                                                        const QString& titulo)
{
    ui::FormPtr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* formulario = F_PesquisaGlobal5;
    if (!formulario) {
        propria.reset(ui::Form::create<TF_PesquisaGlobal5>(this));
        formulario = propria.get();
    }
    const QString tituloAnterior = formulario->windowTitle();
    if (!titulo.isEmpty()) formulario->setWindowTitle(titulo);
    // The destructor puts the old title back even if Open throws, which matters because the shared
    // form is used again by others. It is declared after propria, so it runs before a form owned
    // by this call is destroyed.
    struct VoltaTitulo {
        QWidget* f;
        QString t;
        ~VoltaTitulo() { f->setWindowTitle(t); }
    } volta{formulario, tituloAnterior};
    return formulario->Open(sql, resultado, padrao, operador, porPalavra ? pgWordSearch : pgSingle, QString());
}

// Tells a key handler whether F3 should open the search of the given button, and uses up the key
// when it does. With the button disabled the key is left as it came.
bool TF_DigitacaoPedidoDetalheProduto::f3(int& key, const QWidget* botao)
{
    if (key != Qt::Key_F3 || !botao->isEnabled()) return false;
    key = 0;
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter()
{
    // Codigo_ProdutoExit compares the product with this value to tell a real change from merely
    // passing through the field.
    Old_produto = textoItem("CODIGO_PRODUTO");
    DBEdit3->setEnabled(true);
}

bool TF_DigitacaoPedidoDetalheProduto::produtoNaTabela()
{
    QString sql = QStringLiteral(
        " select /*PRG# 271*/ i.* from korvo_ven.item_preco i, korvo_ven.produto p \n"
        " where i.sequencial_produto = p.sequencial_produto and i.sequencial_tabela_preco = :SEQUENCIAL_TABELA_PRECO\n"
        "   and p.codigo_produto = :CODIGO_PRODUTO\n");
    // These two flags steer both the text and the parameters: a parameter may be set only when its
    // clause was added, so the two sets of tests must stay in step.
    const bool porCondicao = valorPedido("TIPO_PRECO").toString() == QLatin1String("CO");
    const bool porNota = valorPedido("NOTA_DEVOLUCAO").toDouble() > 0;
    if (porCondicao) sql += QStringLiteral("   and i.sequencial_condicao_pagamento = :SEQUENCIAL_CONDICAO_PAGAMENTO\n");
    if (porNota) sql += kRestricaoNotaDevolucao;
    auto q = libraryQuery(sql);
    // The table is the one held for this item, which trocaTabelaPreco can change, and not a value
    // read from the order.
    q->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(vSequencialTabelaPreco);
    q->paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(Codigo_Produto->text().trimmed());
    if (porCondicao) q->paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(valorPedido("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    if (porNota) q->paramByName(QStringLiteral("NOTA_DEVOLUCAO")).setValue(valorPedido("NOTA_DEVOLUCAO"));
    q->open();
    return !q->isEmpty();
}

// Fills the shipping form, the measure type and the unit from the product's record.
// Codigo_ProdutoExit calls it for a new item whose product changed, so that values chosen by hand
// on an unchanged product are not overwritten. An unknown code leaves the item as it is.
void TF_DigitacaoPedidoDetalheProduto::aplicaDefaultsProduto()
{
    auto p = abre(QStringLiteral(
        "SELECT /*PRG #271*/ p.tipo_unidade_expedicao, u.descricao desc_unidade_produto, p.forma_expedicao_padrao,\n"
        "       nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) codigo_unidade_medida, m.tipo_material\n"
        "  from korvo_ven.produto p\n"
        "  left join korvo_mat.unidade_medida u on u.codigo_unidade_medida = nvl(p.codigo_unidade_peso, p.codigo_unidade_medida)\n"
        "  left join korvo_mat.material m on m.codigo_material = p.codigo_material\n"
        " where p.codigo_produto = :codigo_produto"),
        {{"codigo_produto", Codigo_Produto->text().trimmed()}});
    if (p->isEmpty()) return;
    const auto coluna = [&](const char* nome) { return p->fieldByName(QString::fromLatin1(nome))->value(); };
    // A material of type S, or the simplified process, fixes the shipping form at B. Otherwise the
    // product's own default counts, but only L is taken as such: B, null or any other value ends
    // as B.
    if (coluna("tipo_material").toString() == QLatin1String("S") || processoSimplificado()) {
        AdrockDBRadioGroup2->setEnabled(false);
        gravaItem("MODO_EMBARQUE", QStringLiteral("B"));
    } else {
        gravaItem("MODO_EMBARQUE", coluna("forma_expedicao_padrao").toString() == QLatin1String("L") ? QStringLiteral("L") : QStringLiteral("B"));
    }
    gravaItem("DESC_UNIDADE_PRODUTO", coluna("desc_unidade_produto"));
    // A product without a shipping unit type is sold by the unit, the new item's type: the screen
    // figures the item as the order stores it.
    const QString tipo = coluna("tipo_unidade_expedicao").toString().trimmed();
    const QString tipoItem = tipo.isEmpty() ? QStringLiteral("U") : tipo;
    gravaItem("TIPO_UNIDADE_MEDIDA", tipoItem);
    // Every type other than U is described as QUILOS. dbRgTipoUnidadeMedidaExit and DBEdit2Enter
    // split the types in the same way, so a new type would have to be handled in all three.
    gravaItem("DESC_UNIDADE", tipoItem == QLatin1String("U") ? QStringLiteral("UNIDADE") : QStringLiteral("QUILOS"));
    gravaItem("CODIGO_UNIDADE_MEDIDA", coluna("codigo_unidade_medida"));
}

// One row linking the product's line to the order's agent is enough. The search already filters by
// this link, but a typed code has not passed it, so Codigo_ProdutoExit asks here.
bool TF_DigitacaoPedidoDetalheProduto::linhaLiberadaAoAgente()
{
    auto q = abre(QStringLiteral(" select /*PRG# 271*/ l.* from korvo_ven.produto p, korvo_ven.linha_representante l \n"
                                 " where l.sequencial_linha = p.sequencial_linha and l.codigo_representante = :CODIGO_REPRESENTANTE\n"
                                 "   and p.codigo_produto = :CODIGO_PRODUTO"),
                  {{"CODIGO_REPRESENTANTE", valorPedido("CODIGO_REPRESENTANTE")}, {"CODIGO_PRODUTO", Codigo_Produto->text().trimmed()}});
    return !q->isEmpty();
}

// Runs the whole entry of a product: the price table check, the defaults, the agent's line, the
// material block, then discount, stock, price and commission. The order matters, because a refused
// product must stop before prices and stock are worked out for it. The search and the price table
// combo call it directly as well.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit()
{
    // Closed before any check, so a refused or emptied product does not leave the stock of the
    // previous one on display.
    Q_Disponibilidade->close();
    const QString codigo = Codigo_Produto->text().trimmed();
    if (!codigo.isEmpty()) {
        New_produto = textoItem("CODIGO_PRODUTO");
        // The code and the name are cleared before the message, so the item does not keep a
        // product its table does not price. Abort then ends the handler, and none of the later
        // steps run.
        if (!produtoNaTabela()) {
            gravaItem("CODIGO_PRODUTO", data::Variant());
            gravaItem("NOME", data::Variant());
            foca(Codigo_Produto);
            ui::showMessage(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "), ui::MsgIcon::Warning);
            Abort();
        }
        // Defaults are for a new item with a product different from the one found on entry, in an
        // order without a return note. Going from product 10 to 20 applies them; leaving the field
        // with 10 still in it does not.
        if (inserindo() && New_produto != Old_produto && data::isNull(valorPedido("NOTA_DEVOLUCAO")))
            aplicaDefaultsProduto();
        // This refusal returns instead of aborting, yet it too skips everything below, including
        // the commission and the campaign offer.
        if (!linhaLiberadaAoAgente()) {
            ui::showMessage(QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\n"
                                           "Verifique as preferências do cadastro do agente."),
                            ui::MsgIcon::Warning);
            gravaItem("CODIGO_PRODUTO", data::Variant());
            foca(Codigo_Produto);
            return;
        }
        // Read only when the product changed, since the lines below may clear a destination that
        // the user has already chosen for the same product.
        if (textoItem("CODIGO_PRODUTO") != Old_produto) {
            auto p = abre(QStringLiteral(" Select /*PRG#270*/ permite_carregar_producao_dia, tipo_classificacao from korvo_ven.produto "
                                         "where codigo_produto = :codigo_produto"),
                          {{"codigo_produto", codigo}});
            if (!p->isEmpty()) {
                gravaItem("PERMITE_CARREGAR_PRODUCAO_DIA", p->field(0)->value());
                // The slaughter destination is kept only for products classified as CCO; for any
                // other classification, null included, a destination left from the previous
                // product is removed.
                if (p->field(1)->asString() != QLatin1String("CCO")) {
                    gravaItem("ID_DESTINO_ABATE", data::Variant());
                    gravaItem("DESCRICAO_DESTINO_ABATE", data::Variant());
                }
            }
        }
        gravaItem("NOME", BuscaValorCampo(QStringLiteral("KORVO_VEN.Produto"), QStringLiteral("Descricao"), QStringLiteral("Codigo_Produto"), codigo));
        const data::Variant material = BuscaValorCampo(QStringLiteral("KORVO_VEN.PRODUTO"), QStringLiteral("CODIGO_MATERIAL"),
                                                       QStringLiteral("CODIGO_PRODUTO"), codigo);
        // The history comes newest first, so its first row is the present state: a B followed by a
        // later row of another type no longer blocks. A material without history passes.
        auto bloqueio = abre(QStringLiteral("SELECT /*PRG# 271*/ TIPO FROM KORVO_MAT.HISTORICO_BLOQUEIO_MATERIAL\n"
                                            " WHERE CODIGO_MATERIAL = :codigo_material ORDER BY DATA DESC"),
                             {{"codigo_material", material}});
        if (!bloqueio->isEmpty() && bloqueio->field(0)->asString() == QLatin1String("B")) {
            ui::messageBox(QStringLiteral("Não é possível realizar esta operação com um material bloqueado"), ui::MsgIcon::Warning,
                           ui::MsgButtons::OK, QStringLiteral("Material bloqueado"));
            foca(Codigo_Produto);
            Abort();
        }
        auto desconto = abre(QStringLiteral("Select /*PRG# 271*/ P.Sequencial_linha From Korvo_ven.Produto P, Korvo_ven.Linha_Representante L\n"
                                            " Where L.Sequencial_linha = P.Sequencial_linha And P.Codigo_Produto = :codigo_produto\n"
                                            "   And NVL(L.Desconto, 0) <> 0 And L.Codigo_Representante = :codigo_representante"),
                             {{"codigo_produto", codigo}, {"codigo_representante", valorPedido("CODIGO_REPRESENTANTE").toString()}});
        // The discount can be edited only when the agent's link to this product line carries a
        // discount other than zero; a null discount counts as zero.
        DBEdit5->setEnabled(!desconto->isEmpty());
        const data::Variant linha = BuscaValorCampo(QStringLiteral("korvo_ven.produto"), QStringLiteral("sequencial_linha"),
                                                    QStringLiteral("codigo_produto"), codigo);
        // The product line is handed to the order screen, which keeps its former value if the
        // product has none.
        if (!data::isNull(linha)) TelaPedido().sequencial_linha = linha.toInt();
        auto produto = abre(QStringLiteral("select /*PRG# 271*/ sequencial_produto, nvl(codigo_unidade_peso, codigo_unidade_medida) codigo_unidade_medida "
                                           "from korvo_ven.produto where codigo_produto = :codigo_produto"),
                            {{"codigo_produto", codigo}});
        // The member uses 0 for a product not found, while the item's field gets null. It must be
        // set before abreDisponibilidade, which binds it as the product of the stock query.
        sequencial_produto = produto->isEmpty() ? 0 : produto->field(0)->asFloat();
        gravaItem("SEQUENCIAL_PRODUTO", produto->isEmpty() ? data::Variant() : produto->field(0)->value());
        if (!produto->isEmpty()) {
            abreDisponibilidade();
            // This repeats the unit that aplicaDefaultsProduto writes, and so covers new items for
            // which the defaults were skipped, such as those of an order with a return note.
            if (inserindo() && TelaPedido().vExigeInfQtdeAuxiliar == 1 && !Lista().vQtdeNegociadaPorItem)
                gravaItem("CODIGO_UNIDADE_MEDIDA", produto->field(1)->value());
        }
        // The facts are gathered in a plain structure and the decision is left to
        // PropoePrecoAoSairProduto, so the rule itself does not touch the screen. DBEdit2Exit
        // fills the same structure for the quantity.
        item_produto::SituacaoProposta s;
        s.qtdeNegociadaPorItem = Lista().vQtdeNegociadaPorItem;
        s.inserindo = inserindo();
        s.precoLivre = precoLivre();
        s.valorUnitarioNulo = data::isNull(valorItem("VALOR_UNITARIO"));
        const data::Field* f = item("CODIGO_PRODUTO");
        // This compares with the field's own old value, not with Old_produto. If the item was
        // loaded with product A, was changed to B and the field is entered and left again,
        // Old_produto is already B, but the product still counts as changed.
        s.produtoMudou = f && f->value() != f->oldValue();
        if (item_produto::PropoePrecoAoSairProduto(s)) propoePreco();
    }
    // The commission is proposed even when the product is empty, as are the campaign offer and the
    // shipping form at the end; the sales stock and the customer's product code need a product.
    propoeComissao();
    if (!codigo.isEmpty()) {
        Estoque_Vendas(codigo);
        // A customer product code already present is respected; only a blank one is filled from an
        // earlier order.
        if (TelaPedido().vExigeInfPedidoCompraXML == 1 && edtCodigoProdutoCliente->text().trimmed().isEmpty()) {
            // The rows are limited to the same product, customer and company, leave out the order
            // on screen and skip items without a code. With the newest order first, and the newest
            // item first within it, the first row is the last code used.
            auto anterior = abre(QStringLiteral(
                "SELECT /*PRG# 271*/ I.CODIGO_PRODUTO_CLIENTE FROM KORVO_VEN.ITEM_PEDIDO I\n"
                "  JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                "  JOIN KORVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND PE.CODIGO_CLIENTE = :CODIGO_CLIENTE AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                "   AND PE.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL\n"
                " ORDER BY PE.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC"),
                {{"CODIGO_PRODUTO", codigo}, {"CODIGO_CLIENTE", valorPedido("CODIGO_CLIENTE")},
                 {"CODIGO_EMPRESA", valorPedido("CODIGO_EMPRESA")}, {"SEQUENCIAL_PEDIDO", valorPedido("SEQUENCIAL_PEDIDO")}});
            if (!anterior->isEmpty()) gravaItem("CODIGO_PRODUTO_CLIENTE", anterior->field(0)->value());
        }
    }
    ofereceCampanha();
    HabilitaFormaExpedicao();
}

// Gives 0 for a code that is not found, so a caller can test for zero instead of null.
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(const data::Variant& ACod)
{
    const data::Variant v = BuscaValorCampo(QStringLiteral("korvo_ven.produto"), QStringLiteral("sequencial_produto"),
                                            QStringLiteral("codigo_produto"), ACod);
    return data::isNull(v) ? 0.0 : v.toDouble();
}

// --- price table of the item ---

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() { trocaTabelaPreco(true); }

// Leaving the combo changes the table without running the product's exit handler; closing its list
// runs it.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit() { trocaTabelaPreco(false); }

// Moves the item to the price table chosen in the combo. The new table is stored first, because
// produtoNaTabela and the product search read it from the member.
void TF_DigitacaoPedidoDetalheProduto::trocaTabelaPreco(bool saiDoProduto)
{
    const data::Field* f = Q_TabelaPreco->active() && !Q_TabelaPreco->isEmpty() ? Q_TabelaPreco->findField(QStringLiteral("SEQUENCIAL_TABELA_PRECO")) : nullptr;
    // The comparison makes the change happen once when the list is closed and the combo is then
    // left. Going from table 5 to 7, the close stores 7, and the exit finds 7 equal to 7 and
    // returns. No open or filled table list also means no change.
    if (!f || f->asFloat() == vSequencialTabelaPreco) return;
    vSequencialTabelaPreco = f->asFloat();
    // The product was checked against the former table, so it is dropped and has to be entered
    // again under the new one.
    gravaItem("CODIGO_PRODUTO", data::Variant());
    gravaItem("NOME", data::Variant());
    if (saiDoProduto) Codigo_ProdutoExit();
    validaTabelaPrecoItem();
}

// --- stock ---

void TF_DigitacaoPedidoDetalheProduto::abreDisponibilidade()
{
    // The query is closed before its text is replaced and opened again once all parameters are
    // bound. The caller must have set sequencial_produto beforehand.
    Q_Disponibilidade->close();
    // The quota function is called twice, once for the quantity and once multiplied by the net
    // weight. With 10 available and a net weight of 2.5 the second column gives 25; a product
    // without a net weight gives 0 there, not null.
    Q_Disponibilidade->sql().setText(QStringLiteral(
        "SELECT /*PRG# 271*/ korvo_ven.pkg_disponibilidade_produto.estoque_disponivel_cota(:p_codigo_empresa, p.sequencial_produto,\n"
        "       :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data, :p_id_campanha_fifo) disponivel,\n"
        "       korvo_ven.pkg_disponibilidade_produto.estoque_disponivel_cota(:p_codigo_empresa, p.sequencial_produto,\n"
        "       :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data, :p_id_campanha_fifo) * nvl(p.peso_liquido, 0) disponivel_peso,\n"
        "       nvl(p.codigo_unidade_peso, p.codigo_unidade_medida) unidade_medida\n"
        "  from korvo_ven.produto p where p.sequencial_produto = :p_sequencial_produto"));
    const auto param = [&](const char* nome, const data::Variant& v) { Q_Disponibilidade->paramByName(QString::fromLatin1(nome)).setValue(v); };
    param("p_codigo_empresa", valorPedido("CODIGO_EMPRESA"));
    param("p_sequencial_produto", sequencial_produto);
    param("p_sequencial_regiao_venda", valorPedido("SEQUENCIAL_REGIAO_VENDA"));
    param("p_sequencial_setor_venda", valorPedido("SEQUENCIAL_SETOR_VENDA"));
    // The time of day is cut off, so the function receives the issue date at midnight.
    param("p_data", valorPedido("DATA_EMISSAO").toDateTime().date().startOfDay());
    param("p_id_campanha_fifo", numeroItem("ID_CAMPANHA_FIFO"));
    Q_Disponibilidade->open();
    // The formats are set after the opening, when the result's fields can be looked up; a field
    // that is not found is skipped.
    for (const char* nome : {"DISPONIVEL", "DISPONIVEL_PESO"})
        if (data::Field* f = Q_Disponibilidade->findField(QString::fromLatin1(nome))) f->setDisplayFormat(QStringLiteral(",0.000"));
}

// Inside this method Codigo_Produto is the argument and hides the edit control of the same name,
// so the code searched is the one passed in, whatever the control shows.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const data::Variant& Codigo_Produto)
{
    // A hidden group saves the query, but only once the screen itself is visible. Before that Qt
    // reports every child as not visible, and testing the group alone would skip the stock while
    // the screen is still opening.
    if (!gbEstoqueComercial->isVisible() && isVisible()) return;
    Q_Estoque_venda->close();
    // The setting selects both the stock function and the names of its columns. Both forms give
    // their results the same aliases, so the display and the formats below do not depend on the
    // version; any value other than 2 takes the second form.
    const int versao = ValorConfiguracao(QStringLiteral("VERSAO_ESTOQUE_COMERCIAL")).toInt();
    const QString selecao = versao == 2
        ? QStringLiteral("korvo_mat.pkg_saldo_estoque.ppl_saldo_comercial_disponivel(:CODIGO_ALMOXARIFADO, P.CODIGO_MATERIAL, :HOJE, :DATA_EMBARQUE)")
        : QStringLiteral("KORVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO, P.CODIGO_MATERIAL, :HOJE, :DATA_EMBARQUE)");
    const QString colunas = versao == 2 ? QStringLiteral("S.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA, S.PESO_DISPONIVEL DISPONIVEL_PESO")
                                        : QStringLiteral("S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO");
    // The table function takes CODIGO_MATERIAL from the PRODUTO row beside it, so PRODUTO has to
    // stand before it in the FROM list.
    Q_Estoque_venda->sql().setText(QStringLiteral("SELECT /*PRG# 271*/ %1, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
                                                  "  FROM KORVO_VEN.PRODUTO P, TABLE(%2) S\n"
                                                  " WHERE S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO")
                                       .arg(colunas, selecao));
    // The stock is asked for the shipping date, or else the delivery date, or else today by the
    // server's clock, so the function never receives a null date.
    data::Variant embarque = valorPedido("DATA_EMBARQUE");
    if (data::isNull(embarque)) embarque = valorPedido("DATA_ENTREGA");
    if (data::isNull(embarque)) embarque = DataHoraServidor().date().startOfDay();
    // The version 2 text has no CODIGO_EMPRESA parameter, so each name is looked up before it is
    // set.
    const auto param = [&](const char* nome, const data::Variant& v) {
        if (Q_Estoque_venda->params().find(QString::fromLatin1(nome))) Q_Estoque_venda->paramByName(QString::fromLatin1(nome)).setValue(v);
    };
    param("CODIGO_EMPRESA", valorPedido("CODIGO_EMPRESA"));
    param("CODIGO_ALMOXARIFADO", QString::number(Codigo_Almoxarifado, 'f', 0));
    param("HOJE", DataHoraServidor().date().startOfDay());
    param("DATA_EMBARQUE", embarque);
    param("CODIGO_PRODUTO", Codigo_Produto.toString());
    Q_Estoque_venda->open();
    for (const char* nome : {"DISPONIVEL_CAIXA", "DISPONIVEL_PESO"})
        if (data::Field* f = Q_Estoque_venda->findField(QString::fromLatin1(nome))) f->setDisplayFormat(QStringLiteral(",0.000"));
}

// Runs the availability query again with the parameters it already has. Order fields changed since
// then are not taken up, as that needs abreDisponibilidade. Without a statement there is nothing
// to open.
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click()
{
    if (Q_Disponibilidade->sql().text().isEmpty()) return;
    Q_Disponibilidade->close();
    Q_Disponibilidade->open();
}

// Unlike SpeedButton1Click, this rebuilds the text and the parameters through Estoque_Vendas, so a
// changed shipping date counts. With no product typed the display just stays closed.
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick()
{
    Q_Estoque_venda->close();
    if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->text().trimmed());
}

// --- measure type and shipping form ---

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick() { gravaItem("QUANTIDADE", data::Variant()); }

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit()
{
    // The description and the averages follow the measure type only while the item is being
    // edited; passing through the field in a browsed item leaves them alone.
    if (MainTable && MainTable->isEditing()) {
        if (data::Field* f = item("QUANTIDADE")) f->setDisplayFormat(QStringLiteral("###,###,##0.000"));
        gravaItem("DESC_UNIDADE", textoItem("TIPO_UNIDADE_MEDIDA") != QLatin1String("U") ? QStringLiteral("QUILOS") : QStringLiteral("UNIDADE"));
        ExibePesoMedio();
    }
    const QString codigo = Codigo_Produto->text().trimmed();
    if (!codigo.isEmpty())
        gravaItem("NOME", BuscaValorCampo(QStringLiteral("KORVO_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"), codigo));
}

void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click()
{
    // The first choice needs no auxiliary quantity and hides its panel. For the others, the
    // simplified process locks the group before the panel is considered, so the panel appears only
    // outside that process and when the order screen asks for the auxiliary quantity.
    if (AdrockDBRadioGroup2->itemIndex() == 0) {
        pnlItemPedidoQtdeAuxiliar->setVisible(false);
    } else if (processoSimplificado()) {
        AdrockDBRadioGroup2->setEnabled(false);
    } else if (TelaPedido().vExigeInfQtdeAuxiliar == 1) {
        pnlItemPedidoQtdeAuxiliar->setVisible(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao()
{
    // Three things must hold: no simplified process, a user with permission, and not an existing
    // item in edit whose product field is locked. A new item is therefore not held back by a
    // disabled product field.
    AdrockDBRadioGroup2->setEnabled(!processoSimplificado() && UsuarioAlteraFormaExpedicao()
                                    && !(Codigo_Produto->isEnabled() == false && editando()));
}

bool TF_DigitacaoPedidoDetalheProduto::UsuarioAlteraFormaExpedicao()
{
    // With the company's block at 1, only users listed for that company may change the shipping
    // form, and their names are compared without regard to case. Otherwise the order's own flag
    // decides, where 0 or null allows the change.
    if (BloqueiaFormaExpedicao(valorPedido("CODIGO_EMPRESA")) == 1) {
        auto q = abre(QStringLiteral("SELECT /*PRG# 271*/ 1 FROM KORVO_VEN.USUARIO_FORMA_EXPEDICAO\n"
                                     " WHERE UPPER(USUARIO) = UPPER(:USUARIO) AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                      {{"USUARIO", UsuarioAtual()}, {"CODIGO_EMPRESA", valorPedido("CODIGO_EMPRESA")}});
        return !q->isEmpty();
    }
    return valorPedido("BLOQUEIA_FORMA_EXPEDICAO").toInt() == 0;
}

// A null parameter converts to 0, so a company without a setting is treated as not blocked.
int TF_DigitacaoPedidoDetalheProduto::BloqueiaFormaExpedicao(const data::Variant& codigoEmpresa)
{
    return BuscaValorCampo(QStringLiteral("KORVO_VEN.PARAMETROS"), QStringLiteral("BLOQUEIA_FORMA_EXPEDICAO"), QStringLiteral("CODIGO_EMPRESA"),
                           codigoEmpresa)
        .toInt();
}

// --- quantities and averages ---

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter()
{
    // The unit label and the old quantity are taken on entry, since DBEdit2Exit needs the quantity
    // from before the edit. If the product is still missing, the focus goes back to it.
    vUnidadeMedida = textoItem("TIPO_UNIDADE_MEDIDA") != QLatin1String("U") ? QStringLiteral("KG") : QStringLiteral("UN");
    if (Codigo_Produto->text().trimmed().isEmpty()) foca(Codigo_Produto);
    Old_quantidade = numeroItem("QUANTIDADE");
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit()
{
    if (activeControl()) VerificaExpedicao();
    New_quantidade = numeroItem("QUANTIDADE");
    // Passing through the field without a change must not propose a new price: 10 left as 10 stops
    // here, while 10 changed to 12 goes on. Nothing is worked out either when the item is neither
    // new nor in edit.
    if (!(inserindo() || editando()) || Old_quantidade == New_quantidade) return;
    item_produto::SituacaoProposta s;
    s.qtdeNegociadaPorItem = Lista().vQtdeNegociadaPorItem;
    s.inserindo = inserindo();
    s.precoLivre = precoLivre();
    s.valorUnitarioNulo = data::isNull(valorItem("VALOR_UNITARIO"));
    s.exigeQtdeAuxiliar = TelaPedido().vExigeInfQtdeAuxiliar == 1;
    if (item_produto::PropoePrecoAoSairQuantidade(s)) propoePreco();
    // An item in a FIFO campaign gets its price proposed at every change of quantity, whatever the
    // rule above answered. The total comes last, so it runs after the price is settled.
    if (numeroItem("ID_CAMPANHA_FIFO") != 0) propoePreco();
    Valor_Total();
}

// Gathers the item's quantities and the product's weight, lets CalculaMedia work out the averages,
// then keeps them in the members and shows the text in the labels. The queries stay here and the
// arithmetic stays there.
void TF_DigitacaoPedidoDetalheProduto::ExibePesoMedio()
{
    item_produto::EntradaMedia e;
    e.tipoUnidadeMedida = textoItem("TIPO_UNIDADE_MEDIDA");
    e.codigoUnidadeMedida = textoItem("CODIGO_UNIDADE_MEDIDA");
    e.quantidade = numeroItem("QUANTIDADE");
    e.expedido = numeroItem("EXPEDIDO_ITEM") == 1;
    // A SUM without GROUP BY returns one row even when no item matches, as for a new item without
    // a key; its sums are then null.
    auto expedido = abre(QStringLiteral("SELECT /*PRG# 271*/ SUM(NVL(IP.QUANTIDADE_PESO,0)) PESO_LIQUIDO, SUM(NVL(IP.QUANTIDADE_EXPEDIDO,0)) QUANTIDADE\n"
                                        "  FROM KORVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                         {{"SEQUENCIAL_ITEM_PEDIDO", valorItem("SEQUENCIAL_ITEM_PEDIDO")}});
    if (!expedido->isEmpty()) {
        e.pesoExpedido = expedido->field(0)->asFloat();
        e.quantidadeExpedida = expedido->field(1)->asFloat();
    }
    // The typed code comes first and the stored one is used only when the control is empty.
    const QString codigo = Codigo_Produto->text().trimmed().isEmpty() ? textoItem("CODIGO_PRODUTO") : Codigo_Produto->text().trimmed();
    const bool reservado = ParametroVenda(Lista(), "UTILIZA_ESTOQUE_RESERVADO").toInt() == 1;
    // An empty optional means that the product was not found, which CalculaMedia can tell apart
    // from a product whose weight is 0.
    const auto pesoLiquido = [&]() -> std::optional<double> {
        auto q = abre(QStringLiteral("SELECT /*PRG# 271*/ peso_liquido \"peso\" FROM korvo_ven.produto  WHERE Codigo_Produto = :cod"), {{"cod", codigo}});
        if (q->isEmpty()) return std::nullopt;
        return q->field(0)->asFloat();
    };
    // With reserved stock in use, the weight is the average the package computes for the company
    // and warehouse. If that is missing or 0, the net weight of the product takes its place: an
    // average of 0 and a net weight of 12.5 give 12.5.
    if (reservado) {
        auto q = abre(QStringLiteral("SELECT /*PRG# 271*/ korvo_ven.pkg_item_pedido.peso_medio(p.sequencial_produto, :codigo_empresa, :data_emissao, "
                                     ":codigo_almoxarifado) peso from korvo_ven.produto p where p.codigo_produto = :cod"),
                      {{"codigo_empresa", valorPedido("CODIGO_EMPRESA")}, {"data_emissao", DataHoraServidor()},
                       {"codigo_almoxarifado", Codigo_Almoxarifado}, {"cod", codigo}});
        if (!q->isEmpty()) e.pesoProduto = q->field(0)->asFloat();
        if (!e.pesoProduto || *e.pesoProduto == 0) e.pesoProduto = pesoLiquido();
    } else {
        e.pesoProduto = pesoLiquido();
    }
    const item_produto::MediaItem m = item_produto::CalculaMedia(e);
    xPeso = m.xPeso;
    MediaQuantidade = m.MediaQuantidade;
    MediaPeso = m.MediaPeso;
    lbDescMedia->setText(m.descricao);
    lbMedia->setText(m.texto);
}

KW_NS_END
