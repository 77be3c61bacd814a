#pragma once
// Rules of the stock query for sales that need no widget: what the screen shows for each stock
// base and company parameter, how a product cell is coloured, which memo lines are warehouse codes
// and the warehouse list the report prints. Each is a plain function with a table of cases in its
// test.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

KW_NS_BEGIN

// The stock base: the physical stock ("F") or the day's sales quota ("C").
enum class BaseEstoque { Fisico, Cota };

QString CodigoBase(BaseEstoque base);
// The user's stored base: "C" is the quota, anything else (no staff row included) the physical stock.
BaseEstoque BaseDoFuncionario(const data::Variant& valor);

// The region or sector filter of the company's quota parameter (COTA_ESTOQUE_SEGMENTAR).
struct FiltroSegmento {
    bool visivel = false;        // the region panel shows
    QString rotulo;              // "Região Venda" or "Setor Venda"
    double regiao = 0;           // what the search passes
    double setor = 0;
};
// Trimmed value empty: no panel; first character "R" or "S": the panel, labelled "Região Venda"
// only for exactly "R"; the search passes the code as the region for exactly "R" and as the
// sector for exactly "S" (so "RS" shows the panel and filters nothing).
FiltroSegmento SegmentoDaCota(const QString& cotaEstoqueSegmentar, double codigo = 0);

// Product bands of the view (0 to 11) and whether each shows, for a base. The physical base shows
// bands 0, 1, 2, 3, 4 and one "Disponível" band: 5 when the day's production is discounted, 6
// otherwise; the quota base shows band 0 and the quota bands 7 to 10, band 8 (campaigns) only when
// campaigns exist. Band 11 (the day's average price) shows with both.
std::vector<bool> BandasProduto(BaseEstoque base, bool descontaProducaoDia, bool existeCampanha);

// Colour of a product cell by its value (a null value keeps the view's content style).
enum class EstiloCelula { Conteudo, Vermelho, Preto, Branco };
EstiloCelula EstiloCelulaProduto(const QString& campo, const data::Variant& valor);

// The warehouse codes of the memo's lines: blank lines are skipped, every other trimmed line must
// be a whole number (a line that is none raises a conversion error naming it).
std::vector<double> CodigosAlmoxarifado(const QString& texto);

// The warehouse list the report prints: the non-blank lines, each as typed, joined by "," after the
// text so far trimmed ("10", " 12" give "10, 12").
QString ListaAlmoxarifados(const QStringList& linhas);

// Two field values compared as values: numbers by their value, other values by their text; a null
// equals only a null.
bool MesmoValor(const data::Variant& a, const data::Variant& b);

KW_NS_END
