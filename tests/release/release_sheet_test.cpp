// The release sheet's rules on the demo database: which products a combination lists and with
// what, the save that updates the product's releases holding both dates or adds one, and the
// delete that reaches only the product's releases of the combination.
#include "tests/support/ScreenFixture.h"

#include "release/PlanilhaLiberacao.h"
#include "shell/LibraryQuery.h"
#include "tests/support/Utf8.h"

namespace kw::testing {
namespace {

// Demo: products 1..3 are the standard ones. The combination: company 1, agent 1, customer 1,
// table 2, condition 1, 10/12/2026 to 12/12/2026.
class ReleaseSheetTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // prices() and the query for the saved row read the whole table without a filter, so a row
        // left over from elsewhere would show up in their results.
        exec(U("DELETE FROM KORVO_VEN.LIBERACAO_PRECO"));
        // These values must agree with the literals in release(), which inserts company 1, agent
        // 1, customer 1, table 2 and condition 1. If only one side changes, the inserted releases
        // fall outside the combination.
        combinacao.empresa = 1;
        combinacao.representante = 1;
        combinacao.cliente = 1;
        combinacao.tabela = 2;
        combinacao.condicao = 1;
        combinacao.inicio = QDate(2026, 12, 10);
        combinacao.fim = QDate(2026, 12, 12);
    }

    // A release of product `produto` valid from `de` to `ate` (dd/mm/yyyy; `ate` may be empty).
    static void release(int id, int produto, double liberado, const char* de, const char* ate, const char* outros = "")
    {
        // An empty `ate` is stored as NULL, not as a copy of the first date. The inner TO_DATE
        // text is filled in before it is passed on, so its own %1 can't be mistaken for a marker
        // of the outer statement.
        exec(U("INSERT INTO KORVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, CODIGO_CLIENTE,"
               " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,"
               " DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, VENDA_LIBERADA) VALUES (%1, 1, 1, 1, 2, 1, %2, 50, %3,"
               " TO_DATE('%4', 'DD/MM/YYYY'), %5, 0)")
                 .arg(id)
                 .arg(produto)
                 .arg(liberado)
                 .arg(U(de))
                 .arg(*ate ? U("TO_DATE('%1', 'DD/MM/YYYY')").arg(U(ate)) : U("NULL")));
        // `outros` is a raw SET clause run after the insert. It lets a test move one release off
        // the combination, as with "CODIGO_CLIENTE = 2", and leave the rest of the row as it was.
        if (*outros) exec(U("UPDATE KORVO_VEN.LIBERACAO_PRECO SET %1 WHERE ID_LIBERACAO_PRECO = %2").arg(U(outros)).arg(id));
    }

    QStringList rows()
    {
        // Runs the sheet's own query, so the tests check its selection and its order. Each entry
        // reads product:PADRAO:price, so "5:0:41" is product 5, not standard, released at 41.
        auto q = libraryQuery(SqlProdutosPlanilha());
        ParametrosPlanilha(*q, combinacao);
        QStringList linhas;
        for (q->open(); !q->eof(); q->next())
            linhas << U("%1:%2:%3").arg(q->fieldByName(U("SEQUENCIAL_PRODUTO"))->asString(), q->fieldByName(U("PADRAO"))->asString(),
                                        q->fieldByName(U("PRECO_LIBERADO"))->asString());
        return linhas;
    }

    // Sorted by the id itself and not by the joined text, so a new release with id 10 comes after
    // ids 1 to 9.
    static QString prices() 
    {
        auto q = libraryQuery(U("SELECT ID_LIBERACAO_PRECO || '=' || PRECO_LIBERADO FROM KORVO_VEN.LIBERACAO_PRECO ORDER BY ID_LIBERACAO_PRECO"));
        QStringList texto;
        for (q->open(); !q->eof(); q->next()) texto << q->field(0)->asString();
        return texto.join(U(" "));
    }

    // Each test gets a fresh fixture, so a test may change the company, condition or network flag
    // without affecting the others.
    CombinacaoPlanilha combinacao;
};

TEST_F(ReleaseSheetTest, TheStandardProductsAlwaysAndOtherProductsWithAReleaseHoldingBothDates)
{
    release(1, 1, 40, "01/12/2026", "31/12/2026");  // standard, released
    // Starts and ends exactly on the combination's dates and is still listed, so both ends of a
    // release's period are inclusive.
    release(2, 5, 41, "10/12/2026", "12/12/2026");  // another product, released
    release(3, 6, 42, "11/12/2026", "31/12/2026");  // holds the last date only
    release(4, 7, 43, "10/12/2026", "");             // one day: not the last date
    // This release and the next cover both dates, but the SET clause moves one to another customer
    // and the other to another company, so neither product may appear.
    release(5, 8, 44, "01/12/2026", "31/12/2026", "CODIGO_CLIENTE = 2");
    release(6, 9, 45, "01/12/2026", "31/12/2026", "CODIGO_EMPRESA = 2");
    // Standard products 2 and 3 have no release and are listed at price 0. Products 6 to 9 aren't
    // standard, so without a matching release they are missing altogether.
    EXPECT_EQ(rows(), (QStringList{U("1:1:40"), U("2:1:0"), U("3:1:0"), U("5:0:41")}));

    // A release without a condition belongs to the combination without one.
    exec(U("UPDATE KORVO_VEN.LIBERACAO_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = NULL WHERE ID_LIBERACAO_PRECO = 2"));
    // Product 5 drops out because its release now has a NULL condition, while the combination
    // still asks for condition 1.
    EXPECT_EQ(rows(), (QStringList{U("1:1:40"), U("2:1:0"), U("3:1:0")}));
    // A condition of 0 means none and matches NULL. Product 5 comes back, and product 1 falls to 0
    // because its release is bound to condition 1.
    combinacao.condicao = 0;
    EXPECT_EQ(rows(), (QStringList{U("1:1:0"), U("2:1:0"), U("3:1:0"), U("5:0:41")}));
}

TEST_F(ReleaseSheetTest, ASaveUpdatesTheProductsReleasesHoldingBothDatesOrAddsOneAndAZeroPriceWritesNothing)
{
    // `antes` inserts the releases that exist before the save, and `precos` is the whole table
    // expected after it, in the form given by prices().
    struct Case {
        const char* nome;
        std::function<void()> antes;
        double produto, liberado;
        bool rede;
        GravacaoPlanilha esperado;
        const char* precos;
    };
    // The lambdas capture nothing, which works only because release() is static.
    const Case cases[] = {
        {"a zero price writes nothing", [] { release(1, 1, 40, "01/12/2026", "31/12/2026"); }, 1, 0, false, GravacaoPlanilha::NadaGravado, "1=40"},
        {"a new product is added", [] { release(1, 1, 40, "01/12/2026", "31/12/2026"); }, 2, 30, false, GravacaoPlanilha::Incluida, "1=40 10=30"},
        {"every release holding both dates is updated",
         [] {
             // Releases 1 and 2 both cover 10/12 to 12/12, so one save sets both to 35 and adds no
             // row.
             release(1, 1, 40, "01/12/2026", "31/12/2026");
             release(2, 1, 41, "10/12/2026", "12/12/2026");
             release(3, 1, 42, "11/12/2026", "31/12/2026");  // not the first date: left
             release(4, 2, 43, "01/12/2026", "31/12/2026");  // another product: left
         },
         1, 35, false, GravacaoPlanilha::Atualizada, "1=35 2=35 3=42 4=43"},
        {"a release of another customer is not updated", [] { release(1, 1, 40, "01/12/2026", "31/12/2026", "CODIGO_CLIENTE = 2"); },
         1, 35, false, GravacaoPlanilha::Incluida, "1=40 10=35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once for the whole test, not once per case, so the loop has to empty the
        // table itself.
        exec(U("DELETE FROM KORVO_VEN.LIBERACAO_PRECO"));
        // Puts the sequence back to 9 so that an added release gets id 10, clear of the ids 1 to 4
        // used by the cases. Without it, the second case that adds a row would get 11 and not the
        // expected 10.
        exec(U("UPDATE KW_SEQUENCE SET VALUE = 9 WHERE NAME = 'KORVO_VEN.SQ_LIBERACAO_PRECO'"));
        c.antes();
        combinacao.rede = c.rede;
        LinhaPlanilha linha;
        linha.sequencialProduto = c.produto;
        linha.precoAnterior = 50;
        linha.precoLiberado = c.liberado;
        EXPECT_EQ(GravaLiberacaoPlanilha(combinacao, linha), c.esperado);
        // The return value doesn't tell which rows were touched, so the table is compared as well.
        EXPECT_EQ(prices(), U(c.precos));
    }
}

TEST_F(ReleaseSheetTest, ASavedReleaseCarriesTheCombinationTheUserAndNoWeightForTheNetwork)
{
    LinhaPlanilha linha;
    linha.sequencialProduto = 2;
    linha.precoAnterior = 50;
    linha.precoLiberado = 45;
    linha.pesoMinimo = 250;
    linha.comissao = 2;
    linha.alteraComissao = 1;
    linha.vendaLiberada = 1;
    linha.foraDaAlcada = 1;
    // Differs from the fixture's company 1, so the check shows that the company is taken from the
    // combination.
    combinacao.empresa = 2;
    ASSERT_EQ(GravaLiberacaoPlanilha(combinacao, linha), GravacaoPlanilha::Incluida);
    // There is no WHERE, so the table must hold a single row here. NVL shows a missing minimum
    // weight as -1, because a plain NULL would just leave a gap in the joined text.
    const QString linhaGravada =
        U("SELECT CODIGO_EMPRESA || '/' || CODIGO_REPRESENTANTE || '/' || CODIGO_CLIENTE || '/' || SEQUENCIAL_TABELA_PRECO || '/' ||"
          " SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || PRECO_ANTERIOR || '/' || PRECO_LIBERADO || '/' || NVL(PESO_MINIMO_LIBERACAO, -1) || '/' ||"
          " COMISSAO || '/' || ALTERA_COMISSAO || '/' || VENDA_LIBERADA || '/' || LIBERADO_PRECO_FORA_ALCADA || '/' || REDE || '/' || USUARIO || '/' ||"
          " TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '-' || TO_CHAR(DATA_VENCIMENTO_FINAL, 'DD/MM/YYYY') FROM KORVO_VEN.LIBERACAO_PRECO");
    // Reads as combination 2/1/1/2/1, prices 50/45, weight 250, commission 2, three flags at 1,
    // network 0, the user and the two dates.
    EXPECT_EQ(scalar(linhaGravada).toString(), U("2/1/1/2/1/50/45/250/2/1/1/1/0/ADMIN/10/12/2026-12/12/2026"));
    // The network flag doesn't stop the save from finding the same release, hence the update. The
    // line still carries weight 250, yet the stored weight becomes NULL and reads as -1.
    combinacao.rede = true;
    ASSERT_EQ(GravaLiberacaoPlanilha(combinacao, linha), GravacaoPlanilha::Atualizada);
    EXPECT_TRUE(scalar(linhaGravada).toString().contains(U("/45/-1/")));
}

TEST_F(ReleaseSheetTest, ADeleteReachesOnlyTheProductsReleasesOfTheCombination)
{
    release(1, 1, 40, "01/12/2026", "31/12/2026");
    // Same product and dates but another agent, so it has to survive the delete.
    release(2, 1, 41, "01/12/2026", "31/12/2026", "CODIGO_REPRESENTANTE = 2");
    release(3, 1, 42, "11/12/2026", "31/12/2026");
    release(4, 2, 43, "01/12/2026", "31/12/2026");
    EXPECT_EQ(ExcluiLiberacoesPlanilha(combinacao, 1), 1);
    // Only release 1 matches in full: 2 has another agent, 3 starts on 11/12, after the first
    // date, and 4 is another product.
    EXPECT_EQ(prices(), U("2=41 3=42 4=43"));
    // The result is the number of releases deleted, and a product number that matches none gives
    // 0.
    EXPECT_EQ(ExcluiLiberacoesPlanilha(combinacao, 0), 0);
}

} // namespace
} // namespace kw::testing
