/*
 * Checks the customers of a load list against the tax registry before it is sent. The caller
 * starts it with the load list number; if an order's category asks for the check, the modal dialog
 * opens and runs it once on its first activation. Each answer is stored as a customer occurrence
 * and an order status, and an inactive customer is also blocked. The outcome stays in public
 * members that the caller reads afterwards: blocked customers stop the sending, unchecked orders
 * need a release by an authorised user who confirms the password.
 */
#include "loadlists/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "loadlists/U_ExpedicaoLogin.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextEdit>

KW_NS_BEGIN

ui::FormVariable<TF_ExpedicaoNovoConsultaClienteSefaz> F_ExpedicaoNovoConsultaClienteSefaz;

namespace {

using text::S;

// The column widths must match the lines built in the loop: 8 for the order, 31 for the customer
// (8 digits, a dash, 22 letters), 17 for the status and 12 for the block.
const QString kSeparador = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kHistoricoConsulta = S("Consulta Automática Sefaz");
const QString kHistoricoSemConexao =
    S("Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.");

// Stores one consultation in the customer's history. Without a reply there is no XML, so the file
// name is left empty too; otherwise it is the customer's CGC followed by the server's date as
// ddMMyyyy and ".xml".
void gravaOcorrencia(double cliente, const QString& cgc, const QString& historico, const QString& xml)
{
    auto q = libraryQuery(QStringLiteral(
        "insert /*PRG #9001*/ into korvo_fin.ocorrencia_cliente\n"
        "  (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta, tipo_ocorrencia, historico, data_criacao, usuario,\n"
        "   nome_arquivo, arquivo)\n"
        "values (:sequencial, :codigo_cliente, SYSDATE, 'Z', 0, :historico, SYSDATE, USER, :nome_arquivo, :arquivo)"));
    q->paramByName(QStringLiteral("sequencial")).setAsFloat(ProximoSequencial(QStringLiteral("KORVO_FIN.SQ_OCORRENCIA_CLIENTE")));
    q->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(cliente);
    q->paramByName(QStringLiteral("historico")).setAsString(historico);
    const bool semResposta = xml.isEmpty();
    q->paramByName(QStringLiteral("nome_arquivo"))
        .setAsString(semResposta ? QString() : cgc + DataHoraServidor().date().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
    q->paramByName(QStringLiteral("arquivo")).setAsString(xml);
    q->execSQL();
}

// Writes a history row of type 'B', the value TipoUltimoBloqueioCliente looks for. A later order
// of the same customer in the same run therefore finds the block and is not sent to the registry
// again.
void bloqueiaCliente(double cliente)
{
    auto q = libraryQuery(QStringLiteral(
        "insert /*PRG #9001*/ into korvo_fin.historico_bloqueio_cliente\n"
        "  (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario, tipo_motivo)\n"
        "values (:id, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :codigo_cliente, USER, 7)"));
    q->paramByName(QStringLiteral("id")).setAsFloat(ProximoSequencial(QStringLiteral("KORVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE")));
    q->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(cliente);
    q->execSQL();
}

// Records the outcome on the order: "H" for cleared, "B" for blocked and "N" for not checked, as
// passed by the loop below.
void marcaPedido(double pedido, const char* situacao)
{
    auto q = libraryQuery(QStringLiteral("update /*PRG #9001*/ korvo_ven.pedido set situacao_sefaz_expedicao = :situacao\n"
                                         " where sequencial_pedido = :sequencial_pedido"));
    q->paramByName(QStringLiteral("situacao")).setAsString(QString::fromLatin1(situacao));
    q->paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
    q->execSQL();
}

} // namespace

// One consultation function shared by the whole program, empty until something assigns it.
// Returning a reference lets other code install its own; the dialog's constructor falls back to
// TF_SEFAZ when it finds none.
ConsultaCadastro& ConsultaCadastroSefaz()
{
    static ConsultaCadastro consulta;
    return consulta;
}

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz")), Ui_TF_ExpedicaoNovoConsultaClienteSefaz(this),
      sefaz_(ui::Form::create<TF_SEFAZ>(this)), consulta_(ConsultaCadastroSefaz())
{
    // The fallback asks through the TF_SEFAZ form and gathers the code, the XML and the reason
    // into one reply. The last two are read from the form after the call, so the order of these
    // lines matters.
    if (!consulta_)
        consulta_ = [this](const QString& cgc, const QString& uf, double codigoEmpresa) {
            RespostaSefaz resposta;
            resposta.resultado = sefaz_->ConsultaCNPJ(cgc, uf, codigoEmpresa);
            resposta.xml = sefaz_->XMLCadastro.XML;
            resposta.motivo = sefaz_->XMLCadastro.MotivoRetorno;
            return resposta;
        };
    // The progress names the customer being checked, and at the end why some were not: two lines.
    lblProgresso->setWordWrap(true);
    // The report is a table drawn with characters: it needs a fixed-width font and no wrapping to
    // keep its columns aligned.
    RichEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
}

// A category with no setting counts as 1, so the check is on by default. Settings of 0, null and 0
// add up to 1 and require it. A load list without orders gives a null sum and needs no check.
bool TF_ExpedicaoNovoConsultaClienteSefaz::RomaneioExigeConsulta(double romaneio)
{
    auto q = libraryQuery(QStringLiteral("SELECT SUM(NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1))\n"
                                         "  FROM KORVO_VEN.PEDIDO P\n"
                                         "  JOIN KORVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    const data::Variant soma = firstValue(*q);
    return !data::isNull(soma) && soma.toDouble() > 0;
}

// The newest row decides, with the higher id winning between equal dates. A customer without any
// history counts as "N", not blocked.
QString TF_ExpedicaoNovoConsultaClienteSefaz::TipoUltimoBloqueioCliente(double codigoCliente)
{
    auto q = libraryQuery(QStringLiteral("SELECT /*PRG# 9001*/ TIPO FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
                                         " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                         " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"));
    q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    q->open();
    return q->isEmpty() ? QStringLiteral("N") : q->field(0)->asString();
}

// The entry point for callers. showModal returns only after the dialog closes, so the results are
// ready when this method ends. When no check is needed, the results are set by hand to nothing
// blocked and nothing unchecked, and the sending goes on.
void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio)
{
    romaneioConsulta = romaneio;
    if (RomaneioExigeConsulta(romaneio)) {
        showModal();
        return;
    }
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow()
{
    TF_Single_Form5::FormShow();
    LimpaResultado();
    consultou_ = false;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate()
{
    // The check runs once per showing, when the dialog first becomes active.
    if (consultou_)
        return;
    // Set before the check starts, because the check processes events while waiting and a new
    // activation could otherwise start a second run inside the first.
    consultou_ = true;
    fecharAoTerminar_ = false;
    executaConsultaSefaz();
    // A close requested during the check was only noted by FormCloseQuery; it is carried out here,
    // once the run has unwound.
    if (fecharAoTerminar_)
        closeForm();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormCloseQuery(QObject*, bool& canClose)
{
    if (!consultando())
        return;
    // Leaving while the registry is asked stops the check first; the dialog closes when it has.
    canClose = false;
    // prazo_ points to a local object of the running check, so it may be used only while
    // consultando() holds. Cancelling makes the remaining orders go down as not checked instead of
    // dropping them.
    prazo_->cancela();
    fecharAoTerminar_ = true;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::mostraProgresso(const QString& texto)
{
    lblProgresso->setText(texto);
    // Drawn at once: the next query may keep the event loop waiting.
    if (isVisible()) {
        lblProgresso->repaint();
        ProgressBar1->repaint();
        RichEdit1->viewport()->repaint();
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() { ConsultaClientesRomaneio(romaneioConsulta); }

void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaResultado()
{
    ProgressBar1->setValue(0);
    lblProgresso->clear();
    RichEdit1->clear();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaLinhaResultado(const QString& texto, const QColor& cor, QFont::Style estilo)
{
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontItalic(estilo == QFont::StyleItalic);
    // The paragraph break goes before each line except the first, so the report has no blank line
    // at either end.
    if (!RichEdit1->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
}

// Goes through the orders one by one and asks the registry only for customers not yet blocked
// whose person type is "J". The results are reset first, so an earlier run leaves nothing behind.
void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaClientesRomaneio(double romaneio)
{
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    // An empty category setting counts as 1, as in RomaneioExigeConsulta. For a load list with
    // LOCAL_EXPEDICAO 'M' only the orders marked 'L' are taken. The window count repeats the
    // number of rows on each row, which gives the progress bar its maximum without a second query.
    auto pedidos = libraryQuery(QStringLiteral(
        "SELECT /*PRG #9001*/ P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF, C.TIPO_PESSOA,\n"
        "       NVL(C.NOME_FANTAZIA, ' ') NOME_FANTASIA, COUNT(1) OVER () TOTAL\n"
        "  FROM KORVO_VEN.PEDIDO P\n"
        "  JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN KORVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN KORVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND NVL(CAT.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1\n"
        "   AND (NVL(R.LOCAL_EXPEDICAO, ' ') <> 'M' OR P.LOCAL_EXPEDICAO = 'L')\n"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    pedidos->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    pedidos->open();
    if (pedidos->isEmpty()) {
        RichEdit1->setPlainText(S("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
        return;
    }
    const QColor preto(Qt::black), verde(Qt::darkGreen), vermelho(Qt::red);
    const int total = pedidos->fieldByName(QStringLiteral("TOTAL"))->asInteger();
    ProgressBar1->setMaximum(total);
    const QString consultando = QStringLiteral("Consultando o Romaneio... ") + QString::number(romaneio, 'f', 0);
    mostraProgresso(consultando);

    // One deadline for every query of the load list; the dialog stays alive while one waits.
    PrazoConsultas prazo(PrazoConsultas::totalConfiguradoMs());
    // Processing events during a wait keeps the window drawn and lets a click on close reach
    // FormCloseQuery, which then cancels this deadline.
    prazo.aguardando = [] { QCoreApplication::processEvents(); };
    // Publishes the deadline for the length of this method and withdraws it on any exit,
    // exceptions included. It is declared after `prazo`, so it is destroyed first and neither
    // pointer outlives the object it points to.
    struct EmConsulta {
        TF_ExpedicaoNovoConsultaClienteSefaz& d;
        EmConsulta(TF_ExpedicaoNovoConsultaClienteSefaz& dialogo, PrazoConsultas& p) : d(dialogo)
        {
            d.prazo_ = &p;
            d.sefaz_->prazo = &p;
        }
        ~EmConsulta()
        {
            d.prazo_ = nullptr;
            d.sefaz_->prazo = nullptr;
        }
    } emConsulta(*this, prazo);
    QString ultimoMotivo;
    AdicionaLinhaResultado(kSeparador, preto);
    AdicionaLinhaResultado(S("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"), preto);
    AdicionaLinhaResultado(kSeparador, preto);
    for (; !pedidos->eof(); pedidos->next()) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        const double pedido = pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
        const double cliente = pedidos->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->asFloat();
        const QString cgc = pedidos->fieldByName(QStringLiteral("CGC"))->asString();
        const QString nomeCompleto = pedidos->fieldByName(QStringLiteral("NOME_FANTASIA"))->asString();
        // Padded or cut to exactly 22 characters, so a long name cannot push the later columns out
        // of line.
        const QString nome = nomeCompleto.leftJustified(22, QLatin1Char(' '), true);
        mostraProgresso(consultando + QStringLiteral(": cliente %1 - %2 (%3 de %4)")
                                          .arg(QString::number(cliente, 'f', 0), nomeCompleto.trimmed())
                                          .arg(ProgressBar1->value())
                                          .arg(total));
        const QString prefixo = QStringLiteral("|%1|%2-%3|").arg(static_cast<qint64>(pedido), 8).arg(static_cast<qint64>(cliente), 8).arg(nome);
        // The list of blocked customers is shown by consultaSefaz when it refuses the sending. It
        // grows per order, so a customer with two orders appears twice.
        const auto bloqueia = [&] {
            bloqueado = true;
            sMsg += QString::number(cliente, 'f', 0) + QLatin1Char('\r');
        };
        // A customer whose last history entry is a block is not asked about again; it stops the
        // load list without a new occurrence or a new order status.
        if (TipoUltimoBloqueioCliente(cliente) == QLatin1String("B")) {
            AdicionaLinhaResultado(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), vermelho);
            bloqueia();
            continue;
        }
        // Other person types are not looked up: the order is cleared at once and no occurrence is
        // written.
        if (pedidos->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != QLatin1String("J")) {
            marcaPedido(pedido, "H");
            AdicionaLinhaResultado(prefixo + S(" HABILITADO      |     NÃO    |"), verde);
            continue;
        }
        try {
            // Once the deadline is used up or the clerk stopped, the rest is not sent.
            const QString parada = prazo.motivoDeParada();
            // Code 9 has no case of its own in the switch below, so an order that was not sent
            // lands in the default branch. If a stop comes after 3 of 10 orders, each later one
            // that would have been asked is recorded as not checked, with the stop as its reason.
            const RespostaSefaz resposta = !parada.isEmpty() ? RespostaSefaz{9, QString(), QStringLiteral("Consulta não enviada: ") + parada}
                                                             : consulta_(cgc, pedidos->fieldByName(QStringLiteral("UF"))->asString(),
                                                                         pedidos->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat());
            // What each answer means for the customer and the order.
            struct Efeito {
                // Points to one of the constants at the top of the file, which outlive this local
                // object.
                const QString* historico;
                const char* situacao;
                QString linha;
                QColor cor;
                bool bloqueia;
            };
            // Only code 1 blocks the customer. Codes 0, -1 and 2 clear the order, the last because
            // the state offers no web service to ask. Any other code, such as 9, means not
            // checked: the customer is not blocked, but the order adds to the count that makes the
            // caller ask for a release.
            const Efeito efeito = [&]() -> Efeito {
                switch (resposta.resultado) {
                case 0: return {&kHistoricoConsulta, "H", S(" HABILITADO      |     NÃO    |"), verde, false};
                case 1: return {&kHistoricoConsulta, "B", S(" BLOQUEADO       |     SIM    |"), vermelho, true};
                case -1: return {&kHistoricoConsulta, "H", S(" ISENTO          |     NÃO    |"), verde, false};
                case 2: return {&kHistoricoConsulta, "H", S("UF sem Webservice|     NÃO    |"), verde, false};
                default: return {&kHistoricoSemConexao, "N", S(" NAO CONSULTADO  |     NÃO    |"), preto, false};
                }
            }();
            // A customer left unchecked keeps why in its occurrence.
            const bool semConsulta = *efeito.situacao == 'N';
            if (semConsulta)
                ultimoMotivo = resposta.motivo;
            // The reason is appended only for an unchecked customer and only when there is one;
            // the other outcomes keep the plain text.
            gravaOcorrencia(cliente, cgc,
                            semConsulta && !resposta.motivo.isEmpty() ? *efeito.historico + QStringLiteral(" Motivo: ") + resposta.motivo
                                                                      : *efeito.historico,
                            resposta.xml);
            if (efeito.bloqueia)
                bloqueiaCliente(cliente);
            marcaPedido(pedido, efeito.situacao);
            AdicionaLinhaResultado(prefixo + efeito.linha, efeito.cor);
            if (efeito.bloqueia)
                bloqueia();
            if (semConsulta)
                qtdeNaoConsultado += 1;
        } catch (const std::exception&) {
            AdicionaLinhaResultado(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), vermelho);
        }
    }
    AdicionaLinhaResultado(kSeparador, preto);
    // A stop by the deadline or the clerk explains the gap better than a single reply, so it comes
    // first; then the last reason received, and finally a fixed text when neither is known.
    if (qtdeNaoConsultado > 0)
        mostraProgresso(S("Romaneio %1: %2 pedido(s) não consultado(s) na Sefaz. Motivo: %3")
                            .arg(QString::number(romaneio, 'f', 0))
                            .arg(qtdeNaoConsultado)
                            .arg(!prazo.motivoDeParada().isEmpty() ? prazo.motivoDeParada()
                                 : ultimoMotivo.isEmpty()           ? S("não informado")
                                                                    : ultimoMotivo));
    else
        mostraProgresso(S("Consulta do Romaneio %1 concluída.").arg(QString::number(romaneio, 'f', 0)));
}

// Two steps guard the release: the employee record must grant it, then the user confirms the
// password. A missing permission ends by Abort, an exception, so it does not return to the caller;
// a cancelled login returns false.
bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta()
{
    auto q = libraryQuery(QStringLiteral("SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"));
    const data::Variant permite = firstValue(*q);
    // A user without an employee row gives null here and is refused like one whose setting is not
    // 1.
    if (data::isNull(permite) || permite.toInt() != 1) {
        ui::messageBox(S("Usuário sem permissão para Liberar Romaneio"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        Abort();
    }
    bool conectou = false;
    try {
        const ui::FormPtr<TF_ExpedicaoLogin> login(ui::Form::create<TF_ExpedicaoLogin>(this));
        F_ExpedicaoLogin = login.get();
        login->showModal();
        // Copied out because the login form is destroyed at the end of this block.
        conectou = login->Conectou;
    } catch (const std::exception&) {
        Abort();
    }
    return conectou;
}

KW_NS_END
