/*
 * Checks the form of a CEP before a lookup and the fields of an answered record before storage,
 * where the first failing field gives the message.
 */
#include "services/RegistroCep.h"

#include "services/CadastroSefaz.h"

KW_NS_BEGIN

namespace {

bool somenteDigitos(const QString& texto, int minimo, int maximo)
{
    if (texto.size() < minimo || texto.size() > maximo)
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit would also accept the digits of
    // other scripts.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool CepConsultavel(const QString& cep)
{
    // The size test comes first so that at(5) stays inside the string: "79002-000" passes, while
    // "79002000" has eight characters and fails.
    return cep.size() == 9 && cep.at(5) == u'-' && somenteDigitos(cep.left(5), 5, 5) && somenteDigitos(cep.mid(6), 3, 3);
}

QString ProblemaDoRegistroCep(const CepStruct& r)
{
    if (!somenteDigitos(r.cep, 8, 8))
        return QStringLiteral("CEP inválido na resposta do serviço: ") + r.cep.left(20);
    if (!UfValida(r.uf))
        return QStringLiteral("UF inválida na resposta do serviço: ") + r.uf.left(20);
    if (!somenteDigitos(r.cod_munic, 1, 10))
        return QStringLiteral("Código de município inválido na resposta do serviço: ") + r.cod_munic.left(20);
    if (r.nome_munic.isEmpty() || r.nome_munic.size() > 100)
        return QStringLiteral("Município inválido na resposta do serviço");
    if (r.endereco.size() > 200 || r.bairro.size() > 100)
        return QStringLiteral("Endereço longo demais na resposta do serviço");
    return {};
}

KW_NS_END
