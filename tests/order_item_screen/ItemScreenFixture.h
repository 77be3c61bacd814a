#pragma once
// The item screen opened over a demo order on the order screen, through the record protocol, on a
// query of the order's items with the columns the screen edits.
#include "tests/order_screen/OrderScreenFixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "shell/LibraryQuery.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace kw::testing {

// The order's items with the columns the item screen edits.
inline std::unique_ptr<data::Query> itensDoPedido(double sequencialPedido)
{
    auto q = libraryQuery(QStringLiteral(
        "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,\n"
        "       IT.TIPO_UNIDADE_MEDIDA, IT.MODO_EMBARQUE, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_AUXILIAR, IT.VALOR_UNITARIO,\n"
        "       IT.DESCONTO, IT.COMISSAO, NVL(IT.EXPEDIDO, 0) EXPEDIDO_ITEM, NVL(IT.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO,\n"
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, 'UNIDADE' DESC_UNIDADE, '' DESC_UNIDADE_PRODUTO,\n"
        "       IT.SEQUENCIAL_TABELA_PRECO, IT.OBSERVACAO, 0.0 VALOR_TOTAL, 0.0 VALOR_TOTAL_GERAL_PEDIDO, NVL(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO,\n"
        "       NVL(IT.EXPEDIDO, 0) EXPEDIDO, IT.PERMITE_CARREGAR_PRODUCAO_DIA, IT.DESATIVAR_CONTRATO, IT.ID_ORDEM_VENDA, OV.DESCRICAO DESC_ORDEM_VENDA,\n"
        "       IT.ID_DESTINO_ABATE, DA.DESCRICAO DESCRICAO_DESTINO_ABATE, PR.TIPO_CLASSIFICACAO, CF.DESCRICAO DESCRICAO_CAMPANHA\n"
        "  FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA\n"
        "  LEFT JOIN KORVO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = IT.ID_DESTINO_ABATE\n"
        "  LEFT JOIN KORVO_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = IT.ID_CAMPANHA_FIFO\n"
        " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO"));
    q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    q->setCachedUpdates(true);
    // What a criterion's or a reservation's save of the item writes back.
    auto* gravacao = new data::UpdateSQL(q.get());
    gravacao->modifySQL().setText(QStringLiteral(
        "UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\n"
        "       ID_DESTINO_ABATE = :ID_DESTINO_ABATE, ID_ORDEM_VENDA = :ID_ORDEM_VENDA, DESATIVAR_CONTRATO = :DESATIVAR_CONTRATO\n"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    q->setUpdateObject(gravacao);
    q->open();
    return q;
}

inline QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"); }

class ItemScreen : public OrderScreenTest {
protected:
    // An open demo order with items whose first item's product is in the order's table and line.
    double pedidoComItens(const QString& condicao = QStringLiteral("NVL(P.FECHADO, 0) = 0"))
    {
        return demoOrder(condicao + QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                                                   " AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = 1"));
    }
    // The order's first item.
    static double primeiroItem(double pedido)
    {
        return scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0))
            .toDouble();
    }
    // A product of the order's table in a line open to the order's agent.
    QString produtoDaTabela(double pedido)
    {
        return scalar(QStringLiteral("SELECT MIN(PR.CODIGO_PRODUTO) FROM KORVO_VEN.PEDIDO P"
                                     " JOIN KORVO_VEN.ITEM_PRECO I ON I.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
                                     " JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                     " JOIN KORVO_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA"
                                     "  AND L.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                     " WHERE P.SEQUENCIAL_PEDIDO = %1").arg(pedido, 0, 'f', 0)).toString();
    }
    // The item screen on the order's first item, changed, on its shipping page; the steps run there
    // and the screen is left by "Sair".
    void naPaginaDeExpedicao(double pedido, std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passos)
    {
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 auto itens = itensDoPedido(pedido);
                                 naTelaDeItem(tela, *itens, false, [&](TF_DigitacaoPedidoDetalheProduto& item) {
                                     clickTab(item.PageControl1, item.TabSheet2);
                                     passos(item);
                                     click(item.B_Sair);
                                 });
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    }
    // Opens the item screen on the order screen's items (a new row or the first one) and runs the
    // steps while it is shown; the last step must close it.
    void naTelaDeItem(TF_DigitacaoPedidoDetalhe& tela, data::Query& itens, bool novo,
                      std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passos)
    {
        ui::FormPtr<TF_DigitacaoPedidoDetalheProduto> item(ui::Form::create<TF_DigitacaoPedidoDetalheProduto>(&tela));
        F_DigitacaoPedidoDetalheProduto = item.get();
        bool rodou = false;
        whenShownModally([&]() -> QWidget* { return item.get(); },
                         [&] {
                             rodou = true;
                             passos(*item);
                         });
        if (novo) item->NovoRegistro(itens);
        else item->AlteraRegistro(itens);
        F_DigitacaoPedidoDetalheProduto = nullptr;
        EXPECT_TRUE(rodou);
    }
};

} // namespace kw::testing
