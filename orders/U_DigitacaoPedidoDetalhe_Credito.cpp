// The order screen's credit panel: the customer's credit situation (live or from the replicated
// credit history), the network and customer columns, the refresh of the history on request, the
// credit-limit request, and the three limit questions every saver of an order asks.
#include "orders/LimitesPedido.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "platform/common/Abort.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QThread>

// The limit questions all rest on one result set, Q_Credito_Cliente, which AtualizaCreditoCliente
// fills and Q_Credito_ClienteAfterOpen turns into colours, a logo and visible buttons.
// RecusaPorLimite is the entry that joins them: it opens the order's customer, asks for the credit
// first and then for either the day or the order limit, and shows the message of the first one
// exceeded. With the replicated history in use, vExecutouAtualizacaoLimiteCredCliente keeps the
// stored procedure from running at each reopening; btnAtualizaLimiteCreditoClick clears it when
// the user wants another run. ExibeCreditoRede works from the customer query alone and must find
// it open to show the network columns.
KW_NS_BEGIN

namespace {

using text::S;

const QString kTituloAtencao = S(".:: Atenção ::.");
const QString kTituloAdvertencia = S(".:: Advertência ::.");

// A closed or empty query, a missing column and a null all give 0, so callers cannot tell "no
// value" from a real zero. The colour rules below build on this: a missing balance is painted like
// an exhausted one.
double Numero(const data::Query& q, const char* campo)
{
    const data::Field* f = q.active() && !q.isEmpty() ? q.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

void CorDoTexto(QWidget* w, const QColor& cor)
{
    // Labels draw with WindowText and edit fields with Text, so both roles are set and the helper
    // works for either kind of widget.
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    w->setPalette(paleta);
}

// The replicated credit history of the customer brought up to date: up to three attempts a second
// apart; a failing attempt is swallowed. Each attempt is one unit: on its own it commits, inside a
// transaction of the caller it stays part of it (nothing the caller has pending is committed here).
void AtualizaHistoricoCredito(data::Database& database, double cliente, const data::Variant& empresa)
{
    data::StoredProc procedimento;
    procedimento.setDatabaseName(database.databaseName());
    procedimento.setStoredProcName(S("KORVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"));
    procedimento.params().add(S("P_CODIGO_CLIENTE"), data::FieldType::Float);
    procedimento.params().add(S("P_ATUALIZOU"), data::FieldType::Float, data::ParamDirection::InputOutput);
    procedimento.params().add(S("P_EMPRESA_LOCAL"), data::FieldType::Float);
    procedimento.paramByName(S("P_CODIGO_CLIENTE")).setValue(cliente);
    procedimento.paramByName(S("P_EMPRESA_LOCAL")).setValue(empresa);
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // The parameter goes in as well as out, so it is set back to 0 before each attempt and a 1
        // read afterwards comes from that attempt.
        procedimento.paramByName(S("P_ATUALIZOU")).setValue(0);
        try {
            allOrNothing("KW_HISTORICO_CREDITO", [&procedimento] { procedimento.execProc(); });
            // Only a 1 ends the loop early. A call that returns without it goes straight to the
            // next attempt, while an exception first blocks the calling thread for a second, so
            // three failures hold the screen for about three seconds.
            if (procedimento.paramByName(S("P_ATUALIZOU")).value().toInt() == 1)
                break;
        } catch (const std::exception&) {
            QThread::msleep(1000);
        }
    }
}

} // namespace

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick()
{
    // Without a customer the user is sent to the customer's field. No return follows Abort, so the
    // request below is held back only by Abort leaving the method.
    if (data::isNull(campo("CODIGO_ENTIDADE_CLIENTE")->value())) {
        ui::showMessage(QString::fromUtf8("É Necessário Selecionar um Cliente Para Solicitar Crédito"));
        focusControl(DBEdit4);
        Abort();
    }
    // The button is enabled only while the service is registered.
    ServicosDoPedido().solicitaAlteracaoLimiteCredito(QStringLiteral("PD"), campo("CODIGO_CLIENTE")->asFloat());
}

// Closes the credit query, makes sure the customer query matches the order, chooses the live or
// the replicated SQL and opens it with the order's present values. Delivery date, payment
// condition, company and category are parameters, so a change to one of them shows only after
// another call.
void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente()
{
    AjustaPainelSituacao();
    Q_Credito_Cliente->close();
    // The customer query is opened again only for another customer: its after-open handler sets the
    // header's panels for a customer just typed, which the customer's defaults then adjust.
    const auto igual = [this](const char* parametro, const char* coluna) {
        // A null on either side counts as different, so an order whose customer or company is
        // still blank goes through the reopening. The comparison is numeric, which keeps the
        // variants' types out of it.
        const data::Variant a = Q_Cliente->paramByName(QString::fromLatin1(parametro)).value();
        const data::Variant b = campo(coluna)->value();
        return !data::isNull(a) && !data::isNull(b) && a.toDouble() == b.toDouble();
    };
    // The company counts as well as the entity: the same customer under another company is read
    // again.
    const bool mesmoCliente = Q_Cliente->active() && igual("CODIGO_ENTIDADE", "CODIGO_ENTIDADE_CLIENTE") && igual("CODIGO_EMPRESA", "CODIGO_EMPRESA");
    if (!mesmoCliente) {
        Q_Cliente->close();
        abreClienteDoPedido();
    }
    // Without a customer row or code the method ends here and Q_Credito_Cliente stays closed, so
    // the panel does not keep the figures of the customer before.
    if (Q_Cliente->isEmpty() || Q_Cliente->fieldByName(S("CODIGO_CLIENTE"))->isNull())
        return;
    const double cliente = Q_Cliente->fieldByName(S("CODIGO_CLIENTE"))->asFloat();
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    Q_Credito_Cliente->sql().setText(replicado ? SqlCreditoClienteReplicado() : SqlCreditoCliente());
    // The flag is set before the call, so a refresh that failed three times is not tried again at
    // the next reopening. The refresh also has to stand before the open below, or the query would
    // read the history as it was.
    if (replicado && !vExecutouAtualizacaoLimiteCredCliente && !campo("CODIGO_ENTIDADE_CLIENTE")->asString().trimmed().isEmpty()) {
        vExecutouAtualizacaoLimiteCredCliente = true;
        vEntidadeAtualizacaoLimiteCred = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat();
        AtualizaHistoricoCredito(Lista().MainTable->database(), cliente, campo("CODIGO_EMPRESA")->value());
    }
    Q_Credito_Cliente->paramByName(S("CODIGO_CLIENTE")).setAsFloat(cliente);
    // This parameter is optional: it is filled only when the chosen SQL has it. The others are set
    // without a test, so both SQL texts must declare them.
    if (data::Param* pedido = Q_Credito_Cliente->params().find(S("sequencial_pedido")))
        pedido->setAsFloat(campo("SEQUENCIAL_PEDIDO")->asFloat());
    Q_Credito_Cliente->paramByName(S("data_entrega")).setValue(campo("DATA_ENTREGA")->value());
    Q_Credito_Cliente->paramByName(S("sequencial_condicao_pagamento")).setValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
    Q_Credito_Cliente->paramByName(S("codigo_empresa")).setValue(campo("CODIGO_EMPRESA")->value());
    Q_Credito_Cliente->paramByName(S("sequencial_categoria_pedido")).setValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    Q_Credito_Cliente->open();
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen()
{
    // The columns are looked up with findField, so one that is absent from the result is passed
    // over.
    for (const char* coluna : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL", "VALOR_DISPONIVEL",
                               "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES",
                               "VALOR_DEBITO_PED_EXIBICAO"})
        if (data::Field* f = Q_Credito_Cliente->findField(QString::fromLatin1(coluna)))
            f->setDisplayFormat(S("#,###,###,##0.00"));
    CorDoTexto(dbObsAtualizacaoLimiteCredito, Numero(*Q_Credito_Cliente, "SITUACAO_ATUALIZACAO") != 0 ? Qt::black : Qt::red);
    // Only a balance above zero is dark blue: 0.01 is blue, while 0.00 and -50.00 are red. The
    // customer and network balance fields share the colour, since ExibeCreditoRede shows just one
    // of them.
    const QColor saldo = Numero(*Q_Credito_Cliente, "VALOR_DISPONIVEL") > 0 ? QColor(0, 0, 0x80) : QColor(Qt::red);
    CorDoTexto(dbSaldoC, saldo);
    CorDoTexto(dbSaldoR, saldo);
    // For this form of analysis the logo panel takes the place of the refresh and request
    // controls. The branch returns before preparaSolicitacaoCredito, so the request button keeps
    // the hidden state set here.
    if (Numero(*Q_Credito_Cliente, "FORMA_ANALISE_CREDITO") == 2) {
        pnlLogoAnaliseCredito->setVisible(true);
        dbObsAtualizacaoLimiteCredito->setVisible(false);
        btnAtualizaLimiteCredito->setVisible(false);
        B_SolicitaCredito->setVisible(false);
        auto logo = libraryQuery(S("SELECT T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO FROM KORVO_FIN.TIPO_ANALISE_CREDITO T, KORVO_FIN.CLIENTE C"
                                   " WHERE T.ID_TIPO_ANALISE_CREDITO = C.ID_TIPO_ANALISE_CREDITO AND C.CODIGO_CLIENTE = :codigo_cliente"
                                   " AND C.FORMA_ANALISE_CREDITO = 2"));
        logo->paramByName(S("codigo_cliente")).setAsFloat(Numero(*Q_Credito_Cliente, "CODIGO_CLIENTE"));
        logo->open();
        QPixmap imagem;
        // No row, or bytes that are not a readable image, leave the pixmap null. The label is then
        // cleared, so that an earlier customer's logo does not remain.
        if (!logo->isEmpty())
            imagem.loadFromData(logo->fieldByName(S("SUPPLIER_LOGOTIPO"))->asBytes());
        if (imagem.isNull())
            imgFoto->clear();
        else
            imgFoto->setPixmap(imagem.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // Undoes the logo branch for a customer that follows one analysed that way. The note and the
    // refresh button come back only when the replicated history is in use.
    pnlLogoAnaliseCredito->setVisible(false);
    imgFoto->clear();
    if (vUtilizaLimiteCreditoRpl.toInt() == 1) {
        dbObsAtualizacaoLimiteCredito->setVisible(true);
        btnAtualizaLimiteCredito->setVisible(true);
    }
    preparaSolicitacaoCredito();
}

// Shows either the network fields or the customer fields, never both sets. The network set needs a
// filled CGC_MATRIZ and a customer that is not marked to ignore the head office's limit; a closed
// or empty customer query gives the customer set.
void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede()
{
    const bool rede = Q_Cliente->active() && !Q_Cliente->isEmpty() && !Q_Cliente->fieldByName(S("CGC_MATRIZ"))->isNull() &&
                      Q_Cliente->fieldByName(S("IGNORAR_LIMITE_CREDITO_MATRIZ"))->asInteger() != 1;
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(dbLimiteCreditoR), static_cast<QWidget*>(dbTolLimiteCreditoR), static_cast<QWidget*>(dbDebitoR),
                       static_cast<QWidget*>(dbSaldoR), static_cast<QWidget*>(dbLimitePedidoR), static_cast<QWidget*>(dbPedPendenteR)})
        w->setVisible(rede);
    for (QWidget* w : {static_cast<QWidget*>(dbLimiteCreditoC), static_cast<QWidget*>(dbTolLimiteCreditoC), static_cast<QWidget*>(dbSaldoC),
                       static_cast<QWidget*>(dbLimitePedidoC), static_cast<QWidget*>(dbPedPendenteC)})
        w->setVisible(!rede);
    if (rede) {
        // An order that itself came from another order shows the box locked, with its mark
        // unchanged.
        ckbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull());
    } else {
        ckbDistribuicaoRede->setChecked(false);
        ckbDistribuicaoRede->setEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick()
{
    if (ui::messageBox(S("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"), ui::MsgIcon::Warning,
                       ui::MsgButtons::YesNo, kTituloAtencao) != ui::mrYes)
        return;
    if (campo("CODIGO_CLIENTE")->asString().trimmed().isEmpty()) {
        ui::messageBox(S("É necessário informar o cliente para poder atualizar a Situação !!"), ui::MsgIcon::Warning, ui::MsgButtons::OK,
                       kTituloAdvertencia);
        // The panel is the fallback for when the customer's field does not take the focus.
        if (!focusControl(DBEdit4))
            focusControl(Panel_AgenteCliente);
        return;
    }
    // The second question comes up only if the refresh has already run. Yes clears the flag, so
    // AtualizaCreditoCliente calls the procedure again; No leaves it set, and the call below just
    // reads the credit data anew.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui::messageBox(S("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?"),
                       ui::MsgIcon::Warning, ui::MsgButtons::YesNo, kTituloAtencao) == ui::mrYes)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// --- the limits ---

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    if (PagoComCartao(campo("TIPO_ESPECIE_COBRANCA")->asString()))
        return false;
    // Live credit is read again at each question, because other orders may have used it since. The
    // replicated result is kept once it is open.
    if (!Q_Credito_Cliente->active() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    const double disponivel = Q_Credito_Cliente->fieldByName(S("VALOR_DISPONIVEL"))->asFloat();
    // The available credit is recorded in the current item, which is put into editing if need be.
    // Posting it is left to the caller.
    if (atualizaItem) {
        if (!Q_Item_Pedido->isEditing())
            Q_Item_Pedido->edit();
        Q_Item_Pedido->fieldByName(S("LIMITE_CREDITO_CLIENTE"))->setAsFloat(disponivel);
    }
    const data::Variant bloqueioCategoria = BuscaValorCampo(S("KORVO_VEN.CATEGORIA_PEDIDO"), S("BLOQUEIO_POR_LIMITE"), S("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                            campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    return UltrapassaCredito(bloqueioCategoria.toInt(), Q_Credito_Cliente->fieldByName(S("BLOQUEIO_LIMITE_CLIENTE"))->asInteger(), disponivel,
                             valorPendente);
}

// Opens the credit query only if it is closed, without the rereading that UltrapassouLimiteCredito
// does for live credit. RecusaPorLimite asks that question first, so in its sequence the figures
// are already fresh, except for an order paid by card, where the credit question returns before
// reading anything.
double TF_DigitacaoPedidoDetalhe::limiteDoPedido()
{
    if (!Q_Credito_Cliente->active())
        AtualizaCreditoCliente();
    // A column that cannot be read, as when no customer was found and the query stayed closed,
    // gives a limit of 0 instead of an error on the screen.
    try {
        return LimitePorPedido(Q_Credito_Cliente->fieldByName(S("VALOR_LIMITE_PEDIDO"))->asFloat(),
                               Q_Credito_Cliente->fieldByName(S("VALOR_LIMITE_PEDIDO_REDE"))->asFloat());
    } catch (const std::exception&) {
        return 0;
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    if (PagoComCartao(campo("TIPO_ESPECIE_COBRANCA")->asString()))
        return false;
    return UltrapassaLimitePedido(limiteDoPedido(), campo("VALOR_TOTAL")->asFloat(), valorPendente);
}

// Hands the day's sum, this order's own total and the pending value to the rule as three separate
// figures. It reads Q_Cliente directly, so the customer query must be open, which RecusaPorLimite
// sees to.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    auto dia = libraryQuery(SqlPedidosDia());
    dia->paramByName(S("P_CODIGO_CLIENTE")).setAsFloat(Q_Cliente->fieldByName(S("CODIGO_CLIENTE"))->asFloat());
    dia->paramByName(S("P_SEQUENCIAL_PEDIDO")).setAsFloat(campo("SEQUENCIAL_PEDIDO")->asFloat());
    // The time is cut off, so an order issued at 14:35 asks with 00:00 of the same date.
    dia->paramByName(S("P_DATA_EMISSAO")).setAsDateTime(QDateTime(campo("DATA_EMISSAO")->asDateTime().date(), QTime(0, 0)));
    dia->paramByName(S("LIMITE_REDE")).setValue(Q_Credito_Cliente->active() && !Q_Credito_Cliente->isEmpty()
                                                     ? Q_Credito_Cliente->fieldByName(S("VALOR_LIMITE_PEDIDO_REDE"))->value()
                                                     : data::Variant());
    dia->open();
    return UltrapassaLimiteDia(limiteDoPedido(), dia->fieldByName(S("VALOR_TOTAL"))->asFloat(), campo("VALOR_TOTAL")->asFloat(), valorPendente);
}

bool TF_DigitacaoPedidoDetalhe::RecusaPorLimite(double valorPendente, bool atualizaItem)
{
    // The questions below read Q_Cliente, so it is opened before them.
    abreClienteDoPedido();
    QString passou;
    // The credit question runs first and is the only one given atualizaItem, so the item receives
    // its credit figure even when another limit refuses the order. A customer of type "D" is then
    // held to the day limit in place of the order limit: passing the day limit does not lead on to
    // the order question.
    if (UltrapassouLimiteCredito(valorPendente, atualizaItem))
        passou = S("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    else if (Q_Cliente->active() && !Q_Cliente->isEmpty() && Q_Cliente->findField(S("TIPO_LIMITE_PEDIDO")) &&
             Q_Cliente->fieldByName(S("TIPO_LIMITE_PEDIDO"))->asString() == QLatin1String("D"))
        passou = UltrapassouLimiteDia(valorPendente) ? S("Valor do Pedido Ultrapassou o limite por Dia do Cliente !") : QString();
    else if (UltrapassouLimitePedido(valorPendente))
        passou = S("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    if (passou.isEmpty())
        return false;
    ui::messageBox(passou, ui::MsgIcon::Warning, ui::MsgButtons::OK, S(".:: Advertência ::."));
    return true;
}

KW_NS_END
