// Sending the shown load list to shipping, and closing the screen with a load list shown.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "loadlists/DadosRomaneio.h"
#include "loadlists/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

KW_NS_BEGIN

namespace {

using text::S;

} // namespace

// The taxpayer check of the load list's customers; false when the sending must stop.
bool TF_AdicionaPedidoRomaneio::consultaSefaz(double numero)
{
    const ui::FormPtr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(ui::Form::create<TF_ExpedicaoNovoConsultaClienteSefaz>(this));
    F_ExpedicaoNovoConsultaClienteSefaz = consulta.get();
    consulta->gerenciaConsultaClienteSefaz(numero);
    if (consulta->bloqueado) {
        ui::messageBox(S("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + QString::number(numero, 'f', 0) + S(") possui Cliente(s) Bloqueado(s). ") +
                           QLatin1Char('\r') + consulta->sMsg,
                       ui::MsgIcon::Error, ui::MsgButtons::OK);
        return false;
    }
    if (consulta->qtdeNaoConsultado > 0) {
        if (ui::messageBox(S("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?"),
                           ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
            return false;
        if (!consulta->validarPedidosSemConsulta())
            return false;
    }
    return true;
}

bool TF_AdicionaPedidoRomaneio::envia()
{
    if (!romaneioMostrado() || Q_Pedido_Romaneio->isEmpty())
        return false;
    const double numero = numeroRomaneio();
    TF_DigitacaoPedido& l = lista();
    if (!l.ValidaTipoFretePedidoRomaneio(numero))
        return false;
    if (!consultaSefaz(Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat()))
        return false;

    // One action on the order list's connection: it joins a transaction already open there without
    // committing that transaction's other work.
    bool enviado = false;
    {
        AcaoRomaneio acao;
        const data::Variant ordemEntrega = UtilizaOrdemEntrega(l.ComboEmpresa->keyValue().toDouble());
        if (data::isNull(ordemEntrega)) {
            ui::messageBox(S("É necessário configurar o tipo da ordem do romaneio ") + QLatin1Char('\r') + S("no programa de parâmetros de vendas. "),
                           ui::MsgIcon::Warning, ui::MsgButtons::OK);
            return false;
        }
        // A load list already sent keeps its loading order: it is reversed once, when it goes.
        if (!RomaneioExpedido(numero) && variante_ == Variante::Simples && ordemEntrega.toInt() == 1)
            InverteOrdemCarregamento(numero);
        enviado = MarcaRomaneioExpedido(numero, Edit1->text(), variante_);
        if (enviado)
            acao.confirma();
    }
    // The sent load list's totals stay in sight; the side is free for the next one.
    limpaLadoRomaneio(enviado ? Totais::Mantem : Totais::Zera);
    UsuarioTemRomaneioAberto();
    Edit1->clear();
    if (enviado)
        ui::messageBox(S("Romaneio ") + QString::number(numero, 'f', 0) + S(" enviado para a expedição."), ui::MsgIcon::Information,
                       ui::MsgButtons::OK);
    else
        ui::messageBox(S("Atenção! O Romaneio (") + QString::number(numero, 'f', 0) + S(") já foi enviado para a Expedição."), ui::MsgIcon::Warning,
                       ui::MsgButtons::OK);
    return enviado;
}

void TF_AdicionaPedidoRomaneio::b_EnviarClick()
{
    if (!envia())
        Abort();
}

// Yes sends the load list; No takes off it the orders this screen put there that may still leave
// (not invoiced, no production batches), once the clerk has confirmed that, and deletes it when
// that empties it. The screen stays open with the load list when the sending was refused or the
// taking off not confirmed.
bool TF_AdicionaPedidoRomaneio::fechaComRomaneio()
{
    if (ui::messageBox(S("Deseja enviar o romaneio gerado para expedição ?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes)
        return envia();
    if (ui::messageBox(S("Os pedidos incluídos nesta tela serão retirados do romaneio ") + sequencial_romaneio +
                           S(", que será excluído se ficar sem pedidos. Confirma?"),
                       ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return false;
    std::vector<double> pedidos;
    for (Q_Pedido_Romaneio->first(); !Q_Pedido_Romaneio->eof(); Q_Pedido_Romaneio->next()) {
        const double pedido = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
        const bool faturado = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->asString() == QLatin1String("F");
        const bool comLotes = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ITEM_EXPEDIDO"))->asFloat() > 0;
        if (adicionadosAqui_.count(pedido) && !faturado && !comLotes)
            pedidos.push_back(pedido);
    }
    remove(pedidos, false);
    limpaLadoRomaneio();
    return true;
}

void TF_AdicionaPedidoRomaneio::FormCloseQuery(QObject*, bool& canClose)
{
    if (!romaneioMostrado() || Q_Pedido_Romaneio->isEmpty())
        return;
    // Kept open when the closing's own steps fail.
    canClose = false;
    // With loading order the load list is left only sent or emptied.
    if (variante_ == Variante::Carregamento) {
        ui::messageBox(S("O romaneio ") + sequencial_romaneio +
                           S(" tem pedidos e ainda não foi enviado: envie-o para a expedição ou retire os pedidos antes de sair."),
                       ui::MsgIcon::Information, ui::MsgButtons::OK);
        return;
    }
    try {
        canClose = fechaComRomaneio();
    } catch (const SilentAbort&) {
    }
}

// Esc closes the screen as its close box does, also while "&Sair" waits for the load list.
void TF_AdicionaPedidoRomaneio::Sair1Click()
{
    if (B_Sair->isEnabled())
        TF_Single_Form5::Sair1Click();
    else
        closeForm();
}

KW_NS_END
