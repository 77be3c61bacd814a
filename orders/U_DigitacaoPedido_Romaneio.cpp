// The order list's part in load lists: "&Gerar Romaneio" and the two checks the load-list screens
// call for each load list and each order they add.
#include "orders/U_DigitacaoPedido.h"

#include "framework/C_Login_Confirmacao.h"
#include "orders/ServicosPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryApplication.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QScopeGuard>

KW_NS_BEGIN

namespace {

using text::S;

const QString kAviso = QStringLiteral(".:Aviso:.");

} // namespace

// Works in four stages: the user's right, the IN-list of orders, the load-list screen, and a new
// search of the order list once that screen closes. Without the creation service, or with the
// button disabled, it returns silently; a missing right shows a message and aborts.
void GeraRomaneioPedido(TF_DigitacaoPedido& lista)
{
    if (!ServicosDoPedido().criaRomaneio || !lista.B_Carregamento->isEnabled())
        return;
    // USER is the database session's login, so the right belongs to whoever is connected. A null
    // value is refused like any value other than 1.
    auto direito = libraryQuery(QStringLiteral("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = USER"));
    const data::Variant permite = firstValue(*direito);
    if (data::isNull(permite) || permite.toInt() != 1) {
        ui::messageBox(S("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        Abort();
    }
    // Every order the grid lists, marked or not, under IN-list key 2.
    LimpaClausulaIn(2);
    // Records whether key 2 received at least one number; the filter on the screen depends on it
    // further down.
    bool passados = false;
    data::Query& pedidos = *lista.MainTable;
    if (pedidos.active() && !pedidos.isEmpty()) {
        pedidos.disableControls();
        // Runs on leaving the block, also when filling the IN-list throws, so the grid cannot stay
        // with its controls disabled. The list ends on its first order.
        const auto volta = qScopeGuard([&pedidos] {
            pedidos.first();
            pedidos.enableControls();
        });
        const data::Field& sequencial = *pedidos.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        std::vector<data::Variant> numeros;
        const int linhas = pedidos.recordCount();
        for (int linha = 0; linha < linhas; ++linha) {
            const data::Variant numero = pedidos.valueAt(linha, sequencial);
            // A row without a key could match no order in the filter, so it is left out. If this
            // leaves nothing, passados stays false.
            if (!data::isNull(numero))
                numeros.push_back(numero);
        }
        InsereClausulaIn(2, numeros);
        passados = !numeros.empty();
    }
    // Parameters already open are used as they are; the company of the combo counts just when the
    // query has to be opened here.
    if (!lista.Q_Parametros->active()) {
        lista.Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(lista.ComboEmpresa->keyValue());
        lista.Q_Parametros->open();
    }
    const bool comOrdem = lista.Q_Parametros->fieldByName(QStringLiteral("UTILIZA_ORDEM_CARREGAMENTO"))->asInteger() != 0;
    {
        // The inner block destroys the screen before the list is searched again.
        const std::unique_ptr<RomaneioPedido> tela = ServicosDoPedido().criaRomaneio(comOrdem);
        tela->setFiltroDigitacaoPedido(lista.filtroDigitacaoPedido());
        // With key 2 empty this EXISTS would match no order at all, so without numbers the screen
        // keeps its own selection.
        if (passados)
            tela->filtraPedidos(QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "));
        tela->mostraModal();
    }
    // Raised just for the search below. The guard lowers it again even if the search throws, so
    // later searches do not run with it set.
    lista.ChamadaTelaDetalhe = true;
    const auto volta = qScopeGuard([&lista] { lista.ChamadaTelaDetalhe = false; });
    lista.B_LocalizaClick();
}

// Returns true when the load list may stay as it is. It judges the orders stored under that load
// list in the database, so an order counts once its row carries the load-list number.
bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio)
{
    abreParametrosSeFechado();
    if (Q_Parametros->fieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->asInteger() == 0)
        return true;
    // GROUP BY leaves one row per freight modality and COUNT(*) OVER () counts those rows. Orders
    // with modalities 0, 0 and 1 give two rows, both with Registros 2, and the check fails; 0, 0
    // and 0 give one row with 1. Orders with a null modality form a group of their own.
    auto modalidades = libraryQuery(QStringLiteral("SELECT codigo_modalidade_frete, COUNT(*) OVER () Registros\n"
                                                   "  FROM korvo_ven.pedido\n"
                                                   " WHERE sequencial_romaneio = :sequencial_romaneio\n"
                                                   " GROUP BY codigo_modalidade_frete"));
    modalidades->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(pSequencialRomaneio);
    modalidades->open();
    // A load list that has no orders yet gives no rows and passes, so the first order can be
    // added.
    if (modalidades->isEmpty() || modalidades->fieldByName(QStringLiteral("Registros"))->asInteger() == 1)
        return true;
    ui::messageBox(S("Atenção!") + QLatin1Char('\r') +
                       S("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"),
                   ui::MsgIcon::Warning, ui::MsgButtons::OK, QStringLiteral("Atenção"));
    return false;
}

// On true, usuarioInclusaoRomaneio and dataInclusaoRomaneio hold who accepted the order and when.
// On false they keep their earlier values, so callers should read them after a true result only.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa)
{
    // Unites open titles past their due date with open cheques that have a return movement. A
    // title due today is not overdue, since the date must be before TRUNC(SYSDATE). Both halves
    // require the company's VALIDA_CLIENTE_DEV_ROMANEIO to be 1; with it off there are no rows and
    // the customer passes. ORDER BY 4 puts the oldest due date first.
    auto debitos = libraryQuery(QStringLiteral(
        "SELECT T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM KORVO_FIN.TITULO_RECEBER T\n"
        "  JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN KORVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  JOIN KORVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
        " WHERE PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
        "   AND E.TIPO IN ('CO', 'CA')\n"
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)\n"
        "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA\n"
        "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "UNION\n"
        "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO, CH.VALOR\n"
        "  FROM KORVO_FIN.CHEQUE_PRE CH\n"
        "  JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE\n"
        "  JOIN KORVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = CH.CODIGO_EMPRESA_LOCAL\n"
        " WHERE PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
        "   AND CH.DATA_BAIXA IS NULL\n"
        "   AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA\n"
        "   AND CH.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND EXISTS (SELECT 1 FROM KORVO_FIN.MOVIMENTO_CHEQUE_PRE M\n"
        "                 JOIN KORVO_FIN.MOTIVO_DEVOLUCAO MD ON MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO\n"
        "                WHERE M.ID_CHEQUE_PRE = CH.ID_CHEQUE_PRE AND M.TIPO = 2)\n"
        " ORDER BY 4"));
    debitos->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    debitos->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    debitos->open();
    if (debitos->isEmpty()) {
        usuarioInclusaoRomaneio = UsuarioAtual();
        dataInclusaoRomaneio = DataHoraServidor();
        return true;
    }
    // Takes name and date from the first row, which the ordering makes the oldest debt.
    const QString pergunta = S("O cliente ") + QLatin1Char('"') + QString::number(codigoCliente, 'f', 0) + QStringLiteral(" - ") +
                             debitos->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString() + QLatin1Char('"') + S(" possui título vencido desde ") +
                             debitos->fieldByName(QStringLiteral("DATA_VENCIMENTO"))->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                             S(". Confirma a inclusão deste pedido no Romaneio?");
    if (ui::messageBox(pergunta, ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo, kAviso) != ui::mrYes)
        return false;
    const ui::FormPtr<TF_Login_Confirmacao> login(ui::Form::create<TF_Login_Confirmacao>(this));
    F_Login_Confirmacao = login.get();
    // A failure in the login dialog becomes a silent Abort(), so the order is not added.
    try {
        login->showModal();
    } catch (const std::exception&) {
        Abort();
    }
    // Closing the login without connecting refuses the order with no further message.
    if (!login->conectou)
        return false;
    // The right tested is that of the person who has just logged in, who may differ from the
    // session's user. That person's name is then recorded as the one who released the order.
    if (!login->permiteClienteDevRomaneio()) {
        ui::messageBox(S("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!"), ui::MsgIcon::Error,
                       ui::MsgButtons::OK, kAviso);
        return false;
    }
    usuarioInclusaoRomaneio = login->current_user;
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
}

KW_NS_END
