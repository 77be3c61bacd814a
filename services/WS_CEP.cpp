/*
 * Client of the postal-code SOAP service. ObtemServicoCep settles the endpoint, from the address
 * given or from the configured host, if asked by first fetching the service description, and
 * returns an object bound to that endpoint. Both queries of that object pass through chama, which
 * raises ErroServicoCep when the call fails and otherwise turns the answer into records. The
 * client identification is not added here: the caller passes it with each query.
 */
#include "services/WS_CEP.h"

#include "platform/net/SoapCall.h"
#include "shell/InstallationSettings.h"

#include <QXmlStreamReader>

KW_NS_BEGIN

namespace {

const QString kNamespace = QStringLiteral("urn:U_QXT-IQXTCep");

// Makes one record of each child element, whatever the child is called; only the fields inside are
// looked up by name. An array without children gives an empty vector, so "nothing found" stays
// distinct from a failure, which raises before this is reached.
CepStructArray leRegistros(const net::SoapElement& array)
{
    CepStructArray out;
    out.reserve(array.children.size());
    for (const net::SoapElement& item : array.children) {
        CepStruct c;
        c.cod_munic = item.childText(QStringLiteral("cod_munic")).trimmed();
        c.cep = item.childText(QStringLiteral("cep")).trimmed();
        c.endereco = item.childText(QStringLiteral("endereco")).trimmed();
        c.uf = item.childText(QStringLiteral("uf")).trimmed();
        c.nome_munic = item.childText(QStringLiteral("nome_munic")).trimmed();
        c.bairro = item.childText(QStringLiteral("bairro")).trimmed();
        out.push_back(std::move(c));
    }
    return out;
}

class ServicoCep : public IQXTCep {
public:
    // The third argument is the start of the SOAP action, "urn:U_QXT-IQXTCep#", which the
    // operation's name completes.
    ServicoCep(const QString& endpoint, int tempoLimiteMs) : call_(endpoint, kNamespace, kNamespace + QLatin1Char('#'))
    {
        call_.timeoutMs = tempoLimiteMs;
        call_.caFile = outsideServicesCaFile();
    }

    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) override
    {
        return chama(QStringLiteral("ConsultaCep"), {{QStringLiteral("pHashAut"), pHashAut},
                                                      {QStringLiteral("cep"), cep},
                                                      {QStringLiteral("pInfo"), pInfo}});
    }

    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) override
    {
        // The limit is the one parameter sent with an explicit type, xsd:int; the others keep the
        // default type of SoapParameter.
        return chama(QStringLiteral("ConsultaEndereco"), {{QStringLiteral("pHashAut"), pHashAut},
                                                           {QStringLiteral("endereco"), endereco},
                                                           {QStringLiteral("bairro"), bairro},
                                                           {QStringLiteral("nome_munic"), nome_munic},
                                                           {QStringLiteral("uf"), uf},
                                                           {QStringLiteral("limit"), QString::number(limit), QStringLiteral("xsd:int")},
                                                           {QStringLiteral("pInfo"), pInfo}});
    }

private:
    CepStructArray chama(const QString& operacao, const std::vector<net::SoapParameter>& parametros)
    {
        const net::SoapResult r = call_.invoke(operacao, parametros);
        // Checked before the value is read: a failed call must not pass for an empty list of
        // addresses.
        if (!r.ok())
            throw ErroServicoCep(r.errorText.toStdString());
        return leRegistros(r.value);
    }

    net::SoapCall call_;
};

} // namespace

ConfiguracaoServicoCep LeConfiguracaoServicoCep()
{
    // A setting that is absent becomes an empty string. Only the host is trimmed, as the
    // identification has to go out exactly as configured.
    return {installationSetting("KORVO_CEP_HOST", QStringLiteral("CEP/Host")).value_or(QString()).trimmed(),
            installationSetting("KORVO_CEP_HASHAUT", QStringLiteral("CEP/HashAut")).value_or(QString()),
            installationSetting("KORVO_CEP_INFO", QStringLiteral("CEP/Info")).value_or(QString())};
}

QString EnderecoDaPorta(const QByteArray& wsdl, const QString& servico, const QString& porta)
{
    // Reads the description as a stream, with two flags telling whether the reader is inside the
    // wanted service and the wanted port. Elements are compared by local name, so the prefix of
    // the address element does not matter. Malformed XML ends the loop as the end of the text
    // does, and gives an empty result unless the address came before the error.
    QXmlStreamReader xml(wsdl);
    bool noServico = false, naPorta = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // A document type declaration ends the reading at once, with the same empty result as a
        // missing port.
        if (xml.isDTD())
            return {};
        if (xml.isStartElement()) {
            const QString nome = xml.attributes().value(QLatin1String("name")).toString();
            if (xml.name() == QLatin1String("service"))
                noServico = nome == servico;
            else if (xml.name() == QLatin1String("port"))
                naPorta = noServico && nome == porta;
            else if (xml.name() == QLatin1String("address") && naPorta)
                return xml.attributes().value(QLatin1String("location")).toString().trimmed();
        } else if (xml.isEndElement()) {
            // Leaving an element clears its flag, so an address further on, outside the wanted
            // port, is not taken.
            if (xml.name() == QLatin1String("service"))
                noServico = false;
            else if (xml.name() == QLatin1String("port"))
                naPorta = false;
        }
    }
    return {};
}

std::unique_ptr<IQXTCep> ObtemServicoCep(bool UseWSDL, const QString& Addr, int tempoLimiteMs)
{
    QString endereco = Addr;
    // An address passed by the caller is used as it stands; the scheme and slash handling below is
    // for the configured host only.
    if (endereco.isEmpty()) {
        QString host = LeConfiguracaoServicoCep().host;
        if (host.isEmpty())
            throw ErroServicoCep("Endereço do serviço de CEP não configurado");
        if (!host.startsWith(QLatin1String("http://")) && !host.startsWith(QLatin1String("https://")))
            host = QStringLiteral("https://") + host;
        while (host.endsWith(QLatin1Char('/')))
            host.chop(1);
        endereco = host + QLatin1String(UseWSDL ? kCaminhoWsdlCep : kCaminhoSoapCep);
    }
    if (UseWSDL) {
        net::HttpRequest req;
        req.url = endereco;
        // The limit counts for this download and again for each later query: with 12000,
        // description and first query together may wait about 24 s.
        req.timeoutMs = tempoLimiteMs;
        req.maxResponseBytes = 1024 * 1024;
        req.caFile = outsideServicesCaFile();
        const net::HttpResponse r = net::HttpClient().send(req);
        if (!r.succeeded())
            throw ErroServicoCep(r.errorText.toStdString());
        // From here on endereco is the SOAP endpoint and no longer the address of the description.
        endereco = EnderecoDaPorta(r.body, QStringLiteral("IQXTCepservice"), QStringLiteral("IQXTCepPort"));
        if (endereco.isEmpty())
            throw ErroServicoCep("A descrição do serviço de CEP não tem a porta IQXTCepPort");
    }
    return std::make_unique<ServicoCep>(endereco, tempoLimiteMs);
}

KW_NS_END
