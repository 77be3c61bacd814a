// The record-list base: the rights read when shown, the enabling of the tool bar and its menu,
// the criteria store's life, and a rendering of a list screen.
#include "tests/framework_list/ListFormFixture.h"

#include "platform/ui/Controls.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QDir>
#include <QImage>
#include <QSet>

namespace kw::testing {
namespace {

struct ButtonCase {
    const char* name;
    int noInsert, noUpdate, noDelete;
    // The rows stay in the table; the statement gets LIMIT 0 instead, so the list opens without a
    // current record.
    bool emptyTable;
    bool novo, altera, exclui;
};

// Insert depends on its right alone, delete on its right and a current record, and Altera on the
// record alone. Only the value 1 forbids, so 2 counts as allowed. Each menu item must agree with
// its button.
TEST_F(ListFormTest, ButtonsFollowRightsAndCurrentRecord)
{
    const ButtonCase cases[] = {
        {"all allowed, rows", 0, 0, 0, false, true, true, true},
        {"no insert", 1, 0, 0, false, false, true, true},
        {"no update keeps Altera (read-only detail)", 0, 1, 0, false, true, true, true},
        {"no delete, rows", 0, 0, 1, false, true, true, false},
        {"empty table", 0, 0, 0, true, true, false, false},
        {"empty table, no insert", 1, 0, 0, true, false, false, false},
        {"a value other than 1 is allowed", 2, 2, 2, false, true, true, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before showList, which reads the rights as the form is shown.
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        TT_Lista& l = showList(c.emptyTable ? QString::fromLatin1(kListaSql).replace("ORDER BY CODIGO", "ORDER BY CODIGO LIMIT 0")
                                            : QString::fromLatin1(kListaSql));
        EXPECT_TRUE(l.MainTable->active());
        EXPECT_EQ(l.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(l.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(l.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(l.B_Print->isEnabled(), c.altera);  // the listing needs a record, as Altera does
        EXPECT_EQ(l.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(l.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(l.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(l.Imprime1->isEnabled(), c.altera);
    }
}

// The row is inserted by hand because setRights takes numbers and cannot store a null; the program
// name must then be set here too.
TEST_F(ListFormTest, NullRightsReadAsAllowed)
{
    exec("BEGIN korvo.pkg_korvo.set_programa('TT_LISTA'); END;");
    exec("INSERT INTO KORVO.KW_USER_RIGHT (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (USER, 'TT_LISTA', NULL, NULL, NULL)");
    TT_Lista& l = showList();
    EXPECT_FALSE(l.noInsert() || l.noUpdate() || l.noDelete());
    EXPECT_TRUE(l.B_Exclui->isEnabled());
}

// The buttons must follow the data while the list stays open, not just when it is shown. One row
// is selected, so a single delete empties the list, and posting a new record brings the buttons
// back.
TEST_F(ListFormTest, DeletingTheLastRowDisablesTheRecordButtons)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList("SELECT CODIGO, NOME FROM KW_TESTE_LISTA WHERE CODIGO = 1");
    ASSERT_TRUE(l.B_Exclui->isEnabled());
    l.MainTable->deleteRecord();
    EXPECT_FALSE(l.B_Altera->isEnabled());
    EXPECT_FALSE(l.Exclui1->isEnabled());
    l.MainTable->append();
    l.MainTable->fieldByName("CODIGO")->setValue(9);
    l.MainTable->post();
    EXPECT_TRUE(l.B_Altera->isEnabled());
    EXPECT_TRUE(l.Exclui1->isEnabled());
}

// Rights and rows would both allow Altera here, but the base leaves a hidden button alone. The
// menu item follows the button and is disabled as well.
TEST_F(ListFormTest, HiddenButtonIsLeftAsTheDescendantSetIt)
{
    setRights(0, 0, 0);
    TT_Lista& l = makeList();
    l.B_Altera->setVisible(false);
    // Set before the form is shown, since showing it is what works out the enabling.
    l.B_Altera->setEnabled(false);
    l.showModeless();
    EXPECT_FALSE(l.B_Altera->isEnabled());
    EXPECT_TRUE(l.B_Exclui->isEnabled());
    EXPECT_FALSE(l.Altera1->isEnabled());
}

TEST_F(ListFormTest, MenuItemsClickTheirButtons)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    int novo = 0;
    QObject::connect(l.B_Novo, &QAbstractButton::clicked, [&] { ++novo; });
    l.Novo1->trigger();
    EXPECT_EQ(novo, 1);
    l.Sair1->trigger();
    EXPECT_FALSE(l.isVisible());
    // Closing forgets the criteria of the last filter.
    EXPECT_FALSE(l.Q_Criterio_Filtro2->active());
}

TEST_F(ListFormTest, EnterLeavesAMemoForTheNextControl)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    // The focus checks below need the list to be the active window.
    activate(&l);
    auto* memo = l.component<QPlainTextEdit>("mmObs");
    ASSERT_TRUE(l.focusControl(memo));
    ASSERT_EQ(QApplication::focusWidget(), memo);
    press(QStringLiteral("Enter"));
    // Enter must move the focus on without leaving a line break in the memo.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_NE(l.activeControl(), memo);
}

TEST_F(ListFormTest, ReleaseClosesMainTable)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    ASSERT_TRUE(l.MainTable->active());
    QPointer<data::Query> table = l.MainTable;
    // Declared outside the handler that sets it, so it is still alive when the form is destroyed
    // further down.
    bool closedBeforeFree = false;
    table->AfterClose = [&](data::DataSet&) { closedBeforeFree = true; };
    // The first release takes the form out of the smart pointer, so TearDown does not free it
    // again; the second is the form's own.
    list.release()->release();
    // The deletion is deferred and no event loop is running here, so the pending delete is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closedBeforeFree);
    EXPECT_TRUE(table.isNull());
}

TEST_F(ListFormTest, CaptionsFollowTheLanguage)
{
    TT_Lista& l = makeList();
    const char* expected[][3] = {{"&Novo", "&Localiza", "Listagem "}, {"&Nuevo", "En&contra", "Listado"}, {"&New", "&Find", "Report"}};
    // Languages count from 1 and the table rows from 0, hence language - 1: language 2 reads the
    // row with "&Nuevo".
    for (int language = 1; language <= 3; ++language) {
        l.setLanguage(language);
        EXPECT_EQ(l.B_Novo->text(), QString::fromUtf8(expected[language - 1][0]));
        EXPECT_EQ(l.B_Localiza->text(), QString::fromUtf8(expected[language - 1][1]));
        EXPECT_EQ(l.translated("IDS_0"), QString::fromUtf8(expected[language - 1][2]));
    }
}

TEST_F(ListFormTest, ScreenshotOfAListIsNotBlank)
{
    setRights(0, 0, 0);
    TT_Lista& l = showList();
    l.resize(760, 460);
    const QImage picture = l.grab().toImage();
    const QString path = QDir::current().filePath("framework_list_entry_grid5.png");
    // Saved before the colours are counted, so the picture is there to look at when the check
    // fails.
    ASSERT_TRUE(picture.save(path));
    QSet<QRgb> colours;
    // Every second pixel in each direction, a quarter of the picture, is enough to count colours;
    // a blank form would show hardly more than one.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << path.toStdString();
}

} // namespace
} // namespace kw::testing

