// The search condition of the order list: marker, comparison and bound value by search field and
// operator; the typed text never reaches the SQL text; numeric fields refuse other text.
#include "orders/PesquisaPedido.h"
#include "orders/SituacaoPedido.h"

#include <gtest/gtest.h>

namespace kw::testing {
namespace {

// Checks the path from typed text to a search condition: MontaCondicaoPesquisa trims the text,
// gives nothing for a blank one, throws PesquisaInvalida for a value or operator it cannot use,
// and otherwise returns a marker, an SQL fragment and a value for :PESQUISA. The later tests cover
// the rules beside it: when a search ignores the period, and how situations become a filter and a
// colour.
struct SearchCase {
    int field;
    const char* op;
    const char* typed;
    const char* marker;
    const char* condition;
    QVariant value;
};

TEST(PesquisaPedido, ConditionByFieldAndOperator)
{
    // Comparisons bind a number for numeric fields but text for cpNumeroPedido and cpCnpjCpf. The
    // word operators become LIKE with % on the open side, so Iniciado with 7 binds 7%. A team
    // keeps its digits only: 12.345 becomes 12345, and 1-0 becomes %10%. The fragments are
    // compared exactly, double spaces included.
    const SearchCase cases[] = {
        {cpNumeroPedido, "=", " 123 ", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO  = :PESQUISA", QString("123")},
        {cpNumeroPedido, "Contendo", "12", "/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO  LIKE :PESQUISA", QString("%12%")},
        {cpCategoria, "<=", "3", "/*FILTRO*/", " AND SEQUENCIAL_CATEGORIA_PEDIDO <= :PESQUISA", 3.0},
        {cpRomaneio, "Iniciado", "7", "/*FILTRO_ROMANEIO*/", " AND ROMANEIO.SEQUENCIAL_ROMANEIO LIKE :PESQUISA", QString("7%")},
        {cpCliente, ">", "10", "/*FILTRO*/", " AND CODIGO_CLIENTE > :PESQUISA", 10.0},
        {cpCnpjCpf, "Finalizado", "0001", "/*FILTRO*/", " AND CGC_CLIENTE  LIKE :PESQUISA", QString("%0001")},
        {cpCnpjCpf, "<>", "12.345/0001", "/*FILTRO*/", " AND CGC_CLIENTE  <> :PESQUISA", QString("12.345/0001")},
        {cpEquipeVenda, "=", "12.345", "/*FILTRO*/", " AND CODIGO_EQUIPE_VENDA = :PESQUISA", 12345.0},
        {cpEquipeVenda, "Contendo", "1-0", "/*FILTRO*/", " AND CODIGO_EQUIPE_VENDA LIKE :PESQUISA", QString("%10%")},
        {cpRegiaoVenda, ">=", "4", "/*FILTRO*/", " AND SEQUENCIAL_REGIAO_VENDA >= :PESQUISA", 4.0},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.typed);
        const auto cond = MontaCondicaoPesquisa(c.field, QString::fromUtf8(c.op), QString::fromUtf8(c.typed));
        // Stops here on an empty result, because the lines below dereference it.
        ASSERT_TRUE(cond.has_value());
        EXPECT_EQ(cond->marcador.toStdString(), c.marker);
        EXPECT_EQ(cond->condicao.toStdString(), c.condition);
        EXPECT_EQ(cond->valor, c.value);
    }
}

TEST(PesquisaPedido, TypedTextNeverEntersTheCondition)
{
    const QString hostile = QStringLiteral("1' OR '1'='1");
    // With cpNumeroPedido at 0 the step visits exactly cpNumeroPedido and cpCnpjCpf, two fields
    // that take text as typed; a positive start would leave only the first.
    for (int field = cpNumeroPedido; field <= cpCnpjCpf; field += cpCnpjCpf) {
        const auto cond = MontaCondicaoPesquisa(field, QStringLiteral("="), hostile);
        ASSERT_TRUE(cond.has_value());
        EXPECT_FALSE(cond->condicao.contains(QLatin1Char('\'')));
        // The whole text must survive in the bound value, quotes included.
        EXPECT_EQ(cond->valor.toString(), hostile);
    }
}

TEST(PesquisaPedido, EmptyTextGivesNoCondition)
{
    EXPECT_FALSE(MontaCondicaoPesquisa(cpCliente, QStringLiteral("="), QStringLiteral("   ")).has_value());
    // Blank team text means no condition, unlike ABC in the next test, which has content but no
    // digits and is refused.
    EXPECT_FALSE(MontaCondicaoPesquisa(cpEquipeVenda, QStringLiteral("="), QStringLiteral("  ")).has_value());
}

TEST(PesquisaPedido, BadValuesForNumericComparisonsAreRefused)
{
    struct Bad { int field; const char* op; const char* typed; };
    // LIKE with the valid number 1 fails on the operator, not on the value. INF, nan and -inf are
    // refused although number parsers commonly read them. A.B for a team would leave %% after
    // stripping, which matches any team.
    const Bad cases[] = {{cpCliente, "=", "ABC"},    {cpCategoria, ">", "1,5X"}, {cpRegiaoVenda, "=", "1.5"}, {cpRegiaoVenda, "<", "X"},
                         {cpCliente, "LIKE", "1"},   {cpCliente, "=", "INF"},    {cpCategoria, "<", "nan"},  {cpRomaneio, "=", "-inf"},
                         // a team is its digits: a text without any is refused, not searched without the team
                         {cpEquipeVenda, "=", "ABC"}, {cpEquipeVenda, "Contendo", "A.B"}};
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_THROW(MontaCondicaoPesquisa(c.field, QString::fromUtf8(c.op), QString::fromUtf8(c.typed)), PesquisaInvalida);
    }
    // A long typed text is quoted shortened.
    try {
        // Of the 100000 characters the message repeats the first 40, followed by three dots.
        MontaCondicaoPesquisa(cpCliente, QStringLiteral("="), QString(100000, u'X'));
        // Non-fatal, so the region checks below still run.
        ADD_FAILURE() << "not refused";
    } catch (const PesquisaInvalida& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("O valor \"%1...\" não é um número válido para a pesquisa por Cliente.").arg(QString(40, u'X')));
    }
    EXPECT_THROW(NumeroRegiao(QStringLiteral("2A")), PesquisaInvalida);
    EXPECT_EQ(NumeroRegiao(QStringLiteral(" 3 ")), 3);
}

TEST(PesquisaPedido, OrderNumberAndLoadListTextStandAlone)
{
    EXPECT_TRUE(PesquisaIgnoraPeriodo(cpNumeroPedido, QStringLiteral("1")));
    EXPECT_TRUE(PesquisaIgnoraPeriodo(cpRomaneio, QStringLiteral("1")));
    // Blank text has nothing to narrow the search with, so the period still applies.
    EXPECT_FALSE(PesquisaIgnoraPeriodo(cpRomaneio, QStringLiteral("  ")));
    EXPECT_FALSE(PesquisaIgnoraPeriodo(cpCliente, QStringLiteral("1")));
}

TEST(SituacaoPedido, FilterOfCheckedSituations)
{
    std::vector<QString> all;
    for (const SituacaoPedido& s : SituacoesPedido())
        all.push_back(QString::fromUtf8(s.situacao));
    // None checked and all checked both mean no filter.
    EXPECT_EQ(FiltroSituacoes({}), QString());
    EXPECT_EQ(FiltroSituacoes(all), QString());
    std::vector<QString> withoutCancelled = all;
    // erase needs an element that was found, so Cancelado has to stay among the names of
    // SituacoesPedido.
    withoutCancelled.erase(std::find(withoutCancelled.begin(), withoutCancelled.end(), QStringLiteral("Cancelado")));
    EXPECT_EQ(FiltroSituacoes(withoutCancelled).toStdString(),
              " AND (SITUACAO_PED IN (  'Incompleto' , 'Pendente' , 'Expedido' , 'Em Expedição' , 'Aprovado' , 'Faturado' , 'Reprovado'  ) ) ");
    // Listed in the fixed order whatever the order of the boxes.
    EXPECT_EQ(FiltroSituacoes({QStringLiteral("Reprovado"), QStringLiteral("Incompleto")}).toStdString(),
              " AND (SITUACAO_PED IN (  'Incompleto' , 'Reprovado'  ) ) ");
}

TEST(SituacaoPedido, ColourOfEachSituation)
{
    EXPECT_EQ(CorSituacao(QStringLiteral("Expedido")), QColor(0, 0x80, 0));
    EXPECT_EQ(CorSituacao(QStringLiteral("Incompleto")), QColor(Qt::red));
    EXPECT_EQ(CorSituacao(QStringLiteral("Pendente")), QColor(0x1E, 0x90, 0xFF));
    // An unknown situation gives an invalid colour, which a caller can tell apart from black.
    EXPECT_FALSE(CorSituacao(QStringLiteral("Outro")).isValid());
}

} // namespace
} // namespace kw::testing
