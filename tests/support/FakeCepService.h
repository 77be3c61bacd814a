#pragma once
// The postal-code SOAP service as the tests script it on the loopback peer (FakeHttpServer): its
// path, its answers and the parameters a recorded call carried.
#include "services/WS_CEP.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/SoapRequest.h"

#include <QMap>

namespace kw::testing {

inline const QByteArray kCepPath = "/WS/ConsultaCepWS.dll/soap/IQXTCep";

// The answer envelope of an operation ("ConsultaCep", "ConsultaEndereco") with these records.
inline QByteArray respostaCep(const QString& operacao, const CepStructArray& registros)
{
    QString itens;
    for (const CepStruct& r : registros)
        itens += QStringLiteral("<item xsi:type=\"NS2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">%1</cod_munic>"
                                "<cep xsi:type=\"xsd:string\">%2</cep><endereco xsi:type=\"xsd:string\">%3</endereco>"
                                "<uf xsi:type=\"xsd:string\">%4</uf><nome_munic xsi:type=\"xsd:string\">%5</nome_munic>"
                                "<bairro xsi:type=\"xsd:string\">%6</bairro></item>")
                     .arg(r.cod_munic, r.cep, r.endereco.toHtmlEscaped(), r.uf, r.nome_munic, r.bairro);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
               " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
               " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
               "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
               "<NS1:%1Response xmlns:NS1=\"urn:U_QXT-IQXTCep\" xmlns:NS2=\"urn:ActionWebService\">"
               "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[%2]\">%3</return>"
               "</NS1:%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(operacao)
        .arg(registros.size())
        .arg(itens)
        .toUtf8();
}

inline FakeAnswer cep(const CepStructArray& registros)
{
    return FakeAnswer::text(200, respostaCep(QStringLiteral("ConsultaCep"), registros), "text/xml; charset=utf-8");
}

// The parameters of a recorded call, by name.
inline QMap<QString, QString> parametros(const FakeRequest& request)
{
    QMap<QString, QString> out;
    const SoapRequest call = readSoapRequest(request);
    for (auto it = call.parameters.cbegin(); it != call.parameters.cend(); ++it)
        out[it.key()] = it.value().value;
    return out;
}

} // namespace kw::testing
