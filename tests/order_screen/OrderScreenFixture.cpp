/*
 * Drives the order list and the order screen through user input for the tests that derive from
 * this fixture. openList has to run first, since newOrder, focusOrder and changeOrder all work on
 * the `list` it creates. The order screen is modal, so the click that opens it returns only after
 * it closes; onScreen therefore starts waitForScreen before the click, and the steps run inside
 * the screen's own event loop. The last step has to close the screen, usually through
 * leaveWithoutSaving. The demo order helpers pick and prepare rows before the list is opened.
 */
#include "tests/order_screen/OrderScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "shell/U_KORVO.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>

namespace kw::testing {

void OrderScreenTest::SetUp()
{
    // The registry of the order's screens is shared between tests, so it is emptied before the
    // registration and again in TearDown; a test then sees only the screens registered for it.
    ScreenTest::SetUp();
    TelasDoPedido() = TelasPedido();
    RegistraTelaPedido();
}

void OrderScreenTest::TearDown()
{
    // The list goes first, while what the base fixture set up for it still exists.
    list.reset();
    TelasDoPedido() = TelasPedido();
    ScreenTest::TearDown();
}

TF_DigitacaoPedido& OrderScreenTest::openList()
{
    // Calling this again replaces the list: the new form is created before the old one is deleted.
    list.reset(ui::Form::create<TF_DigitacaoPedido>());
    activate(list.get());
    const QDate today = DataHoraServidor().date();
    list->ComboPeriodo->setCurrentIndex(6);
    // The dates are set after the period, so these are the ones searched with. With today 18
    // December they span 8 November to 19 December, and an order outside that span is not listed,
    // which makes focusOrder fail.
    list->Data->setDate(today.addDays(-40));
    list->DataFinal->setDate(today.addDays(1));
    list->B_LocalizaClick();
    return *list;
}

void OrderScreenTest::newOrder(std::deque<Passo> steps)
{
    EXPECT_TRUE(onScreen([this] { click(list->B_Novo); }, std::move(steps))) << "the order screen did not open";
}

void OrderScreenTest::focusOrder(double sequencialPedido)
{
    list->B_LocalizaClick();  // the list as the database holds it now (rows a test wrote after it opened)
    ASSERT_TRUE(list->MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido)) << "order " << sequencialPedido << " not listed";
    // Called directly, so the list has handled the located record before a button acts on it.
    list->view_PedidoFocusedRecordChanged();
}

void OrderScreenTest::changeOrder(double sequencialPedido, std::deque<Passo> steps)
{
    focusOrder(sequencialPedido);
    // A failed ASSERT leaves focusOrder only; without this check the click would open whichever
    // order happens to be current.
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(onScreen([this] { click(list->B_Altera); }, std::move(steps))) << "the order screen did not open";
}

// Looks for the screen once per turn of the event loop, queuing itself again until it is shown
// modally. The steps and the flag are shared pointers because a queued call can outlive the
// onScreen that started it.
void OrderScreenTest::waitForScreen(std::shared_ptr<std::deque<Passo>> steps, std::shared_ptr<bool> waiting)
{
    // Once onScreen has given up, a call still queued ends here and cannot seize a screen opened
    // later.
    if (!*waiting)
        return;
    TF_DigitacaoPedidoDetalhe* tela = F_DigitacaoPedidoDetalhe;
    // The pointer alone is not enough, as the form can exist before it is shown modally.
    if (!tela || !tela->isModal()) {
        QTimer::singleShot(0, qApp, [this, steps, waiting] { waitForScreen(steps, waiting); });
        return;
    }
    *waiting = false;
    std::deque<std::function<void()>> passos;
    for (Passo& p : *steps)
        passos.push_back([tela, p] { p(*tela); });
    whileShown(*tela, std::move(passos));
}

bool OrderScreenTest::onScreen(const std::function<void()>& abre, std::deque<Passo> steps)
{
    auto waiting = std::make_shared<bool>(true);
    waitForScreen(std::make_shared<std::deque<Passo>>(std::move(steps)), waiting);
    abre();
    // Read before the flag is cleared: still waiting after `abre` has returned means the screen
    // never opened.
    const bool opened = !*waiting;
    *waiting = false;
    return opened;
}

void OrderScreenTest::leaveWithoutSaving(TF_DigitacaoPedidoDetalhe& tela, bool asked)
{
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    if (asked)
        dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    click(tela.B_Sair);
}

// Leaving the customer field with Tab can bring up the item screen, which is closed at once; the
// result tells whether it came.
bool OrderScreenTest::typeCustomer(TF_DigitacaoPedidoDetalhe& tela, const QString& entidade)
{
    typeInto(tela.DBEdit4, entidade);
    return leavingTheItemScreen([&tela] { pressIn(tela.DBEdit4, QStringLiteral("Tab")); });
}

bool OrderScreenTest::leavingTheItemScreen(const std::function<void()>& entrada)
{
    bool abriu = false;
    onModalForm("TF_DigitacaoPedidoDetalheProduto", entrada, [&abriu](QWidget&) {
        abriu = true;
        press(QStringLiteral("Escape"));
    });
    // Checked even when the item screen never opened: either way none may remain.
    EXPECT_FALSE(F_DigitacaoPedidoDetalheProduto.data()) << "Esc left the item screen";
    return abriu;
}

double OrderScreenTest::demoOrder(const QString& condition)
{
    // MIN gives one row even when nothing matches, holding null, so the null check detects a
    // missing order. The condition names the order as P and is joined with AND, so one containing
    // OR needs its own parentheses.
    const data::Variant key =
        scalar(QStringLiteral("SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KORVO_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA = 1 AND ") + condition);
    EXPECT_FALSE(data::isNull(key)) << "no demo order where " << condition.toStdString();
    return key.toDouble();
}

double OrderScreenTest::demoTeamOrder(const QString& condition)
{
    const double chave = demoOrder(condition + QStringLiteral(" AND P.CODIGO_REPRESENTANTE IN (SELECT M.CODIGO_REPRESENTANTE FROM KORVO_VEN.EQUIPE_VENDA_MEMBRO M)"
                                                              " AND EXISTS (SELECT 1 FROM KORVO_FIN.CONDICAO_SITUACAO CS, KORVO_FIN.CLIENTE C"
                                                              " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
                                                              " AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)"
                                                              " AND P.SEQUENCIAL_TABELA_PRECO IN (SELECT T.SEQUENCIAL_TABELA_PRECO FROM KORVO_VEN.TABELA_PRECO T"
                                                              " WHERE T.TIPO_PRECO = 'UN')"));
    // Adds the link between customer and agent only where it is missing, so repeated calls do not
    // duplicate it.
    exec(QStringLiteral("INSERT INTO KORVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) SELECT P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE"
                        " FROM KORVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = %1 AND NOT EXISTS (SELECT 1 FROM KORVO_FIN.CLIENTE_REPRESENTANTE CR"
                        " WHERE CR.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE)")
             .arg(chave));
    // An agent in several teams gives the order the team with the lowest id.
    exec(QStringLiteral("UPDATE KORVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = (SELECT MIN(M.ID_EQUIPE_VENDA) FROM KORVO_VEN.EQUIPE_VENDA_MEMBRO M"
                        " WHERE M.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE) WHERE SEQUENCIAL_PEDIDO = %1")
             .arg(chave));
    return chave;
}

int OrderScreenTest::orderCount()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVO_VEN.PEDIDO")).toInt();
}

bool OrderScreenTest::onModalForm(const char* classe, const std::function<void()>& abre, const std::function<void(QWidget&)>& acao)
{
    QByteArray nome(classe);
    // Drops a namespace: "a::TF_X" becomes "TF_X". Without a colon lastIndexOf gives -1, and
    // mid(0) keeps the whole name.
    nome = nome.mid(nome.lastIndexOf(':') + 1);
    return whenShownModallyDuring([nome] { return modalForm(nome.constData()); },
                                  [&acao] { acao(*QApplication::activeModalWidget()); }, abre);
}

QWidget* modalForm(const char* formClass)
{
    QWidget* modal = QApplication::activeModalWidget();
    // Forms are recognised by their object name, which has to equal the class name; another modal
    // window counts as none.
    return modal && modal->objectName() == QLatin1String(formClass) ? modal : nullptr;
}

void whenSearchShown(std::function<void(TF_PesquisaGlobal5&)> action)
{
    // The action is moved into the callback because it runs after this function has returned.
    whenShownModally([] { return qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget()); },
                     [action = std::move(action)] { action(*qobject_cast<TF_PesquisaGlobal5*>(QApplication::activeModalWidget())); });
}

void clickTab(QTabWidget* abas, QWidget* pagina)
{
    QTabBar* barra = abas->tabBar();
    const QString erro = userinput::click(barra, barra->tabRect(abas->indexOf(pagina)).center());
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Confirms that the page really changed, since a click on a disabled tab has no effect.
    ASSERT_EQ(abas->currentWidget(), pagina);
}

} // namespace kw::testing
