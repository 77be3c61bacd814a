#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/EstadoPedido.h"
#include "orders/ServicosPedido.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QTabWidget>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_DigitacaoPedidoDetalhe(this)
{
    auto* lista = qobject_cast<TF_DigitacaoPedido*>(owner);
    lista_ = lista ? lista : F_DigitacaoPedido.data();
    // The header shows the list's record and observations and the list's company.
    if (lista_) {
        DS_MainTable->setDataSet(lista_->MainTable);
        DS_Observacoes->setDataSet(lista_->Q_Observacoes);
        DsQ_Empresa->setDataSet(lista_->Q_Empresa);
    }
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() = default;

TF_DigitacaoPedido& TF_DigitacaoPedidoDetalhe::Lista() const
{
    if (!lista_)
        throw std::runtime_error("A tela do pedido precisa da lista de pedidos aberta.");
    return *lista_;
}

data::Variant ParametroVenda(const TF_DigitacaoPedido& lista, const char* nome)
{
    const data::Query& q = *lista.Q_Parametros;
    const data::Field* f = q.active() && !q.isEmpty() ? q.findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : data::Variant();
}

data::Field* TF_DigitacaoPedidoDetalhe::campo(const char* nome) const
{
    return Lista().MainTable->fieldByName(QString::fromLatin1(nome));
}

bool TF_DigitacaoPedidoDetalhe::emEdicao() const { return Lista().MainTable->isEditing(); }

bool TF_DigitacaoPedidoDetalhe::inserindo() const { return Lista().MainTable->state() == data::DataSetState::Insert; }

// Pages shown, hidden or made current by the program are no page change of the user's: the page
// control's change handler does not run.
void TF_DigitacaoPedidoDetalhe::mostraAba(QWidget* pagina, bool visivel)
{
    if (auto* abas = ui::nearest<QTabWidget>(pagina->parent())) {
        const QSignalBlocker semMudanca(abas);
        abas->setTabVisible(abas->indexOf(pagina), visivel);
    }
}

void TF_DigitacaoPedidoDetalhe::ativaAba(QTabWidget* abas, QWidget* pagina)
{
    const QSignalBlocker semMudanca(abas);
    abas->setCurrentWidget(pagina);
}

bool TF_DigitacaoPedidoDetalhe::abaVisivel(QWidget* pagina)
{
    const auto* abas = ui::nearest<QTabWidget>(pagina->parent());
    return abas && abas->isTabVisible(abas->indexOf(pagina));
}

// --- creation and destruction ---

void TF_DigitacaoPedidoDetalhe::FormCreate()
{
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate();
    promocional_ate = 0;
    especial_ate = 0;
    financeiro_ate = 0;
    // The price-release list the item side uses lives as long as the screen.
    if (ServicosDoPedido().criaLiberacaoPreco)
        LiberacaoPreco = ServicosDoPedido().criaLiberacaoPreco(this);
    ordenaTabulacao();
    preparaGradeDistribuicao();
    // Pages a new order does not show until its data asks for them.
    mostraAba(tabDistribuicaoRede, false);
    mostraAba(TabHistoricoReentrega, false);
    mostraAba(Tab_Exp, false);
}

void TF_DigitacaoPedidoDetalhe::FormDestroy()
{
    LiberacaoPreco.reset();
}

// The panels dock in design order (the observations before the header, the customer's situation
// first within the header), so the keyboard's order is set here: header, pages, observations, then the
// customer's situation.
void TF_DigitacaoPedidoDetalhe::ordenaTabulacao()
{
    QWidget* anterior = nullptr;
    for (QWidget* area : {static_cast<QWidget*>(Panel_Abaixo_DbEdits), static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(pnObervacao),
                          static_cast<QWidget*>(pnlLateral)}) {
        for (QWidget* controle : area->findChildren<QWidget*>()) {
            if (!(controle->focusPolicy() & Qt::TabFocus) || controle->focusProxy() || controle->window() != this)
                continue;
            if (area != pnlLateral && pnlLateral->isAncestorOf(controle))
                continue;
            if (anterior)
                setTabOrder(anterior, controle);
            anterior = controle;
        }
    }
}

// --- opening from the order list ---

namespace {

using TelaPedido = ui::FormPtr<TF_DigitacaoPedidoDetalhe>;

TelaPedido criaTela(TF_DigitacaoPedido& lista)
{
    TelaPedido tela(ui::Form::create<TF_DigitacaoPedidoDetalhe>(&lista));
    F_DigitacaoPedidoDetalhe = tela.get();
    return tela;
}

// Observations typed into an order that was not saved are dropped with it.
void descartaObservacoes(TF_DigitacaoPedido& lista)
{
    if (lista.Q_Observacoes->isEditing())
        lista.Q_Observacoes->cancel();
}

// After the screen closes the list searches again (without opening an order by itself) and goes
// back to the order that was current.
void pesquisaEVolta(TF_DigitacaoPedido& lista)
{
    lista.VoltaAoPedidoApos([&lista] {
        lista.ChamadaTelaDetalhe = true;
        const auto volta = qScopeGuard([&lista] { lista.ChamadaTelaDetalhe = false; });
        lista.B_LocalizaClick();
    });
}

void novoPedido(TF_DigitacaoPedido& lista)
{
    TelaPedido tela = criaTela(lista);
    lista.novo = true;
    lista.altera = false;
    tela->realiza_consulta = 1;
    tela->btnHabilitaPedido->setEnabled(false);
    tela->NovoRegistro(*lista.MainTable);
    descartaObservacoes(lista);
    pesquisaEVolta(lista);
}

// The user's right to change an order that is on its way out or already approved.
bool podeAbrirParaAlteracao(TF_DigitacaoPedido& lista)
{
    const auto texto = [&lista](const char* nome) { return lista.MainTable->fieldByName(QString::fromLatin1(nome))->asString(); };
    const auto direito = [&lista](const char* nome) {
        const data::Field* f = lista.Q_VerificaPermissao->active() && !lista.Q_VerificaPermissao->isEmpty()
                                   ? lista.Q_VerificaPermissao->findField(QString::fromLatin1(nome))
                                   : nullptr;
        return f && !f->isNull() && f->asInteger() == 1;
    };
    const auto recusa = [&lista](const QString& mensagem) {
        ui::messageBox(mensagem, ui::MsgIcon::Warning, ui::MsgButtons::OK);
        lista.B_Altera->setEnabled(false);
        lista.Altera1->setEnabled(false);
        return false;
    };
    if (texto("CONDICAO_PEDIDO") == QLatin1String("EXPEDIDO") || lista.MainTable->fieldByName(QStringLiteral("MODO_EMBARQUE"))->asFloat() > 0) {
        if (!direito("ALTERAR_PEDIDOS"))
            return recusa(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!"));
        return true;
    }
    if (texto("CATG_NECESSITA_APROVACAO") == QLatin1String("S") && texto("SITUACAO") == QLatin1String("A") &&
        texto("SITUACAO_PED") == QLatin1String("Aprovado") && !direito("ALTERA_PEDIDO_APROVADO"))
        return recusa(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!"));
    return true;
}

void alteraPedido(TF_DigitacaoPedido& lista)
{
    lista.BuscaPermissaoUsuario();
    TelaPedido tela = criaTela(lista);
    tela->realiza_consulta = 1;
    tela->btnHabilitaPedido->setEnabled(false);
    // The rights hold whoever opens the order (the list, the stock query or another caller).
    if (!podeAbrirParaAlteracao(lista))
        return;
    lista.altera = true;
    lista.novo = false;
    tela->AlteraRegistro(*lista.MainTable);
    descartaObservacoes(lista);
    pesquisaEVolta(lista);
}

} // namespace

void RegistraTelaPedido()
{
    TelasDoPedido().novoPedido = novoPedido;
    TelasDoPedido().alteraPedido = alteraPedido;
    RegistraVerificacoesPedido();
    TelasDoPedido().aposGravacao = [](TF_DigitacaoPedido&) {
        if (F_DigitacaoPedidoDetalhe)
            F_DigitacaoPedidoDetalhe->AposGravacaoPedido();
    };
}

KW_NS_END
