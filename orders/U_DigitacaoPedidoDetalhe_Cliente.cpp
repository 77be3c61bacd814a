// The order screen's customer field: entering and leaving it, the customer search (its button and
// F3), loading a customer with its region, defaults and checks, and, in a new order, moving on to the
// first field still missing or to the first item. The rules that need no widget are in
// ClientePedido.h and DefaultsCliente.h.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/CabecalhoPedido.h"
#include "orders/ClientePedido.h"
#include "orders/CondicaoPagamentoPedido.h"
#include "orders/DefaultsCliente.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QLabel>
#include <QScopedValueRollback>

// Turns a typed or searched customer code into a filled order header. DBEdit4Exit is the centre:
// it delegates to carregaCliente, which first finds an agent if the order has none, then checks
// the agent, loads the customer's data and applies the defaults. CarregaCliente may call
// DBEdit4Exit again once it has found the agent, so a counter tells the outer run that the inner
// one did the work. Each refusal that calls Abort leaves the chain at once, keeping what was
// already written. The result travels back as one bool, true only when a new order's header is
// complete.
KW_NS_BEGIN

// --- entering and leaving the field ---

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter()
{
    // Remembered on entry so that the exit can tell a changed customer from one merely passed
    // through.
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat();
}

void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Escape steps back to the agent field, or to its panel when that field cannot take the focus.
    // Zeroing the key consumes it, so nothing further handles it.
    if (key == Qt::Key_Escape) {
        key = 0;
        if (!focusControl(DBEdit1)) focusControl(Panel_AgenteCliente);
        return;
    }
    teclaPesquisa(key, B_Cliente);
}

// Example of the counter: the outer exit takes 1 and, through CarregaCliente, a nested exit takes
// 2. Back in the outer run the counter is 2, not 1, so it stops there and does not click
// B_Adiciona a second time.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit()
{
    // A run of this exit started inside another one (through CarregaCliente) does the whole work:
    // the outer run ends where it called it.
    const int estaSaida = ++saidasCliente_;
    bool cabecalhoCompleto = false;
    {
        // The rollback restores the flag when the block ends, also when Abort leaves it. The block
        // closes before the click on B_Adiciona, so adding an item does not run under the loading
        // flag.
        const QScopedValueRollback carregando(carregandoCliente_, true);
        cabecalhoCompleto = carregaCliente(estaSaida);
    }
    // The first item only for a customer that passed every check: the item's add saves the order,
    // and the order's own checks would refuse it again.
    if (cabecalhoCompleto && saidasCliente_ == estaSaida) B_Adiciona->click();
}

bool TF_DigitacaoPedidoDetalhe::carregaCliente(int estaSaida)
{
    data::Field* entidade = campo("CODIGO_ENTIDADE_CLIENTE");
    // An emptied field clears the customer's code, name and state, but only while the order is
    // being edited, and it never counts as a complete header.
    if (DBEdit4->text().trimmed().isEmpty()) {
        if (emEdicao()) {
            campo("CODIGO_CLIENTE")->clear();
            campo("NOME_CLIENTE")->clear();
            vUf_Cliente.clear();
        }
        return false;
    }
    // Not while the screen is being left: a code that is no customer would be asked for its region.
    if (campo("CODIGO_ENTIDADE_REPRESENTANTE")->isNull() && !entidade->isNull() && registroAlterado() && !sair) {
        CarregaCliente();
        if (saidasCliente_ != estaSaida) return false;
    }
    // Must be set before the two calls below, which compare it with vcodClienteAntigo.
    vcodClienteNovo = entidade->asFloat();
    bool cabecalhoCompleto = false;
    // If CarregaCliente found several agents the agent is still empty, so the loading waits until
    // the user has chosen one.
    if (!campo("CODIGO_ENTIDADE_REPRESENTANTE")->isNull() && !entidade->isNull() && registroAlterado()) {
        verificaRepresentanteDoCliente();
        // Nothing is loaded while the screen is being left, though the agent check above has
        // already run.
        if (!sair) cabecalhoCompleto = carregaDadosCliente();
        AtualizaBotaoFechar();
    }
    Visualiza_Descontos();
    // Example: entering with 100 and leaving with 250 reloads the freight types; leaving with 100
    // again does not.
    if (vcodClienteAntigo != vcodClienteNovo) {
        // A new customer gets its history refreshed, once: the loading above may have done it already.
        if (vEntidadeAtualizacaoLimiteCred != vcodClienteNovo) vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFrete();
    }
    if (!entidade->asString().trimmed().isEmpty()) AtualizaCreditoCliente();
    // Last, so an inactive customer keeps everything loaded above.
    if (Cliente_OK && !ClienteAtivo(campo("CODIGO_CLIENTE")->value())) {
        ui::showMessage(msg::ClienteInativo, ui::MsgIcon::Error);
        Abort();
    }
    return cabecalhoCompleto;
}

void TF_DigitacaoPedidoDetalhe::verificaRepresentanteDoCliente()
{
    // The last argument says whether the customer is unchanged since the field was entered. Some
    // refusals also empty the code, and this is done before the message sends the user back to the
    // field.
    const auto recusa = VerificaClienteDoRepresentante(FiltroDigitacaoPedido(vFiltro_digitacao_pedido), campo("CODIGO_REPRESENTANTE")->value(),
                                                       campo("CODIGO_ENTIDADE_CLIENTE")->value(), campo("SEQUENCIAL_REGIAO_VENDA")->value(),
                                                       vcodClienteAntigo == vcodClienteNovo);
    if (!recusa) return;
    if (recusa->esvaziaCampo) campo("CODIGO_ENTIDADE_CLIENTE")->clear();
    recusaCampo({TipoMensagem::Aviso, recusa->mensagem, true}, DBEdit4);
}

// --- the customer search ---

void TF_DigitacaoPedidoDetalhe::B_ClienteClick()
{
    const PesquisaCliente pesquisa = MontaPesquisaCliente(FiltroDigitacaoPedido(vFiltro_digitacao_pedido), campo("CODIGO_ENTIDADE_REPRESENTANTE")->value(),
                                                          campo("CODIGO_REPRESENTANTE")->value(), campo("SEQUENCIAL_REGIAO_VENDA")->value());
    // The agent's regions have to be in place before the search runs, since its SQL counts on them
    // in this case.
    if (pesquisa.usaRegioesAgente) PreencheRegioesAgente(campo("CODIGO_REPRESENTANTE")->value());
    if (!pesquisaParaCampo(DBEdit4, pesquisa.sql, 1, 2, 3, "CODIGO_ENTIDADE_CLIENTE")) return;
    // The choice has already put the code in the field. Depending on the search, either the full
    // exit runs, as after typing, or only the search for region and agent.
    if (pesquisa.executaSaida)
        DBEdit4Exit();
    else
        CarregaCliente();
}

// --- loading the customer ---

void TF_DigitacaoPedidoDetalhe::abreClienteDoPedido()
{
    // Looks the customer up by the entity code the user types, not by CODIGO_CLIENTE, which is
    // itself filled from this row.
    AbreCliente(*Q_Cliente, campo("CODIGO_ENTIDADE_CLIENTE")->value(), campo("CODIGO_EMPRESA")->value());
}

void TF_DigitacaoPedidoDetalhe::rotuloLimiteCliente()
{
    // Only type "D" means a limit per day; another type, or no customer row, is labelled as a
    // limit per order.
    const bool porDia = !Q_Cliente->isEmpty() && Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() == QLatin1String("D");
    Label20->setText(porDia ? QStringLiteral("Limite p/ Dia") : QStringLiteral("Limite p/ Pedido"));
}

void TF_DigitacaoPedidoDetalhe::leCliente()
{
    abreClienteDoPedido();
    // A code that matches no customer writes empty values, so the code, name and state of the
    // previous customer do not survive.
    const bool temLinha = !Q_Cliente->isEmpty();
    const auto valor = [&](const char* nome) { return temLinha ? Q_Cliente->fieldByName(QString::fromLatin1(nome))->value() : data::Variant(); };
    campo("CODIGO_CLIENTE")->setValue(valor("CODIGO_CLIENTE"));
    campo("NOME_CLIENTE")->setValue(valor("NOME"));
    vUf_Cliente = valor("UF").toString();
}

void TF_DigitacaoPedidoDetalhe::regiaoDoCliente()
{
    // Works from CODIGO_CLIENTE, so leCliente must have filled it. Without a region the message is
    // shown and the work stops, before the order's region fields are touched.
    const std::optional<RegiaoVenda> regiao = RegiaoCliente(campo("CODIGO_CLIENTE")->value());
    if (!regiao) {
        ui::showMessage(msg::ClienteSemRegiao, ui::MsgIcon::Information);
        Abort();
    }
    campo("SEQUENCIAL_REGIAO_VENDA")->setValue(regiao->sequencial);
    campo("REGIAO_VENDA")->setValue(regiao->nome);
}

void TF_DigitacaoPedidoDetalhe::CarregaCliente()
{
    data::Field* entidade = campo("CODIGO_ENTIDADE_CLIENTE");
    if (!entidade->isNull() && registroAlterado() && !sair) leCliente();
    regiaoDoCliente();
    // The agents depend on the region just written by regiaoDoCliente, so the two steps cannot
    // trade places.
    const AgentesCliente agentes = AgentesDoCliente(entidade->value(), campo("SEQUENCIAL_REGIAO_VENDA")->value());
    // The message needs somewhere to put the focus, and a disabled customer field cannot take it.
    if (agentes.quantidade == 0) recusaCampo({TipoMensagem::Aviso, msg::SemRepresentanteParaCliente, true}, DBEdit4->isEnabled() ? static_cast<QWidget*>(DBEdit4) : Panel_AgenteCliente);
    // The only agent serving the customer there becomes the order's; with several the user chooses.
    if (agentes.quantidade == 1) {
        // The agent is written before both exits run. This time DBEdit4Exit finds an agent
        // present, so it goes on to load the customer instead of coming back here.
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->setValue(agentes.entidadeRepresentante);
        call(DBEdit1, QStringLiteral("OnExit"));
        DBEdit4Exit();
    }
}

bool TF_DigitacaoPedidoDetalhe::carregaDadosCliente()
{
    // Emptied so that the defaults choose a species again for this customer, rather than keep the
    // previous one's.
    campo("ID_ESPECIE_COBRANCA")->clear();
    leCliente();
    mostraAba(Tab_Exp, vUf_Cliente == QLatin1String("EX"));
    if (!Q_Cliente->isEmpty()) {
        ExibeCreditoRede();
        rotuloLimiteCliente();
    }
    Visualiza_Descontos();
    // Set before the region and address checks: a customer refused there still counts as informed.
    Cliente_OK = true;
    carregaLocalEntrega();
    // The region is kept only when one is present and the customer is the same. Going from
    // customer 100 to 250 looks the region up again even if the order already had one.
    const bool regiaoMantida = RegiaoInformada(campo("SEQUENCIAL_REGIAO_VENDA")->value()) && vcodClienteAntigo == vcodClienteNovo;
    if (!regiaoMantida) regiaoDoCliente();
    aplicaDefaultsCliente();
    if (!campo("CODIGO_CLIENTE")->isNull()) {
        if (const auto recusa = VerificaEnderecoCliente(campo("CODIGO_ENTIDADE_CLIENTE")->value(), campo("CODIGO_CLIENTE")->value())) {
            ui::showMessage(*recusa, ui::MsgIcon::Warning);
            Abort();
        }
    }
    // Evaluated after the defaults, since they may just have changed the species type.
    pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->asString() == QLatin1String("CT"));
    AjustaPainelSituacao();
    // Tested from left to right, so the focus moves only in a new order whose agent is accepted;
    // in an existing order the user stays where he is.
    return inserindo() && Agente_OK && seguePrimeiraPendencia();
}

bool TF_DigitacaoPedidoDetalhe::seguePrimeiraPendencia()
{
    // The flags go in by position and their order sets which gap is reported first. With none
    // pending the answer is true and the focus stays put; otherwise the false result keeps
    // DBEdit4Exit from adding an item.
    const std::optional<FlagCabecalho> pendente =
        PrimeiraPendencia({Cliente_OK, Secao_OK, Categoria_OK, TabelaPreco_OK, CondicaoPagamento_OK, EspeciePagamento_OK, NotaDevolucao_Ok,
                           DataEntrega_OK, QuantidadePrevista_OK});
    if (!pendente)
        return true;
    QWidget* destino = nullptr;
    switch (*pendente) {
    case FlagCabecalho::Cliente: destino = DBEdit1; break;
    // The section's own field: the customer field would run this exit again on every Tab and never
    // let the clerk reach the section by keyboard.
    case FlagCabecalho::Secao: destino = DBEdit9; break;
    case FlagCabecalho::Categoria: destino = DBEdit9; break;
    case FlagCabecalho::TabelaPreco: destino = DBEdit3; break;
    case FlagCabecalho::CondicaoPagamento: destino = DBEdit5; break;
    case FlagCabecalho::EspeciePagamento: destino = DBEdit6; break;
    case FlagCabecalho::NotaDevolucao: destino = DBEdit11; break;
    case FlagCabecalho::DataEntrega: destino = DBNotaDevolucao; break;
    case FlagCabecalho::QuantidadePrevista: destino = edtQuantidadePrevista; break;
    }
    focusControl(destino);
    return false;
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen()
{
    // A customer with sections shows the section panel and, in a new order, has the price table
    // locked. With 0 sections the panel is hidden and the table opened.
    const int temSecao = Q_Cliente->isEmpty() ? 0 : Q_Cliente->fieldByName(QStringLiteral("TEM_SECAO"))->asInteger();
    if (emEdicao()) {
        Panel_Secao->setVisible(temSecao > 0);
        AjustaPaineis();
        if (inserindo()) habilitaCampo(DBEdit5, B_TabelaPreco, temSecao <= 0);
    }
    // Read outside the editing test, so the purchase order requirement is known for an order that
    // is only being viewed too.
    vExigeInfPedidoCompraXML = Q_Cliente->isEmpty() ? 0 : Q_Cliente->fieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->asInteger();
}

// --- defaults from the customer ---

void TF_DigitacaoPedidoDetalhe::aplicaDefaultsCliente()
{
    // The order of these steps matters: the payment condition is looked up by the price table just
    // written, and the species by the condition just written. Swapped, they would work from the
    // previous customer's values. Each of the four guarded steps acts when its field is empty or
    // the record has changed, and not while leaving.
    TF_DigitacaoPedido& lista = Lista();
    const data::Variant cliente = campo("CODIGO_CLIENTE")->value();
    const data::Variant representante = campo("CODIGO_REPRESENTANTE")->value();

    if ((campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull() || registroAlterado()) && !sair) {
        const CategoriaSugerida categoria = CategoriaCandidata(vFiltroCategoriaVenda, representante, cliente);
        // The rule is told whether the order is new and whether it already has a category, so a
        // suggestion need not replace the present one.
        if (TomaCategoria(categoria, inserindo(), !campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull())) {
            campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(categoria.codigo);
            campo("DESCRICAO_CATEGORIA")->setValue(categoria.descricao);
            call(DBEdit3, QStringLiteral("OnExit"));
        }
        // Judged by what the field holds now, so a category that was already there counts as much
        // as a suggested one.
        Categoria_OK = campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat() != 0;
    }

    // Only a customer without sections is settled here and gets a default price table; for the
    // others Secao_OK and TabelaPreco_OK are left as they were.
    if (!Q_Cliente->isEmpty() && Q_Cliente->fieldByName(QStringLiteral("TEM_SECAO"))->asInteger() == 0) {
        Secao_OK = true;
        if ((campo("NUMERO_TABELA")->isNull() || registroAlterado()) && !sair) {
            const DefaultTabelaPreco padrao =
                TabelaPrecoPadrao(cliente, representante, ParametroVenda(lista, "TABELA_PRECO_DESCENTRALIZADA").toInt() == 1,
                                  lista.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(), !campo("NUMERO_TABELA")->isNull());
            if (padrao.tabela) {
                const TabelaPrecoSugerida& tabela = *padrao.tabela;
                campo("NUMERO_TABELA")->setValue(tabela.numero);
                campo("SEQUENCIAL_TABELA_PRECO")->setValue(tabela.sequencial);
                campo("DESCRICAO_TABELA_PRECO")->setValue(tabela.descricao);
                campo("TIPO_QTDE_NEGOCIADA")->setValue(tabela.tipoQtdeNegociada);
                campo("VARIACAO_UNIDADE_VENDIDA")->setValue(tabela.variacaoUnidadeVendida);
                TabelaPreco_OK = true;
                lista.vExibirQtdeNegociadaMixProduto = ExibeQtdeNegociadaMix(tabela);
                lista.vQtdeNegociadaPorItem = QtdeNegociadaPorItem(tabela);
            }
            // Applies even when no table was found, so the result also decides whether the user
            // may type one.
            habilitaCampo(DBEdit5, B_TabelaPreco, padrao.habilita);
        }
    }

    if ((campo("CODIGO_CONDICAO_PAGAMENTO")->isNull() || registroAlterado()) && !sair) {
        const DefaultCondicao padrao = CondicaoPagamentoPadrao(cliente, campo("NUMERO_TABELA")->value());
        if (padrao.condicao) {
            campo("CODIGO_CONDICAO_PAGAMENTO")->setValue(padrao.condicao->codigo);
            campo("DESCRICAO_CONDICAO_PAGAMENTO")->setValue(padrao.condicao->descricao);
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(padrao.condicao->sequencial);
        }
        // A suggested condition that is not locked is written but not marked as settled here; only
        // the locked one is.
        habilitaCampo(DBEdit6, B_CondicaoPagamento, !padrao.trava);
        if (padrao.trava) CondicaoPagamento_OK = true;
    }

    // Needed twice: to look up the registered species, and further down to decide whether the
    // species field may be opened.
    const bool buscaEspecie = especiePelosParametros();
    if (emEdicao()) especieRegistrada(buscaEspecie);

    if ((campo("ID_ESPECIE_COBRANCA")->isNull() || registroAlterado()) && !sair) {
        especie_pagamento_cliente_padrao = 0;
        const DefaultEspecie padrao = EspeciePorCondicao(cliente, campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(), representante);
        especie_pagamento_cliente = padrao.quantidade;
        especie_pagamento_cliente_padrao = padrao.totalPadrao;
        if (padrao.especie) escreveEspecie(*padrao.especie);
        // A single possible species leaves nothing to choose, so the field is locked and counted
        // as done. With more than one, or none, it opens unless the parameters supply the species.
        if (padrao.unica) {
            habilitaCampo(DBEdit11, B_EspeciePagamento, false);
            EspeciePagamento_OK = true;
        } else {
            habilitaCampo(DBEdit11, B_EspeciePagamento, !buscaEspecie);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::especieRegistrada(bool buscaEspecie)
{
    const EspecieRegistrada registrada = EspecieRegistradaCliente(campo("CODIGO_CLIENTE")->value(), campo("CODIGO_REPRESENTANTE")->value(), buscaEspecie);
    // Three outcomes: none returns at once and leaves the field's lock alone, a single registered
    // species is written and its exit handler run, and the third asks for the default species. The
    // last two go on to lock the field below.
    switch (registrada.acao) {
    case EspecieRegistrada::Nenhuma:
        return;
    case EspecieRegistrada::Unica:
        campo("ID_ESPECIE_COBRANCA")->setValue(registrada.id);
        call(DBEdit11, QStringLiteral("OnExit"));
        break;
    case EspecieRegistrada::PelaBusca: {
        // The customer's own code, where the typed entity code was once taken for it.
        const double id = BuscaEspecieCobrancaPadrao(campo("CODIGO_EMPRESA")->asFloat(), campo("CODIGO_CLIENTE")->asFloat(),
                                                     campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat(), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asFloat(),
                                                     ParametroVenda(Lista(), "ID_ESPECIE_COBRANCA_PADRAO"));
        campo("ID_ESPECIE_COBRANCA")->setValue(id);
        // The descriptions are replaced only when the species can be read; the id has been written
        // either way.
        if (const std::optional<EspecieSugerida> especie = LeEspecieCobranca(id)) {
            campo("DESCRICAO_ESPECIE_COBRANCA")->setValue(especie->descricao);
            campo("DESCR_VALOR_MIN_PARCELA")->setValue(especie->descricaoValorMinimoParcela);
        }
        break;
    }
    }
    DBEdit11->setReadOnly(true);
    B_EspeciePagamento->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::escreveEspecie(const EspecieSugerida& especie)
{
    // Keep these four together: the type decides whether the payment situation panel is shown, and
    // the texts must describe the same species as the id.
    campo("ID_ESPECIE_COBRANCA")->setValue(especie.id);
    campo("DESCRICAO_ESPECIE_COBRANCA")->setValue(especie.descricao);
    campo("TIPO_ESPECIE_COBRANCA")->setValue(especie.tipo);
    campo("DESCR_VALOR_MIN_PARCELA")->setValue(especie.descricaoValorMinimoParcela);
}

KW_NS_END
