#pragma once
// The page reports of the orders chosen in the order list: the sales report, the distribution report
// and the model-B report. One group per order (kept together on a page when it fits), the order's
// items under its header with their sums, and the order's observations below them; the default
// layout's header (logo, title "Pedidos de Venda") and footer (product line, print time, page of
// pages). With "Um por Página" every order starts a page; with "Dois por Página" every third one.
#include "framework/C_Relatorio_Default5.h"

#include <functional>

KW_NS_BEGIN

namespace data {
class DataSet;
}

enum class ModeloRelatorioPedido { Venda, Distribuicao, ModeloB };
// The choices of "Formato Página", in their order.
enum class FormatoPaginaPedido { Continuo, UmPorPagina, DoisPorPagina };

// A text of 14 digits through the CNPJ mask "99.999.999/9999-99;0;_" (other texts as they are).
QString MascaraCnpj(const QString& texto);

class RelatorioPedido : public TF_Relatorio_Default5 {
public:
    // `abreItens` reopens `itens` for the current order of `pedidos`; it runs as each order's
    // header prints. `problemaCadastral` shows the note on products with cadastral problems.
    RelatorioPedido(ModeloRelatorioPedido modelo, FormatoPaginaPedido formato, data::DataSet& pedidos, data::DataSet& itens,
                    std::function<void()> abreItens, bool problemaCadastral);

    // Orders placed on the current page so far (as the page formats count them).
    int vQtdePedidos = 1;

private:
    void cabecalhoPedido();
    void colunasItens();
    void rodapePedido(bool problemaCadastral);

    ModeloRelatorioPedido modelo_;
    FormatoPaginaPedido formato_;
    data::DataSet& pedidos_;
    data::DataSet& itens_;
    std::function<void()> abreItens_;
    int item_ = 0;
};

KW_NS_END
