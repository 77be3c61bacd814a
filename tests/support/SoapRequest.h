#pragma once
// A SOAP call the loopback peer (FakeHttpServer) recorded, read back as XML: the operation, the
// encoding style of the body and each parameter with its declared type.
#include "tests/support/FakeHttpServer.h"

#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

namespace kw::testing {

struct SoapParameter {
    QString type;  // xsi:type ("" when undeclared)
    QString value;
    friend bool operator==(const SoapParameter&, const SoapParameter&) = default;
};

struct SoapRequest {
    QString operation;           // Envelope/Body/<operation>
    QString operationNamespace;
    QString encodingStyle;       // of the Body
    QMap<QString, SoapParameter> parameters;  // by name
    QString error;               // the XML fault, when the body could not be read through
};

inline SoapRequest readSoapRequest(const FakeRequest& request)
{
    const QString envelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString instanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    SoapRequest out;
    QXmlStreamReader xml(request.body);
    QStringList path;  // Envelope, Body, operation, parameter
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            const bool inBody = path.size() >= 2 && path[1] == QLatin1String("Body");
            if (path.size() == 2 && inBody) {
                out.encodingStyle = xml.attributes().value(envelopeNs, QStringLiteral("encodingStyle")).toString();
            } else if (path.size() == 3 && inBody) {
                out.operation = path[2];
                out.operationNamespace = xml.namespaceUri().toString();
            } else if (path.size() == 4 && inBody) {
                const QString type = xml.attributes().value(instanceNs, QStringLiteral("type")).toString();
                out.parameters[path[3]] = {type, xml.readElementText()};
                path.removeLast();  // readElementText consumed its end
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    if (xml.hasError()) out.error = xml.errorString();
    return out;
}

} // namespace kw::testing
