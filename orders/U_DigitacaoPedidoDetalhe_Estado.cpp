// The state of the order screen: what the order's state lets the user edit, the situation text and
// its colour, the panels' heights, the page changes, orders made by a transfer order, the delivery
// date and the manual enabling of an order the taxpayer check blocked.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "framework/C_Login_Confirmacao.h"
#include "framework/C_MotivoSintegra.h"
#include "orders/DataEntregaPedido.h"
#include "orders/EntregaPedido.h"
#include "orders/EstadoPedido.h"
#include "orders/SituacaoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErpColor.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

// The order's fields and two counts are gathered into an EstadoPedido, a rule turns that into an
// EstadoTela, and AtualizaEstadoTela applies the result to the controls. That method enables or
// disables the whole form first and then makes the exceptions, so the order of its steps matters.
// It also leaves flags behind that PageControl1Change reads later to open or close the memos. The
// delivery date handlers keep the check box, the editor and DATA_ENTREGA in step, and
// AposGravacaoPedido checks the date against the company's limit. Enabling a blocked order needs
// the right twice: for the current user and for the one who confirms.
KW_NS_BEGIN

namespace {

// Both roles are set because Qt draws text entry widgets with Base and plain widgets with Window,
// so the same call serves editors and other controls.
void pintaFundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

// Enables or disables a field together with its search button and gives it the matching colour.
// The parameter campo hides the method of the same name, so the record cannot be read through
// campo(...) in here. A null botao means the field has no button.
void TF_DigitacaoPedidoDetalhe::habilitaCampo(QWidget* campo, QWidget* botao, bool habilitado)
{
    campo->setEnabled(habilitado);
    pintaFundo(campo, ui::erpColor(habilitado ? QStringLiteral("clWindow") : QStringLiteral("clMenu")));
    if (botao)
        botao->setEnabled(habilitado);
}

// A text field the user cannot change shows it in menu colour.
void TF_DigitacaoPedidoDetalhe::pintaEdicoes()
{
    // findChildren searches the whole tree and so also finds line edits nested inside other
    // widgets; only those that are ui::Edit are repainted.
    for (QLineEdit* edicao : findChildren<QLineEdit*>()) {
        if (!qobject_cast<ui::Edit*>(edicao))
            continue;
        const bool editavel = edicao->isEnabled() && !edicao->isReadOnly();
        pintaFundo(edicao, ui::erpColor(editavel ? QStringLiteral("clWindow") : QStringLiteral("clMenu")));
    }
}

// Takes a snapshot of the record and the screen for the rules, so that they can decide without
// touching controls. It can run queries and therefore fail; AtualizaEstadoTela catches that, while
// alterarPedido lets it through.
EstadoPedido TF_DigitacaoPedidoDetalhe::estadoDoPedido() const
{
    const auto texto = [this](const char* nome) { return campo(nome)->asString(); };
    // A null flag counts as not set, and so does any value other than 1.
    const auto um = [this](const char* nome) { return !campo(nome)->isNull() && campo(nome)->asInteger() == 1; };
    EstadoPedido p;
    p.fechado = um("FECHADO");
    p.condicao = texto("CONDICAO_PEDIDO");
    p.situacaoPed = texto("SITUACAO_PED");
    p.refaturado = um("PEDIDO_REFATURADO");
    p.geradoDeOutroPedido = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    p.distribuicaoRede = um("DISTRIBUICAO_REDE");
    p.inserindo = inserindo();
    p.comLacre = !campo("NUMERO_LACRE")->isNull() && !texto("NUMERO_LACRE").isEmpty();
    // This flag is only copied here, so PedidoGeradoPorTransferencia has to have run for the
    // current order beforehand.
    p.geradoPorTransferencia = v_gerado_automatico_ordem_transferencia;
    p.boletimRecebido = Lista().origem == QLatin1String("BO") && contextoRefaturamento();
    // The open item query answers without another trip to the database; the count is used only
    // while that query is closed.
    if (Q_Item_Pedido->active())
        p.temItens = !Q_Item_Pedido->isEmpty();
    else {
        auto itens = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        itens->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
        p.temItens = firstValue(*itens).toInt() > 0;
    }
    // Counts the order's outgoing invoices whose fiscal record has situation 'D'; a single one is
    // enough to set the flag.
    auto nota = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ COUNT(1) FROM KORVO_MAT.NOTA_SAIDA NS "
                                            "JOIN KORVO_NFE.NOTA_FISCAL F ON F.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA "
                                            "WHERE NS.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND F.SITUACAO = 'D'"));
    nota->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    p.notaDenegadaCorrigivel = firstValue(*nota).toInt() > 0;
    return p;
}

// --- situation ---

void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    Q_BuscaSituacao->close();
    Q_BuscaSituacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_BuscaSituacao->open();
    // The fresh values go into the record only while it is being edited. This comes before the two
    // calls below because both read the record, not the query: the colour from SITUACAO_PED, the
    // rules from CONDICAO_PEDIDO as well.
    if (emEdicao() && !Q_BuscaSituacao->isEmpty()) {
        campo("SITUACAO_PED")->setValue(Q_BuscaSituacao->fieldByName(QStringLiteral("SITUACAO_PED"))->value());
        campo("CONDICAO_PEDIDO")->setValue(Q_BuscaSituacao->fieldByName(QStringLiteral("CONDICAO_PEDIDO"))->value());
    }
    atualizaCorSituacaoPedido();
    AtualizaEstadoTela();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido()
{
    const QColor cor = CorSituacao(campo("SITUACAO_PED")->asString());
    // A situation without a colour of its own leaves the previous background in place.
    if (!cor.isValid())
        return;
    pintaFundo(txtSituacaoPedido, cor);
    // Without this, Qt may not paint the Window colour of a plain widget, and the new palette
    // would not show.
    txtSituacaoPedido->setAutoFillBackground(true);
}

// --- what the order's state lets the user do ---

void TF_DigitacaoPedidoDetalhe::AtualizaEstadoTela()
{
    EstadoTela tela;
    try {
        const EstadoPedido pedido = estadoDoPedido();
        tela = RegrasEstadoTela(pedido);
    } catch (...) {
        // Without the order's state the screen only shows it.
        tela.editavel = false;
        tela.bloqueiaEntrada = true;
        tela.exibeMensagem = false;
    }
    try {
        if (tela.legendaFechar)
            B_FecharPedido->setText(*tela.legendaFechar);
        if (tela.editavel) {
            if (tela.habilitaEntrada) {
                // Everything is enabled first, so each lock has to be applied after this line; a
                // lock set earlier would be undone.
                HabilitaControles(*this, true);
                // What the order itself locks stays locked.
                aplicaTravasDoCabecalho();
            }
            // An order that came from another one cannot switch its network distribution.
            // Otherwise the box needs a customer with CGC_MATRIZ filled; while the customer query
            // is closed it stays enabled.
            const bool deOutro = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
            if (deOutro)
                ckbDistribuicaoRede->setEnabled(false);
            else if (Q_Cliente->active())
                ckbDistribuicaoRede->setEnabled(!Q_Cliente->isEmpty() && !Q_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->isNull());
            else
                ckbDistribuicaoRede->setEnabled(true);
            habilitaCampo(DBEdit9, b_secao, tela.secaoHabilitada);
            habilitaCampo(DBEdit5, B_TabelaPreco, tela.tabelaHabilitada);
            HabilitaCondicaoPagamento();
            grdDistribuicaoRede->setReadOnly(!tela.distribuicaoEditavel);
        } else {
            // The reverse of the branch above: everything is disabled first, and the few controls
            // that stay usable are opened again one by one, among them the exit button.
            if (tela.bloqueiaEntrada)
                HabilitaControles(*this, false);
            // The commission entries are only read: the grid stays open to browse them.
            grdComissao->setEnabled(true);
            if (tela.navegaItens) {
                cxGridItens->setEnabled(true);
                btnSituacaoPagamento->setEnabled(true);
            }
            B_Sair->setEnabled(true);
            if (tela.botaoFechar)
                B_FecharPedido->setEnabled(*tela.botaoFechar);
            if (tela.corrigeObservacao) {
                DBMemo5->setEnabled(true);
                B_Grava->setEnabled(true);
            }
            grdDistribuicaoRede->setReadOnly(true);
        }
        HabilitaPainelRefaturamento(tela.painelRefaturamento);
        // Runs after the enabling above because the colour is worked out from each editor's
        // enabled and read-only state.
        pintaEdicoes();
        exibeMensagem = tela.exibeMensagem;
        // Kept for PageControl1Change, which decides on the memos at each page change without
        // working out the order's state again.
        observacaoEditavel_ = tela.editavel;
        observacaoCorrigivel_ = tela.corrigeObservacao;
        verificaEspecieCobranca();
        // Comes last so that neither the general disabling nor the species check can undo it. The
        // panel is enabled as well as its controls, since Qt keeps the children of a disabled
        // widget disabled. The box is ticked only when a date exists, so an unticked box never
        // stands beside a filled date.
        if (tela.somenteDataEntrega) {
            B_FecharPedido->setEnabled(false);
            CheckBox1->setChecked(!campo("DATA_ENTREGA")->isNull());
            pnlDataEntrega->setEnabled(true);
            CheckBox1->setEnabled(true);
            AdrockDBDateTimeEdit1->setEnabled(true);
        } else if (tela.botaoFechar && !*tela.botaoFechar) {
            B_FecharPedido->setEnabled(false);
        }
    } catch (...) {
        // A failing lookup leaves the controls as they are.
    }
}

// Step 3 of the state: the payment-species field follows the customer's own list of species.
void TF_DigitacaoPedidoDetalhe::verificaEspecieCobranca()
{
    // With no species on the order, or with the order closed, the field keeps the state it already
    // had and especie_pagamento_cliente is not refreshed.
    if (campo("ID_ESPECIE_COBRANCA")->isNull() || campo("FECHADO")->asInteger() != 0)
        return;
    // Counts the customer's different species that the database function permits for the order's
    // payment condition, so the result changes with either of them.
    auto especies = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ COUNT(DISTINCT EC.ID_ESPECIE_COBRANCA) FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE EC "
        " WHERE EC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "   AND KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"));
    especies->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    especies->paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
    especie_pagamento_cliente = firstValue(*especies).toInt();
    const bool proprio = campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    const data::Field* busca = Lista().Q_Parametros->active() && !Lista().Q_Parametros->isEmpty()
                                   ? Lista().Q_Parametros->findField(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))
                                   : nullptr;
    const bool buscaPelaVenda = busca && busca->asInteger() != 0;
    // With exactly one permitted species there is nothing to choose, so the field is locked: a
    // count of 1 locks it, while 0 or 3 leave it open. An order that came from another one, or a
    // nonzero BUSCA_ESPECIE_COBRANCA_VENDA, locks it whatever the count.
    habilitaCampo(DBEdit11, B_EspeciePagamento, especie_pagamento_cliente != 1 && proprio && !buscaPelaVenda);
}

// --- panels ---

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacao()
{
    // A hidden credit button gives its height back: with a button 25 high, the panel is 35 when it
    // is shown and 10 when it is hidden. This is set before the sum below, which reads the panel's
    // height.
    pnlVencimentos->setFixedHeight(35 - (B_SolicitaCredito->isHidden() ? B_SolicitaCredito->height() : 0));
    pnlSituacao->setFixedHeight(116);
    int altura = 168;
    // isHidden tells whether the panel itself was hidden, so the sum also holds before the form is
    // shown, when isVisible would be false. With only pnlVencimentos present at 35, the group is
    // 168 + 35 = 203 high and the next group starts 205 below its top.
    for (QWidget* painel : {static_cast<QWidget*>(pnlSituacaoPagamento), static_cast<QWidget*>(pnlVencimentos)})
        if (!painel->isHidden())
            altura += painel->height();
    gbSituacaoCliente->setFixedHeight(altura);
    gbSituacaoSefaz->move(gbSituacaoSefaz->x(), gbSituacaoCliente->y() + altura + 2);
}

// Sums the heights from the inside out: the category panel first, then the header that contains
// it. It reads the position of gbSituacaoSefaz, which AjustaPainelSituacao sets, so that method
// has to run first when the situation panels change.
void TF_DigitacaoPedidoDetalhe::AjustaPaineis()
{
    int categoria = 0;
    for (QWidget* painel : {static_cast<QWidget*>(Panel4), static_cast<QWidget*>(pnlNotaDevolucao), static_cast<QWidget*>(pnlDataEntrega)})
        if (!painel->isHidden())
            categoria += painel->height();
    // Visible panels of 60, 25 and 40 add up to 125, but the height is raised to 170 while
    // gbSituacaoSefaz is shown.
    if (!gbSituacaoSefaz->isHidden())
        categoria = std::max(categoria, 170);
    // Has to be set before the loop below, which adds this panel's height to the total.
    Panel_Categoria_Tabela_Condi_Esp->setFixedHeight(categoria);
    int total = 0;
    for (QWidget* painel : {static_cast<QWidget*>(Panel7), static_cast<QWidget*>(Panel_Agente_Cliente), static_cast<QWidget*>(Panel_EquipeVenda),
                            static_cast<QWidget*>(Panel_AgenteCliente), static_cast<QWidget*>(Panel_Secao),
                            static_cast<QWidget*>(Panel_Categoria_Tabela_Condi_Esp)})
        if (!painel->isHidden())
            total += painel->height();
    // The customer's situation sits at the header's right: the header is at least as tall as it.
    int situacao = 0;
    for (QWidget* grupo : {static_cast<QWidget*>(gbSituacaoCliente), static_cast<QWidget*>(gbSituacaoSefaz)})
        if (!grupo->isHidden())
            situacao = std::max(situacao, grupo->y() + grupo->height() + 2);
    Panel_Abaixo_DbEdits->setFixedHeight(std::max(total, situacao));
    // Handles the pending events now, so the new heights can take effect before the method
    // returns. Other handlers may run inside this call.
    QApplication::processEvents();
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change()
{
    focusControl(PageControl1);
    // The memos follow the invoice date, within what the order's state leaves editable.
    const bool semFaturamento = campo("DATA_FATURAMENTO")->isNull();
    // DBMemo5 has a second way in: with DATA_FATURAMENTO filled and observacaoCorrigivel_ set, it
    // opens while DBMemo2 stays closed.
    DBMemo5->setEnabled((semFaturamento && observacaoEditavel_) || observacaoCorrigivel_);
    DBMemo2->setEnabled(semFaturamento && observacaoEditavel_);
    // These two pages load their data when they are shown, and again on every later visit.
    if (PageControl1->currentWidget() == tabDistribuicaoRede)
        CarregaDistribuicaoRede();
    else if (PageControl1->currentWidget() == tabComissao)
        reabreItemComissao();
}

// --- whether the order may still be changed ---

bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    const EstadoPedido pedido = estadoDoPedido();
    // The distributed orders are looked up only for a cancelled order; for any other condition the
    // rule receives false.
    const bool distribuidos = pedido.condicao == QLatin1String("CANCELADO") && PossuiPedidosDistribuidos();
    return PodeAlterarPedido(pedido, distribuidos);
}

// --- orders made by a transfer order ---

void TF_DigitacaoPedidoDetalhe::PedidoGeradoPorTransferencia(double sequencialPedido)
{
    auto existe = libraryQuery(QStringLiteral(" select 1 existe from KORVO_PCP.ordem_transferencia where transf_sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    existe->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    // The query selects a constant, so a null first value can only mean that no transfer order
    // points to this sales order.
    v_gerado_automatico_ordem_transferencia = !data::isNull(firstValue(*existe));
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia()
{
    // The exit button is enabled again after the general disabling, otherwise the user could not
    // leave the screen with it.
    HabilitaControles(*this, false);
    B_Sair->setEnabled(true);
    ui::messageBox(QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os dados"),
                   ui::MsgIcon::Information, ui::MsgButtons::OK);
}

// --- delivery date ---

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega()
{
    if (CheckBox1->isChecked()) {
        habilitaCampo(AdrockDBDateTimeEdit1, nullptr, true);
        return;
    }
    // Unticking the box also removes the date from the record. The null test avoids touching a
    // field that is already empty.
    if (emEdicao() && !campo("DATA_ENTREGA")->isNull())
        campo("DATA_ENTREGA")->clear();
    AdrockDBDateTimeEdit1->setEnabled(false);
    pintaFundo(AdrockDBDateTimeEdit1, ui::erpColor(QStringLiteral("clMenu")));
}

void TF_DigitacaoPedidoDetalhe::AposGravacaoPedido()
{
    // The price table is locked on every path, before any of the returns below.
    habilitaCampo(DBEdit5, B_TabelaPreco, false);
    if (!CheckBox1->isChecked()) {
        // The focus goes to the first of these that is visible, enabled and accepts it; the rest
        // are not tried. Without a delivery date there is no limit to check, so the method ends
        // here.
        for (QWidget* destino : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(dbEquipeVenda), static_cast<QWidget*>(Panel_AgenteCliente),
                                 static_cast<QWidget*>(PageControl1)})
            if (destino->isVisible() && destino->isEnabled() && focusControl(destino))
                break;
        return;
    }
    const data::Query& parametros = *Lista().Q_Parametros;
    const data::Field* dias = parametros.active() && !parametros.isEmpty() ? parametros.findField(QStringLiteral("DIAS_MAXIMO_ENTREGA")) : nullptr;
    const data::Field* entrega = campo("DATA_ENTREGA");
    if (!dias || dias->isNull() || entrega->isNull())
        return;
    const QString tipo = parametros.findField(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->asString();
    const QDate emissao = campo("DATA_EMISSAO")->asDateTime().date();
    const data::Variant empresa = campo("CODIGO_EMPRESA")->value();
    // LimiteDataEntrega receives this as a callback, so the shifting of a date stays with the
    // database, which takes the company into account. empresa is captured by reference, so the
    // callback must not outlive this method.
    const auto diaUtilApos = [&empresa](const QDate& dia) {
        auto prorrogado = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ korvo_fin.pkg_financeiro.vencimento_prorrogado(:codigo_empresa, :data) FROM DUAL"));
        prorrogado->paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        prorrogado->paramByName(QStringLiteral("data")).setValue(dia);
        return firstValue(*prorrogado).toDate();
    };
    const QDate limite = LimiteDataEntrega(emissao, dias->asInteger(), tipo, diaUtilApos);
    // The limit is counted from the issue date, not from today, so checking the same order later
    // starts from the same day.
    if (DataEntregaPermitida(entrega->asDateTime().date(), emissao, limite))
        return;
    ui::messageBox(MensagemLimiteDataEntrega(dias->asInteger(), tipo), ui::MsgIcon::Error, ui::MsgButtons::OK);
    Abort();
}

// The date is cleared or opened first, so that the credit refresh runs on the record as the box
// now leaves it.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click()
{
    HabilitaDataEntrega();
    AtualizaCreditoCliente();
}

// Covers the case where AtualizaEstadoTela enabled the editor while the box is unticked: entering
// it disables it again and drops any date.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter()
{
    if (CheckBox1->isChecked())
        return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (emEdicao())
        campo("DATA_ENTREGA")->clear();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit()
{
    AtualizaCreditoCliente();
    DataEntrega_OK = !campo("DATA_ENTREGA")->isNull();
    iniciaPrimeiroItemSeCompleto();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange()
{
    // An order generated from another one changes only its delivery date, saved at once.
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || B_FecharPedido->isEnabled() || !emEdicao())
        return;
    // Saving ends the edit, so the record is put back into edit at once; otherwise the next change
    // of date would stop at the emEdicao test above.
    Grava();
    Altera();
}

// --- enabling an order the taxpayer check blocked ---

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick()
{
    const QString situacao = campo("SITUACAO_SINTEGRA")->asString();
    // F is also the value written further down, so an order that has already been enabled is
    // refused here too.
    if (situacao == QLatin1String("B") || situacao == QLatin1String("H") || situacao == QLatin1String("F")) {
        ui::messageBox(QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ") + txtSituacaoConsultaSefaz->text(),
                       ui::MsgIcon::Warning, ui::MsgButtons::OK);
        return;
    }
    // The right is checked for the user who confirms the enabling, who is also the one recorded.
    const auto temDireito = [](const QString& usuario) {
        // NVL turns an empty right into 0, so only an explicit 1 grants it.
        auto direito = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM KORVO_RH.FUNCIONARIO "
                                                   "WHERE USERNAME = TRIM(:USUARIO)"));
        direito->paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
        return firstValue(*direito).toInt() == 1;
    };
    // Abort must not return: the callers below go straight on after semDireito() without a test of
    // their own.
    const auto semDireito = [] {
        ui::messageBox(QStringLiteral("Usuário sem permissão para Habilitar o Pedido"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        Abort();
    };
    if (!temDireito(UsuarioAtual()))
        semDireito();
    ui::FormPtr<TF_Login_Confirmacao> login(ui::Form::create<TF_Login_Confirmacao>(this));
    login->showModal();
    if (!login->conectou)
        return;
    try {
        // A blank name from the confirmation form falls back to the current user.
        const QString confirmou = login->current_user.trimmed().isEmpty() ? UsuarioAtual() : login->current_user.trimmed();
        if (!temDireito(confirmou))
            semDireito();
        ui::FormPtr<TF_MotivoSintegra> motivo(ui::Form::create<TF_MotivoSintegra>(this));
        motivo->showModal();
        if (motivo->ok) {
            txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            // The record has to be in edit before SITUACAO_SINTEGRA can be written.
            if (!emEdicao())
                Altera();
            campo("SITUACAO_SINTEGRA")->setValue(QStringLiteral("F"));
            QString historico = motivo->Memo1->toPlainText();
            // The insert stores the database session's USER, so a different confirming user is
            // kept in the text of the reason. Case is ignored, so the same name typed in lower
            // case adds nothing.
            if (confirmou.compare(UsuarioAtual(), Qt::CaseInsensitive) != 0)
                historico += QStringLiteral(" - Confirmado por: ") + confirmou;
            RegistraOcorrenciaHabilitacao(historico, campo("CODIGO_CLIENTE")->asFloat());
            btnHabilitaPedido->setEnabled(false);
        }
        motivo.reset();
        Grava();
        Altera();
    } catch (...) {
        Abort();
    }
}

// Inserts one row into the customer's occurrences. The key comes from a sequence and the dates and
// user from the database, so only the customer and the text are passed in.
void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaHabilitacao(const QString& motivo, double codigoCliente)
{
    auto ocorrencia = libraryQuery(QStringLiteral(
        "INSERT /*PRG#270*/ INTO KORVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, "
        " TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO) "
        "VALUES (KORVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'O', 0, :HISTORICO, SYSDATE, USER)"));
    ocorrencia->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    ocorrencia->paramByName(QStringLiteral("HISTORICO")).setAsString(motivo);
    ocorrencia->execSQL();
}

// The payment condition is fixed once the order has items.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento()
{
    // Counts in the table rather than in Q_Item_Pedido, so the answer does not depend on that
    // query being open. AtualizaEstadoTela calls this after its general enabling, which would
    // otherwise reopen the field.
    auto itens = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    itens->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    habilitaCampo(DBEdit6, B_CondicaoPagamento, CondicaoPagamentoEditavel(firstValue(*itens).toInt()));
}

// --- the questions the show asks of the order's category and origin ---

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) { return AtivaConsultaSefaz(categoriaPedido); }

bool TF_DigitacaoPedidoDetalhe::VerificaNotaDevolucao()
{
    // The kw:: prefix is needed: inside the class the member's name hides the free function that
    // takes the two values. DBEdit12Exit asks this before it stores the customer's order number.
    return kw::VerificaNotaDevolucao(campo("SEQUENCIAL_PEDIDO_ORIGEM")->value(), campo("NOTA_SAIDA")->value());
}

KW_NS_END
