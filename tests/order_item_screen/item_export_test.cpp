// The export page of an order item and its entry-note references, worked through real input: the
// page by the configuration and the order's category, the references typed and checked in their
// dialog, and the item refused until they add up to its weight.
#include "tests/order_item_screen/ItemScreenFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

namespace kw::testing {
namespace {

// Prepares an item of 100 kilos in an order of the indirect export category, with two entry notes
// for its material, and drives the item screen's export page. naTela() opens the order and the
// item and leaves the order without saving. Inside it, referencia() adds one reference through its
// dialog, and referencias() reads the stored rows once the screens are closed. The tests cover
// when the page shows, the checks on a reference, the item's wait for its full weight, and a save
// that fails.
class ItemExport : public ItemScreen {
protected:
    void SetUp() override
    {
        ItemScreen::SetUp();
        openList();
        pedido = pedidoComItens();
        const QString chavePedido = QString::number(pedido, 'f', 0);
        item = QString::number(primeiroItem(pedido), 'f', 0);
        // With unit 'P' the export page shows the quantity as "Quilos", and 100 is the weight that
        // the references have to reach.
        exec(QStringLiteral("UPDATE KORVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 100, TIPO_UNIDADE_MEDIDA = 'P' WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
        // Zero leaves the export page on; the case table shows that 1 turns it off.
        exec(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET UTILIZA_EXPORTACAO = 0"));
        // Only the category of this order is changed, found through the order itself.
        exec(QStringLiteral("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO ="
                            " (SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1)").arg(chavePedido));
        // Note 5001 was bought for export (operation 1501) of the item's material; 5002 was not.
        exec(QStringLiteral("INSERT INTO KORVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (77, 'ABATEDOURO PARCEIRO')"));
        // The two notes differ only in their operation code. Each brings in 200, twice the item's
        // weight, so a lack of balance cannot be what refuses 5002.
        for (const auto& [nota, operacao] : {std::pair{5001, "1501"}, std::pair{5002, "5102"}}) {
            // A single arg() fills both places of %1, so the note's key and its number are the
            // same.
            exec(QStringLiteral("INSERT INTO KORVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SERIE, NOTA_ENTRADA, DATA_ENTRADA, CODIGO_FORNECEDOR)"
                                " VALUES (%1, '1', %1, SYSDATE - 5, 77)").arg(nota));
            // The material is taken from the product of the item under test, so the entry matches
            // whichever item the demo data gives. The entry's id is the note's number too.
            exec(QStringLiteral("INSERT INTO KORVO_MAT.ITEM_ENTRADA (ID_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
                                " CODIGO_NATUREZA_OPERACAO) SELECT %1, %1, 200, P.CODIGO_MATERIAL, 'KG', '%2' FROM KORVO_VEN.ITEM_PEDIDO I"
                                " JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_ITEM_PEDIDO = %3")
                     .arg(nota).arg(QString::fromLatin1(operacao)).arg(item));
        }
    }

    // The steps have to close the item screen themselves, with B_Sair or a B_Grava that succeeds.
    // Only then does the second step leave the order without saving; references saved before that
    // are still expected in the table.
    void naTela(std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passos)
    {
        changeOrder(pedido, {[&](TF_DigitacaoPedidoDetalhe& tela) {
                                 // The items stay open in this variable for as long as the item
                                 // screen works on them.
                                 auto itens = itensDoPedido(pedido);
                                 naTelaDeItem(tela, *itens, false, passos);
                             },
                             [&](TF_DigitacaoPedidoDetalhe& tela) { leaveWithoutSaving(tela, false); }});
    }

    // Adds a reference through the dialog: the note typed, then the R.E. and the quantity.
    void referencia(TF_DigitacaoPedidoDetalheProduto& tela, const QString& nota, const QString& re, const QString& quantidade,
                    std::function<void(TF_DigitacaoPedidoDetalheProdutoExportacao&)> depois)
    {
        // Registered before the click at the end, which opens the dialog and returns only after it
        // closes. The parameters are therefore still alive while the callback runs, and capturing
        // them by reference holds. The last steps in depois must close the dialog.
        whenShownModally([] { return modalForm("TF_DigitacaoPedidoDetalheProdutoExportacao"); },
                         [&] {
                             auto& dialogo = *F_DigitacaoPedidoDetalheProdutoExportacao;
                             typeInto(dialogo.DBEditnota, nota);
                             // Leaving the note's field is what has the note looked up, so a bad
                             // note is refused here, before the other fields are reached.
                             press("Tab");
                             // A null QString leaves its field untouched. The refused note needs
                             // this, since the focus has to stay on the note.
                             if (!re.isNull()) typeInto(dialogo.DBEditRE, re);
                             if (!quantidade.isNull()) typeInto(dialogo.DBEditqtd, quantidade);
                             depois(dialogo);
                         });
        click(tela.btnincluiNEEXP);
    }

    // One string per reference, note, quantity and R.E., such as "5001:60:RE-1", in the order of
    // the ids.
    QStringList referencias() const
    {
        QStringList r;
        auto q = libraryQuery(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA || ':' || QUANTIDADE_EXPORTADA || ':' || NUMERO_RE FROM KORVO_VEN.ITEM_PEDIDO_EXPORTACAO"
                                             " WHERE SEQUENCIAL_ITEM_PEDIDO = %1 ORDER BY ID_ITEM_PEDIDO_EXPORTACAO").arg(item));
        q->open();
        for (; !q->eof(); q->next()) r << q->field(0)->asString();
        return r;
    }

    double pedido = 0;
    QString item;
};

TEST_F(ItemExport, ThePageFollowsTheConfigurationAndTheOrdersCategory)
{
    // pagina says whether the export tab shows, and notas whether the group with the entry notes
    // does.
    struct Caso { int utiliza; const char* subOperacao; int indireta; bool pagina; bool notas; };
    // The page needs the flag at 0 and the operation "EXP". The notes also need the indirect sale,
    // so the second case keeps the page without them.
    const Caso casos[] = {
        {0, "EXP", 1, true, true},
        {0, "EXP", 0, true, false},   // direct export: product, quantity and drawback only
        {0, "VEN", 1, false, false},
        {1, "EXP", 1, false, false},  // the configuration's flag turns the page off
    };
    for (const Caso& c : casos) {
        // Names the failing case in the output: the first one reads "EXP01".
        SCOPED_TRACE(c.subOperacao + std::to_string(c.utiliza) + std::to_string(c.indireta));
        // Both settings are written before naTela(), which opens the order and the item anew for
        // each case.
        exec(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET UTILIZA_EXPORTACAO = %1").arg(c.utiliza));
        exec(QStringLiteral("UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '%1', VENDA_EXPORTACAO_INDIRETA = %2").arg(QString::fromLatin1(c.subOperacao)).arg(c.indireta));
        naTela([&](TF_DigitacaoPedidoDetalheProduto& tela) {
            EXPECT_EQ(tela.PageControl1->isTabVisible(tela.PageControl1->indexOf(tela.TabSheetExport)), c.pagina);
            // isVisibleTo() asks whether the group would show if its page did. Plain isVisible()
            // would be false whenever another tab is in front.
            EXPECT_EQ(tela.GroupBoxExp->isVisibleTo(tela.TabSheetExport), c.notas);
            click(tela.B_Sair);
        });
    }
}

// Note 5002 is refused first. Then 60 and 40 of note 5001 are added, with an attempt to save the
// item at 60, which is refused, and another at 100, which goes through.
TEST_F(ItemExport, ReferencesAreCheckedAndTheItemWaitsUntilTheyMakeItsWeight)
{
    const QString semNota = QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!");
    const QString semRe = QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!");
    const QString semQuantidade = QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!");
    naTela([&](TF_DigitacaoPedidoDetalheProduto& tela) {
        clickTab(tela.PageControl1, tela.TabSheetExport);
        EXPECT_EQ(tela.lblpesoexpr->text(), "Quilos");
        EXPECT_EQ(tela.lblQuantExpt->text(), "100");
        // A note not bought for export is refused when typed.
        dialogs->expect(semNota, ui::mrOk);
        referencia(tela, QStringLiteral("5002"), QString(), QString(), [&](TF_DigitacaoPedidoDetalheProdutoExportacao& dialogo) {
            // The refusal puts the focus back on the note, so the keys that follow empty that
            // field.
            EXPECT_EQ(focado(), "DBEditnota");
            press("Ctrl+A");
            press("Delete");
            // With the note emptied, leaving raises only the question about unsaved data; the
            // refusal of the note is not expected a second time.
            dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(dialogo.B_Sair);
        });
        // No R.E., then no quantity, then both.
        referencia(tela, QStringLiteral("5001"), QString(), QStringLiteral("60"), [&](TF_DigitacaoPedidoDetalheProdutoExportacao& dialogo) {
            // A valid note brings its supplier, shown as code and name, as soon as the field is
            // left.
            EXPECT_EQ(dialogo.DBTextForn->text(), "77-ABATEDOURO PARCEIRO");
            dialogs->expect(semRe, ui::mrOk);
            click(dialogo.B_Grava);
            // Each refused save moves the focus to the field at fault and keeps the dialog open
            // with what was typed, so the same dialog goes on to the next check.
            EXPECT_EQ(focado(), "DBEditRE");
            typeInto(dialogo.DBEditRE, QStringLiteral("RE-1"));
            // Zero is the edge of the rule: the quantity has to be greater than zero, not merely
            // filled in.
            typeInto(dialogo.DBEditqtd, QStringLiteral("0"));
            dialogs->expect(semQuantidade, ui::mrOk);
            click(dialogo.B_Grava);
            EXPECT_EQ(focado(), "DBEditqtd");
            typeInto(dialogo.DBEditqtd, QStringLiteral("60"));
            saveScreenshot(dialogo, QStringLiteral("order_item_export_reference"));
            click(dialogo.B_Grava);
        });
        EXPECT_EQ(tela.Q_ItemPedidoExportacao->recordCount(), 1);
        // 60 of an item of 100 kilos: the item waits.
        dialogs->expect(QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do item do Pedido! "
                                       "Quantidade exportada:60, Quantidade do pedido:100.  Por Favor verifique!"),
                        ui::mrOk);
        click(tela.B_Grava);
        // ASSERT returns from this lambda only, not from the test. It spares the steps below from
        // working on a screen that has closed.
        ASSERT_TRUE(tela.isVisible());
        // The same note may be referenced twice: 60 + 40 = 100 reaches the item's weight and stays
        // under the note's 200.
        referencia(tela, QStringLiteral("5001"), QStringLiteral("RE-2"), QStringLiteral("40"),
                   [&](TF_DigitacaoPedidoDetalheProdutoExportacao& dialogo) { click(dialogo.B_Grava); });
        saveScreenshot(tela, QStringLiteral("order_item_export_page"));
        // The references now equal the item's quantity, so this save closes the screen and
        // naTela() can finish.
        click(tela.B_Grava);
    });
    EXPECT_EQ(referencias(), (QStringList{"5001:60:RE-1", "5001:40:RE-2"}));
}

TEST_F(ItemExport, AFailedSaveOfAReferenceKeepsNothingOfIt)
{
    exec(QStringLiteral("CREATE TRIGGER KORVO_VEN.FALHA_EXPORTACAO BEFORE INSERT ON ITEM_PEDIDO_EXPORTACAO BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    recordHandlerErrors();
    naTela([&](TF_DigitacaoPedidoDetalheProduto& tela) {
        clickTab(tela.PageControl1, tela.TabSheetExport);
        // The R.E. is given and 100 covers the whole item, so the dialog's own checks pass and the
        // insert reaches the trigger.
        referencia(tela, QStringLiteral("5001"), QStringLiteral("RE-1"), QStringLiteral("100"), [&](TF_DigitacaoPedidoDetalheProdutoExportacao& dialogo) {
            click(dialogo.B_Grava);
            EXPECT_TRUE(dialogo.isVisible()) << "the reference stays on the dialog";
            dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(dialogo.B_Sair);
        });
        // The failed row must also be gone from the page's list, not only from the table read at
        // the end.
        EXPECT_EQ(tela.Q_ItemPedidoExportacao->recordCount(), 0);
        click(tela.B_Sair);
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("falha injetada"))) << errors.first().toStdString();
    EXPECT_TRUE(referencias().isEmpty());
}

} // namespace
} // namespace kw::testing
