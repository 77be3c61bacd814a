// The order screen's lifecycle: the preparation each time it is shown (and after each "&Novo"), the
// species check on activation, and the save, leave and close paths.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/EstadoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>

// Brings the order form into a known state for the order in the main dataset, then guards the ways
// out of it. FormShow runs a fixed sequence of helpers: company parameters are read first, the
// connected user's agent next, and the header locks after both, because they test the two. The
// queries for items and customer are opened before the helpers that read their rows. Saving and
// starting a new order run the order's checks before handing over to the base form, so a check
// that raises stops the base action. The flags sair and GravandoPedido tell the checks and field
// exits which of these paths is running.
KW_NS_BEGIN

namespace {

data::Variant parametro(const TF_DigitacaoPedido& lista, const char* nome) { return ParametroVenda(lista, nome); }

// A parameter with no value counts as 0, so the comparisons with 1 below read it as switched off.
int inteiro(const data::Variant& v) { return data::isNull(v) ? 0 : v.toInt(); }

} // namespace

// --- show ---

void TF_DigitacaoPedidoDetalhe::FormShow()
{
    TF_DigitacaoPedido& lista = Lista();
    TF_DetailGrid5::FormShow();
    // The base form calls this back with a flag; GravaObservacoesPedido acts on 0 alone.
    OnCommit = [this](int flag) { GravaObservacoesPedido(flag); };
    preparaGradeEObservacoes();
    ValidaIndiceDolar();
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    // Both flags need the price table to vary by units sold, and the type then picks at most one:
    // "P" sets the first, "I" the second, and another or an empty type leaves both false.
    // aplicaDefaultsCliente sets the same two flags again when a customer brings in a different
    // price table.
    const bool variacao = campo("VARIACAO_UNIDADE_VENDIDA")->asInteger() == 1;
    lista.vExibirQtdeNegociadaMixProduto = variacao && campo("TIPO_QTDE_NEGOCIADA")->asString() == QLatin1String("P");
    lista.vQtdeNegociadaPorItem = variacao && campo("TIPO_QTDE_NEGOCIADA")->asString() == QLatin1String("I");
    // A new order has no customer yet, so its state and the Tab_Exp page are left to
    // carregaDadosCliente.
    if (!inserindo()) {
        auto uf = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ uf FROM KORVO_FIN.CLIENTE WHERE codigo_cliente = :p_codigo_cliente"));
        uf->paramByName(QStringLiteral("p_codigo_cliente")).setValue(campo("CODIGO_CLIENTE")->value());
        vUf_Cliente = firstValue(*uf).toString();
        mostraAba(Tab_Exp, vUf_Cliente == QLatin1String("EX"));
    }
    ConfiguraCategoriaExportacao();
    // Must run before preparaAgenteDoUsuario and preparaAbasEPaineis: both depend on
    // vFiltro_digitacao_pedido, which is read here.
    leParametrosDaTela();
    // Baseline for the customer field: its exit compares the code then present with this one to
    // tell a changed customer from the same one.
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat();
    pnlOrdem->setVisible(lista.vGerarRomaneioPedido == 0);
    modifica_item = false;
    inseriu = false;
    // These header flags start over on each show and become true as fields are filled or checked.
    // PrimeiraPendencia receives them to find the first field still missing, so a flag left over
    // from the previous order would let that field be skipped.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    NotaDevolucao_Ok = true;
    QuantidadePrevista_OK = true;
    // Layout 3 leaves the delivery date pending; with another layout, or none set, the date counts
    // as settled from the start.
    DataEntrega_OK = inteiro(parametro(lista, "LAYOUT_EXPORTACAO_DADOS")) != 3;
    Panel_Secao->setVisible(false);
    preparaClienteELocalEntrega();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    // The query is reopened to pick up this order's number. It has to happen before
    // preparaBotoesItens, which reads the shipped mark from the current item, and before
    // preparaAbasEPaineis, which moves to the first item.
    Q_Item_Pedido->close();
    Q_Item_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_Item_Pedido->open();
    // While sair is true, the customer field's exit skips its loading and defaults, so it must be
    // lowered before the user can type again.
    sair = false;
    // For an existing order, counts the customer's payment species that the order's payment
    // condition permits and keeps only yes or no: a count of 4 gives 1, a count of 0 gives 0. A
    // new order gets its value later, in aplicaDefaultsCliente.
    if (!inserindo()) {
        auto especies = libraryQuery(QStringLiteral(
            "SELECT /*PRG#270*/ COUNT(1) FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE EC WHERE EC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
            "AND KORVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"));
        especies->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
        especies->paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
        especie_pagamento_cliente = firstValue(*especies).toInt() > 0 ? 1 : 0;
    }
    CheckBox1->setChecked(!campo("DATA_ENTREGA")->isNull());
    HabilitaDataEntrega();
    // An order not yet checked keeps the design's text.
    const QString sefaz = campo("DESCRICAO_SITUACAO_SINTEGRA")->asString();
    txtSituacaoConsultaSefaz->setText(sefaz.isEmpty() ? QStringLiteral("CONSULTAR SINTEGRA") : sefaz);
    // Freight: shown only to users who see it, in companies that charge it.
    auto frete = libraryQuery(QStringLiteral(" SELECT /*PRG#270*/ visualiza_frete_pedido FROM KORVO_RH.funcionario WHERE username = USER"));
    // Both sides must be 1. A company that charges freight (1) with a user whose setting is empty
    // (0) still hides the three controls.
    const bool mostraFrete = inteiro(parametro(lista, "UTILIZA_FRETE_PEDIDO")) == 1 && inteiro(firstValue(*frete)) == 1;
    // The casts give the braced list a single element type; with mixed pointer types it would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(chkCobrarFrete), static_cast<QWidget*>(lblValorFrete), static_cast<QWidget*>(edtValorFrete)})
        w->setVisible(mostraFrete);
    preparaBotoesItens();
    preparaAgenteDoUsuario();
    preparaAbasEPaineis();
    v_codigo_pais_empresa = ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    v_total_itens_nota = ValorConfiguracao(QStringLiteral("total_itens_nota")).toDouble();
    // Null and an empty string both mean no return note, and a new order never has one at this
    // point.
    const bool notaDevolucao = !inserindo() && !campo("NOTA_DEVOLUCAO")->isNull() && !campo("NOTA_DEVOLUCAO")->asString().isEmpty();
    pnlNotaDevolucao->setVisible(notaDevolucao);
    NotaDevolucao_Ok = !notaDevolucao;
    PedidoGeradoPorTransferencia(campo("SEQUENCIAL_PEDIDO")->asFloat());
    if (v_gerado_automatico_ordem_transferencia)
        BloqueiaPedidoTransferencia();
    AtualizaBotaoFechar();
    auto liberaPreco = libraryQuery(QStringLiteral("SELECT /*PRG#270*/ NVL(PERMITE_LIBERAR_PRECO_VENDA,0) FROM KORVO_RH.FUNCIONARIO WHERE USERNAME = USER"));
    vPERMITE_LIBERAR_PRECO_VENDA = inteiro(firstValue(*liberaPreco)) == 1;
    // The button depends on the caption of B_FecharPedido, so AtualizaBotaoFechar has to run
    // first. The comparison includes the "&" accelerator: rewording that caption would leave this
    // button disabled. An order with an origin order, or a screen without the price release,
    // disables it too.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QLatin1String("&Fechar") && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() &&
                                     LiberacaoPreco != nullptr && handler(btnLiberarPrecoVenda, QStringLiteral("OnClick")));
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    ValidaPrecoMinimoItens();
    const bool rede = campo("DISTRIBUICAO_REDE")->asInteger() == 1;
    ckbDistribuicaoRede->setChecked(rede);
    // Setting the check from code does not count as a click in Qt, so the click handler is run by
    // hand, after the box already holds the order's value.
    fire(ckbDistribuicaoRede, QStringLiteral("OnClick"));
    mostraAba(tabDistribuicaoRede, rede);
    AtualizaEstadoTela();
    atualizaCorSituacaoPedido();
    CarregaModalidadeFrete();
    chkCobrarFrete->setLayoutDirection(Qt::LeftToRight);
    dblkModalidadeFrete->setKeyValue(campo("CODIGO_MODALIDADE_FRETE")->value());
    // Runs the handler that a choice from the list would run, once the order's freight type is in
    // the control.
    fire(dblkModalidadeFrete, QStringLiteral("OnCloseUp"));
    AjustaPaineis();
    preparaSolicitacaoCredito();
    if (inteiro(parametro(lista, "BUSCA_ESPECIE_COBRANCA_VENDA")) == 1)
        habilitaCampo(DBEdit11, B_EspeciePagamento, false);
    // Comes after the general locks, so that an order recognised as a return keeps DBEdit12 open
    // for typing.
    if (VerificaNotaDevolucao()) {
        DBEdit12->setReadOnly(false);
        DBEdit12->setEnabled(true);
    }
    if (abaVisivel(Tab_LocalEntrega))
        ativaAba(PageControl1, Tab_LocalEntrega);
    // The last activation wins: the product page is the one the user sees, even when the delivery
    // page was activated just before.
    ativaAba(PageControl1, Tab_Produto);
    pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->asString() == QLatin1String("CT"));
    AjustaPainelSituacao();
    vValidarCotaEstoqueComercial = campo("UTILIZA_COTA_ESTOQUE")->asInteger() == 1;
    ativaAba(PgC_LocalEntrega, TabLocal);
    // Hidden first and shown again only for a redelivery whose history has rows, so a page left
    // visible by the previous order cannot remain.
    mostraAba(TabHistoricoReentrega, false);
    if (campo("REENTREGA")->asInteger() == 1) {
        Q_HistoricoReentrega->close();
        Q_HistoricoReentrega->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
        Q_HistoricoReentrega->open();
        if (!Q_HistoricoReentrega->isEmpty()) {
            mostraAba(TabHistoricoReentrega, true);
            grdHistoricoReentrega->setEnabled(true);
        }
    }
}

// The item grid's price-table columns and the observation groups.
void TF_DigitacaoPedidoDetalhe::preparaGradeEObservacoes()
{
    TF_DigitacaoPedido& lista = Lista();
    const bool multiTabela = ValorConfiguracao(QStringLiteral("MULTI_TABELA_APP_PEDIDO")).toInt() == 1;
    // Table number and description appear per item only when the configuration lets one order mix
    // price tables.
    cxGridItens->setColumnVisible(QStringLiteral("NUMERO_TABELA"), multiTabela);
    cxGridItens->setColumnVisible(QStringLiteral("DESCRICAO_TABELA"), multiTabela);
    // The designed widths fit the grid; optional columns scroll it rather than squeeze the description.
    cxGridItens->setColumnsAutoWidth(false);
    // The count of items and the minimum price matter to a table that prices by the units sold.
    const bool porUnidadeVendida = campo("VARIACAO_UNIDADE_VENDIDA")->asFloat() > 0;
    for (const char* coluna : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        cxGridItens->setColumnVisible(QLatin1String(coluna), porUnidadeVendida);
    reabreObservacoes();
    const int corpo = inteiro(parametro(lista, "PED_EXIBIR_OBS_CORPO"));
    const int faturamento = inteiro(parametro(lista, "PED_EXIBIR_OBS_FATURAMENTO"));
    // Here a nonzero value switches the cuts on, while the observation groups below ask for
    // exactly 1. The two buttons and their two menu actions follow the same flag and should be
    // kept in step.
    const bool corte = inteiro(parametro(lista, "CORTE_AUTOMATICO_PEDIDO")) != 0;
    for (QWidget* b : {static_cast<QWidget*>(btnListaCortesProdutos), static_cast<QWidget*>(btnCortarProdutoPedido)}) {
        b->setVisible(corte);
        b->setEnabled(corte);
    }
    for (QAction* item : {ListaCortesProdutos1, CortarProduto1}) {
        item->setVisible(corte);
        item->setEnabled(corte);
    }
    gbObsCorpoNota->setVisible(corpo == 1);
    gbObsFaturamento->setVisible(faturamento == 1);
    // The width is worked out from the panel's current width and the two display parameters, then
    // fixed on the four groups alike, including one that is hidden.
    const int largura = LarguraGrupoObservacao(pnObervacao->width(), corpo, faturamento);
    for (QGroupBox* g : {gbObsPedido, gbObsCorpoNota, gbObsExpedicao, gbObsFaturamento})
        g->setFixedWidth(largura);
}

void TF_DigitacaoPedidoDetalhe::reabreObservacoes()
{
    // Reloads the observations of the current order and leaves the dataset in edit state, so that
    // typing goes straight into it. GravaObservacoesPedido relies on this: it posts only a dataset
    // that is being edited.
    data::Query& obs = *Lista().Q_Observacoes;
    obs.close();
    obs.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    obs.open();
    if (!obs.isEditing())
        obs.edit();
}

// The company's sales filters and the screen's configuration values.
void TF_DigitacaoPedidoDetalhe::leParametrosDaTela()
{
    TF_DigitacaoPedido& lista = Lista();
    const data::Variant empresa = campo("CODIGO_EMPRESA")->value();
    // Reads a column of the sales parameters for the order's own company. The lambda holds empresa
    // by reference, so it must not outlive this method.
    const auto parametroVenda = [&empresa](const char* coluna) {
        return BuscaValorCampo(QStringLiteral("KORVO_VEN.PARAMETROS"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_EMPRESA"), empresa);
    };
    vFiltroCategoriaVenda = inteiro(parametroVenda("FILTRO_CATEGORIA_PEDIDO"));
    // This filter steers much of the screen. "E" shows the sales team panel, fills the team from
    // the agent and can lock the agent field; "R" sends the focus to the agent field when a new
    // order starts.
    vFiltro_digitacao_pedido = parametroVenda("FILTRO_DIGITACAO_PEDIDO").toString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    focusControl(Panel_EquipeVenda->isVisible() ? static_cast<QWidget*>(dbEquipeVenda) : DBEdit1);
    limite_itens_pedido = ValorConfiguracao(QStringLiteral("limite_itens_pedido")).toInt();
    pnlNumeroReservado->setVisible(false);
    vUtilizaLimiteCreditoRpl = parametro(lista, "UTILIZA_LIMITE_CREDITO_RPL");
}

// Category lock, the customer's data of an existing order and the delivery place.
void TF_DigitacaoPedidoDetalhe::preparaClienteELocalEntrega()
{
    // An existing order already has a customer, so its row is opened here. abreClienteDoPedido
    // must come before rotuloLimiteCliente, which reads the limit type from that row.
    if (!inserindo()) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->asInteger();
        UsaNumeracaoReservada();
        abreClienteDoPedido();
        rotuloLimiteCliente();
        ExibeCreditoRede();
    } else {
        mostraAba(TabSheet1, false);
        mostraAba(tabRemessaContaOrdem, false);
    }
    carregaLocalEntrega();
}

void TF_DigitacaoPedidoDetalhe::carregaLocalEntrega()
{
    // Serves both the show and the loading of a customer. Without a delivery place the query gets
    // LOCAL_ENTREGA 0 and the main address box is ticked; with one it gets 1 and the box for
    // another address is ticked.
    const bool semLocal = campo("SEQUENCIAL_LOCAL_ENTREGA")->isNull();
    Q_LocalEntrega->close();
    Q_LocalEntrega->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    Q_LocalEntrega->paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setAsFloat(0);
    Q_LocalEntrega->paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsFloat(semLocal ? 0 : 1);
    Q_LocalEntrega->open();
    QCheckBox* marcada = semLocal ? check_enderecoprincipal : check_outro;
    marcada->setChecked(true);
    // The handler is run by hand because ticking the box from code raises no click.
    fire(marcada, QStringLiteral("OnClick"));
    const bool temLinha = !Q_LocalEntrega->isEmpty();
    if (temLinha)
        Q_LocalEntrega->first();
    // With no row each label receives an empty text, which wipes the address of the customer shown
    // before.
    const auto texto = [this, temLinha](const char* nome) {
        return temLinha ? Q_LocalEntrega->fieldByName(QString::fromLatin1(nome))->asString() : QString();
    };
    lb_bairro_local_entrega->setText(texto("BAIRRO_LOCAL_ENTREGA"));
    lb_cidade_local_entrega->setText(texto("CIDADE_LOCAL_ENTREGA"));
    lb_cep_local_entrega->setText(texto("CEP_LOCAL_ENTREGA"));
    lb_uf_local_entrega->setText(texto("UF_LOCAL_ENTREGA"));
}

// The item buttons when invoices are computed by "METODO_C" (otherwise they stay as they are).
void TF_DigitacaoPedidoDetalhe::preparaBotoesItens()
{
    if (ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() != QLatin1String("METODO_C"))
        return;
    // The inputs are gathered into a plain structure so that RegraBotoesItens can decide without
    // touching a widget.
    DadosBotoesItens dados;
    dados.formaFaturamento = ValorConfiguracao(QStringLiteral("forma_faturamento")).toString();
    dados.condicao = campo("CONDICAO_PEDIDO")->asString();
    dados.refaturado = campo("PEDIDO_REFATURADO")->asInteger() == 1;
    dados.comLacre = !campo("NUMERO_LACRE")->asString().isEmpty();
    dados.modoEmbarque = campo("MODO_EMBARQUE")->asFloat();
    dados.situacaoPed = campo("SITUACAO_PED")->asString();
    // With the query closed or the order without items, expedidoItem keeps the structure's
    // default; otherwise it comes from the query's current row.
    if (Q_Item_Pedido->active() && !Q_Item_Pedido->isEmpty())
        dados.expedidoItem = Q_Item_Pedido->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat();
    const BotoesItens botoes = RegraBotoesItens(dados);
    B_Adiciona->setEnabled(botoes.adiciona);
    B_Exclui->setEnabled(botoes.exclui);
    // B_Altera keeps its present state unless the rule says that it changes.
    if (botoes.alteraMuda)
        B_Altera->setEnabled(botoes.altera);
}

// The agent of the connected user, when the user is an agent.
void TF_DigitacaoPedidoDetalhe::preparaAgenteDoUsuario()
{
    // USER is the database session's own name, so this works only where users connect with their
    // own database accounts. The inner joins mean that an employee without an agent record gives
    // no row.
    auto agente = libraryQuery(QStringLiteral(
        "SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, E.FANTASIA, R.VENDA_PADRAO "
        "  FROM KORVO_FIN.REPRESENTANTE R "
        "  JOIN KORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
        "  JOIN KORVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE "
        " WHERE F.USERNAME = USER"));
    agente->open();
    vRepresentanteDigitando = !agente->isEmpty();
    // Emptied before the early return, so that a type read earlier cannot reach the supervisor and
    // manager test in aplicaTravasDoCabecalho.
    vTipoRepresentante.clear();
    if (!vRepresentanteDigitando) {
        if (inserindo())
            for (const char* nome : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                campo(nome)->clear();
        return;
    }
    const auto valor = [&agente](const char* nome) { return agente->fieldByName(QString::fromLatin1(nome))->value(); };
    vTipoRepresentante = valor("TIPO_AGENTE").toString();
    // For an existing order only the user's flag and type are needed; writing further would
    // replace the agent stored in it.
    if (!inserindo())
        return;
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->setValue(valor("CODIGO_ENTIDADE"));
    campo("CODIGO_REPRESENTANTE")->setValue(valor("CODIGO_REPRESENTANTE"));
    campo("NOME_FANTASIA_REPRESENTANTE")->setValue(valor("FANTASIA"));
    campo("FORMA_PEDIDO")->setValue(valor("VENDA_PADRAO"));
    // A team already in the order is kept. Otherwise it is derived from the agent, and the field's
    // exit handler runs as though the user had typed it.
    if (campo("CODIGO_EQUIPE_VENDA")->asString().isEmpty() && vFiltro_digitacao_pedido == QLatin1String("E")) {
        campo("CODIGO_EQUIPE_VENDA")->setValue(CarregaEquipeVenda(valor("CODIGO_REPRESENTANTE").toDouble()));
        fire(dbEquipeVenda, QStringLiteral("OnExit"));
    }
}

// Pages, panels and the header's locks.
void TF_DigitacaoPedidoDetalhe::preparaAbasEPaineis()
{
    mostraAba(TabFretes, true);
    // Depends on vRepresentanteDigitando and vTipoRepresentante, so preparaAgenteDoUsuario has to
    // be finished by now.
    aplicaTravasDoCabecalho();
    gbRefaturamento->setVisible(false);
    for (QWidget* b : {static_cast<QWidget*>(B_AdicionaItens), static_cast<QWidget*>(b_Composicao)})
        b->setEnabled(false);
    for (QAction* item : {IncluirBoletimOcorrencia1, IncluirComposicao1}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    cxGridItens->setColumnVisible(QStringLiteral("QUANTIDADE_EXPEDIDO"), false);
    // A failure while asking about the tax office lookup only hides its group; letting it through
    // would interrupt the rest of FormShow.
    try {
        gbSituacaoSefaz->setVisible(ativaConsultaSEFAZ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat()));
    } catch (...) {
        gbSituacaoSefaz->setVisible(false);
    }
    AjustaPainelSituacao();
    if (Q_Item_Pedido->active())
        Q_Item_Pedido->first();
}

// The credit-request button follows the company's credit control and the user's permission; it
// acts only while the credit-request screen is there.
void TF_DigitacaoPedidoDetalhe::preparaSolicitacaoCredito()
{
    Q_ValidaBotaoSolicitaCredito->close();
    Q_ValidaBotaoSolicitaCredito->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito->open();
    B_SolicitaCredito->setToolTip(B_SolicitaCredito->isEnabled() ? QStringLiteral("Criar Solicitação de Crédito")
                                                                  : QStringLiteral("Você não possui permissão para Solicitar Crédito!"));
    // A company without a row reads as 0 in both columns, which hides the button and disables it.
    const bool temLinha = !Q_ValidaBotaoSolicitaCredito->isEmpty();
    const auto valor = [this, temLinha](const char* nome) {
        return temLinha ? inteiro(Q_ValidaBotaoSolicitaCredito->fieldByName(QString::fromLatin1(nome))->value()) : 0;
    };
    B_SolicitaCredito->setVisible(valor("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->setEnabled(valor("SOLICITAR_CREDITO") == 1 && static_cast<bool>(ServicosDoPedido().solicitaAlteracaoLimiteCredito) &&
                                  handler(B_SolicitaCredito, QStringLiteral("OnClick")));
}

void TF_DigitacaoPedidoDetalhe::aplicaTravasDoCabecalho()
{
    // An order that came from another one keeps its category locked, and so does one in situation
    // "F". Only an order with neither condition can change it.
    const bool proprio = campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    habilitaCampo(DBEdit3, B_Categoria, campo("SITUACAO")->asString() != QLatin1String("F") && proprio);
    btnHabilitaPedido->setEnabled(campo("SITUACAO_SINTEGRA")->asString() == QLatin1String("N"));
    // The agent and customer of an existing order are fixed; in a new order an agent user in
    // sales-team mode keeps himself as the agent unless he is a supervisor or manager.
    const bool novo = inserindo();
    // Example: in a new order under filter "E", an agent whose type is neither "S" nor "G" finds
    // the agent field locked and the customer field open. With type "S" both are open.
    const bool agenteDoUsuario = vRepresentanteDigitando && vFiltro_digitacao_pedido == QLatin1String("E") && vTipoRepresentante != QLatin1String("S") &&
                                 vTipoRepresentante != QLatin1String("G");
    habilitaCampo(DBEdit1, b_representante, novo && !agenteDoUsuario);
    habilitaCampo(DBEdit4, B_Cliente, novo);
    if (inteiro(parametro(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA")) == 1)
        habilitaCampo(DBEdit11, B_EspeciePagamento, false);
    // The place can be picked only while another address is ticked, and that box itself is
    // disabled as long as the main address is.
    DBLookupComboBox2->setEnabled(check_outro->isChecked());
    B_Local_Entrega->setEnabled(check_outro->isChecked());
    check_outro->setEnabled(!check_enderecoprincipal->isChecked());
    HabilitaDataEntrega();
    B_Altera->setEnabled(true);
    // This can only take a permission away: a button already disabled stays so, whatever the
    // service offers.
    B_SolicitaCredito->setEnabled(B_SolicitaCredito->isEnabled() && static_cast<bool>(ServicosDoPedido().solicitaAlteracaoLimiteCredito));
    btnLiberarPrecoVenda->setEnabled(btnLiberarPrecoVenda->isEnabled() && LiberacaoPreco != nullptr);
}

// --- activation ---

void TF_DigitacaoPedidoDetalhe::FormActivate()
{
    TF_DetailGrid5::FormActivate();
    // Activation can come before there is a list or an open order, so these are tested first;
    // Lista() and campo() are used only after that. A new order or one without a species has
    // nothing to check.
    if (!lista_ || !MainTable || !MainTable->active() || inserindo() || campo("ID_ESPECIE_COBRANCA")->isNull())
        return;
    if (inteiro(parametro(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA")) != 0)
        return;
    const data::Variant especie = campo("ID_ESPECIE_COBRANCA")->value();
    const data::Variant cliente = campo("CODIGO_CLIENTE")->value();
    // The refusal is shown once for the order's species: closing the message activates the screen again.
    const QString recusa = campo("SEQUENCIAL_PEDIDO")->asString() + u'/' + campo("ID_ESPECIE_COBRANCA")->asString();
    if (recusa == especieRecusada_)
        return;
    // Decides which list applies. A customer with species of its own is checked against those
    // alone; one with none falls back to the species allowed to the order's agent.
    auto lista = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ COUNT(1) FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"));
    lista->paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    std::unique_ptr<data::Query> busca;
    if (inteiro(firstValue(*lista)) == 0) {
        busca = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ * FROM KORVO_FIN.ESPECIE_COBRANCA_REPRES "
                                            "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
        busca->paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setValue(campo("CODIGO_REPRESENTANTE")->value());
    } else {
        busca = libraryQuery(QStringLiteral("SELECT /*PRG# 0263*/ * FROM KORVO_FIN.ESPECIE_COBRANCA_CLIENTE "
                                            "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CODIGO_CLIENTE"));
        busca->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    }
    busca->paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setValue(especie);
    busca->open();
    if (!busca->isEmpty()) {
        // Forgetting the refusal lets the message appear again if the order later returns to the
        // refused species.
        especieRecusada_.clear();
        return;
    }
    // Has to be stored before the message opens, because the activation that follows its closing
    // compares against this value. Stored afterwards, the message would keep coming back.
    especieRecusada_ = recusa;
    ui::messageBox(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), ui::MsgIcon::Error, ui::MsgButtons::OK);
    // The field may have been locked by the defaults, so it is opened in both ways before taking
    // the focus; otherwise the user could not correct the species.
    habilitaCampo(DBEdit11, B_EspeciePagamento, true);
    DBEdit11->setReadOnly(false);
    focusControl(DBEdit11);
    Abort();
}

// --- save, leave and close ---

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(int flag)
{
    data::Query& obs = *Lista().Q_Observacoes;
    if (flag == 0 && obs.isEditing())
        obs.post();
}

// An order without a load list may be closed as it is saved; the question is asked only where
// closing exists.
void TF_DigitacaoPedidoDetalhe::perguntaFechamento()
{
    // The conditions are tested from left to right, so an order that is already on a load list, or
    // a screen without the close handler, never shows the question.
    if (campo("SEQUENCIAL_ROMANEIO")->isNull() && handler(B_FecharPedido, QStringLiteral("OnClick")) &&
        ui::messageBox(QStringLiteral("Fechar o pedido?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes) {
        GeraSuperLinkCartao();
        ValidaFechamentoPedido();
    }
}

// Runs the three checks, then offers to close the order, and only then lets the base form save. A
// check that raises prevents both the question and the save.
void TF_DigitacaoPedidoDetalhe::B_GravaClick()
{
    GravandoPedido = true;
    // The guard lowers the flag on each way out, including when a check raises; otherwise the
    // screen would go on believing that a save is running.
    const auto fim = qScopeGuard([this] { GravandoPedido = false; });
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    perguntaFechamento();
    TF_DetailGrid5::B_GravaClick();
}

// Puts the order on screen through the same checks as a save before the base form starts the next
// one. The agent and customer fields are opened first, since an existing order had them locked.
void TF_DigitacaoPedidoDetalhe::B_NovoClick()
{
    TF_DigitacaoPedido& lista = Lista();
    habilitaCampo(DBEdit1, b_representante, true);
    habilitaCampo(DBEdit4, B_Cliente, true);
    GravandoPedido = true;
    const auto fim = qScopeGuard([this] { GravandoPedido = false; });
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    lista.altera = false;
    focusControl(vFiltro_digitacao_pedido == QLatin1String("R") ? static_cast<QWidget*>(DBEdit1) : dbEquipeVenda);
    AtualizaBotaoFechar();
    ValidaFecharAutomatico();
    perguntaFechamento();
    TF_DetailGrid5::B_NovoClick();
    // Set only once the base form has returned, so a refused check leaves lista.novo as it was.
    lista.novo = true;
    lista.altera = false;
    // The next order may be for the same customer, and its credit history must be refreshed again.
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick()
{
    GravandoPedido = false;
    // Raised before the base form acts, so that a customer field losing the focus on the way out
    // does not load or fill defaults.
    sair = true;
    TF_DetailGrid5::B_SairClick();
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(QObject*, bool& CanClose)
{
    sair = true;
    GravandoPedido = true;
    // A refusal inside a check raises and keeps the screen open.
    if (campo("FECHADO")->asInteger() != 1) {
        ValidaPedidoMinimo();
        ValidaPedidoCliente();
    }
    CanClose = permiteFechar;
}

void TF_DigitacaoPedidoDetalhe::FormClose(QObject* sender, int& action)
{
    // exibeMensagem decides whether the base form's own closing step runs at all; FormShow sets it
    // to true on each show.
    if (exibeMensagem)
        TF_DetailGrid5::FormClose(sender, action);
    ValidaFecharAutomatico();
    sair = true;
    habilitaCampo(DBEdit1, b_representante, true);
    habilitaCampo(DBEdit4, B_Cliente, true);
}

KW_NS_END
