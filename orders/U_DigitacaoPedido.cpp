/*
 * Runs the order list: it turns the filter panel into the SQL of MainTable, keeps the buttons in
 * step with the focused order and fills new orders with their defaults. FormCreate keeps the SQL
 * texts with their markers, and a search starts again from that text, replaces the markers, sets
 * the parameters and opens the table. MainTableAfterOpen then prepares the item query, whose rows
 * are read when an order is expanded. Other screens are reached through the callbacks of
 * TelasDoPedido(). The flags vSelecao and pedidosNaClausulaIn_ carry state between the dataset
 * events.
 */
#include "orders/U_DigitacaoPedido.h"

#include "orders/PeriodoPedido.h"
#include "orders/PesquisaPedido.h"
#include "orders/SituacaoPedido.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedido> F_DigitacaoPedido;

namespace {

// True just for the value 1. A closed or empty query, a missing field and a null all give false,
// so a right that cannot be read counts as not granted.
bool valorUm(const data::Query& q, const char* campo)
{
    const data::Field* f = q.active() && !q.isEmpty() ? q.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() && f->asInteger() == 1;
}

// Closes first, so that the open reads the rows again instead of keeping those already held.
void reabre(data::Query& q)
{
    q.close();
    q.open();
}

} // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* owner, const QString& design) : TF_EntryGrid5(owner, design), Ui_TF_DigitacaoPedido(this)
{
    // No grid is named for the base's listing: the list prints orders through its print screen.
    montaNiveis();
    // The variable points to the form built last; a second list takes it over from the first.
    F_DigitacaoPedido = this;
}

TF_DigitacaoPedido::~TF_DigitacaoPedido()
{
    // Cleared only while it still points to this form. If a later form has taken the variable
    // over, destroying this one must not wipe that pointer.
    if (F_DigitacaoPedido == this)
        F_DigitacaoPedido = nullptr;
}

// --- creation and show ---

void TF_DigitacaoPedido::FormCreate()
{
    SqlItemPedido = Q_ItemPedido->sql().text();
    // The companies are read before the combo list is refreshed and before Q_Parametros takes its
    // CODIGO_EMPRESA from the current row.
    reabre(*Q_Empresa);
    ComboEmpresa->refreshList();
    ComboEmpresa->setKeyValue(EmpresaAtual());
    // Taken before any search has replaced a marker. B_LocalizaClick goes back to this text, since
    // a replaced marker could not be found a second time.
    MainTableOriginal = MainTable->sql().text();
    // While this is false, MainTableBeforePost and MainTableAfterPost skip the order checks and
    // the steps after saving.
    validarGravacaoPedido = true;
    // Must come before the next line, because valorUm reads the row this call fetches.
    BuscaPermissaoUsuario();
    B_Cancela->setEnabled(valorUm(*Q_VerificaPermissao, "CANCELAR_PEDIDO"));
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametros->open();
    vFiltro_digitacao_pedido = Q_Parametros->fieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->asString();
    // toInt gives 0 for an empty or non-numeric setting, which hides the load button.
    vGerarRomaneioPedido = ValorConfiguracao(QStringLiteral("gerar_romaneio_pedido")).toInt();
    B_Carregamento->setVisible(vGerarRomaneioPedido != 0);
    AtualizaBotoesTelas();
}

void TF_DigitacaoPedido::FormShow()
{
    SqlItemPedido = Q_ItemPedido->sql().text();
    // The origin steers later steps: "CO" sends CONSULTA = 1 in the search, and "BO" marks a new
    // order as coming from a re-invoicing. "CA" does neither.
    origem = QStringLiteral("CA");
    // Both ends of the custom period start on the server's date, so the clock of the workstation
    // plays no part.
    Data->setDate(DataHoraServidor().date());
    DataFinal->setDate(Data->date());
    TF_EntryGrid5::FormShow();
    MainTable->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(ComboEmpresa->keyValue());
    data::Query config;
    config.setDatabaseName(QStringLiteral("Data_Base"));
    config.sql().setText(QStringLiteral(" select /*PRG# 0263*/ controla_numeracao_pedido, calculo_faturamento from korvo.config_korvo"));
    config.open();
    // Without a configuration row both members keep the values they had.
    if (!config.isEmpty()) {
        v_controla_numeracao_pedido = config.fieldByName(QStringLiteral("controla_numeracao_pedido"))->asInteger();
        vCalculoFaturamento = config.fieldByName(QStringLiteral("calculo_faturamento"))->asString();
    }
    // Read again on show, because the next lines take the right to release prices from it.
    reabre(*Q_Funcionario);
    cb_somente_aguardando_liberacao->setChecked(false);
    pnl_aguardando_liberacao_preco->setVisible(valorUm(*Q_Funcionario, "PERMITE_LIBERAR_PRECO_VENDA"));
    ChamadaTelaDetalhe = false;
    try {
        CarregaPreferencias(QStringLiteral("F_DigitacaoPedido"), *gbSituacoes);
    } catch (...) {
        // Restoring the check boxes never fails the show.
    }
    AtualizaBotoesTelas();
}

// --- public routines ---

QString TF_DigitacaoPedido::EqpVenda() const
{
    // Two results mean "no team": "0" when another field is chosen, and an empty text when the
    // team field is chosen but nothing is typed. MainTableAfterInsert tests for both.
    return ComboCampo->currentIndex() == cpEquipeVenda ? Word_Search->text().trimmed() : QStringLiteral("0");
}

QString TF_DigitacaoPedido::RegVenda() const
{
    // Works like EqpVenda for the region. NumeroRegiao turns the text into a number for its
    // callers.
    return ComboCampo->currentIndex() == cpRegiaoVenda ? Word_Search->text().trimmed() : QStringLiteral("0");
}

void TF_DigitacaoPedido::BuscaPermissaoUsuario()
{
    // The rights are read again at a search, on a change of the focused order and on entering a
    // region or team search, so a right changed meanwhile counts without reopening the form.
    Q_VerificaPermissao->close();
    Q_VerificaPermissao->paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    Q_VerificaPermissao->open();
}

void TF_DigitacaoPedido::HabilitaFiltrosPeriodo(bool habilita)
{
    // Disabling has an effect beyond the look: B_LocalizaClick counts
    // cb_somente_aguardando_liberacao as off while it is disabled, even if it is ticked. The ticks
    // themselves are kept and count again once the controls are enabled.
    for (QWidget* filtro : std::initializer_list<QWidget*>{lblPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lblA,
                                                           cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes})
        filtro->setEnabled(habilita);
    for (const SituacaoPedido& s : SituacoesPedido())
        (this->*s.caixa)->setEnabled(habilita);
}

void TF_DigitacaoPedido::verificaTodasSituacoes()
{
    // A situation is listed at most once, so equal sizes mean that all boxes are checked. With one
    // box off the sizes are 7 and 8 and the method leaves cbSituacoes alone; clearing it is the
    // work of cbSituacaoClick.
    if (situacoesMarcadas().size() != SituacoesPedido().size())
        return;
    // Signals are blocked so that setting the box from code cannot start its own handler.
    const QSignalBlocker semClique(cbSituacoes);
    cbSituacoes->setChecked(true);
}

std::vector<QString> TF_DigitacaoPedido::situacoesMarcadas() const
{
    // The texts come out in table order and are those FiltroSituacoes compares with, so both sides
    // must be built from the same table.
    std::vector<QString> marcadas;
    for (const SituacaoPedido& s : SituacoesPedido())
        if ((this->*s.caixa)->isChecked())
            marcadas.push_back(QString::fromUtf8(s.situacao));
    return marcadas;
}

// --- search ---

void TF_DigitacaoPedido::B_LocalizaClick()
{
    // The base's part of the search runs first, also when the values turn out to be refused below.
    TF_EntryGrid5::B_LocalizaClick();
    const int campo = ComboCampo->currentIndex();
    const QString texto = Word_Search->text().trimmed();
    // Built before the list is touched: a value a numeric field cannot take leaves the list as it was.
    std::optional<CondicaoPesquisa> condicao;
    try {
        condicao = MontaCondicaoPesquisa(campo, ComboOperador->currentText(), texto);
        // A typed date that is none ("31/02/2026") is refused, never read as an open bound.
        if (ComboPeriodo->currentIndex() == ppPersonalizado && !PesquisaIgnoraPeriodo(campo, texto))
            for (const ui::DateEdit* d : {Data, DataFinal})
                if (!d->isBlank() && !d->date().isValid())
                    throw PesquisaInvalida(QStringLiteral("'%1' não é uma data válida.").arg(d->text()).toStdString());
    } catch (const PesquisaInvalida& e) {
        // The return comes before MainTable is closed, so after the message the old rows are still
        // on the screen.
        ui::showMessage(QString::fromStdString(e.what()), ui::MsgIcon::Warning, windowTitle());
        return;
    }
    // The table is closed before its SQL is changed, and the text goes back to the one with all
    // its markers.
    MainTable->close();
    MainTable->sql().setText(MainTableOriginal);
    if (condicao)
        SubstituiTextoSQL(*MainTable, condicao->marcador, condicao->condicao);
    // Some searches stand alone and ignore the period. For them neither the date nor the situation
    // marker is replaced; as both are written as SQL comments, they stay in the text without
    // effect.
    const bool sozinha = PesquisaIgnoraPeriodo(campo, texto);
    if (!sozinha) {
        // TIPO_DATA is the index of ComboTipoData: 0 compares the issue date, another value the
        // invoicing date. TRUNC drops the time of day, so an order issued at 18:30 on the last day
        // of the period is still found.
        SubstituiTextoSQL(*MainTable, QStringLiteral("/*FILTRO_DATA*/"),
                          QStringLiteral(" AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) "
                                         "BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)"));
        SubstituiTextoSQL(*MainTable, QStringLiteral("/*FILTRO_SITUACAO*/"), FiltroSituacoes(situacoesMarcadas()));
    }
    // Values are set after the last replacement, because inserted texts bring parameters with
    // them. TIPO_DATA, for one, is set only when the date condition was put in.
    data::Params& p = MainTable->params();
    if (condicao)
        p.byName(kParametroPesquisa).setValue(condicao->valor);
    if (!sozinha) {
        p.byName(QStringLiteral("TIPO_DATA")).setAsInteger(ComboTipoData->currentIndex());
        // The server date is handed over as a function, so CalculaPeriodo can leave the call out
        // for a period that does not need it.
        const LimitesPeriodo periodo =
            CalculaPeriodo(ComboPeriodo->currentIndex(), [] { return DataHoraServidor().date(); }, Data->date(), DataFinal->date());
        p.byName(QStringLiteral("DATA")).setAsDate(periodo.data);
        p.byName(QStringLiteral("DATA_FINAL")).setAsDate(periodo.dataFinal);
    } else {
        // Null bounds, so that no dates of an earlier search stay in the parameters.
        p.byName(QStringLiteral("DATA")).clear();
        p.byName(QStringLiteral("DATA_FINAL")).clear();
    }
    // A ticked but disabled box sends 0, as when the typed search ignores the period and
    // HabilitaFiltrosPeriodo has switched the box off.
    p.byName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        .setAsFloat(cb_somente_aguardando_liberacao->isEnabled() && cb_somente_aguardando_liberacao->isChecked() ? 1 : 0);
    // Fetches the rights that podeCancelar reads after the table is open.
    BuscaPermissaoUsuario();
    p.byName(QStringLiteral("CONSULTA")).setAsFloat(origem == QLatin1String("CO") ? 1 : 0);
    // This parameter and the next stay 0 whatever is typed; a region or team in Word_Search goes
    // to MontaCondicaoPesquisa instead.
    p.byName(QStringLiteral("REGIAO_VENDA")).setAsFloat(0);
    p.byName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsFloat(0);
    p.byName(QStringLiteral("CODIGO_EMPRESA")).setValue(ComboEmpresa->keyValue());
    MainTable->open();
    // The first order the grid shows: its column filters stay over a new search.
    const std::vector<int> visiveis = pedidosVisiveis();
    // The visible rows are counted from 0 and setRecNo from 1. If the filters hide the first two
    // orders, front() is 2 and record 3 becomes current.
    if (visiveis.empty())
        MainTable->first();
    else
        MainTable->setRecNo(visiveis.front() + 1);
    // The test for an empty table comes first, because pedidoCancelado reads the fields of the
    // current row.
    B_Cancela->setEnabled(!MainTable->isEmpty() && !pedidoCancelado() && podeCancelar());
    // Called directly, so the buttons fit the current order even if the grid reports no change of
    // focus. AtualizaBotoesTelas must follow, since it takes the button states over into the menu
    // actions.
    if (!MainTable->isEmpty())
        view_PedidoFocusedRecordChanged();
    AtualizaBotoesTelas();
}

bool TF_DigitacaoPedido::pedidoCancelado() const
{
    const auto texto = [this](const char* campo) { return MainTable->fieldByName(QString::fromLatin1(campo))->asString(); };
    // All three fields must agree. An order with just CONDICAO_PEDIDO = "CANCELADO" does not count
    // as cancelled here, while B_MoverPedidoClick refuses to move it on that field alone.
    return texto("SITUACAO") == QLatin1String("C") && texto("SITUACAO_PEDIDO") == QLatin1String("CA") &&
           texto("CONDICAO_PEDIDO") == QLatin1String("CANCELADO");
}

bool TF_DigitacaoPedido::podeCancelar() const
{
    // Looks at the rights as last fetched and does not query. Callers that need the present state
    // run BuscaPermissaoUsuario first.
    return valorUm(*Q_VerificaPermissao, "CANCELAR_PEDIDO");
}

// --- filter controls ---

void TF_DigitacaoPedido::ComboEmpresaCloseUp()
{
    B_LocalizaClick();
    // The parameters depend on the company, so the row of the company chosen before is dropped and
    // read anew.
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametros->open();
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp()
{
    const bool personalizado = ComboPeriodo->currentIndex() == ppPersonalizado;
    // The panel is shown before the focus moves, because a hidden date field cannot take it. For
    // the fixed periods the focus stays on the combo.
    pnData->setVisible(personalizado);
    focusControl(personalizado ? static_cast<QWidget*>(Data) : ComboPeriodo);
}

void TF_DigitacaoPedido::ComboCampoCloseUp()
{
    // The typed value and the three labels belong to the field chosen before, so they are emptied
    // before the new field's panel appears.
    Word_Search->clear();
    lbCliente->clear();
    lbEquipeVendas->clear();
    lbRegiaoVenda->clear();
    const int campo = ComboCampo->currentIndex();
    // A field has one value, so at most one of the three panels is visible.
    pnPesqCliente->setVisible(campo == cpCliente);
    pnPesqEquipeVendas->setVisible(campo == cpEquipeVenda);
    pnPesqRegiaoVenda->setVisible(campo == cpRegiaoVenda);
    // A value typed for the old field may have switched the filters off; with the text now empty
    // they are given back.
    HabilitaFiltrosPeriodo(true);
    // Each change of field goes back to "=". Were "=" not in the list, findText would give -1 and
    // leave the combo without a choice.
    ComboOperador->setCurrentIndex(ComboOperador->findText(QStringLiteral("=")));
    focusControl(Word_Search);
}

void TF_DigitacaoPedido::Word_SearchChange()
{
    // Runs on each change of the text, so the period and situation controls show beforehand
    // whether the search will use them.
    HabilitaFiltrosPeriodo(!PesquisaIgnoraPeriodo(ComboCampo->currentIndex(), Word_Search->text()));
}

void TF_DigitacaoPedido::Word_SearchEnter()
{
    const int campo = ComboCampo->currentIndex();
    // Leaving the field with a region typed looks at VISUALIZAR_PEDIDOS, so the rights are
    // refreshed on the way in.
    if (campo == cpEquipeVenda || campo == cpRegiaoVenda)
        BuscaPermissaoUsuario();
}

void TF_DigitacaoPedido::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Both Enter keys and Tab start the search, but not on an empty text, so tabbing through the
    // field does not reload the list.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) || Word_Search->text().trimmed().isEmpty())
        return;
    B_LocalizaClick();
    // Opens the order straight away when an exact number finds a single one. With two hits,
    // another operator or ChamadaTelaDetalhe set, the list just stays. Going through click()
    // respects the button: it does nothing while B_Altera is disabled, for example by a contract.
    if (!ChamadaTelaDetalhe && ComboCampo->currentIndex() == cpNumeroPedido && ComboOperador->currentText() == QLatin1String("=") &&
        MainTable->active() && MainTable->recordCount() == 1)
        B_Altera->click();
}

QString TF_DigitacaoPedido::valorPesquisado(const QString& sql)
{
    // Owns the search form only when it is created here, and frees it on return. An existing
    // F_PesquisaGlobal5 is borrowed and must not be deleted, which is why two pointers are kept.
    ui::FormPtr<TF_PesquisaGlobal5> proprio;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        proprio.reset(ui::Form::create<TF_PesquisaGlobal5>(this));
        pesquisa = proprio.get();
    }
    const data::Variant valor = pesquisa->Open(sql, 1, 2, 1, pgWordSearch, QString());
    // Null becomes an empty text, which the three search buttons take as "nothing chosen" and
    // leave Word_Search as it is.
    return data::isNull(valor) ? QString() : valor.toString();
}

void TF_DigitacaoPedido::Word_SearchExit()
{
    // The handler catches the refusal itself, so a value that cannot be used ends in a message
    // when the field is left.
    try {
        preencheRotuloPesquisa();
    } catch (const PesquisaInvalida& e) {
        // Without this the name of the region found before would stay next to the refused value.
        lbRegiaoVenda->clear();
        ui::showMessage(QString::fromStdString(e.what()), ui::MsgIcon::Warning, windowTitle());
    }
}

void TF_DigitacaoPedido::preencheRotuloPesquisa()
{
    const QString texto = Word_Search->text().trimmed();
    switch (ComboCampo->currentIndex()) {
    case cpCliente: {
        // "R" shows the company name, any other value the trade name. btnPesquisaClienteClick and
        // the grid caption in Q_EmpresaAfterOpen follow the same rule and must change together
        // with this one.
        const bool razao = Q_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->asString() == QLatin1String("R");
        lbCliente->setText(texto.isEmpty() ? QString()
                                           : BuscaValorCampo(QStringLiteral("KORVO_FIN.CLIENTE"),
                                                             razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA"),
                                                             QStringLiteral("CODIGO_CLIENTE"), texto)
                                                 .toString());
        break;
    }
    case cpEquipeVenda: {
        // This query only tests whether the database user (USER) belongs to the team. The
        // description comes from the second lookup, so a team that exists but is not the user's
        // gives an empty label.
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("SELECT /*PRG #0263*/ EV.CODIGO_EQUIPE_VENDA FROM KORVO_VEN.EQUIPE_VENDA EV "
                                       "JOIN KORVO_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA "
                                       "WHERE EVU.USERNAME = USER AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"));
        q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsString(texto);
        q.open();
        lbEquipeVendas->setText(q.isEmpty() ? QString()
                                            : BuscaValorCampo(QStringLiteral("KORVO_VEN.EQUIPE_VENDA"), QStringLiteral("DESCRICAO"),
                                                              QStringLiteral("CODIGO_EQUIPE_VENDA"), texto)
                                                  .toString());
        break;
    }
    case cpRegiaoVenda: {
        const data::Field* todas = Q_VerificaPermissao->findField(QStringLiteral("VISUALIZAR_PEDIDOS"));
        // Users who may see all orders get the name straight from the region table. The others go
        // on to the query below, which joins REGIAO_USUARIO. A missing field or an empty rights
        // row also leads to the restricted query.
        if (todas && !Q_VerificaPermissao->isEmpty() && todas->asInteger() != 0) {
            lbRegiaoVenda->setText(BuscaValorCampo(QStringLiteral("KORVO_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                                   QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), texto)
                                       .toString());
            break;
        }
        // Cleared first, so an empty text, an unknown region and one not assigned to the user all
        // end with an empty label.
        lbRegiaoVenda->clear();
        if (texto.isEmpty())
            break;
        data::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("SELECT /*PRG #0263*/ RV.NOME FROM KORVO_FIN.REGIAO_VENDA RV "
                                       "JOIN KORVO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA "
                                       "WHERE RU.USUARIO = USER AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO"));
        // RegVenda gives the typed text here, because this case runs only while the region field
        // is chosen.
        q.paramByName(QStringLiteral("REGIAO")).setAsInteger(NumeroRegiao(RegVenda()));
        q.open();
        if (!q.isEmpty())
            lbRegiaoVenda->setText(q.fieldByName(QStringLiteral("NOME"))->asString());
        break;
    }
    default:
        break;
    }
}

void TF_DigitacaoPedido::btnPesquisaClienteClick()
{
    const bool razao = Q_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->asString() == QLatin1String("R");
    const QString valor = valorPesquisado(QStringLiteral("SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", ") +
                                          (razao ? QStringLiteral(" C.RAZAO_SOCIAL \"Razão Social\" ") : QStringLiteral(" C.NOME_FANTAZIA \"Nome Fantasia\" ")) +
                                          QStringLiteral("  FROM  KORVO_FIN.CLIENTE C "));
    if (valor.isEmpty())
        return;
    // Setting the text from code does not leave the field, so the exit handler is called by hand
    // to fill the label for the new code.
    Word_Search->setText(valor);
    Word_SearchExit();
}

void TF_DigitacaoPedido::btnPesqEquipeVendasClick()
{
    // Offers the user's own teams only, the same restriction preencheRotuloPesquisa applies to a
    // typed code.
    const QString valor = valorPesquisado(QStringLiteral(
        "SELECT /*PRG #0263*/ DISTINCT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" "
        "  FROM KORVO_VEN.EQUIPE_VENDA EV JOIN KORVO_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA "
        " WHERE EVU.USERNAME = USER ORDER BY EV.DESCRICAO"));
    if (valor.isEmpty())
        return;
    Word_Search->setText(valor);
    Word_SearchExit();
}

void TF_DigitacaoPedido::btnPesqRegiaoVendaClick()
{
    // The row is tested before fieldByName is read; without a rights row the user gets the
    // restricted list.
    const bool todas = !Q_VerificaPermissao->isEmpty() && Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->asInteger() != 0;
    const QString regioes =
        todas ? QStringLiteral("SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM KORVO_FIN.REGIAO_VENDA RV")
              : QStringLiteral("SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM KORVO_FIN.REGIAO_VENDA RV "
                               "JOIN KORVO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA WHERE RU.USUARIO = USER");
    // UNION ALL adds a row with code 0, "< Todas >", to the regions. Choosing it puts "0" into
    // Word_Search, which is not empty and so passes the test below.
    const QString valor = valorPesquisado(QStringLiteral("SELECT * FROM (SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL ") +
                                          regioes + QStringLiteral(")"));
    if (valor.isEmpty())
        return;
    Word_Search->setText(valor);
    Word_SearchExit();
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick()
{
    // Goes through the button and not the handler, so a disabled B_Localiza also holds back this
    // search.
    B_Localiza->click();
}

// --- situation boxes ---

void TF_DigitacaoPedido::cbSituacaoClick(QObject* sender)
{
    auto* caixa = qobject_cast<QCheckBox*>(sender);
    // One box off means "all" no longer holds. The signals of cbSituacoes are blocked, because its
    // handler would otherwise copy the cleared state to the other seven boxes.
    if (caixa && !caixa->isChecked()) {
        const QSignalBlocker semClique(cbSituacoes);
        cbSituacoes->setChecked(false);
    }
    // Covers the opposite case: ticking the last missing box ticks cbSituacoes as well.
    verificaTodasSituacoes();
}

void TF_DigitacaoPedido::cbSituacoesClick()
{
    for (const SituacaoPedido& s : SituacoesPedido()) {
        QCheckBox* caixa = this->*s.caixa;
        // Blocks the box while it takes the state of cbSituacoes. Otherwise cbSituacaoClick could
        // run up to eight times and change cbSituacoes while the loop is still reading it.
        const QSignalBlocker semClique(caixa);
        caixa->setChecked(cbSituacoes->isChecked());
    }
}

// --- focused order and buttons ---

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged()
{
    // Without a current row there is nothing to read, and the buttons keep their state.
    if (!MainTable->active() || MainTable->isEmpty())
        return;
    BuscaPermissaoUsuario();
    const data::Field* romaneio = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const data::Field* expedido = MainTable->fieldByName(QStringLiteral("ROM_EXPEDIDO"));
    // Loading is open while the order has no load list or its list is not yet shipped. With a list
    // and ROM_EXPEDIDO = 1 it is false; with 0 or null it is true.
    bool carregamento = romaneio->isNull() || expedido->isNull() || expedido->asInteger() == 0;
    bool cancela = podeCancelar();
    // A cancelled order can be neither cancelled again nor loaded, whatever the rights and the
    // load list say.
    if (pedidoCancelado()) {
        cancela = false;
        carregamento = false;
    }
    // The order's state alone is not enough: an unregistered screen keeps the button off, here and
    // for B_Altera below.
    B_Carregamento->setEnabled(carregamento && static_cast<bool>(TelasDoPedido().carregamento));
    B_Cancela->setEnabled(cancela);
    // An order tied to a contract cannot be changed from the list. B_AlteraClick repeats the test,
    // because a double click does not pass through the button.
    B_Altera->setEnabled(MainTable->fieldByName(QStringLiteral("ID_CONTRATO"))->isNull() && static_cast<bool>(TelasDoPedido().alteraPedido));
    Altera1->setEnabled(B_Altera->isEnabled());
}

void TF_DigitacaoPedido::AtualizaBotoesTelas()
{
    const TelasPedido& telas = TelasDoPedido();
    // This method only switches buttons off. Switching on is left to
    // view_PedidoFocusedRecordChanged, so a button disabled for the focused order is not given
    // back here.
    if (!telas.novoPedido)
        B_Novo->setEnabled(false);
    if (!telas.alteraPedido)
        B_Altera->setEnabled(false);
    if (!telas.carregamento)
        B_Carregamento->setEnabled(false);
    // The menu actions copy the buttons, so these lines must come after the tests above.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    habilitaAcoesDaGrade();
}

void TF_DigitacaoPedido::B_NovoClick()
{
    // Calling an empty std::function throws, hence the test before the call.
    if (TelasDoPedido().novoPedido)
        TelasDoPedido().novoPedido(*this);
}

void TF_DigitacaoPedido::B_AlteraClick()
{
    // The contract lock holds for every way of opening an order for change.
    if (!TelasDoPedido().alteraPedido || !MainTable->active() || MainTable->isEmpty() ||
        !MainTable->fieldByName(QStringLiteral("ID_CONTRATO"))->isNull())
        return;
    TelasDoPedido().alteraPedido(*this);
}

// A double click on an order opens it for change, whatever the state of B_Altera: the checks of the
// change itself (contract lock, rights) still hold.
void TF_DigitacaoPedido::view_PedidoCellDblClick()
{
    B_AlteraClick();
}

// Only a closed order that is neither cancelled nor on a load list moves to another company.
void TF_DigitacaoPedido::B_MoverPedidoClick()
{
    if (!MainTable->active() || MainTable->isEmpty()) return;
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(QString::fromLatin1(nome)); };
    // The first reason that applies is the one reported: an order that is on a load list and also
    // cancelled gets the load list message.
    if (campo("SEQUENCIAL_ROMANEIO")->asFloat() > 0) {
        ui::showMessage(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ") +
                            campo("SEQUENCIAL_ROMANEIO")->asString() + QStringLiteral("! Por favor verifique."),
                        ui::MsgIcon::Warning);
    } else if (campo("CONDICAO_PEDIDO")->asString() == QLatin1String("CANCELADO")) {
        ui::showMessage(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."),
                        ui::MsgIcon::Warning);
    } else if (campo("FECHADO")->asFloat() == 0) {
        ui::showMessage(QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."),
                        ui::MsgIcon::Warning);
    } else {
        // The form lives until the end of this block, so it is freed after the modal loop returns.
        // The global is set before showModal so that the form can be reached through it while it
        // is open.
        const ui::FormPtr<TF_DigitacaoPedidoMover> mover(ui::Form::create<TF_DigitacaoPedidoMover>(this));
        F_DigitacaoPedidoMover = mover.get();
        mover->showModal();
    }
}

void TF_DigitacaoPedido::B_CarregamentoClick()
{
    // Same test as in B_NovoClick: without a registered screen the click does nothing.
    if (TelasDoPedido().carregamento)
        TelasDoPedido().carregamento(*this);
}

// --- datasets ---

void TF_DigitacaoPedido::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Ticking "Imprime" marks the post as a selection-only one (after BeforeEdit cleared the mark).
    if (data::Field* selecao = MainTable->findField(QStringLiteral("SELECIONA")))
        selecao->OnChange = [this](data::Field&) { vSelecao = true; };
    MainTable->fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->setDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* valor : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        MainTable->fieldByName(QString::fromLatin1(valor))->setDisplayFormat(QStringLiteral(",0.00"));
    // With no orders there are no items to prepare, so the item query is just closed and the
    // IN-list is left untouched.
    if (MainTable->isEmpty()) {
        Q_ItemPedido->close();
        AtualizaBotoesTelas();
        return;
    }
    // The listed orders go into IN-list key 2 when the item level is first needed (an order
    // expanded, see itensDoPedido): a search shows its first rows without reading every row.
    MainTable->disableControls();
    // The list is emptied and the flag reset together. Were the flag left true, itensDoPedido
    // would skip the filling and find no items for the new orders.
    LimpaClausulaIn(2);
    pedidosNaClausulaIn_ = false;
    MainTable->first();
    MainTable->enableControls();
    Q_ItemPedido->close();
    Q_ItemPedido->sql().setText(SqlItemPedido);
    SubstituiTextoSQL(*Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 2) "));
    AtualizaBotoesTelas();
}

// The items of one listed order, read by Q_ItemPedido (the IN-list filled first when a search
// left it to this point). The listed rows are read in place: the list's current row stays.
std::unique_ptr<grid::GridRowSource> TF_DigitacaoPedido::itensDoPedido(const data::Variant& sequencialPedido)
{
    // Runs at the first expansion after a search. With 300 orders listed, it inserts 300 numbers
    // for the first order opened and none for the next ones.
    if (!pedidosNaClausulaIn_) {
        const data::Field& sequencial = *MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        std::vector<data::Variant> pedidos;
        const int listados = MainTable->recordCount();
        pedidos.reserve(static_cast<std::size_t>(listados));
        for (int linha = 0; linha < listados; ++linha)
            pedidos.push_back(MainTable->valueAt(linha, sequencial));
        // The flag is set after the insert, so if the insert raises, the next expansion tries
        // again.
        InsereClausulaIn(2, pedidos);
        pedidosNaClausulaIn_ = true;
    }
    // One query serves all orders, so it is closed and opened again with the number of the order
    // being expanded.
    Q_ItemPedido->close();
    Q_ItemPedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    Q_ItemPedido->open();
    std::vector<grid::TableField> campos;
    for (int i = 0; i < Q_ItemPedido->fieldCount(); ++i)
        campos.push_back({Q_ItemPedido->field(i)->fieldName(), Q_ItemPedido->field(i)->dataType()});
    // The rows are copied into a source of their own, because Q_ItemPedido is reused by the next
    // expansion and an order already open must keep its items.
    auto linhas = std::make_unique<grid::TableRowSource>(std::move(campos));
    for (Q_ItemPedido->first(); !Q_ItemPedido->eof(); Q_ItemPedido->next()) {
        std::vector<data::Variant> valores;
        // Values are taken in the same field order as campos above; the position alone ties a
        // value to its column.
        for (int i = 0; i < Q_ItemPedido->fieldCount(); ++i)
            valores.push_back(Q_ItemPedido->field(i)->value());
        linhas->appendRow(std::move(valores));
    }
    return linhas;
}

void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen()
{
    // Takes the company from the current row of the list, and 0 when the list is closed, empty or
    // without that field.
    const data::Field* empresa = MainTable->active() && !MainTable->isEmpty() ? MainTable->findField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    Q_ItemPedido->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa ? empresa->asFloat() : 0);
}

void TF_DigitacaoPedido::MainTableAfterInsert()
{
    IndicePrecoAtual = 0;
    // The company may name its own number sequence in SQ_PEDIDO; with none given, the common
    // Korvo_Ven.SQ_Pedido is used.
    const QString sequencia = [this] {
        const QString lida = BuscaValorCampo(QStringLiteral("KORVO_VEN.PARAMETROS"), QStringLiteral("SQ_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"),
                                             ComboEmpresa->keyValue())
                                 .toString();
        return lida.isEmpty() ? QStringLiteral("Korvo_Ven.SQ_Pedido") : lida;
    }();
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(QString::fromLatin1(nome)); };
    // The number is drawn once and kept, because it serves as key, as NUMERO_PEDIDO and for the
    // occurrence record. Asking again would give another number.
    const double sequencial = ProximoSequencial(sequencia);
    campo("SEQUENCIAL_PEDIDO")->setValue(sequencial);
    campo("CODIGO_EMPRESA")->setValue(ComboEmpresa->keyValue());
    campo("USUARIO_DIGITACAO")->setValue(UsuarioAtual());
    // When the list is searched by region, the new order takes that region; otherwise RegVenda
    // hands over "0".
    campo("SEQUENCIAL_REGIAO_VENDA")->setValue(NumeroRegiao(RegVenda()));
    const QString equipe = EqpVenda();
    // The team is taken over only with the filter setting "E" and a team typed in the search. The
    // tests for an empty text and for "0" match the two "no team" results of EqpVenda.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && !equipe.isEmpty() && equipe != QLatin1String("0")) {
        campo("CODIGO_EQUIPE_VENDA")->setValue(equipe);
        campo("ID_EQUIPE_VENDA")->setValue(BuscaValorCampo(QStringLiteral("KORVO_VEN.EQUIPE_VENDA"), QStringLiteral("ID_EQUIPE_VENDA"),
                                                           QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe));
        campo("DESCRICAO_EQUIPE_VENDA")->setValue(lblEqpVenda->text());
    }
    // The server's clock is read once, so the arrival and issue dates come from the same moment.
    const QDateTime agora = DataHoraServidor();
    campo("MERCADO")->setValue(QStringLiteral("I"));
    campo("SITUACAO")->setValue(QStringLiteral("A"));
    campo("DATA_CHEGADA")->setValue(agora.date());
    // The later of the two dates wins. If today is the 10th, a Data of the 15th gives the 15th,
    // while the 5th or an invalid date gives the 10th.
    campo("DATA_EMISSAO")->setValue(Data->date().isValid() && Data->date() > agora.date() ? Data->date() : agora.date());
    campo("PERCENTUAL_FATURAMENTO")->setValue(0);
    campo("PERCENTUAL_RECEBIMENTO")->setValue(0);
    // 'f' with no decimals writes the number in full. The default format of QString::number would
    // turn 1234567 into "1.23457e+06".
    campo("NUMERO_PEDIDO")->setValue(QString::number(sequencial, 'f', 0));
    campo("ORDEM_CARREGAMENTO")->setValue(0);
    campo("REGIAO_VENDA")->setValue(Label10->text());
    campo("TIPO_FRETE")->setValue(QStringLiteral("C"));
    // These start at 0 instead of null. FECHADO = 0 also means the order is open, so
    // B_MoverPedidoClick refuses to move it.
    for (const char* zero : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA", "VALOR_FRETE", "DISTRIBUICAO_REDE",
                             "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        campo(zero)->setValue(0);
    // Must be spelled as in SituacoesPedido(), or the row gets no colour and the situation filter
    // misses it.
    campo("SITUACAO_PED")->setValue(QStringLiteral("Incompleto"));
    campo("CODIGO_MODALIDADE_FRETE")->setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->value());
    campo("DESCRICAO_CARTAO_SITUACAO")->setValue(QStringLiteral("Aguardando geração do link."));
    // A re-invoiced order starts with the customer handed over, if there is one. ORIGEM below is
    // set for it even without a customer.
    if (origem == QLatin1String("BO") && CODIGO_CLIENTE_REFATURAMENTO > 0)
        campo("CODIGO_ENTIDADE_CLIENTE")->setValue(CODIGO_CLIENTE_REFATURAMENTO);
    if (origem == QLatin1String("BO"))
        campo("ORIGEM")->setValue(QStringLiteral("R"));
    // Needs the number drawn above, and runs only when the configuration read in FormShow has the
    // control set to 1.
    if (v_controla_numeracao_pedido == 1)
        registraOcorrenciaPedido(sequencial);
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// With the order-number control on, the new number is recorded at once (not with the order's cached
// updates), so users working at the same time see it as taken.
void TF_DigitacaoPedido::registraOcorrenciaPedido(double sequencialPedido)
{
    // A query of its own, run directly, so the record does not wait for MainTable to be saved.
    data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral(
        "INSERT /*PRG# 0263*/ INTO korvo_ven.ocorrencia_pedido (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao,"
        " status_pedido, usuario_ult_alt_pedido, status_faturamento, data_pedido)"
        " VALUES (KORVO_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(ComboEmpresa->keyValue());
    q.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    q.execSQL();
}

void TF_DigitacaoPedido::MainTableBeforeEdit()
{
    // Each edit starts without the mark, and ticking "Imprime" sets it again through OnChange.
    // Without this reset a later real change could pass as a mere selection and skip the checks.
    vSelecao = false;
}

void TF_DigitacaoPedido::MainTableBeforePost()
{
    // A post that only ticks the selection column runs no order check.
    if (vSelecao || !validarGravacaoPedido)
        return;
    // Runs before the row is posted, so an exception raised here stops the post.
    if (TelasDoPedido().verificaGravacao)
        TelasDoPedido().verificaGravacao(*this);
}

void TF_DigitacaoPedido::MainTableAfterPost()
{
    // The same test as in MainTableBeforePost, so a post that skipped the checks also skips the
    // steps after saving. The mark is used up here.
    if (vSelecao || !validarGravacaoPedido) {
        vSelecao = false;
        return;
    }
    // Clears the mark on the way out, also when aposGravacao raises.
    const auto fim = qScopeGuard([this] { vSelecao = false; });
    TF_EntryGrid5::MainTableAfterPost();
    AtualizaBotoesTelas();
    if (TelasDoPedido().aposGravacao)
        TelasDoPedido().aposGravacao(*this);
}

void TF_DigitacaoPedido::MainTableAfterDelete()
{
    TF_EntryGrid5::MainTableAfterDelete();
    // The deleted row may have been the last one, so the buttons and menu actions are brought into
    // line again.
    AtualizaBotoesTelas();
}

void TF_DigitacaoPedido::MainTableBeforeDelete()
{
    // Runs while the order is still the current row, as its number is read from there. The
    // dependent rows go first, and an exception here keeps the order from being deleted.
    data::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("DELETE /*PRG# 0263*/ FROM korvo_mat.inutilizacao_nfe WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    q.execSQL();
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost()
{
    // Sends the posted note on at once, so it does not stay behind in the cached updates.
    Q_Observacoes->applyUpdates();
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen()
{
    // An empty company table counts as trade name, because the field is read only when there is a
    // row.
    const bool razao = !Q_Empresa->isEmpty() && Q_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->asString() == QLatin1String("R");
    grd_Pedido->setColumnCaption(QStringLiteral("NOME_CLIENTE"), razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia"));
    // Called by hand so that the flag for the simplified manual shipping fits the first company
    // right after opening.
    Q_EmpresaAfterScroll();
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll()
{
    // Follows the current company; without a row the flag is false.
    ProcessoSimplificadoExpedicaoManual =
        !Q_Empresa->isEmpty() && Q_Empresa->fieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->asInteger() != 0;
}

// --- grid ---

void TF_DigitacaoPedido::montaNiveis()
{
    grd_Pedido->setCustomDrawCell([](const grid::GridCell& cell, grid::GridCellStyle& style) {
        // Item rows keep the grid's own colours; the situation belongs to the order.
        if (cell.detail)
            return;
        // The selected row returns early, so its white text is not replaced by a situation colour
        // that would be hard to read on dark blue.
        if (cell.selected) {
            style.textColor = Qt::white;
            style.background = QColor(0x0A, 0x24, 0x6A);
            return;
        }
        const QColor cor = CorSituacao(cell.record.text(QStringLiteral("SITUACAO_PED")));
        // A text outside the table gives an invalid colour, and the row then keeps the style it
        // came with.
        if (cor.isValid())
            style.textColor = cor;
    });
    // Takes the level as it is set up, changes just rowsOf and hands it back, so its other
    // settings survive. The grid then gets the items through itensDoPedido when it needs them, not
    // at the search.
    grid::GridDetailLevel itens = grd_Pedido->detailLevel();
    itens.rowsOf = [this](const grid::GridRecord& pedido) { return itensDoPedido(pedido.value(QStringLiteral("SEQUENCIAL_PEDIDO"))); };
    grd_Pedido->setDetailLevel(std::move(itens));
}

KW_NS_END
