// No statement that the order list, the order screen, the stock query or a certificate print runs
// makes the engine build an automatic index (a transient index over a whole table, built anew on
// every run): the schema carries the key indexes each statement needs.
//  - The screens (this process's copy of the code): every statement the dataset layer and the server
//    routines run, read from the statement log, and its query plan (EXPLAIN QUERY PLAN).
//  - The 38 print exports (libpedidoext loaded as the host loads it): the planner reports every
//    automatic index it plans in the engine's log, whichever copy of the code prepared the statement.
#include "tests/order_screen/OrderScreenFixture.h"

#include "framework/C_PesquisaGlobal5.h"
#include "host/LoadedLibrary.h"
#include "host/TelaCertificado.h"
#include "host/TelaCertificadoAvulsa.h"
#include "platform/data/sqlite/StatementLog.h"
#include "stockquery/C_PesquisaGlobal5Report.h"
#include "stockquery/U_ConsultaEstoqueVendas.h"

#include <QFile>
#include <sqlite3.h>

#include <set>
#include <string>

namespace kw::testing {
namespace {

// What the engine's log said of automatic indexes. The log is set before the engine starts.
QStringList& automaticIndexReports()
{
    static QStringList reports;
    return reports;
}

void onEngineLog(void*, int code, const char* message)
{
    if (code == SQLITE_WARNING_AUTOINDEX) automaticIndexReports() << QString::fromUtf8(message);
}

const int engineLogSet = sqlite3_config(SQLITE_CONFIG_LOG, onEngineLog, nullptr);

// The distinct statements run while it lives.
class RunStatements {
public:
    RunStatements()
    {
        previous_ = data::sqlite::setStatementLog([this](sqlite3_stmt* stmt, data::sqlite::StatementSource) { texts_.insert(sqlite3_sql(stmt)); });
    }
    ~RunStatements() { data::sqlite::setStatementLog(std::move(previous_)); }

    const std::set<std::string>& texts() const { return texts_; }

private:
    std::set<std::string> texts_;
    data::sqlite::StatementLog previous_;
};

// Each plan step that builds an automatic index, with the start of its statement.
QStringList automaticIndexes(sqlite3* db, const std::set<std::string>& statements)
{
    QStringList found;
    for (const std::string& sql : statements) {
        sqlite3_stmt* plan = nullptr;
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) != SQLITE_OK) {
            found << QStringLiteral("cannot plan (%1): %2").arg(QString::fromUtf8(sqlite3_errmsg(db)), QString::fromStdString(sql.substr(0, 200)));
            sqlite3_finalize(plan);
            continue;
        }
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            if (detail.contains(QLatin1String("AUTOMATIC")))
                found << detail + QStringLiteral(" in: ") + QString::fromStdString(sql.substr(0, 300)).simplified();
        }
        sqlite3_finalize(plan);
    }
    return found;
}

class QueryPlansTest : public OrderScreenTest {};

TEST_F(QueryPlansTest, TheListTheOrderScreenAndTheStockQueryUseKeyIndexes)
{
    RunStatements run;
    TF_DigitacaoPedido& lista = openList();
    // The orders' items shown in the list, then an order opened and left.
    ASSERT_FALSE(lista.MainTable->isEmpty());
    click(lista.b_Expandir);
    changeOrder(demoOrder(QStringLiteral("P.SITUACAO = 'E'")), {[&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    list.reset();

    // The stock query searches when it is shown (both bases are branches of the same statements).
    F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>();
    {
        ui::FormPtr<TF_ConsultaEstoqueVendas> estoque(ui::Form::create<TF_ConsultaEstoqueVendas>());
        activate(estoque.get());
        EXPECT_FALSE(estoque->Q_Consulta->isEmpty());
        click(estoque->B_Localiza);
    }
    F_PesquisaGlobal5Report->free();
    F_PesquisaGlobal5->free();

    EXPECT_GT(run.texts().size(), 20u);
    const QStringList found = automaticIndexes(session->db(), run.texts());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The print exports named in the deliverable's exports list.
QStringList printExports()
{
    QFile file(QStringLiteral(KW_PEDIDOEXT_EXPORTS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QStringList names;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("ex_")) names << QString::fromLatin1(line.trimmed());
    return names;
}

TEST(CertificatePlansTest, EveryPrintExportUsesKeyIndexes)
{
    ensureApplication();
    ASSERT_EQ(engineLogSet, SQLITE_OK) << "the engine's log must be set before the engine starts";
    erp::testing::TestDatabase database;
    auto session = database.open();
    host::LoadedLibrary library(QStringLiteral(KW_PEDIDOEXT_PATH));
    library.dbSync(session->handle());
    automaticIndexReports().clear();

    const QStringList exports = printExports();
    EXPECT_EQ(exports.size(), 38);
    for (const QString& name : exports) {
        auto exportacao = reinterpret_cast<host::ExportacaoImpressao>(library.symbol(name.toLatin1().constData()));
        host::ResultadoImpressao result;
        if (host::exportacaoAvulsa(name)) {
            host::TelaCertificadoAvulsa tela(session->handle());
            result = host::imprimeCertificadoAvulso(tela, exportacao, 1, tela.linhasGravadas());
        } else {
            host::TelaCertificado tela(session->handle());
            result = host::imprimeCertificado(tela, exportacao, host::kPrimeiroRomaneioCertificado + 2, 7);
        }
        EXPECT_TRUE(result.impresso) << name.toStdString();
        EXPECT_TRUE(automaticIndexReports().isEmpty()) << name.toStdString() << ": " << automaticIndexReports().join(QStringLiteral("; ")).toStdString();
        automaticIndexReports().clear();
    }
    library.libExit();
}

} // namespace
} // namespace kw::testing
