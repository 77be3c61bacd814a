#pragma once
// One call of an RPC/encoded SOAP 1.1 operation over HttpClient: the envelope is written with
// QXmlStreamWriter (every value escaped), the answer read with QXmlStreamReader into a small tree.
//
//     net::SoapCall call(endpoint, "urn:Service", "urn:Service#");
//     net::SoapResult r = call.invoke("ConsultaCep", {{"pHashAut", hash}, {"cep", "79002000"}});
//     if (!r.ok()) ... r.errorText ...           // transport, HTTP, fault or unreadable answer
//     for (const net::SoapElement& item : r.value.children) ...   // the operation's return value
//
// Multi-reference answers (href="#id" pointing at an element elsewhere in the body) are resolved,
// so callers see one tree either way.
#include "platform/net/HttpClient.h"

#include <QString>

#include <vector>

KW_NS_BEGIN
namespace net {

struct SoapParameter {
    QString name;
    QString value;
    QString xsdType = QStringLiteral("xsd:string");  // "xsd:int" for integers
};

// An element of the answer: its local name, its text (elements without children) and its children.
struct SoapElement {
    QString name;
    QString text;
    std::vector<SoapElement> children;
    QString reference;  // while reading: the id this element refers to (href="#id")

    // The first child of that local name, null when none.
    const SoapElement* child(const QString& localName) const;
    // Its text, empty when there is no such child.
    QString childText(const QString& localName) const;
};

enum class SoapError { None, Http, Fault, BadAnswer };

struct SoapResult {
    SoapError error = SoapError::None;
    HttpResponse http;        // the exchange (status, transport failure)
    QString faultCode;
    QString faultString;
    QString errorText;        // for the user
    SoapElement response;     // the operation's response element (e.g. ConsultaCepResponse)
    SoapElement value;        // its first child: the return value (empty when none)

    bool ok() const { return error == SoapError::None; }
};

// The envelope of one RPC/encoded call (UTF-8).
QByteArray soapEnvelope(const QString& nameSpace, const QString& operation, const std::vector<SoapParameter>& parameters);

// Reads an answer envelope; a SOAP fault or anything that is not an envelope with a body ends in
// the result's error.
SoapResult readSoapAnswer(const QByteArray& answer);

class SoapCall {
public:
    // actionPrefix + operation is the SOAPAction of each call.
    SoapCall(QString endpoint, QString nameSpace, QString actionPrefix);

    int timeoutMs = 30000;
    qint64 maxResponseBytes = 4 * 1024 * 1024;
    QString caFile;

    SoapResult invoke(const QString& operation, const std::vector<SoapParameter>& parameters) const;

private:
    QString endpoint_;
    QString nameSpace_;
    QString actionPrefix_;
};

} // namespace net
KW_NS_END
