// Re-invoicing of returned orders on a fresh demo database: the bulletin's load found or made,
// the link written once, the order closed onto the load, a failure that leaves nothing behind, and
// the undo of a re-invoiced order.
#include "orders/RefaturamentoPedido.h"
#include "platform/data/MemTable.h"
#include "shell/U_KORVO.h"
#include "tests/support/ScreenFixture.h"

#include <QDate>

namespace kw::testing {
namespace {

// Runs the re-invoicing functions against the demo database and checks what they leave in its
// tables. The plate test needs no data; the other tests share a fixture that stores bulletin 700,
// picks two open orders and builds the bulletin, order and load records in memory.
// GeraRomaneioRefaturamento reads those records through contexto, BuscaRomaneioRefaturado then
// gives the load the bulletin holds, and DesfazRefaturamento takes an order back. Results are read
// again by SQL, so the checks see the stored rows and not just the records in memory.
TEST(PlacaRomaneio, SevenCharactersGetABlankAfterTheThird)
{
    struct Caso {
        data::Variant placa;
        data::Variant gravada;
    };
    // " ABC1234 " has seven characters once trimmed, so it is split, but the cut falls on the
    // untrimmed text: " AB", a blank, then the next four characters "C123". Eight or six
    // characters, an empty text and a null come back unchanged.
    for (const Caso& c : {Caso{QStringLiteral("ABC1234"), QStringLiteral("ABC 1234")},
                          // Counted without the blanks around it, cut on the text as stored.
                          Caso{QStringLiteral(" ABC1234 "), QStringLiteral(" AB C123")}, Caso{QStringLiteral("ABC 1234"), QStringLiteral("ABC 1234")},
                          Caso{QStringLiteral("AB1234"), QStringLiteral("AB1234")}, Caso{QString(), QString()}, Caso{data::Variant(), data::Variant()}})
        EXPECT_EQ(PlacaRomaneio(c.placa), c.gravada) << c.placa.toString().toStdString();
}

class Refaturamento : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the first SQL statement of this one.
        ScreenTest::SetUp();
        // The stored row and the record in memory both start as bulletin 700 with the pending flag
        // at 1, so the undo test can tell which of the two was changed.
        exec(QStringLiteral("INSERT INTO KORVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, REFATURAMENTO, PENDENTE_REFATURAMENTO) VALUES (700, 1, 1)"));
        // Two different orders, because one bulletin may have several re-invoiced orders on the
        // same load.
        pedidos = {pedidoAberto(0), pedidoAberto(1)};
        campos(boletim, {{"ID_BOLETIM_OCORRENCIA_DEV", data::FieldType::Float}, {"PENDENTE_REFATURAMENTO", data::FieldType::Float},
                         {"DESC_RAFATURAMENTO", data::FieldType::String}});
        boletim.append();
        boletim.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->setValue(700);
        boletim.fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))->setValue(1);
        boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->setValue(QStringLiteral("NÃO"));
        boletim.post();
        campos(pedido, {{"CODIGO_EMPRESA", data::FieldType::Float}, {"DATA_EMISSAO", data::FieldType::Date},
                        {"SEQUENCIAL_REGIAO_VENDA", data::FieldType::Float}});
        pedido.append();
        pedido.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(1);
        pedido.fieldByName(QStringLiteral("DATA_EMISSAO"))->setValue(QDate(2026, 12, 10));
        pedido.post();
        campos(romaneio, {{"UF_PLACA", data::FieldType::String}, {"CODIGO_VEICULO", data::FieldType::Float}, {"PLACA_VEICULO", data::FieldType::String},
                          {"PLACA_CARRETA", data::FieldType::String}, {"PLACA_CARRETA2", data::FieldType::String},
                          {"NUMERO_LACRE", data::FieldType::String}, {"SEQUENCIAL_TRANSPORTADORA", data::FieldType::Float}});
        romaneio.append();
        romaneio.fieldByName(QStringLiteral("UF_PLACA"))->setValue(QStringLiteral("SP"));
        romaneio.fieldByName(QStringLiteral("CODIGO_VEICULO"))->setValue(5);
        // The vehicle's plate comes without the blank and the trailer's with it, so one test sees
        // both the split and the unchanged case.
        romaneio.fieldByName(QStringLiteral("PLACA_VEICULO"))->setValue(QStringLiteral("ABC1234"));
        romaneio.fieldByName(QStringLiteral("PLACA_CARRETA"))->setValue(QStringLiteral("DEF 5678"));
        romaneio.post();
        // The context keeps the addresses of the three tables, not copies: a later change to
        // boletim is seen by the functions under test. The false leaves the pending flag alone on
        // undo until a test sets LimpaPendenteAoDesfazer.
        contexto = {&boletim, &pedido, &romaneio, false};
    }

    // The fields must all be defined before createDataSet, and the set created before a record is
    // appended. Text fields get a width of 60, the other types 0.
    static void campos(data::MemTable& t, std::initializer_list<std::pair<const char*, data::FieldType>> defs)
    {
        for (const auto& [nome, tipo] : defs)
            t.addFieldDef(QString::fromLatin1(nome), tipo, tipo == data::FieldType::String ? 60 : 0);
        t.createDataSet();
    }
    // Takes the nth open order by ascending code, counted from 0. Call it before an order is
    // closed: a closed one drops out of the filter and the offsets then point to other orders. The
    // order must have items, so that the undo test has item rows to see removed.
    double pedidoAberto(int n)
    {
        return scalar(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO P WHERE P.SITUACAO = 'E' AND P.FECHADO = 0 AND EXISTS "
                                     "(SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
                                     "ORDER BY SEQUENCIAL_PEDIDO LIMIT 1 OFFSET %1")
                          .arg(n))
            .toDouble();
    }
    // Written out with no decimals and no exponent. The default format would turn 1234567 into
    // 1.23457e+06, which no longer names the same row.
    static QString chave(double v) { return QString::number(v, 'f', 0); }
    int contagem(const QString& sql) { return scalar(sql).toInt(); }
    int romaneios() { return contagem(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ROMANEIO")); }
    int ligacoes() { return contagem(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 700")); }

    // Declared before contexto, which points to them: members are destroyed in reverse order, so
    // the tables outlive the pointers.
    data::MemTable boletim, pedido, romaneio;
    ContextoRefaturamento contexto;
    std::vector<double> pedidos;
};

TEST_F(Refaturamento, TheBulletinsOrdersShareOneLoadUntilTheyAreInvoiced)
{
    // Loads are compared with the count before the call, so those already in the demo data do not
    // matter.
    const int antes = romaneios();
    GeraRomaneioRefaturamento(contexto, 700, pedidos[0]);
    ASSERT_EQ(romaneios(), antes + 1);
    const double carga = BuscaRomaneioRefaturado(700);
    ASSERT_GT(carga, 0);
    // The %1 stays open after the load's number is appended, and the checks below fill in one
    // column at a time.
    const QString r = QStringLiteral("SELECT %1 FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = ") + chave(carga);
    EXPECT_EQ(scalar(r.arg(QStringLiteral("PLACA_VEICULO"))).toString(), "ABC 1234");
    EXPECT_EQ(scalar(r.arg(QStringLiteral("PLACA_CARRETA"))).toString(), "DEF 5678");
    EXPECT_EQ(scalar(r.arg(QStringLiteral("CODIGO_EMPRESA"))).toInt(), 1);
    // Three columns joined as text: released 1, dispatched 1 and state SP give "11SP".
    EXPECT_EQ(scalar(r.arg(QStringLiteral("LIBERADO || EXPEDIDO || UF_PLACA"))).toString(), "11SP");
    EXPECT_EQ(scalar(r.arg(QStringLiteral("USUARIO_VISTO"))).toString(), UsuarioAtual());
    // Reads as closed, loading order and load number, so "1/0/" plus the load means closed, with
    // loading order 0, on that load.
    const QString p = QStringLiteral("SELECT FECHADO || '/' || ORDEM_CARREGAMENTO || '/' || SEQUENCIAL_ROMANEIO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ");
    EXPECT_EQ(scalar(p + chave(pedidos[0])).toString(), QStringLiteral("1/0/") + chave(carga));
    // Once more for the same order: still one link; the bulletin's next order joins the same load.
    GeraRomaneioRefaturamento(contexto, 700, pedidos[0]);
    GeraRomaneioRefaturamento(contexto, 700, pedidos[1]);
    // Three calls for two orders: the repeated call added no second link.
    EXPECT_EQ(ligacoes(), 2);
    EXPECT_EQ(romaneios(), antes + 1);
    EXPECT_EQ(scalar(p + chave(pedidos[1])).toString(), QStringLiteral("1/0/") + chave(carga));
    // Invoiced, or with a cancelled output invoice, the orders no longer hold the load.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ") + chave(pedidos[0]));
    // The first order is invoiced, but the second is still open on the load, and one such order is
    // enough to keep it.
    EXPECT_EQ(BuscaRomaneioRefaturado(700), carga);
    exec(QStringLiteral("INSERT INTO KORVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (99901, %1, 'C')").arg(chave(pedidos[1])));
    EXPECT_EQ(BuscaRomaneioRefaturado(700), 0);
}

TEST_F(Refaturamento, AFailureToCloseTheOrderLeavesNoLoadAndNoLink)
{
    // The trigger stops the step that closes the order, after the load and the link have been
    // written. The unchanged counts below therefore show that both were rolled back.
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_FECHA BEFORE UPDATE OF FECHADO ON PEDIDO BEGIN SELECT RAISE(ABORT, 'pedido travado'); END"));
    const int antes = romaneios();
    try {
        GeraRomaneioRefaturamento(contexto, 700, pedidos[0]);
        // Records the failure without leaving the test, so the counts after the catch are still
        // checked.
        ADD_FAILURE() << "no error raised";
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // The fixed text ends in a carriage return, and the database's own message follows it.
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Problemas ao Relacionar o Pedido com o Romaneio! \r"))) << e.what();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("pedido travado"))) << e.what();
    }
    EXPECT_EQ(romaneios(), antes);
    EXPECT_EQ(ligacoes(), 0);
}

TEST_F(Refaturamento, UndoingRemovesTheOrderAndRefreshesABulletinBeingEdited)
{
    GeraRomaneioRefaturamento(contexto, 700, pedidos[0]);
    // Counted after the load was made, so an equal count later means that the undo did not delete
    // it.
    const int cargas = romaneios();
    // Browsing, without clearing the pending flag: the record keeps what it showed.
    DesfazRefaturamento(contexto, pedidos[0]);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave(pedidos[0])), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ") + chave(pedidos[0])), 0);
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_EQ(romaneios(), cargas) << "the load stays";
    EXPECT_EQ(contagem(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM KORVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 700")), 1);
    EXPECT_EQ(boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->asString(), QStringLiteral("NÃO"));

    // The first order no longer exists, so the second half works on the other one.
    GeraRomaneioRefaturamento(contexto, 700, pedidos[1]);
    contexto.LimpaPendenteAoDesfazer = true;
    // The flag is set and the record is in edit state, unlike the first half, where neither held.
    // Now the stored row and the record both change.
    boletim.edit();
    DesfazRefaturamento(contexto, pedidos[1]);
    EXPECT_EQ(contagem(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM KORVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 700")), 0);
    EXPECT_EQ(boletim.fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))->asInteger(), 0);
    // The description is the reverse of the flag: pending 1 showed NÃO, pending 0 shows SIM.
    EXPECT_EQ(boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->asString(), QStringLiteral("SIM"));
}

} // namespace
} // namespace kw::testing
