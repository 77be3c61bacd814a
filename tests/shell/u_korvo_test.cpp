/*
 * Runs the shell's database helpers against the fixture's database and session: lookups of user,
 * company, configuration and records, sequence numbers, the CLAUSULA_IN work table, change
 * detection on a query and stored check box preferences. Tests prepare rows with exec, call a
 * helper and read the outcome back with scalar or from the return value. Helpers that show
 * messages are checked through the scripted dialogs. Some tests close the database on purpose to
 * show which answers need no query or survive a failed one.
 */
#include "tests/shell/PreferenceScreen.h"
#include "tests/support/ScreenFixture.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "shell/U_KORVO.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <exception>
#include <limits>

using namespace kw;

namespace {

using UKorvoTest = kw::testing::ScreenTest;

TEST_F(UKorvoTest, SessionLookups)
{
    EXPECT_EQ(UsuarioAtual().toStdString(), "ADMIN");
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    EXPECT_EQ(EmpresaAtual(), 1);
    const QDateTime server = DataHoraServidor();
    ASSERT_TRUE(server.isValid());
    // The two clocks are read one after the other, so a gap of up to five seconds either way is
    // accepted.
    EXPECT_LE(std::llabs(server.secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(UKorvoTest, ValorConfiguracaoReadsOneColumnAndRefusesFragments)
{
    exec("DELETE FROM KORVO.CONFIG_KORVO");
    EXPECT_TRUE(data::isNull(ValorConfiguracao("GERAR_ROMANEIO_PEDIDO")));  // no row
    exec("INSERT INTO KORVO.CONFIG_KORVO (ID_CONFIG, GERAR_ROMANEIO_PEDIDO) VALUES (1, 7)");
    // The column name may be given in lower case.
    EXPECT_EQ(ValorConfiguracao("gerar_romaneio_pedido").toInt(), 7);
    EXPECT_THROW(ValorConfiguracao("1 FROM DUAL; DELETE FROM KORVO.CONFIG_KORVO --"), std::invalid_argument);
    // The row is still there, so the refused text never reached the database as a statement.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CONFIG_KORVO").toInt(), 1);
}

TEST_F(UKorvoTest, NomeEmpresa)
{
    exec("UPDATE KORVO_FIS.EMPRESA SET RAZAO_SOCIAL = 'Frigorífico Exemplo Ltda' WHERE CODIGO_EMPRESA = 1");
    // The name comes back in capitals, accented letters included: the stored í is returned as Í.
    EXPECT_EQ(NomeEmpresa(1).toStdString(), "FRIGORÍFICO EXEMPLO LTDA");
    EXPECT_EQ(NomeEmpresa(987654).toStdString(), "");
    // No query for 0 or less: it answers even with the database gone.
    module->Database1->close();
    EXPECT_EQ(NomeEmpresa(-1).toStdString(), "<Todas>");
    EXPECT_EQ(NomeEmpresa(0).toStdString(), "<Todas>");
}

TEST_F(UKorvoTest, LogotipoEmpresaIsNullOnAnyFailure)
{
    exec("UPDATE KORVO_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(LogotipoEmpresa().isNull());

    // A tiny image of 4 by 3 pixels is encoded in memory. Its size, unlike its exact colours, is
    // enough to recognise it after the trip through the database.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    data::Query q;
    q.setDatabaseName("Data_Base");
    q.sql().setText("UPDATE KORVO_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1");
    // The PNG bytes are bound as a blob parameter because binary data cannot stand in the
    // statement's text.
    q.paramByName("LOGO").setBlob(png);
    q.execSQL();
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(4, 3));

    // With the connection closed the lookup fails, and the caller gets a null image instead of an
    // exception.
    module->Database1->close();
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(UKorvoTest, ProximoSequencialAndItsErrorText)
{
    const double first = ProximoSequencial("KORVO.SQ_PREFERENCIA_USUARIO");
    // Blanks around the name are ignored, so both calls draw from the same sequence and the second
    // number follows the first.
    EXPECT_EQ(ProximoSequencial(" KORVO.SQ_PREFERENCIA_USUARIO "), first + 1);
    // The first name is well formed but has no sequence behind it, the second is no identifier at
    // all. Both must end in the same message, built with the trimmed name. rethrow_if_nested does
    // nothing when there is no nested exception, so the check below fails if the cause is lost.
    for (const char* name : {" SQ_NAO_EXISTE ", " SQ_X; DROP TABLE Y "}) {
        try {
            ProximoSequencial(name);
            FAIL() << "no error for " << name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Sequence " + QString(name).trimmed().toStdString() + " não existe!");
            // The cause travels along as the nested exception.
            EXPECT_THROW(std::rethrow_if_nested(e), std::exception);
        }
    }
}

TEST_F(UKorvoTest, BuscaValorCampoAndBuscaRegistro)
{
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (9001, 77, 'Alfa', 1)");
    // Both rows share CODIGO_ENTIDADE 77, so only the extra condition ATIVA = 0 can single out
    // Beta.
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (9002, 77, 'Beta', 0)");
    // One line without a condition, "AND (" condition ")" as a second line with one.
    EXPECT_EQ(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 9001).toString(), "Alfa");
    // The key may arrive as an integer, a floating-point number or text and still finds its row.
    EXPECT_EQ(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 9001.0).toString(), "Alfa");
    EXPECT_EQ(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", QString("9002")).toString(), "Beta");
    EXPECT_EQ(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", 77, "ATIVA = 0").toString(), "Beta");
    // The condition narrows the key instead of replacing it: row 9001 exists but is active, so
    // nothing is found.
    EXPECT_TRUE(data::isNull(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 9001, "ATIVA = 0")));
    EXPECT_TRUE(data::isNull(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", -5)));
    // A key value is bound, never part of the text: a quote in it finds nothing and breaks nothing.
    EXPECT_TRUE(data::isNull(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "NOME", QString("x' OR '1'='1"))));
    // Table and key column become part of the statement's text, so each must be a plain name. A
    // second table or an added OR is refused with an exception.
    EXPECT_THROW(BuscaValorCampo("KORVO_VEN.ENTIDADE E, DUAL", "NOME", "ID_ENTIDADE", 1), std::invalid_argument);
    EXPECT_THROW(BuscaValorCampo("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE = 1 OR 1", 1), std::invalid_argument);

    exec("UPDATE KORVO_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 9001");
    // Several columns come back as one record, whose fields are found by name whatever the case. A
    // NULL column is present and reads as empty text.
    const auto record = BuscaRegistro("KORVO_VEN.ENTIDADE", "NOME, ATIVA, CPF_CNPJ", "ID_ENTIDADE", 9001);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->count(), 3);
    EXPECT_EQ(record->byName("NOME").value().toString(), "Alfa");
    EXPECT_EQ(record->byName("ativa").value().toString(), "1");
    EXPECT_TRUE(record->byName("CPF_CNPJ").value().toString().isEmpty());
    EXPECT_EQ(record->byName("ATIVA").type(), data::FieldType::Float);
    // No matching row gives an empty result, which is different from a record with empty fields.
    EXPECT_FALSE(BuscaRegistro("KORVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 1234567));
}

TEST_F(UKorvoTest, EntidadeAtivaAndCategoriaPedidoAtiva)
{
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (9101, 1)");
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (9102, 0)");
    EXPECT_EQ(EntidadeAtiva(9101), 1);
    EXPECT_EQ(EntidadeAtiva(9102), 0);
    // An entity without a row answers 0, the same as an inactive one.
    EXPECT_EQ(EntidadeAtiva(9199), 0);

    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (9201, 'Ativa', 1)");
    exec("INSERT INTO KORVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (9202, 'Inativa', 0)");
    // Code 0 passes although no such category was inserted, and like an active category it shows
    // no message.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(9201));
    EXPECT_TRUE(dialogs->messages().empty());

    // The expected message is scripted before the call, because the dialog is answered while the
    // call runs. A missing category gives a warning, an inactive one an error, and both return
    // false.
    dialogs->expect("Categoria não cadastrada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(9299));
    dialogs->expect("Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(9202));
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(dialogs->messages()[0].caption.toStdString(), "Atenção");
    EXPECT_EQ(dialogs->messages()[1].icon, ui::MsgIcon::Error);
    EXPECT_EQ(dialogs->messages()[1].caption.toStdString(), "Atenção");
}

TEST_F(UKorvoTest, ClausulaInTypeRules)
{
    // Clears key 5 first, so that the counts and sums below see only the rows inserted here.
    LimpaClausulaIn(5);
    const QDateTime moment(QDate(2025, 3, 5), QTime(14, 30));
    InsereClausulaIn(5, 42);
    InsereClausulaIn(5, 2.5);
    InsereClausulaIn(5, QVariant::fromValue<short>(3));
    InsereClausulaIn(5, QVariant::fromValue<uchar>(4));
    InsereClausulaIn(5, QVariant::fromValue<float>(1.5f));
    InsereClausulaIn(5, moment);
    InsereClausulaIn(5, QDate(2025, 1, 2));
    InsereClausulaIn(5, QString("ABC"));
    // The five numbers are the int, double, short, uchar and float values; dates and text go to
    // columns of their own.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO IS NOT NULL").toInt(), 5);
    // The sum is 53. Each value is exact in binary, so comparing for equality holds.
    EXPECT_EQ(scalar("SELECT SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5").toDouble(), 42 + 2.5 + 3 + 4 + 1.5);
    EXPECT_EQ(scalar("SELECT CARACTER FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5 AND CARACTER IS NOT NULL").toString(), "ABC");
    // A date keeps its time (bound typed, not as short-date text).
    EXPECT_EQ(scalar("SELECT DATA FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5 AND DATA IS NOT NULL ORDER BY DATA DESC").toDateTime(), moment);
    // scalar gives the first row, so ascending order picks the earlier date and descending order
    // the later one. A date without a time is stored as midnight.
    EXPECT_EQ(scalar("SELECT DATA FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5 AND DATA IS NOT NULL ORDER BY DATA").toDateTime(), QDateTime(QDate(2025, 1, 2), QTime(0, 0)));

    // Not every integer type is taken: int, short and uchar pass above, but qlonglong, ushort and
    // uint are refused, as are null, Boolean, bytes and lists. A caller with such a value must
    // convert it first.
    const QVariant refused[] = {QVariant(), QVariant(true), QVariant::fromValue<qlonglong>(1),
                                QVariant::fromValue<ushort>(1), QVariant::fromValue<uint>(1),
                                QVariant(QByteArray("x")), QVariant(QVariantList{1, 2})};
    for (const QVariant& v : refused) {
        try {
            InsereClausulaIn(6, v);
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // The refusal comes before anything is written, so key 6 has no rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 6").toInt(), 0);

    LimpaClausulaIn(5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 5").toInt(), 0);
}

TEST_F(UKorvoTest, ClausulaInListInsertsAllOrNothing)
{
    data::Database& db = *data::Database::find(QStringLiteral("Data_Base"));
    InsereClausulaIn(7, std::vector<data::Variant>{42, 2.5, QDate(2025, 1, 2), QString("ABC"), 8});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 7").toInt(), 5);
    // 42, 2.5 and 8 add up to 52.5; the date and the text make up the other two of the five rows.
    EXPECT_EQ(scalar("SELECT SUM(NUMERO) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 7").toDouble(), 52.5);
    EXPECT_EQ(scalar("SELECT CARACTER FROM KORVO.CLAUSULA_IN WHERE CHAVE = 7 AND CARACTER IS NOT NULL").toString(), "ABC");
    // Called outside a transaction, the list insert leaves none open behind it.
    EXPECT_FALSE(db.inTransaction());

    // One value the table does not take refuses the whole list.
    try {
        // The bad value comes last, so rows written for 1 and 2 would show up in the count if the
        // list were taken in part.
        InsereClausulaIn(8, std::vector<data::Variant>{1, 2, QVariant(true)});
        ADD_FAILURE() << "accepted a boolean";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 8").toInt(), 0);

    // Inside the caller's transaction the rows are the caller's: its rollback takes them back.
    db.startTransaction();
    InsereClausulaIn(9, std::vector<data::Variant>{1, 2, 3});
    // The call must not commit or end a transaction it did not start; otherwise the rollback could
    // not remove the three rows.
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.CLAUSULA_IN WHERE CHAVE = 9").toInt(), 0);
}

TEST_F(UKorvoTest, SubstituiTextoSQLWorksLineByLine)
{
    data::Query q;
    // The marker appears twice, once whole and once split over two lines. Only the whole one is
    // replaced, since a match cannot reach across a line break.
    q.sql().setText("SELECT 1 A FROM DUAL\n/*FILTRO*/\n/*FIL\nTRO*/");
    SubstituiTextoSQL(q, "/*FILTRO*/", "WHERE 1 = 1");
    EXPECT_EQ(q.sql().text().toStdString(), "SELECT 1 A FROM DUAL\nWHERE 1 = 1\n/*FIL\nTRO*/");
}

TEST_F(UKorvoTest, RegistroAlterado)
{
    exec("INSERT INTO KORVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (9301, 'Gama', 1)");
    data::Query q;
    q.setDatabaseName("Data_Base");
    q.setCachedUpdates(true);
    q.sql().setText("SELECT ID_ENTIDADE, NOME, ATIVA FROM KORVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID");
    q.paramByName("ID").setAsFloat(9301);
    // A null pointer and a closed query both answer false, so callers need no check of their own.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing

    q.edit();
    // Values are compared, not assignments: writing the same name and number again is no change,
    // even though the query is in edit mode.
    q.fieldByName("NOME")->setAsString("Gama");  // re-typed unchanged
    q.fieldByName("ATIVA")->setAsFloat(1);
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("NOME")->setAsString("Delta");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();

    q.append();
    // An appended row counts as changed only once a field has been filled in, not merely because
    // it is new.
    EXPECT_FALSE(RegistroAlterado(&q));  // nothing filled in yet
    q.fieldByName("NOME")->setAsString("Novo");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();

    // No entity has ID -1, so the query opens without a current record.
    q.paramByName("ID").setAsFloat(-1);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // no current record
}

TEST_F(UKorvoTest, PreferencesAreKeptPerUserAndForm)
{
    PreferenceScreen saved;
    saved.cbTopo->setChecked(true);
    saved.cbDentro->setChecked(true);
    GravaPreferencias("TF_Teste", saved.container);
    // The second save differs from the first, so the stored text below also proves that the row
    // was updated and not just left alone.
    saved.cbDentro->setChecked(false);
    GravaPreferencias("TF_Teste", saved.container);  // updates the same row
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVO.PREFERENCIA_USUARIO WHERE USERNAME = 'ADMIN' AND FORM = 'TF_Teste'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT PREFERENCIA FROM KORVO.PREFERENCIA_USUARIO WHERE FORM = 'TF_Teste'").toByteArray().toStdString(),
              "[cbTopo]\r\nChecked=True\r\n\r\n[cbDentro]\r\nChecked=False\r\n\r\n");

    PreferenceScreen restored;
    // Set opposite to the stored state, so that loading has to clear this box as well as check the
    // other.
    restored.cbDentro->setChecked(true);
    CarregaPreferencias("TF_Teste", restored.container);
    EXPECT_TRUE(restored.cbTopo->isChecked());
    EXPECT_FALSE(restored.cbDentro->isChecked());

    PreferenceScreen otherForm;  // no row for this form: every box stays
    otherForm.cbTopo->setChecked(true);
    CarregaPreferencias("TF_Outro", otherForm.container);
    EXPECT_TRUE(otherForm.cbTopo->isChecked());
    EXPECT_FALSE(otherForm.cbDentro->isChecked());
}

} // namespace
