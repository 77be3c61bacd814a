#pragma once
// The product cuts as a clerk reaches them: the demo company cuts products, the cut screens are
// registered as the order screen's services, and an open order of a demo customer is changed from
// the list. Its item rows are chosen in the item grid with a click, the cut buttons clicked.
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/grid/GridView.h"
#include "tests/order_screen/OrderScreenFixture.h"

#include <QPointer>
#include <QTimer>

namespace kw::testing {

class CortesTest : public OrderScreenTest {
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1"));
        // No cut of the demo data in the way: each test makes its own.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = NULL, QUANTIDADE_RESGATADA = NULL, DATA_CORTE = NULL, "
                            "USUARIO_CORTE = NULL, JUSTIFICATIVA_CORTE = NULL, DATA_DESCARTE = NULL, USUARIO_DESCARTE = NULL"));
        RegistraCortesProdutos();
        // An open order of two or more items, the first sold by weight.
        pedido = demoTeamOrder(QStringLiteral("P.FECHADO = 0 AND P.SITUACAO = 'E' AND P.SEQUENCIAL_PEDIDO_ORIGEM IS NULL AND "
                                              "(SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) >= 2"));
        cliente = scalar(doPedido(QStringLiteral("SELECT CODIGO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1"))).toDouble();
        const QString itens = doPedido(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                                      "ORDER BY SEQUENCIAL_ITEM_PEDIDO LIMIT 1 OFFSET %2"));
        itemPeso = scalar(itens.arg(0)).toDouble();
        itemUnidade = scalar(itens.arg(1)).toDouble();
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 10, QUANTIDADE_ORIGINAL = 10, EXPEDIDO = 1, "
                            "PESO_MEDIO_ESTOQUE = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                 .arg(itemPeso));
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 6, QUANTIDADE_ORIGINAL = 6, EXPEDIDO = 0, "
                            "PESO_MEDIO_ESTOQUE = 2.5 WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                 .arg(itemUnidade));
        openList();
    }
    void TearDown() override
    {
        ServicosDoPedido().listaCortesProdutos = nullptr;
        ServicosDoPedido().cortaProdutoPedido = nullptr;
        OrderScreenTest::TearDown();
    }

    QString doPedido(const QString& sql) const { return sql.arg(QString::number(pedido, 'f', 0)); }
    // A column of an item as stored.
    static data::Variant noBanco(double item, const char* coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(QString::fromLatin1(coluna)).arg(item));
    }
    static double numeroNoBanco(double item, const char* coluna) { return noBanco(item, coluna).toDouble(); }

    // Clicks the item's row in the order screen's item grid.
    static void escolheItem(TF_DigitacaoPedidoDetalhe& tela, double item)
    {
        const int linha = columnValues(*tela.Q_Item_Pedido, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).indexOf(QString::number(item));
        ASSERT_GE(linha, 0) << "item " << item << " not in the grid";
        clickCell(tela.cxGridItens->tree(), linha, 1);
        ASSERT_DOUBLE_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat(), item);
    }

    // Clicks the button of the order screen and runs the steps on the dialog of class F it opens
    // modally (the steps must close it).
    template <class F>
    static void emDialogo(QWidget* botao, std::function<void(F&)> passos)
    {
        const char* classe = F::staticMetaObject.className();
        const QByteArray nome = QByteArray(classe).mid(QByteArray(classe).lastIndexOf(':') + 1);
        bool aberto = false;
        whenShownModally([nome] { return modalForm(nome.constData()); }, [&aberto, nome, passos] {
            aberto = true;
            F& dialogo = *static_cast<F*>(modalForm(nome.constData()));
            passos(dialogo);
            // A step that stopped early leaves the dialog open: closed, the test goes on.
            QTimer::singleShot(100, [aberto = QPointer<F>(&dialogo), nome] {
                if (aberto && aberto->isVisible()) {
                    ADD_FAILURE() << nome.constData() << " is still open after the steps";
                    aberto->closeForm();
                }
            });
        });
        click(botao);
        EXPECT_TRUE(aberto) << nome.constData() << " did not open";
    }

    double pedido = 0;
    double cliente = 0;
    double itemPeso = 0;     // 10 kg, average 5 kg a unit, marked shipped
    double itemUnidade = 0;  // 6 units, average 2.5 kg a unit
};

} // namespace kw::testing
