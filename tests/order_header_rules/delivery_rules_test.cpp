// Delivery place, commercial section, port, remittance customer, return invoice, customer's order
// number and freight: look-ups, checks and the freight controls' decisions, on the demo database.
#include "tests/order_header_rules/HeaderRulesFixture.h"

#include "orders/EntregaPedido.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// The lists are compared exactly as the queries return them, so the order is part of the check for
// places and ports. The sections are the exception, because they are sorted first.
TEST_F(HeaderRulesTest, SearchesListTheCustomersPlacesSectionsAndThePorts)
{
    EXPECT_EQ(firstColumn(SqlPesquisaLocalEntrega(1)), (QStringList{"1", "2"}));
    // A customer without delivery places gives an empty list, not an error. The refusal on the
    // next line is a separate message, for when no customer has been entered.
    EXPECT_EQ(firstColumn(SqlPesquisaLocalEntrega(3)), QStringList());
    EXPECT_EQ(RecusaLocalSemCliente().mensagem, U("É necessário informar o Cliente!"));
    QStringList secoes = firstColumn(SqlPesquisaSecao(2));
    // Sorting here means the test makes no promise about the order in which the section search
    // returns its rows.
    secoes.sort();
    EXPECT_EQ(secoes, (QStringList{U("ACOUGUE"), U("FRIOS")}));
    EXPECT_EQ(firstColumn(SqlPesquisaSecao(1)), QStringList());
    // Port 2, PORTO DE PARANAGUA, sorts before port 1, PORTO DE SANTOS, so the codes come out as
    // 2, 1.
    EXPECT_EQ(firstColumn(SqlPesquisaPorto()), (QStringList{"2", "1"}));  // by description
}

TEST_F(HeaderRulesTest, ASectionBringsItsPriceTableAndAPortItsDescription)
{
    // An empty optional in descricao means the look-up must find nothing. In those rows tabela
    // stays unset, because it is compared only when a section came back.
    struct Case { double secao; double cliente; std::optional<QString> descricao; QString tabela; };
    const Case cases[] = {
        {1, 2, U("ACOUGUE"), U("101 TABELA UN 101")},
        {2, 2, U("FRIOS"), U("103 TABELA CO 103")},
        {1, 1, std::nullopt, {}},  // not a section of customer 1
        {7, 2, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secao) + " " + std::to_string(c.cliente));
        const std::optional<SecaoComercial> s = BuscaSecaoComercial(c.secao, c.cliente);
        // Comparing optionals keeps "not found" apart from a section found with an empty
        // description; comparing plain strings would treat the two alike.
        EXPECT_EQ(s ? std::optional<QString>(s->descricao) : std::nullopt, c.descricao);
        if (s) {
            // The table's number and description are joined by a blank, so number 101 with "TABELA
            // UN 101" must read "101 TABELA UN 101".
            EXPECT_EQ(s->numeroTabela.toString() + U(" ") + s->descricaoTabela, c.tabela);
        }
    }
    // An unknown port such as 9 gives an empty description and no message.
    const std::pair<double, const char*> ports[] = {{1, "PORTO DE SANTOS"}, {2, "PORTO DE PARANAGUA"}, {9, ""}};
    for (const auto& [porto, descricao] : ports) EXPECT_EQ(DescricaoPorto(porto), U(descricao)) << porto;
}

TEST_F(HeaderRulesTest, TheRemittanceCustomerMustBeALiveCustomerOfTheAgent)
{
    // The old links of customers 8 and 9 go first, so that the two rows inserted below are their
    // whole set. The case of customer 8 with agent 3 relies on this.
    exec("DELETE FROM KORVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE IN (8, 9)");
    exec("INSERT INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (8, 2)");
    // The link of customer 9 exists but carries an exclusion date and user, so it must count as
    // removed.
    exec("INSERT INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EXCLUSAO, USUARIO_EXCLUSAO)"
         " VALUES (9, 2, SYSDATE, 'ADMIN')");
    // The expected name is read through the customer's entity, so the test follows the demo data
    // instead of repeating a name.
    const QString nome8 = scalar("SELECT E.NOME FROM KORVO_FIN.CLIENTE C, KORVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.ID_ENTIDADE"
                                 " AND C.CODIGO_CLIENTE = 8").toString();
    // An empty name would make the first case below meaningless, so the test stops here.
    ASSERT_FALSE(nome8.isEmpty());
    struct Case { double cliente; double agente; std::optional<QString> nome; };
    // In order: a live link, a customer linked to another agent, a link marked as excluded, and a
    // customer code with no link set up here.
    const Case cases[] = {{8, 2, nome8}, {8, 3, std::nullopt}, {9, 2, std::nullopt}, {999, 2, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(NomeClienteRemessa(c.cliente, c.agente), c.nome) << c.cliente << " " << c.agente;
    EXPECT_EQ(RecusaClienteRemessa().tipo, TipoMensagem::Erro);
    EXPECT_EQ(RecusaClienteRemessa().mensagem, U("Cliente não Encontrado"));

    const QStringList doAgente = firstColumn(SqlPesquisaClienteRemessa(2));
    // The customer codes the exit checks, not the entities'.
    EXPECT_TRUE(doAgente.contains(U("8")));
    EXPECT_FALSE(doAgente.contains(U("9")));
    EXPECT_FALSE(doAgente.contains(U("1008")));
    // The link of customer 9 that agent 2's search leaves out does not hide the customer once the
    // agent is null.
    EXPECT_TRUE(firstColumn(SqlPesquisaClienteRemessa(data::Variant())).contains(U("9")));  // no agent: every linked customer
}

TEST_F(HeaderRulesTest, TheReturnInvoiceIsAnOpenOccurrenceNoteOfTheOrdersCustomerAndCompany)
{
    // Demo notes: 1 open of customer 1; 2 closed; 3 of customer 2; 4 of a category without reports.
    struct Case { double chave; double cliente; double empresa; QString descricao; };
    // The pairs isolate one condition at a time: note 3 is refused for customer 1 but found for
    // customer 2, and note 1 is found for company 1 but refused for company 2. Key 99 matches none
    // of the demo notes.
    const Case cases[] = {
        {1, 1, 1, U("Nota: 7001 Série: 1")}, {2, 1, 1, {}}, {3, 1, 1, {}}, {3, 2, 1, U("Nota: 7003 Série: 1")},
        {4, 1, 1, {}}, {1, 1, 2, {}}, {99, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chave);
        const std::optional<NotaDevolucao> nota = BuscaNotaDevolucao(c.chave, c.cliente, c.empresa);
        // A note that was not found is compared as an empty text, which is why the refused rows
        // leave descricao unset.
        EXPECT_EQ(nota ? nota->descricao : QString(), c.descricao);
    }
    // The look-up takes the note's key, 1, and returns the invoice number, 7001. The two must not
    // be mixed up.
    EXPECT_EQ(BuscaNotaDevolucao(1, 1, 1)->numero.toInt(), 7001);
    // The search offers keys, and of the four demo notes it must list just the one
    // BuscaNotaDevolucao accepts for this customer and company.
    EXPECT_EQ(firstColumn(SqlPesquisaNotaDevolucao(1, 1)), QStringList{"1"});
    EXPECT_EQ(RecusaNotaDevolucao().mensagem,
              U("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!"));
}

TEST_F(HeaderRulesTest, TheCustomersOrderNumberIsWrittenAtOnceAsTextOnlyWhileTheOriginsInvoiceIsNotAuthorised)
{
    // Any existing order will do, since it serves merely as the row to be written and read back.
    const int pedido = scalar("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO").toInt();
    // Note 555 has the status that blocks the writing; note 556, inserted next, has a different
    // one and does not.
    exec("INSERT INTO KORVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, SITUACAO) VALUES (9001, 555, 1, 'A')");
    exec("INSERT INTO KORVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, TIPO_DOCUMENTO, SITUACAO) VALUES (9002, 556, 1, 'C')");
    struct Case { data::Variant origem; data::Variant nota; bool grava; };
    // The first row uses note 556, which would pass with an origin, so its refusal comes from the
    // missing origin alone. With origin 10, a null note or note 556 allows the writing and note
    // 555 stops it.
    const Case cases[] = {{data::Variant(), 556, false}, {10, data::Variant(), true}, {10, 556, true}, {10, 555, false}};
    for (const Case& c : cases) EXPECT_EQ(VerificaNotaDevolucao(c.origem, c.nota), c.grava) << c.origem.toString().toStdString() << c.nota.toInt();

    // The value has letters, a hyphen and a slash, so it survives only if it is handled as text.
    // It is read back from the table straight away, with no save of the order in between.
    GravaPedidoCliente(U("PC-0012/B"), pedido);
    EXPECT_EQ(scalar(U("SELECT PEDIDO_CLIENTE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toString(), U("PC-0012/B"));
}

TEST_F(HeaderRulesTest, TheFreightChargeAndValueFollowTheModalityAndTheClosedState)
{
    // In habilitada an empty optional means the rule decides nothing about the enabled state,
    // which is different from false.
    struct ModalityCase { data::Variant modalidade; int fechado; bool limpa; std::optional<bool> habilitada; };
    // Modalities 0 and 3 enable the charge box on an open order and leave it undecided on a closed
    // one. Modalities 1 and 9 clear and disable it, 9 even with the order closed. A null modality
    // gives the same result as 0.
    const ModalityCase modalities[] = {
        {0, 0, false, true}, {3, 0, false, true}, {0, 1, false, std::nullopt}, {3, 1, false, std::nullopt},
        {1, 0, true, false}, {9, 1, true, false}, {data::Variant(), 0, false, true},
    };
    for (const ModalityCase& c : modalities) {
        const EstadoCobrancaFrete e = RegraModalidadeFrete(c.modalidade, c.fechado);
        EXPECT_EQ(std::pair(e.limpaCobranca, e.caixaHabilitada), std::pair(c.limpa, c.habilitada)) << c.modalidade.toInt() << " " << c.fechado;
    }
    struct ValueCase { data::Variant cobrar; int fechado; bool editando; double valor; std::optional<bool> somenteLeitura; bool zera; };
    // With charge 0 the value is read-only, and 50 is zeroed while editing but kept otherwise. The
    // null charge with value 0 is read-only too and asks for no zeroing. With charge 1 the value
    // is open for typing, or undecided once the order is closed.
    const ValueCase values[] = {
        {0, 0, true, 50, true, true}, {0, 0, false, 50, true, false}, {data::Variant(), 0, true, 0, true, false},
        {1, 0, true, 50, false, false}, {1, 1, true, 50, std::nullopt, false},
    };
    for (const ValueCase& c : values) {
        const EstadoValorFrete e = RegraValorFrete(c.cobrar, c.fechado, c.editando, c.valor);
        EXPECT_EQ(std::pair(e.somenteLeitura, e.zeraValor), std::pair(c.somenteLeitura, c.zera))
            << c.cobrar.toInt() << " " << c.fechado << " " << c.editando << " " << c.valor;
    }
}

} // namespace
} // namespace kw::testing
