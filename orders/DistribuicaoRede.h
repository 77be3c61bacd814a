#pragma once
// Network distribution of an order: each item of the order spread over up to 50 stores of the
// customer's network, store n in column CODIGO_CLIENTE_n and its quantity in QUANTIDADE_n of the
// item's row of KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE. The store columns are the same in every row of
// one order. What needs no widget lives here: the column names (the only identifiers the
// distribution statements are built with), the statements, the totals and the captions.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QString>

#include <functional>
#include <set>

KW_NS_BEGIN
namespace data {
class DataSet;
}

inline constexpr int kColunasDistribuicao = 50;

// "CODIGO_CLIENTE_n", "QUANTIDADE_n", "NOME_FANTASIA_n" for n in 1 … 50; any other n raises
// std::out_of_range, so no other name reaches a statement.
QString ColunaClienteDistribuicao(int n);
QString ColunaQuantidadeDistribuicao(int n);
QString ColunaFantasiaDistribuicao(int n);
// n of a "QUANTIDADE_n" field name (any case); 0 for any other name.
int NumeroColunaQuantidade(const QString& campo);

// The message of a distribution that passes the item's quantity.
QString MensagemDistribuicaoExcedida();

// A quantity in whole thousandths (the grid's 3 decimals), the unit totals are compared in.
qint64 EmMilesimos(double quantidade);
// The 50 quantities of a row (nulls as 0) with column `coluna` holding `novoValor` instead (an
// empty text counts as 0; coluna 0 keeps every column), in thousandths.
qint64 TotalDistribuidoMilesimos(const std::function<data::Variant(int n)>& quantidade, int coluna = 0,
                                 const data::Variant& novoValor = {});
// Whether a total fits in the item's quantity (equal fits).
bool DistribuicaoCabe(qint64 totalMilesimos, double quantidadeItem);

// A store column's caption: the store code, a carriage return and the first 11 characters of its
// trade name.
QString LegendaLojaDistribuicao(const data::Variant& codigoCliente, const QString& fantasia);

// The lowest column (1 … 50) not in `ocupadas`; 0 when all 50 hold a store.
int PrimeiraColunaLivre(const std::set<int>& ocupadas);

// The distribution grid's query: one row per item of the order :SEQUENCIAL_PEDIDO.
QString SqlItemDistribuicaoRede();
// Its modify statement: the 50 quantities of the row :OLD_ID_PEDIDO_DISTRIBUICAO_REDE.
QString SqlModificaItemDistribuicaoRede();
// For each column n at most one row (CODIGO_CLIENTE, COLUNA = n): the store of the first
// distribution row of the order's items that has one there. With porCliente only the columns
// that hold :CODIGO_CLIENTE.
QString SqlLocalizaColuna(bool porCliente);

// The stores of the network of the order :SEQUENCIAL_PEDIDO's customer (the customers whose
// CGC_MATRIZ is the customer's, or the customer's own CGC when it has none), each with the first
// column it holds (SELECIONADO = OLD_SELECAO = 1) or none, and the latest blocking situation.
QString SqlRedesLojas();

// --- statements of the distribution rows of the order :SEQUENCIAL_PEDIDO ---
// Creates the row of every item that has none.
QString SqlCriaLinhasDistribuicao();
// Writes :CODIGO_CLIENTE (null clears) into store column n of every row.
QString SqlGravaLojaNaColuna(int n);
// Deletes every row.
QString SqlExcluiLinhasDistribuicao();

KW_NS_END
