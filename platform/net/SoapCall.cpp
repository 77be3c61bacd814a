/*
 * Builds SOAP 1.1 request envelopes, posts them through HttpClient and turns the answer into a
 * small element tree. invoke() joins the steps: soapEnvelope() writes the call, send() exchanges
 * it, and readSoapAnswer() parses what came back. The parser works in two passes, first reading
 * the body's elements while noting those with an id, then filling in elements that only refer to
 * such an id. The result holds either the response and its first child as the value, or an error
 * from the exchange, the parsing or the service's fault.
 */
#include "platform/net/SoapCall.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

KW_NS_BEGIN
namespace net {

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
// Bounds the recursion both when reading elements and when resolving references.
constexpr int kMaxDepth = 64;

} // namespace

// Looks at direct children only and returns the first match. The pointer leads into this element's
// own list, so it holds only while that list is unchanged.
const SoapElement* SoapElement::child(const QString& localName) const
{
    for (const SoapElement& c : children)
        if (c.name == localName)
            return &c;
    return nullptr;
}

QString SoapElement::childText(const QString& localName) const
{
    const SoapElement* c = child(localName);
    return c ? c->text : QString();
}

QByteArray soapEnvelope(const QString& nameSpace, const QString& operation, const std::vector<SoapParameter>& parameters)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before any element is open, these prefixes are written on the Envelope tag.
    w.writeNamespace(kEnvelopeNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(kEncodingNs, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    w.writeAttribute(kEnvelopeNs, QStringLiteral("encodingStyle"), kEncodingNs);
    // The Body tag is still open at this point, so NS1 is declared on it and the operation element
    // takes that prefix.
    w.writeNamespace(nameSpace, QStringLiteral("NS1"));
    w.writeStartElement(nameSpace, operation);
    for (const SoapParameter& p : parameters) {
        // Parameter elements carry no namespace; only the operation around them does.
        w.writeStartElement(p.name);
        w.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type"), p.xsdType);
        // The writer escapes characters such as '<' and '&', so values are passed in plain form.
        w.writeCharacters(p.value);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

SoapResult readSoapAnswer(const QByteArray& answer)
{
    SoapResult result;
    QXmlStreamReader xml(answer);
    QHash<QString, SoapElement> byId;
    std::vector<SoapElement> bodyItems;  // the elements directly in the body
    bool fault = false;

    // Reads the current start element into a tree; collects ids and keeps child hrefs as markers.
    std::function<SoapElement(int)> read = [&](int depth) -> SoapElement {
        SoapElement e;
        e.name = xml.name().toString();
        // Taken before the reader moves on, because it then holds the attributes of another token.
        const QXmlStreamAttributes attrs = xml.attributes();
        const QString id = attrs.value(QLatin1String("id")).toString();
        const QString href = attrs.value(QLatin1String("href")).toString();
        if (href.startsWith(QLatin1Char('#')))
            e.reference = href.mid(1);  // resolved below
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                // Elements directly in the body have depth 0. Raising an error makes atEnd() true,
                // so the outer levels of the recursion stop as well.
                if (depth >= kMaxDepth) {
                    xml.raiseError(QStringLiteral("answer nested too deep"));
                    break;
                }
                // The nested call consumes the child's end tag, so the next end tag seen at this
                // level is this element's own.
                e.children.push_back(read(depth + 1));
            } else if (xml.isCharacters() && href.isEmpty()) {
                // Text can arrive in several pieces, hence the appending.
                e.text += xml.text();
            } else if (xml.isEndElement()) {
                break;
            } else if (xml.isDTD() || xml.isEntityReference()) {
                xml.raiseError(QStringLiteral("document type declarations are not accepted"));
                break;
            }
        }
        if (!e.children.empty() && href.isEmpty())
            e.text.clear();  // the blanks between child elements
        // Stores a copy, children included, as the element itself goes into its parent's tree. If
        // an id occurs twice, the later element to be finished replaces the earlier.
        if (!id.isEmpty())
            byId.insert(id, e);
        return e;
    };

    bool inEnvelope = false, inBody = false;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isDTD()) {
            xml.raiseError(QStringLiteral("document type declarations are not accepted"));
        } else if (xml.isStartElement()) {
            if (!inEnvelope) {
                if (xml.namespaceUri() != kEnvelopeNs || xml.name() != QLatin1String("Envelope"))
                    xml.raiseError(QStringLiteral("not a SOAP envelope"));
                inEnvelope = true;
            } else if (!inBody) {
                if (xml.namespaceUri() == kEnvelopeNs && xml.name() == QLatin1String("Body"))
                    inBody = true;
                else
                    xml.skipCurrentElement();  // a header
            } else {
                // Must be tested before read(), which moves the reader past this tag. Only the
                // first element decides whether the answer is a fault.
                if (bodyItems.empty())
                    fault = xml.namespaceUri() == kEnvelopeNs && xml.name() == QLatin1String("Fault");
                bodyItems.push_back(read(0));
            }
        } else if (xml.isEndElement() && inBody && xml.namespaceUri() == kEnvelopeNs && xml.name() == QLatin1String("Body")) {
            // read() consumes the end tags of the body's elements, so this one closes the body
            // itself; whatever follows it is not parsed.
            break;
        }
    }
    if (xml.hasError() || !inBody || bodyItems.empty()) {
        result.error = SoapError::BadAnswer;
        result.errorText = QStringLiteral("Resposta inválida do serviço: ")
                           + (xml.hasError() ? xml.errorString() : QStringLiteral("envelope sem conteúdo"));
        return result;
    }

    // Multi-reference answers: an element holding only a reference takes the referred content.
    std::function<void(SoapElement&, int)> resolve = [&](SoapElement& e, int depth) {
        // References can form a circle, for instance an element whose content refers back to
        // itself; the depth limit ends the walk.
        if (depth > kMaxDepth)
            return;
        if (!e.reference.isEmpty()) {
            const auto target = byId.constFind(e.reference);
            e.reference.clear();
            if (target != byId.cend()) {
                // Copied children may hold references of their own, which the loop below resolves
                // in turn. An unknown id leaves the element empty.
                e.text = target->text;
                e.children = target->children;
            }
        }
        for (SoapElement& c : e.children)
            resolve(c, depth + 1);
    };

    // The first element is the response or the fault; later ones serve only as targets of
    // references.
    SoapElement& first = bodyItems.front();
    if (fault) {
        result.error = SoapError::Fault;
        result.faultCode = first.childText(QStringLiteral("faultcode")).trimmed();
        result.faultString = first.childText(QStringLiteral("faultstring")).trimmed();
        result.errorText = result.faultString.isEmpty() ? QStringLiteral("Falha do serviço: ") + result.faultCode : result.faultString;
        return result;
    }
    resolve(first, 0);
    result.response = first;
    // A response without children, as from an operation that returns nothing, leaves the value at
    // its default.
    if (!first.children.empty())
        result.value = first.children.front();
    return result;
}

SoapCall::SoapCall(QString endpoint, QString nameSpace, QString actionPrefix)
    : endpoint_(std::move(endpoint)), nameSpace_(std::move(nameSpace)), actionPrefix_(std::move(actionPrefix))
{
}

SoapResult SoapCall::invoke(const QString& operation, const std::vector<SoapParameter>& parameters) const
{
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.url = endpoint_;
    req.body = soapEnvelope(nameSpace_, operation, parameters);
    req.contentType = "text/xml; charset=utf-8";
    req.headers = {{"SOAPAction", '"' + (actionPrefix_ + operation).toUtf8() + '"'}};
    req.timeoutMs = timeoutMs;
    req.maxResponseBytes = maxResponseBytes;
    req.caFile = caFile;
    HttpResponse http = HttpClient().send(req);

    SoapResult result;
    // A fault comes with status 500; any other failure of the exchange is the exchange's.
    if (http.succeeded() || (http.error == HttpError::HttpStatus && http.status == 500 && !http.body.isEmpty())) {
        result = readSoapAnswer(http.body);
        // A status 500 whose body is not SOAP, such as an HTML error page, is reported as the HTTP
        // failure it is. With a 2xx status the BadAnswer stands.
        if (!http.succeeded() && result.error == SoapError::BadAnswer) {
            result.error = SoapError::Http;
            result.errorText = http.errorText;
        }
    } else {
        result.error = SoapError::Http;
        result.errorText = http.errorText;
    }
    // Moved last, because the body and the error text are still read above.
    result.http = std::move(http);
    return result;
}

} // namespace net
KW_NS_END
