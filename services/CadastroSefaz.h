#pragma once
// The rules of the taxpayer-registry answer, without widgets or network: the answer record, the
// literal tag reading, the error answer, the reading of a registration block and the walk over
// several registrations. TF_SEFAZ (U_SEFAZ.h) fetches the answer and applies these.
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

#include <functional>

KW_NS_BEGIN

// Results of TF_SEFAZ::ConsultaCNPJ.
namespace ResultadoSefaz {
inline constexpr int Habilitado = 0;       // registered and enabled
inline constexpr int NaoHabilitado = 1;    // registered, not enabled
inline constexpr int OutraSituacao = -1;   // the registry answered something else (not registered, ...),
                                           // or a customer abroad (UF "EX")
inline constexpr int UfSemWebservice = 2;  // a state without a registry service (not produced here)
inline constexpr int CepNaoEncontrado = 3; // interactive: the registry's CEP is unknown to the lookup
inline constexpr int NaoConsultado = 9;    // the registry could not be asked: settings, network, the
                                           // service's error or unreadable answer, no CNPJ or state
}

// The answer of the last query (all fields text).
struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

QString NomeDocumento(TTipoDocumentoConsulta tipo);

// True when the text contains the substring (case-sensitive).
bool FindString(const QString& subString, const QString& text);

// The text between the first "<Tag>" and the first "</Tag>"; empty when either is missing. Tags
// are matched literally: no attributes, namespaces or nesting.
QString GetValueTag(const QString& tag, const QString& xml);

// Decodes HTML character references (named ones of XML and HTML's common accents, decimal and
// hexadecimal numeric ones); an unknown reference stays as it is.
QString DecodificaEntidades(const QString& texto);

// An error answer of the management service, and its text for the user.
bool RespostaDeErro(const QString& resposta);
QString MotivoDaRespostaDeErro(const QString& resposta);

// Digits of a CEP with "-" inserted before the sixth character; empty stays empty.
QString FormataCep(const QString& cep);

// The 27 state abbreviations, in alphabetical order.
const QStringList& UnidadesFederacao();
bool UfValida(const QString& uf);

// The service's base address: "https://" + host + ":" + port, or host + ":" + port when the
// trimmed host already begins with its scheme ("http://" or "https://").
QString EnderecoBaseServico(const QString& host, const QString& porta);

// The city's name by municipality code and state (empty when unknown).
using BuscaCidade = std::function<QString(const QString& codigoMunicipio, const QString& uf)>;

// Reads one registration block into the record: situation, names, CNPJ, IE, state, regime,
// activity and, when the block holds "<ender>", the address (street with its complement, number,
// district, city, CEP with its hyphen). The city comes from xMun, or from the city table by cMun
// when xMun is empty or "-". Address fields of a block without "<ender>" are emptied.
void LeBlocoCadastro(const QString& bloco, TXMLCadastro& cadastro, const BuscaCidade& buscaCidade);

// The registration block that decides an answer of several registrations ("112"): the first
// enabled one, or the first whose IE is the customer's (digits compared); else the last one. Its
// data fill the record. Returns 0 (enabled), 1 (not enabled) or -1 when no complete block exists.
int PercorreCadastros(const QString& resposta, const QString& ieCliente, TXMLCadastro& cadastro,
                      const BuscaCidade& buscaCidade);

KW_NS_END
