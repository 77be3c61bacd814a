// The order screen's returns-bulletin commands, for an order that re-invoices the goods of a returns
// bulletin: the bulletin's products copied into the order as items (the order saved and put on the
// bulletin's load first), and an item replaced by the products it is made of. Each command writes
// its items as one unit: a failure midway leaves the database and the order's total as they were,
// and nothing else the session holds is committed by it.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/BoletimPedido.h"
#include "orders/CabecalhoPedido.h"
#include "orders/EstadoPedido.h"
#include "orders/ItemPedidoPreco.h"
#include "orders/RefaturamentoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QAction>

KW_NS_BEGIN

namespace {

using text::S;

data::Variant valorDe(const data::DataSet* registro, const char* nome)
{
    const data::Field* f = registro ? registro->findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : data::Variant();
}

// PERMITE_CARREGAR_PRODUCAO_DIA of the product.
data::Variant permiteCarregarProducaoDia(const QString& sql, double produto)
{
    auto q = libraryQuery(sql + S("WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    q->paramByName(S("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
    return firstValue(*q);
}

// What the server says is still to be re-invoiced of the bulletin's product for the destination customer.
SaldoRefaturar quantidadeRefaturar(double idBoletim, double produto, const data::Variant& clienteDestino)
{
    data::StoredProc sp;
    sp.setDatabaseName(QString::fromLatin1(kLibraryDatabaseName));
    sp.setStoredProcName(S("KORVO_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO"));
    for (const char* entrada : {"p_id_boletim_ocorrencia", "p_sequencial_produto", "p_sequencial_pedido_refatura", "p_cliente_destino"})
        sp.params().add(QString::fromLatin1(entrada), data::FieldType::Float);
    for (const char* saida : {"p_quantidade_refaturar", "p_peso_refaturar", "p_qtde_peso_bruto_refatura"})
        sp.params().add(QString::fromLatin1(saida), data::FieldType::Float, data::ParamDirection::Output);
    sp.paramByName(S("p_id_boletim_ocorrencia")).setAsFloat(idBoletim);
    sp.paramByName(S("p_sequencial_produto")).setAsFloat(produto);
    sp.paramByName(S("p_sequencial_pedido_refatura")).setAsFloat(0);
    sp.paramByName(S("p_cliente_destino")).setValue(clienteDestino);
    sp.execProc();
    SaldoRefaturar saldo;
    saldo.quantidade = ComoNumero(sp.paramByName(S("p_quantidade_refaturar")).value());
    saldo.peso = ComoNumero(sp.paramByName(S("p_peso_refaturar")).value());
    saldo.pesoBruto = ComoNumero(sp.paramByName(S("p_qtde_peso_bruto_refatura")).value());
    return saldo;
}

// Whether the order already has an item of the product.
bool produtoNoPedido(double produto, double pedido)
{
    auto q = libraryQuery(S("SELECT /*PRG #270*/ SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO "
                            "WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->paramByName(S("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
    q->paramByName(S("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
    return !data::isNull(firstValue(*q));
}

} // namespace

ContextoRefaturamento* TF_DigitacaoPedidoDetalhe::contextoRefaturamento() const { return lista_ ? Lista().Refaturamento : nullptr; }

void TF_DigitacaoPedidoDetalhe::HabilitaPainelRefaturamento(bool habilitado)
{
    const bool boletim = lista_ && Lista().origem == QLatin1String("BO");
    gbRefaturamento->setVisible(boletim);
    if (boletim) {
        // The item panel is short: its visible buttons are stacked, the re-invoicing pair right under
        // the item and price buttons (the cut buttons, always off for these orders, come last).
        int topo = 4;
        for (QWidget* w : {static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Altera), static_cast<QWidget*>(B_Exclui),
                           static_cast<QWidget*>(btnLiberarPrecoVenda), static_cast<QWidget*>(gbRefaturamento),
                           static_cast<QWidget*>(btnCortarProdutoPedido), static_cast<QWidget*>(btnListaCortesProdutos)}) {
            if (w->isHidden())
                continue;
            w->move(w->x(), topo);
            topo += w->height() + 2;
        }
    }
    for (QWidget* b : {static_cast<QWidget*>(B_AdicionaItens), static_cast<QWidget*>(b_Composicao)})
        b->setEnabled(boletim && habilitado && contextoRefaturamento());
    IncluirBoletimOcorrencia1->setVisible(boletim);
    IncluirComposicao1->setVisible(boletim);
    IncluirBoletimOcorrencia1->setEnabled(B_AdicionaItens->isEnabled());
    IncluirComposicao1->setEnabled(b_Composicao->isEnabled());
}

void TF_DigitacaoPedidoDetalhe::gravaPedidoParaRefaturamento()
{
    gravaPedidoEVolta(false);
    if (ContextoRefaturamento* contexto = contextoRefaturamento())
        contexto->pedido = Lista().MainTable;
}

// --- the bulletin's products ---

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick()
{
    ContextoRefaturamento* contexto = contextoRefaturamento();
    if (!B_AdicionaItens->isEnabled() || !contexto)
        return;
    const double idBoletim = ComoNumero(valorDe(contexto->boletim, "ID_BOLETIM_OCORRENCIA_DEV"));
    if (emEdicao()) {
        // A refused save has shown its reason already.
        try {
            gravaPedidoParaRefaturamento();
        } catch (const SilentAbort&) {
            return;
        }
        const double pedido = campo("SEQUENCIAL_PEDIDO")->asFloat();
        try {
            GeraRomaneioRefaturamento(*contexto, idBoletim, pedido);
        } catch (const std::exception& e) {
            QString mensagem = S("Não foi possível incluir o pedido. ") + QLatin1Char('\n') + QString::fromUtf8(e.what());
            // An undo that fails too is told with the first failure, not in its place.
            try {
                DesfazRefaturamento(*contexto, pedido);
            } catch (const std::exception& desfazer) {
                mensagem += QLatin1Char('\n') + QString::fromUtf8(desfazer.what());
            }
            ui::showMessage(mensagem, ui::MsgIcon::Error);
            return;
        }
    }
    const QString sintegra = campo("SITUACAO_SINTEGRA")->asString();
    if (sintegra == QLatin1String("B")) {
        ui::showMessage(S("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."), ui::MsgIcon::Error);
        return;
    }
    if (sintegra == QLatin1String("N")) {
        const int resposta = ui::messageBox(S("Não foi possível consultar o Cliente na Sefaz.\nDeseja continuar a digitação do pedido?\n"
                                              "Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição."),
                                            ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo);
        if (resposta != ui::mrYes)
            return;
        if (!emEdicao())
            Lista().MainTable->edit();
        campo("SITUACAO_SINTEGRA")->setValue(S("F"));
    }
    incluiProdutosBoletim(idBoletim);
}

// Every product of the bulletin with something left to re-invoice and not yet in the order becomes
// an item, all of them or none: a refused limit or a failing row undoes the items written before it
// and gives the order its total back.
void TF_DigitacaoPedidoDetalhe::incluiProdutosBoletim(double idBoletim)
{
    data::Query& linhas = *Q_boletim_ocorrencia_dev_item;
    data::Query& itens = *Q_IncluirItemRefaturamento;
    const double pedido = campo("SEQUENCIAL_PEDIDO")->asFloat();
    linhas.close();
    linhas.paramByName(S("ID_BOLETIM_OCORRENCIA_DEV")).setAsFloat(idBoletim);
    linhas.paramByName(S("CLIENTE_REFATURAMENTO")).setValue(campo("CODIGO_CLIENTE")->value());
    linhas.open();
    // The customer's credit is read before the unit starts: a refresh of the replicated credit
    // history commits on its own.
    AtualizaCreditoCliente();
    const double totalAntes = campo("VALOR_TOTAL")->asFloat();
    try {
        allOrNothing("KW_ITENS_BOLETIM", [&] {
            const auto linha = [&linhas](const char* nome) { return linhas.fieldByName(QString::fromLatin1(nome))->value(); };
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                const double produto = ComoNumero(linha("SEQUENCIAL_PRODUTO"));
                const data::Variant permite =
                    permiteCarregarProducaoDia(S(" Select /*PRG #270*/ permite_carregar_producao_dia from korvo_ven.produto "), produto);
                if (produtoNoPedido(produto, pedido))
                    continue;
                LinhaBoletim l;
                l.tipoUnidadeMedida = linha("TIPO_UNIDADE_MEDIDA").toString();
                l.modoEmbarque = linha("MODO_EMBARQUE").toString();
                l.rastreabilidade = ComoNumero(linha("RASTREABILIDADE_REFATURAMENTO")) != 0;
                l.comQuantidadeFaturamento = !data::isNull(linha("QUANTIDADE_FATURAMENTO"));
                l.codigoUnidadeMedidaBo = linha("CODIGO_UNIDADE_MEDIDA_BO").toString();
                l.quantidadeBo = ComoNumero(linha("QUANTIDADE_BO"));
                l.pesoBo = ComoNumero(linha("PESO_BO"));
                const std::optional<ItemRefaturado> item = ItemDoBoletim(l, quantidadeRefaturar(idBoletim, produto, linha("CLIENTE_DESTINO_REFATURAMENTO")));
                if (!item)
                    continue;
                const double id = ProximoSequencial(S("KORVO_VEN.SQ_ITEM_PEDIDO"));
                if (!itens.active()) {
                    itens.paramByName(S("P_SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
                    itens.open();
                }
                if (itens.state() != data::DataSetState::Insert)
                    itens.append();
                const auto grava = [&itens](const char* nome, const data::Variant& valor) { itens.fieldByName(QString::fromLatin1(nome))->setValue(valor); };
                grava("SEQUENCIAL_ITEM_PEDIDO", id);
                grava("SEQUENCIAL_PEDIDO", pedido);
                grava("SEQUENCIAL_PRODUTO", produto);
                grava("QUANTIDADE", item->quantidade);
                grava("QUANTIDADE_PESO_BRUTO", item->quantidadePesoBruto);
                for (const char* nome : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA", "UNIDADE_MEDIDA_FATURAMENTO",
                                         "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
                    grava(nome, linha(nome));
                grava("PERMITE_CARREGAR_PRODUCAO_DIA", permite);
                grava("MODO_EMBARQUE", item->modoEmbarque);
                grava("TRAVA_QTDE_ITEM_REFATURADO", item->travaQuantidade);
                grava("QUANTIDADE_EXPEDIDO", item->quantidadeExpedido);
                grava("QUANTIDADE_PESO", item->quantidadePeso);
                grava("QUANTIDADE_FATURAMENTO", item->quantidadeFaturamento);
                itens.post();
            }
            // Without traceability the re-invoiced goods count as shipped.
            linhas.first();
            if (!linhas.isEmpty() && ComoNumero(linha("RASTREABILIDADE_REFATURAMENTO")) == 0) {
                auto expedido = libraryQuery(S("UPDATE /*PRG #270*/ KORVO_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
                expedido->paramByName(S("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
                expedido->execSQL();
            }
        });
    } catch (...) {
        if (itens.active()) {
            if (itens.isEditing())
                itens.cancel();
            itens.cancelUpdates();
            itens.close();
        }
        if (campo("VALOR_TOTAL")->asFloat() != totalAntes)
            somaAoTotalDoPedido(totalAntes - campo("VALOR_TOTAL")->asFloat());
        reabreItens();
        throw;
    }
    itens.close();
    reabreItens();
    reabrePeso();
}

// The item's value within the customer's limits, added to the order.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost()
{
    data::Query& q = *Q_IncluirItemRefaturamento;
    const auto n = [&q](const char* nome) { return ComoNumero(q.fieldByName(QString::fromLatin1(nome))->value()); };
    const double v = Arredonda(2, n("QUANTIDADE") * n("VALOR_UNITARIO"));
    if (q.state() == data::DataSetState::Insert && v > 0) {
        Q_Credito_Cliente->close();
        Q_Cliente->close();
        // The row being inserted is not an item of the item query: no available credit is written into one.
        if (RecusaPorLimite(v, false))
            Abort();
    }
    somaAoTotalDoPedido(v);
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost()
{
    data::Query& q = *Q_IncluirItemRefaturamento;
    if (q.updatesPending()) {
        q.applyUpdates();
        q.commitUpdates();
    }
}

// --- composition ---

// The current item gives way to the products it is made of, unpriced (each is completed on the item
// screen), in one unit with the item's delete: a failure leaves the item where it was.
void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick()
{
    data::Query& itens = *Q_Item_Pedido;
    if (!b_Composicao->isEnabled() || !itens.active() || itens.isEmpty() || itens.state() == data::DataSetState::Insert)
        return;
    if (emEdicao())
        gravaPedidoParaRefaturamento();
    const data::Variant item = itens.fieldByName(S("SEQUENCIAL_ITEM_PEDIDO"))->value();
    const double produto = itens.fieldByName(S("SEQUENCIAL_PRODUTO"))->asFloat();
    Q_Composicao->close();
    Q_Composicao->paramByName(S("SEQUENCIAL_PRODUTO")).setAsFloat(produto);
    Q_Composicao->open();
    if (Q_Composicao->isEmpty()) {
        ui::showMessage(S("Este produto não possui composição!"), ui::MsgIcon::Information);
        return;
    }
    // The parts are sold in the unit of the item they replace (the grid shows it decoded).
    const data::Variant unidade = BuscaValorCampo(S("KORVO_VEN.ITEM_PEDIDO"), S("TIPO_UNIDADE_MEDIDA"), S("SEQUENCIAL_ITEM_PEDIDO"), item);
    const data::Variant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    // The credit refresh after the delete runs once the unit is written (it may commit on its own).
    try {
        allOrNothing("KW_COMPOSICAO_ITEM", [&] {
            Q_Item_PedidoBeforeDelete();
            auto exclui = libraryQuery(S("DELETE /*PRG# 8339*/ FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
            exclui->paramByName(S("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
            exclui->execSQL();
            for (Q_Composicao->first(); !Q_Composicao->eof(); Q_Composicao->next()) {
                const double parte = Q_Composicao->fieldByName(S("SEQUENCIAL_PRODUTO_FILHO"))->asFloat();
                auto insere = libraryQuery(S(" INSERT INTO /*PRG# 8339*/ KORVO_VEN.ITEM_PEDIDO "
                                             "(SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,"
                                             " MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (KORVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO,"
                                             " :SEQUENCIAL_PRODUTO, 0, 0, :TIPO_UNIDADE_MEDIDA, 'B', :PERMITE_CARREGAR_PRODUCAO_DIA)"));
                insere->paramByName(S("SEQUENCIAL_PEDIDO")).setValue(pedido);
                insere->paramByName(S("SEQUENCIAL_PRODUTO")).setAsFloat(parte);
                insere->paramByName(S("TIPO_UNIDADE_MEDIDA")).setValue(unidade);
                insere->paramByName(S("PERMITE_CARREGAR_PRODUCAO_DIA"))
                    .setValue(permiteCarregarProducaoDia(S(" SELECT /*PRG# 8339*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVO_VEN.PRODUTO "), parte));
                insere->execSQL();
            }
        });
    } catch (...) {
        reabreItens();
        reabrePeso();
        throw;
    }
    Q_Item_PedidoAfterDelete();
    somaAoTotalDoPedido(-valorItemExcluido_);
    reabreItens();
    reabrePeso();
}

KW_NS_END
