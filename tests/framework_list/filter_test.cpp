// The filter dialog of the record lists: the WHERE part its criteria become (values bound), the
// rewrite of the main query, the failures that leave it untouched, and the list's criteria store.
#include "tests/framework_list/ListFormFixture.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/CriteriaStore.h"
#include "framework/SqlMarkers.h"
#include "platform/ui/Controls.h"

namespace kw::testing {
namespace {

using Criteria = std::vector<FilterCriterion>;

// Each test scripts the next dialog first and then clicks the list's filter button, because that
// click opens the dialog and the script has to be waiting for it. Inside the dialog the script
// notes the criteria on show, edits the Q_Criterio dataset and presses a button. The results are
// then read from the list itself: the SQL text, the rows it returns and the criteria kept in
// Q_Criterio_Filtro2.
class FilterTest : public ListFormTest {
protected:
    // The next filter dialog gets these criteria (after the ones it shows are removed when
    // replace is set) and is answered with the button.
    void scriptDialog(Criteria criteria, int button = ui::mrOk, bool replace = true)
    {
        // The criteria are captured by value because the script runs when the dialog opens, after
        // this function has returned.
        dialogs->answerModal("TF_FiltroGlobal2", [this, criteria, button, replace](ui::Form& form) {
            auto& dialog = static_cast<TF_FiltroGlobal2&>(form);
            // Read before anything is deleted, so this is what the dialog opened with and not what
            // the script puts in.
            shownCriteria = ReadCriteria(*dialog.Q_Criterio);
            // Rows go through the dialog's own delete handler, one per pass, until the dataset is
            // empty. Without replace the new criteria are added to those already there.
            if (replace)
                while (!dialog.Q_Criterio->isEmpty())
                    dialog.DBNavigator1DeleteClick();
            for (const FilterCriterion& c : criteria) {
                dialog.Q_Criterio->append();
                // Values go straight into the dataset fields and not through the combo boxes, so a
                // test can supply connector or operator words the lists do not offer.
                auto set = [&](const char* name, const QString& v) { dialog.Q_Criterio->fieldByName(name)->setValue(v); };
                set("CONECTOR", c.conector);
                set("CAMPO", c.campo);
                set("OPERADOR", c.operador);
                set("VALOR1", c.valor1);
                set("VALOR2", c.valor2);
                // Each row is posted before the next append and before the button is pressed.
                dialog.Q_Criterio->post();
            }
            // Any button other than mrOk takes the cancel path.
            button == ui::mrOk ? dialog.B_OKClick() : dialog.B_CancelaClick();
            return button;
        });
    }
    // The result tells whether the store holds criteria afterwards, not whether these were
    // accepted: after a cancel it is still true if an earlier filter is stored.
    bool filter(Criteria criteria, int button = ui::mrOk)
    {
        // Must come before the click, which opens the dialog.
        scriptDialog(std::move(criteria), button);
        list->B_FiltroClick();
        return ReadCriteria(*list->Q_Criterio_Filtro2).size() > 0;
    }
    QStringList whereLines() const
    {
        const QStringList lines = list->MainTable->sql().lines();
        const int from = lines.indexOf(kWhereMarker), to = lines.indexOf(kOrderByMarker);
        return lines.mid(from + 1, to - from - 1);
    }

    // Replaced each time a scripted dialog opens.
    Criteria shownCriteria;
};

// Checks the generated text and the rows together, so a line that looks right but is bound to the
// wrong value still fails.
TEST_F(FilterTest, CriteriaBecomeLinesWithBoundValues)
{
    setRights(0, 0, 0);
    showList();
    struct Case {
        // The connector of the first criterion leaves no trace: "" and "E" both give a line
        // starting with two blanks. From the second criterion on, "E" becomes AND and "OU" becomes
        // OR.
        Criteria criteria;
        // Placeholders are numbered through the whole filter, one per value: DENTRO with "2, 4,5"
        // takes three, ENTRE takes two and NULO takes none.
        QStringList lines;
        // The codes expected in CODIGO order; an empty list means the query opens but finds no
        // row.
        QStringList codigos;
    } cases[] = {
        {{{"", "NOME", "IGUAL", "ALFA", ""}, {"OU", "CODIGO", "IGUAL", " 3 ", ""}},
         {"WHERE ", "  \"NOME\" = :KW_FILTRO_1", "OR  \"CODIGO\" = :KW_FILTRO_2"}, {"1", "3"}},
        {{{"E", "NOME", "CONTENDO", "LT", ""}}, {"WHERE ", "  \"NOME\" LIKE :KW_FILTRO_1"}, {"4"}},
        {{{"E", "NOME", "INICIADO", "O'", ""}}, {"WHERE ", "  \"NOME\" LIKE :KW_FILTRO_1"}, {"5"}},
        {{{"E", "NOME", "FINALIZADO", "MA", ""}}, {"WHERE ", "  \"NOME\" LIKE :KW_FILTRO_1"}, {"3"}},
        {{{"E", "CODIGO", "DENTRO", "2, 4,5", ""}}, {"WHERE ", "  \"CODIGO\" IN (:KW_FILTRO_1, :KW_FILTRO_2, :KW_FILTRO_3)"}, {"2", "4", "5"}},
        {{{"E", "CODIGO", "MAIOR IGUAL", "2", ""}, {"E", "CODIGO", "DIFERENTE", "3", ""}},
         {"WHERE ", "  \"CODIGO\" >= :KW_FILTRO_1", "AND  \"CODIGO\" <> :KW_FILTRO_2"}, {"2", "4", "5"}},
        {{{"E", "DATA", "ENTRE", "10/03/2024", "31/03/2024"}}, {"WHERE ", "  \"DATA\" BETWEEN :KW_FILTRO_1 AND :KW_FILTRO_2"}, {"2", "3", "4"}},
        {{{"E", "NOME", "NULO", "", ""}}, {"WHERE ", "  \"NOME\" IS NULL "}, {}},
        // Typed text never becomes SQL: a quote or a comment is just a value.
        {{{"E", "NOME", "IGUAL", "X' OR 1=1 --", ""}}, {"WHERE ", "  \"NOME\" = :KW_FILTRO_1"}, {}},
    };
    // The cases share one list, so each filter meets the one before it. The exact comparison of
    // lines therefore also shows that the old WHERE part was replaced and not extended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        filter(c.criteria);
        EXPECT_EQ(whereLines(), c.lines);
        EXPECT_TRUE(list->MainTable->active());
        EXPECT_EQ(column("CODIGO"), c.codigos);
        // The sort part has to stay behind the criteria, or the statement would not be valid SQL.
        EXPECT_EQ(list->MainTable->sql().lines().last(), "ORDER BY CODIGO");
    }
}

// Starts from a working filter, CODIGO below 3, so that a refusal has a query text, rows and a
// stored criterion to preserve.
TEST_F(FilterTest, RefusedCriteriaLeaveQueryAndStoreAsTheyWere)
{
    setRights(0, 0, 0);
    showList();
    ASSERT_TRUE(filter({{"E", "CODIGO", "MENOR", "3", ""}}));
    const QString filtered = list->MainTable->sql().text();
    struct Case {
        const char* name;
        // One bad criterion refuses the whole set: in the connector case the first criterion is
        // valid, yet nothing of it is applied.
        Criteria criteria;
        QString message;
    } cases[] = {
        {"invalid date", {{"E", "DATA", "IGUAL", "31/02/2024", ""}}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"unknown connector", {{"E", "CODIGO", "IGUAL", "1", ""}, {"OR 1=1 OR", "CODIGO", "IGUAL", "2", ""}}, "Erro no Critério de Seleção!"},
        {"unknown column", {{"E", "NOME\" OR \"1", "IGUAL", "1", ""}}, "Erro no Critério de Seleção!"},
        {"unknown operator", {{"E", "CODIGO", "= 1 OR 1 =", "1", ""}}, "Erro no Critério de Seleção!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message appears during the click, so it is announced beforehand.
        dialogs->expect(c.message);
        scriptDialog(c.criteria);
        list->B_FiltroClick();
        EXPECT_EQ(list->MainTable->sql().text(), filtered);
        EXPECT_TRUE(list->MainTable->active());
        EXPECT_EQ(column("CODIGO"), QStringList({"1", "2"}));
        // A refused criterion could also leave exactly one row in the store, so the value is
        // checked along with the count: "3" belongs to the first filter.
        const Criteria stored = ReadCriteria(*list->Q_Criterio_Filtro2);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].valor1, "3");
    }
}

// Follows one list through a stored filter, a cancelled change and the removal of all criteria.
TEST_F(FilterTest, StoredCriteriaComeBackAndCancelKeepsThem)
{
    setRights(0, 0, 0);
    showList();
    ASSERT_TRUE(filter({{"E", "NOME", "IGUAL", "BETA", ""}, {"OU", "NOME", "IGUAL", "GAMA", ""}}));
    const QString filtered = list->MainTable->sql().text();

    // The script still deletes both rows and adds a new one before it cancels, so this shows that
    // edits in the dialog do not reach the store or the query by themselves.
    filter({{"E", "CODIGO", "IGUAL", "1", ""}}, ui::mrCancel);
    ASSERT_EQ(shownCriteria.size(), 2u);
    EXPECT_EQ(shownCriteria[1].conector, "OU");
    EXPECT_EQ(shownCriteria[1].valor1, "GAMA");
    EXPECT_EQ(list->MainTable->sql().text(), filtered);
    EXPECT_EQ(column("CODIGO"), QStringList({"2", "3"}));
    EXPECT_EQ(ReadCriteria(*list->Q_Criterio_Filtro2).size(), 2u);

    // Removing every criterion removes the filter: fixed part and sort part only.
    filter({});
    // Still 2, because the criteria are noted before the script deletes them.
    EXPECT_EQ(shownCriteria.size(), 2u);
    // The WHERE marker goes together with the lines below it; only the sort marker remains.
    EXPECT_EQ(list->MainTable->sql().lines(),
              QStringList({"SELECT CODIGO, NOME, DATA", "  FROM KW_TESTE_LISTA", kOrderByMarker, "ORDER BY CODIGO"}));
    EXPECT_EQ(column("CODIGO").size(), 5);
}

// The ORDER BY here has no marker line above it, so it counts as part of the fixed query and the
// criteria land behind it. The resulting statement cannot be opened, and the list has to return to
// its former text and reopen.
TEST_F(FilterTest, SortWithoutMarkerStandsBeforeTheWhereAndFails)
{
    setRights(0, 0, 0);
    const QString sql = "SELECT CODIGO, NOME, DATA\n  FROM KW_TESTE_LISTA\n ORDER BY NOME";
    showList(sql);
    dialogs->expect("Erro no Critério de Seleção!");
    // False because nothing was stored before and the failed filter must not be stored either.
    EXPECT_FALSE(filter({{"E", "CODIGO", "IGUAL", "1", ""}}));
    // The whole text is compared, so no marker line may be left behind.
    EXPECT_EQ(list->MainTable->sql().text(), sql);
    EXPECT_TRUE(list->MainTable->active());
}

// The query has a parameter of its own next to the KW_FILTRO ones, and rewriting the SQL must not
// lose its value.
TEST_F(FilterTest, QueryParametersKeepTheirValuesAcrossFilters)
{
    setRights(0, 0, 0);
    // The list is made without being shown, which leaves room to set MINIMO first. The parameter
    // sits in the inner SELECT, ahead of the markers, so filtering does not touch that text.
    TT_Lista& l = makeList("SELECT CODIGO, NOME, DATA\n  FROM (SELECT * FROM KW_TESTE_LISTA WHERE CODIGO >= :MINIMO) T\n"
                           "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO");
    l.MainTable->paramByName("MINIMO").setAsFloat(2);
    l.showModeless();
    ASSERT_TRUE(filter({{"E", "CODIGO", "MENOR", "5", ""}}));
    // MINIMO 2 and CODIGO below 5 leave 2, 3 and 4.
    EXPECT_EQ(column("CODIGO"), QStringList({"2", "3", "4"}));
    // A second filter replaces the first one's values, the query's own value stays.
    ASSERT_TRUE(filter({{"E", "CODIGO", "DIFERENTE", "3", ""}}));
    // Row 5 is back, so the limit of the first filter is gone, while row 1 is still kept out by
    // MINIMO.
    EXPECT_EQ(column("CODIGO"), QStringList({"2", "4", "5"}));
    EXPECT_EQ(l.MainTable->paramByName("MINIMO").asFloat(), 2.0);
}

// All checks on the dialog run inside the script, while it is open; the list is only looked at
// afterwards.
TEST_F(FilterTest, NewCriterionDefaultsAndOperatorClearsValues)
{
    setRights(0, 0, 0);
    showList();
    dialogs->answerModal("TF_FiltroGlobal2", [](ui::Form& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        QStringList columns, words;
        for (int i = 0; i < d.DBComboBox1->count(); ++i)
            columns << d.DBComboBox1->itemText(i);
        for (int i = 0; i < d.DBComboBox2->count(); ++i)
            words << d.DBComboBox2->itemText(i);
        // The columns follow the order of the list's SELECT, while the operators are in
        // alphabetical order.
        EXPECT_EQ(columns, QStringList({"CODIGO", "NOME", "DATA"}));
        EXPECT_EQ(words, QStringList({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                                      "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
        d.DBNavigator1InsertClick();
        data::Query& q = *d.Q_Criterio;
        EXPECT_EQ(q.fieldByName("CONECTOR")->asString(), "E");
        EXPECT_EQ(q.fieldByName("OPERADOR")->asString(), "IGUAL");
        // The new row starts on the first column of the list.
        EXPECT_EQ(q.fieldByName("CAMPO")->asString(), "CODIGO");
        q.fieldByName("VALOR1")->setValue("1");
        q.fieldByName("VALOR2")->setValue("2");
        // ENTRE needs both values, so changing to it keeps them.
        q.fieldByName("OPERADOR")->setValue("ENTRE");
        EXPECT_EQ(q.fieldByName("VALOR2")->asString(), "2");
        // An operator with a single value clears VALOR2 only; NULO below takes no value and clears
        // VALOR1 too.
        q.fieldByName("OPERADOR")->setValue("MAIOR");
        EXPECT_TRUE(q.fieldByName("VALOR2")->isNull());
        EXPECT_EQ(q.fieldByName("VALOR1")->asString(), "1");
        q.fieldByName("OPERADOR")->setValue("NULO");
        EXPECT_TRUE(q.fieldByName("VALOR1")->isNull());
        d.ValorClick();
        // Written as a comparison, so it holds whichever operator the combo box shows at this
        // point: the value can be edited unless that is NULO.
        EXPECT_EQ(d.DBEdit1->isReadOnly(), d.DBComboBox2->currentText() == "NULO");
        d.B_CancelaClick();
        return int(ui::mrCancel);
    });
    list->B_FiltroClick();
    EXPECT_TRUE(list->MainTable->active());
}

} // namespace
} // namespace kw::testing
