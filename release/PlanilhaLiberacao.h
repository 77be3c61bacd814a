#pragma once
// The rules of the release sheet that need no widget: the product rows of one combination of
// company, agent, customer, price table, payment condition and validity period (the standard
// products always, the other products with a release of the combination), the save of a row's
// release (the releases of the product that hold both dates are updated, else one is added) and
// the delete of a product's releases. One company serves listing, pricing, saving and deleting.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QDate>
#include <QString>

KW_NS_BEGIN

namespace data {
class Query;
}

struct CombinacaoPlanilha {
    data::Variant empresa;
    double representante = 0;  // KORVO_FIN.REPRESENTANTE code, 0: none chosen
    double cliente = 0;        // KORVO_FIN.CLIENTE code
    double tabela = 0;         // price table key
    double condicao = 0;       // payment condition key, 0: none (a release without one counts as 0)
    QDate inicio;
    QDate fim;
    bool rede = false;         // released for the customer's network: no minimum weight
};

// The product rows (CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,
// ALTERA_COMISSAO, COMISSAO, PESO_MINIMO_LIBERACAO, VENDA_LIBERADA, PADRAO) in the order of the
// number in the product code; its parameters are set by ParametrosPlanilha.
QString SqlProdutosPlanilha();
void ParametrosPlanilha(data::Query& produtos, const CombinacaoPlanilha& combinacao);

// One row's release as the sheet saves it.
struct LinhaPlanilha {
    double sequencialProduto = 0;
    double precoAnterior = 0;
    double precoLiberado = 0;
    data::Variant pesoMinimo;
    double comissao = 0;
    int alteraComissao = 0;
    int vendaLiberada = 0;
    int foraDaAlcada = 0;
};

enum class GravacaoPlanilha { Atualizada, Incluida, NadaGravado };

// A released price of 0 writes nothing. Otherwise every release of the product in the combination
// whose validity holds both dates is updated (prices, dates, weight, commission, flags and the
// releasing user); with none, one is added. The work is committed unless the caller holds a
// transaction of its own, which then commits it.
GravacaoPlanilha GravaLiberacaoPlanilha(const CombinacaoPlanilha& combinacao, const LinhaPlanilha& linha);

// Deletes the product's releases of the combination that hold both dates; the number deleted.
long long ExcluiLiberacoesPlanilha(const CombinacaoPlanilha& combinacao, double sequencialProduto);

KW_NS_END
