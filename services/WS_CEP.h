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

// The service at the endpoint Addr; an empty Addr means the configured host + kCaminhoSoapCep.
// An empty configured host raises ErroServicoCep.
std::unique_ptr<IQXTCep> ObtemServicoCep(const QString& Addr = {}, int tempoLimiteMs = 12000);

KW_NS_END
