// The host's script driver over a small window of plain Qt widgets: typing, clicks, keys, check
// boxes, combos, grids, a modal dialog and a message box answered while their loops run.
#include "tests/support/ScreenFixture.h"

#include "host/ScriptDriver.h"

#include "erp/testing/TestDatabase.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "shell/ExibeTela.h"
#include "startup/LibraryStartup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <sstream>

namespace {

template <class W>
W* add(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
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
        grid->setRowCount(2);
        grid->setHorizontalHeaderLabels({"Codigo", "Nome"});
        grid->setItem(1, 1, new QTableWidgetItem("Beta"));
        answer = add<QLabel>(&window, "lbResposta");
        QObject::connect(add<QPushButton>(&window, "B_Perguntar"), &QPushButton::clicked, [this] {
            const auto pressed = QMessageBox::question(&window, "Pergunta", "Confirma?");
            answer->setText(pressed == QMessageBox::No ? "nao" : "sim");
        });
        QObject::connect(add<QPushButton>(&window, "B_Modal"), &QPushButton::clicked, [this] {
            QDialog dialog(&window);
            dialog.setObjectName("Dialogo");
            dialog.setLayout(new QVBoxLayout);
            auto* inside = add<QLineEdit>(&dialog, "edNome");  // the same name as in the window
            QObject::connect(add<QPushButton>(&dialog, "B_Fechar"), &QPushButton::clicked, &dialog, &QDialog::accept);
            dialog.exec();
            answer->setText("fechado " + inside->text());
        });
        window.show();
    }
};

struct ScriptRun {
    bool failed = false;
    QString report;
    std::string printed;
};

// Runs the script in an event loop; "during" runs once the driver has started (it may block in a
// modal loop that the script ends).
ScriptRun runScript(const QString& script, int timeoutMs = 5000, const std::function<void()>& during = {})
{
    std::ostringstream out;
    ScriptRun run;
    host::ScriptDriver driver(host::parseScript(script), timeoutMs, out, [](const QString& sql) { return sql; },
                              [&run](const QString& report) {
                                  run.report = report;
                                  // A modal window the script should have ended would hold the test.
                                  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                              });
    QEventLoop loop;
    QObject::connect(&driver, &host::ScriptDriver::done, &loop, &QEventLoop::quit);
    driver.start();
    if (during) during();
    if (!driver.finished()) loop.exec();
    run.failed = driver.failed();
    run.printed = out.str();
    return run;
}

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override { kw::testing::ensureApplication(); }
};

TEST_F(ScriptDriverTest, DrivesWidgetsModalDialogsAndMessageBoxes)
{
    TestWindow w;
    const ScriptRun run = runScript(R"(
wait-for Janela
set edNome "Maria Silva"
key edNome Backspace
expect edNome text "Maria Silv"
check cbAtivo on
expect cbAtivo checked true
choose cbTipo Dois
expect cbTipo currentText Dois
click B_Perguntar
expect-message Confirma?
answer No
expect lbResposta text nao
grid-rows Grade
grid-cell Grade 1 Nome
click B_Modal
wait-for Dialogo
set Dialogo.edNome abc
click B_Fechar
expect lbResposta text "fechado abc"
expect-sql "SELECT 1" "SELECT 1"
)");
    EXPECT_FALSE(run.failed) << run.report.toStdString();
    EXPECT_EQ(run.printed, "grid-rows Grade = 2\ngrid-cell Grade 1 Nome = Beta\n");
    EXPECT_EQ(w.window.findChild<QLineEdit*>("edNome")->text(), "Maria Silv");  // the dialog's edit got "abc"
}

TEST_F(ScriptDriverTest, AFailedExpectationReportsTheLineAndWhatWasFound)
{
    TestWindow w;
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
    kw::ui::registerDesignText("TT_Tela", "form: TT_Tela\ncaption: \"Tela\"\nwidth: 200\nheight: 100\n");
    kw::erp::testing::TestDatabase database;
    auto session = database.open();
    kw::InicializaBiblioteca();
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
        kw::erp::setClockOffsetDays(session->db(), c.clockOffsetDays);
        auto* tela = kw::ui::Form::create<kw::ui::Form>(nullptr, QStringLiteral("TT_Tela"));
        QPointer<kw::ui::Form> guard(tela);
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
    const auto lines = host::parseScript(R"(expect-message "Diga \"sim\"")");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words.at(1).toStdString(), "Diga \"sim\"");
}

} // namespace
