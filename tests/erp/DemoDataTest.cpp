// The demo data: the same for a seed and base date, and covering every order situation.
#include "ErpTestSupport.h"

#include "platform/data/sqlite/ServerCatalog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

using namespace erptest;
namespace erp = kw::erp;

namespace {

// A digest of the rows of the tables the demo fills with random choices.
QByteArray demoDigest(std::uint32_t seed)
{
    // Declared before the session, so the session is closed before the folder and its files are
    // removed.
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("erp.db")).toStdString();
    erp::createDatabase(path);
    auto session = erp::ServerSession::open(path, QStringLiteral("KORVO"));
    erp::DemoOptions options;
    // Only the seed varies between calls. The number of orders and the base date are pinned, so a
    // different digest can be put down to the seed.
    options.seed = seed;
    options.orders = 24;
    options.baseDate = QDate(2026, 3, 1);
    erp::fillDemoData(session->db(), options);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    kw::data::sqlite::ServerContext ctx(session->db());
    // The digest depends on the order of rows, which SQL leaves open without ORDER BY; sorting by
    // the first column settles it. The '|' after each value keeps neighbours apart: without it the
    // values 1, 23 and 12, 3 would add the same bytes.
    for (const char* table : {"KORVO_VEN.PEDIDO", "KORVO_VEN.ITEM_PEDIDO", "KORVO_FIN.CLIENTE", "KORVO_VEN.ROMANEIO", "KORVO_PCP.LOTE_ENTRADA"})
        for (const auto& row : ctx.queryRows(std::string("SELECT * FROM ") + table + " ORDER BY 1"))
            for (const Variant& v : row) hash.addData(v.toString().toUtf8() + '|');
    return hash.result();
}

TEST(ErpDemoData, SameSeedSameDataOtherSeedOtherData)
{
    // Each call builds a database of its own, so equal digests mean that the filling repeats
    // itself, not that the same rows were read twice.
    const QByteArray first = demoDigest(7);
    EXPECT_EQ(first, demoDigest(7));
    EXPECT_NE(first, demoDigest(8));
}

TEST(ErpDemoData, OrdersCoverEverySituation)
{
    erp::testing::TestDatabase db;
    auto s = db.open();
    for (const char* situation : {"E", "A", "C", "F", "R"})
        EXPECT_GT(scalar(s->db(), std::string("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = '") + situation + "'").toInt(), 0) << situation;
    // Both values of FECHADO must occur; COUNT(DISTINCT) leaves NULL out.
    EXPECT_EQ(scalar(s->db(), "SELECT COUNT(DISTINCT FECHADO) FROM KORVO_VEN.PEDIDO").toInt(), 2);
    // Combinations that need at least one row each; how many there are is left open, so the random
    // choices may shift.
    const char* nonEmpty[] = {
        "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE EXPEDIDO = 1 AND SITUACAO = 'A'",
        "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO P JOIN KORVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.SITUACAO = 'F'",
        "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SITUACAO = 'C' AND DATA_CANCELAMENTO IS NOT NULL",
        "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL AND EXPEDIDO = 0",
        "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO WHERE ID_ESPECIE_COBRANCA = 3 AND CARTAO_SITUACAO = 'P'",
        "SELECT COUNT(*) FROM KORVO_FIN.CLIENTE WHERE TIPO_PESSOA = 'F'",
        "SELECT COUNT(*) FROM KORVO_FIN.CLIENTE WHERE TIPO_PESSOA = 'J'",
        "SELECT COUNT(*) FROM KORVO.CONFIG_KORVO",
        "SELECT COUNT(*) FROM KORVO_VEN.ITEM_SAIDA_PRODUTO",
        "SELECT COUNT(*) FROM KORVO_PCP.LOTE_ENTRADA L JOIN KORVO_VEN.ITEM_PEDIDO_LOTE IL ON IL.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE",
    };
    for (const char* q : nonEmpty) EXPECT_GT(scalar(s->db(), q).toInt(), 0) << q;
    EXPECT_EQ(scalar(s->db(), "SELECT COUNT(*) FROM KORVO_FIN.ESPECIE_COBRANCA WHERE TIPO = 'CT'").toInt(), 1);
    // Counts orders without a single item, which must not occur.
    EXPECT_EQ(scalar(s->db(), "SELECT COUNT(*) FROM KORVO_VEN.PEDIDO P WHERE NOT EXISTS "
                              "(SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)").toInt(), 0);
    // New keys continue after the demo's.
    EXPECT_EQ(scalar(s->db(), "SELECT KORVO_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL").toInt(), erp::testing::templateDemoOptions().orders + 1);
}

// Check digit d of a CPF (weights 2, 3, ... from the right) or CNPJ (2..9, then again from 2).
bool checkDigitHolds(const QString& doc, int d)
{
    // The digits before position d are weighted from right to left. For d = 12 of a 14-digit
    // number, positions 11 down to 4 get the weights 2 to 9 and positions 3 down to 0 get 2 to 5.
    int sum = 0;
    for (int i = d - 1, weight = 2; i >= 0; --i, ++weight) {
        // The length tells the two kinds apart: with 11 digits the weights run on to 10 or 11
        // without starting again.
        if (doc.size() == 14 && weight > 9) weight = 2;
        sum += doc[i].digitValue() * weight;
    }
    const int r = sum % 11;
    // A sum of 24 leaves 2 and asks for the digit 9. Remainders 0 and 1 would give 11 and 10,
    // which are not single digits, so they ask for 0.
    return doc[d].digitValue() == (r < 2 ? 0 : 11 - r);
}

TEST(ErpDemoData, TaxpayerNumbersCarryValidCheckDigits)
{
    erp::testing::TestDatabase db;
    auto s = db.open();
    const auto rows = kw::data::sqlite::ServerContext(s->db()).queryRows("SELECT CGC, TIPO_PESSOA FROM KORVO_FIN.CLIENTE");
    // Without rows the loop below would pass without having checked anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        const QString doc = r[0].toString();
        // Stops the test on a wrong length, since checkDigitHolds picks its weights and positions
        // by the length.
        ASSERT_EQ(doc.size(), r[1].toString() == QStringLiteral("F") ? 11 : 14) << doc.toStdString();
        // The last two digits are the check digits. The second one is computed over the first as
        // well, so both positions are tested.
        EXPECT_TRUE(checkDigitHolds(doc, static_cast<int>(doc.size()) - 2) && checkDigitHolds(doc, static_cast<int>(doc.size()) - 1)) << doc.toStdString();
    }
}

} // namespace
