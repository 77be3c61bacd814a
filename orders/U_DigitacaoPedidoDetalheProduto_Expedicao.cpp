// The item screen's shipping page: whether the day's production may be loaded, the sales order (or
// the switch that turns its check off), the market of a slaughter item, and the item's FIFO/FEFO
// criteria as stored.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoRegras.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QLabel>
#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

KW_NS_BEGIN

void TF_DigitacaoPedidoDetalheProduto::preparaExpedicao()
{
    pnlDesativarValidacaoOrdemVenda->setVisible(permiteDesativarValidacao == 1);
    mostraAba(TabSheet2, visualizaCriterioExpedicao == 1);
    LocalizaItem();
    AtualizaDadosReserva();
    // 0 makes Q_CriterioExpedicaoBeforePost count the next criterion as a new one; b_alteraClick
    // sets 1 for a change.
    situacao_alteracao = 0;
}

// Visibility follows the item's classification and enabling follows its shipped state. The market
// controls are in both lists, so on a shipped slaughter item they are visible but locked.
void TF_DigitacaoPedidoDetalheProduto::mostraControlesExpedicao()
{
    const bool abate = textoItem("TIPO_CLASSIFICACAO") == QLatin1String("CCO");
    for (QWidget* w : {static_cast<QWidget*>(Label28), static_cast<QWidget*>(dbedtDestinoAbate), static_cast<QWidget*>(btnDestinoAbate),
                       static_cast<QWidget*>(DBText15)})
        w->setVisible(abate);
    // A shipped quantity above 0 also locks adding, changing and deleting criteria.
    // DBGrid1DblClick tests B_Altera, so this covers the grid's double click too.
    const bool naoExpedido = numeroItem("EXPEDIDO") <= 0;
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBox1), static_cast<QWidget*>(Label18), static_cast<QWidget*>(DBEdit9),
                       static_cast<QWidget*>(b_OrdemVenda), static_cast<QWidget*>(DBText9), static_cast<QWidget*>(Label28),
                       static_cast<QWidget*>(dbedtDestinoAbate), static_cast<QWidget*>(btnDestinoAbate), static_cast<QWidget*>(DBText15),
                       static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Altera), static_cast<QWidget*>(B_Exclui)})
        w->setEnabled(naoExpedido);
}

// --- sales order ---

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click()
{
    // For a shipped item the controls stay as mostraControlesExpedicao left them; without this
    // return, an unchecked box would enable the sales order edit again.
    if (numeroItem("EXPEDIDO") != 0) return;
    const bool desativada = DBCheckBox2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(DBEdit9), static_cast<QWidget*>(DBText9), static_cast<QWidget*>(b_OrdemVenda)})
        w->setEnabled(!desativada);
    // The edit's background takes the window colour while the check is off, and the normal base
    // colour returns when it is on again.
    QPalette cores = DBEdit9->palette();
    cores.setColor(QPalette::Base, desativada ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
    DBEdit9->setPalette(cores);
    // The order and its description are dropped together, and just while the item is being
    // inserted or edited; in browse state the click changes the controls alone.
    if (desativada && (inserindo() || editando())) {
        gravaItem("ID_ORDEM_VENDA", data::Variant());
        gravaItem("DESC_ORDEM_VENDA", data::Variant());
    }
}

// Offers the sales orders that have a line for this product. The chosen key goes into the item,
// and the edit's exit handler is then called to fetch the description.
void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick()
{
    foca(DBEdit9);
    // The product's key is a number of the database, written as one.
    const data::Variant escolhido = pesquisa(
        QStringLiteral("SELECT /*PRG# 271*/ c.id_ordem_venda \"Código\", c.descricao \"Descrição\" FROM korvo_ven.ordem_venda c "
                       "WHERE EXISTS (select 1 from korvo_ven.ordem_venda_item i where i.id_ordem_venda = c.id_ordem_venda "
                       "                  and i.sequencial_produto = %1)")
            .arg(QString::number(sequencial_produto, 'f', 0)),
        1, 2, 3, true);
    // Null means the search was left without a choice; the item keeps its present order.
    if (data::isNull(escolhido)) return;
    gravaItem("ID_ORDEM_VENDA", escolhido);
    DBEdit9Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit()
{
    // Leaving the edit while merely browsing must not write to the item, so the lookup runs in
    // insert or edit state alone.
    if (!inserindo() && !editando()) return;
    gravaItem("DESC_ORDEM_VENDA", BuscaValorCampo(QStringLiteral("KORVO_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                                                  QStringLiteral("ID_ORDEM_VENDA"), valorItem("ID_ORDEM_VENDA")));
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (f3(key, b_OrdemVenda)) b_OrdemVendaClick();
}

// --- destination market ---

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick()
{
    foca(dbedtDestinoAbate);
    const data::Variant escolhido =
        pesquisa(QStringLiteral("SELECT /*PRG# 271*/ id_destino_abate \"Código\", descricao \"Descrição\", sigla \"Sigla\"  "
                                "FROM korvo_pec.destino_abate  WHERE NVL(ATIVO,1) = 1 "),
                 1, 2, 3, true);
    if (data::isNull(escolhido)) return;
    // Key first, then the exit handler: it reads the key back from the item to find the
    // description.
    gravaItem("ID_DESTINO_ABATE", escolhido);
    dbedtDestinoAbateExit();
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit()
{
    const data::Variant destino = valorItem("ID_DESTINO_ABATE");
    if (data::isNull(destino)) {
        // The description is cleared only when it holds something, so passing through an empty
        // edit writes nothing to the item.
        if (!data::isNull(valorItem("DESCRICAO_DESTINO_ABATE"))) gravaItem("DESCRICAO_DESTINO_ABATE", data::Variant());
        return;
    }
    // Uses the same active test as the search, where a null ATIVO counts as active. A market made
    // inactive later is therefore refused once the user leaves this edit.
    const data::Variant descricao = BuscaValorCampo(QStringLiteral("korvo_pec.destino_abate"), QStringLiteral("descricao"),
                                                    QStringLiteral("id_destino_abate"), destino.toDouble(), QStringLiteral("NVL(ATIVO,1) = 1 "));
    if (data::isNull(descricao)) {
        ui::showMessage(QStringLiteral("Destino Abate não cadastrado ou inativo!"), ui::MsgIcon::Warning);
        // Key and description are cleared together so the item does not keep a refused market;
        // then focus returns to the edit and Abort stops the action that caused the exit.
        gravaItem("ID_DESTINO_ABATE", data::Variant());
        gravaItem("DESCRICAO_DESTINO_ABATE", data::Variant());
        foca(dbedtDestinoAbate);
        Abort();
    }
    gravaItem("DESCRICAO_DESTINO_ABATE", descricao);
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (f3(key, btnDestinoAbate)) btnDestinoAbateClick();
}

// --- FIFO/FEFO criteria ---

void TF_DigitacaoPedidoDetalheProduto::LocalizaItem()
{
    // The query is closed first so that it runs again with the present item's key; this also
    // serves as the refresh after a criterion was added or deleted.
    Q_CriterioExpedicao->close();
    Q_CriterioExpedicao->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(valorItem("SEQUENCIAL_ITEM_PEDIDO"));
    Q_CriterioExpedicao->open();
}

// Brings the radio buttons in line with the stored criteria. With rows present both are locked and
// set from CRITERIO; with none they are released and keep their checked state, so the user chooses
// the kind of the next criterion.
void TF_DigitacaoPedidoDetalheProduto::ExibeCriterioExpedicao()
{
    // The kind of the item's first criterion fixes the kind of the others.
    if (Q_CriterioExpedicao->active() && !Q_CriterioExpedicao->isEmpty()) {
        const QString criterio = Q_CriterioExpedicao->fieldByName(QStringLiteral("CRITERIO"))->asString();
        RBDataProducao->setEnabled(false);
        RbDataValidade->setEnabled(false);
        // Both may be off (a batch criterion): the buttons leave their group's exclusivity for that.
        const bool exclusivo = RBDataProducao->autoExclusive();
        RBDataProducao->setAutoExclusive(false);
        RbDataValidade->setAutoExclusive(false);
        // "P" checks the first button, "V" the second, and a batch criterion, "L", matches neither
        // and leaves both off.
        RBDataProducao->setChecked(criterio == QLatin1String("P"));
        RbDataValidade->setChecked(criterio == QLatin1String("V"));
        RBDataProducao->setAutoExclusive(exclusivo);
        RbDataValidade->setAutoExclusive(exclusivo);
    } else {
        RBDataProducao->setEnabled(true);
        RbDataValidade->setEnabled(true);
    }
    AjustaColunasCriterio();
}

// Date criteria show their two date columns and batch criteria show the quantity. Besides the
// clicks, ExibeCriterioExpedicao calls this, since setting the buttons from code should not depend
// on a click event.
void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio()
{
    const bool porData = RBDataProducao->isChecked() || RbDataValidade->isChecked();
    DBGrid1->setColumnVisible(QStringLiteral("DATA_INICIAL"), porData);
    DBGrid1->setColumnVisible(QStringLiteral("DATA_FINAL"), porData);
    DBGrid1->setColumnVisible(QStringLiteral("QUANTIDADE"), !porData);
}

void TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick() { AjustaColunasCriterio(); }

void TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick() { AjustaColunasCriterio(); }

// Saves pending changes of the item and goes back to edit state, so the user can carry on
// afterwards. It runs before the criterion dialog because the criterion refers to the item's key
// and the quantity limit is read from the database. In browse state there is nothing to save.
void TF_DigitacaoPedidoDetalheProduto::gravaItemAlterado()
{
    if (!inserindo() && !editando()) return;
    Grava();
    MainTable->edit();
}

// Loads the limit that Q_CriterioExpedicaoBeforePost compares against. A missing row or a null
// becomes 0, which makes that check refuse any unit item's criterion of 1 or more. Call it after
// gravaItemAlterado, so that it sees the quantity just saved.
void TF_DigitacaoPedidoDetalheProduto::leQuantidadePedido()
{
    Q_Peso->close();
    Q_Peso->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(chaveItem());
    Q_Peso->open();
    quantidade_pedido = Q_Peso->isEmpty() || Q_Peso->field(0)->isNull() ? 0.0 : Q_Peso->field(0)->asFloat();
}

namespace {
// A criterion made for a FIFO campaign is the system's: it is neither changed nor deleted here.
bool automatico(data::Query& criterios)
{
    // Looks at the current row. A closed or empty query counts as not automatic, so callers still
    // have to test for a row before they use one.
    return criterios.active() && !criterios.isEmpty() && criterios.fieldByName(QStringLiteral("AUTOMATICO"))->asInteger() == 1;
}

// The criterion dialog made for one use, owned by the item screen.
ui::FormPtr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> dialogoCriterio(QWidget* tela)
{
    ui::FormPtr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao> dialogo(ui::Form::create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(tela));
    // The global is just a pointer to the dialog; the returned FormPtr owns it and must be held
    // for as long as the dialog is in use.
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = dialogo.get();
    return dialogo;
}

// Callers use this as a guard with no return after it, so they depend on Abort leaving the
// handler.
void recusa(const QString& texto)
{
    ui::messageBox(texto, ui::MsgIcon::Warning, ui::MsgButtons::OK);
    Abort();
}
} // namespace

void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick()
{
    // Tested before the dialog is made and the item saved, so a refused click changes nothing.
    if (numeroItem("ID_CAMPANHA_FIFO") != 0)
        recusa(QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"));
    auto dialogo = dialogoCriterio(this);
    // These three steps prepare what Q_CriterioExpedicaoBeforePost needs: the item stored, the
    // mode of a new criterion, and the item's quantity as the limit. They have to come before
    // NovoRegistro, during which the row is posted.
    gravaItemAlterado();
    situacao_alteracao = 0;
    leQuantidadePedido();
    dialogo->NovoRegistro(*Q_CriterioExpedicao);
    LocalizaItem();
}

void TF_DigitacaoPedidoDetalheProduto::b_alteraClick()
{
    if (automatico(*Q_CriterioExpedicao))
        recusa(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Alterar !"));
    // Without a row there is nothing to change; the click ends silently, before the item is saved.
    if (!Q_CriterioExpedicao->active() || Q_CriterioExpedicao->isEmpty()) return;
    auto dialogo = dialogoCriterio(this);
    gravaItemAlterado();
    // Kept before the dialog can alter the row: the sum read in Q_CriterioExpedicaoBeforePost
    // still includes the old quantity, which has to be taken out of it.
    peso_anterior = static_cast<int>(std::lround(Q_CriterioExpedicao->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat()));
    situacao_alteracao = 1;
    leQuantidadePedido();
    dialogo->AlteraRegistro(*Q_CriterioExpedicao);
}

void TF_DigitacaoPedidoDetalheProduto::DBGrid1DblClick()
{
    // The double click reaches the change handler directly, so the button's lock has to be tested
    // here.
    if (B_Altera->isEnabled()) b_alteraClick();
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick()
{
    // Same order as for a change: the automatic criterion is refused with a message, while an
    // empty list ends without one.
    if (automatico(*Q_CriterioExpedicao))
        recusa(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível Excluir !"));
    if (!Q_CriterioExpedicao->active() || Q_CriterioExpedicao->isEmpty()) return;
    auto dialogo = dialogoCriterio(this);
    // The criteria are read again whether the delete was done, declined or failed.
    try {
        dialogo->ExcluiRegistro(*Q_CriterioExpedicao, true, 0);
    } catch (...) {
        LocalizaItem();
        // Thrown on after the refresh, so that the caller still learns that the delete was aborted
        // or failed.
        throw;
    }
    LocalizaItem();
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert()
{
    // The key is drawn as soon as the row is inserted, before the user fills in the dialog. The
    // item's key ties the row to this item, and LocalizaItem finds it by that key.
    Q_CriterioExpedicao->fieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))->setValue(ProximoSequencial(QStringLiteral("Korvo_Ven.SQ_Criterio_Expedicao")));
    Q_CriterioExpedicao->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->setValue(chaveItem());
}

// Completes the row from the item screen's state and then checks the quantity limit. It depends on
// situacao_alteracao, peso_anterior and quantidade_pedido, which the add and change handlers set
// before they open the dialog.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost()
{
    data::Query& c = *Q_CriterioExpedicao;
    const auto campo = [&c](const char* nome) { return c.fieldByName(QString::fromLatin1(nome)); };
    campo("USUARIO_CRIACAO")->setValue(UsuarioAtual());
    const bool producao = RBDataProducao->isChecked();
    const bool validade = RbDataValidade->isChecked();
    // Fields of the other kind are emptied, so a row holds either dates or a batch number. This
    // also removes the dates that the dialog proposes on each insert.
    if (producao || validade) {
        campo("NUMERO_LOTE")->clear();
    } else {
        campo("DATA_INICIAL")->clear();
        campo("DATA_FINAL")->clear();
    }
    campo("CRITERIO")->setValue(producao ? QStringLiteral("P") : validade ? QStringLiteral("V") : QStringLiteral("L"));
    // The limit applies to items measured in units; for the others the row is complete at this
    // point and is posted without a sum.
    if (textoItem("TIPO_UNIDADE_MEDIDA") != QLatin1String("U")) return;
    auto soma = abre(QStringLiteral(" SELECT /*PRG# 271*/ sum(decode(i.tipo_unidade_medida, 'U', c.quantidade)) quantidade  \n"
                                    "   FROM korvo_ven.criterio_expedicao c, korvo_ven.item_pedido i \n"
                                    "  WHERE c.sequencial_item_pedido = :sequencial_item_pedido \n"
                                    "    AND c.sequencial_item_pedido = i.sequencial_item_pedido "),
                     {{"sequencial_item_pedido", chaveItem()}});
    // A sum over no rows still returns one row, holding null, so the first criterion of an item
    // starts from 0.
    const double gravados = soma->isEmpty() || soma->field(0)->isNull() ? 0.0 : soma->field(0)->asFloat();
    const double quantidade = campo("QUANTIDADE")->isNull() ? 0.0 : campo("QUANTIDADE")->asFloat();
    // With 30 stored, a change from 10 to 15 gives 30 - 10 + 15 = 35, while a new criterion of 15
    // gives 45. Against an order quantity of 40 the change passes and the new one is refused.
    const double total = situacao_alteracao == 1 ? gravados - peso_anterior + quantidade : gravados + quantidade;
    // Compared in whole thousandths: sums of fractions never refuse what they equal.
    if (std::llround(total * 1000) > std::llround(quantidade_pedido * 1000)) {
        ui::showMessage(QStringLiteral("Quantidade do critério(%1) deve ser menor ou igual a quantidade do Pedido(%2)!!\n\n"
                                       "Obs: Aqui é considerado a quantidade da composição do produto.")
                            .arg(item_produto::NumeroGeral(total), item_produto::NumeroGeral(quantidade_pedido)),
                        ui::MsgIcon::Warning);
        // Leaving through Abort in the before-post event keeps the row from being posted.
        Abort();
    }
}

// After the first criterion is posted this locks the kind for those that follow.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterPost() { ExibeCriterioExpedicao(); }

// Deleting the last criterion releases the radio buttons, so another kind can be chosen.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterDelete() { ExibeCriterioExpedicao(); }

KW_NS_END
