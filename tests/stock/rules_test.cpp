// The stock query's plain rules, each with a table of cases.
#include "framework/SqlMarkers.h"
#include "platform/text/ConvertError.h"
#include "stockquery/C_PesquisaGlobal5Report.h"
#include "stockquery/RegrasConsultaEstoque.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(StockRules, SegmentParameterDecidesThePanelAndTheFilter)
{
    struct Case {
        const char* valor;
        bool visivel;
        const char* rotulo;
        double regiao, setor;
    } cases[] = {
        {"", false, "", 0, 0},      {"   ", false, "", 0, 0},           {"R", true, "Região Venda", 7, 0},
        {"S", true, "Setor Venda", 0, 7}, {"RS", true, "Setor Venda", 0, 0}, {"P", false, "", 0, 0},
        {"SX", true, "Setor Venda", 0, 0},
    };
    for (const Case& c : cases) {
        // The 7 shows where the code goes: "R" alone puts it in regiao and "S" alone in setor.
        // "RS" and "SX" still show the panel as "Setor Venda" but leave both at 0, so they filter
        // nothing. "P" and blanks hide the panel.
        const FiltroSegmento f = SegmentoDaCota(QString::fromUtf8(c.valor), 7);
        EXPECT_EQ(f.visivel, c.visivel) << c.valor;
        EXPECT_EQ(f.rotulo, QString::fromUtf8(c.rotulo)) << c.valor;
        EXPECT_EQ(f.regiao, c.regiao) << c.valor;
        EXPECT_EQ(f.setor, c.setor) << c.valor;
    }
}

// The sign matters differently by field: at 0 a stock figure stays black while an order or quota
// sale figure turns white, and below 0 the stock and available figures turn red. A null keeps the
// content style, as does a field without a rule, even at -4.
TEST(StockRules, ProductCellColours)
{
    struct Case {
        const char* campo;
        data::Variant valor;
        EstiloCelula estilo;
    } cases[] = {
        {"ESTOQUE_PESO", -0.5, EstiloCelula::Vermelho},   {"ESTOQUE_PESO", 0.0, EstiloCelula::Preto},
        {"cota_caixa_disponivel", -1, EstiloCelula::Vermelho}, {"DISPONIVEL_CAIXA_PRODUCAO", 3, EstiloCelula::Preto},
        {"PEDIDO_CAIXA", 0, EstiloCelula::Branco},        {"PEDIDO_CAIXA", 2, EstiloCelula::Preto},
        {"cota_peso_venda", 0.0, EstiloCelula::Branco},   {"PEDIDO_CAIXA", data::Variant(), EstiloCelula::Conteudo},
        {"ESTOQUE_CAIXA", data::Variant(), EstiloCelula::Conteudo}, {"PRODUCAO_DIA_PESO", -4, EstiloCelula::Conteudo},
        {"DESCRICAO_PRODUTO", QStringLiteral("X"), EstiloCelula::Conteudo},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstiloCelulaProduto(QString::fromLatin1(c.campo), c.valor), c.estilo) << c.campo << " " << c.valor.toString().toStdString();
}

TEST(StockRules, BandsOfEachBase)
{
    using B = std::vector<bool>;
    // The position in the list is the band's number. Under the physical stock the first flag swaps
    // bands 5 and 6: false shows 6, true shows 5. The extra parentheses keep the macro from
    // splitting its arguments at the list's commas.
    EXPECT_EQ(BandasProduto(BaseEstoque::Fisico, false, true), (B{1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(BandasProduto(BaseEstoque::Fisico, true, true), (B{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
    // Under the quota bands 5 and 6 stay hidden whatever the first flag says, and the second flag
    // alone decides band 8. The physical stock leaves band 8 hidden even with that flag set.
    EXPECT_EQ(BandasProduto(BaseEstoque::Cota, true, false), (B{1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(BandasProduto(BaseEstoque::Cota, false, true), (B{1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

TEST(StockRules, WarehouseLinesAndTheirPrintedList)
{
    // Lines are trimmed, blank ones dropped and the order kept, so six lines of text give 10, 12
    // and 3.
    EXPECT_EQ(CodigosAlmoxarifado(QStringLiteral("10\n 12 \n\n  \n3")), (std::vector<double>{10, 12, 3}));
    EXPECT_TRUE(CodigosAlmoxarifado(QStringLiteral("\n \n")).empty());
    // One bad line refuses the whole text, even after a good one. A fraction is refused too,
    // although the codes are returned as doubles.
    for (const char* bad : {"1\nabc", "1.5", "12x"})
        EXPECT_THROW(CodigosAlmoxarifado(QString::fromLatin1(bad)), text::ConvertError) << bad;

    // Lines are joined with a bare comma and not trimmed: the space in "10, 12" comes from the
    // line " 12", and "3 " keeps its own at the end. Blank lines leave no stray comma.
    struct Case {
        QStringList linhas;
        const char* lista;
    } cases[] = {
        {{"10", " 12", ""}, "10, 12"},
        {{"", "  ", "7"}, "7"},
        {{"1", "2", "3 "}, "1,2,3 "},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListaAlmoxarifados(c.linhas), QString::fromLatin1(c.lista)) << c.linhas.join('|').toStdString();
}

TEST(StockRules, ValuesComparedAsValues)
{
    // Numbers compare by value across types, so "1" equals 1, but without tolerance: 0.1 + 0.2 is
    // slightly above 0.3 as a double. Null equals only null here, neither 0 nor an empty text, and
    // letter case counts.
    struct Case {
        data::Variant a, b;
        bool same;
    } cases[] = {
        {1, 1.0, true},          {QStringLiteral("1"), 1, true},  {0.1 + 0.2, 0.3, false},     {data::Variant(), data::Variant(), true},
        {data::Variant(), 0, false}, {QStringLiteral(""), data::Variant(), false}, {QStringLiteral("A"), QStringLiteral("A"), true},
        {QStringLiteral("A"), QStringLiteral("a"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MesmoValor(c.a, c.b), c.same) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

TEST(StockRules, StoredBase)
{
    EXPECT_EQ(BaseDoFuncionario(QStringLiteral("C")), BaseEstoque::Cota);
    // Whatever is not exactly "C" falls back to the physical stock, a null and a small "c"
    // included.
    for (const data::Variant& v : {data::Variant(QStringLiteral("F")), data::Variant(), data::Variant(QStringLiteral("c")), data::Variant(QString())})
        EXPECT_EQ(BaseDoFuncionario(v), BaseEstoque::Fisico);
    // These are the letters BaseDoFuncionario reads, so a stored base comes back as the same one.
    EXPECT_EQ(CodigoBase(BaseEstoque::Cota), QStringLiteral("C"));
    EXPECT_EQ(CodigoBase(BaseEstoque::Fisico), QStringLiteral("F"));
}

// The search operator comes from the fixed list only; the value always travels as a parameter.
TEST(StockRules, SearchPredicateTakesOnlyTheListedOperators)
{
    struct Case {
        const char* operador;
        const char* valor;
        const char* predicado;
        const char* parametro;
    } cases[] = {
        {"Contendo", " ab ", "LIKE :P", "%ab%"}, {"Iniciado", "ab", "LIKE :P", "ab%"}, {"Finalizado", "ab", "LIKE :P", "%ab"},
        {"=", " 5 ", "= :P", "5"},              {"<>", "x", "<> :P", "x"},          {">=", "1", ">= :P", "1"},
        {"Contendo", "", "LIKE :P", "%%"},
    };
    for (const Case& c : cases) {
        // A fresh variable for each case, because Predicado rewrites the value in place: it trims
        // " ab " and adds the wildcards to give "%ab%", while the returned text holds only :P.
        QString valor = QString::fromLatin1(c.valor);
        EXPECT_EQ(Predicado(QString::fromLatin1(c.operador), valor, QStringLiteral("P")), QString::fromLatin1(c.predicado)) << c.operador;
        EXPECT_EQ(valor, QString::fromLatin1(c.parametro)) << c.operador;
    }
    // The name must match exactly: "contendo" fails by its case, and "LIKE" fails although it is
    // the SQL that "Contendo" produces.
    for (const char* injected : {"= 1 OR 1 = 1 --", "LIKE", "", "contendo", "; DELETE FROM X"}) {
        QString valor = QStringLiteral("x");
        EXPECT_THROW(Predicado(QString::fromLatin1(injected), valor, QStringLiteral("P")), std::invalid_argument) << injected;
    }
}

} // namespace
} // namespace kw
