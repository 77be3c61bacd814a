#pragma once
// A fresh ERP database with a small table of its own, the shared data module bound to the session
// (as after DBSync), the scripted dialog service, and a record list over the table.
#include "erp/testing/TestDatabase.h"
#include "framework/C_EntryGrid5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/grid/GridComponents.h"
#include "platform/grid/GridView.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/DataModuleLibrary.h"
#include "tests/support/ColumnValues.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(" | ").toStdString() << '}'; }

namespace kw::testing {

class TT_Lista : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TT_Lista(QWidget* owner = nullptr) : TF_EntryGrid5(owner, QStringLiteral("TT_Lista"))
    {
        Grid = component<grid::GridView>(QStringLiteral("DBGrid1"));
    }
};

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

class ListFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "framework_list_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        grid::registerGridComponents();
        registerListDesign();
        session = database.open();
        module = std::make_unique<TDataModule_Library>();
        module->Database1->bindHandle(session->handle());
        exec("CREATE TABLE KW_TESTE_LISTA (CODIGO NUMBER, NOME VARCHAR2(30), DATA DATE)");
        const char* rows[][3] = {{"1", "ALFA", "2024-03-01"}, {"2", "BETA", "2024-03-10"}, {"3", "GAMA", "2024-03-20"},
                                 {"4", "DELTA", "2024-03-31"}, {"5", "O'HARA", "2024-04-02"}};
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO KW_TESTE_LISTA VALUES (%1, '%2', TO_DATE('%3', 'YYYY-MM-DD'))")
                     .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]).replace("'", "''"), QString::fromLatin1(r[2])));
    }
    void TearDown() override
    {
        list.reset();
        EXPECT_EQ(dialogs->unusedScript().toStdString(), "");
    }

    void exec(const QString& sql)
    {
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(sql);
        q.execSQL();
    }
    // The user's rights on the list's program (1 = forbidden).
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        exec("BEGIN korvo.pkg_korvo.set_programa('TT_LISTA'); END;");
        exec("DELETE FROM KORVO.KW_USER_RIGHT WHERE PROGRAMA = 'TT_LISTA'");
        exec(QStringLiteral("INSERT INTO KORVO.KW_USER_RIGHT (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE)"
                            " VALUES (USER, 'TT_LISTA', %1, %2, %3)").arg(noInsert).arg(noUpdate).arg(noDelete));
    }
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

    erp::testing::TestDatabase database;
    std::unique_ptr<erp::ServerSession> session;
    std::unique_ptr<TDataModule_Library> module;
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs{[](const QString& d) { ADD_FAILURE() << d.toStdString(); }};
    std::unique_ptr<TT_Lista> list;
};

} // namespace kw::testing
