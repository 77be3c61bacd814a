#pragma once
// The postal-code (CEP) SOAP service: an address by CEP, or the CEPs of an address. RPC/encoded,
// namespace "urn:U_QXT-IQXTCep", SOAP action "urn:U_QXT-IQXTCep#" + operation; the records are
// "CepStruct" of "urn:ActionWebService".
//
// Interface others call:
//     std::unique_ptr<IQXTCep> servico = ObtemServicoCep();   // the configured service
//     CepStructArray r = servico->ConsultaCep(hash, "79002000", info);   // raises ErroServicoCep
//
// The service's host and the client identification (pHashAut, pInfo) are installation settings
// (ConfiguracaoServicoCep); the identification is never logged or shown.
#include "platform/common/Namespace.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

KW_NS_BEGIN

struct CepStruct {
    QString cod_munic;   // IBGE municipality code
    QString cep;         // eight digits
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = std::vector<CepStruct>;

// The service could not be asked or did not answer as a SOAP service does (unreachable, timeout,
// HTTP error, SOAP fault, unreadable answer).
class ErroServicoCep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IQXTCep {
public:
    virtual ~IQXTCep() = default;
    virtual CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                            const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) = 0;
};

struct ConfiguracaoServicoCep {
    QString host;      // scheme and host[:port]; https when no scheme is given
    QString pHashAut;  // client identification, passed unchanged
    QString pInfo;
};
// From the environment (KORVO_CEP_HOST, KORVO_CEP_HASHAUT, KORVO_CEP_INFO) or section [CEP] (Host,
// HashAut, Info) of the installation's settings file.
ConfiguracaoServicoCep LeConfiguracaoServicoCep();

inline constexpr const char* kCaminhoSoapCep = "/WS/ConsultaCepWS.dll/soap/IQXTCep";
inline constexpr const char* kCaminhoWsdlCep = "/WS/ConsultaCepWS.dll/wsdl/IQXTCep";

// The service. Without UseWSDL, Addr is the SOAP endpoint; with it, Addr is the service
// description, whose port "IQXTCepPort" of service "IQXTCepservice" gives the endpoint (read now).
// An empty Addr means the configured host + the SOAP (or description) path. An empty configured
// host, or a description that cannot be read or lacks that port, raises ErroServicoCep.
std::unique_ptr<IQXTCep> ObtemServicoCep(bool UseWSDL = false, const QString& Addr = {}, int tempoLimiteMs = 12000);

// The address of a SOAP port in a service description; empty when the description has no such
// service and port.
QString EnderecoDaPorta(const QByteArray& wsdl, const QString& servico, const QString& porta);

KW_NS_END
