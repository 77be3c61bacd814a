// Building a load list: creating or choosing it, adding orders (the selected ones or all), taking
// them off, and moving an order along the truck.
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "framework/C_PesquisaGlobal5.h"
#include "loadlists/DadosRomaneio.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

KW_NS_BEGIN

namespace {

using text::S;

// Shown both when adding and when removing with no row selected, so it has to fit the grids on
// either side.
const QString kSelecione = S("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");

// Writes a key without decimals or exponent. 1234567 comes out as "1234567", where Qt's default
// format for a double would give "1.23457e+06". The result goes into messages, the key lookup in
// remove and the comma-separated clausula_in, so it has to stay plain digits.
QString numero(double valor) { return QString::number(valor, 'f', 0); }

// Reads a field by zero-based row index. Callers starting from the focused record therefore pass
// recNo() - 1, because recNo counts from 1. The field pointer is dereferenced unchecked, so the
// name must be a column of the dataset.
data::Variant campo(const data::DataSet& ds, int linha, const char* nome)
{
    return ds.valueAt(linha, *ds.fieldByName(QString::fromLatin1(nome)));
}

// Both conditions are needed: composition "R" with a QTDE_MARCHANT of 0 is an ordinary order here.
// A null quantity converts to 0 and gives false as well.
bool ehMarchant(const data::DataSet& ds, int linha)
{
    return campo(ds, linha, "COMPOSICAO").toString() == QLatin1String("R") && campo(ds, linha, "QTDE_MARCHANT").toDouble() > 0;
}

// An overdue customer's order approved by the order list's check, with who approved it and when.
struct Aprovado {
    double pedido;
    // Copied from the order list's members right after each check, because the same two members
    // serve every customer checked in the loop.
    QString usuario;
    QDateTime data;
};

} // namespace

// The load list an add puts its orders on: one made by the add (written with the add's other
// writes) or an existing one.
struct TF_AdicionaPedidoRomaneio::Destino {
    // While this is true, numero stays 0 until adiciona inserts the load list inside its action.
    // Code before that point must not use the number.
    bool novo = false;
    double numero = 0;
    // Filled before the clerk chooses, but written only for a new load list. With an existing one
    // these values are ignored.
    NovoRomaneio dados;
};

std::vector<PedidoLote> TF_AdicionaPedidoRomaneio::pedidosDaGrade(ModoAdicao modo) const
{
    std::vector<int> linhas;
    if (modo == ModoAdicao::Todos) {
        const int n = Q_Pedidos->active() ? Q_Pedidos->recordCount() : 0;
        for (int r = 0; r < n; ++r)
            linhas.push_back(r);
    } else {
        linhas = DBGrid1->selectedRows();
    }
    std::vector<PedidoLote> pedidos;
    pedidos.reserve(linhas.size());
    for (int r : linhas)
        pedidos.push_back({campo(*Q_Pedidos, r, "SEQUENCIAL_PEDIDO").toDouble(), campo(*Q_Pedidos, r, "CODIGO_CLIENTE").toDouble(),
                           campo(*Q_Pedidos, r, "CODIGO_EMPRESA").toDouble(), ehMarchant(*Q_Pedidos, r)});
    return pedidos;
}

// Refuses only when the load list is integrated and the user lacks the permission; either one
// missing lets it through. The permission is looked up only for an integrated load list, thanks to
// the short-circuit. The reason is told here, so callers just stop.
bool TF_AdicionaPedidoRomaneio::ValidaRomaneioIntegrado(double numeroRomaneio)
{
    const Roteirizacao r = VerificaRoteirizacao(numeroRomaneio);
    if (!r.integrado || PermiteAlterarRomaneioIntegrado())
        return true;
    ui::messageBox(S("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no ") + r.roteirizador + S("! Verifique!"),
                   ui::MsgIcon::Warning, ui::MsgButtons::OK);
    return false;
}

// Applies the rule of ValidaRomaneioIntegrado without a message, by greying out the six buttons
// that change the load. It also enables them again when the next load list shown is free.
void TF_AdicionaPedidoRomaneio::HabilitaBotoesRomaneioIntegrado(double numeroRomaneio)
{
    const Roteirizacao r = VerificaRoteirizacao(numeroRomaneio);
    const bool livre = !r.integrado || PermiteAlterarRomaneioIntegrado();
    for (QWidget* w : std::initializer_list<QWidget*>{b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        w->setEnabled(livre);
}

// A new load list for the current order, or (for a user who may change orders and declines a new
// one) an existing load list chosen in the choice dialog. False when the user gave up or the
// chosen load list may not take the orders (the reason told).
bool TF_AdicionaPedidoRomaneio::escolheRomaneio(Destino& destino, const PedidoLote& atual)
{
    // These members are reset before any question is asked, so they change even when the clerk
    // then gives up.
    codigo_empresa = static_cast<int>(atual.codigoEmpresa);
    ordem = 1;
    sequencial_romaneio.clear();
    const int linha = Q_Pedidos->recNo() - 1;
    destino.dados.codigoEmpresa = atual.codigoEmpresa;
    // The header of a possible new load list comes from the focused order's row, the same one
    // `atual` was built from. The cursor must not move between the two.
    destino.dados.dataSaida = campo(*Q_Pedidos, linha, "DATA_EMISSAO");
    destino.dados.regiaoVenda = campo(*Q_Pedidos, linha, "SEQUENCIAL_REGIAO_VENDA");
    const QString objetoCusto = ObjetoCustoCategoria(atual.sequencialPedido);
    // An order whose category has no cost object gives a null value here, not an empty string.
    destino.dados.objetoCusto = objetoCusto.isEmpty() ? data::Variant() : data::Variant(objetoCusto);
    destino.dados.modalidadeFrete = ModalidadeFreteRomaneio(campo(*Q_Pedidos, linha, "CODIGO_MODALIDADE_FRETE"), atual.codigoEmpresa);

    TF_DigitacaoPedido& l = lista();
    // The permission query is opened on first use and then reused while it stays active.
    if (!l.Q_VerificaPermissao->active())
        l.BuscaPermissaoUsuario();
    const bool alteraPedidos = l.Q_VerificaPermissao->fieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->asInteger() == 1;
    // A user who may not change orders is not asked at all: the first condition already leads to a
    // new load list. Only a permitted user answering No reaches the choice dialog.
    if (!alteraPedidos || ui::messageBox(S("Deseja gerar um novo romaneio? "), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes) {
        destino.novo = true;
        return true;
    }
    double escolhido = 0;
    {
        const ui::FormPtr<TF_DigitacaoPedidoSelecionaRomaneio> dialogo(ui::Form::create<TF_DigitacaoPedidoSelecionaRomaneio>(this));
        dialogo->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        dialogo->showModal();
        if (dialogo->cancela)
            return false;
        // Taken out before the block ends, because the dialog is destroyed with it.
        escolhido = dialogo->romaneioEscolhido;
    }
    sequencial_romaneio = numero(escolhido);
    existe_romaneio = true;
    if (!ValidaRomaneioIntegrado(escolhido))
        return false;
    // A load list holding a Marchant order takes no further orders, so an existing one is refused
    // here. One already shown gets the matching information through temMarchant in adiciona.
    if (QuantidadeMarchant(escolhido) > 0) {
        ui::messageBox(S(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! "), ui::MsgIcon::Error, ui::MsgButtons::OK);
        return false;
    }
    destino.numero = escolhido;
    return true;
}

void TF_AdicionaPedidoRomaneio::b_AdicionaClick() { adiciona(ModoAdicao::Selecionados); }

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick() { adiciona(ModoAdicao::Todos); }

// Runs in fixed stages: collect the orders, let DecideLote judge them, settle the destination,
// check cost objects, ask about overdue customers, and only then write in a single action. Abort
// leaves by exception, so nothing after it runs. Screen members describing the added batch are
// filled after the action is confirmed, so a failed write does not report orders as added.
void TF_AdicionaPedidoRomaneio::adiciona(ModoAdicao modo)
{
    clausula_in.clear();
    count = 0;
    // Adding all works on a fresh read of the orders, not on rows that may have been on the screen
    // for a while.
    if (modo == ModoAdicao::Todos)
        recarregaPedidos();
    const std::vector<PedidoLote> pedidos = pedidosDaGrade(modo);
    if (pedidos.empty()) {
        if (modo == ModoAdicao::Selecionados)
            ui::messageBox(kSelecione, ui::MsgIcon::Error, ui::MsgButtons::OK);
        Abort();
    }
    // The order the add starts from: the focused one, the first one when adding all.
    if (modo == ModoAdicao::Todos)
        Q_Pedidos->first();
    const int linha = Q_Pedidos->recNo() - 1;
    const PedidoLote atual{campo(*Q_Pedidos, linha, "SEQUENCIAL_PEDIDO").toDouble(), campo(*Q_Pedidos, linha, "CODIGO_CLIENTE").toDouble(),
                           campo(*Q_Pedidos, linha, "CODIGO_EMPRESA").toDouble(), ehMarchant(*Q_Pedidos, linha)};
    // Kept from before the add, because mostraRomaneio later changes what is shown. The loading
    // order and the final cursor position both depend on the earlier state.
    const bool mostrado = romaneioMostrado();
    const bool temMarchant = mostrado && QuantidadeMarchant(numeroRomaneio()) > 0;
    const DecisaoLote decisao = DecideLote(variante_, modo, pedidos, mostrado, temMarchant, atual.marchant,
                                           campo(*Q_Pedidos, linha, "COMPOSICAO").toString() == QLatin1String("R"),
                                           campo(*Q_Pedidos, linha, "QTDE_MARCHANT").toInt());
    // A message does not by itself end the add: an informative one can be followed by the writing.
    // Only `para` stops it. From here on decisao.lote is the batch, not the original `pedidos`.
    if (decisao.mensagem != DecisaoLote::Mensagem::Nenhuma)
        ui::messageBox(decisao.texto, decisao.mensagem == DecisaoLote::Mensagem::Erro ? ui::MsgIcon::Error : ui::MsgIcon::Information,
                       ui::MsgButtons::OK);
    if (decisao.para)
        Abort();

    Destino destino;
    // With a load list on the screen there is no choice to make. The dialog and its checks run
    // only when the right side is free.
    if (mostrado)
        destino.numero = numeroRomaneio();
    else if (!escolheRomaneio(destino, atual))
        Abort();

    std::vector<double> lote;
    for (const PedidoLote& p : decisao.lote)
        lote.push_back(p.sequencialPedido);
    if (variante_ == Variante::Carregamento) {
        // A new load list has no row yet, so its cost object comes from the prepared header; an
        // existing one is looked up. One order with a different cost object stops the whole batch.
        const QString objetoCusto = destino.novo ? destino.dados.objetoCusto.toString() : ObjetoCustoRomaneio(destino.numero);
        if (const std::optional<double> outro = PedidoComOutroObjetoCusto(lote, objetoCusto)) {
            ui::messageBox(S("A categoria do pedido (") + numero(*outro) + S(") não possui o mesmo objeto de custo do romaneio!"), ui::MsgIcon::Error,
                           ui::MsgButtons::OK);
            Abort();
        }
    }

    // Every question is asked before anything is written.
    TF_DigitacaoPedido& l = lista();
    std::vector<Aprovado> aprovados;
    // An order whose check returns false is left out and the others go on. Of five orders with two
    // refused, three are written.
    for (const PedidoLote& p : decisao.lote)
        if (l.validaClienteInadimplenteRomaneio(p.codigoCliente, p.codigoEmpresa))
            aprovados.push_back({p.sequencialPedido, l.usuarioInclusaoRomaneio, l.dataInclusaoRomaneio});

    if (!aprovados.empty()) {
        // The highest loading order already used on the destination. A new load list starts from
        // 0, as it has no orders to follow.
        const int maior = destino.novo ? 0 : MaiorOrdemCarregamento(destino.numero);
        const int antes = mostrado ? Q_Pedido_Romaneio->recordCount() : 0;
        const OrdensLote ordens = OrdensDoLote(variante_, modo, mostrado, existe_romaneio, maior, antes, static_cast<int>(aprovados.size()));
        // Covers the new load list, the links and the renumbering together. An exit before
        // confirma leaves the action unconfirmed, so a load list inserted here is not kept for a
        // batch that failed halfway.
        AcaoRomaneio acao;
        if (destino.novo)
            destino.numero = InsereRomaneio(destino.dados);
        for (std::size_t i = 0; i < aprovados.size(); ++i) {
            const Aprovado& a = aprovados[i];
            // The ordens list runs parallel to `aprovados`, so OrdensDoLote must return one entry
            // per approved order. A false result means another load list already holds the order,
            // and one such order cancels the whole batch.
            if (!VinculaPedido(a.pedido, destino.numero, a.usuario, a.data, ordens.ordens[i], variante_)) {
                ui::messageBox(S("Operação não Permitida! O Pedido (") + numero(a.pedido) + S("), já está em outro Romaneio!"), ui::MsgIcon::Error,
                               ui::MsgButtons::OK);
                Abort();
            }
        }
        sequencial_romaneio = numero(destino.numero);
        if (ordens.renumera)
            renumera(1);
        acao.confirma();
        sequencialPedidosIncluir.clear();
        QStringList numeros;
        for (const Aprovado& a : aprovados) {
            sequencialPedidosIncluir.push_back(a.pedido);
            numeros << numero(a.pedido);
            // Remembers what this screen itself added. fechaComRomaneio takes off only these
            // orders when the clerk declines to send.
            adicionadosAqui_.insert(a.pedido);
        }
        count = static_cast<int>(aprovados.size());
        clausula_in = numeros.join(QLatin1Char(','));
        // The last position reached on the truck: with 4 as the highest before and 3 orders added,
        // it becomes 7.
        ordem_carregamento = maior + count;
    } else if (destino.novo) {
        // Nobody approved: no load list is made for nothing.
        recarregaPedidos();
        return;
    }
    // Also reached when no order was approved for an existing load list, which is then still
    // shown, unchanged.
    recarregaPedidos();
    mostraRomaneio(destino.numero);
    if (mostrado && !existe_romaneio)
        Q_Pedido_Romaneio->last();
    pesoTotal();
}

// Numbers the shown load list from `primeira` on by the orders' ranks on the truck (read inside the
// running action).
void TF_AdicionaPedidoRomaneio::renumera(int primeira)
{
    // Reloaded first so that POSICAO includes the links and removals just made in the running
    // action.
    recarregaRomaneio();
    std::vector<std::pair<double, int>> posicoes;
    for (Q_Pedido_Romaneio->first(); !Q_Pedido_Romaneio->eof(); Q_Pedido_Romaneio->next())
        posicoes.emplace_back(Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat(),
                              Q_Pedido_Romaneio->fieldByName(QStringLiteral("POSICAO"))->asInteger());
    // The positions are collected before the first write, so the dataset is not being walked while
    // its orders are renumbered. POSICAO counts from 1: with `primeira` 1 the third order gets 3,
    // with `primeira` 5 the first gets 5.
    for (const auto& [pedido, posicao] : posicoes)
        GravaOrdemCarregamento(pedido, primeira - 1 + posicao, variante_);
}

std::vector<double> TF_AdicionaPedidoRomaneio::pedidosSelecionadosRomaneio(bool todos) const
{
    std::vector<double> pedidos;
    const int n = Q_Pedido_Romaneio->active() ? Q_Pedido_Romaneio->recordCount() : 0;
    const std::vector<int> selecionadas = DBGrid2->selectedRows();
    for (int r = 0; r < n; ++r) {
        if (!todos && std::find(selecionadas.begin(), selecionadas.end(), r) == selecionadas.end())
            continue;
        // Removing all on the screen with loading order leaves the orders with production batches.
        if (todos && variante_ == Variante::Carregamento && campo(*Q_Pedido_Romaneio, r, "QDTE_EXPEDIDO").toDouble() > 0)
            continue;
        pedidos.push_back(campo(*Q_Pedido_Romaneio, r, "SEQUENCIAL_PEDIDO").toDouble());
    }
    return pedidos;
}

// Takes orders off the shown load list and deletes it when none is left. The invoiced check covers
// the whole list before the first write, so one invoiced order refuses them all. fechaComRomaneio
// passes false because it has already skipped invoiced orders itself.
bool TF_AdicionaPedidoRomaneio::remove(const std::vector<double>& pedidos, bool verificaFaturado)
{
    sequencial_pedido = 0;
    // Read before the orders are detached, so the number is still at hand if the emptied load list
    // has to be deleted.
    const double numeroAtual = numeroRomaneio();
    if (verificaFaturado) {
        for (double pedido : pedidos) {
            // The status is read from the database, not from the grid, so an order invoiced since
            // the screen was loaded is still caught.
            const data::Variant situacao = BuscaValorCampo(QStringLiteral("KORVO_VEN.PEDIDO"), QStringLiteral("SITUACAO"),
                                                           QStringLiteral("SEQUENCIAL_PEDIDO"), numero(pedido));
            if (situacao.toString() == QLatin1String("F")) {
                ui::messageBox(S("Operação não Permitida! O Pedido (") + numero(pedido) + S("), está Faturado!"), ui::MsgIcon::Error,
                               ui::MsgButtons::OK);
                return false;
            }
        }
    }
    bool vazio = false;
    {
        AcaoRomaneio acao;
        DesvinculaPedidos(pedidos, variante_);
        // Reloaded inside the action, because what is left decides between deleting and closing
        // the gaps in the loading order. After taking the second of three orders off, the third
        // moves up to 2.
        recarregaRomaneio();
        vazio = Q_Pedido_Romaneio->isEmpty();
        if (vazio)
            ExcluiRomaneioVazio(numeroAtual, variante_);
        else
            renumera(1);
        acao.confirma();
    }
    // Forgotten only after the confirmation, so a failed removal leaves the record of added orders
    // intact.
    for (double pedido : pedidos)
        adicionadosAqui_.erase(pedido);
    recarregaPedidos();
    if (vazio) {
        limpaLadoRomaneio();
    } else {
        // A second reload is needed: the earlier one ran before renumera wrote the new loading
        // orders.
        recarregaRomaneio();
        pesoTotal();
    }
    return true;
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick()
{
    const std::vector<double> pedidos = pedidosSelecionadosRomaneio(false);
    if (pedidos.empty()) {
        ui::messageBox(kSelecione, ui::MsgIcon::Error, ui::MsgButtons::OK);
        Abort();
    }
    if (!remove(pedidos, true))
        Abort();
}

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick()
{
    DBGrid2->selectAll(true);
    const std::vector<double> pedidos = pedidosSelecionadosRomaneio(true);
    if (!remove(pedidos, true))
        Abort();
    // The side is cleared even when orders with production batches stayed on the load list.
    if (romaneioMostrado())
        limpaLadoRomaneio();
}

// Moves the focused order through a stored procedure. The procedure name is placed in the SQL text
// itself, so it must be a fixed name from the code, as in both callers; the two keys are bound as
// parameters.
void TF_AdicionaPedidoRomaneio::moveOrdem(const char* procedimento)
{
    if (!romaneioMostrado() || Q_Pedido_Romaneio->isEmpty())
        return;
    // The package call alone: the connection's other work is not committed with it.
    auto bloco = libraryQuery(QStringLiteral("BEGIN\nKORVO_VEN.PKG_PEDIDO.%1(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);\nEND;")
                                  .arg(QString::fromLatin1(procedimento)));
    bloco->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
    bloco->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat());
    bloco->execSQL();
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneio::b_SobeClick() { moveOrdem("ADIANTA_ORDEM_CARREGAMENTO"); }

void TF_AdicionaPedidoRomaneio::b_DesceClick() { moveOrdem("RETARDA_ORDEM_CARREGAMENTO"); }

void TF_AdicionaPedidoRomaneio::b_RomaneioClick()
{
    if (!F_PesquisaGlobal5)
        return;
    // Offers only load lists whose usuario_visto is the connected database user and that are not
    // yet sent.
    const data::Variant escolhido =
        F_PesquisaGlobal5->Open(QStringLiteral("SELECT /*PRG# 0231*/ sequencial_romaneio \"Romaneio\", data \"Data\"\n"
                                               "  FROM korvo_ven.romaneio WHERE usuario_visto = USER AND expedido = 0"),
                                1, 1, 1, pgWordSearch, QString());
    if (data::isNull(escolhido))
        return;
    const double numeroEscolhido = escolhido.toDouble();
    // Checked before any member changes, so a refusal leaves the load list shown so far untouched.
    if (!ValidaRomaneioIntegrado(numeroEscolhido))
        Abort();
    if (variante_ == Variante::Carregamento)
        existe_romaneio = true;
    // Orders already on the chosen load list were not put there by this screen, so closing it must
    // not take them off.
    adicionadosAqui_.clear();
    mostraRomaneio(numeroEscolhido);
    HabilitaBotoesRomaneioIntegrado(numeroEscolhido);
}

KW_NS_END
