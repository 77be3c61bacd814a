// The order screen's items: opening the item query, the item buttons that open the item screen
// through the record protocol, a new row's defaults, deleting an item with what hangs on it, the
// button states on every move, the grid's colours and hint, the forecast quantity of a product mix
// and the product cuts.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/ItemPedidoRegras.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridCellStyle.h"
#include "platform/grid/GridView.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>

// Keeps the order's item grid, its buttons and the order record in step while items are added,
// changed, deleted or cut. The item buttons go through comTelaDeItem, which opens the item screen,
// runs one action on Q_Item_Pedido and reopens the items at the end. The query's own events fill
// new rows, remove dependent rows and work out the button states. comandoItem_ holds the button
// update back while a command runs, and itemExcluido_ carries the value of a deleted item from the
// delete event back to the button, which corrects the order's total.
KW_NS_BEGIN

extern double IndiceMoedaTabela;

namespace {

const QString kHintNumeroItens = QStringLiteral("Base de calculo para variação de preços por unidade vendida");

bool paisComMoedaEstrangeira()
{
    // True just for country 5860 and a table whose currency index equals the configured foreign
    // currency. The index is a global that Q_Item_PedidoBeforeOpen sets to 0 for other countries.
    return ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860
           && ValorConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == IndiceMoedaTabela;
}

} // namespace

bool TF_DigitacaoPedidoDetalhe::mixProduto() const { return Lista().vExibirQtdeNegociadaMixProduto; }

// --- opening the items ---

void TF_DigitacaoPedidoDetalhe::reabreItens()
{
    // The query is closed before the parameter changes, so the open reads the rows of the current
    // order from the database again. Its open events then redo the formats, the minimum prices
    // and, for an empty list, the buttons.
    Q_Item_Pedido->close();
    Q_Item_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_Item_Pedido->open();
}

void TF_DigitacaoPedidoDetalhe::reabrePeso()
{
    Q_Peso->close();
    Q_Peso->paramByName(QStringLiteral("sequencial_pedido")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_Peso->open();
}

void TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen()
{
    // The format belongs to the field of the open query, so it is applied after the open; a result
    // without the column is skipped.
    if (data::Field* f = Q_Peso->findField(QStringLiteral("PESO_BRUTO")))
        f->setDisplayFormat(QStringLiteral("#,###,###,##0.000"));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen()
{
    // The index of the table's currency matters only to a company of country 5860.
    if (ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860)
        IndiceMoedaTabela = 0;
    else
        Q_Item_Pedido->paramByName(QStringLiteral("V_INDICE_DOLAR")).setAsFloat(IndiceMoedaTabela);
    // The query is reopened after each item command, but the grid's callbacks need to be attached
    // once; the flag keeps later opens from setting them again.
    if (!gradeItensPreparada_) {
        gradeItensPreparada_ = true;
        cxGridItens->setCustomDrawCell([this](const grid::GridCell& cell, grid::GridCellStyle& style) { desenhaCelulaItem(cell, style); });
        cxGridItens->setCellText([this](const grid::GridCell& cell, QString& texto) { textoCelulaItem(cell, texto); });
        // The hint is given for the cells of one column; others get an empty text.
        cxGridItens->setCellHint([](const grid::GridCell& cell) {
            return cell.column && cell.column->fieldName == QLatin1String("QUANTIDADE_ITEM_FATOR") ? kHintNumeroItens : QString();
        });
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen()
{
    // Looks the field up by name and skips a missing one, so the list of formats does not have to
    // match the query's columns exactly.
    const auto formato = [this](const char* nome, const QString& f) {
        if (data::Field* campoItem = Q_Item_Pedido->findField(QString::fromLatin1(nome)))
            campoItem->setDisplayFormat(f);
    };
    formato("DESCONTO", QStringLiteral("#,###,###,##0.00"));
    for (const char* nome : {"VALOR_UNITARIO", "VALOR_UNITARIO_FATURAMENTO"})
        formato(nome, QStringLiteral("###,##0.0000"));
    for (const char* nome : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"})
        formato(nome, QStringLiteral("###,##0.00"));
    for (const char* nome : {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(nome, QStringLiteral("###,###0.000"));
    formato("QUANTIDADE_ITEM", QStringLiteral("###,##0.#"));
    // The result is kept in a member because textoCelulaItem needs the same answer for each total
    // it paints and would otherwise have to read the configuration again per cell.
    totaisTresDecimais_ = paisComMoedaEstrangeira();
    formato("VALOR_TOTAL", totaisTresDecimais_ ? QStringLiteral("###,###0.000") : QStringLiteral("#,###,###,##0.00"));
    formato("VALOR_TOTAL_GERAL_PEDIDO", totaisTresDecimais_ ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0.00"));
    if (mixProduto())
        atualizaRestanteMix();
    // Minimum prices depend on the rows just read, so they are checked again after the open.
    ValidaPrecoMinimoItens();
    // An empty item list has no move: its buttons are set here.
    if (Q_Item_Pedido->isEmpty())
        Q_Item_PedidoAfterScroll();
}

void TF_DigitacaoPedidoDetalhe::atualizaRestanteMix()
{
    // An inactive or empty item query counts as a total of 0, so the remaining quantity is worked
    // out from the forecast alone.
    const double total = Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty()
                             ? Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat()
                             : 0.0;
    const double restante = RestanteMixProduto(campo("QUANTIDADE_PREVISTA")->asFloat(), total);
    // The record is put into edit and written just when the value is null or differs. Without this
    // test, merely opening the items would turn a viewed order into an edited one.
    if (campo("RESTANTE_MIX_PRODUTO")->isNull() || campo("RESTANTE_MIX_PRODUTO")->asFloat() != restante) {
        if (!emEdicao())
            Lista().MainTable->edit();
        campo("RESTANTE_MIX_PRODUTO")->setAsFloat(restante);
    }
}

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double pedido)
{
    // Counts in the database rather than in the open item query, so it works for an order other
    // than the one on screen and does not move the cursor. Rows not yet written are not counted.
    auto q = libraryQuery(QStringLiteral("select /*PRG#4189*/ count(1) QTD_ITENS from KORVO_VEN.ITEM_PEDIDO where SEQUENCIAL_PEDIDO = :PEDIDO"));
    q->paramByName(QStringLiteral("PEDIDO")).setAsFloat(pedido);
    const data::Variant n = firstValue(*q);
    return data::isNull(n) ? 0 : n.toDouble();
}

// --- the item buttons ---

void TF_DigitacaoPedidoDetalhe::gravaPedidoEVolta(bool seAlteravel)
{
    // Settles the order's pending edits before an item command and leaves the record in edit
    // again. A record that is not being edited is left as it is.
    if (!emEdicao())
        return;
    // With seAlteravel false the edits are saved without a further test. With true they are saved
    // if alterarPedido allows it and are otherwise thrown away by the cancel, so the item screen
    // can still open on an order that may not be changed.
    if (!seAlteravel || alterarPedido())
        Grava();
    else
        Lista().MainTable->cancel();
    // Saving or cancelling can end the edit state, and the caller expects the record to be
    // editable afterwards.
    if (!emEdicao())
        Lista().MainTable->edit();
}

void TF_DigitacaoPedidoDetalhe::comTelaDeItem(QWidget* botao, const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& acao, bool aposEdicao)
{
    // A second click while the item screen is open does nothing.
    const ui::Handler clique = handler(botao, QStringLiteral("OnClick"));
    // The handler is taken off the button and kept in clique; the guard below puts it back, also
    // when the action throws.
    setHandler(botao, QStringLiteral("OnClick"), ui::Handler());
    // While the counter is above 0 Q_Item_PedidoAfterScroll returns at once, so cursor moves made
    // by the item screen do not switch the buttons. A counter rather than a flag lets one command
    // run inside another.
    ++comandoItem_;
    ui::FormPtr<TF_DigitacaoPedidoDetalheProduto> tela(ui::Form::create<TF_DigitacaoPedidoDetalheProduto>(this));
    // The global points to the screen while the action runs; ownership stays with tela.
    F_DigitacaoPedidoDetalheProduto = tela.get();
    // The order inside the guard matters. AposEdicaoItem runs while the item screen still exists,
    // the global pointer is cleared before the screen is destroyed, and the counter goes down
    // before the items are reopened, so that this reopening can set the buttons again.
    const auto fim = qScopeGuard([&] {
        setHandler(botao, QStringLiteral("OnClick"), clique);
        if (aposEdicao)
            AposEdicaoItem();
        F_DigitacaoPedidoDetalheProduto = nullptr;
        tela.reset();
        --comandoItem_;
        reabreItens();
    });
    acao(*tela);
    // Reached when the action returns normally, also when it returned early because its button was
    // disabled. An exception skips this but not the reopening of the items in the guard.
    reabrePeso();
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick()
{
    if (mixProduto()) {
        // The text of the edit is tested, not the field, so a quantity the user has typed but not
        // yet left is already seen here.
        const QString prevista = edtQuantidadePrevista->text().trimmed();
        if (prevista.isEmpty() || prevista == QLatin1String("0")) {
            ui::showMessage(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"), ui::MsgIcon::Information);
            return;
        }
    }
    Visualiza_Descontos();
    comTelaDeItem(
        B_Adiciona,
        [this](TF_DigitacaoPedidoDetalheProduto& tela) {
            // The state is tested after the item screen has been created, because this method can
            // be called directly as well as by a click on an enabled button.
            if (!B_Adiciona->isEnabled())
                return;
            if (emEdicao()) {
                // modifica_item tells the save whether it happens for a new item or for a change;
                // B_AlteraClick sets it to true. It has to be set before gravaPedidoEVolta saves.
                modifica_item = false;
                gravaPedidoEVolta(false);
            }
            // Drops item changes still held in the query, so the new row is not written together
            // with leftovers.
            Q_Item_Pedido->cancelUpdates();
            tela.NovoRegistro(*Q_Item_Pedido);
        },
        true);
    // comTelaDeItem has already reopened the items at this point, so the emptiness test sees
    // whether the new item was really stored.
    travaAgenteECliente();
}

// Agent and customer are fixed once the order has items.
void TF_DigitacaoPedidoDetalhe::travaAgenteECliente()
{
    // An order without items leaves both fields and their search buttons enabled; the first stored
    // item locks them.
    const bool semItens = Q_Item_Pedido->isEmpty();
    habilitaCampo(DBEdit4, B_Cliente, semItens);
    habilitaCampo(DBEdit1, b_representante, semItens);
    // Under the "E" filter with a representative typing, the call above would enable the agent
    // button for an empty order, so it is narrowed again: types S and G keep it, others do not.
    if (semItens && vFiltro_digitacao_pedido == QLatin1String("E") && vRepresentanteDigitando)
        b_representante->setEnabled(vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G"));
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVDblClick() { B_AlteraClick(); }

void TF_DigitacaoPedidoDetalhe::B_AlteraClick()
{
    // Without a current row there is nothing to change, and the item screen is not even created.
    if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty())
        return;
    comTelaDeItem(
        B_Altera,
        [this](TF_DigitacaoPedidoDetalheProduto& tela) {
            // A double-click on the grid calls this method without going through the button, so a
            // disabled button has to be respected here.
            if (!B_Altera->isEnabled())
                return;
            if (emEdicao()) {
                modifica_item = true;
                // Unlike adding, changing passes true: edits on an order that may no longer be
                // altered are cancelled instead of saved.
                gravaPedidoEVolta(true);
            }
            tela.AlteraRegistro(*Q_Item_Pedido);
        },
        true);
}

// The total is corrected just if the delete really went through: itemExcluido_ is emptied first
// and filled by Q_Item_PedidoAfterDelete. An order of 500 that loses an item of 120 goes to 380,
// while a refused delete leaves 500. The closing argument false skips AposEdicaoItem.
void TF_DigitacaoPedidoDetalhe::B_ExcluiClick()
{
    if (!Q_Item_Pedido->active() || Q_Item_Pedido->isEmpty())
        return;
    comTelaDeItem(
        B_Exclui,
        [this](TF_DigitacaoPedidoDetalheProduto& tela) {
            if (!B_Exclui->isEnabled())
                return;
            // The order is saved before the delete starts, so that no save of the order falls
            // inside the delete's transaction.
            gravaPedidoEVolta(false);
            itemExcluido_.reset();
            tela.ExcluiRegistro(*Q_Item_Pedido, true, 0);
            // The delete committed: the order in memory follows what the database holds.
            if (itemExcluido_)
                somaAoTotalDoPedido(-*itemExcluido_);
        },
        false);
}

// --- a new row ---

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert()
{
    // An exception in this event stops the insert before a row exists. A customer blocked at the
    // tax office (situation B) gets no new items.
    if (campo("SITUACAO_SINTEGRA")->asString() == QLatin1String("B"))
        throw std::runtime_error("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
    // The field is tested, not the edit's text, so an insert that does not come from the add
    // button meets the same rule. A quantity of 0 or less is refused.
    if (mixProduto() && campo("QUANTIDADE_PREVISTA")->asFloat() <= 0)
        throw std::runtime_error("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido (Mix de Produtos) "
                                 "e não foi informado a Quantidade Prevista!");
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert()
{
    const auto grava = [this](const char* nome, const data::Variant& valor) {
        if (data::Field* f = Q_Item_Pedido->findField(QString::fromLatin1(nome)))
            f->setValue(valor);
    };
    // The key is drawn from the database sequence when the row is created, so it is known before
    // the item is stored. An insert that is cancelled leaves a gap in the numbers.
    grava("SEQUENCIAL_ITEM_PEDIDO", ProximoSequencial(QStringLiteral("korvo_ven.SQ_ITEM_PEDIDO")));
    grava("SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value());
    grava("TIPO_UNIDADE_MEDIDA", QStringLiteral("U"));
    for (const char* nome : {"DESCONTO", "PRECO_CUSTO", "DESATIVAR_CONTRATO"})
        grava(nome, 0);
    // The conditional covers the whole "or": the mode is B if either the simplified manual
    // dispatch is on or the return-note panel is visible, and L if neither holds.
    grava("MODO_EMBARQUE", Lista().ProcessoSimplificadoExpedicaoManual || pnlNotaDevolucao->isVisible() ? QStringLiteral("B") : QStringLiteral("L"));
    // The row gets 1 just for billing method METODO_J and 0 for the others.
    grava("PERMITE_CARREGAR_PRODUCAO_DIA", ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_J") ? 1 : 0);
    AtualizaCreditoCliente();
}

// --- deleting ---

// The order's total (in the record the screen edits; the database sums its items) grows by v.
void TF_DigitacaoPedidoDetalhe::somaAoTotalDoPedido(double v)
{
    // The field cannot be written outside edit mode, and after a delete the record may no longer
    // be in it.
    if (!emEdicao())
        Lista().MainTable->edit();
    campo("VALOR_TOTAL")->setAsFloat(campo("VALOR_TOTAL")->asFloat() + v);
}

// The item, its export rows and its network-distribution rows go together: everything runs inside
// the delete's transaction (the order is not saved in between, which would commit it halfway), and
// the order record's total follows once the delete committed.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete()
{
    // What is needed after the delete is read now, while the row is still the current one;
    // afterwards the cursor stands on another item or on none.
    old_sequencial_produto = Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->asFloat();
    const data::Variant item = Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
    const double valor = Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
    // The dependent rows go first, since they refer to the item's key. Both statements bind the
    // same parameter name, so one loop serves them.
    for (const QString& sql : {QStringLiteral("delete /*PRG#270*/ from korvo_ven.item_pedido_exportacao where sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO"),
                               QStringLiteral("DELETE /*PRG#270*/ FROM KORVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO")}) {
        auto q = libraryQuery(sql);
        q->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(item);
        q->execSQL();
    }
    // Kept separately from itemExcluido_, because the item itself is not yet deleted and may still
    // be refused.
    valorItemExcluido_ = valor;
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete()
{
    // Changes held in the query's cache are written first and then cleared from it. Without
    // pending changes there is nothing to apply.
    if (Q_Item_Pedido->updatesPending()) {
        Q_Item_Pedido->applyUpdates();
        Q_Item_Pedido->commitUpdates();
    }
    // Reports the finished delete to B_ExcluiClick. An error while applying the updates leaves the
    // method above, so the order's total is then not reduced.
    itemExcluido_ = valorItemExcluido_;
    HabilitaCondicaoPagamento();
    // The flag has to be cleared before the credit update on the next line, so that an earlier run
    // does not stand in for this one.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// --- button states ---

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll()
{
    // While a command has the item screen open, its end sets the buttons.
    if (comandoItem_ > 0 || !lista_ || !Lista().MainTable->active())
        return;
    // The method collects the facts about order and item, and RegraRolagemItem decides on them.
    // The answer has one optional state per control: an absent one leaves that control as it was.
    DadosRolagemItem d;
    d.fechado = campo("FECHADO")->asInteger() == 1;
    d.temOrigem = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    d.calculoFaturamento = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    d.formaFaturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();
    d.condicaoPedido = campo("CONDICAO_PEDIDO")->asString();
    d.refaturado = campo("PEDIDO_REFATURADO")->asInteger() == 1;
    d.origem = Lista().origem;
    d.temItens = !Q_Item_Pedido->isEmpty();
    // An empty list has no current row to read, so the shipped value is passed as 0.
    d.expedidoItem = d.temItens ? Q_Item_Pedido->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat() : 0;
    d.comLacre = !campo("NUMERO_LACRE")->asString().isEmpty();
    d.modoEmbarque = campo("MODO_EMBARQUE")->asFloat();
    d.situacaoPed = campo("SITUACAO_PED")->asString();
    d.mixProduto = mixProduto();
    const EstadoBotoesItem e = RegraRolagemItem(d);
    const bool cortes = cortesDisponiveis();
    // The state for the whole panel is applied first, and the states for single buttons follow and
    // override it. Swapping the two would lose the exceptions.
    if (e.painel)
        for (QWidget* b : {static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Altera), static_cast<QWidget*>(B_Exclui)})
            b->setEnabled(*e.painel);
    if (e.painel && cortes)
        for (QWidget* b : {static_cast<QWidget*>(btnListaCortesProdutos), static_cast<QWidget*>(btnCortarProdutoPedido)})
            b->setEnabled(*e.painel);
    if (e.adiciona)
        B_Adiciona->setEnabled(*e.adiciona);
    if (e.altera)
        B_Altera->setEnabled(*e.altera);
    if (e.exclui)
        B_Exclui->setEnabled(*e.exclui);
    // The rule may enable the cut buttons, but they still stay off when the company does not cut
    // products or a dialog is not registered.
    if (e.cortes)
        for (QWidget* b : {static_cast<QWidget*>(btnListaCortesProdutos), static_cast<QWidget*>(btnCortarProdutoPedido)})
            b->setEnabled(*e.cortes && cortes);
    if (e.grade)
        cxGridItens->setEnabled(*e.grade);
    if (e.calcular)
        btnCalcular->setEnabled(*e.calcular);
    // The menu entries copy the final state of the buttons, so this has to stay after all the
    // assignments above.
    Adiciona2->setEnabled(B_Adiciona->isEnabled());
    Modifica2->setEnabled(B_Altera->isEnabled());
    Exclui2->setEnabled(B_Exclui->isEnabled());
    ListaCortesProdutos1->setEnabled(btnListaCortesProdutos->isEnabled());
    CortarProduto1->setEnabled(btnCortarProdutoPedido->isEnabled());
}

// The cut dialogs are reached only when the company cuts products and the dialogs are there.
bool TF_DigitacaoPedidoDetalhe::cortesDisponiveis() const
{
    const data::Variant corte = ParametroVenda(Lista(), "CORTE_AUTOMATICO_PEDIDO");
    // Null and 0 both mean no cutting, and both dialogs must be registered: having just one of
    // them keeps the two buttons disabled.
    return !data::isNull(corte) && corte.toInt() != 0 && ServicosDoPedido().listaCortesProdutos && ServicosDoPedido().cortaProdutoPedido;
}

// --- the grid ---

void TF_DigitacaoPedidoDetalhe::desenhaCelulaItem(const grid::GridCell& cell, grid::GridCellStyle& style)
{
    // The selected row has its own colours and returns at once, so it takes no part in the price
    // comparison below.
    if (cell.selected) {
        style.textColor = Qt::white;
        style.background = QColor(10, 36, 106);
        return;
    }
    const auto texto = [&cell](const char* nome) { return cell.record.text(QString::fromLatin1(nome)); };
    const auto numero = [&cell](const char* nome) {
        const data::Variant v = cell.record.value(QString::fromLatin1(nome));
        return data::isNull(v) ? 0.0 : v.toDouble();
    };
    // The key is converted to a whole number because PrecoMinimoItens is looked up by it; a null
    // key becomes 0.
    const qint64 item = static_cast<qint64>(numero("SEQUENCIAL_ITEM_PEDIDO"));
    // Prices are compared just for users who may release sale prices, and not while a row is being
    // edited, when its price is still changing.
    const bool comparaMinimo = vPERMITE_LIBERAR_PRECO_VENDA && !Q_Item_Pedido->isEditing();
    // The minimum prices are held as text, so the unit price is formatted to four decimals before
    // it is compared. An item without an entry passes an empty text.
    const CorLinhaItem cor = CorItemGrade(texto("ROTULO"), numero("QUANTIDADE"), numero("QUANTIDADE_CORTE"), comparaMinimo,
                                          PrecoMinimoItens.value(item), text::formatFloat(QStringLiteral("###,##0.0000"), numero("VALOR_UNITARIO")));
    style.textColor = cor.fonte == CorFonteItem::Vermelha ? QColor(Qt::red) : cor.fonte == CorFonteItem::Verde ? QColor(Qt::darkGreen) : QColor(Qt::black);
    // The warning panel is switched on during painting by the first row found below its minimum.
    // The visibility test avoids setting it again for each cell, and this method does not hide it.
    if (cor.abaixoDoMinimo && !pnlMensagemGrid->isVisible())
        pnlMensagemGrid->setVisible(true);
}

void TF_DigitacaoPedidoDetalhe::textoCelulaItem(const grid::GridCell& cell, QString& texto)
{
    if (!cell.column)
        return;
    if (cell.column->fieldName == QLatin1String("PRECO_MINIMO")) {
        const data::Variant item = cell.record.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
        // The minimum price is not taken from the record but from the map filled elsewhere; an
        // item without an entry keeps the text the grid already had.
        const auto achado = PrecoMinimoItens.constFind(data::isNull(item) ? 0 : static_cast<qint64>(item.toDouble()));
        if (achado != PrecoMinimoItens.constEnd())
            texto = *achado;
    } else if (totaisTresDecimais_ && cell.column->fieldName == QLatin1String("VALOR_TOTAL")) {
        // Applies just to orders in the foreign currency. A null total is shown as 0 in the same
        // format.
        const data::Variant v = cell.record.value(QStringLiteral("VALOR_TOTAL"));
        texto = text::formatFloat(QStringLiteral("###,###0.000"), data::isNull(v) ? 0.0 : v.toDouble());
    }
}

void TF_DigitacaoPedidoDetalhe::redesenhaGradeItens()
{
    // Asks for a repaint alone: colours and texts are worked out again by the callbacks, without
    // reopening the query or moving the cursor.
    if (auto* vista = cxGridItens->findChild<QAbstractItemView*>())
        vista->viewport()->update();
}

// --- forecast quantity of a product mix ---

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit()
{
    // Besides leaving the field, fechaPedido fires this event for a closing, so it has to work
    // without the focus having moved.
    if (!mixProduto())
        return;
    if (!emEdicao())
        Lista().MainTable->edit();
    // The remaining quantity is recalculated before the add button may be clicked, because that
    // click saves the order.
    atualizaRestanteMix();
    QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->asFloat() > 0;
    // In a new order the forecast quantity is the last thing awaited: once the other header checks
    // have passed and it is above 0, the first item is opened at once. With 0 or an open check the
    // user stays in the header.
    if (inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK &&
        NotaDevolucao_Ok && campo("QUANTIDADE_PREVISTA")->asFloat() > 0)
        B_Adiciona->click();
    ValidaPrecoMinimoItens();
}

// --- product cuts ---

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick()
{
    if (!btnListaCortesProdutos->isEnabled() || !ServicosDoPedido().listaCortesProdutos)
        return;
    // The guard reloads items, weight and credit also when the dialog ends with an exception,
    // since cuts may have been stored before it.
    const auto depois = qScopeGuard([this] {
        reabreItens();
        reabrePeso();
        AtualizaCreditoCliente();
    });
    ServicosDoPedido().listaCortesProdutos(this);
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick()
{
    if (!btnCortarProdutoPedido->isEnabled() || !ServicosDoPedido().cortaProdutoPedido || Q_Item_Pedido->isEmpty())
        return;
    // The check runs before the guard is set up, so a refused cut causes no reloading.
    if (!VerificaItemEmExpedicao(QString(), Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat()))
        return;
    const auto depois = qScopeGuard([this] {
        reabreItens();
        reabrePeso();
        AtualizaCreditoCliente();
    });
    ServicosDoPedido().cortaProdutoPedido(this);
}

bool TF_DigitacaoPedidoDetalhe::VerificaItemEmExpedicao(const QString&, double sequencialItem)
{
    auto q = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ I.EXPEDIDO, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO DESCRICAO,\n"
        "       (SELECT COUNT(1) FROM KORVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE\n"
        "  FROM KORVO_VEN.ITEM_PEDIDO I JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"));
    q->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setAsFloat(sequencialItem);
    q->open();
    // An item that is not found or has no lot rows may be cut. One lot row is enough to refuse:
    // the user is told which product is concerned and the result is false.
    if (q->isEmpty() || q->fieldByName(QStringLiteral("TEM_ITEM_LOTE"))->asFloat() <= 0)
        return true;
    ui::showMessage(QStringLiteral("ATENÇÃO: O produto ") + q->fieldByName(QStringLiteral("DESCRICAO"))->asString() +
                        QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
                    ui::MsgIcon::Information);
    return false;
}

KW_NS_END
