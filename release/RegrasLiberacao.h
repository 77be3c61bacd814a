#pragma once
// The rules of a price release that need no widget, built once for the release list, its detail
// screen and the product sheet: the walk of the releasing user's ranges, the table-price lookup,
// the payment conditions a customer may use with a price table, and the checks every save passes.
// Every value reaches the database as a bound parameter.
#include "orders/CabecalhoPedido.h"

#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <optional>
#include <vector>

KW_NS_BEGIN

// --- release ranges ---

// One of the user's ranges: 'V' bounds are money amounts of discount, any other kind percentages.
struct FaixaLiberacao {
    double minimo = 0;
    double maximo = 0;
    QString tipo;
};

// The user's ranges (user names compared trimmed), lowest minimum first.
std::vector<FaixaLiberacao> FaixasDoUsuario(const QString& usuario);
// Whether the user's staff row lets them release outside their ranges (no row: no).
bool PermiteForaDaFaixa(const QString& usuario);

struct ResultadoFaixas {
    bool autorizado = true;
    bool foraDaAlcada = false;  // released only through the permission to go outside the ranges
    QString mensagem;           // the refusal's warning when not authorised
};

// The discount from `anterior` to `liberado` against the ranges in their order: the first range
// that holds it authorises; when none does, the permission decides and the refusal names the last
// range's kind. A price equal to or above the previous one needs no range.
ResultadoFaixas AvaliaFaixas(const std::vector<FaixaLiberacao>& faixas, double anterior, double liberado, bool permiteForaDaFaixa);
// The same for the connected user, reading their ranges and permission.
ResultadoFaixas VerificaAlcada(double anterior, double liberado);

// --- table price and allowed conditions ---

struct PrecoTabela {
    double preco = 0;
    double precoCusto = 0;
    int vendaLiberada = 0;  // the item's forced-sale flag, 0 for none
};

// The price of a product in a price table for a payment condition and, for a table priced by
// quantity band, the quantity; none when the product has no price in the table.
std::optional<PrecoTabela> BuscaPrecoTabela(const data::Variant& tabela, const data::Variant& produto,
                                            const data::Variant& condicao, double quantidade);

// A condition of the customer's credit situation that the table accepts: a 'CA' table lists it, a
// 'CO' table has item prices for it, a 'UN' table accepts any.
bool CondicaoPermitida(const data::Variant& cliente, const data::Variant& tabela, const data::Variant& condicao);
// The conditions allowed (Código, Descrição), for the searches and the proposals.
struct CondicaoLiberacao {
    double sequencial = 0;
    QString codigo;
    QString descricao;
};
std::vector<CondicaoLiberacao> CondicoesPermitidas(const data::Variant& cliente, const data::Variant& tabela,
                                                   bool somentePrincipal = false);
// The same conditions as the search form's statement ("Descrição", "Código"); the keys are
// written into it as whole numbers.
QString SqlPesquisaCondicoesPermitidas(const data::Variant& cliente, const data::Variant& tabela);

// --- the checks of a save ---

// What a save reads of the release and writes back into it.
struct Liberacao {
    data::Variant codigoEmpresa;
    data::Variant entidadeCliente;        // CODIGO_ENTIDADE_CLIENTE
    data::Variant entidadeRepresentante;  // CODIGO_ENTIDADE_REPRESENTANTE
    data::Variant codigoCliente;
    data::Variant sequencialTabela;
    data::Variant numeroTabela;
    data::Variant sequencialCondicao;
    data::Variant sequencialProduto;
    data::Variant precoAnterior;
    data::Variant precoLiberado;
    data::Variant precoCustoAnterior;
    data::Variant variacaoUnidadeVendida;
    data::Variant pesoMinimo;
    int foraDaAlcada = 0;     // LIBERADO_PRECO_FORA_ALCADA
    QString usuario;          // "Usuário Liberação"
};

// Where the focus goes when a save is refused.
enum class CampoLiberacao { Nenhum, Produto, PrecoLiberado };

struct RecusaLiberacao {
    TipoMensagem tipo = TipoMensagem::Aviso;
    QString mensagem;
    CampoLiberacao foco = CampoLiberacao::Nenhum;

    bool operator==(const RecusaLiberacao&) const = default;
};

// Whether the company's price tables belong to it (its sales parameter), read for that company.
bool TabelaPrecoDescentralizada(const data::Variant& empresa);

// The checks of a save, in order, writing the out-of-range flag, the releasing user, the previous
// prices (on insert, or when product or table changed) and, for a 'UN' table, an empty condition
// into the release. `anterior` holds the values before the edit; null on insert.
std::optional<RecusaLiberacao> AplicaRegrasLiberacao(Liberacao& liberacao, const Liberacao* anterior);

KW_NS_END
