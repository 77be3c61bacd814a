// The closing rules without widgets: the minimum value, the purchase-order number, the reopening's
// refusals in their order and the close button's caption.
#include "orders/FechamentoPedido.h"
#include "tests/support/Printing.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Checks the closing rules as plain functions: data goes in as a struct or a few values, and a
// decision, a message or a caption comes out. Each test walks a table of cases and names the
// failing one in its message. Where several conditions hold at once, the cases also fix which of
// them wins. No database or screen is involved, so the cases are independent of each other.
TEST(OrderCloseRules, MinimumValueForThePaymentSpecies)
{
    using D = DecisaoPedidoMinimo;
    // In the data, the fifth and sixth values are the minimum and the order's value, followed by
    // the flags for saving and for leaving. With minimum 500, a value of 499.99 is refused on
    // saving and 500 is accepted. With the leaving flag also set, a value of 100 leads to a
    // question instead of a refusal.
    struct Case {
        const char* nome;
        DadosPedidoMinimo dados;
        D decisao;
    } cases[] = {
        {"customer's own species skip the check", {1, 0, true, true, 500, 100, true, false}, D::NadaAFazer},
        {"no terms for the agent", {0, 0, false, true, 0, 100, true, false}, D::NadaAFazer},
        {"no items", {0, 0, true, false, 500, 0, true, false}, D::NadaAFazer},
        {"below the minimum while saving", {0, 0, true, true, 500, 499.99, true, false}, D::Recusa},
        {"below the minimum while leaving", {0, 0, true, true, 500, 100, true, true}, D::PerguntaAoSair},
        {"below the minimum, neither saving nor closing", {0, 0, true, true, 500, 100, false, false}, D::Aceita},
        {"exactly the minimum", {0, 0, true, true, 500, 500, true, false}, D::Aceita},
        {"a shipped item without quantity is never refused", {0, 1, true, true, 500, 100, true, false}, D::Aceita},
        {"... even without terms", {0, 2, false, false, 0, 0, true, false}, D::Aceita},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegraPedidoMinimo(c.dados), c.decisao) << c.nome;
    // The amount is written the Brazilian way, so 1234.5 becomes 1.234,50 with two decimals.
    EXPECT_EQ(MensagemPedidoMinimo(1234.5, QStringLiteral("7")),
              QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( 1.234,50 ) para a Espécie Pagamento ( 7 )!"));
}

TEST(OrderCloseRules, PurchaseOrderNumberOfACustomerThatDemandsIt)
{
    // An empty number and exactly S/N count as missing, but lower-case s/n passes. An order
    // without items, or a customer that does not demand the number, is not held up even when it is
    // empty.
    struct Case {
        int exige;
        bool itens;
        const char* numero;
        bool falta;
    } cases[] = {{1, true, "", true}, {1, true, "S/N", true}, {1, true, "s/n", false}, {1, true, "PC-77", false},
                 {1, false, "", false}, {0, true, "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FaltaPedidoCliente(c.exige, c.itens, QString::fromLatin1(c.numero)), c.falta) << c.exige << c.itens << c.numero;
}

// Several flags are set together to show the order of the refusals. With all of them set and no
// right, the missing right is reported; with the right granted, the card comes first; without a
// card, the transfer comes before the sealed load list.
TEST(OrderCloseRules, ReopeningRefusalsComeInTheirOrder)
{
    // Fixes the order number at 4711 so that the expected messages can contain it.
    const auto com = [](bool direito, bool cartao, bool enviada, bool transferencia, bool lacrado) {
        return DadosReabertura{direito, cartao, enviada, transferencia, lacrado, QStringLiteral("4711")};
    };
    struct Case {
        const char* nome;
        DadosReabertura dados;
        const char* inicio;  // of the message; nullptr: allowed
        bool erro;
    } cases[] = {
        {"no right, whatever else", com(false, true, true, true, true), "Atenção! Usuário sem permissão para Reabrir pedido.", false},
        {"card with a pre-authorization sent", com(true, true, true, true, true), "Operação não permitida! Não é permitido Reabrir", true},
        {"card without one", com(true, true, false, false, false), nullptr, false},
        {"another species never refused for its card situation", com(true, false, true, false, false), nullptr, false},
        {"from a transfer", com(true, false, false, true, true), "Operação não permitida! O Pedido 4711 é proveniente de uma transferência", true},
        {"sealed load list", com(true, false, false, false, true), "Operação não permitida! O Pedido 4711 já teve seu romaneio encerrado", true},
    };
    // A null expected text means that the rule must return no refusal.
    for (const Case& c : cases) {
        const auto recusa = RegraReabertura(c.dados);
        if (!c.inicio) {
            EXPECT_FALSE(recusa) << c.nome;
            continue;
        }
        // Must be fatal, because the next lines read through the result.
        ASSERT_TRUE(recusa) << c.nome;
        // Compares just the beginning, so the rest of the message is not fixed by this test.
        EXPECT_TRUE(recusa->mensagem.startsWith(QString::fromUtf8(c.inicio))) << c.nome << ": " << recusa->mensagem.toStdString();
        // The missing right is the one refusal in the table that is not flagged as an error.
        EXPECT_EQ(recusa->erro, c.erro) << c.nome;
    }
    // The ampersand marks the shortcut letter and is part of the caption that the screen tests
    // compare.
    EXPECT_EQ(LegendaBotaoFechar(false), QStringLiteral("&Fechar"));
    EXPECT_EQ(LegendaBotaoFechar(true), QStringLiteral("&Reabrir"));
}

} // namespace
} // namespace kw
