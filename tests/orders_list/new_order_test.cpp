// The defaults of a new order in the list's MainTable and the warnings about the user's own
// orders of earlier days.
#include "tests/orders_list/OrderListFixture.h"

#include <sqlite3.h>

namespace kw::testing {
namespace {

// Starts new orders by appending to the list's MainTable and checks what the append fills in,
// warns about or refuses. Parameters are written to the database before the list is shown, and the
// field helper then reads the current record through the fixture's list. nextOrderKey consumes one
// sequence number and predicts the following one, so it must be called directly before the append:
// a read of 100 predicts 101. Appends are ended with cancel rather than saved.
class NewOrderTest : public OrderListTest {
protected:
    // The assignments go into the SET clause as written, for company 1 only; columns they do not
    // name keep their values.
    TF_DigitacaoPedido& listWithParameters(const QString& assignments)
    {
        exec("UPDATE KORVO_VEN.PARAMETROS SET " + assignments + " WHERE CODIGO_EMPRESA = 1");
        TF_DigitacaoPedido& l = showList();
        searchLastMonths(l);
        return l;
    }
    QString field(const char* name) { return list->MainTable->fieldByName(QString::fromLatin1(name))->asString(); }
    // The key the next order will take (reading the sequence moves it on by one).
    double nextOrderKey() { return ProximoSequencial(QStringLiteral("KORVO_VEN.SQ_PEDIDO")) + 1; }
};

TEST_F(NewOrderTest, DefaultsOfANewOrder)
{
    TF_DigitacaoPedido& l = listWithParameters("EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 0");
    const QDate today = serverToday();
    // Emission is the later of the list date and today: two days ahead is kept, three days back
    // becomes today.
    struct { const char* name; QDate listDate; QDate emission; } cases[] = {
        {"list date two days ahead", today.addDays(2), today.addDays(2)},
        {"list date in the past", today.addDays(-3), today},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        l.Data->setDate(c.listDate);
        const double key = nextOrderKey();
        l.MainTable->append();
        EXPECT_EQ(l.MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat(), key);
        EXPECT_EQ(field("NUMERO_PEDIDO"), QString::number(key));
        EXPECT_EQ(l.MainTable->fieldByName("DATA_EMISSAO")->value().toDate(), c.emission);
        // Arrival stays today even when the emission lies two days ahead.
        EXPECT_EQ(l.MainTable->fieldByName("DATA_CHEGADA")->value().toDate(), today);
        EXPECT_EQ(field("CODIGO_EMPRESA"), "1");
        EXPECT_EQ(field("USUARIO_DIGITACAO"), "ADMIN");
        EXPECT_EQ(field("SITUACAO"), "A");
        EXPECT_EQ(field("FECHADO"), "0");
        EXPECT_EQ(field("SITUACAO_PED"), "Incompleto");
        EXPECT_EQ(field("MERCADO"), "I");
        EXPECT_EQ(field("TIPO_FRETE"), "C");
        EXPECT_EQ(field("SEQUENCIAL_REGIAO_VENDA"), "0");
        EXPECT_EQ(field("REGIAO_VENDA"), "-");
        EXPECT_EQ(field("DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link.");
        // Ends the insert so that the next case appends a fresh record with its own list date.
        l.MainTable->cancel();
    }
}

TEST_F(NewOrderTest, TheSequenceComesFromTheParametersOrTheStandardOne)
{
    // With no sequence named in the parameters, the key must come from KORVO_VEN.SQ_PEDIDO, the
    // one nextOrderKey reads.
    exec("UPDATE KORVO_VEN.PARAMETROS SET SQ_PEDIDO = NULL WHERE CODIGO_EMPRESA = 1");
    TF_DigitacaoPedido& l = listWithParameters("EMITIR_ALERTA_PEDIDO_PENDENTE = 0");
    const double key = nextOrderKey();
    l.MainTable->append();
    EXPECT_EQ(l.MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat(), key);
    l.MainTable->cancel();

    // Changed while the list stays open, so this append has to read the sequence name again.
    exec("UPDATE KORVO_VEN.PARAMETROS SET SQ_PEDIDO = 'KORVO_VEN.SQ_INEXISTENTE' WHERE CODIGO_EMPRESA = 1");
    try {
        l.MainTable->append();
        FAIL() << "a missing sequence must stop the new order";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence KORVO_VEN.SQ_INEXISTENTE não existe!");
    }
}

// Rows of the order-number control for one order, read through a second user's session: only a
// row already written to the database shows there.
static int occurrencesSeenByAnotherSession(const erp::testing::TestDatabase& database, double order)
{
    const auto other = database.open();
    sqlite3_stmt* st = nullptr;
    // EXPECT is used because the ASSERT macros need a void function. After a failed prepare st
    // stays null, the step gives no row and the count is -1.
    EXPECT_EQ(sqlite3_prepare_v2(other->db(),
                                 "SELECT COUNT(*) FROM KORVO_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1 AND CODIGO_EMPRESA = 1"
                                 " AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0 AND USUARIO_ULT_ALT_PEDIDO = 'ADMIN'"
                                 " AND DATA_PEDIDO IS NOT NULL AND DATA_ULT_ALTERACAO IS NOT NULL AND ID_OCORRENCIA_PEDIDO IS NOT NULL",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_double(st, 1, order);
    // -1 matches neither expected count, so a failed read cannot pass as no rows.
    const int count = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    // The statement must be finalized before its connection goes out of scope.
    sqlite3_finalize(st);
    return count;
}

TEST_F(NewOrderTest, TheNumberControlRecordsTheNewNumberAtOnce)
{
    // The switch value is also the expected row count: one row with the control on, none with it
    // off.
    for (const int control : {1, 0}) {
        SCOPED_TRACE(control);
        exec(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET CONTROLA_NUMERACAO_PEDIDO = %1").arg(control));
        TF_DigitacaoPedido& l = listWithParameters("EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 0");
        l.MainTable->append();
        const double order = l.MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asFloat();
        // Read between append and cancel, when the order itself is still unsaved.
        EXPECT_EQ(occurrencesSeenByAnotherSession(database, order), control);
        // The record stays when the new order is given up: the number stays taken.
        l.MainTable->cancel();
        EXPECT_EQ(occurrencesSeenByAnotherSession(database, order), control);
    }
}

TEST_F(NewOrderTest, ARegionTextThatIsNotAWholeNumberStopsTheNewOrder)
{
    TF_DigitacaoPedido& l = listWithParameters("EMITIR_ALERTA_PEDIDO_PENDENTE = 0");
    l.ComboCampo->setCurrentIndex(6);
    l.Word_Search->setText(QStringLiteral("1A"));
    EXPECT_THROW(l.MainTable->append(), PesquisaInvalida);
    l.Word_Search->setText(QStringLiteral("3"));
    // Ends the append that threw; the next one reads the corrected text.
    l.MainTable->cancel();
    l.MainTable->append();
    EXPECT_EQ(field("SEQUENCIAL_REGIAO_VENDA"), "3");
    l.MainTable->cancel();
}

TEST_F(NewOrderTest, WarningsAboutTheUsersOwnOrdersOfEarlierDays)
{
    // The connected user is the agent of every order of agent 1.
    exec("UPDATE KORVO_RH.FUNCIONARIO SET ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1)"
         " WHERE USERNAME = USER");
    // Five days old with delivery two days ahead, these orders meet the conditions of both
    // warnings.
    exec("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'E', SEQUENCIAL_ROMANEIO = NULL, DATA_EMISSAO = TRUNC(SYSDATE) - 5,"
         " DATA_ENTREGA = TRUNC(SYSDATE) + 2, DATA_CRIACAO = TRUNC(SYSDATE) - 5 WHERE CODIGO_REPRESENTANTE = 1");
    // Leaves the row inserted next as the only exception. Its 4 days plus the 2 days to delivery
    // equal the 6 days named in the first message.
    exec("DELETE FROM KORVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN");
    exec("INSERT INTO KORVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) VALUES (1, 1, 4)");
    TF_DigitacaoPedido& l = listWithParameters(
        "EMITIR_ALERTA_PEDIDO_PENDENTE = 1, CANCELAR_AUT_PEDIDOS = 1, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1");
    // The single append below raises both messages, so both are registered first.
    dialogs->expect(QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações."
                                   " Não havendo atualizações o pedido será cancelado em 6 dias!"));
    dialogs->expect(QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para "
                                   "evitar futuros problemas!"));
    l.MainTable->append();
    l.MainTable->cancel();

    exec("UPDATE KORVO_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 0 WHERE CODIGO_EMPRESA = 1");

    // Closed so that the next append works with the changed parameters, not the row already
    // loaded.
    l.Q_Parametros->close();
    // Without automatic cancelling the text loses its deadline, and the future-delivery message is
    // not expected.
    dialogs->expect(QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações."));
    l.MainTable->append();
    l.MainTable->cancel();
}

} // namespace
} // namespace kw::testing
