// The credit-limit request's rules on the demo database: who may ask, the texts of its codes, the
// list's period, the defaults of a new request and the customer's credit figures.
#include "tests/support/ScreenFixture.h"

#include "release/SolicitacaoCredito.h"

#include "shell/LibraryQuery.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// Gives these tests the demo database. The test of the texts needs none, so it is a plain TEST
// under another suite name, as GoogleTest does not allow TEST and TEST_F in one suite.
class CreditRequestTest : public ScreenTest {};

TEST(CreditRequestTexts, SituationAndOriginCodesReadAsTheirTexts)
{
    // An unknown code gives no text instead of an error, and the match is case-sensitive: P reads
    // as Pendente, while p is unknown.
    const std::pair<const char*, const char*> situacoes[] = {
        {"P", "Pendente"}, {"E", "Em Avaliação"}, {"A", "Aprovada"}, {"C", "Recusada"}, {"X", ""}, {"", ""}, {"p", ""}};
    for (const auto& [codigo, texto] : situacoes) EXPECT_EQ(TextoSituacaoSolicitacao(U(codigo)), U(texto)) << codigo;
    const std::pair<const char*, const char*> origens[] = {
        {"MA", "Manual"},           {"TE", "Telemarketing"}, {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"},   {"PW", "Pedido Web"},    {"FC", "Perfil Cliente"}, {"ZZ", ""}};
    for (const auto& [codigo, texto] : origens) EXPECT_EQ(TextoOrigemSolicitacao(U(codigo)), U(texto)) << codigo;

    // The labels keep their trailing space. A person type other than F and J has no labels at all,
    // which nullopt tells apart from labels without text.
    const std::pair<const char*, std::optional<RotulosDocumento>> tipos[] = {
        {"F", RotulosDocumento{U("CPF "), U("Nome "), U("999.999.999-99;0;_")}},
        {"J", RotulosDocumento{U("CNPJ "), U("Razão Social "), U("99.999.999/9999-99;0;_")}},
        {"X", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [tipo, rotulos] : tipos) {
        const std::optional<RotulosDocumento> r = RotulosTipoPessoa(U(tipo));
        // Once both sides agree on having a value, testing r alone is enough before reading
        // through either of them.
        ASSERT_EQ(r.has_value(), rotulos.has_value()) << tipo;
        if (r) {
            // Ties the three members to compare them at once, so RotulosDocumento needs no
            // equality operator of its own.
            EXPECT_EQ(std::tie(r->documento, r->nome, r->mascara), std::tie(rotulos->documento, rotulos->nome, rotulos->mascara));
        }
    }
}

TEST_F(CreditRequestTest, OnlyAUserAllowedWhereTheCreditAnalysisIsOnMayAsk)
{
    // Both messages are compared character for character, so a change to the wording in
    // VerificaPermissaoSolicitacao has to be made here as well.
    const QString desligado = U("Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
                                "Crédito\" estiver marcado. Por favor, verifique!");
    const QString semPermissao = U("Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
                                   "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    // Company 1: analysis on; company 2: off; company 3: on, ADMIN not allowed there. VENDEDOR has a
    // row with SOLICITAR_CREDITO 0 in company 1; NOBODY has none.
    exec("UPDATE KORVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = CASE CODIGO_EMPRESA WHEN 2 THEN 0 ELSE 1 END");
    // With the analysis on but the right withdrawn, company 3 passes the first check and fails the
    // second, which is what separates the two messages.
    exec("UPDATE KORVO_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0 WHERE CODIGO_EMPRESA = 3");
    struct Case { int empresa; const char* usuario; QString mensagem; };
    // A case without a message means that the request is allowed.
    const Case cases[] = {
        {1, "ADMIN", {}},
        {2, "ADMIN", desligado},
        {3, "ADMIN", semPermissao},
        {1, "VENDEDOR", semPermissao},
        {1, "NOBODY", desligado},  // no permission row reads as the analysis off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.empresa) + c.usuario);
        const std::optional<Recusa> recusa = VerificaPermissaoSolicitacao(c.empresa, U(c.usuario));
        // No refusal is read as a null text, so the allowed case and the refused ones share one
        // comparison.
        EXPECT_EQ(recusa ? recusa->mensagem : QString(), c.mensagem);
        if (recusa) {
            EXPECT_EQ(recusa->tipo, TipoMensagem::Erro);
        }
    }
}

TEST_F(CreditRequestTest, TheListTakesTheWholeLastDayAndMidnightAfterIt)
{
    // The demo requests would mix with the ids expected below.
    exec("DELETE FROM KORVO_FIN.LIMITE_SOLICITACAO");
    // A fixed day keeps the limits of the period independent of the date on which the test runs.
    const QDate d(2026, 3, 10);
    struct Row { int id; int cliente; QDateTime data; const char* situacao; const char* origem; };
    // The rows stand around the period of 10 to 11 March: 1 falls a second before it, 2 on its
    // first instant, 3 at noon of its last day, 4 at the midnight that ends it and 5 a second
    // later.
    const Row rows[] = {
        {1, 1, QDateTime(d.addDays(-1), QTime(23, 59, 59)), "P", "MA"},
        {2, 1, QDateTime(d, QTime(0, 0)), "E", "PD"},
        {3, 2, QDateTime(d.addDays(1), QTime(12, 0)), "A", "TE"},
        {4, 1, QDateTime(d.addDays(2), QTime(0, 0)), "C", "XX"},
        {5, 1, QDateTime(d.addDays(2), QTime(0, 0, 1)), "P", "MA"},
    };
    for (const Row& r : rows) {
        auto insert = libraryQuery(U("INSERT INTO KORVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, SITUACAO, ORIGEM)"
                                     " VALUES (:ID, :CLIENTE, :DATA, :SITUACAO, :ORIGEM)"));
        insert->params().find(U("ID"))->setValue(r.id);
        insert->params().find(U("CLIENTE"))->setValue(r.cliente);
        insert->params().find(U("DATA"))->setValue(r.data);
        insert->params().find(U("SITUACAO"))->setValue(U(r.situacao));
        insert->params().find(U("ORIGEM"))->setValue(U(r.origem));
        insert->execSQL();
    }
    struct Case { int cliente; QDate inicio, fim; QStringList ids; };
    // Customer 0 stands for all customers. The one-day period of 9 March gives 1, at 23:59:59, and
    // also 2, because 00:00:00 on 10 March is the midnight after its end.
    const Case cases[] = {
        {0, d, d.addDays(1), {"2", "3", "4"}},  // 00:00:00 of the day after the end is in, 00:00:01 is not
        {1, d, d.addDays(1), {"2", "4"}},
        {2, d, d.addDays(1), {"3"}},
        {0, d.addDays(-1), d.addDays(-1), {"1", "2"}},
        {0, d.addDays(5), d.addDays(6), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cliente) + " " + c.inicio.toString(Qt::ISODate).toStdString());
        auto lista = libraryQuery(SqlListaSolicitacoes());
        lista->params().find(U("codigo_cliente"))->setValue(c.cliente);
        lista->params().find(U("DATA_INICIO"))->setValue(c.inicio);
        lista->params().find(U("DATA_FINAL"))->setValue(c.fim);
        lista->open();
        // Lists are compared in order, so the rows must also come out by date.
        EXPECT_EQ(columnValues(*lista, U("ID_LIMITE_SOLICITACAO")), c.ids);
    }
    // From 9 to 11 March the list holds rows 1 to 4, one for each situation code; row 5 falls a
    // second outside.
    auto todas = libraryQuery(SqlListaSolicitacoes());
    todas->params().find(U("codigo_cliente"))->setValue(0);
    todas->params().find(U("DATA_INICIO"))->setValue(d.addDays(-1));
    todas->params().find(U("DATA_FINAL"))->setValue(d.addDays(1));
    todas->open();
    EXPECT_EQ(columnValues(*todas, U("INFO_SITUACAO")), (QStringList{U("Pendente"), U("Em Avaliação"), U("Aprovada"), U("Recusada")}));
    // Row 4 has the unknown origin XX, which leaves its text blank but keeps the row in the list.
    EXPECT_EQ(columnValues(*todas, U("ORIGEM_SOLICITACAO")), (QStringList{U("Manual"), U("Pedido Desktop"), U("Telemarketing"), QString()}));
}

TEST_F(CreditRequestTest, ANewRequestTakesTheNextIdTheServersClockTheUserAndPending)
{
    // Called twice with nothing saved in between, so the second id shows that the number is taken
    // when the defaults are made and not when the request is stored.
    const NovaSolicitacao primeira = DefaultsSolicitacao();
    const NovaSolicitacao segunda = DefaultsSolicitacao();
    EXPECT_EQ(segunda.id, primeira.id + 1);  // an abandoned request uses up its number
    EXPECT_EQ(primeira.usuario, U("ADMIN"));
    EXPECT_EQ(primeira.situacao, U("P"));
    EXPECT_EQ(primeira.infoSituacao, U("Pendente"));
    EXPECT_EQ(primeira.origem, U("MA"));
    // Allows two minutes either way between the server's clock and this process's.
    EXPECT_LE(std::abs(primeira.data.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(CreditRequestTest, TheCreditFiguresGiveTheBalanceAndTheHeadOfficesOrderLimit)
{
    // Customer 1: limits 50000 (orders) and 80000 (credit), debit 5000 from an open title, a head
    // office (customer 2, order limit 70000); customer 3: no head office.
    exec("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 50000, LIMITE_CREDITO = 80000, CGC_MATRIZ = '11.111.111/0001-11' WHERE CODIGO_CLIENTE = 1");
    // The same number as customer 1's CGC_MATRIZ. That match makes customer 2 the head office, and
    // its 70000 is then expected as customer 1's limitePedidoRede.
    exec("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = 70000, CGC = '11.111.111/0001-11' WHERE CODIGO_CLIENTE = 2");
    // NULL columns are expected to read as zero: no order limit gives 0, and no head office gives
    // a network limit of 0.
    exec("UPDATE KORVO_FIN.CLIENTE SET LIMITE_PEDIDO = NULL, LIMITE_CREDITO = 1000, CGC_MATRIZ = NULL WHERE CODIGO_CLIENTE = 3");

    struct Case { int cliente; double limitePedido, rede, credito; bool temRede; };
    const Case cases[] = {{1, 50000, 70000, 80000, true}, {3, 0, 0, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cliente);
        const std::optional<SituacaoCredito> s = LeSituacaoCredito(c.cliente);
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->limitePedido, c.limitePedido);
        EXPECT_DOUBLE_EQ(s->limitePedidoRede, c.rede);
        EXPECT_DOUBLE_EQ(s->limiteCredito, c.credito);
        EXPECT_DOUBLE_EQ(s->tolerancia, 0);  // no order category on this screen
        // Checked as a sum because debits and pending orders come from the demo data. For customer
        // 1, a debit of 5000 and no pending orders would give 80000 - 5000 = 75000.
        EXPECT_DOUBLE_EQ(s->saldo, s->limiteCredito - s->debito - s->pedidosPendentes);
        EXPECT_EQ(!data::isNull(s->cgcMatriz), c.temRede);
        EXPECT_EQ(s->descricaoSituacao, U("NORMAL"));
    }
    // With an order category its tolerance (category 1: 10 %) counts in the balance.
    const std::optional<SituacaoCredito> comCategoria = LeSituacaoCredito(1, 1);
    ASSERT_TRUE(comCategoria);
    // The 10 % is taken from the credit limit: 80000 gives 8000, where the order limit of 50000
    // would give 5000. The balance then starts from 80000 + 8000 = 88000.
    EXPECT_DOUBLE_EQ(comCategoria->tolerancia, 8000);
    EXPECT_DOUBLE_EQ(comCategoria->saldo, 88000 - comCategoria->debito - comCategoria->pedidosPendentes);
    // An unknown customer gives no figures at all, not a set of zeros.
    EXPECT_FALSE(LeSituacaoCredito(99999));
}

} // namespace
} // namespace kw::testing
