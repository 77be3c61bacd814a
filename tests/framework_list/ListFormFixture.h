/*
 * Gives each test a table of five rows and, on request, a list form bound to it. The form finds
 * its layout by the name TT_Lista, so SetUp registers the design before a test can make one. The
 * rights are read when the list is shown, so a test calls setRights first, then showList, or
 * makeList if it wants to change the form before showing it.
 */
#pragma once
// The screen fixture with a small table of its own and a record list over the table.
#include "framework/C_EntryGrid5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"
#include "tests/support/ScreenFixture.h"

#include <memory>

namespace kw::testing {

class TT_Lista : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TT_Lista(QWidget* owner = nullptr) : TF_EntryGrid5(owner, QStringLiteral("TT_Lista"))
    {
        // Grid is inherited; the descendant points it at the grid its own design text declares, so
        // the two names must agree.
        Grid = component<grid::GridView>(QStringLiteral("DBGrid1"));
    }
};

// Keep the last line as it is: the buttons test replaces "ORDER BY CODIGO" to get an empty result.
inline const char* kListaSql =
    "SELECT CODIGO, NOME, DATA\n"
    "  FROM KW_TESTE_LISTA\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY CODIGO";

inline void registerListDesign()
{
    ui::registerDesignText(QStringLiteral("TT_Lista"), R"(
form: TT_Lista
inherits: TF_EntryGrid5
caption: "Lista Teste"
components:
  - {name: DBGrid1, class: DBGrid, align: client, dataSource: DS_MainTable, events: {OnTitleClick: GridTitleClick}}
  - {name: cxGridTV1, class: Grid, align: bottom, height: 80, dataSource: DS_MainTable}
  - {name: mmObs, class: Memo, align: bottom, height: 40}
)");
}

class ListFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        registerListDesign();
        exec("CREATE TABLE KW_TESTE_LISTA (CODIGO NUMBER, NOME VARCHAR2(30), DATA DATE)");
        const char* rows[][3] = {{"1", "ALFA", "2024-03-01"}, {"2", "BETA", "2024-03-10"}, {"3", "GAMA", "2024-03-20"},
                                 {"4", "DELTA", "2024-03-31"}, {"5", "O'HARA", "2024-04-02"}};
        // Only the name can hold a quote, so only it is doubled: O'HARA is sent as O''HARA.
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO KW_TESTE_LISTA VALUES (%1, '%2', TO_DATE('%3', 'YYYY-MM-DD'))")
                     .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]).replace("'", "''"), QString::fromLatin1(r[2])));
    }
    void TearDown() override
    {
        // The list is freed before the base fixture is torn down.
        list.reset();
        ScreenTest::TearDown();
    }

    // The user's rights on the list's program (1 = forbidden), the program named as the session's.
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("BEGIN korvo.pkg_korvo.set_programa('TT_LISTA'); END;"));
        ScreenTest::setRights(noInsert, noUpdate, noDelete, QStringLiteral("TT_LISTA"));
    }
    // Making a list frees the one before it, so references from an earlier call must not be used
    // again.
    TT_Lista& makeList(const QString& sql = QString::fromLatin1(kListaSql))
    {
        list.reset(ui::Form::create<TT_Lista>());
        list->MainTable->sql().setText(sql);
        return *list;
    }
    TT_Lista& showList(const QString& sql = QString::fromLatin1(kListaSql))
    {
        makeList(sql).showModeless();
        return *list;
    }
    // The values of a column of MainTable, in the order shown.
    QStringList column(const char* name) { return columnValues(*list->MainTable, name); }

    ui::FormPtr<TT_Lista> list;
};

} // namespace kw::testing
