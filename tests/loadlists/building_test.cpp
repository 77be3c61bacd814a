// Building load lists on the screens as a clerk does: orders picked with clicks and Ctrl+clicks,
// the buttons clicked, the questions answered; the loading orders read back from the database.
#include "tests/loadlists/LoadListFixture.h"

#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/ui/TNumEdit.h"
#include "shell/LibraryQuery.h"

#include <QApplication>

namespace kw::testing {
namespace {

const QString kNovo = U("Deseja gerar um novo romaneio? ");
const QString kEnviar = U("Deseja enviar o romaneio gerado para expedição ?");
// The question names the load list, so the text can be built only once its number is known.
QString retirar(double numero)
{
    return U("Os pedidos incluídos nesta tela serão retirados do romaneio ") + QString::number(numero) +
           U(", que será excluído se ficar sem pedidos. Confirma?");
}

class BuildingTest : public LoadListTest {
protected:
    // Answers "No" to a new load list and picks the number in the choice dialog with Enter.
    void escolheExistente(double numero)
    {
        // To be called before the click on the add button: that click asks the question, and the
        // No leads to the choice dialog.
        dialogs->expect(kNovo, ui::mrNo);
        // The cast gives null while no modal widget, or another one, is active, so the question
        // box is not taken for the choice dialog.
        whenShownModally([]() -> QWidget* { return qobject_cast<TF_DigitacaoPedidoSelecionaRomaneio*>(QApplication::activeModalWidget()); },
                         [numero] {
                             auto* dialogo = qobject_cast<TF_DigitacaoPedidoSelecionaRomaneio*>(QApplication::activeModalWidget());
                             ASSERT_NE(dialogo, nullptr);
                             typeInto(dialogo->NumEdit1, QString::number(numero));
                             press(QStringLiteral("Enter"));
                         });
    }
    // Closes the screen without sending its load list: No to the sending, Yes to taking its orders off.
    void fechaSemEnviar(TF_AdicionaPedidoRomaneio& tela)
    {
        dialogs->expect(kEnviar, ui::mrNo);
        // The number is read from the screen before close() is called, because the question shows
        // it.
        dialogs->expect(retirar(tela.sequencial_romaneio.toDouble()), ui::mrYes);
        tela.close();
    }
    // The result follows the order of the argument and not the loading order: {1, 3, 2} for a, b,
    // c means that b is loaded last.
    std::vector<int> ordens(const std::vector<double>& pedidos)
    {
        std::vector<int> r;
        for (double p : pedidos)
            r.push_back(ordemDe(p));
        return r;
    }
};

// Follows a new load list from the first add to the close that undoes it, with two separate adds
// to show how numbering continues.
TEST_F(BuildingTest, ANewLoadListIsNumberedByItsGridAndClosingWithNoTakesItAway)
{
    const double a = novoPedido(), b = novoPedido(), c = novoPedido();
    listaPronta();
    // Counted before the screen opens, so the last line can show that no load list was left over.
    const int antes = totalRomaneios();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    // Declared outside the steps because they share it by reference: the second step reads it and
    // the third uses it.
    double numero = 0;
    mostra(tela, {[&] {
                      EXPECT_EQ(pedidosDaGrade(*tela.Q_Pedidos), (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
                      EXPECT_FALSE(tela.b_enviar->isEnabled());
                      // c is clicked before a, yet the next step finds a = 1 and c = 2: the
                      // numbers follow the grid and not the clicks.
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {c, a});
                      dialogs->expect(kNovo, ui::mrYes);
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      numero = romaneioDe(a).toDouble();
                      ASSERT_GT(numero, 0);
                      EXPECT_EQ(romaneioDe(c).toDouble(), numero);
                      EXPECT_EQ(ordens({a, c}), (std::vector<int>{1, 2}));
                      EXPECT_EQ(tela.GroupBox2->title(), U(" Romaneio Número - ") + QString::number(numero));
                      EXPECT_EQ(tela.Label4->text(), U("2"));
                      EXPECT_TRUE(tela.Label5->text().endsWith(U(" KG")));
                      // While orders are on the load list the exit button is off and sending is
                      // on.
                      EXPECT_FALSE(tela.B_Sair->isEnabled());
                      EXPECT_TRUE(tela.b_enviar->isEnabled());
                      // Orders put on the load list leave the upper grid, so b is the only one
                      // still on offer.
                      EXPECT_EQ(pedidosDaGrade(*tela.Q_Pedidos), QStringList{QString::number(b)});
                      // The order added later goes after the others, and the list is numbered again.
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {b});
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // b gets 3 although its key lies between those of a and c, because it came
                      // in with a later add.
                      EXPECT_EQ(ordens({a, b, c}), (std::vector<int>{1, 3, 2}));
                      EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(b)).toString(),
                                U("ADMIN"));
                      saveScreenshot(tela, U("loadlist_screen"));
                      // The two questions come in this order: the offer to send, then, after No,
                      // the warning that the orders will be taken off.
                      dialogs->expect(kEnviar, ui::mrNo);
                      dialogs->expect(retirar(numero), ui::mrYes);
                      tela.close();
                  }});
    for (double p : {a, b, c})
        EXPECT_TRUE(data::isNull(romaneioDe(p)));
    // The load list lost its last order, so it was deleted and the count is back where it began.
    EXPECT_EQ(totalRomaneios(), antes);
}

TEST_F(BuildingTest, AChosenLoadListGrowsAfterItsHighestAndKeepsOtherClerksOrdersWhenLeft)
{
    const double x = novoPedido(), y = novoPedido();
    // Starting at 6 and 7 shows that numbering goes on from the highest loading order and not from
    // the number of orders: a count would have given 3.
    const double numero = romaneioExistente({{x, 6}, {y, 7}});
    const double a = novoPedido(), b = novoPedido(), c = novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    mostra(tela, {[&] {
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {a, b, c});
                      escolheExistente(numero);
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // The screen remembers that the load list was there before it.
                      EXPECT_TRUE(tela.existe_romaneio);
                      EXPECT_EQ(ordens({x, y, a, b, c}), (std::vector<int>{6, 7, 8, 9, 10}));
                      // Two orders that were there and the three just added.
                      EXPECT_EQ(tela.Label4->text(), U("5"));
                      dialogs->expect(kEnviar, ui::mrNo);
                      dialogs->expect(retirar(numero), ui::mrYes);
                      tela.close();
                  }});
    // Only what this screen put on the load list left it; the load list stays with the others.
    EXPECT_EQ(romaneioDe(x).toDouble(), numero);
    EXPECT_EQ(romaneioDe(y).toDouble(), numero);
    for (double p : {a, b, c})
        EXPECT_TRUE(data::isNull(romaneioDe(p)));
    // x and y still hold the load list, so it is not deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toInt(), 1);
}

// Compares two adds on the screen with loading order: a batch onto an existing load list, then one
// onto a new load list. The blocks let each screen have its own tela, the first destroyed before
// the second is made.
TEST_F(BuildingTest, WithLoadingOrderABatchSharesOneNumber)
{
    const double x = novoPedido();
    const double numero = romaneioExistente({{x, 4}});
    const double a = novoPedido(), b = novoPedido(), c = novoPedido();
    const double d = novoPedido(), e = novoPedido(), f = novoPedido();
    listaPronta();
    {
        TF_AdicionaPedidoRomaneio& tela = criaTela(true);
        mostra(tela, {[&] {
                          EXPECT_EQ(tela.windowTitle(), U("-"));
                          seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {a, b, c});
                          escolheExistente(numero);
                          click(tela.b_Adiciona);
                      },
                      [&] {
                          // The highest loading order was 4 and three orders come in: each of them
                          // gets 7, where the simple screen would have given 5, 6 and 7.
                          EXPECT_EQ(ordens({a, b, c}), (std::vector<int>{7, 7, 7}));
                          // The load list cannot be left with a plain exit while it holds orders.
                          EXPECT_FALSE(tela.B_Sair->isEnabled());
                          saveScreenshot(tela, U("loadlist_screen_loading_order"));
                          // The orders come off first, and then the exit button works in the last
                          // step.
                          click(tela.b_Remove_Todos);
                      },
                      [&] { click(tela.B_Sair); }});
    }
    EXPECT_TRUE(data::isNull(romaneioDe(a)));
    {
        TF_AdicionaPedidoRomaneio& tela = criaTela(true);
        mostra(tela, {[&] {
                          // Clicked as f, d, e, but numbered in the grid's order. On a new load
                          // list the orders get 1, 2 and 3 and do not share a number.
                          seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {f, d, e});
                          dialogs->expect(kNovo, ui::mrYes);
                          click(tela.b_Adiciona);
                      },
                      [&] {
                          EXPECT_EQ(ordens({d, e, f}), (std::vector<int>{1, 2, 3}));
                          click(tela.b_Remove_Todos);
                      },
                      [&] { click(tela.B_Sair); }});
    }
}

// The close box and Esc close alike, and undo nothing without saying so: the screen with loading
// order keeps its load list and says why; the other asks whether to send it and, on No, whether to
// take its orders off, where No keeps everything.
TEST_F(BuildingTest, TheCloseBoxAndEscAlikeUndoNothingWithoutSayingSo)
{
    const double a = novoPedido(), b = novoPedido();
    listaPronta();
    const struct {
        bool comOrdem;
        bool esc;
    } casos[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    // The four cases use the same two orders, so each one has to end with both orders free again;
    // the checks at the end of the loop body hold that rule.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.comOrdem ? "with loading order" : "simple") + (c.esc ? ", Esc" : ", close box"));
        TF_AdicionaPedidoRomaneio& tela = criaTela(c.comOrdem);
        // Both ways of closing go through this one function, so the steps below are the same for
        // the close box and for Esc.
        const auto fecha = [&] {
            if (c.esc)
                press(U("Escape"));
            else
                tela.close();
        };
        double numero = 0;
        mostra(tela, {[&] {
                          dialogs->expect(kNovo, ui::mrYes);
                          click(tela.b_Adiciona_Todos);
                      },
                      [&] {
                          numero = romaneioDe(a).toDouble();
                          ASSERT_GT(numero, 0);
                          if (c.comOrdem) {
                              // The screen with loading order only gives this message and asks
                              // nothing.
                              dialogs->expect(U("O romaneio ") + QString::number(numero) +
                                              U(" tem pedidos e ainda não foi enviado: envie-o para a expedição ou retire os pedidos antes de sair."));
                          } else {
                              // No to sending and then No to taking the orders off means stay, so
                              // the close is given up.
                              dialogs->expect(kEnviar, ui::mrNo);
                              dialogs->expect(retirar(numero), ui::mrNo);
                          }
                          fecha();
                      },
                      [&] {
                          // The refused close left the screen open and both orders linked, in the
                          // database as well as in the lower grid.
                          EXPECT_TRUE(tela.isVisible());
                          EXPECT_EQ(romaneioDe(a).toDouble(), numero);
                          EXPECT_EQ(romaneioDe(b).toDouble(), numero);
                          EXPECT_EQ(tela.Q_Pedido_Romaneio->recordCount(), 2);
                          // Leaving: the orders taken off (confirmed where asked), then the close goes.
                          if (c.comOrdem) {
                              // With no orders left on it, this screen closes without a message.
                              click(tela.b_Remove_Todos);
                          } else {
                              // The same two questions as before, but the second is now answered
                              // Yes, which lets the close go through.
                              dialogs->expect(kEnviar, ui::mrNo);
                              dialogs->expect(retirar(numero), ui::mrYes);
                          }
                          fecha();
                      }});
        EXPECT_TRUE(data::isNull(romaneioDe(a)));
        EXPECT_TRUE(data::isNull(romaneioDe(b)));
        // In both kinds of screen the emptied load list is deleted.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toInt(), 0);
    }
}

// Two refusals on one screen: one for what the orders are, one for what happened in the database
// after the grid was filled. After each, nothing from the add may remain.
TEST_F(BuildingTest, AnAddIsWholeOrNothing)
{
    // Two categories with different cost objects on the screen with loading order.
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 'CC2' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2"));
    NovoPedido outraCategoria;
    outraCategoria.categoria = 2;
    // a keeps the default category and b gets category 2, the one just given a cost object.
    const double a = novoPedido(), b = novoPedido(outraCategoria);
    const double c = novoPedido(), d = novoPedido();
    listaPronta();
    const int antes = totalRomaneios();
    TF_AdicionaPedidoRomaneio& tela = criaTela(true);
    mostra(tela, {[&] {
                      // The new load list takes the cost object of the focused order (a: none).
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {b, a});
                      dialogs->expect(kNovo, ui::mrYes);
                      // The message names b, the order that differs, and the add stops there
                      // without offering to go on with a alone.
                      dialogs->expect(U("A categoria do pedido (") + QString::number(b) + U(") não possui o mesmo objeto de custo do romaneio!"));
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // Refused before anything was written: no empty load list left behind.
                      EXPECT_EQ(totalRomaneios(), antes);
                      EXPECT_TRUE(data::isNull(romaneioDe(a)));
                      // Another load list takes order d after the grid was read: the add is refused whole.
                      romaneioExistente({{d, 1}}, "VENDEDOR");
                      // The grid still shows d as free, so it can be selected although another
                      // load list already holds it.
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {c, d});
                      dialogs->expect(kNovo, ui::mrYes);
                      dialogs->expect(U("Operação não Permitida! O Pedido (") + QString::number(d) + U("), já está em outro Romaneio!"));
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // c was free, but it was selected together with d and so stays out too.
                      EXPECT_TRUE(data::isNull(romaneioDe(c)));
                      EXPECT_EQ(totalRomaneios(), antes + 1);  // only the other clerk's
                      // With no load list on the screen there is nothing to send, and the plain
                      // exit closes it.
                      EXPECT_FALSE(tela.b_enviar->isEnabled());
                      click(tela.B_Sair);
                  }});
}

// Takes one load list of three orders through a refused removal, a removal, a move and the removal
// of the rest.
TEST_F(BuildingTest, RemovingRenumbersRefusesInvoicedOrdersAndDeletesAnEmptiedList)
{
    const double a = novoPedido(), b = novoPedido(), c = novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    double numero = 0;
    mostra(tela, {[&] {
                      dialogs->expect(kNovo, ui::mrYes);
                      click(tela.b_Adiciona_Todos);
                  },
                  [&] {
                      numero = romaneioDe(a).toDouble();
                      EXPECT_EQ(ordens({a, b, c}), (std::vector<int>{1, 2, 3}));
                      // The order is marked as invoiced directly in the database while the screen
                      // is open, so the screen has to notice it at the moment of removal.
                      exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = %1").arg(c));
                      // The lower grid, DBGrid2 over Q_Pedido_Romaneio, shows the orders on the
                      // load list.
                      seleciona(*tela.DBGrid2, *tela.Q_Pedido_Romaneio, {a, c});
                      dialogs->expect(U("Operação não Permitida! O Pedido (") + QString::number(c) + U("), está Faturado!"));
                      click(tela.b_Remove);
                  },
                  [&] {
                      // a could have been removed on its own, but one invoiced order in the
                      // selection refuses the whole removal.
                      EXPECT_EQ(romaneioDe(a).toDouble(), numero);
                      // Put back so that the later removals are not refused because of c.
                      exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = %1").arg(c));
                      seleciona(*tela.DBGrid2, *tela.Q_Pedido_Romaneio, {a});
                      click(tela.b_Remove);
                  },
                  [&] {
                      EXPECT_TRUE(data::isNull(romaneioDe(a)));
                      // The gap left by a is closed: b goes from 2 to 1 and c from 3 to 2.
                      EXPECT_EQ(ordens({b, c}), (std::vector<int>{1, 2}));
                      // Down and up along the truck; the moved order stays the current one.
                      clickCell(tela.DBGrid2->tree(), 0, 1);
                      // The row clicked is 0, which is b; moving it down swaps its number with
                      // that of c.
                      click(tela.b_Desce);
                  },
                  [&] {
                      EXPECT_EQ(ordens({b, c}), (std::vector<int>{2, 1}));
                      EXPECT_EQ(tela.Q_Pedido_Romaneio->fieldByName(U("SEQUENCIAL_PEDIDO"))->asFloat(), b);
                      // b is now the last one, so it cannot go further down.
                      EXPECT_FALSE(tela.b_Desce->isEnabled());
                      click(tela.b_Remove_Todos);
                  },
                  [&] {
                      EXPECT_TRUE(data::isNull(romaneioDe(b)));
                      // Removing the last orders deletes the load list, and the screen goes back
                      // to its initial title with the exit button on.
                      EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toInt(), 0);
                      EXPECT_EQ(tela.GroupBox2->title(), U("Romaneio"));
                      EXPECT_TRUE(tela.B_Sair->isEnabled());
                      click(tela.B_Sair);
                  }});
}

TEST_F(BuildingTest, AnOverdueCustomerLeftOutIsNotLinkedTheOthersAre)
{
    // Turns on the check for customers with overdue titles, which the question below depends on.
    exec(U("UPDATE KORVO_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1"));
    // One title of customer 161, ten days past due and with no payment recorded here.
    exec(U("INSERT INTO KORVO_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, CODIGO_EMPRESA_LOCAL, "
           "ID_ESPECIE_COBRANCA) VALUES (1, 161, 'T1', TRUNC(SYSDATE) - 10, 500, 1, 1)"));
    NovoPedido devedor;
    devedor.cliente = 161;
    const double a = novoPedido(), b = novoPedido(devedor);
    listaPronta();
    // Taken from the server's date, as the title's due date is, so the expected text does not
    // depend on the clock of the machine running the test.
    const QString vencido = serverToday().addDays(-10).toString(U("dd/MM/yyyy"));
    const QString razao = scalar(U("SELECT RAZAO_SOCIAL FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 161")).toString();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    mostra(tela, {[&] {
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {a, b});
                      dialogs->expect(kNovo, ui::mrYes);
                      // No leaves out just the order of this customer, and the add goes on with
                      // the others.
                      dialogs->expect(U("O cliente \"161 - ") + razao + U("\" possui título vencido desde ") + vencido +
                                         U(". Confirma a inclusão deste pedido no Romaneio?"),
                                     ui::mrNo);
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      EXPECT_GT(romaneioDe(a).toDouble(), 0);
                      EXPECT_TRUE(data::isNull(romaneioDe(b)));
                      // The order left out stays on offer in the upper grid.
                      EXPECT_EQ(pedidosDaGrade(*tela.Q_Pedidos), QStringList{QString::number(b)});
                      fechaSemEnviar(tela);
                  }});
}

// Covers two rules that keep orders apart: an integrated load list is closed to a user without
// permission, and a Marchant order shares its load list with no other order.
TEST_F(BuildingTest, AMarchantOrderTravelsAloneAndAnIntegratedLoadListIsLocked)
{
    NovoPedido marchant;
    // Customer 162 and agent 90 belong to the same entity, as set up by the fixture.
    marchant.cliente = 162;
    marchant.agente = 90;
    const double m = novoPedido(marchant), a = novoPedido(), b = novoPedido();
    // The inner call creates the one order that this load list holds, so the insert below makes a
    // single row and its fixed key 901 is used once.
    const double integrado = romaneioExistente({{novoPedido(), 1}});
    exec(QStringLiteral("INSERT INTO KORVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) "
                        "SELECT 901, SEQUENCIAL_PEDIDO, 'E' FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = %1")
             .arg(integrado));
    exec(U("UPDATE KORVO_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 2"));
    // Applies to all employees, so it does not matter which one the user is.
    exec(U("UPDATE KORVO_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 0"));
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    mostra(tela, {[&] {
                      // A load list already passed to a routing system takes no more orders.
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {a});
                      // The refusal can come only after the choice, when the screen knows which
                      // load list is meant.
                      escolheExistente(integrado);
                      dialogs->expect(U("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
                                        "Roteirizador Visilog! Verifique!"));
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      EXPECT_TRUE(data::isNull(romaneioDe(a)));
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {m, a, b});
                      // The notice names just the Marchant order. The add then continues with a
                      // and b, which is why the question about a new load list follows.
                      dialogs->expect(U(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: ") +
                                      QString::number(m) + U(", não serão incluidos no romaneio!"));
                      dialogs->expect(kNovo, ui::mrYes);
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      EXPECT_TRUE(data::isNull(romaneioDe(m)));
                      EXPECT_GT(romaneioDe(a).toDouble(), 0);
                      EXPECT_EQ(romaneioDe(b).toDouble(), romaneioDe(a).toDouble());
                      // Takes a and b off again, so that a is free to be tried in the second
                      // screen.
                      fechaSemEnviar(tela);
                  }});
    // Alone, the Marchant order gets a load list of its own.
    TF_AdicionaPedidoRomaneio& outra = criaTela(false);
    mostra(outra, {[&] {
                       seleciona(*outra.DBGrid1, *outra.Q_Pedidos, {m});
                       dialogs->expect(kNovo, ui::mrYes);
                       click(outra.b_Adiciona);
                   },
                   [&] {
                       EXPECT_GT(romaneioDe(m).toDouble(), 0);
                       // Nothing more goes onto a load list holding a Marchant order.
                       seleciona(*outra.DBGrid1, *outra.Q_Pedidos, {a});
                       // The order is now reversed: the Marchant order is on the load list and an
                       // ordinary one tries to join it.
                       dialogs->expect(U("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "));
                       click(outra.b_Adiciona);
                   },
                   [&] {
                       EXPECT_TRUE(data::isNull(romaneioDe(a)));
                       fechaSemEnviar(outra);
                   }});
}

TEST_F(BuildingTest, RemovingAllWithLoadingOrderLeavesTheOrdersWithProductionBatches)
{
    const double a = novoPedido(), b = novoPedido();
    const double numero = romaneioExistente({{a, 1}, {b, 2}});
    // b has a single item, so this inserts one row and the fixed key is used once.
    exec(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) "
                        "SELECT 901, SEQUENCIAL_ITEM_PEDIDO, 1 FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
             .arg(b));
    const double c = novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(true);
    mostra(tela, {[&] {
                      // Adding c is how the screen gets to work on the existing load list, with a
                      // and b already on it.
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {c});
                      escolheExistente(numero);
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // The current order's batches decide the remove buttons.
                      clickCell(tela.DBGrid2->tree(), 1, 1);
                      // Row 1 is b, the order with a production batch, so it cannot be removed.
                      EXPECT_FALSE(tela.b_Remove->isEnabled());
                      clickCell(tela.DBGrid2->tree(), 0, 1);
                      // Row 0 is a, which has no batch, so removing all is offered again.
                      EXPECT_TRUE(tela.b_Remove_Todos->isEnabled());
                      click(tela.b_Remove_Todos);
                  },
                  [&] {
                      // a goes too, although this screen did not add it. That differs from closing
                      // the simple screen, which takes off only the orders the screen itself put
                      // there.
                      EXPECT_TRUE(data::isNull(romaneioDe(a)));
                      EXPECT_TRUE(data::isNull(romaneioDe(c)));
                      // b keeps the load list in existence, yet the screen lets go of it: the
                      // title is reset and the exit button is on.
                      EXPECT_EQ(romaneioDe(b).toDouble(), numero);
                      EXPECT_EQ(tela.GroupBox2->title(), U("Romaneio"));
                      EXPECT_TRUE(tela.B_Sair->isEnabled());
                      click(tela.B_Sair);
                  }});
}

TEST_F(BuildingTest, ABatchOfMoreThanAThousandOrders)
{
    // One transaction around the inserts, so that over two thousand rows are committed once and
    // not one by one.
    libraryDatabase().startTransaction();
    for (int i = 0; i < 1005; ++i)
        novoPedido();
    libraryDatabase().commit();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    mostra(tela, {[&] {
                      dialogs->expect(kNovo, ui::mrYes);
                      click(tela.b_Adiciona_Todos);
                  },
                  [&] {
                      // All of them went onto the load list in one click.
                      EXPECT_EQ(tela.Label4->text(), U("1005"));
                      // The highest number equals the number of orders. The range is that of the
                      // fixture's keys: 900001 to 900001 + 1004 = 901005.
                      EXPECT_EQ(scalar(U("SELECT MAX(ORDEM_CARREGAMENTO) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 900001 AND 901005")).toInt(), 1005);
                      fechaSemEnviar(tela);
                  }});
    // Closing has to take the whole batch off again, so not one order in the range may still have
    // a load list.
    EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL AND SEQUENCIAL_PEDIDO BETWEEN 900001 AND 901005")).toInt(), 0);
}

} // namespace
} // namespace kw::testing
