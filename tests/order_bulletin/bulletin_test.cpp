// The order screen of an order list opened from a returns bulletin (origin "BO"), worked through
// real input: "Boletim" saves the new order, puts it on the bulletin's load and copies the
// bulletin's products into it as items; each refusal shows its message and adds nothing; a failure
// midway leaves the database and the order's total as they were; "Composição" replaces an item by
// the products it is made of, as one unit.
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/RefaturamentoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/data/Query.h"

namespace kw::testing {
namespace {

const QString kPergunta = QStringLiteral("Não foi possível consultar o Cliente na Sefaz.\nDeseja continuar a digitação do pedido?\n"
                                         "Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição.");

// Bulletin 800 returns goods of an invoiced demo order, first sold on items 99000x:
//   product 1 (by weight, 12,5 kg at 69,90; first loaded) to customer 160,
//   product 14 (3 boxes at 310,00; made of product 6) to customer 160,
//   product 16 (5 units at 79,50; first shipped in bulk, no billing quantity) to any customer,
//   product 2 with nothing returned, and product 3 to another customer (161).
class Bulletin : public OrderScreenTest {
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        const QString venda = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = 'F' AND CODIGO_EMPRESA = 1")).toString();
        ASSERT_FALSE(venda.isEmpty());
        exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,"
                            " VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, QUANTIDADE_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO, EXPEDIDO) VALUES"
                            " (990001, %1, 1, 12.5, 69.90, 69.90, 'P', 'L', 12.5, 'KG', 1), (990014, %1, 14, 3, 310, 310, 'U', 'L', 3, 'CX', 1),"
                            " (990016, %1, 16, 5, 79.50, 79.50, 'U', 'B', NULL, NULL, 1)")
                 .arg(venda));
        exec(QStringLiteral("INSERT INTO KORVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
                            " CODIGO_MOTIVO_DEVOLUCAO_VENDA, TIPO_REFATURAMENTO, REFATURAMENTO, PENDENTE_REFATURAMENTO, CODIGO_EMPRESA)"
                            " VALUES (800, %1, 'D', 1, 'T', 1, 1, 1)")
                 .arg(venda));
        exec(QStringLiteral("INSERT INTO KORVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
                            " SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,"
                            " CLIENTE_DESTINO_REFATURAMENTO, OPERACAO, CODIGO_UNIDADE_MEDIDA) VALUES"
                            " (80001, 800, 990001, 1, 12.5, 10, 69.90, 'P', 160, 'D', 'KG'), (80014, 800, 990014, 14, 30, 3, 310, 'U', 160, 'D', 'CX'),"
                            " (80016, 800, 990016, 16, 25, 5, 79.50, 'U', NULL, 'D', 'UN'), (80002, 800, NULL, 2, 0, 0, 42.50, 'P', 160, 'D', 'KG'),"
                            " (80003, 800, NULL, 3, 9, 2, 45.80, 'P', 161, 'D', 'KG')"));
        boletim.addFieldDef(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), data::FieldType::Float);
        boletim.createDataSet();
        boletim.append();
        boletim.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->setValue(800);
        boletim.post();
        contexto.boletim = &boletim;
    }

    // The list as the returns side opens it, then a new order of customer 160 (entity 9160) whose
    // steps run after the customer is typed; the order's key is kept.
    void newBulletinOrder(std::deque<Passo> steps)
    {
        openList();
        list->origem = QStringLiteral("BO");
        list->Refaturamento = &contexto;
        steps.push_front([this](TF_DigitacaoPedidoDetalhe& tela) {
            typeCustomer(tela);
            EXPECT_TRUE(tela.gbRefaturamento->isVisible());
            EXPECT_TRUE(tela.B_AdicionaItens->isEnabled());
            EXPECT_TRUE(tela.b_Composicao->isEnabled());
        });
        newOrder(std::move(steps));
    }
    // Clicks "Boletim" (a message it must show after that, answered OK); the order's key once it is
    // saved. The new order's save finds the customer's taxpayer situation not consulted: the first
    // click asks whether to go on, and the clerk says Yes.
    void clickBoletim(TF_DigitacaoPedidoDetalhe& tela, const QString& aviso = {})
    {
        if (!sefazRespondida) {
            dialogs->expect(kPergunta, ui::mrYes);
            sefazRespondida = true;
        }
        if (!aviso.isEmpty())
            dialogs->expect(aviso);
        click(tela.B_AdicionaItens);
        pedido = tela.Lista().MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asString();
    }

    static double total(TF_DigitacaoPedidoDetalhe& tela) { return tela.Lista().MainTable->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(); }
    int itens() { return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido).toInt(); }
    data::Variant doItem(double produto, const char* coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %2 AND SEQUENCIAL_PRODUTO = %3")
                          .arg(QString::fromLatin1(coluna), pedido)
                          .arg(produto));
    }
    // The grid's row of the product.
    static int linhaDoProduto(TF_DigitacaoPedidoDetalhe& tela, double produto)
    {
        data::Query& q = *tela.Q_Item_Pedido;
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, *q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))).toDouble() == produto)
                return r;
        return -1;
    }
    // Clicks the grid row of the product, as the clerk picks the item.
    static void escolheItem(TF_DigitacaoPedidoDetalhe& tela, double produto)
    {
        const int r = linhaDoProduto(tela, produto);
        ASSERT_GE(r, 0) << "product " << produto << " not in the grid";
        clickCell(tela.cxGridItens->tree(), r, 1);
        ASSERT_DOUBLE_EQ(tela.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->asFloat(), produto);
    }

    data::MemTable boletim;
    ContextoRefaturamento contexto;
    QString pedido;
    bool sefazRespondida = false;
};

// 12,5 kg x 69,90 + 3 x 310,00 + 5 x 79,50.
constexpr double kValorBoletim = 873.75 + 930.00 + 397.50;

TEST_F(Bulletin, ProductsOfTheBulletinBecomeItemsOnceWithTheirShipping)
{
    struct Item { double produto, quantidade; const char* modo; int trava; double expedido, peso; data::Variant faturamento; };
    struct Caso { const char* nome; int rastreabilidade; std::vector<Item> itens; int pedidoExpedido; };
    const Caso casos[] = {
        {"without traceability: shipped with what is left",
         0,
         {{1, 12.5, "B", 0, 10, 12.5, 12.5}, {14, 3, "B", 0, 3, 30, 3.0}, {16, 5, "B", 0, 5, 25, data::Variant()}},
         1},
        {"with traceability: loaded again, unless first shipped in bulk",
         1,
         {{1, 12.5, "L", 1, 0, 0, 12.5}, {14, 3, "L", 1, 0, 0, 3.0}, {16, 5, "B", 0, 5, 25, data::Variant()}},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case re-invoices the bulletin from the start.
        exec(QStringLiteral("DELETE FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 800"));
        exec(QStringLiteral("UPDATE KORVO_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = %1 WHERE CODIGO_EMPRESA = 1").arg(c.rastreabilidade));
        const int romaneios = scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO")).toInt();
        sefazRespondida = false;
        newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                              const double antes = total(tela);
                              clickBoletim(tela);
                              // The order was saved, put on a new load of the bulletin and linked to it.
                              EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO")).toInt(), romaneios + 1);
                              EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO B JOIN KORVO_VEN.PEDIDO P"
                                                              " ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = B.SEQUENCIAL_ROMANEIO"
                                                              " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = 800 AND B.SEQUENCIAL_PEDIDO = ") + pedido).toInt(), 1);
                              ASSERT_EQ(itens(), 3) << "nothing left of product 2, product 3 goes to another customer";
                              for (const Item& i : c.itens) {
                                  SCOPED_TRACE(i.produto);
                                  EXPECT_DOUBLE_EQ(doItem(i.produto, "QUANTIDADE").toDouble(), i.quantidade);
                                  EXPECT_EQ(doItem(i.produto, "MODO_EMBARQUE").toString(), QLatin1String(i.modo));
                                  EXPECT_EQ(doItem(i.produto, "TRAVA_QTDE_ITEM_REFATURADO").toInt(), i.trava);
                                  EXPECT_DOUBLE_EQ(doItem(i.produto, "QUANTIDADE_EXPEDIDO").toDouble(), i.expedido);
                                  EXPECT_DOUBLE_EQ(doItem(i.produto, "QUANTIDADE_PESO").toDouble(), i.peso);
                                  EXPECT_EQ(doItem(i.produto, "EXPEDIDO").toInt(), 1);
                                  const data::Variant faturamento = doItem(i.produto, "QUANTIDADE_FATURAMENTO");
                                  EXPECT_EQ(data::isNull(faturamento), data::isNull(i.faturamento));
                                  if (!data::isNull(i.faturamento)) {
                                      EXPECT_DOUBLE_EQ(faturamento.toDouble(), i.faturamento.toDouble());
                                  }
                              }
                              EXPECT_EQ(doItem(1, "TIPO_UNIDADE_MEDIDA").toString(), "P");
                              EXPECT_DOUBLE_EQ(doItem(1, "VALOR_UNITARIO").toDouble(), 69.90);
                              EXPECT_NEAR(doItem(1, "QUANTIDADE_PESO_BRUTO").toDouble(), 12.75, 1e-9);
                              EXPECT_EQ(scalar(QStringLiteral("SELECT EXPEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido).toInt(),
                                        c.pedidoExpedido);
                              EXPECT_NEAR(total(tela) - antes, kValorBoletim, 1e-6);
                              EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), 3) << "the grid shows the new items";
                              if (c.rastreabilidade == 0)
                                  saveScreenshot(tela, QStringLiteral("order_screen_bulletin_items"));
                              // Products already in the order are not added twice; the load is the same.
                              clickBoletim(tela);
                              EXPECT_EQ(itens(), 3);
                              EXPECT_NEAR(total(tela) - antes, kValorBoletim, 1e-6);
                              EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO")).toInt(), romaneios + 1);
                          },
                          // The second click saved the order again: nothing is left to ask on leaving.
                          [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    }
}

// What an earlier re-invoiced order of the bulletin holds is not re-invoiced again: all of product 1
// (its 12,5 kg in 10 units) and 2 of the 5 units (10 of the 25 kg) of product 16.
TEST_F(Bulletin, AnotherOrderOfTheBulletinTakesWhatIsLeft)
{
    const QString anterior = scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = 'E'")).toString();
    exec(QStringLiteral("INSERT INTO KORVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO)"
                        " VALUES (9901, 800, %1)").arg(anterior));
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO,"
                        " QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO) VALUES (990101, %1, 1, 12.5, 10, 12.5, 'P', 69.90),"
                        " (990116, %1, 16, 2, 2, 10, 'U', 79.50)").arg(anterior));
    newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                          const double antes = total(tela);
                          clickBoletim(tela);
                          EXPECT_EQ(itens(), 2);
                          EXPECT_EQ(doItem(1, "COUNT(*)").toInt(), 0);
                          EXPECT_DOUBLE_EQ(doItem(14, "QUANTIDADE").toDouble(), 3);
                          EXPECT_DOUBLE_EQ(doItem(16, "QUANTIDADE").toDouble(), 3);
                          EXPECT_DOUBLE_EQ(doItem(16, "QUANTIDADE_PESO").toDouble(), 15);
                          EXPECT_NEAR(total(tela) - antes, 930.00 + 3 * 79.50, 1e-6);
                      },
                      [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

// A passed limit, or a failure while the items are written, adds none of them: the database and the
// order's total stay as they were; the command then works once the cause is gone.
TEST_F(Bulletin, ARefusedOrFailingProductUndoesTheWholeCommand)
{
    newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                          const double antes = total(tela);
                          // Product 1 fits the order limit of 1.500,00, product 14 after it does not.
                          exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 1500 WHERE CODIGO_CLIENTE = 160"));
                          clickBoletim(tela, QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
                          EXPECT_EQ(dialogs->messages().back().caption, ".:: Advertência ::.");
                          EXPECT_EQ(itens(), 0);
                          EXPECT_DOUBLE_EQ(total(tela), antes);
                          EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), 0);

                          exec(QStringLiteral("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 50000 WHERE CODIGO_CLIENTE = 160"));
                          exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_ITEM BEFORE INSERT ON ITEM_PEDIDO WHEN NEW.SEQUENCIAL_PRODUTO = 16"
                                              " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
                          dialogs->answer(ui::mrOk);
                          clickBoletim(tela);
                          ASSERT_FALSE(dialogs->messages().empty());
                          EXPECT_TRUE(dialogs->messages().back().text.contains(QLatin1String("falha injetada"))) << dialogs->messages().back().text.toStdString();
                          EXPECT_EQ(itens(), 0) << "products 1 and 14, written before the failure, are undone";
                          EXPECT_EQ(scalar(QStringLiteral("SELECT EXPEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido).toInt(), 0);
                          EXPECT_DOUBLE_EQ(total(tela), antes);
                          EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), 0);

                          exec(QStringLiteral("DROP TRIGGER KORVO_VEN.FALHA_ITEM"));
                          clickBoletim(tela);
                          EXPECT_EQ(itens(), 3);
                          EXPECT_NEAR(total(tela) - antes, kValorBoletim, 1e-6) << "each item's value added once";
                      },
                      [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

// A load that cannot be made undoes the re-invoiced order and says why.
TEST_F(Bulletin, AFailedLoadUndoesTheOrder)
{
    sefazRespondida = true;  // the order is not saved that far
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_ROMANEIO BEFORE INSERT ON ROMANEIO BEGIN SELECT RAISE(ABORT, 'sem veiculo'); END"));
    const int pedidos = orderCount();
    newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                          dialogs->answer(ui::mrOk);
                          clickBoletim(tela);
                          ASSERT_FALSE(dialogs->messages().empty());
                          const QString texto = dialogs->messages().back().text;
                          EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível incluir o pedido. \nProblemas ao Gerar o Romaneio! ")))
                              << texto.toStdString();
                          EXPECT_TRUE(texto.contains(QLatin1String("sem veiculo")));
                          EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Error);
                          EXPECT_EQ(orderCount(), pedidos) << "the order saved for the load is removed again";
                          EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), 0);
                      },
                      [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
}

// The customer's taxpayer situation: blocked refuses; not consulted asks, and only Yes goes on.
TEST_F(Bulletin, TaxpayerSituationOfTheCustomer)
{
    newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) { clickBoletim(tela); }, [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
    ASSERT_FALSE(pedido.isEmpty());
    const double chave = pedido.toDouble();
    // The order as it was before its first re-invoicing (a re-invoiced order is no longer changed),
    // with the customer's taxpayer situation.
    const auto reabre = [&](const char* situacao) {
        exec(QStringLiteral("DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + pedido);
        exec(QStringLiteral("DELETE FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = ") + pedido);
        exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET FECHADO = 0, SITUACAO_SINTEGRA = '%1' WHERE SEQUENCIAL_PEDIDO = %2")
                 .arg(QLatin1String(situacao), pedido));
    };
    reabre("B");
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            ASSERT_TRUE(tela.B_AdicionaItens->isEnabled());
                            dialogs->expect(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."));
                            click(tela.B_AdicionaItens);
                            EXPECT_EQ(itens(), 0);
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) {
                            // An order left without items is reminded of them.
                            dialogs->expect(QStringLiteral("Atenção! É Necessário informar os itens do pedido."));
                            leaveWithoutSaving(tela, false);
                        }});
    reabre("N");
    changeOrder(chave, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                            dialogs->expect(kPergunta, ui::mrNo);
                            click(tela.B_AdicionaItens);
                            EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Confirmation);
                            EXPECT_EQ(itens(), 0);
                            dialogs->expect(kPergunta, ui::mrYes);
                            click(tela.B_AdicionaItens);
                            EXPECT_EQ(itens(), 3);
                            EXPECT_EQ(tela.Lista().MainTable->fieldByName(QStringLiteral("SITUACAO_SINTEGRA"))->asString(), "F");
                        },
                        [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

// "Composição": a product without parts is left alone; a failing part leaves the item; otherwise the
// item gives way to its parts, unpriced, in the item's unit, and its value leaves the order.
TEST_F(Bulletin, CompositionReplacesTheItemByItsPartsAsOneUnit)
{
    newBulletinOrder({[&](TF_DigitacaoPedidoDetalhe& tela) {
                          clickBoletim(tela);
                          ASSERT_EQ(itens(), 3);
                          const double comItens = total(tela);

                          escolheItem(tela, 1);
                          dialogs->expect(QStringLiteral("Este produto não possui composição!"));
                          click(tela.b_Composicao);
                          EXPECT_EQ(itens(), 3);

                          exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_PARTE BEFORE INSERT ON ITEM_PEDIDO WHEN NEW.SEQUENCIAL_PRODUTO = 6"
                                              " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
                          escolheItem(tela, 14);
                          dialogs->answer(ui::mrOk);
                          click(tela.b_Composicao);
                          EXPECT_TRUE(dialogs->messages().back().text.contains(QLatin1String("falha injetada")));
                          EXPECT_EQ(itens(), 3);
                          EXPECT_EQ(doItem(14, "COUNT(*)").toInt(), 1) << "the item stays when a part fails";
                          EXPECT_DOUBLE_EQ(total(tela), comItens);

                          exec(QStringLiteral("DROP TRIGGER KORVO_VEN.FALHA_PARTE"));
                          escolheItem(tela, 14);
                          click(tela.b_Composicao);
                          EXPECT_EQ(doItem(14, "COUNT(*)").toInt(), 0);
                          ASSERT_EQ(doItem(6, "COUNT(*)").toInt(), 1);
                          EXPECT_DOUBLE_EQ(doItem(6, "QUANTIDADE").toDouble(), 0);
                          EXPECT_DOUBLE_EQ(doItem(6, "VALOR_UNITARIO").toDouble(), 0);
                          EXPECT_EQ(doItem(6, "TIPO_UNIDADE_MEDIDA").toString(), "U") << "the unit of the item it replaces";
                          EXPECT_EQ(doItem(6, "MODO_EMBARQUE").toString(), "B");
                          EXPECT_NEAR(total(tela), comItens - 930.00, 1e-6);
                          EXPECT_EQ(tela.Q_Item_Pedido->recordCount(), 3);
                          EXPECT_GE(linhaDoProduto(tela, 6), 0) << "the grid shows the part";
                      },
                      [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
}

} // namespace
} // namespace kw::testing
