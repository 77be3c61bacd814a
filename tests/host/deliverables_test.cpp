// The built deliverables as the host sees them: their dynamic symbol tables, and loading, binding
// and unloading them in one process.
#include "tests/support/ScreenFixture.h"

#include "erp/testing/TestDatabase.h"
#include "host/HostSession.h"
#include "host/LoadedLibrary.h"

#include <sqlite3.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <set>

namespace {

// Reads two built shared libraries from outside: nm lists their defined dynamic symbols for
// comparison with exact sets, and LoadedLibrary objects load them into the test process. The
// fixture supplies the database session whose handle the libraries are bound to; bind() has to
// write the session rows before it calls dbSync, which consumes them. QApplication::allWidgets()
// then serves as the probe for leftovers: it must be empty after libExit, or after an unload
// without it.
std::set<std::string> definedDynamicSymbols(const char* library)
{
    QProcess nm;
    // The -D option reads the dynamic symbol table, and --defined-only drops the symbols the
    // library merely imports.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QString::fromLocal8Bit(library)});
    // These checks do not stop the function: after a failure the set comes back empty or partial,
    // and the caller's comparison fails too.
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    std::set<std::string> names;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // A defined symbol is printed as address, type and name, so "0000000000001139 T LibExit"
        // gives three words and LibExit is kept. The empty piece after the last newline gives a
        // single word and is skipped.
        if (words.size() >= 3) names.insert(words.last().toStdString());
    }
    return names;
}

TEST(Deliverables, ExportExactlyTheirNames)
{
    const struct {
        const char* path;
        std::set<std::string> exports;
    } libraries[] = {{KW_PEDIDOEXT_PATH,
                      {"DBSync", "Ex_F_DigitacaoPedido", "LibExit",
                       // print exports of the certificate screen
                       "ex_ImpressaoGuiaTransitoVorlazUlvena", "ex_impressao_guia_transito_vorlaz_napuru", "ex_impressao_guia_transito_vorlaz",
                       "ex_impressao_guia_transito_fendolo", "ex_impressao_certificado_sanitario_ostreva",
                       "ex_impressao_certificado_sanitario_cavilo", "ex_ImpressaoCertificadoSanitarioVorlazUlvena",
                       "ex_impressao_certificado_sanitario_vorlaz_eltoval", "ex_impressao_certificado_sanitario_vorlaz_napuru",
                       "ex_impressao_certificado_sanitario_vorlaz",
                       "ex_impressao_certificado_sanitario_marundi",
                       "ex_impressao_certificado_sanitario_quelfa",
                       "ex_impressao_certificado_sanitario_pexova",
                       "ex_impressao_certificado_sanitario_dravobeef",
                       "ex_impressao_certificado_sanitario_oklun_alimentos",
                       "ex_ImpressaoGuiaTransitoKestra",
                       "ex_impressao_guia_transito_marundi",
                       "ex_impressao_guia_transito_ulvena",
                       "ex_impressao_guia_transito_kestra_borvinha",
                       "ex_ImpressaoGuiaTransitoQuelfa",
                       "ex_impressao_guia_transito_pexova",
                       "ex_impressao_guia_transito_dravobeef",
                       "ex_impressao_guia_transito_oklun_alimentos",
                       "ex_impressao_guia_transito_avulso_harnox",
                       "ex_impressao_certificado_sanitario_avulso_harnox",
                       "ex_impressao_certificado_sanitario_tremal",
                       "ex_impressao_certificado_sanitario_tremal_para",
                       "ex_impressao_certificado_sanitario_ruvexa",
                       "ex_impressao_guia_transito_tremal",
                       "ex_impressao_guia_transito_tremal_para",
                       "ex_impressao_certificado_sanitario_pirulo",
                       "ex_impressao_guia_transito_lumbria",
                       "ex_impressao_guia_transito_zanquil",
                       "ex_impressao_certificado_sanitario_pirulonorte",
                       "ex_impressao_guia_transito_pirulonorte",
                       "ex_impressao_guia_transito_harnoxbeef",
                       "ex_impressao_certificado_sanitario_harnox",
                       "ex_impressao_guia_transito_pirulo"}},
                     {KW_ESTOQUEEXT_PATH, {"DBSync", "Ex_F_ConsultaEstoqueVendas", "LibExit"}}};
    for (const auto& library : libraries) {
        SCOPED_TRACE(library.path);
        // Equality works both ways: a lost export fails, and so does a symbol that leaks out
        // unlisted. The order of the list above does not matter, since both sides are sets.
        EXPECT_EQ(definedDynamicSymbols(library.path), library.exports);
    }
}

class LoadedDeliverableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kw::testing::ensureApplication();
        session = database.open();
    }
    // Writes the host's rows and binds the library to the host's session.
    void bind(const host::LoadedLibrary& library)
    {
        // The rows go into a temp table, which SQLite shows only to the connection that owns it,
        // so writing and counting both use session->db().
        host::writeSessionParams(session->db(), {{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "1"}});
        library.dbSync(session->handle());
        EXPECT_EQ(sessionRows(), 0);
    }
    int sessionRows()
    {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(session->db(), "SELECT COUNT(*) FROM temp.KORVO_SESSION", -1, &count, nullptr);
        sqlite3_step(count);
        // COUNT(*) yields exactly one row, so one step is enough; the value has to be read before
        // the statement is finalized.
        const int n = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        return n;
    }

    // Declared before session, so that the session is destroyed first, while its database still
    // exists.
    kw::erp::testing::TestDatabase database;
    std::unique_ptr<kw::erp::ServerSession> session;
};

TEST_F(LoadedDeliverableTest, LoadBindExitUnloadTwice)
{
    // The library object lives for one round, so the second round loads and binds again after an
    // exit and unload, in the same process and on the same session.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        host::LoadedLibrary library(QStringLiteral(KW_PEDIDOEXT_PATH));
        bind(library);
        library.libExit();
        EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    }
}

TEST_F(LoadedDeliverableTest, UnloadWithoutLibExitFreesTheLibrarysObjects)
{
    {
        // The inner block ends this object's life without libExit, so the check after the block
        // sees what the unload alone cleaned up.
        host::LoadedLibrary library(QStringLiteral(KW_PEDIDOEXT_PATH));
        bind(library);
        EXPECT_FALSE(QApplication::allWidgets().isEmpty());  // the library's application object
    }
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(LoadedDeliverableTest, BothLibrariesInOneProcess)
{
    host::LoadedLibrary pedidos(QStringLiteral(KW_PEDIDOEXT_PATH));
    host::LoadedLibrary estoque(QStringLiteral(KW_ESTOQUEEXT_PATH));
    // Both libraries share one session handle. The first bind must leave no rows behind, since the
    // second writes them afresh and counts again.
    bind(pedidos);
    bind(estoque);
    pedidos.libExit();
    estoque.libExit();
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(LoadedDeliverableTest, ForeignHandleFailsAcrossTheBoundary)
{
    // A second session on the same database file, beside the fixture's own. Declared before the
    // library, it outlives it.
    auto other = kw::erp::ServerSession::open(database.path(), QStringLiteral("ADMIN"), 1, "Other");
    host::LoadedLibrary library(QStringLiteral(KW_ESTOQUEEXT_PATH));
    try {
        library.dbSync(other->handle());
        // Reached only when dbSync returns normally, which is the failure here.
        ADD_FAILURE() << "bound to a foreign handle";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    library.libExit();
}

TEST(LoadedDeliverable, MissingExportIsReported)
{
    kw::testing::ensureApplication();
    host::LoadedLibrary library(QStringLiteral(KW_ESTOQUEEXT_PATH));
    // This name is in the other library's export list above, not in this one's, so the lookup has
    // to throw.
    EXPECT_THROW(library.entry(QStringLiteral("Ex_F_DigitacaoPedido"), false), host::LibraryError);
    library.libExit();
}

} // namespace
