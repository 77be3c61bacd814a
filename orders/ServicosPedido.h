#pragma once
// What the order list and the order screen need of the load-list, price-release and credit-request
// screens, as interfaces those screens' units implement and register. While a service is not
// registered, the buttons that reach it stay disabled.
#include "platform/common/Namespace.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

KW_NS_BEGIN

// The order item handed to a price release.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;          // the customer's entity code
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;    // the agent's entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    double NUMERO_TABELA = 0;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    QDate DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The price-release list an order screen keeps while it lives (made with the screen, never shown).
class LiberacaoPrecoPedido {
public:
    virtual ~LiberacaoPrecoPedido() = default;
    // A new release of the item, pre-filled from it, shown modally.
    virtual void NovaLiberacao(const TLiberacaoTelaPedido& item) = 0;
    // The existing release idLiberacao of the order's company opened for change with the item's
    // released price, shown modally.
    virtual void AlteraLiberacao(double codigoEmpresa, double idLiberacao, const TLiberacaoTelaPedido& item) = 0;
};

// A load-list screen as the order list drives it.
class RomaneioPedido {
public:
    virtual ~RomaneioPedido() = default;
    // "R" orders by sales region, "E" by sales team.
    virtual void setFiltroDigitacaoPedido(const QString& filtro) = 0;
    // Replaces the marker "/*FILTRO_PEDIDOS*/" of the screen's order queries (a screen without the
    // marker keeps its own filters).
    virtual void filtraPedidos(const QString& condicao) = 0;
    virtual int mostraModal() = 0;
};

struct ServicosPedido {
    // The price-release list of an order screen (owner: the screen).
    std::function<std::unique_ptr<LiberacaoPrecoPedido>(QWidget* dono)> criaLiberacaoPreco;
    // The load-list screen: with loading order when the company's sales parameters use one.
    std::function<std::unique_ptr<RomaneioPedido>(bool comOrdemCarregamento)> criaRomaneio;
    // A credit-limit request for the customer (origem "PD" from the order screen), shown modally.
    std::function<void(const QString& origem, double codigoCliente)> solicitaAlteracaoLimiteCredito;
    // The product cuts of the order screen's order, shown modally: the list of its cuts, and the cut
    // of its current item.
    std::function<void(QWidget* telaPedido)> listaCortesProdutos;
    std::function<void(QWidget* telaPedido)> cortaProdutoPedido;
};

ServicosPedido& ServicosDoPedido();

KW_NS_END
