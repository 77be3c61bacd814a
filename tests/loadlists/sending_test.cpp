// Sending a load list to shipping, the taxpayer check of its customers with the release login, the
// choice of an existing load list, and what a load list must be to be chosen.
#include "tests/loadlists/LoadListFixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "loadlists/DadosRomaneio.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "loadlists/U_ExpedicaoLogin.h"
#include "platform/ui/TNumEdit.h"
#include "shell/LibraryQuery.h"
#include "tests/support/FakeHttpServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>

namespace kw::testing {
namespace {

// The questions are kept to the letter, trailing blank included, because the tests script their
// answers by these texts.
const QString kNovo = U("Deseja gerar um novo romaneio? ");
const QString kEnviar = U("Deseja enviar o romaneio gerado para expedição ?");
// %1 takes the load list's number, which is known only once the list is built, so the tests fill
// it in inside their steps.
const QString kRetirar = U("Os pedidos incluídos nesta tela serão retirados do romaneio %1, que será excluído se ficar sem pedidos. Confirma?");
const QString kNaoConsultados = U("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?");
// One path serves both to register the fake registry's answer and to count the requests that
// reached it; the two must agree or the counts say nothing.
const QByteArray kConsulta = "/ManagerAPIWeb/nfe/conscad";

// Fixture for sending a load list and for its taxpayer check. A test either replaces the registry
// query with a function of its own or lets the dialog's client talk to a local server through
// usaRegistro. Dialogs are modal and block the call that opens them, so answers and reading steps
// are arranged first and the click or check comes last. The helpers find the check dialog through
// the global F_ExpedicaoNovoConsultaClienteSefaz, which therefore has to point to the dialog in
// use.
class SendingTest : public LoadListTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, so the update below acts on the data it leaves. A test
        // that wants the check turns it on again for category 1.
        LoadListTest::SetUp();
        // No category asks for the taxpayer check unless a test says so.
        exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0"));
    }
    // Builds a new load list of the orders (all of the grid) on the screen; its number.
    double monta(TF_AdicionaPedidoRomaneio& tela)
    {
        // The answer is scripted before the click, since the question comes up while the click is
        // still being handled. Without a load list the number's text is empty and the result is 0.
        dialogs->expect(kNovo, ui::mrYes);
        click(tela.b_Adiciona_Todos);
        return tela.sequencial_romaneio.toDouble();
    }
    static int expedido(double numero)
    {
        // A NULL flag also reads as 0, because a null variant converts to 0.
        return scalar(QStringLiteral("SELECT EXPEDIDO FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toInt();
    }
    static QString situacaoSefaz(double pedido)
    {
        // NULL comes back as an empty string, which is how the tests recognise an order the check
        // left untouched.
        return scalar(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toString();
    }
    // Reads the check dialog's table once it shows and closes it with Esc.
    void leConsulta(QString& tabela)
    {
        // This just arranges the reading and returns; the steps run later, inside the dialog's own
        // loop. `tabela` is held by reference and must outlive the dialog. The dialog is looked up
        // by a function because it does not exist yet when the helper is called.
        whenShownModally([] { return static_cast<QWidget*>(F_ExpedicaoNovoConsultaClienteSefaz.data()); },
                         [&tabela] {
                             // The dialog is visible before its table is written, so reading at
                             // once could give an empty text.
                             waitFor([] { return !F_ExpedicaoNovoConsultaClienteSefaz->RichEdit1->toPlainText().isEmpty(); }, "the check's table");
                             // The text is copied out before Esc, as the dialog may be gone once
                             // the modal call returns.
                             tabela = F_ExpedicaoNovoConsultaClienteSefaz->RichEdit1->toPlainText();
                             saveScreenshot(*F_ExpedicaoNovoConsultaClienteSefaz, U("loadlist_taxpayer_check"));
                             press(U("Escape"));
                         });
    }
    // The registry is the test's https peer, and the load list's deadline this many seconds (null: the default).
    void usaRegistro(const FakeHttpServer& registro, const char* prazoSegundos)
    {
        // Only category 1 is switched on; the other categories keep the 0 from SetUp.
        exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
        // The port is the one the fake server was given, so the server has to be running before
        // this helper is called.
        exec(U("UPDATE KORVO_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, EDOC_GRUPO = 'G', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'x'")
                 .arg(registro.port()));
        // The client is pointed to the fake server's certificate through the environment. That
        // setting belongs to the whole process, not to the test, which is why TearDown removes it.
        qputenv("KORVO_CA_FILE", registro.certificateFile().toUtf8());
        // The value is text in the Brazilian form, with a decimal comma: "1,5" is one and a half
        // seconds. With null the variable stays unset and the default deadline applies.
        if (prazoSegundos)
            qputenv("KORVO_SEFAZ_DEADLINE", prazoSegundos);
    }
    void TearDown() override
    {
        // Left in place, these variables would reach the tests that run later in the same process.
        // Unsetting one that was not set does no harm, so the tests without a fake registry need
        // no special case.
        qunsetenv("KORVO_CA_FILE");
        qunsetenv("KORVO_SEFAZ_DEADLINE");
        LoadListTest::TearDown();
    }
    // Runs the step once the check dialog shows.
    static void quandoMostrada(std::function<void()> passo)
    {
        // Same lookup as in leConsulta, but the step is the caller's and nothing is waited for or
        // closed here: the step has to see to it that the dialog ends.
        whenShownModally([] { return static_cast<QWidget*>(F_ExpedicaoNovoConsultaClienteSefaz.data()); }, std::move(passo));
    }
    // Runs the step once the condition holds, looking again on a timer: the check waits for the registry
    // inside the dialog, and a wait of the test's own would hold it there.
    static void quando(std::function<bool()> condicao, std::function<void()> passo)
    {
        // The condition is tried at once, and if it already holds the step runs before this call
        // returns. Otherwise a single shot of 20 ms calls the function again, leaving the event
        // loop free in between. What the two functions capture by reference must stay alive until
        // the step has run.
        if (!condicao()) {
            // The lambda is mutable because it moves both functions on to the next round; a const
            // one would have to copy them each time.
            QTimer::singleShot(20, qApp, [condicao = std::move(condicao), passo = std::move(passo)]() mutable { quando(std::move(condicao), std::move(passo)); });
            return;
        }
        passo();
    }
    // Runs the load list's taxpayer check on its own dialog, as the sending does; the table the dialog
    // shows is read into `tabela`.
    ui::FormPtr<TF_ExpedicaoNovoConsultaClienteSefaz> consultaRomaneio(double numero, QString& tabela)
    {
        // The reader is arranged first because the check below returns only after its dialog is
        // closed, and the reader is what closes it.
        leConsulta(tabela);
        ui::FormPtr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(ui::Form::create<TF_ExpedicaoNovoConsultaClienteSefaz>(list.get()));
        // The reader looks for the dialog through this global, so it must be set before the check
        // starts.
        F_ExpedicaoNovoConsultaClienteSefaz = consulta.get();
        consulta->gerenciaConsultaClienteSefaz(numero);
        // Ownership goes to the caller, who keeps the closed dialog to read its results, such as
        // `bloqueado` and `qtdeNaoConsultado`.
        return consulta;
    }
};

// Sends the same three orders twice, first from the simple screen and then from the one with
// loading order. The company setting is on in both rounds, yet just the simple screen turns 1, 2,
// 3 into 3, 2, 1. Both rounds also check what the screen shows and clears after a sending.
TEST_F(SendingTest, SendingReversesTheLoadingOrderOnlyWhereTheCompanyDeliversInReverse)
{
    exec(U("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1"));
    NovoPedido pesado;
    // Three orders of 1000 units must add up to the 3.000,000 KG expected below; a total in the
    // thousands shows both the dot for thousands and the comma for decimals.
    pesado.quantidade = 1000;
    const double a = novoPedido(pesado), b = novoPedido(pesado), c = novoPedido(pesado);
    listaPronta();
    for (bool comOrdem : {false, true}) {
        SCOPED_TRACE(comOrdem ? "with loading order" : "simple");
        // The first round left the orders on a load list that was sent. They are taken off it and
        // their loading order is set back to 0, so the second round can build a new list from
        // them.
        if (comOrdem)
            exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 WHERE SEQUENCIAL_PEDIDO IN (%1, %2, %3)")
                     .arg(a)
                     .arg(b)
                     .arg(c));
        TF_AdicionaPedidoRomaneio& tela = criaTela(comOrdem);
        double numero = 0;
        // The two steps share `numero` by reference: the first sets it when the list is built, the
        // second uses it to look the list up.
        mostra(tela, {[&] {
                          numero = monta(tela);
                          // The load list's totals, the weight the Brazilian way.
                          EXPECT_EQ(tela.Label4->text(), U("3"));
                          EXPECT_EQ(tela.Label5->text(), U("3.000,000 KG"));
                          // The apostrophe is deliberate: the note must reach the table unchanged
                          // although a quote ends a string in SQL. The next step reads it back.
                          typeInto(tela.Edit1, U("DOCA 3 - D'AGUA"));
                          // The clerk is told the load list went; its totals stay in sight.
                          dialogs->expect(U("Romaneio ") + QString::number(numero) + U(" enviado para a expedição."));
                          // The message is scripted just before this click because its text
                          // contains the new list's number.
                          click(tela.b_enviar);
                      },
                      [&] {
                          EXPECT_EQ(tela.Label4->text(), U("3"));
                          EXPECT_EQ(tela.Label5->text(), U("3.000,000 KG"));
                          EXPECT_EQ(expedido(numero), 1);
                          EXPECT_EQ(scalar(QStringLiteral("SELECT OBSERVACOES FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toString(),
                                    U("DOCA 3 - D'AGUA"));
                          const std::vector<int> ordens{ordemDe(a), ordemDe(b), ordemDe(c)};
                          // A reversal of n orders turns position p into n + 1 - p: with three, 1
                          // becomes 3, 2 stays and 3 becomes 1.
                          const std::vector<int> esperadas = comOrdem ? std::vector<int>{1, 2, 3} : std::vector<int>{3, 2, 1};
                          EXPECT_EQ(ordens, esperadas);
                          // After a sending the screen lets go of the list: the note is emptied,
                          // sending is disabled and the box title is plain again, while the two
                          // totals above stay.
                          EXPECT_TRUE(tela.Edit1->text().isEmpty());
                          EXPECT_FALSE(tela.b_enviar->isEnabled());
                          EXPECT_EQ(tela.GroupBox2->title(), U("Romaneio"));
                          click(tela.B_Sair);
                      }});
    }
}

// Two separate screens. The first finds its list already marked as sent and must leave the loading
// order alone; the second sends while a transaction is open on the connection and must not end it.
TEST_F(SendingTest, ALoadListSentMeanwhileIsNotReversedAgainAndSendingCommitsNothingElse)
{
    exec(U("UPDATE KORVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1"));
    const double a = novoPedido(), b = novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    double numero = 0;
    mostra(tela, {[&] {
                      numero = monta(tela);
                      // Shipping got the load list from another screen (reversed there once).
                      exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero));
                      // The flag was changed behind the screen's back, so this refusal shows that
                      // the sending reads the stored state and does not rely on what the screen
                      // remembers.
                      dialogs->expect(U("Atenção! O Romaneio (") + QString::number(numero) + U(") já foi enviado para a Expedição."));
                      click(tela.b_enviar);
                  },
                  [&] {
                      // The orders are still 1 and 2. With the company setting on, a reversal at
                      // this click would have left 2 and 1.
                      EXPECT_EQ(ordemDe(a), 1);
                      EXPECT_EQ(ordemDe(b), 2);
                      EXPECT_TRUE(tela.B_Sair->isEnabled());
                      click(tela.B_Sair);
                  }});

    // A transaction open on the connection keeps its own work pending through a sending.
    const double c = novoPedido();
    TF_AdicionaPedidoRomaneio& outra = criaTela(false);
    mostra(outra, {[&] {
                       numero = monta(outra);
                       // The transaction starts after the list is built, so the list itself is
                       // outside it and a rollback does not undo it.
                       libraryDatabase().startTransaction();
                       // An unrelated row that serves as a marker: if the sending committed the
                       // connection's work, the row would survive the rollback in the next step.
                       exec(U("INSERT INTO KORVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (991, 'PENDENTE')"));
                       dialogs->expect(U("Romaneio ") + QString::number(numero) + U(" enviado para a expedição."));
                       click(outra.b_enviar);
                   },
                   [&] {
                       // Checked before the rollback: the transaction must still be open, so the
                       // sending neither committed nor rolled it back.
                       EXPECT_TRUE(libraryDatabase().inTransaction());
                       libraryDatabase().rollback();
                       EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO_VEN.SECAO_COMERCIAL WHERE ID_SECAO_COMERCIAL = 991")).toInt(), 0);
                       click(outra.B_Sair);
                   }});
    // The order keeps its load list after the rollback, because the link was written before the
    // transaction began.
    EXPECT_GT(romaneioDe(c).toDouble(), 0);
}

// One load list holds an order for each kind of outcome: five registry answers, one person and one
// customer blocked earlier. The registry is replaced by a function, so the test sees both how
// often it is asked and what each answer does to the order, the table, the occurrences and the
// blocks.
TEST_F(SendingTest, TheTaxpayerCheckOfEachCustomer)
{
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    // Customer 163 becomes a person and 164 gets an earlier block of type B; both are decided
    // without asking the registry.
    exec(U("UPDATE KORVO_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 163"));
    exec(U("INSERT INTO KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO) "
           "VALUES (901, SYSDATE - 1, 'ANTES', 'B', 164, 'ADMIN', 7)"));
    // The registry's answer by customer (through its registration number).
    const std::map<int, int> respostas{{160, 0}, {161, -1}, {162, 9}, {165, 1}, {166, 2}};
    std::map<QString, int> porCgc;
    // The query receives a registration number and no customer code, so the answers are keyed
    // again by the CGC stored for each customer.
    for (const auto& [cliente, resultado] : respostas)
        porCgc[scalar(QStringLiteral("SELECT CGC FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1").arg(cliente)).toString()] = resultado;
    int consultas = 0;
    ConsultaCadastroSefaz() = [&](const QString& cgc, const QString&, double) {
        ++consultas;
        // at() throws for a number that is not in the map. Customers 163 and 164 are left out, so
        // a query for either breaks the test instead of passing unseen.
        return RespostaSefaz{porCgc.at(cgc), QStringLiteral("<retConsCad/>"), QString()};
    };
    struct Case {
        int cliente;
        const char* situacao;  // the order's taxpayer situation afterwards (empty: untouched)
        const char* linha;     // the end of its line in the table
        int ocorrencias;
    };
    // Answer 0 gives HABILITADO, -1 ISENTO and 2 "UF sem Webservice", and all three leave the
    // order at H. Answer 1 blocks the customer and 9 counts as not checked. The last column is 1
    // exactly where a query was made.
    const Case cases[] = {
        {160, "H", " HABILITADO      |     NÃO    |", 1},
        {161, "H", " ISENTO          |     NÃO    |", 1},
        {162, "N", " NAO CONSULTADO  |     NÃO    |", 1},
        {163, "H", " HABILITADO      |     NÃO    |", 0},   // a person: no query
        {164, "", " NAO CONSULTADO  |     SIM    |", 0},    // blocked before: no query
        {165, "B", " BLOQUEADO       |     SIM    |", 1},
        {166, "H", "UF sem Webservice|     NÃO    |", 1},
    };
    // The orders are created in the sequence of the cases, so pedidos[i] belongs to cases[i] in
    // the loop below.
    std::vector<double> pedidos;
    for (const Case& c : cases) {
        NovoPedido p;
        p.cliente = c.cliente;
        pedidos.push_back(novoPedido(p));
    }
    std::vector<std::pair<double, int>> lista;
    for (double p : pedidos)
        lista.push_back({p, 1});
    const double numero = romaneioExistente(lista);
    listaPronta();

    QString tabela;
    const auto consulta = consultaRomaneio(numero, tabela);

    // Seven customers less the person and the one already blocked leave five queries.
    EXPECT_EQ(consultas, 5);
    EXPECT_TRUE(consulta->bloqueado);
    // Only 162 counts. The line of 164 also reads NAO CONSULTADO, but that customer was skipped
    // for being blocked, not for want of an answer.
    EXPECT_EQ(consulta->qtdeNaoConsultado, 1);
    // Both the earlier block and the new one are reported, with a carriage return after each code.
    EXPECT_EQ(consulta->sMsg, U("164\r165\r"));
    const QStringList linhas = tabela.split(QLatin1Char('\n'));
    // An assertion that ends the test, because the lines are indexed below. Three heading lines,
    // seven customers and one closing line make 11, so the first customer is at index 3.
    ASSERT_EQ(linhas.size(), 3 + 7 + 1);
    EXPECT_EQ(linhas[1], U("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.cliente);
        EXPECT_EQ(situacaoSefaz(pedidos[i]), U(c.situacao));
        const QString linha = linhas[static_cast<int>(i) + 3];
        // Order and customer are right-aligned to 8 characters, so 160 appears as five blanks and
        // the code. The order number is a double and is cast so that it prints as a whole number.
        EXPECT_TRUE(linha.startsWith(QStringLiteral("|%1|%2-").arg(static_cast<qint64>(pedidos[i]), 8).arg(c.cliente, 8))) << linha.toStdString();
        EXPECT_TRUE(linha.endsWith(U(c.linha))) << linha.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = %1 AND TIPO_CONSULTA = 'Z'").arg(c.cliente))
                      .toInt(),
                  c.ocorrencias);
    }
    // Answer 1 does more than mark the order: it writes a block for the customer, whose latest
    // block type then reads B. Customer 160, without a block, reads N.
    EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = 165 AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'")).toInt(), 1);
    EXPECT_EQ(TF_ExpedicaoNovoConsultaClienteSefaz::TipoUltimoBloqueioCliente(165), U("B"));
    EXPECT_EQ(TF_ExpedicaoNovoConsultaClienteSefaz::TipoUltimoBloqueioCliente(160), U("N"));
}

// Here the query is not replaced, so the dialog's real client runs and has to turn a connection
// error into "not checked" rather than a block.
TEST_F(SendingTest, TheDialogsOwnRegistryClientReportsAnUnreachableServiceAsNotChecked)
{
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // at once and the test does not wait for a time limit.
    exec(U("UPDATE KORVO_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = 1"));
    const double pedido = novoPedido();
    const double numero = romaneioExistente({{pedido, 1}});
    listaPronta();
    QString tabela;
    const auto consulta = consultaRomaneio(numero, tabela);
    EXPECT_FALSE(consulta->bloqueado);
    EXPECT_EQ(consulta->qtdeNaoConsultado, 1);
    EXPECT_EQ(situacaoSefaz(pedido), U("N"));
    EXPECT_TRUE(tabela.contains(U(" NAO CONSULTADO  |     NÃO    |"))) << tabela.toStdString();
    // The occurrence keeps why: here the service refused the connection.
    const QString historico = scalar(U("SELECT HISTORICO FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 160")).toString();
    // Just the start is compared, as far as the refused connection; what follows in the stored
    // text may vary.
    EXPECT_TRUE(historico.startsWith(U("Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet. "
                                       "Motivo: O servidor 127.0.0.1:1 recusou a conexão")))
        << historico.toStdString();
}

// A registry that hangs holds the sending of a 25-order load list no longer than the load list's one
// deadline: the first query waits it out, the others are not sent, every order is "not checked" with
// the reason, and the clerk is asked whether to release the load list.
TEST_F(SendingTest, AHungRegistryEndsWithinTheLoadListsDeadline)
{
    FakeHttpServer registro(U("127.0.0.1"));
    // A delay of 60 s is longer than the limits at play here, so the wait can end only because the
    // client gives up.
    registro.on(kConsulta, FakeAnswer::text(200, "<cStat>111</cStat>").delayedBy(60000));
    usaRegistro(registro, "1,5");
    std::vector<double> pedidos;
    for (int i = 0; i < 25; ++i)
        pedidos.push_back(novoPedido());
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    double numero = 0;
    qint64 duracao = 0;
    QString progresso;
    QElapsedTimer relogio;
    // The sending is run from the real screen, so the check dialog opens inside the click on
    // b_enviar and is watched from there by the nested steps.
    mostra(tela, {[&] {
                      numero = monta(tela);
                      quandoMostrada([&] {
                          // Esc would cancel a check still running, so the step waits until the
                          // check has ended by itself; the time is taken before the screenshot so
                          // as not to include it.
                          quando([] { return !F_ExpedicaoNovoConsultaClienteSefaz->consultando(); }, [&] {
                              duracao = relogio.elapsed();
                              progresso = F_ExpedicaoNovoConsultaClienteSefaz->lblProgresso->text();
                              saveScreenshot(*F_ExpedicaoNovoConsultaClienteSefaz, U("loadlist_taxpayer_deadline"));
                              press(U("Escape"));
                          });
                      });
                      // This question follows the check dialog but has to be scripted before the
                      // click that leads to both.
                      dialogs->expect(kNaoConsultados, ui::mrNo);
                      // Started right before the click, so the time covers the whole check and not
                      // the building of the list.
                      relogio.start();
                      click(tela.b_enviar);
                  },
                  [&] {
                      // Not released: the load list stays unsent, and leaving with No drops it.
                      EXPECT_EQ(expedido(numero), 0);
                      // Closing with an unsent list asks twice: No to sending leads to the
                      // question about taking the orders off the list, and Yes there drops it.
                      dialogs->expect(kEnviar, ui::mrNo);
                      dialogs->expect(kRetirar.arg(QString::number(numero)), ui::mrYes);
                      tela.close();
                  }});
    // The load list's deadline ended the wait: not the 12 s of one query, let alone 12 s a customer.
    EXPECT_GE(duracao, 1400);
    EXPECT_LT(duracao, 12000);
    // One request for 25 orders: once the deadline is used up the remaining queries are not sent,
    // so the wait does not grow with the list.
    EXPECT_EQ(registro.requestCount(kConsulta), 1);
    EXPECT_EQ(progresso, U("Romaneio %1: 25 pedido(s) não consultado(s) na Sefaz. Motivo: tempo limite de 1,5 s das consultas esgotado").arg(numero));
    for (double p : pedidos)
        EXPECT_EQ(situacaoSefaz(p), U("N")) << p;
    // The order that waited and the 24 that were not asked share this part of the reason, so one
    // pattern finds all 25 occurrences.
    EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE HISTORICO LIKE '%Motivo: %tempo limite de 1,5 s%'")).toInt(), 25);
    // An answer left over would mean that an expected question did not come up.
    EXPECT_TRUE(dialogs->unusedScript().isEmpty()) << dialogs->unusedScript().toStdString();
}

// Esc while the registry is asked stops the check at once and closes the dialog: the customers
// answered before keep their answer (and the one-day cache), the rest are "not checked".
TEST_F(SendingTest, EscWhileTheRegistryIsAskedStopsTheCheck)
{
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    // The request carries the registration number as bare digits, so the stored CGC is stripped in
    // the same way before the two are compared.
    const QString primeiro = scalar(U("SELECT KORVO.SO_NUMERO(CGC) FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 160")).toString();
    FakeHttpServer registro(U("127.0.0.1"));
    // The first customer is answered at once and the others after 60 s. That holds the check at
    // the second customer, with one answer already in. The std::function is spelled out because
    // on() also takes a fixed answer.
    registro.on(kConsulta, std::function<FakeAnswer(const FakeRequest&)>([primeiro](const FakeRequest& r) {
                    if (r.query(U("CNPJConsCad")) == primeiro)
                        return FakeAnswer::text(200, "<retConsCad><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><cSit>1</cSit></infCad></retConsCad>");
                    return FakeAnswer::text(200, "<cStat>111</cStat>").delayedBy(60000);
                }));
    // Null keeps the default deadline, so that Esc and not a short limit ends the wait.
    usaRegistro(registro, nullptr);
    std::vector<double> pedidos;
    for (int cliente : {160, 161, 162}) {
        NovoPedido p;
        p.cliente = cliente;
        pedidos.push_back(novoPedido(p));
    }
    // Loading orders 1, 2 and 3 fix the sequence of the check: 160 is answered, 161 is being asked
    // when Esc comes, 162 is still to come.
    const double numero = romaneioExistente({{pedidos[0], 1}, {pedidos[1], 2}, {pedidos[2], 3}});
    listaPronta();
    QString progresso;
    qint64 noEsc = 0;
    QElapsedTimer relogio;
    // The clerk presses Esc while the second customer's answer is awaited.
    quando([&] { return F_ExpedicaoNovoConsultaClienteSefaz && F_ExpedicaoNovoConsultaClienteSefaz->consultando() && registro.requestCount(kConsulta) == 2; },
           [&] {
               // The progress text is read while the second query is pending; after Esc the dialog
               // closes and the text would no longer show this moment.
               progresso = F_ExpedicaoNovoConsultaClienteSefaz->lblProgresso->text();
               saveScreenshot(*F_ExpedicaoNovoConsultaClienteSefaz, U("loadlist_taxpayer_checking"));
               // Taken after the screenshot and right before the key, so the time measured below
               // is just how long the check needs to stop.
               noEsc = relogio.elapsed();
               press(U("Escape"));
           });
    relogio.start();
    // The dialog is run directly and not through consultaRomaneio, whose reader waits for the
    // finished table before it presses Esc.
    ui::FormPtr<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(ui::Form::create<TF_ExpedicaoNovoConsultaClienteSefaz>(list.get()));
    F_ExpedicaoNovoConsultaClienteSefaz = consulta.get();
    // Returns once the dialog has closed; the polling arranged above runs inside this call.
    consulta->gerenciaConsultaClienteSefaz(numero);
    // Stopped while the answer was awaited: neither the 12 s of one query nor the load list's 30 s ran out.
    EXPECT_LT(relogio.elapsed() - noEsc, 12000);
    EXPECT_FALSE(consulta->isVisible());
    EXPECT_EQ(progresso, U("Consultando o Romaneio... %1: cliente 161 - %2 (2 de 3)")
                             .arg(numero)
                             .arg(scalar(U("SELECT NOME_FANTAZIA FROM KORVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 161")).toString()));
    // The interrupted customer and the one not reached both count as not checked; the first keeps
    // its answer.
    EXPECT_EQ(consulta->qtdeNaoConsultado, 2);
    EXPECT_EQ(registro.requestCount(kConsulta), 2) << "the third customer was not asked";
    EXPECT_EQ(situacaoSefaz(pedidos[0]), U("H"));
    EXPECT_EQ(situacaoSefaz(pedidos[1]), U("N"));
    EXPECT_EQ(situacaoSefaz(pedidos[2]), U("N"));
    // The answer received before Esc was stored in the cache, so stopping the check does not throw
    // it away.
    EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO.CACHE_CADASTRO WHERE CNPJ = '%1'").arg(primeiro)).toInt(), 1);
    // The two reasons differ: 161 had a query under way that was cancelled, while for 162 no query
    // was sent.
    EXPECT_TRUE(scalar(U("SELECT HISTORICO FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 161")).toString().endsWith(U("Motivo: Operação cancelada pelo usuário")));
    EXPECT_TRUE(scalar(U("SELECT HISTORICO FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 162")).toString().endsWith(
        U("Motivo: Consulta não enviada: consulta cancelada pelo usuário")));
}

// Tries the same sending three times: the clerk declines, then agrees without the permission, then
// agrees with it and confirms the password. The list must stay unsent until the last try, and each
// try runs the check again.
TEST_F(SendingTest, UncheckedCustomersAreReleasedOnlyByAnAllowedUserWhoConfirmsThePassword)
{
    nameServer();
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    // Answer 9 stands for "not checked" with the reason in the third field, so no customer is
    // blocked and the question about releasing comes up.
    ConsultaCadastroSefaz() = [](const QString&, const QString&, double) { return RespostaSefaz{9, QString(), QStringLiteral("sem rede")}; };
    novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    double numero = 0;
    QString tabela;
    const auto login = [] { return static_cast<QWidget*>(F_ExpedicaoLogin.data()); };
    mostra(tela, {[&] {
                      numero = monta(tela);
                      // Not released: the load list stays shown and unsent.
                      leConsulta(tabela);
                      dialogs->expect(kNaoConsultados, ui::mrNo);
                      click(tela.b_enviar);
                  },
                  [&] {
                      EXPECT_EQ(expedido(numero), 0);
                      // The permission is changed between tries while the screen stays open, so
                      // the sending has to look it up at the time of the release.
                      exec(U("UPDATE KORVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME = 'ADMIN'"));
                      leConsulta(tabela);
                      dialogs->expect(kNaoConsultados, ui::mrYes);
                      // Without the permission the sending ends with this message, and no login
                      // step is arranged for it.
                      dialogs->expect(U("Usuário sem permissão para Liberar Romaneio"));
                      click(tela.b_enviar);
                  },
                  [&] {
                      EXPECT_EQ(expedido(numero), 0);
                      exec(U("UPDATE KORVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = 'ADMIN'"));
                      leConsulta(tabela);
                      dialogs->expect(kNaoConsultados, ui::mrYes);
                      // Arranged before the click, like the table reader; the login shows up after
                      // the check dialog is closed and the question is answered with Yes.
                      whenShownModally(login, [&] {
                          EXPECT_EQ(F_ExpedicaoLogin->Usuario->text(), U("ADMIN"));
                          // A wrong password keeps the dialog; the right one releases the load list.
                          dialogs->expect(U("Senha e usuário não combinam !"));
                          // typeChars names no field, so the test also relies on the dialog
                          // opening with the focus in the password field, the user name being
                          // filled in already.
                          typeChars(U("errada"));
                          press(U("Enter"));
                          EXPECT_TRUE(F_ExpedicaoLogin->isVisible());
                          // The field is emptied after a refusal, so the next entry starts afresh
                          // instead of being added to the wrong one.
                          EXPECT_TRUE(F_ExpedicaoLogin->Senha->text().isEmpty());
                          // Scripted before the right password goes in, because Enter both accepts
                          // the login and completes the sending.
                          dialogs->expect(U("Romaneio ") + QString::number(numero) + U(" enviado para a expedição."));
                          typeChars(U("demo"));
                          press(U("Enter"));
                      });
                      click(tela.b_enviar);
                  },
                  [&] {
                      EXPECT_EQ(expedido(numero), 1);
                      click(tela.B_Sair);
                  }});
    EXPECT_TRUE(tabela.contains(U(" NAO CONSULTADO  |     NÃO    |")));
}

// Here the sending starts from closing the window with Yes rather than from the button. A blocked
// customer refuses it, which must also keep the window open; a second close with No then leaves
// and removes the list.
TEST_F(SendingTest, ABlockedCustomerStopsTheSendingAndClosingWithYesSends)
{
    exec(U("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    // Answer 1 is the one that blocks the customer, as in the table of cases above.
    ConsultaCadastroSefaz() = [](const QString&, const QString&, double) { return RespostaSefaz{1, QStringLiteral("<x/>"), QString()}; };
    novoPedido();
    listaPronta();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    double numero = 0;
    QString tabela;
    mostra(tela, {[&] {
                      numero = monta(tela);
                      leConsulta(tabela);
                      // The script follows the path of the close: the question about sending, then
                      // the check with its table, then the refusal that names customer 160.
                      dialogs->expect(kEnviar, ui::mrYes);
                      dialogs->expect(U("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + QString::number(numero) + U(") possui Cliente(s) Bloqueado(s). \r160\r"));
                      tela.close();
                  },
                  [&] {
                      // Refused: the screen stays with its load list, the check's own writes stay.
                      EXPECT_TRUE(tela.isVisible());
                      EXPECT_EQ(expedido(numero), 0);
                      // The refused sending does not undo what the check recorded: the occurrence
                      // of the query is still there.
                      EXPECT_EQ(scalar(U("SELECT COUNT(*) FROM KORVO_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 160")).toInt(), 1);
                      // The customer column is 31 wide: 8 for the code, one for the dash and 22
                      // for the name, which is cut to fit.
                      EXPECT_TRUE(tabela.contains(U("|     160-SUPERMERCADO PADRAO UN| BLOQUEADO       |     SIM    |"))) << tabela.toStdString();
                      // The customer is blocked now: no query and no table, and No leaves without the load list.
                      dialogs->expect(kEnviar, ui::mrNo);
                      dialogs->expect(kRetirar.arg(QString::number(numero)), ui::mrYes);
                      tela.close();
                  }});
    // With its one order taken off, the list was empty and was deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1").arg(numero)).toInt(), 0);
}

// Builds one load list per row and asks the dialog's own query which it offers, first by team and
// then by region. Apart from the rows made by VENDEDOR, a row that may not be chosen departs from
// "made today" in one point, so a failure names the rule.
TEST_F(SendingTest, WhichLoadListsMayBeChosen)
{
    // Team 3 gets VENDEDOR and not ADMIN, which makes it the team the user is outside of.
    exec(U("INSERT INTO KORVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, '30', 'OUTRA EQUIPE')"));
    exec(U("INSERT INTO KORVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (3, 'VENDEDOR', 1)"));
    struct Case {
        const char* name;
        int dias;
        const char* lacre;
        int expedido;
        bool comPedido;
        int equipe;
        const char* criador;
        bool elegivel;
    };
    // The age limit includes its last day: 90 days may still be chosen, 91 may not.
    const Case cases[] = {
        {"made today", 0, nullptr, 0, true, 1, "ADMIN", true},
        {"made 89 days ago", 89, nullptr, 0, true, 1, "ADMIN", true},
        {"made 90 days ago", 90, nullptr, 0, true, 1, "ADMIN", true},
        {"made 91 days ago", 91, nullptr, 0, true, 1, "ADMIN", false},
        {"sealed", 0, "L123", 0, true, 1, "ADMIN", false},
        {"sent to shipping", 0, nullptr, 1, true, 1, "ADMIN", false},
        {"without orders", 0, nullptr, 0, false, 1, "ADMIN", false},
        {"another clerk of the same team", 0, nullptr, 0, true, 1, "VENDEDOR", true},
        {"a team the user is not in", 0, nullptr, 0, true, 3, "VENDEDOR", false},
    };
    std::vector<double> numeros;
    for (const Case& c : cases) {
        NovoPedido p;
        p.equipe = c.equipe;
        // An order is created for the row without orders too, but it is not linked, so that load
        // list stays empty.
        const double pedido = novoPedido(p);
        const double numero = c.comPedido ? romaneioExistente({{pedido, 1}}, c.criador, c.dias, c.expedido) : romaneioExistente({}, c.criador, c.dias);
        if (c.lacre)
            exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET NUMERO_LACRE = '%1' WHERE SEQUENCIAL_ROMANEIO = %2").arg(QString::fromLatin1(c.lacre)).arg(numero));
        // One number is stored per case in the same sequence, so numeros[i] belongs to cases[i].
        numeros.push_back(numero);
    }
    auto elegiveis = libraryQuery(TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneiosElegiveis(false, false));
    elegiveis->open();
    const QStringList porEquipe = columnValues(*elegiveis, U("Romaneio"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Checked in both directions, so a list offered by mistake fails just as one that is
        // missing.
        EXPECT_EQ(porEquipe.contains(QString::number(numeros[i])), cases[i].elegivel);
    }
    // By region: the load list's region must be one of its creator's and of the user's.
    exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE SEQUENCIAL_ROMANEIO = %1").arg(numeros[0]));
    // Lists 0, 1 and 2 were all eligible by team, so the region alone decides now. For VENDEDOR
    // region 4 passes on list 1, while region 2 fails on list 2, although list 0 passes with
    // region 2 under ADMIN.
    exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET USUARIO_VISTO = 'VENDEDOR', SEQUENCIAL_REGIAO_VENDA = 4 WHERE SEQUENCIAL_ROMANEIO = %1").arg(numeros[1]));
    exec(QStringLiteral("UPDATE KORVO_VEN.ROMANEIO SET USUARIO_VISTO = 'VENDEDOR', SEQUENCIAL_REGIAO_VENDA = 2 WHERE SEQUENCIAL_ROMANEIO = %1").arg(numeros[2]));
    // The first argument switches the query from teams to regions; a new query is opened so that
    // it sees the regions just changed.
    auto porRegiao = libraryQuery(TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneiosElegiveis(true, false));
    porRegiao->open();
    const QStringList regiao = columnValues(*porRegiao, U("Romaneio"));
    EXPECT_TRUE(regiao.contains(QString::number(numeros[0])));
    EXPECT_TRUE(regiao.contains(QString::number(numeros[1])));
    EXPECT_FALSE(regiao.contains(QString::number(numeros[2])));  // region 2 is not the creator's
}

// Goes through the choice dialog without choosing: an unknown number keeps it open, the search
// fills in a valid one, and the close box must still count as a cancel, leaving the order and the
// number of load lists as they were.
TEST_F(SendingTest, TheChoiceDialogKeepsAnUnknownNumberAndItsFrameCancels)
{
    F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>();
    // The guard frees the search form even when the test ends early on a failed assertion.
    const auto libera = qScopeGuard([] { F_PesquisaGlobal5->free(); });
    const double numero = romaneioExistente({{novoPedido(), 3}});
    const double a = novoPedido();
    listaPronta();
    const int antes = totalRomaneios();
    TF_AdicionaPedidoRomaneio& tela = criaTela(false);
    // The cast gives null unless the choice dialog is the active modal window, so the step waits
    // for that dialog and not for another one.
    const auto dialogo = [] { return qobject_cast<TF_DigitacaoPedidoSelecionaRomaneio*>(QApplication::activeModalWidget()); };
    mostra(tela, {[&] {
                      seleciona(*tela.DBGrid1, *tela.Q_Pedidos, {a});
                      // No to a new load list is what brings up the choice of an existing one.
                      dialogs->expect(kNovo, ui::mrNo);
                      whenShownModally(dialogo, [&] {
                          TF_DigitacaoPedidoSelecionaRomaneio* d = dialogo();
                          dialogs->expect(U("Atenção! Romaneio não encontrado."));
                          // 5000 above the only list made here, so the number does not belong to a
                          // load list.
                          typeInto(d->NumEdit1, QString::number(numero + 5000));
                          press(U("Enter"));
                          EXPECT_TRUE(d->isVisible());
                          saveScreenshot(*d, U("loadlist_choice"));
                          // The search lists the load list with its whole date; "&OK" takes its number.
                          whenShownModally([] { return static_cast<QWidget*>(F_PesquisaGlobal5.data()); }, [&] {
                              grid::GridView& grade = *F_PesquisaGlobal5->DBGrid1;
                              // The column is mapped from the field to the grid and from there to
                              // the model, so the test does not depend on where the date column
                              // stands.
                              const int coluna = grade.model()->modelColumn(grade.columnOfField(U("Data")));
                              const QString data = grade.model()->index(0, coluna).data().toString();
                              EXPECT_TRUE(data.startsWith(serverToday().toString(U("dd/MM/yyyy")))) << data.toStdString();
                              // The column must be as wide as the drawn text plus 8 pixels,
                              // otherwise the date would be cut off.
                              EXPECT_GE(grade.columnWidth(U("Data")), grade.tree()->fontMetrics().horizontalAdvance(data) + 8);
                              saveScreenshot(*F_PesquisaGlobal5, U("loadlist_choice_search"));
                              click(F_PesquisaGlobal5->B_OK);
                          });
                          // The search is modal too: this click returns after its OK, so the
                          // number can be checked on the next line.
                          click(d->SpeedButton1);
                          EXPECT_EQ(d->NumEdit1->value(), numero);
                          d->close();  // the window's close box
                      });
                      click(tela.b_Adiciona);
                  },
                  [&] {
                      // A valid number was in the field when the window was closed, yet the order
                      // must not be linked to it.
                      EXPECT_TRUE(data::isNull(romaneioDe(a)));
                      EXPECT_EQ(totalRomaneios(), antes);
                      EXPECT_FALSE(tela.b_enviar->isEnabled());
                      EXPECT_TRUE(tela.sequencial_romaneio.isEmpty());
                      click(tela.B_Sair);
                  }});
}

} // namespace
} // namespace kw::testing
