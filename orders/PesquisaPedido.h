#pragma once
// The search condition of the order list: which marker of the list query the chosen search field
// replaces, the comparison the operator gives, and the typed value, always bound as a parameter.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <optional>
#include <stdexcept>

KW_NS_BEGIN

// Items of ComboCampo, in their order.
enum CampoPesquisa { cpNumeroPedido, cpCategoria, cpRomaneio, cpCliente, cpCnpjCpf, cpEquipeVenda, cpRegiaoVenda };

// The name of the parameter that carries the typed value.
inline const QString kParametroPesquisa = QStringLiteral("PESQUISA");

struct CondicaoPesquisa {
    QString marcador;      // the marker line replaced
    QString condicao;      // field and comparison, ending in the parameter
    data::Variant valor;   // bound to kParametroPesquisa
};

// A typed value a numeric field cannot take; the list is left as it was.
class PesquisaInvalida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A typed text as a message quotes it: at most 40 characters, "..." marking a cut.
QString TextoCurto(const QString& texto);

// Every character outside "0".."9" dropped.
QString SoDigitos(const QString& texto);

// The condition for the trimmed text; none when it is empty. Raises PesquisaInvalida when a
// comparison needs a number (a whole one for the region) and the text is not one, and when a team
// is searched by a text without digits.
std::optional<CondicaoPesquisa> MontaCondicaoPesquisa(int campo, const QString& operador, const QString& texto);

// Whether the search by this field and text stands on its own (period and situations ignored).
bool PesquisaIgnoraPeriodo(int campo, const QString& texto);

// The region number typed for a search by region; raises PesquisaInvalida when not a whole number.
int NumeroRegiao(const QString& texto);

KW_NS_END
