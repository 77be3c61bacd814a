#pragma once
// The order screen as a clerk reaches it: the order list on a fresh copy of the demo ERP database
// (ScreenTest), the order screen registered as the list's new and change screens, and helpers that
// open the screen through real input on the list and act on it while it is shown.
//
//     class MyHeaderTest : public kw::testing::OrderScreenTest {};
//     TEST_F(MyHeaderTest, CustomerFillsItsName) {
//         openList();
//         newOrder({[&](TF_DigitacaoPedidoDetalhe& tela) { typeInto(tela.DBEdit4, "12"); press("Tab"); ... },
//                   [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela); }});
//     }
#include "framework/C_PesquisaGlobal5.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "tests/support/ScreenFixture.h"

#include <QTabWidget>

#include <deque>
#include <functional>

namespace kw::testing {

class OrderScreenTest : public ScreenTest {
protected:
    using Passo = std::function<void(TF_DigitacaoPedidoDetalhe&)>;

    void SetUp() override;
    void TearDown() override;

    // The list shown and active, searched over the demo period (the last 40 days).
    TF_DigitacaoPedido& openList();
    // Clicks the list's "&Novo" and runs the steps while the order screen is shown; the last step
    // must leave the screen closed.
    void newOrder(std::deque<Passo> steps);
    // Searches the list again (it shows what the database holds now) and focuses the order in it, as a
    // click on its row would.
    void focusOrder(double sequencialPedido);
    // Focuses the order (focusOrder) and clicks "&Altera".
    void changeOrder(double sequencialPedido, std::deque<Passo> steps);
    // Runs the steps on the order screen that `abre` (a real input on the list) opens; false when
    // no screen opened.
    bool onScreen(const std::function<void()>& abre, std::deque<Passo> steps);
    // Leaves the screen by "&Sair", answering the unsaved-changes question (when it comes) with No.
    void leaveWithoutSaving(TF_DigitacaoPedidoDetalhe& tela, bool asked = true);

    // Types a customer's entity code into the new order and leaves the field, as a clerk does: the
    // customer brings its agent, team, region, category, table, condition and species, so the
    // order passes the checks before saving (9160 is a demo customer with one choice of each). A
    // header complete with it saves the order and opens the first item, which the clerk leaves
    // with Esc; true when it opened.
    bool typeCustomer(TF_DigitacaoPedidoDetalhe& tela, const QString& entidade = QStringLiteral("9160"));
    // Gives the input; when it opens the item screen (a new order's header got complete), the clerk
    // leaves it with Esc. True when the item screen opened.
    bool leavingTheItemScreen(const std::function<void()>& entrada);

    // Gives the input (`abre`); when it opens the dialog of class F modally, the steps run on it one
    // after the other while it is shown (the last must close it). False when the dialog did not open.
    template <class F>
    bool onDialog(const std::function<void()>& abre, std::deque<std::function<void(F&)>> steps)
    {
        return onModalForm(F::staticMetaObject.className(), abre, [&](QWidget& w) {
            auto& dialogo = static_cast<F&>(w);
            std::deque<std::function<void()>> passos;
            for (auto& p : steps) passos.push_back([&dialogo, p] { p(dialogo); });
            whileShown(dialogo, std::move(passos));
        });
    }

    // The key of the first demo order of company 1 whose row P of KORVO_VEN.PEDIDO meets the condition.
    double demoOrder(const QString& condition);
    int orderCount();
    // The key of such a demo order whose agent belongs to a sales team, whose payment condition its
    // customer may use and whose price table takes any condition, the order set to that team and
    // its agent linked to its customer: the demo company enters orders by team, so a save of the
    // order passes the checks of its parties.
    double demoTeamOrder(const QString& condition);

    ui::FormPtr<TF_DigitacaoPedido> list;

private:
    // Runs `abre`, polling meanwhile for a modal form named after the class (without namespace); the
    // action runs on it once it shows. The poll ends with `abre`; whether the form was shown.
    bool onModalForm(const char* classe, const std::function<void()>& abre, const std::function<void(QWidget&)>& acao);
    void waitForScreen(std::shared_ptr<std::deque<Passo>> steps, std::shared_ptr<bool> waiting);
};

// The modal window shown now when it is a form of that class (a dialog the screen opened).
QWidget* modalForm(const char* formClass);
// Runs the action once the search form is the modal window (its own loop runs meanwhile).
void whenSearchShown(std::function<void(TF_PesquisaGlobal5&)> action);
// Clicks the page's tab, as the clerk does for a page without a key of its own.
void clickTab(QTabWidget* abas, QWidget* pagina);

} // namespace kw::testing
