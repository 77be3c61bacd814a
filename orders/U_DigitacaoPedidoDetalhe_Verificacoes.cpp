// The order checks before saving, as the order list runs them while this screen is open: what the
// checks read of the list and the screen, and what a refusal does on the screen (its message, the
// control that takes the focus, a silent abort that rolls the save back and keeps the order in edit).
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/VerificacoesPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "services/U_SEFAZ.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

KW_NS_BEGIN

namespace {

// False covers a closed query, an empty one, an absent column and a null value alike; the field is
// looked up only on an open query with a row. Of the values, only a non-zero one grants the
// permission.
bool PermissaoDiferenteDeZero(const data::Query& permissoes, const char* coluna)
{
    const data::Field* f = permissoes.active() && !permissoes.isEmpty() ? permissoes.findField(QString::fromLatin1(coluna)) : nullptr;
    return f && !f->isNull() && f->asInteger() != 0;
}

// A null parameter reads as 0, so a test such as TABELA_PRECO_DESCENTRALIZADA == 1 is false when
// the parameter has no value.
int ParametroInteiro(const TF_DigitacaoPedido& lista, const char* nome)
{
    const data::Variant valor = ParametroVenda(lista, nome);
    return data::isNull(valor) ? 0 : valor.toInt();
}

ui::MsgIcon IconeDe(FormaAviso forma)
{
    switch (forma) {
    case FormaAviso::Erro:
        return ui::MsgIcon::Error;
    case FormaAviso::Informacao:
        return ui::MsgIcon::Information;
    // Both warning forms leave the switch and take the icon returned below it.
    case FormaAviso::Aviso:
    case FormaAviso::CaixaAviso:
        break;
    }
    return ui::MsgIcon::Warning;
}

} // namespace

// Takes the list's and the screen's state at the moment of saving, so the checks work from one
// snapshot. The two limit tests are the exception: they are callbacks holding `this`, so the
// context must not outlive the screen.
ContextoGravacao TF_DigitacaoPedidoDetalhe::contextoGravacao()
{
    TF_DigitacaoPedido& lista = Lista();
    ContextoGravacao c;
    c.filtroDigitacao = lista.filtroDigitacaoPedido();
    c.visualizarPedidos = PermissaoDiferenteDeZero(*lista.Q_VerificaPermissao, "VISUALIZAR_PEDIDOS");
    c.visualizarRegioes = PermissaoDiferenteDeZero(*lista.Q_VerificaPermissao, "VISUALIZAR_REGIOES");
    c.tabelaPrecoDescentralizada = ParametroInteiro(lista, "TABELA_PRECO_DESCENTRALIZADA") == 1;
    c.buscaEspecieCobrancaVenda = ParametroInteiro(lista, "BUSCA_ESPECIE_COBRANCA_VENDA");
    c.layoutExportacaoDados = ParametroInteiro(lista, "LAYOUT_EXPORTACAO_DADOS");
    c.empresaLista = lista.ComboEmpresa->keyValue().toDouble();
    c.origemLista = lista.origem;
    // isHidden reports the panel's own state. isVisible would also be false when a parent is
    // hidden, for instance a tab page that is not in front.
    c.numeroReservadoVisivel = !pnlNumeroReservado->isHidden();
    c.tabelaPrecoHabilitada = B_TabelaPreco->isEnabled();
    c.especiePagamentoCliente = especie_pagamento_cliente;
    c.promocionalAte = promocional_ate;
    c.especialAte = especial_ate;
    c.financeiroAte = financeiro_ate;
    // The delivery place comes from the query's current row and not from the combo's key. With no
    // key chosen or no row, c.localEntrega keeps its initial value.
    if (!data::isNull(DBLookupComboBox2->keyValue()) && Q_LocalEntrega->active() && !Q_LocalEntrega->isEmpty())
        c.localEntrega = Q_LocalEntrega->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->value();
    c.modificaItem = modifica_item;
    c.exportacaoComItens = abaVisivel(Tab_Exp) && Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty();
    c.notaDevolucaoVisivel = !pnlNotaDevolucao->isHidden();
    // Passed as functions, so the limits are worked out when a check calls them and not each time
    // a context is built.
    c.ultrapassouLimiteCredito = [this] { return UltrapassouLimiteCredito(0, false); };
    c.ultrapassouLimitePedido = [this] { return UltrapassouLimitePedido(0); };
    return c;
}

// Returns normally when the save may go on, and leaves through Abort when it is refused. What the
// checks found out about the customer is applied before the refusal is looked at, so the screen
// shows it in both cases.
void TF_DigitacaoPedidoDetalhe::VerificaGravacao()
{
    const ResultadoGravacao resultado = VerificaGravacaoPedido(*Lista().MainTable, contextoGravacao());
    // With no status in the result, the text and the button stay as they were. With one, only 'N'
    // enables the button.
    if (resultado.situacaoSefaz) {
        txtSituacaoConsultaSefaz->setText(TextoSituacaoSefaz(*resultado.situacaoSefaz));
        btnHabilitaPedido->setEnabled(*resultado.situacaoSefaz == QLatin1Char('N'));
    }
    if (resultado.suframaVencido)
        Categoria_OK = false;
    if (!resultado.recusa)
        return;
    const RecusaGravacao& recusa = *resultado.recusa;
    // A refusal without a message skips the box but still moves the focus and aborts.
    if (!recusa.mensagem.isEmpty())
        ui::messageBox(recusa.mensagem, IconeDe(recusa.forma), ui::MsgButtons::OK, recusa.titulo);
    switch (recusa.foco) {
    case FocoRecusa::Nenhum:
        break;
    case FocoRecusa::Categoria:
        focusControl(DBEdit3);
        break;
    case FocoRecusa::EquipeVenda:
        focusControl(dbEquipeVenda);
        break;
    case FocoRecusa::Representante:
        // focusControl tells whether the control took the focus; when it did not, the page control
        // takes it instead.
        if (!focusControl(DBEdit1))
            focusControl(PageControl1);
        break;
    case FocoRecusa::EspecieCobranca:
        // The field is enabled first because a disabled control cannot take the focus.
        habilitaCampo(DBEdit11, nullptr, true);
        focusControl(DBEdit11);
        break;
    case FocoRecusa::Porto:
        // The tab comes to the front first, since a control on a hidden page cannot take the
        // focus.
        ativaAba(PageControl1, Tab_Exp);
        focusControl(DBEdit14);
        break;
    case FocoRecusa::NotaDevolucao:
        focusControl(DBNotaDevolucao);
        break;
    case FocoRecusa::DataEntrega:
        CheckBox1->setChecked(true);
        focusControl(AdrockDBDateTimeEdit1);
        break;
    }
    Abort();
}

namespace {

// The customer's taxpayer situation through the registry form: the list's instance when there is
// one, else one made for the question.
int ConsultaCadastroSefaz(const QString& cnpj, const QString& uf, double empresa, QString& resposta)
{
    // Owns the form made here and stays empty when F_SEFAZ exists, so the shared form is not
    // destroyed. It is declared outside the `if` so that a form made here lives until its XML has
    // been read.
    ui::FormPtr<TF_SEFAZ> propria;
    TF_SEFAZ* sefaz = F_SEFAZ.data();
    if (!sefaz) {
        propria.reset(ui::Form::create<TF_SEFAZ>(F_DigitacaoPedido.data()));
        sefaz = propria.get();
    }
    const int codigo = sefaz->ConsultaCNPJ(cnpj, uf, empresa);
    resposta = sefaz->XMLCadastro.XML;
    return codigo;
}

} // namespace

// The list runs the checks only while an order screen is open: only this screen posts orders with checks.
void RegistraVerificacoesPedido()
{
    // The customer query is registered together with the save check. The open screen is looked up
    // at each call, and the list passed in is ignored because VerificaGravacao reaches it through
    // Lista().
    RegistraConsultaContribuinte(ConsultaCadastroSefaz);
    TelasDoPedido().verificaGravacao = [](TF_DigitacaoPedido&) {
        if (F_DigitacaoPedidoDetalhe)
            F_DigitacaoPedidoDetalhe->VerificaGravacao();
    };
}

KW_NS_END
