#pragma once
// The rules of a postal-code answer that need no service or database: which CEPs are asked, and
// which answers may reach the ERP's city and CEP tables.
#include "services/WS_CEP.h"

KW_NS_BEGIN

// Results of TF_CEP::Consulta and TF_CEP::Pesquisa.
namespace ResultadoCep {
inline constexpr int Encontrado = 0;
inline constexpr int NaoEncontrado = -1;
inline constexpr int Cancelado = -2;  // the search dialog closed without a choice
inline constexpr int Falha = 9;       // service unreachable or failing, bad answer, database error
}

// A CEP as the lookup takes it: five digits, a hyphen, three digits.
bool CepConsultavel(const QString& cep);

// Why an answer's record must not be stored (empty when it may): an eight-digit CEP, one of the 27
// states, a city name, a numeric municipality code, and texts that fit their columns.
QString ProblemaDoRegistroCep(const CepStruct& registro);

KW_NS_END
