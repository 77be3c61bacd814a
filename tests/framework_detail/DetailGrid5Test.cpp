/*
 * Drives a detail form over a query with cached updates and checks what reaches the database, what
 * stays in the dataset and what the user is asked. The fixture links table, update statements and
 * form around two known rows. A test queues its user steps first and then calls NovoRegistro,
 * AlteraRegistro or ConsultaRegistro, which shows the form while the steps run. Deletes go through
 * ExcluiRegistro without showing it. Saves and deletes call the OnCommit hook inside their
 * transaction, so a failing hook has to undo everything.
 */
#include "tests/framework_detail/DetailTestForm.h"
#include "tests/support/ScreenFixture.h"

#include "platform/common/Abort.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QAction>
#include <QImage>
#include <QSet>

namespace kw::framework_testing {
namespace {

using namespace kw::testing;

const QString kTable = QStringLiteral("KORVO_VEN.CONDICAO_PAGAMENTO");

// The form works on a table object owned by the fixture, so a test can look at three places
// separately: the database through descricao() and rows(), the dataset through table, and the
// controls through form.
class DetailGrid5Test : public kw::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Exceptions thrown in a control's handler are collected in errors instead of reaching the
        // test, which is why the tests compare that list.
        recordHandlerErrors();
        registerDetailTestDesign();
        // Starting from exactly two rows lets the tests compare rows() and recordCount() with
        // plain numbers.
        exec("DELETE FROM " + kTable);
        exec("INSERT INTO " + kTable + " (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', 'TRINTA DIAS')");
        exec("INSERT INTO " + kTable + " (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (2, '60', 'SESSENTA DIAS')");
        // The arguments are insert, update and delete in that order, and 1 takes the right away:
        // 0, 0, 1 is a user who cannot delete.
        setRights(0, 0, 0);

        table.setDatabaseName("Data_Base");
        table.sql().setText("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO\n  FROM " + kTable);
        upd.insertSQL().setText("INSERT INTO " + kTable + " (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)"
                                " VALUES (:SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CONDICAO_PAGAMENTO, :DESCRICAO)");
        // The OLD_ parameter is the key as it was before the edit, so the row is still found if
        // the key field itself was changed.
        upd.modifySQL().setText("UPDATE " + kTable + " SET CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO, DESCRICAO = :DESCRICAO"
                                " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :OLD_SEQUENCIAL_CONDICAO_PAGAMENTO");
        upd.deleteSQL().setText("DELETE FROM " + kTable + " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :OLD_SEQUENCIAL_CONDICAO_PAGAMENTO");
        // Posted changes stay in the dataset until they are applied through the update object.
        // This is what lets a failed save return to an edit with its update still pending.
        table.setCachedUpdates(true);
        table.setUpdateObject(&upd);
        // The key of a new record is given when it is posted, as the system's screens do.
        table.BeforePost = [](data::DataSet& ds) {
            // A key that is already there is kept. The fixed 900 lets the tests find the new row,
            // but a test can save only one new record this way, since a second would get the same
            // key.
            if (ds.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->isNull())
                ds.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(900);
        };
        table.open();

        form.reset(ui::Form::create<TT_Detalhe>());
        // The data source is linked after the query is open. A form created later in a test starts
        // without this link.
        form->DS_Detalhe->setDataSet(&table);
    }
    void TearDown() override
    {
        // The form goes first, while the table it shows and the screen environment of the base
        // class still exist.
        form.reset();
        ScreenTest::TearDown();
    }

    // Reads the database and not the dataset, so a change that is only cached does not show here.
    QString descricao(int seq) { return scalar(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = %2").arg(kTable).arg(seq)).toString(); }
    int rows() { return scalar("SELECT COUNT(*) FROM " + kTable).toInt(); }
    // OnCommit that writes a row of its own in the save's transaction, or fails after writing it.
    void commitWrites(bool thenFails, QList<int>* flags = nullptr)
    {
        // The hook keeps the pointer, not a copy, so the caller's list has to live as long as the
        // form may still save.
        form->OnCommit = [this, thenFails, flags](int flag) {
            if (flags) flags->append(flag);
            // The row is written before the throw, so a rollback has something of the hook's own
            // to undo.
            exec("INSERT INTO " + kTable + " (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (500, 'DO COMMIT')");
            if (thenFails) throw std::runtime_error("falha no commit");
        };
    }

    data::Query table;
    data::UpdateSQL upd;
    // Declared after table and upd, so it is destroyed before them and never outlives the dataset
    // it points to.
    ui::FormPtr<TT_Detalhe> form;
};

TEST_F(DetailGrid5Test, NewRecordIsSavedWithTheCommitHookInOneTransaction)
{
    QList<int> flags;
    commitWrites(false, &flags);
    // The steps are queued before the form is shown, because NovoRegistro returns only when the
    // form is closed. Here the save itself closes it.
    whileShown(*form, {[&] { typeAtEnd(form->edDescricao, "NOVENTA DIAS"); }, [&] { form->B_Grava->click(); }});
    form->NovoRegistro(table);

    EXPECT_EQ(descricao(900), "NOVENTA DIAS");
    EXPECT_EQ(descricao(500), "DO COMMIT");
    // The hook ran once, with 0 for a save; a delete passes 1.
    EXPECT_EQ(flags, QList<int>{0});
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    EXPECT_FALSE(table.updatesPending());
    // The save has to end the transaction it started, or later statements would silently join it.
    EXPECT_FALSE(module->Database1->inTransaction());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DetailGrid5Test, FailingCommitHookRollsBackAndReturnsToEdit)
{
    commitWrites(true);
    // AlteraRegistro works on the current record, so the table is positioned before the form is
    // shown.
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 1);
    whileShown(*form, {[&] { typeAtEnd(form->edDescricao, " CORRIDOS"); },
                       [&] {
                           form->B_Grava->click();
                           // The error went to the error form and the screen stayed open, the
                           // record in edit state with its update still cached.
                           EXPECT_EQ(errors, QStringList{"falha no commit"});
                           EXPECT_TRUE(form->isModal());
                           EXPECT_EQ(table.state(), data::DataSetState::Edit);
                           EXPECT_TRUE(table.updatesPending());
                           EXPECT_EQ(table.fieldByName("DESCRICAO")->asString(), "TRINTA DIAS CORRIDOS");
                           EXPECT_FALSE(module->Database1->inTransaction());
                           // The answer is registered before the click that brings up the
                           // question, because the question is asked while that click is still
                           // running.
                           dialogs->expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
                       },
                       [&] { form->B_Sair->click(); }});
    form->AlteraRegistro(table);

    // Answering no drops the cached update too, so database and dataset both show the old text
    // again.
    EXPECT_EQ(descricao(1), "TRINTA DIAS");
    EXPECT_EQ(rows(), 2);  // the hook's own row went with the rollback
    EXPECT_EQ(table.fieldByName("DESCRICAO")->asString(), "TRINTA DIAS");
    EXPECT_FALSE(table.updatesPending());
}

TEST_F(DetailGrid5Test, SaveCommitsTheTransactionTheCallerStarted)
{
    module->Database1->startTransaction();
    // This row belongs to the caller's open transaction. Finding it after the save shows that
    // Grava committed that transaction instead of failing on it or leaving it open.
    exec("INSERT INTO " + kTable + " (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (700, 'DO CHAMADOR')");
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 2);
    table.edit();
    table.fieldByName("DESCRICAO")->setValue("SESSENTA");
    // Grava is called without a preceding NovoRegistro or AlteraRegistro, so the test names the
    // table itself.
    form->MainTable = &table;
    form->Grava();

    EXPECT_FALSE(module->Database1->inTransaction());
    EXPECT_EQ(descricao(2), "SESSENTA");
    EXPECT_EQ(descricao(700), "DO CHAMADOR");
}

// One row of the delete matrix: how ExcluiRegistro is called, what the user answers and whether
// the record has to be gone.
struct DeleteCase {
    const char* name;
    // Whether the user is asked. If true the answer decides and retorno does not count: AskedNo
    // passes 6 and still keeps the record.
    bool pergunta;
    // The answer taken over when nothing is asked: 6 deletes and 7 does not.
    int retorno;
    int answer;  // 0: no question expected
    bool deleted;
};

// Adds the parameter to the fixture, so each case gets its own fresh two rows and form.
class DetailGrid5DeleteTest : public DetailGrid5Test, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DetailGrid5DeleteTest, DeletesOnlyOnYes)
{
    const DeleteCase& c = GetParam();
    QList<int> flags;
    form->OnCommit = [&](int flag) { flags << flag; };
    // An answer is queued only for the cases that ask.
    if (c.answer)
        dialogs->expect("Deseja excluir registro?", c.answer);
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 2);
    form->ExcluiRegistro(table, c.pergunta, c.retorno);

    EXPECT_EQ(rows(), c.deleted ? 1 : 2);
    EXPECT_EQ(table.recordCount(), c.deleted ? 1 : 2);
    // The hook has to run once with 1 after a delete and not at all when the record stays.
    EXPECT_EQ(flags, c.deleted ? QList<int>{1} : QList<int>{});
    EXPECT_FALSE(table.updatesPending());
    if (c.answer) {
        EXPECT_EQ(dialogs->messages().back().buttons, ui::MsgButtons::YesNo);
    }
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Matrix, DetailGrid5DeleteTest,
                         ::testing::Values(DeleteCase{"AskedYes", true, 0, ui::mrYes, true}, DeleteCase{"AskedNo", true, 6, ui::mrNo, false},
                                           DeleteCase{"NotAskedNo", false, 7, 0, false}, DeleteCase{"NotAskedYes", false, 6, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailGrid5Test, QuestionsAndCaptionsFollowTheLanguage)
{
    // The language is switched before the form is created anew, so the captions are checked on a
    // form that was built under Spanish.
    module->siLangDispatcher_Main->setActiveLanguage(ui::lnSpanish);
    form.reset(ui::Form::create<TT_Detalhe>());
    EXPECT_EQ(form->B_Sair->text(), "&Salir");
    EXPECT_EQ(form->Adiciona1->text(), "&Añade");
    // This caption stays as it is in Spanish, unlike the two above.
    EXPECT_EQ(form->B_Grava->text(), "&Grava");
    dialogs->expect("Desea borrar el registro?", ui::mrNo);
    form->ExcluiRegistro(table, true, 0);
    EXPECT_EQ(rows(), 2);
}

TEST_F(DetailGrid5Test, FailingDeleteRollsBackAndCancelsTheCache)
{
    commitWrites(true);
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 1);
    // With pergunta false the mrYes is taken as the answer. The call comes straight from the test
    // and not from a button's handler, so the hook's exception arrives here instead of in errors.
    EXPECT_THROW(form->ExcluiRegistro(table, false, ui::mrYes), std::runtime_error);

    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(table.recordCount(), 2);
    // The cached delete has to be cancelled as well, or the next save of the table would try it
    // again.
    EXPECT_FALSE(table.updatesPending());
    EXPECT_FALSE(module->Database1->inTransaction());
}

TEST_F(DetailGrid5Test, UserWithoutDeleteRightCannotDelete)
{
    setRights(0, 0, 1);
    form->ExcluiRegistro(table, false, ui::mrNo);  // the caller said no: nothing to refuse
    EXPECT_TRUE(dialogs->messages().empty());
    // Only the refusal is expected although pergunta is true: the right is checked before the user
    // is asked to confirm.
    dialogs->expect("Usuário sem permissão para excluir o registro!");
    EXPECT_THROW(form->ExcluiRegistro(table, true, 0), SilentAbort);
    EXPECT_EQ(rows(), 2);
}

// The state of every switchable control: buttons, menu items and the grid's read-only flag.
struct ControlStates {
    bool novo, grava, sair, novo1, grava1, sair1, adiciona1, gridReadOnly;
    // The defaulted comparison covers every member, so a control added to the struct is compared
    // without further code.
    bool operator==(const ControlStates&) const = default;
};

ControlStates statesOf(const TT_Detalhe& f)
{
    // The values are matched to the members by position, so both lists have to keep the same
    // order.
    return {f.B_Novo->isEnabled(), f.B_Grava->isEnabled(), f.B_Sair->isEnabled(), f.Novo1->isEnabled(), f.Grava1->isEnabled(),
            f.Sair1->isEnabled(), f.Adiciona1->isEnabled(), f.grdParcelas->readOnly()};
}

// GoogleTest finds this function by its name and argument type and uses it when a comparison
// fails. The digits follow the member order: kReadOnly prints as 00100101.
void PrintTo(const ControlStates& s, std::ostream* os)
{
    *os << s.novo << s.grava << s.sair << s.novo1 << s.grava1 << s.sair1 << s.adiciona1 << s.gridReadOnly;
}

// An idle step: the screen's activation comes right after it is shown.
const std::function<void()> activation = [] {};

const ControlStates kEditable{true, true, true, true, true, true, true, false};
// Both ways out, the button and the menu item, stay enabled, so the user can still leave a
// read-only screen.
const ControlStates kReadOnly{false, false, true, false, false, true, false, true};

TEST_F(DetailGrid5Test, UserWithoutUpdateRightSeesTheRecordReadOnlyUntilTheNextNewRecord)
{
    setRights(0, 1, 0);
    ControlStates shown{};
    // Shown read-only twice in a row: the second showing must not take the disabled states as
    // the ones to give back.
    for (int showing = 0; showing < 2; ++showing) {
        // The idle first step lets the activation set the read-only state before the second step
        // reads it.
        whileShown(*form, {activation, [&] { shown = statesOf(*form); }, [&] { form->B_Sair->click(); }});
        form->AlteraRegistro(table);
        EXPECT_EQ(shown, kReadOnly);
        EXPECT_EQ(table.state(), data::DataSetState::Browse);  // closed without a question
    }

    setRights(0, 0, 0);
    // With the rights given back, the same form has to return to the states it had before the two
    // read-only showings.
    whileShown(*form, {[&] { shown = statesOf(*form); }, [&] { form->B_Sair->click(); }});
    form->NovoRegistro(table);
    EXPECT_EQ(shown, kEditable);
    // The new record was left untouched, so closing removes it and the two original rows remain.
    EXPECT_EQ(table.recordCount(), 2);
}

TEST_F(DetailGrid5Test, UserWithoutInsertRightGetsNoSaveAndNew)
{
    setRights(1, 0, 0);
    ControlStates shown{};
    whileShown(*form, {[&] { shown = statesOf(*form); }, [&] { form->B_Sair->click(); }});
    form->AlteraRegistro(table);
    EXPECT_FALSE(shown.novo);
    EXPECT_FALSE(shown.novo1);
    // Without the insert right only the two controls that start a new record go; the record being
    // edited can still be saved.
    EXPECT_TRUE(shown.grava);

    setRights(0, 0, 0);
    whileShown(*form, {[&] { shown = statesOf(*form); }, [&] { form->B_Sair->click(); }});
    form->AlteraRegistro(table);
    EXPECT_EQ(shown, kEditable);
}

TEST_F(DetailGrid5Test, ClosingAnUntouchedNewRecordAsksNothing)
{
    whileShown(*form, {[&] { form->B_Sair->click(); }});
    form->NovoRegistro(table);
    // Back in browse state with two records: the empty record was dropped and not posted.
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(DetailGrid5Test, CloseQuestionCancelKeepsTheScreenAndYesSaves)
{
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 2);
    whileShown(*form, {[&] { typeAtEnd(form->edDescricao, "!"); },
                       [&] {
                           // After cancel the form has to stay open, so the second question
                           // belongs to a step of its own.
                           dialogs->expect("Dados alterados. Deseja gravar o registro?", ui::mrCancel);
                           form->B_Sair->click();
                       },
                       [&] {
                           EXPECT_TRUE(form->isModal());
                           EXPECT_EQ(table.state(), data::DataSetState::Edit);
                           // The typed text has not been written yet; only the yes at the second
                           // question saves it.
                           EXPECT_EQ(descricao(2), "SESSENTA DIAS");
                           EXPECT_EQ(dialogs->messages().back().buttons, ui::MsgButtons::YesNoCancel);
                           dialogs->expect("Dados alterados. Deseja gravar o registro?", ui::mrYes);
                           form->B_Sair->click();
                       }});
    form->AlteraRegistro(table);
    EXPECT_EQ(descricao(2), "SESSENTA DIAS!");
}

TEST_F(DetailGrid5Test, UserWithoutUpdateRightIsStillAskedAboutATypedNewRecord)
{
    // The missing update right does not hinder an insert: the record is new, so it is still
    // offered for saving and is written as 900.
    setRights(0, 1, 0);
    whileShown(*form, {[&] { typeAtEnd(form->edDescricao, "NOVA"); },
                       [&] {
                           dialogs->expect("Dados alterados. Deseja gravar o registro?", ui::mrYes);
                           form->B_Sair->click();
                       }});
    form->NovoRegistro(table);
    EXPECT_EQ(descricao(900), "NOVA");
}

TEST_F(DetailGrid5Test, ExitValidationStopsTheSaveBeforeTheTransaction)
{
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 1);
    whileShown(*form, {[&] {
                           typeAtEnd(form->edDescricao, "X");
                           // Makes the form's own validation fail, so the click on save ends in an
                           // error instead of a write.
                           form->refuseExit = true;
                           form->B_Grava->click();
                           EXPECT_EQ(errors, QStringList{"Descrição inválida"});
                           EXPECT_TRUE(form->isModal());
                           // The focus stays on the refused field, so the user can correct it at
                           // once.
                           EXPECT_EQ(form->activeControl(), form->edDescricao);
                           // Nothing reached the database; the typed text stays in the record being edited.
                           EXPECT_EQ(descricao(1), "TRINTA DIAS");
                           EXPECT_EQ(table.fieldByName("DESCRICAO")->asString(), "TRINTA DIASX");
                           EXPECT_EQ(table.state(), data::DataSetState::Edit);
                           // The refusal is lifted and the answer prepared before the next step
                           // leaves the form.
                           form->refuseExit = false;
                           dialogs->expect("Dados alterados. Deseja gravar o registro?", ui::mrNo);
                       },
                       [&] { form->B_Sair->click(); }});
    form->AlteraRegistro(table);
    EXPECT_EQ(descricao(1), "TRINTA DIAS");
}

TEST_F(DetailGrid5Test, SaveAndNewStartsTheNextRecordAndRunsTheShowAgain)
{
    int showsBefore = 0;
    whileShown(*form, {[&] {
                           typeAtEnd(form->edDescricao, "PRIMEIRA");
                           showsBefore = form->shows;
                           form->B_Novo->click();
                           // The first record is saved, and the form stays open on a second one in
                           // insert state.
                           EXPECT_EQ(table.state(), data::DataSetState::Insert);
                           // The show handling runs once more for the second record, so whatever a
                           // form prepares on show is prepared for it as well.
                           EXPECT_EQ(form->shows, showsBefore + 1);
                       },
                       [&] { form->B_Sair->click(); }});
    form->NovoRegistro(table);
    EXPECT_EQ(descricao(900), "PRIMEIRA");
    EXPECT_EQ(table.state(), data::DataSetState::Browse);
}

TEST_F(DetailGrid5Test, ViewingDisablesSavingOnlyWhileShown)
{
    form->B_Novo->setEnabled(false);  // a descendant's own state comes back as it was
    ControlStates shown{};
    whileShown(*form, {[&] { shown = statesOf(*form); }, [&] { form->B_Sair->click(); }});
    form->ConsultaRegistro(table);
    // Viewing is tested with all rights granted, so the disabled controls come from
    // ConsultaRegistro and not from the user's rights.
    EXPECT_FALSE(shown.novo || shown.grava || shown.novo1 || shown.grava1);
    // B_Novo was off before the showing and has to stay off, while the other three have to come
    // back on.
    EXPECT_FALSE(form->B_Novo->isEnabled());
    EXPECT_TRUE(form->B_Grava->isEnabled() && form->Grava1->isEnabled() && form->Novo1->isEnabled());
}

TEST_F(DetailGrid5Test, TitleClickSortsTheGridsQueryThroughTheMarkers)
{
    // The form is activated directly here, since a click on a title needs no modal showing and no
    // record in edit.
    activate(form.get());
    clickTitle(*form->grdParcelas, "DESCRICAO");
    const QStringList lines = table.sql().lines();
    ASSERT_GE(lines.size(), 3);
    // The order clause goes below its marker comment at the end of the statement. The WHERE marker
    // stands before it, which keeps the two clauses apart.
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    // SESSENTA sorts before TRINTA, so the first record is now the one with key 2, which shows
    // that the query was run again in the new order.
    EXPECT_EQ(table.fieldByName("DESCRICAO")->asString(), "SESSENTA DIAS");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(DetailGrid5Test, ScreenshotIsNotBlank)
{
    table.locate("SEQUENCIAL_CONDICAO_PAGAMENTO", 1);
    QImage picture;
    // The picture has to be taken while the form is shown, because the call below returns only
    // after it is closed.
    whileShown(*form, {[&] { picture = form->grab().toImage(); }, [&] { form->B_Sair->click(); }});
    form->ConsultaRegistro(table);
    const QString path = QStringLiteral(KW_TEST_OUTPUT_DIR "/detail_form.png");
    ASSERT_TRUE(picture.save(path));
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough to tell a drawn form from an empty one,
    // which would show only a few colours.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
}

} // namespace
} // namespace kw::framework_testing
