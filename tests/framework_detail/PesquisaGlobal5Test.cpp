/*
 * Checks how the shared search form wraps the caller's SELECT, turns typed text into a WHERE line
 * with a bound value, sorts, and chooses what Open returns. The fixture seeds four rows and makes
 * a new form for each test. A test queues the user's steps with whileShown and then calls Open,
 * which blocks until the form closes. Open closes the query, so rows must be read inside a step,
 * while the SQL text and the parameter can still be read afterwards.
 */
#include "tests/support/ScreenFixture.h"

#include "framework/C_PesquisaGlobal5.h"

#include <QAction>
#include <QRadioButton>

namespace kw::framework_testing {
namespace {

using namespace kw::testing;

const QString kTable = QStringLiteral("KORVO_VEN.CONDICAO_PAGAMENTO");
// Open takes column positions counted from 1 in this list: 1 the sequence number, 2 the code, 3
// the description.
const QString kSql = "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO FROM " + kTable;

class PesquisaGlobal5Test : public kw::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        recordHandlerErrors();
        exec("DELETE FROM " + kTable);
        // The mixed case of row 2 lets the upper, lower and as-typed searches give different
        // results, and the null code of row 4 gives a chosen row with a null result.
        const char* rows[][3] = {{"1", "'30'", "'TRINTA DIAS'"}, {"2", "'60'", "'Sessenta dias'"}, {"3", "'90'", "'NOVENTA DIAS'"}, {"4", "NULL", "'A VISTA'"}};
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO %1 (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (%2, %3, %4)")
                     .arg(kTable, r[0], r[1], r[2]));
        form.reset(ui::Form::create<TF_PesquisaGlobal5>());
    }
    void TearDown() override
    {
        form.reset();
        ScreenTest::TearDown();
    }

    // Types the search, picks the case and the operator, and clicks the search button.
    std::function<void()> search(const QString& text, QRadioButton* TF_PesquisaGlobal5::*radio, const QString& op)
    {
        // The step runs later, inside Open, so text, radio and operator are captured by value;
        // references to the arguments would be dangling by then.
        return [this, text, radio, op] {
            (form.get()->*radio)->setChecked(true);
            form->ComboBox2->setCurrentText(op);
            form->Word_Search->setText(text);
            // Calls the handler directly, so the search runs whether or not the button is enabled.
            form->B_LocalizaClick();
        };
    }
    // Gives the line right after the WHERE marker, or an empty string if the marker is missing or
    // last. Before any search that line is the ORDER BY marker, not an empty one.
    QString whereLine() const
    {
        const QStringList lines = form->Query->sql().lines();
        const int at = lines.indexOf("/* Clausula WHERE */");
        return at >= 0 && at + 1 < lines.size() ? lines.at(at + 1) : QString();
    }
    QVariant searchValue() const { return form->Query->params().byName(TF_PesquisaGlobal5::kSearchParam).value(); }

    ui::FormPtr<TF_PesquisaGlobal5> form;
};

// A null result does not tell the caller why: cancelling, closing, confirming without a row and
// choosing a row with a null column all look the same.
TEST_F(PesquisaGlobal5Test, ReturnsTheChosenColumnOrNull)
{
    struct Case {
        const char* name;
        QString sql;
        int resultField;
        std::function<void(TF_PesquisaGlobal5&)> user;
        QVariant expected;
    };
    // Record numbers start at 1. With ORDER BY 1 they equal the sequence numbers, so pick(3)
    // confirms "NOVENTA DIAS".
    const auto pick = [](int row) {
        return [row](TF_PesquisaGlobal5& f) {
            f.Query->setRecNo(row);
            f.B_OK->click();
        };
    };
    const Case cases[] = {
        {"confirmed row", kSql + " ORDER BY 1", 3, pick(3), QVariant("NOVENTA DIAS")},
        {"cancelled", kSql, 1, [](TF_PesquisaGlobal5& f) { f.B_Cancela->click(); }, QVariant()},
        {"closed", kSql, 1, [](TF_PesquisaGlobal5& f) { f.closeForm(); }, QVariant()},
        {"OK on an empty grid", kSql + " WHERE 1 = 0", 1, pick(1), QVariant()},
        {"null result column", kSql + " ORDER BY 1", 2, pick(4), QVariant()},
        {"double click", kSql + " ORDER BY 1", 1, [](TF_PesquisaGlobal5& f) { f.Query->setRecNo(2); f.DBGrid1DblClick(); }, QVariant(2)},
    };
    // One form serves all the cases in turn, so a result left over from one Open would show up in
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whileShown(*form, {[&] { c.user(*form); }});
        const QVariant result = form->Open(c.sql, c.resultField, 1, 1, pgSingle, QString());
        EXPECT_EQ(result.isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(result.toString(), c.expected.toString());
        }
        EXPECT_FALSE(form->Query->active());
    }
}

// The order column is passed with blanks around it and must arrive trimmed and quoted. The first 3
// after the result column preselects DESCRICAO, the second the operator "Contendo".
TEST_F(PesquisaGlobal5Test, WrapsTheCallersStatementBetweenTheMarkersWithATrimmedOrderColumn)
{
    QVariant first;
    // The first row is read while the form is shown, since the query is closed once Open returns.
    whileShown(*form, {[&] { first = form->Query->fieldByName("DESCRICAO")->value(); form->B_Cancela->click(); }});
    form->Open(kSql, 1, 3, 3, pgWordSearch, "  DESCRICAO ");
    // Without a search the two markers follow each other directly, with no line between them.
    EXPECT_EQ(form->Query->sql().lines(), (QStringList{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                       "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(first.toString(), "A VISTA");
    EXPECT_EQ(form->ComboBox1->currentText(), "DESCRICAO");
    EXPECT_EQ(form->ComboBox2->currentText(), "Contendo");
}

struct SearchCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString text;
    // A pointer to member, because the case table is built before there is a form whose button it
    // could point to.
    QRadioButton* TF_PesquisaGlobal5::*radio;
    QString op;
    // Position, from 1, of the column that Open preselects for the search.
    int defaultField;
    QString where;
    QString value;
    // Exactly 1 means the form closes itself and returns that row; with other counts it stays open
    // until the test cancels it.
    int rowsFound;
};

class PesquisaGlobal5SearchTest : public PesquisaGlobal5Test, public ::testing::WithParamInterface<SearchCase> {};

// A search keeps the form open on the first of several rows, and closes it by itself on exactly
// one; the typed text is only ever a bound value.
TEST_P(PesquisaGlobal5SearchTest, BuildsThePredicateAndBindsTheValue)
{
    const SearchCase& c = GetParam();
    // Both keep -1 when the second step does not run, which is how a form closed by a single match
    // is recognised.
    int found = -1;
    int recNo = -1;
    whileShown(*form, {search(c.text, c.radio, c.op), [&] {
                           found = form->Query->recordCount();
                           recNo = form->Query->recNo();
                           form->B_Cancela->click();
                       }});
    const QVariant result = form->Open(kSql + " ORDER BY 1", 1, c.defaultField, 1, pgWordSearch, QString());
    EXPECT_EQ(whereLine(), c.where);
    EXPECT_EQ(searchValue().toString(), c.value);
    // The typed text must not appear in the SQL. A new case therefore needs a text that is not
    // already part of kSql or the predicate. Blank text is exempt, as every string contains the
    // empty one.
    EXPECT_FALSE(form->Query->sql().text().contains(c.text.trimmed()) && !c.text.trimmed().isEmpty());
    if (c.rowsFound == 1) {
        EXPECT_EQ(found, -1) << "a single match must close the form at once";
        EXPECT_FALSE(result.isNull());
    } else {
        EXPECT_EQ(found, c.rowsFound);
        // The cursor stands on the first row found; an empty result has record number 0.
        EXPECT_EQ(recNo, c.rowsFound ? 1 : 0);
        EXPECT_TRUE(result.isNull());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// "DIAS" as typed ends only TRINTA DIAS and NOVENTA DIAS, so 2 rows, while upper-casing the column
// also finds "Sessenta dias", so 3. "  sess " is trimmed before the wildcard is added and gives
// "sess%". Greater than "30" finds 60 and 90; the null code compares as neither true nor false and
// drops out.
INSTANTIATE_TEST_SUITE_P(
    Operators, PesquisaGlobal5SearchTest,
    ::testing::Values(
        SearchCase{"ContainsUpper", "dias", &TF_PesquisaGlobal5::RadioMaiuscula, "Contendo", 3, "WHERE Upper(\"DESCRICAO\") LIKE :PESQUISA", "%DIAS%", 3},
        SearchCase{"StartsLowerTrimmed", "  sess ", &TF_PesquisaGlobal5::RadioMinuscula, "Iniciado", 3, "WHERE Lower(\"DESCRICAO\") LIKE :PESQUISA", "sess%", 1},
        SearchCase{"EndsAsTyped", "DIAS", &TF_PesquisaGlobal5::RadioIdentico, "Finalizado", 3, "WHERE \"DESCRICAO\" LIKE :PESQUISA", "%DIAS", 2},
        SearchCase{"Equal", "60", &TF_PesquisaGlobal5::RadioIdentico, "=", 2, "WHERE \"CODIGO_CONDICAO_PAGAMENTO\" = :PESQUISA", "60", 1},
        SearchCase{"Greater", "30", &TF_PesquisaGlobal5::RadioIdentico, ">", 2, "WHERE \"CODIGO_CONDICAO_PAGAMENTO\" > :PESQUISA", "30", 2},
        SearchCase{"QuoteStaysAValue", "X' OR 1=1 --", &TF_PesquisaGlobal5::RadioMaiuscula, "Contendo", 3,
                   "WHERE Upper(\"DESCRICAO\") LIKE :PESQUISA", "%X' OR 1=1 --%", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ROWID is hidden from the user but still counts in the positions passed to Open: 2 is the code
// and 3 the description, although the code comes first in the combo box.
TEST_F(PesquisaGlobal5Test, RowIdIsNeitherShownNorOffered)
{
    QStringList offered;
    QString selected;
    // Starts as the opposite of the expected value, so the test fails if the step never runs.
    bool rowIdShown = true;
    whileShown(*form, {[&] {
                           for (int i = 0; i < form->ComboBox1->count(); ++i)
                               offered << form->ComboBox1->itemText(i);
                           selected = form->ComboBox1->currentText();
                           rowIdShown = form->DBGrid1->columnVisible("ROWID");
                       },
                       search("60", &TF_PesquisaGlobal5::RadioIdentico, "=")});
    const QVariant result = form->Open("SELECT ROWID, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO FROM " + kTable, 3, 2, 4, pgWordSearch, QString());
    EXPECT_EQ(offered, (QStringList{"CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO"}));
    EXPECT_EQ(selected, "CODIGO_CONDICAO_PAGAMENTO");
    EXPECT_FALSE(rowIdShown);
    EXPECT_EQ(result.toString(), "Sessenta dias");
}

// The same form is opened in both styles, so the second Open has to undo what the first one
// switched on: the search panel, the F3 action and the tag.
TEST_F(PesquisaGlobal5Test, SearchButtonFollowsTheSearchTextAndTheStyle)
{
    bool emptyEnabled = true, typedEnabled = false, panelShown = false, f3Enabled = false;
    whileShown(*form, {[&] {
                           form->Word_Search->clear();
                           emptyEnabled = form->B_Localiza->isEnabled();
                           form->Word_Search->setText("A");
                           typedEnabled = form->B_Localiza->isEnabled();
                           panelShown = form->Panel1->isVisible();
                           f3Enabled = form->Pesquisar1->isEnabled();
                           form->B_Cancela->click();
                       }});
    form->Open(kSql, 1, 1, 1, pgWordSearch, QString());
    EXPECT_FALSE(emptyEnabled);
    EXPECT_TRUE(typedEnabled);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(f3Enabled);
    EXPECT_EQ(form->property("tag").toInt(), 1);

    // Both flags are still true from the first showing; finding them false proves that this step
    // ran.
    whileShown(*form, {[&] {
                           panelShown = form->Panel1->isVisible();
                           f3Enabled = form->Pesquisar1->isEnabled();
                           form->B_Cancela->click();
                       }});
    form->Open(kSql, 1, 1, 1, pgSingle, QString());
    EXPECT_FALSE(panelShown);
    EXPECT_FALSE(f3Enabled);
    EXPECT_EQ(form->property("tag").toInt(), 0);
}

// The sort replaces only what follows the ORDER BY marker. The WHERE line and its bound value
// survive, so the same 3 rows come back with "NOVENTA DIAS" first.
TEST_F(PesquisaGlobal5Test, TitleClickSortsAndKeepsTheSearch)
{
    QString first;
    int found = 0;
    whileShown(*form, {search("dias", &TF_PesquisaGlobal5::RadioMaiuscula, "Contendo"), [&] {
                           clickTitle(*form->DBGrid1, "DESCRICAO");
                           first = form->Query->fieldByName("DESCRICAO")->asString();
                           found = form->Query->recordCount();
                           form->B_Cancela->click();
                       }});
    form->Open(kSql, 1, 3, 3, pgWordSearch, QString());
    const QStringList lines = form->Query->sql().lines();
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(whereLine(), "WHERE Upper(\"DESCRICAO\") LIKE :PESQUISA");
    EXPECT_EQ(found, 3);
    EXPECT_EQ(first, "NOVENTA DIAS");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// No step is queued because none should be needed: the statement must fail before the modal loop
// starts, and the exception reaches the caller.
TEST_F(PesquisaGlobal5Test, BadStatementLeavesOpenBeforeTheFormIsShown)
{
    EXPECT_ANY_THROW(form->Open("SELECT NADA FROM TABELA_QUE_NAO_EXISTE", 1, 1, 1, pgSingle, QString()));
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace kw::framework_testing
