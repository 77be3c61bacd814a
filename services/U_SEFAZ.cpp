/*
 * Asks the eDoc web service for a taxpayer's state registration and turns the answer into a
 * ResultadoSefaz code. ConsultaCadastro does the exchange: company settings, input checks, the
 * stored answer or an HTTP request, parsing, then storing. ConsultaCNPJ calls it and maps the
 * status to a result, with or without the form on screen. ConsultaNovoCNPJ opens the form, where
 * B_ProsseguirClick runs ConsultaCNPJ and then the CEP lookup, and B_ConfirmarClick settles which
 * address is kept. XMLCadastro and _Resultado carry the outcome from step to step.
 */
#include "services/U_SEFAZ.h"

#include "platform/data/Field.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/InstallationSettings.h"
#include "shell/LibraryQuery.h"
#include "shell/Rotinas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>

KW_NS_BEGIN

ui::FormVariable<TF_SEFAZ> F_SEFAZ;

namespace {

// Answers longer than this are used but not kept.
constexpr qsizetype kTamanhoMaximoCache = 4000;
// Far above any registry answer; a bigger one is a fault of the peer.
constexpr qint64 kTamanhoMaximoResposta = 4 * 1024 * 1024;

struct ParametrosEdoc {
    QString host, porta, grupo, usuario, senha, cnpjEmpresa;
};

// The settings of the connection's current company; nothing when it has none.
std::optional<ParametrosEdoc> leParametros()
{
    // The inner join means that a company without a row in PARAMETROS also counts as having no
    // settings.
    auto q = libraryQuery(QStringLiteral(
        "SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC\n"
        "  FROM KORVO_FIS.EMPRESA E\n"
        "  JOIN KORVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        " WHERE E.CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA"));
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    auto texto = [&](const char* campo) { return q->fieldByName(QLatin1String(campo))->asString(); };
    return ParametrosEdoc{texto("EDOC_HOST"), texto("EDOC_PORTA"), texto("EDOC_GRUPO"),
                          texto("EDOC_USUARIO"), texto("EDOC_SENHA"), texto("CGC")};
}

QString textoDaResposta(const net::HttpResponse& resposta)
{
    // The charset comes from the header, as in "text/xml; charset=ISO-8859-1", compared in lower
    // case. An answer that names none of these is read as UTF-8.
    const QByteArray tipo = resposta.header("Content-Type").toLower();
    if (tipo.contains("iso-8859-1") || tipo.contains("latin1") || tipo.contains("windows-1252"))
        return QString::fromLatin1(resposta.body);
    return QString::fromUtf8(resposta.body);
}

void falhou(TXMLCadastro& c, const QString& motivo)
{
    // With both status fields empty, a failure cannot be taken for a registry status. The XML
    // field is left alone, so a raw answer already stored there survives for the caller.
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = motivo;
}

} // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::Form(owner, QStringLiteral("TF_SEFAZ")), Ui_TF_SEFAZ(this)
{
    // The full height is taken before FormShow shrinks the form; B_ProsseguirClick needs it to
    // open the result panel again.
    v_Height = height();
}

void TF_SEFAZ::Inicializa(double)
{
    XMLCadastro = TXMLCadastro{};
    _Resultado = ResultadoSefaz::OutraSituacao;
}

QString TF_SEFAZ::NomeDocumento() const
{
    return kw::NomeDocumento(_TipoDocumento);
}

void TF_SEFAZ::progresso(const QString& texto)
{
    // User input is held back while the events run, so a click cannot start a second query in the
    // middle of this one.
    lbProgresso->setText(texto);
    // Shown, the label is redrawn at once; headless (inside a caller's save) nothing else runs.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_SEFAZ::ajustaAltura(int altura)
{
    // The form keeps the size it is given (a single border): the height changes with it.
    setFixedSize(width(), altura);
}

void TF_SEFAZ::mostraCadastro()
{
    const TXMLCadastro& c = XMLCadastro;
    lbNome->setText(c.Nome);
    rbEnderecoSefaz->setText(c.Endereco + QLatin1Char(' ') + c.Numero + QLatin1Char(' ') + c.Bairro + QLatin1Char(' ') + c.Cidade
                             + QLatin1Char('-') + c.UF);
    lbCEP->setText(c.CEP);
}

QString TF_SEFAZ::cidadePorCodigo(const QString& codigoMunicipio, const QString& uf)
{
    // Used as the callback that turns a municipality code from the answer into the ERP's own city
    // name.
    auto q = libraryQuery(QStringLiteral(
        "SELECT DESCRICAO FROM KORVO_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO AND UF = :UF"));
    q->paramByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsString(codigoMunicipio);
    q->paramByName(QStringLiteral("UF")).setAsString(uf);
    return firstValue(*q).toString();
}

QString TF_SEFAZ::inscricaoDoCliente(const QString& cnpj)
{
    // Both sides go through SO_NUMERO because ConsultaCNPJ passes the CNPJ as it was given, not
    // reduced to digits.
    auto q = libraryQuery(QStringLiteral(
        "SELECT KORVO.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM KORVO_FIN.CLIENTE\n"
        " WHERE KORVO.SO_NUMERO(CGC) = KORVO.SO_NUMERO(:CNPJ)"));
    q->paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    return firstValue(*q).toString();
}

QString TF_SEFAZ::respostaEmCache(const QString& cnpj, const QString& uf)
{
    // Only answers from the last 24 hours count, newest first. The purge in guardaEmCache works
    // from a midnight about two days back, so older rows may still be in the table and the date
    // condition is needed here.
    auto q = libraryQuery(QStringLiteral(
        "SELECT XML FROM KORVO.CACHE_CADASTRO\n"
        " WHERE CNPJ = :CNPJ AND UF = :UF AND DATA >= SYSDATE - 1\n"
        " ORDER BY DATA DESC"));
    q->paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q->paramByName(QStringLiteral("UF")).setAsString(uf);
    return firstValue(*q).toString();
}

void TF_SEFAZ::guardaEmCache(const QString& cnpj, const QString& uf, const QString& resposta)
{
    // One block: the purge of old answers and the replacement are seen together by every user.
    auto q = libraryQuery(QStringLiteral(
        "BEGIN\n"
        "  DELETE FROM KORVO.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2);\n"
        "  DELETE FROM KORVO.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF;\n"
        "  INSERT INTO KORVO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:CNPJ, :UF, :XML);\n"
        "END;"));
    q->paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q->paramByName(QStringLiteral("UF")).setAsString(uf);
    q->paramByName(QStringLiteral("XML")).setAsString(resposta);
    q->execSQL();
}

// False means that the taxpayer was not checked, with the reason in MotivoRetorno. True means that
// the outcome stands, which includes statuses other than a found registration.
bool TF_SEFAZ::ConsultaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& c)
{
    c = TXMLCadastro{};
    const std::optional<ParametrosEdoc> p = leParametros();
    if (!p) {
        falhou(c, QStringLiteral("Parametros NFE não configurado para a empresa"));
        return false;
    }
    if (UF == QLatin1String("EX")) {
        // A customer abroad: no state registry knows it.
        falhou(c, QStringLiteral("Cliente do exterior não é consultado na SEFAZ"));
        // True with an empty status takes ConsultaCNPJ to OutraSituacao instead of NaoConsultado.
        return true;
    }
    // Anything else the registry cannot be asked about is a fault of the data: not checked.
    if (!UfValida(UF)) {
        falhou(c, QStringLiteral("UF inválida para consulta: ") + UF);
        return false;
    }
    const QString cnpj = SomenteNumeros(CNPJ);
    if (cnpj.isEmpty()) {
        falhou(c, QStringLiteral("CNPJ não informado para consulta"));
        return false;
    }
    const QString cnpjEmpresa = SomenteNumeros(p->cnpjEmpresa);

    QString resposta = respostaEmCache(cnpj, UF);
    // A stored text counts if it holds a cStat; when no row was found the tag is missing as well,
    // and the request is sent.
    const bool daCache = !GetValueTag(QStringLiteral("cStat"), resposta).isEmpty();
    if (!daCache) {
        // Without a deadline shared by the caller, this query gets a budget of its own that starts
        // here. The budget is not consulted for a stored answer, which can therefore be used even
        // after the time is up or the action was cancelled.
        PrazoConsultas proprio(PrazoConsultas::totalConfiguradoMs());
        PrazoConsultas& prazoDaAcao = prazo ? *prazo : proprio;
        if (const QString parada = prazoDaAcao.motivoDeParada(); !parada.isEmpty()) {
            falhou(c, QStringLiteral("Consulta não enviada: ") + parada);
            return false;
        }
        net::HttpRequest req;
        req.url = net::withQuery(EnderecoBaseServico(p->host, p->porta) + QStringLiteral("/ManagerAPIWeb/nfe/conscad"),
                                 {{QStringLiteral("grupo"), p->grupo},
                                  {QStringLiteral("cnpj"), cnpjEmpresa},
                                  {QStringLiteral("CNPJConsCad"), cnpj},
                                  {QStringLiteral("UF"), UF}});
        req.headers = {{"encode", "true"}, {"cnpj", cnpjEmpresa.toUtf8()}, {"grupo", p->grupo.toUtf8()}};
        req.auth = net::HttpAuth::basic(p->usuario, p->senha);
        // The shorter limit wins: with 10000 ms per request and 4000 ms left for the action, the
        // request gets 4000 ms. Connecting has the same limit, so it cannot outlast the whole.
        req.timeoutMs = std::min(tempoLimiteMs, prazoDaAcao.restanteMs());
        req.connectTimeoutMs = req.timeoutMs;
        req.maxResponseBytes = kTamanhoMaximoResposta;
        req.caFile = outsideServicesCaFile();
        // Runs while the request waits: it gives the caller's hook a turn, then returns false once
        // the action is cancelled, to end the wait. The reference capture holds because send
        // returns before the deadline object goes out of scope.
        req.onWait = [&prazoDaAcao] {
            if (prazoDaAcao.aguardando)
                prazoDaAcao.aguardando();
            return !prazoDaAcao.cancelado();
        };
        const net::HttpResponse r = net::HttpClient().send(req);
        if (!r.succeeded()) {
            // A time-out that used up the action's deadline says so; the service's own words follow.
            const bool prazoEsgotado = r.error == net::HttpError::Timeout && prazoDaAcao.esgotado() && req.timeoutMs < tempoLimiteMs;
            const QUrl servidor(req.url);
            falhou(c, prazoEsgotado ? QStringLiteral("O servidor %1:%2 não respondeu: %3").arg(servidor.host()).arg(servidor.port()).arg(prazoDaAcao.motivoDeParada())
                                    : r.errorText);
            return false;
        }
        resposta = textoDaResposta(r);
    }
    // Kept before the answer is judged, so that ConsultaCNPJ can hand over the raw text even when
    // the checks below reject it.
    c.XML = resposta;

    if (RespostaDeErro(resposta)) {
        falhou(c, MotivoDaRespostaDeErro(resposta));
        return false;
    }
    c.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
    c.MotivoRetorno = DecodificaEntidades(GetValueTag(QStringLiteral("xMotivo"), resposta));
    if (c.SituacaoRetorno.isEmpty()) {
        falhou(c, QStringLiteral("Resposta do serviço sem situação (cStat)"));
        return false;
    }
    // Reads one infCad block. For an answer with several registrations, ConsultaCNPJ goes through
    // the whole XML again with PercorreCadastros.
    LeBlocoCadastro(GetValueTag(QStringLiteral("infCad"), resposta), c,
                    [this](const QString& codigo, const QString& uf) { return cidadePorCodigo(codigo, uf); });

    // Error answers and those without cStat have returned above, so they are not stored. A stored
    // answer is not written again, since that would renew its age and it could be reused past its
    // day.
    if (!daCache && resposta.size() <= kTamanhoMaximoCache) {
        try {
            guardaEmCache(cnpj, UF, resposta);
        } catch (const std::exception&) {
            // The answer stands; it is only not kept for the next query.
        }
    }
    return true;
}

// Runs the query and maps its status to a result. Exceptions from ConsultaCadastro become
// NaoConsultado, so a caller in the middle of a save gets a code to act on.
int TF_SEFAZ::ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

    // The query fills a local record; XMLCadastro receives the registration data only when the
    // status shows that there is some.
    TXMLCadastro local;
    bool consultado = false;
    try {
        consultado = ConsultaCadastro(CNPJ, UF, local);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
        return ResultadoSefaz::NaoConsultado;
    }
    // Raw text, status and reason are copied before the first return, so a caller that gets
    // NaoConsultado can still show why.
    XMLCadastro.XML = local.XML;
    progresso(QStringLiteral("Analisando retorno"));
    XMLCadastro.SituacaoRetorno = local.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = local.MotivoRetorno;
    progresso(QStringLiteral("Retorno: ") + local.SituacaoRetorno + QStringLiteral(" - ") + local.MotivoRetorno);
    if (!consultado)
        return ResultadoSefaz::NaoConsultado;

    // One registration was found: its SituacaoCadastro decides, with "1" for enabled and other
    // values for not enabled.
    if (local.SituacaoRetorno == QLatin1String("111")) {
        XMLCadastro = local;
        mostraCadastro();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? ResultadoSefaz::Habilitado : ResultadoSefaz::NaoHabilitado;
    }
    if (local.SituacaoRetorno == QLatin1String("112")) {
        // Several registrations in the state: the customer's own, or an enabled one, decides.
        const QString ie = inscricaoDoCliente(CNPJ);
        const int resultado = PercorreCadastros(local.XML, ie, XMLCadastro,
                                                [this](const QString& codigo, const QString& uf) { return cidadePorCodigo(codigo, uf); });
        mostraCadastro();
        return resultado;
    }
    return ResultadoSefaz::OutraSituacao;
}

int TF_SEFAZ::ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa)
{
    // These fields must be set before showModal: FormShow displays the document, and
    // B_ProsseguirClick passes the document and company on to ConsultaCNPJ.
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::FormCreate()
{
    // One lookup form lives as long as this form, because B_ConfirmarClick reads the Dados that
    // the lookup in B_ProsseguirClick left there.
    F_CEP.reset(ui::Form::create<TF_CEP>());
}

void TF_SEFAZ::FormDestroy()
{
    F_CEP.reset();
}

void TF_SEFAZ::B_ProsseguirClick()
{
    _Resultado = ConsultaCNPJ(_Documento, cbUF->currentText(), _CodigoEmpresa);
    // The lookup runs for results 0 and 1 and needs a CEP from the registry; otherwise the result
    // goes unchanged to the test below.
    if (_Resultado < 2 && _Resultado >= 0 && !XMLCadastro.CEP.isEmpty()) {
        progresso(QStringLiteral("Validando CEP..."));
        // Besides finding the address, this call adds the missing city and CEP rows. It expects
        // the CEP with its hyphen and answers NaoEncontrado to other forms.
        switch (F_CEP->Consulta(XMLCadastro.CEP)) {
        case ResultadoCep::NaoEncontrado:
            progresso(QStringLiteral("CEP não encontrado!"));
            rbEnderecoCEP->setText(QStringLiteral("CEP não encontrado!"));
            rbEnderecoCEP->setEnabled(false);
            rbEnderecoSefaz->setChecked(true);
            // The result changes so that the caller can tell the CEP was not found, yet the panel
            // still opens and the registry's address can be confirmed.
            _Resultado = ResultadoSefaz::CepNaoEncontrado;
            break;
        case ResultadoCep::Encontrado: {
            // The registry's result stands: the lookup only offers its address.
            const TDadosCEP& d = F_CEP->Dados;
            progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
            rbEnderecoCEP->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') + d.Municipio + QLatin1Char('-') + d.UF);
            rbEnderecoCEP->setEnabled(true);
            break;
        }
        default:
            progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                                     "consultar novamente."));
            // A failed lookup discards the registry's result, so the panel stays closed and the
            // user is asked whether to try again.
            _Resultado = ResultadoSefaz::NaoConsultado;
            break;
        }
    }
    if (_Resultado == ResultadoSefaz::Habilitado || _Resultado == ResultadoSefaz::NaoHabilitado || _Resultado == ResultadoSefaz::CepNaoEncontrado) {
        ajustaAltura(v_Height);
        pnResultado->setVisible(true);
        B_Confirmar->setEnabled(true);
        return;
    }
    // Yes keeps the form open at the state list, so the same document can be tried in another
    // state; No closes it as cancelled.
    if (ui::messageBox(QStringLiteral("Deseja efetuar nova consulta?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes)
        focusControl(cbUF);
    else
        setModalResult(ui::mrCancel);
}

void TF_SEFAZ::B_ConfirmarClick()
{
    // The enabled test matters because a lookup that found nothing disables this option, and its
    // address must not be taken then.
    if (rbEnderecoCEP->isChecked() && rbEnderecoCEP->isEnabled()) {
        const TDadosCEP& d = F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registry's street, and the CEP lookup supplies none, so
        // keeping it would mix two addresses.
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
}

void TF_SEFAZ::FormShow()
{
    lbDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    pnResultado->setVisible(false);
    B_Confirmar->setEnabled(false);
    rbEnderecoSefaz->setChecked(true);
    rbEnderecoCEP->setText(QString());
    rbEnderecoCEP->setEnabled(false);
    // The form opens without the result panel's space: with a full height of 400 and a panel of
    // 150 it starts at 250, and B_ProsseguirClick brings it back to 400.
    ajustaAltura(v_Height - pnResultado->height());
    focusControl(cbUF);
}

KW_NS_END
