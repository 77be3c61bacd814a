// Closing and reopening the order (the toolbar's "&Fechar" / "&Reabrir"), the minimum-value and
// purchase-order checks that saving and leaving run too, the automatic closing of an order already in
// a load list, the card payment link a card order gets when it closes and its transaction history.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/FechamentoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "services/CieloCheckout.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>

#include <cmath>
#include <stdexcept>

// Drives an order between open and closed from one button, whose caption decides the direction.
// Closing runs the minimum-value check first, then makes the card payment link if the charge
// species asks for one, then validates and commits the close in the database. Saving the record
// and putting it back into edit recurs between these steps, because the database blocks work on
// stored rows. The flags GravandoPedido, FechandoPedido, sair and permiteFechar carry the outcome
// of the checks to the save and leave paths, and linkCriadoNoFechamento_ ties the link to the
// closing that made it.
KW_NS_BEGIN

namespace {

// Null counts as 0, so a query that yields null reads as "no" in the comparisons below.
int inteiro(const data::Variant& v) { return data::isNull(v) ? 0 : v.toInt(); }

// A query on the order's key.
std::unique_ptr<data::Query> consultaDoPedido(const QString& sql, const data::Variant& sequencialPedido)
{
    // The parameter is bound by name, so one setValue serves the SQL blocks that mention
    // :SEQUENCIAL_PEDIDO several times. The query is returned unopened: the caller opens it, reads
    // its first value or executes it.
    auto q = libraryQuery(sql);
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    return q;
}

} // namespace

// --- the close button ---

void TF_DigitacaoPedidoDetalhe::AtualizaBotaoFechar()
{
    const bool proprio = campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    const bool fechado = campo("FECHADO")->asInteger() == 1;
    // The forecast group is shown just for an order without an origin order, and then when the
    // list works with a negotiated quantity per order.
    const bool grupoVisivel = proprio && Lista().vExibirQtdeNegociadaMixProduto;
    gbMixProduto->setVisible(grupoVisivel);
    if (grupoVisivel) {
        QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->asFloat() > 0;
        const bool temItens = Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty();
        // Calculating needs an open order with items in the active query: a closed order with 3
        // items and an open one with none both leave the button disabled.
        btnCalcular->setEnabled(!fechado && temItens);
        edtQuantidadePrevista->setReadOnly(fechado);
        pintaEdicoes();
    } else {
        // Without the forecast group there is nothing to fill in, so the flag is set to true and
        // cannot hold the order back.
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->setText(LegendaBotaoFechar(fechado));
}

// The steps of the closing branch depend on their order. The minimum check comes before the link
// so that a refusal there leaves no link behind, and the closing comes last because it deletes the
// link when it fails. The refresh after the branches is reached on normal completion; an exception
// from a step skips it.
void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick()
{
    // The caption is the state that is tested, not FECHADO, so code that changes FECHADO must also
    // keep the caption in step.
    if (B_FecharPedido->text() != QLatin1String(kLegendaFechar)) {
        ReabrePedido();
    } else {
        if (campo("DISTRIBUICAO_REDE")->asInteger() == 1)
            postaDistribuicaoRede();
        // A refusal or an error ends the closing: the next attempt starts clean.
        FechandoPedido = true;
        // The guard clears the flag on normal completion and on exceptions alike.
        // ValidaPedidoMinimo reads it to tell a closing from other callers.
        const auto fim = qScopeGuard([this] { FechandoPedido = false; });
        ValidaPedidoMinimo();
        GeraSuperLinkCartao();
        ValidaFechamentoPedido();
        // FECHADO is read again here because the closing sets it in the record. An order that
        // stayed open gets neither message, and the screen stays up.
        if (campo("FECHADO")->asInteger() == 1 && campo("DISTRIBUICAO_REDE")->asInteger() == 1) {
            // The situation is queried afresh, since the network distribution that runs with the
            // closing can change it and the record in memory does not show that.
            Q_BuscaSituacao->close();
            Q_BuscaSituacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
            Q_BuscaSituacao->open();
            const QString situacao = Q_BuscaSituacao->isEmpty() ? QString() : Q_BuscaSituacao->fieldByName(QStringLiteral("SITUACAO_PED"))->asString();
            Q_BuscaSituacao->close();
            if (situacao == QLatin1String("Pendente"))
                ui::messageBox(QStringLiteral("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da "
                                              "aprovação a distribuição será gerada automativamente!"),
                               ui::MsgIcon::Warning, ui::MsgButtons::OK);
            else if (situacao == QLatin1String("Cancelado"))
                ui::messageBox(QStringLiteral("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
                               ui::MsgIcon::Information, ui::MsgButtons::OK);
            close();
        }
    }
    AtualizaBotaoFechar();
    // Closing or reopening does not move the item cursor, so the scroll event is fired by hand to
    // work out the item buttons from the new FECHADO.
    if (Q_Item_Pedido->active())
        fire(Q_Item_Pedido, QStringLiteral("AfterScroll"));
    // Releasing a sale price needs four things together: an order still open by its caption, no
    // origin order, the LiberacaoPreco service and a click handler on the button.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QLatin1String(kLegendaFechar) && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() &&
                                     LiberacaoPreco != nullptr && handler(btnLiberarPrecoVenda, QStringLiteral("OnClick")));
    atualizaSituacao();
    fire(dblkModalidadeFrete, QStringLiteral("OnCloseUp"));
}

void TF_DigitacaoPedidoDetalhe::postaDistribuicaoRede()
{
    data::DataSet* distribuicao = DS_ItemDistribuicaoRede->dataSet();
    if (distribuicao && distribuicao->active() && distribuicao->isEditing())
        distribuicao->post();
}

// --- the checks that saving, leaving and closing run ---

void TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    // Both fields are reset before the early return, so a caller does not see the count or the
    // message flag of an earlier check.
    qtd_item_expedido = 0;
    exibeMensagem = true;
    // A customer payment species other than 0 takes the order out of the minimum check before a
    // query runs.
    if (especie_pagamento_cliente != 0)
        return;
    const data::Variant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    auto expedidos = consultaDoPedido(QStringLiteral("SELECT /*PRG# 0263*/ COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO "
                                                     " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0"),
                                      pedido);
    // Counts the items marked as shipped whose shipped quantity is still 0; the rule receives this
    // number along with the values.
    qtd_item_expedido = inteiro(firstValue(*expedidos));
    auto termos = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ * FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES "
                                              " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
    termos->paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(campo("ID_ESPECIE_COBRANCA")->value());
    termos->paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(campo("CODIGO_REPRESENTANTE")->value());
    termos->open();

    DadosPedidoMinimo d;
    d.especiePagamentoCliente = especie_pagamento_cliente;
    d.itensExpedidosSemQuantidade = qtd_item_expedido;
    // The minimum belongs to a pair of charge species and representative. With no row for the pair
    // temMinimo is false and the minimum stays 0.
    d.temMinimo = !termos->isEmpty();
    d.temItens = Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty();
    d.minimo = d.temMinimo ? termos->fieldByName(QStringLiteral("PEDIDO_MINIMO"))->asFloat() : 0;
    // The total is a column of the item query, so it reflects the items as last opened; an
    // inactive or empty query gives 0.
    d.total = d.temItens ? Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat() : 0;
    // Saving and closing count as the same situation for the rule, while leaving is passed on
    // separately as saindo, which is what makes the question at exit possible.
    d.gravandoOuFechando = GravandoPedido || FechandoPedido;
    d.saindo = sair;
    const DecisaoPedidoMinimo decisao = RegraPedidoMinimo(d);
    if (decisao == DecisaoPedidoMinimo::NadaAFazer)
        return;
    // From here on the check has acted on the order, so exibeMensagem goes off; the early returns
    // above leave it on.
    exibeMensagem = false;
    const QString mensagem = MensagemPedidoMinimo(d.minimo, campo("ID_ESPECIE_COBRANCA")->asString());
    // The three outcomes are refusal, a question at exit, and acceptance in the default branch.
    // Abort leaves the method, which is why the refusal case has no break.
    switch (decisao) {
    case DecisaoPedidoMinimo::Recusa:
        ui::messageBox(mensagem, ui::MsgIcon::Error, ui::MsgButtons::OK);
        // The flags are cleared before Abort, because nothing after it runs and a later save or
        // exit would otherwise start with the state of this refused attempt.
        GravandoPedido = permiteFechar = FechandoPedido = false;
        Abort();
    case DecisaoPedidoMinimo::PerguntaAoSair:
        if (ui::messageBox(mensagem + QStringLiteral("\rDeseja continuar digitando o pedido?"), ui::MsgIcon::Error, ui::MsgButtons::OKCancel) ==
            ui::mrOk) {
            // OK means going on with the typing, so sair is cleared too and the exit is called
            // off. Any other answer falls to the deletion below.
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            Abort();
        }
        // The order is given up: its items go, at once.
        consultaDoPedido(QStringLiteral("BEGIN DELETE /*PRG# 0263*/ FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;"),
                         pedido)
            ->execSQL();
        // With the items gone the screen may close. The deletion commits inside its own block, so
        // cancelling the record afterwards does not bring the items back.
        permiteFechar = true;
        FechandoPedido = false;
        return;
    default:
        // An accepted order is saved and reopened for editing, except when the user is leaving,
        // where going back into edit would work against the exit.
        if (emEdicao() && !sair) {
            Grava();
            Altera();
        }
        permiteFechar = true;
    }
}

void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    // The check applies just when the company setting is 1 and the order has items. In other cases
    // the method returns without touching sair or permiteFechar, so the caller's values stand.
    const bool temItens = Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty();
    if (vExigeInfPedidoCompraXML != 1 || !temItens)
        return;
    if (FaltaPedidoCliente(vExigeInfPedidoCompraXML, temItens, campo("PEDIDO_CLIENTE")->asString())) {
        ui::messageBox(QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"), ui::MsgIcon::Error,
                       ui::MsgButtons::OK);
        // FechandoPedido is not among the flags reset here; B_FecharPedidoClick clears it through
        // its own guard.
        GravandoPedido = sair = permiteFechar = false;
        Abort();
    }
    sair = permiteFechar = true;
}

// Closes an order that is already in a load list, without a click from the user. The load list
// number is read from the database rather than from the record; an order with 0 there, or one
// whose caption already offers reopening, is left alone.
void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    auto pedido = consultaDoPedido(QStringLiteral("SELECT /*PRG# 0263*/ fechado, sequencial_romaneio FROM KORVO_VEN.pedido "
                                                  " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"),
                                   campo("SEQUENCIAL_PEDIDO")->value());
    pedido->open();
    if (pedido->isEmpty() || B_FecharPedido->text() != QLatin1String(kLegendaFechar) ||
        pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat() <= 0)
        return;
    // fechaPedido does its closing work just while the record is being edited, so edit mode has to
    // be entered before the click is simulated.
    if (!emEdicao())
        Altera();
    B_FecharPedidoClick();
}

// --- the card payment link ---

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao()
{
    // Cleared first, so a link from an earlier attempt is not taken for one made by this closing
    // and deleted by mistake.
    linkCriadoNoFechamento_ = false;
    // The payment-link client receives the order's key and works on its own session, where pending
    // edits of this screen are not visible; they are saved first.
    if (emEdicao()) {
        Grava();
        Altera();
    }
    // The species is read and its query closed before the link is made: an open read on this
    // session would keep the payment-link client's own session from committing.
    bool integrada = false;
    {
        const auto especieCobranca = abreEspecieCobranca();
        // A link needs both type CT and integration 1. A species of type CT with integration 0
        // closes without a link, as does a species that is not found.
        integrada = !especieCobranca->isEmpty() && especieCobranca->fieldByName(QStringLiteral("TIPO"))->asString() == QLatin1String("CT") &&
                    especieCobranca->fieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->asInteger() == 1;
    }
    if (!integrada)
        return;
    // A result other than OK is thrown inside the try so that it passes through the same catch as
    // a communication error, and both reach the user with one prefix. Either way the closing stops
    // before the order is touched.
    try {
        QString retorno;
        const QString resultado = TCieloCheckout().CriarLinkPagamento(campo("SEQUENCIAL_PEDIDO")->asString(), retorno);
        if (resultado != QLatin1String("OK"))
            throw std::runtime_error(resultado.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error((QStringLiteral("Erro ao comunicar com a Cielo \r") + QString::fromUtf8(e.what())).toStdString());
    }
    // Set after the client answered OK and not before, so that desfazLinkDoFechamento does not try
    // to delete a link that was not created.
    linkCriadoNoFechamento_ = true;
    leSituacaoCartao();
}

std::unique_ptr<data::Query> TF_DigitacaoPedidoDetalhe::abreEspecieCobranca()
{
    // The caller owns the returned query, already open and possibly empty, and has to test isEmpty
    // before reading a field. It stays open for as long as the caller holds it.
    auto Q_EspecieCobranca = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ TIPO, ID_INTEGRACAO_API, TIPO_INTEGRACAO_API, ID_AUTO_TEXTO_INTEGRACAO "
                                                         "  FROM KORVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"));
    Q_EspecieCobranca->paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(campo("ID_ESPECIE_COBRANCA")->value());
    Q_EspecieCobranca->open();
    return Q_EspecieCobranca;
}

// The card columns the payment-link client wrote on its own connection, brought into the record
// so the payment panel shows them (the screen's save does not write them back).
void TF_DigitacaoPedidoDetalhe::leSituacaoCartao()
{
    auto cartao = consultaDoPedido(
        QStringLiteral("SELECT /*PRG# 0263*/ CARTAO_SITUACAO, DECODE(CARTAO_SITUACAO, 'P', 'Aguardando Aprovação Financeira', 'A', 'Financeiro Aprovado', "
                       "'R', 'Financeiro Reprovado', 'C', 'Aprovação Cancelado') DESCRICAO_CARTAO_SITUACAO "
                       "  FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        campo("SEQUENCIAL_PEDIDO")->value());
    cartao->open();
    if (cartao->isEmpty())
        return;
    // findField is used because the list's query may lack one of these columns; a missing one is
    // skipped instead of ending the closing.
    for (const char* nome : {"CARTAO_SITUACAO", "DESCRICAO_CARTAO_SITUACAO"})
        if (data::Field* f = Lista().MainTable->findField(QString::fromLatin1(nome)))
            f->setValue(cartao->fieldByName(QString::fromLatin1(nome))->value());
}

// A link made by this closing is deleted again when the order does not end up closed: no payable
// link is left for an open order.
void TF_DigitacaoPedidoDetalhe::desfazLinkDoFechamento()
{
    if (!linkCriadoNoFechamento_)
        return;
    // The flag is dropped before the call, so a second pass through this method does not ask for
    // the same deletion again.
    linkCriadoNoFechamento_ = false;
    QString retorno;
    QString resultado;
    try {
        resultado = TCieloCheckout().ExcluirLinkPagamento(campo("SEQUENCIAL_PEDIDO")->asString(), retorno);
    } catch (const std::exception& e) {
        // The error becomes text for the message below instead of leaving the method.
        // ValidaFechamentoPedido calls this from its catch block, and an exception escaping here
        // would replace the one that explains why the closing failed.
        resultado = QString::fromUtf8(e.what());
    }
    if (resultado != QLatin1String("OK"))
        ui::messageBox(QStringLiteral("O pedido não foi fechado e o link de pagamento criado para ele não pôde ser excluído na Cielo. "
                                      "Exclua o link antes de fechar o pedido novamente.\r") +
                           resultado,
                       ui::MsgIcon::Error, ui::MsgButtons::OK);
    leSituacaoCartao();
}

// --- the closing ---

void TF_DigitacaoPedidoDetalhe::ValidaFechamentoPedido()
{
    // Two ways of not closing are covered: an exception, including the one from Abort, is caught,
    // the link undone and the exception passed on; a normal return with FECHADO other than 1
    // undoes the link as well.
    try {
        fechaPedido();
    } catch (...) {
        desfazLinkDoFechamento();
        throw;
    }
    if (campo("FECHADO")->asInteger() != 1)
        desfazLinkDoFechamento();
    // Once the order is closed the link belongs to it, and a later call must not remove it.
    linkCriadoNoFechamento_ = false;
}

// Does the closing proper. The refusals come before the database block, so a refused order is
// saved but still open. When the record is not being edited, just the distribution row is posted
// and the minimum prices are checked.
void TF_DigitacaoPedidoDetalhe::fechaPedido()
{
    postaDistribuicaoRede();
    if (emEdicao()) {
        // Without the tick the order has no delivery date, so the date is cleared before the save
        // and is not stored.
        if (!CheckBox1->isChecked())
            campo("DATA_ENTREGA")->clear();
        Grava();
        Altera();
        // The remittance customer is required just when its tab is visible to the user.
        if (abaVisivel(tabRemessaContaOrdem) && !(campo("CODIGO_CLIENTE_REMESSA")->asFloat() > 0)) {
            ui::messageBox(QStringLiteral("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."),
                           ui::MsgIcon::Warning, ui::MsgButtons::OK);
            Abort();
        }
        // An inactive or empty item query may be out of date, so it is reopened on the saved key
        // and the order is refused only if it is still empty.
        if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty()) {
            Q_Item_Pedido->close();
            Q_Item_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
            Q_Item_Pedido->open();
            if (Q_Item_Pedido->isEmpty()) {
                ui::messageBox(QStringLiteral("Atenção! É Necessário informar os itens do pedido."), ui::MsgIcon::Warning, ui::MsgButtons::OK);
                Abort();
            }
        }
        const bool porPedido = Lista().vExibirQtdeNegociadaMixProduto;
        // A lambda rather than a stored value, so the total is read again at each use, after the
        // handler fired below has run.
        const auto totalItens = [this] { return Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat(); };
        if (porPedido) {
            // Runs the steps of leaving the forecast edit, so the remaining quantity is current
            // even if the focus is still in that field.
            fire(edtQuantidadePrevista, QStringLiteral("OnExit"));
            // A forecast of 10 with 8 items in total is refused. A forecast of 8 with 10 passes,
            // and is raised to 10 after the closing.
            if (campo("QUANTIDADE_PREVISTA")->asFloat() > totalItens()) {
                ui::messageBox(QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
                                              "para realizar o Fechamento do Pedido!"),
                               ui::MsgIcon::Error, ui::MsgButtons::OK);
                Abort();
            }
        }
        // The ERP validates the order; closing and the network distribution are committed at once.
        consultaDoPedido(QStringLiteral("DECLARE v_mensagem VARCHAR2(4000); "
                                        "BEGIN "
                                        "  v_mensagem := KORVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO); "
                                        "  IF v_mensagem IS NOT NULL THEN RAISE_APPLICATION_ERROR(-20001, v_mensagem); END IF; "
                                        "  UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; "
                                        "  KORVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO); "
                                        "  COMMIT; "
                                        "END;"),
                         campo("SEQUENCIAL_PEDIDO")->value())
            ->execSQL();
        // Reached once the block above has committed; a validation message raises an Oracle error
        // there and ends the method first. The forecast then takes the real item total rounded to
        // a whole number, so 10.4 is stored as 10.
        if (porPedido)
            campo("QUANTIDADE_PREVISTA")->setAsFloat(std::nearbyint(totalItens()));
        Grava();
        Altera();
        // The database already holds FECHADO = 1 from the block. The record is set to match,
        // because B_FecharPedidoClick and ValidaFechamentoPedido read the closing's success from
        // this field.
        campo("FECHADO")->setAsInteger(1);
        btnCalcular->setEnabled(false);
        B_FecharPedido->setText(QString::fromLatin1(kLegendaReabrir));
    }
    ValidaPrecoMinimoItens();
    exibeMensagem = false;
}

// --- reopening ---

void TF_DigitacaoPedidoDetalhe::ReabrePedido()
{
    if (emEdicao()) {
        const data::Variant pedido = campo("SEQUENCIAL_PEDIDO")->value();
        DadosReabertura d;
        // USER is the Oracle session's user, so the right to reopen belongs to whoever is
        // connected. A null right counts as 0, which is no permission.
        auto direito = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ PERMITE_REABRIR_PEDIDO FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = USER"));
        d.permiteReabrir = inteiro(firstValue(*direito)) == 1;
        auto especie = abreEspecieCobranca();
        d.especieCartao = !especie->isEmpty() && especie->fieldByName(QStringLiteral("TIPO"))->asString() == QLatin1String("CT");
        // The card situation as stored: the payment-link client writes it on its own connection,
        // so the record may not show it yet.
        auto cartao = consultaDoPedido(QStringLiteral("SELECT /*PRG# 0263*/ CARTAO_SITUACAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                       pedido);
        // Either source is enough: a stored situation 'P' counts even while the record still shows
        // null.
        d.preAutorizacaoEnviada = !data::isNull(firstValue(*cartao)) || !campo("CARTAO_SITUACAO")->isNull();
        auto transferencia = consultaDoPedido(
            QStringLiteral("SELECT /*PRG# 0263*/ COUNT(1) FROM KORVO_PCP.ordem_transferencia WHERE transf_sequencial_pedido = :SEQUENCIAL_PEDIDO"), pedido);
        d.deTransferencia = inteiro(firstValue(*transferencia)) > 0;
        // The inner join leaves out an order without a load list, and a load list counts as sealed
        // just when both plate and seal number are filled.
        auto lacre = consultaDoPedido(QStringLiteral("SELECT /*PRG# 0263*/ COUNT(1) FROM KORVO_VEN.pedido p "
                                                     "  JOIN KORVO_VEN.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio "
                                                     " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO "
                                                     "   AND r.PLACA_VEICULO IS NOT NULL AND r.NUMERO_LACRE IS NOT NULL"),
                                      pedido);
        d.romaneioLacrado = inteiro(firstValue(*lacre)) > 0;
        d.numeroPedido = campo("NUMERO_PEDIDO")->asString();
        // The rule gives back a refusal or nothing. The facts are gathered beforehand, so a
        // refusal ends the method before the order is changed.
        if (const auto recusa = RegraReabertura(d)) {
            ui::messageBox(recusa->mensagem, recusa->erro ? ui::MsgIcon::Error : ui::MsgIcon::Warning, ui::MsgButtons::OK);
            Abort();
        }
        // An order that was distributed over the network may have been cancelled by its closing,
        // so reopening also restores situation 'A', clears the cancellation data and undoes the
        // distribution, in one committed block.
        if (PossuiPedidosDistribuidos()) {
            consultaDoPedido(QStringLiteral("BEGIN "
                                            "  UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, "
                                            "         SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; "
                                            "  KORVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO); "
                                            "  COMMIT; "
                                            "END;"),
                             pedido)
                ->execSQL();
            campo("FECHADO")->setAsInteger(0);
        } else {
            consultaDoPedido(QStringLiteral("BEGIN UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; "
                                            "COMMIT; END;"),
                             pedido)
                ->execSQL();
            campo("FECHADO")->setAsInteger(0);
            if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull()) {
                // The order of these two calls matters: the first enables the controls broadly,
                // the second puts the header's locks back on top.
                HabilitaControles(*this, true);
                aplicaTravasDoCabecalho();
            } else {
                // An order with an origin order gets just its delivery date panel back, not the
                // whole form.
                pnlDataEntrega->setEnabled(true);
            }
            // The counterpart of the 0 that the closing writes: a reopened order is marked for
            // validation again.
            consultaDoPedido(QStringLiteral("UPDATE /*PRG# 0263*/ KORVO_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                             pedido)
                ->execSQL();
            if (!emEdicao())
                Altera();
        }
        btnCalcular->setEnabled(false);
    }
    B_FecharPedido->setText(QString::fromLatin1(kLegendaFechar));
    exibeMensagem = true;
}

// --- card transaction history ---

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick()
{
    MostraHistoricoTransacaoPagamento(this, campo("SEQUENCIAL_PEDIDO")->asFloat());
}

KW_NS_END
