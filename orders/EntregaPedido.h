#pragma once
// The rules of the order header's delivery place, commercial section, port, remittance customer,
// return invoice, customer's order number and freight that need no widget: search texts, look-ups
// with bound values, checks with their messages, and the freight controls' decisions.
#include "orders/CabecalhoPedido.h"

#include <QString>

#include <optional>

KW_NS_BEGIN

// --- delivery place ---

// The customer's delivery places (result column 1: the place).
QString SqlPesquisaLocalEntrega(double codigoCliente);
Recusa RecusaLocalSemCliente();

// --- commercial section ---

QString SqlPesquisaSecao(double codigoCliente);
struct SecaoComercial {
    QString descricao;
    data::Variant numeroTabela;
    QString descricaoTabela;
};
// The customer's section with its price table; nothing when the customer has no such section.
std::optional<SecaoComercial> BuscaSecaoComercial(const data::Variant& idSecao, double codigoCliente);

// --- port ---

QString SqlPesquisaPorto();
// Empty when there is no such port.
QString DescricaoPorto(const data::Variant& sequencialPorto);

// --- remittance customer ---

// The customers linked to the agent (every linked customer when the order has no agent).
QString SqlPesquisaClienteRemessa(const data::Variant& codigoRepresentante);
// The name of the agent's customer with that code; nothing when it is not one.
std::optional<QString> NomeClienteRemessa(const data::Variant& codigoClienteRemessa, const data::Variant& codigoRepresentante);
Recusa RecusaClienteRemessa();

// --- return invoice ---

// The open entry notes of an occurrence-report category of the order's customer and company.
QString SqlPesquisaNotaDevolucao(double codigoCliente, double codigoEmpresa);
struct NotaDevolucao {
    QString descricao;  // "Nota: n Série: s"
    data::Variant numero;
};
// Such a note with that key; nothing when the key is none of them.
std::optional<NotaDevolucao> BuscaNotaDevolucao(const data::Variant& chave, double codigoCliente, double codigoEmpresa);
Recusa RecusaNotaDevolucao();

// --- customer's order number ---

// True for an order made from another order whose outgoing invoice is not authorised.
bool VerificaNotaDevolucao(const data::Variant& sequencialPedidoOrigem, const data::Variant& notaSaida);
// Writes the customer's order number (text) into the stored order at once.
void GravaPedidoCliente(const QString& pedidoCliente, double sequencialPedido);

// --- freight ---

// The charge box after a modality is chosen: modalities 0 and 3 leave it to the user while the
// order is open; any other clears and disables it.
struct EstadoCobrancaFrete {
    bool limpaCobranca = false;         // untick the box and write COBRAR_FRETE_VENDA 0
    std::optional<bool> caixaHabilitada;  // nothing: left as it was
};
EstadoCobrancaFrete RegraModalidadeFrete(const data::Variant& modalidade, const data::Variant& fechado);

// The freight value after the charge box changes.
struct EstadoValorFrete {
    std::optional<bool> somenteLeitura;  // nothing: left as it was
    bool zeraValor = false;
};
EstadoValorFrete RegraValorFrete(const data::Variant& cobrarFrete, const data::Variant& fechado, bool editando,
                                 const data::Variant& valorFrete);

KW_NS_END
