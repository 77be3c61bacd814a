// The host's script driver over a small window of plain Qt widgets, through real input events:
// typing, clicks, keys, check boxes, combos, grids, context menus, a modal dialog and a message box
// answered while their loops run, the focus, and windows that leave the screen.
#include "tests/support/ScreenFixture.h"

#include "tests/host/ScriptRun.h"

#include "erp/testing/TestDatabase.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "shell/ExibeTela.h"
#include "startup/LibraryStartup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>


namespace {

// Builds small windows of named Qt widgets, runs scripts against them through runScript, and
// compares the run's failed flag, report and printed text with what is expected. Scripts find most
// widgets by object name, which add() sets, while tabs and radio items are found by caption.
// Refusals are run with a short time limit, since many of them are reported only after waiting.
// One test passes runScript a function that opens a library screen modally, and the last test
// calls the parser alone, with no window.
template <class W>
W* add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    // The parent needs its layout before the first add(), because layout() is null until one is
    // set; each window and dialog here therefore calls setLayout first.
    parent->layout()->addWidget(w);
    return w;
}

// A window of plain Qt widgets; its buttons open a question box and a modal dialog.
struct TestWindow {
    QWidget window;
    QLabel* answer;
    TestWindow()
    {
        window.setObjectName("Janela");
        window.setLayout(new QVBoxLayout);
        add<QLineEdit>(&window, "edNome");
        add<QCheckBox>(&window, "cbAtivo");
        add<QComboBox>(&window, "cbTipo")->addItems({"Um", "Dois"});
        auto* grid = add<QTableWidget>(&window, "Grade");
        grid->setColumnCount(2);
        grid->setRowCount(40);
        grid->setHorizontalHeaderLabels({"Codigo", "Nome"});
        // The code is 100 plus the row, so row 0 holds 100 and row 39 holds 139, the value the
        // script reads from the last row.
        for (int r = 0; r < 40; ++r)
            grid->setItem(r, 0, new QTableWidgetItem(QString::number(100 + r)));
        // The only item in the second column; the other cells there have none, among them the one
        // in row 3 that the script double-clicks.
        grid->setItem(1, 1, new QTableWidgetItem("Beta"));
        // This is the colour cell-colors has to print as #ff6f28. The item sets no background of
        // its own.
        grid->item(1, 1)->setForeground(QColor(0xFF, 0x6F, 0x28));
        // The lambda captures this and not the label, because answer is assigned only further
        // down; it is read when the signal fires. Row 3, column 1 gives "duplo 3,1".
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, [this](int row, int column) {
            answer->setText(QStringLiteral("duplo %1,%2").arg(row).arg(column));
        });
        answer = add<QLabel>(&window, "lbResposta");
        // The pop-up menu of the answer: its entries write their text into it.
        answer->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const char* text : {"Localiza", "Estoque"}) {
            auto* action = new QAction(QString::fromLatin1(text), answer);
            QObject::connect(action, &QAction::triggered, answer, [this, action] { answer->setText(action->text()); });
            answer->addAction(action);
        }
        QObject::connect(add<QPushButton>(&window, "B_Perguntar"), &QPushButton::clicked, [this] {
            // The call runs its own event loop and returns only when the box is answered, so the
            // script has to go on while this click handler is still active.
            const auto pressed = QMessageBox::question(&window, "Pergunta", "Confirma?");
            // Any result other than No gives "sim".
            answer->setText(pressed == QMessageBox::No ? "nao" : "sim");
        });
        QObject::connect(add<QPushButton>(&window, "B_Modal"), &QPushButton::clicked, [this] {
            // The dialog lives on the stack until the handler ends, so its edit can still be read
            // after exec() returns.
            QDialog dialog(&window);
            dialog.setObjectName("Dialogo");
            dialog.setLayout(new QVBoxLayout);
            auto* inside = add<QLineEdit>(&dialog, "edNome");  // the same name as in the window
            // accept() ends the exec() loop below; without it the handler would not go on to write
            // the answer.
            QObject::connect(add<QPushButton>(&dialog, "B_Fechar"), &QPushButton::clicked, &dialog, &QDialog::accept);
            dialog.exec();
            answer->setText("fechado " + inside->text());
        });
        window.resize(400, 500);
        window.show();
    }
};

using host::testing::runScript;
using host::testing::ScriptRun;

class ScriptDriverTest : public host::testing::ScriptTest {};

TEST_F(ScriptDriverTest, DrivesWidgetsModalDialogsAndMessageBoxes)
{
    // The steps build on one another in a single window. The label lbResposta is the witness for
    // the message box, the menu, the double click and the dialog, each of which overwrites its
    // text, so every result must be checked before the next action.
    TestWindow w;
    const ScriptRun run = runScript(R"(
wait-for Janela
set edNome "Maria Silva"
key edNome Backspace
expect edNome text "Maria Silv"
expect-focus edNome
check cbAtivo on
expect cbAtivo checked true
choose cbTipo Dois
expect cbTipo currentText Dois
click B_Perguntar
expect-message Confirma?
answer No
expect lbResposta text nao
expect-no-message
menu lbResposta
menu-pick lbResposta Estoque
expect lbResposta text Estoque
grid-rows Grade
grid-rows Grade 40
grid-cell Grade 1 Nome
cell-colors Grade 1 Nome
grid-cell Grade 39 Codigo
double-click-cell Grade 3 Nome
expect lbResposta text "duplo 3,1"
key Grade Escape
focus-row Grade 20
expect-focus Grade
click B_Modal
wait-for Dialogo
set Dialogo.edNome abc
click B_Fechar
expect-closed Dialogo
expect lbResposta text "fechado abc"
print lbResposta text
expect-sql "SELECT 1" "SELECT 1"
)");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    // Only steps that ask for a value leave a line here. "grid-rows Grade" prints its count, while
    // "grid-rows Grade 40" compares it and prints nothing, so the count appears once.
    EXPECT_EQ(run.printed, "menu lbResposta = Localiza | Estoque\n"
                           "grid-rows Grade = 40\n"
                           "grid-cell Grade 1 Nome = Beta\n"
                           "cell-colors Grade 1 Nome = text #ff6f28 background #ffffff\n"
                           "grid-cell Grade 39 Codigo = 139\n"
                           "print lbResposta text = fechado abc\n");
    EXPECT_EQ(w.window.findChild<QLineEdit*>("edNome")->text(), "Maria Silv");  // the dialog's edit got "abc"
    // Set by focus-row, after the double click in row 3; opening and closing the dialog must not
    // move it.
    EXPECT_EQ(w.window.findChild<QTableWidget*>("Grade")->currentRow(), 20);
}

TEST_F(ScriptDriverTest, RefusesWhatAUserCouldNotDo)
{
    TestWindow w;
    // Not in the layout, so the geometry given by hand stays. A child made after its window was
    // shown stays hidden until show() is called on it.
    auto* cover = new QLabel(&w.window);  // lies over the check box
    cover->setAutoFillBackground(true);
    // The cases share one window and depend on their order: the first lays the cover over the
    // check box, the second hides it again. The report is only the expected beginning, compared
    // with startsWith.
    const struct {
        const char* script;
        std::function<void()> before;
        const char* report;
    } cases[] = {
        {"click cbAtivo\n", [&] {
             cover->setGeometry(w.window.findChild<QWidget*>("cbAtivo")->geometry());
             cover->show();
             cover->raise();
         },
         "script line 1: click cbAtivo: "},
        {"choose cbTipo Tres\n", [&] { cover->hide(); }, "script line 1: choose cbTipo Tres: no item \"Tres\"; items: Um | Dois"},
        {"grid-cell Grade 0 Preco\n", {}, "script line 1: grid-cell Grade 0 Preco: timed out; found no title \"Preco\" shown; titles shown: Codigo | Nome"},
        {"expect-no-message\n", [&] { QMetaObject::invokeMethod(&w.window, [&] { QMessageBox::information(&w.window, "Aviso", "Aberto"); }, Qt::QueuedConnection); },
         "script line 1: expect-no-message: message \"Aberto\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // May be empty, as in the grid case. The message box is queued because a direct call would
        // block here until answered, before the script had started.
        if (c.before) c.before();
        // The queued message box opens before the first step.
        const ScriptRun run = runScript(QString::fromUtf8(c.script), 100);
        EXPECT_TRUE(run.failed);
        EXPECT_TRUE(run.report.startsWith(QString::fromUtf8(c.report))) << run.report.toStdString();
    }
    // The refused click must not have reached the check box under the cover.
    EXPECT_FALSE(w.window.findChild<QCheckBox*>("cbAtivo")->isChecked());
}

// A page is chosen by a click on its tab, found by the caption the user reads; a hidden tab is no
// choice.
TEST_F(ScriptDriverTest, ClicksATabByItsCaption)
{
    QWidget window;
    window.setObjectName("Paginas");
    window.setLayout(new QVBoxLayout);
    auto* abas = add<QTabWidget>(&window, "Abas");
    // The ampersand marks a keyboard shortcut and is not shown, so the script and the report both
    // say "Produtos".
    for (const char* caption : {"&Produtos", "Comissão", "Oculta"}) abas->addTab(new QWidget, QString::fromUtf8(caption));
    // The hidden page keeps index 2, and the report has to leave it out of the tabs shown.
    abas->setTabVisible(2, false);
    window.resize(300, 200);
    window.show();
    // The first tab added is the current one, so the script goes from 0 to 1 and back to 0; each
    // click has to change the page for its expect to pass.
    const ScriptRun run = runScript("click-tab Abas Comissão\nexpect Abas currentIndex 1\nclick-tab Abas Produtos\nexpect Abas currentIndex 0\n");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    // The first refusal waits for a tab that does not appear. The second names a plain QWidget,
    // and its report speaks of the wrong kind of widget, not of a timeout.
    const struct { const char* script; const char* report; } refusals[] = {
        {"click-tab Abas Oculta\n", "script line 1: click-tab Abas Oculta: timed out; found no tab \"Oculta\"; tabs shown: Produtos | Comissão"},
        {"click-tab Paginas Produtos\n", "script line 1: click-tab Paginas Produtos: Paginas (QWidget) has no tabs"},
    };
    for (const auto& r : refusals) {
        const ScriptRun refused = runScript(QString::fromUtf8(r.script), 100);
        EXPECT_TRUE(refused.failed);
        EXPECT_EQ(refused.report, QString::fromUtf8(r.report));
    }
    // Page 0 was left by the first script, so neither refusal switched the page.
    EXPECT_EQ(abas->currentIndex(), 0);
}

// A radio group's items have no names: each is reached by the caption the user reads, and clicked
// at its circle; a hidden item is no choice.
TEST_F(ScriptDriverTest, ClicksARadioItemByItsCaption)
{
    QWidget window;
    window.setObjectName("Base");
    window.setLayout(new QVBoxLayout);
    auto* grupo = add<QGroupBox>(&window, "RG_Base");
    grupo->setTitle("Exibir detalhes com base em");
    grupo->setLayout(new QHBoxLayout);
    QList<QRadioButton*> itens;
    for (const char* caption : {"Estoque F&ísico", "Cota de Estoque", "Oculto"}) {
        itens << new QRadioButton(QString::fromUtf8(caption), grupo);
        grupo->layout()->addWidget(itens.back());
    }
    // With the first item checked at the start, the script picks the second and then returns; the
    // first ends up checked only if that last click worked.
    itens[0]->setChecked(true);
    // An explicit hide() before the window is shown stays in force when window.show() shows the
    // other children.
    itens[2]->hide();
    int cliques = 0;
    // clicked() comes from a click and not from setChecked(), so the counter measures input alone:
    // two script lines must give exactly 2, and a doubled click would give more.
    for (QRadioButton* item : itens) QObject::connect(item, &QRadioButton::clicked, [&cliques] { ++cliques; });
    window.resize(400, 100);
    window.show();
    const ScriptRun run = runScript("click-item RG_Base \"Cota de Estoque\"\nclick-item RG_Base \"Estoque Físico\"\n");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    EXPECT_TRUE(itens[0]->isChecked());
    EXPECT_EQ(cliques, 2) << "each item clicked once, as a user clicks it";
    const struct { const char* script; const char* report; } refusals[] = {
        {"click-item RG_Base Oculto\n",
         "script line 1: click-item RG_Base Oculto: timed out; found no item \"Oculto\"; items shown: Estoque Físico | Cota de Estoque"},
    };
    for (const auto& r : refusals) {
        const ScriptRun refused = runScript(QString::fromUtf8(r.script), 100);
        EXPECT_TRUE(refused.failed);
        EXPECT_EQ(refused.report, QString::fromUtf8(r.report));
    }
    // Still 2: the refused step clicked none of the items.
    EXPECT_EQ(cliques, 2);
}

TEST_F(ScriptDriverTest, AWindowOffTheScreenIsReported)
{
    TestWindow w;
    EXPECT_FALSE(runScript("expect-on-screen\nexpect-on-screen Janela\n", 100).failed);
    // The window is 400 wide, so at x = -300 about 100 pixels remain visible; being partly outside
    // is enough to be reported.
    w.window.move(-300, 40);
    const ScriptRun run = runScript("expect-on-screen Outra\nexpect-on-screen\n", 100);
    EXPECT_TRUE(run.failed);
    // Position and size are left open, as they depend on the platform's window frame, but x must
    // be negative.
    EXPECT_TRUE(QRegularExpression("^script line 2: expect-on-screen: timed out; found Janela \\(QWidget\\) at -\\d+,\\d+ \\d+x\\d+ outside the screen 0,0 ")
                    .match(run.report)
                    .hasMatch())
        << run.report.toStdString();
}

TEST_F(ScriptDriverTest, AFailedExpectationReportsTheLineAndWhatWasFound)
{
    TestWindow w;
    // The first line succeeds, so "Ana" is the value found when the second gives up. The third
    // would open a modal question box, which makes it visible if the run went on after a failure.
    const ScriptRun run = runScript("set edNome Ana\nexpect edNome text Beatriz\nclick B_Perguntar\n", 100);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.report.toStdString(), "script line 2: expect edNome text Beatriz: timed out; found text = \"Ana\"");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the lines after it did not run
}

TEST_F(ScriptDriverTest, MissingWidgetTimesOut)
{
    const ScriptRun run = runScript("click Inexistente\n", 50);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.report.toStdString(), "script line 1: click Inexistente: timed out; found no widget named Inexistente");
}

TEST_F(ScriptDriverTest, AnswersTheLibrarysClockWarningAndClosesItsModalScreen)
{
    // The design text has to be registered under the same name that Form::create is given below;
    // its caption is the window title the second script expects.
    kw::ui::registerDesignText("TT_Tela", "form: TT_Tela\ncaption: \"Tela\"\nwidth: 200\nheight: 100\n");
    kw::erp::testing::TestDatabase database;
    auto session = database.open();
    kw::InicializaBiblioteca();
    // The library is bound to the session before any screen is shown, and LibExit at the end comes
    // while the session is still open.
    kw::DBSync(session->handle());
    const struct {
        double clockOffsetDays;
        const char* script;
    } cases[] = {
        {1, "expect-message \"Data/hora do servidor é muito diferente do computador local.\"\nanswer OK\n"},
        {0, "wait-for TT_Tela\nexpect TT_Tela windowTitle Tela\nclose TT_Tela\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Set anew for each case, so the second puts the offset of one day back to 0. With one day
        // the warning comes up; with none the screen itself opens.
        kw::erp::setClockOffsetDays(session->db(), c.clockOffsetDays);
        auto* tela = kw::ui::Form::create<kw::ui::Form>(nullptr, QStringLiteral("TT_Tela"));
        // Turns null when the form is destroyed. The test never deletes the form, so the check
        // below proves that it is gone after either path, refused or closed; tela must not be used
        // after the run.
        QPointer<kw::ui::Form> guard(tela);
        // The screen is modal, so it is opened by a function handed to runScript, and the script
        // answers or closes it while its loop runs.
        const ScriptRun run = runScript(QString::fromUtf8(c.script), 5000, [&] { kw::ExibeTela(tela, true); });
        EXPECT_FALSE(run.failed) << run.report.toStdString();
        EXPECT_TRUE(guard.isNull());
    }
    kw::LibExit();
}

TEST(ScriptParser, RefusesBadLines)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"pisca edNome", "script line 1: unknown command \"pisca\""},
        {"# comment\n\nset edNome", "script line 3: set takes 2 word(s) after it"},
        {"set edNome \"aberto", "script line 1: open quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            host::parseScript(QString::fromUtf8(c.script));
            ADD_FAILURE() << "accepted";
        } catch (const host::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // In the raw literal the backslashes reach the parser as written. Inside a quoted word, \"
    // stands for a quote and does not end the word, so the line has two words.
    const auto lines = host::parseScript(R"(expect-message "Diga \"sim\"")");
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words.at(1).toStdString(), "Diga \"sim\"");
}

} // namespace
