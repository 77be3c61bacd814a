// The item screen's shipping page: whether the day's production may be loaded, the sales order (or
// the switch that turns its check off), the market of a slaughter item, and the item's FIFO/FEFO
// criteria as stored.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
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
#include <QRadioButton>

KW_NS_BEGIN

void TF_DigitacaoPedidoDetalheProduto::preparaExpedicao()
{
    pnlDesativarValidacaoOrdemVenda->setVisible(permiteDesativarValidacao == 1);
    mostraAba(TabSheet2, visualizaCriterioExpedicao == 1);
    LocalizaItem();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
}

void TF_DigitacaoPedidoDetalheProduto::mostraControlesExpedicao()
{
    const bool abate = textoItem("TIPO_CLASSIFICACAO") == QLatin1String("CCO");
    for (QWidget* w : {static_cast<QWidget*>(Label28), static_cast<QWidget*>(dbedtDestinoAbate), static_cast<QWidget*>(btnDestinoAbate),
                       static_cast<QWidget*>(DBText15)})
        w->setVisible(abate);
    const bool naoExpedido = numeroItem("EXPEDIDO") <= 0;
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBox1), static_cast<QWidget*>(Label18), static_cast<QWidget*>(DBEdit9),
                       static_cast<QWidget*>(b_OrdemVenda), static_cast<QWidget*>(DBText9), static_cast<QWidget*>(Label28),
                       static_cast<QWidget*>(dbedtDestinoAbate), static_cast<QWidget*>(btnDestinoAbate), static_cast<QWidget*>(DBText15)})
        w->setEnabled(naoExpedido);
}

// --- sales order ---

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click()
{
    if (numeroItem("EXPEDIDO") != 0) return;
    const bool desativada = DBCheckBox2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(DBEdit9), static_cast<QWidget*>(DBText9), static_cast<QWidget*>(b_OrdemVenda)})
        w->setEnabled(!desativada);
    QPalette cores = DBEdit9->palette();
    cores.setColor(QPalette::Base, desativada ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
    DBEdit9->setPalette(cores);
    if (desativada && (inserindo() || editando())) {
        gravaItem("ID_ORDEM_VENDA", data::Variant());
        gravaItem("DESC_ORDEM_VENDA", data::Variant());
    }
}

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
    if (data::isNull(escolhido)) return;
    gravaItem("ID_ORDEM_VENDA", escolhido);
    DBEdit9Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit()
{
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
    gravaItem("ID_DESTINO_ABATE", escolhido);
    dbedtDestinoAbateExit();
}

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit()
{
    const data::Variant destino = valorItem("ID_DESTINO_ABATE");
    if (data::isNull(destino)) {
        if (!data::isNull(valorItem("DESCRICAO_DESTINO_ABATE"))) gravaItem("DESCRICAO_DESTINO_ABATE", data::Variant());
        return;
    }
    const data::Variant descricao = BuscaValorCampo(QStringLiteral("korvo_pec.destino_abate"), QStringLiteral("descricao"),
                                                    QStringLiteral("id_destino_abate"), destino.toDouble(), QStringLiteral("NVL(ATIVO,1) = 1 "));
    if (data::isNull(descricao)) {
        ui::showMessage(QStringLiteral("Destino Abate não cadastrado ou inativo!"), ui::MsgIcon::Warning);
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
    Q_CriterioExpedicao->close();
    Q_CriterioExpedicao->paramByName(QStringLiteral("sequencial_item_pedido")).setValue(valorItem("SEQUENCIAL_ITEM_PEDIDO"));
    Q_CriterioExpedicao->open();
}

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

void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio()
{
    const bool porData = RBDataProducao->isChecked() || RbDataValidade->isChecked();
    DBGrid1->setColumnVisible(QStringLiteral("DATA_INICIAL"), porData);
    DBGrid1->setColumnVisible(QStringLiteral("DATA_FINAL"), porData);
    DBGrid1->setColumnVisible(QStringLiteral("QUANTIDADE"), !porData);
}

void TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick() { AjustaColunasCriterio(); }

void TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick() { AjustaColunasCriterio(); }

KW_NS_END
