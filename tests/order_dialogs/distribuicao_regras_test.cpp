// The network distribution's rules without widgets: the only column names its statements are
// built with, the totals in thousandths and the store captions.
#include "orders/DistribuicaoRede.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kw {
namespace {

// Calls the distribution functions directly with literal values, so no database or screen is
// involved. Column numbers run from 1 to 50: building a name outside that range throws, while
// reading a number back from an unsuitable name gives 0. Quantities are totalled as whole
// thousandths before being compared with the item's quantity.
TEST(DistribuicaoRegras, ColumnNamesExistOnlyForTheFiftyStores)
{
    EXPECT_EQ(ColunaClienteDistribuicao(1), "CODIGO_CLIENTE_1");
    EXPECT_EQ(ColunaQuantidadeDistribuicao(50), "QUANTIDADE_50");
    for (int n : {0, 51, -1})
        EXPECT_THROW(ColunaClienteDistribuicao(n), std::out_of_range) << n;
    struct Caso {
        const char* campo;
        int n;
    };
    // Case is ignored, but the number must be written as the columns are: "QUANTIDADE_07" gives 0,
    // not 7.
    for (const Caso& c : {Caso{"QUANTIDADE_1", 1}, Caso{"quantidade_50", 50}, Caso{"QUANTIDADE_51", 0}, Caso{"QUANTIDADE_0", 0},
                          Caso{"QUANTIDADE_07", 0}, Caso{"QUANTIDADE_ITEM", 0}, Caso{"QUANTIDADE", 0}, Caso{"CODIGO_CLIENTE_3", 0}})
        EXPECT_EQ(NumeroColunaQuantidade(QString::fromLatin1(c.campo)), c.n) << c.campo;
}

TEST(DistribuicaoRegras, TotalsAreComparedInThousandths)
{
    // 0.1 + 0.2 passes 0.3 in binary floating point; in thousandths it is exactly 0.3.
    const auto linha = [](int n) { return n == 1 ? data::Variant(0.1) : n == 2 ? data::Variant(0.2) : n == 7 ? data::Variant() : data::Variant(0.0); };
    // 100 + 200 gives 300; the null in column 7 counts as zero.
    EXPECT_EQ(TotalDistribuidoMilesimos(linha), 300);
    EXPECT_TRUE(DistribuicaoCabe(TotalDistribuidoMilesimos(linha), 0.3));
    struct Caso {
        int coluna;
        data::Variant novo;
        qint64 total;
        bool cabeEm10;
    };
    const auto dez = [](int n) { return n <= 2 ? data::Variant(4.5) : data::Variant(); };
    for (const Caso& c : {Caso{3, data::Variant(1.0), 10000, true}, Caso{3, data::Variant(1.001), 10001, false},
                          Caso{1, data::Variant(QStringLiteral("")), 4500, true}, Caso{1, data::Variant(5.5), 10000, true},
                          Caso{50, data::Variant(0.5), 9500, true}}) {
        // The new value replaces the column's stored one. Columns 1 and 2 hold 9000 together, so
        // 5.5 in column 1 gives 5500 + 4500 = 10000, and an empty text there leaves 4500.
        const qint64 total = TotalDistribuidoMilesimos(dez, c.coluna, c.novo);
        EXPECT_EQ(total, c.total) << c.coluna << " " << c.novo.toString().toStdString();
        EXPECT_EQ(DistribuicaoCabe(total, 10), c.cabeEm10) << c.coluna;
    }
}

TEST(DistribuicaoRegras, CaptionsKeepElevenCharactersOfTheName)
{
    // A code held as a double is shown without decimals.
    EXPECT_EQ(LegendaLojaDistribuicao(data::Variant(1234.0), QStringLiteral("LOJA CENTRO NORTE")), QStringLiteral("1234\rLOJA CENTRO"));
    EXPECT_EQ(LegendaLojaDistribuicao(data::Variant(7), QStringLiteral("LOJA 7")), QStringLiteral("7\rLOJA 7"));
    // A missing name still leaves the code and the carriage return.
    EXPECT_EQ(LegendaLojaDistribuicao(data::Variant(8), QString()), QStringLiteral("8\r"));
}

TEST(DistribuicaoRegras, ANewStoreTakesTheLowestFreeColumn)
{
    EXPECT_EQ(PrimeiraColunaLivre({}), 1);
    // The gap at 3 is filled before 5 is used.
    EXPECT_EQ(PrimeiraColunaLivre({1, 2, 4}), 3);
    std::set<int> todas;
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        todas.insert(n);
    // With every column taken the result is 0, which is no valid column number.
    EXPECT_EQ(PrimeiraColunaLivre(todas), 0);
}

} // namespace
} // namespace kw
