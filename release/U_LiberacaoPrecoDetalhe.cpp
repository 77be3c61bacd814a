/*
 * Edits one price release, the current row of the list that made the form. Leaving a key edit
 * resolves its code, writes ids and descriptions to the row and proposes what follows from them:
 * agent and customer lead to the price table and condition, and these with the product lead to the
 * table's price. The searches and the filling from an order's item write the code and call the
 * same exit handlers, so typed, picked and handed-over codes are resolved alike. Ativo holds the
 * check boxes back while the form is not shown, and voltandoFoco_ silences the exits while a
 * refusal brings the focus back. A refusal ends in Abort, so the statements after it do not run.
 */
#include "release/U_LiberacaoPrecoDetalhe.h"

#include "platform/text/Utf8.h"
#include "release/PesquisaLiberacao.h"
#include "release/RegrasLiberacao.h"
#include "release/U_LiberacaoPreco.h"

#include "orders/CabecalhoPedido.h"
#include "shell/U_KORVO.h"

#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErpColor.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

KW_NS_BEGIN

ui::FormVariable<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

namespace {

using text::S;

// A writable edit in the window colour, a locked one in the colour given.
void PintaEdicao(QWidget* edicao, bool gravavel, const char* corTravada)
{
    // Read-only applies to line edits; another kind of widget is just repainted and stays
    // writable.
    if (auto* linha = qobject_cast<QLineEdit*>(edicao))
        linha->setReadOnly(!gravavel);
    QPalette paleta = edicao->palette();
    paleta.setColor(QPalette::Base, ui::erpColor(S(gravavel ? "clWindow" : corTravada)));
    edicao->setPalette(paleta);
}

} // namespace

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_LiberacaoPrecoDetalhe(this)
{
}

// Null when the parent is not a release list, which is why the callers test it before use.
TF_LiberacaoPreco* TF_LiberacaoPrecoDetalhe::lista() const { return qobject_cast<TF_LiberacaoPreco*>(parent()); }

data::Field* TF_LiberacaoPrecoDetalhe::campo(const char* nome) const { return MainTable->fieldByName(QString::fromLatin1(nome)); }

// Puts a browsed row in edit before writing and leaves an insert or edit under way as it is, so
// callers need not look at the state. Code that must not start an edit tests emEdicao and sets the
// field directly.
void TF_LiberacaoPrecoDetalhe::escreve(const char* nome, const data::Variant& valor)
{
    if (!MainTable->isEditing())
        MainTable->edit();
    campo(nome)->setValue(valor);
}

bool TF_LiberacaoPrecoDetalhe::emEdicao() const { return MainTable && MainTable->isEditing(); }

// Does not come back to its caller, so code after a refusal may take the checked value as present.
// The return of the focus is queued before the Abort because nothing after it runs; a null
// voltaPara leaves the focus where it went.
void TF_LiberacaoPrecoDetalhe::recusa(const QString& mensagem, bool erro, QWidget* voltaPara)
{
    ui::showMessage(mensagem, erro ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
    // The focus goes back once the focus change that ran the exit is over; the control it had
    // moved to is left on the way back without being checked.
    if (voltaPara)
        QTimer::singleShot(0, voltaPara, [this, controle = QPointer<QWidget>(voltaPara)] {
            if (!controle) return;
            voltandoFoco_ = true;
            // The flag covers just the focus change and drops even if that throws. Left up, it
            // would switch off the checks of the edits from then on.
            const auto fim = qScopeGuard([this] { voltandoFoco_ = false; });
            focusControl(controle);
        });
    Abort();
}

// --- showing and closing ---

void TF_LiberacaoPrecoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Keys are open for a new release and locked for a saved one. This comes before the order's
    // filling, which locks them again in its own way.
    travaEntradas(MainTable->state() == data::DataSetState::Edit);
    // Must precede the two calls below, as aplicaCaixa does nothing while Ativo is false.
    Ativo = true;
    aplicaCaixa(AdrockDBCheckBox1, DBEdit7, "COMISSAO", true);
    aplicaCaixa(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
    // Takes the unit-variation flag from the row into variacaoUnidade_, which the price lookup
    // reads later.
    HabilitaPesoMinimo(campo("VARIACAO_UNIDADE_VENDIDA")->asFloat() == 1);
    if (!vLiberacaoTelaPedido.empty())
        PreencheDadosPedido();
    // A release made for an order item is only looked at from the list.
    const bool doPedido = lista() && lista()->isVisible() && !campo("SEQUENCIAL_ITEM_PEDIDO")->isNull();
    // Set both ways on each show because the form is reused: panels locked for one release would
    // otherwise stay locked for the next. On a hidden list the same release stays open, so the
    // order screen can still change it.
    for (QWidget* painel : {Panel1, Panel2, Panel3})
        painel->setEnabled(!doPedido);
    // A new release starts at the agent. A saved one, whose agent edit is read-only, and one
    // filled from an order, whose agent edit is disabled, start at the released price.
    if (DBEdit3->isEnabled() && !DBEdit3->isReadOnly())
        focusControl(DBEdit3);
    else if (DBEdit4->isEnabled() && DBEdit4->isVisible())
        focusControl(DBEdit4);
}

void TF_LiberacaoPrecoDetalhe::FormClose(QObject* sender, int& action)
{
    TF_DetailGrid5::FormClose(sender, action);
    // From here a click event of the boxes no longer touches the row.
    Ativo = false;
    // What the order's filling locked is open again for the next release this screen shows.
    if (preenchidoDoPedido_) {
        preenchidoDoPedido_ = false;
        // The search buttons are missing here on purpose of order: travaEntradas sets them, and
        // the read-only state of the edits, at the next show.
        for (QWidget* controle : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit5),
                                  static_cast<QWidget*>(DBEdit6), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit9),
                                  static_cast<QWidget*>(AdrockDBDateTimeEdit1), static_cast<QWidget*>(DBEdit4),
                                  static_cast<QWidget*>(DBChk_VendaLiberada), static_cast<QWidget*>(B_Novo)})
            controle->setEnabled(true);
        Novo1->setEnabled(true);
    }
}

// The key edits and the date: locked for a release being changed, open for a new one.
void TF_LiberacaoPrecoDetalhe::travaEntradas(bool trava)
{
    // A line edit is made read-only, so its text can still be selected and copied; a control of
    // another kind is disabled instead.
    for (QWidget* edicao : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit5),
                            static_cast<QWidget*>(DBEdit6), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit9),
                            static_cast<QWidget*>(AdrockDBDateTimeEdit1)})
        if (auto* linha = qobject_cast<QLineEdit*>(edicao))
            linha->setReadOnly(trava);
        else
            edicao->setEnabled(!trava);
    // The buttons follow the edits, since picking a value writes the key just as typing does.
    for (QWidget* botao : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        botao->setEnabled(!trava);
}

// --- searches ---

void TF_LiberacaoPrecoDetalhe::pesquisa(QWidget* edicao, const QString& sql, int resultado, int padrao, int operador,
                                        const char* nomeCampo, void (TF_LiberacaoPrecoDetalhe::*saida)())
{
    // The focus moves first, so the control being left has its exit handled before the search
    // reads or changes the row.
    focusControl(edicao);
    const data::Variant escolhido = AbrePesquisa(this, sql, resultado, padrao, operador);
    // Null means nothing was picked: the row and the fields derived from the code stay as they
    // were.
    if (data::isNull(escolhido))
        return;
    // The code is written before the exit runs, because the exit reads it back to find the ids and
    // names. Writing a field moves no focus, so the exit has to be called by hand.
    escreve(nomeCampo, escolhido);
    (this->*saida)();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click()
{
    pesquisa(DBEdit3,
             S("SELECT /*PRG#295*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
               "FROM KORVO_VEN.V_ENTIDADE E JOIN KORVO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
               "ORDER BY E.FANTASIA"),
             1, 2, 3, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click()
{
    // Without an agent yet, the customers of every agent are offered.
    const data::Variant agente = campo("CODIGO_REPRESENTANTE")->value();
    const QString doAgente = Vazio(agente) ? QString() : S("AND CR.CODIGO_REPRESENTANTE = ") + NumeroInteiro(agente) + S("\n");
    // A customer served by three agents has three link rows; DISTINCT shows that customer once.
    // With agent 12 on the row, the added condition keeps just the customers linked to agent 12.
    pesquisa(DBEdit1,
             S("SELECT /*PRG#295*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
               "FROM KORVO_FIN.CLIENTE C, KORVO_FIN.CLIENTE_REPRESENTANTE CR, KORVO_VEN.V_ENTIDADE E\n"
               "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n")
                 + doAgente + S("ORDER BY E.FANTASIA"),
             1, 2, 3, "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click()
{
    // Offers the agent's own tables that are not cancelled; a table with a null CANCELADO counts
    // as live.
    QString sql = S("SELECT /*PRG#295*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
                    "FROM KORVO_VEN.TABELA_PRECO T JOIN KORVO_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                    "WHERE TR.CODIGO_REPRESENTANTE = ")
                  + NumeroInteiro(campo("CODIGO_REPRESENTANTE")->value()) + S(" AND NVL(T.CANCELADO, 0) <> 1\n");
    // When tables belong to a company, those of other companies are left out, as in the check
    // DBEdit5Exit makes on a typed number.
    if (lista() && lista()->tabelaPrecoDescentralizada())
        sql += S("AND T.CODIGO_EMPRESA = ") + NumeroInteiro(lista()->empresaSelecionada()) + S("\n");
    pesquisa(DBEdit5, sql + S("ORDER BY T.NUMERO_TABELA"), 1, 1, 3, "NUMERO_TABELA", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click()
{
    // The search offers conditions for the customer and table now on the row; DBEdit6Exit checks
    // the pick against that same pair.
    pesquisa(DBEdit6, SqlPesquisaCondicoesPermitidas(campo("CODIGO_CLIENTE")->value(), campo("SEQUENCIAL_TABELA_PRECO")->value()), 2,
             1, 3, "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click()
{
    // A product with several price rows in the table, for instance one per condition, appears
    // once.
    pesquisa(DBEdit2,
             S("SELECT /*PRG#295*/ DISTINCT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
               "FROM KORVO_VEN.PRODUTO P JOIN KORVO_VEN.ITEM_PRECO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
               "WHERE I.SEQUENCIAL_TABELA_PRECO = ")
                 + NumeroInteiro(campo("SEQUENCIAL_TABELA_PRECO")->value()) + S("\nORDER BY P.DESCRICAO"),
             1, 2, 1, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

void TF_LiberacaoPrecoDetalhe::DBEdit3KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton2); }
void TF_LiberacaoPrecoDetalhe::DBEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton8); }
void TF_LiberacaoPrecoDetalhe::DBEdit5KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton3); }
void TF_LiberacaoPrecoDetalhe::DBEdit6KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton4); }
void TF_LiberacaoPrecoDetalhe::DBEdit2KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton1); }

// --- agent and customer ---

void TF_LiberacaoPrecoDetalhe::entradaEntidade(bool cliente)
{
    // Resolves a typed entity code in two steps, first to the entity's id and then to the customer
    // or agent that has that id. If entity code 500 has id 81 and customer 37 belongs to id 81,
    // CODIGO_CLIENTE receives 37, not 500.
    const data::Variant codigoEntidade = campo(cliente ? "CODIGO_ENTIDADE_CLIENTE" : "CODIGO_ENTIDADE_REPRESENTANTE")->value();
    const data::Variant idEntidade = PrimeiroValor(S("SELECT ID_ENTIDADE FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
                                                   {{S("CODIGO_ENTIDADE"), ComoNumero(codigoEntidade)}});
    const double id = ComoNumero(idEntidade);
    const data::Variant codigo = cliente ? BuscaValorCampo(S("KORVO_FIN.CLIENTE"), S("CODIGO_CLIENTE"), S("ID_ENTIDADE"), id)
                                         : BuscaValorCampo(S("KORVO_FIN.REPRESENTANTE"), S("CODIGO_REPRESENTANTE"), S("ID_ENTIDADE"), id);
    // Written before the null test, so a code that is not found also wipes the former customer or
    // agent. The row cannot keep the old key beside the new entity code.
    escreve(cliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE", codigo);
    QWidget* edicao = cliente ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit3);
    if (data::isNull(codigo))
        recusa(S(cliente ? "Cliente não cadastrado!" : "Representante não cadastrado!"), false, edicao);
    escreve(cliente ? "CLIENTE" : "REPRESENTANTE", BuscaValorCampo(S("KORVO_VEN.ENTIDADE"), S("FANTASIA"), S("ID_ENTIDADE"), id));
    // Key and name are already on the row at this point. The refusal does not pull the focus back,
    // but its Abort keeps the exit from going on to propose a table and condition.
    if (ComoNumero(codigo) != 0 && EntidadeAtiva(id) == 0)
        recusa(S(cliente ? "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "
                         : "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               true, nullptr);
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit()
{
    if (voltandoFoco_) return;
    const data::Variant codigo = campo("CODIGO_ENTIDADE_REPRESENTANTE")->value();
    // The lookup is skipped for a missing or zero code and for a row without changes.
    if (!data::isNull(codigo) && ComoNumero(codigo) != 0 && RegistroAlterado(MainTable))
        entradaEntidade(false);
    // Both this exit and the customer's end here, so whichever of the two codes is entered last
    // completes the pair and brings the proposals.
    CarregaDadosCliente();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit()
{
    if (voltandoFoco_) return;
    // Unlike the agent's exit, a code of 0 is looked up here; just a null one is passed over.
    if (!campo("CODIGO_ENTIDADE_CLIENTE")->isNull() && RegistroAlterado(MainTable))
        entradaEntidade(true);
    CarregaDadosCliente();
}

void TF_LiberacaoPrecoDetalhe::CarregaDadosCliente()
{
    // Null and 0 both count as not entered; with either code missing nothing is proposed.
    const auto definido = [this](const char* nome) { return !campo(nome)->isNull() && campo(nome)->asFloat() != 0; };
    if (!definido("CODIGO_ENTIDADE_REPRESENTANTE") || !definido("CODIGO_ENTIDADE_CLIENTE"))
        return;
    // The table goes first: the condition lookup reads the table that this call has just put on
    // the row.
    BuscaTabelaPrecoCliente();
    BuscaCondicaoPagamentoCliente();
}

void TF_LiberacaoPrecoDetalhe::BuscaTabelaPrecoCliente()
{
    const bool daEmpresa = lista() && lista()->tabelaPrecoDescentralizada();
    const QString empresa = daEmpresa ? S(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    const data::Variant codigoEmpresa = campo("CODIGO_EMPRESA")->value();
    const auto propoe = [this](data::Query& tabela) {
        escreve("SEQUENCIAL_TABELA_PRECO", tabela.fieldByName(S("SEQUENCIAL_TABELA_PRECO"))->value());
        escreve("NUMERO_TABELA", tabela.fieldByName(S("NUMERO_TABELA"))->value());
        escreve("TABELA_PRECO", tabela.fieldByName(S("DESCRICAO"))->value());
    };
    // The customer's own tables come before the agent's. The one marked PADRAO sorts first, a null
    // mark counting as 0, so with marks null, 1 and 0 the table marked 1 is proposed.
    if (auto doCliente = LinhaDaConsulta(
            S("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM KORVO_FIN.CLIENTE_TABELA_PRECO C"
              " JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO"
              " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1")
                + empresa + S(" ORDER BY NVL(C.PADRAO, 0) DESC"),
            {{S("CLIENTE"), campo("CODIGO_CLIENTE")->value()}, {S("EMPRESA"), codigoEmpresa}}))
        propoe(*doCliente);
    // The agent's tables are tried only when the row has no table number, whether from the
    // customer or from before.
    if (!Vazio(campo("NUMERO_TABELA")->value()) || Vazio(campo("CODIGO_REPRESENTANTE")->value()))
        return;
    auto doAgente = ConsultaCabecalho(
        S("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM KORVO_VEN.TABELA_PRECO_REPRESENTANTE R"
          " JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO"
          " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1")
            + empresa,
        {{S("REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()}, {S("EMPRESA"), codigoEmpresa}});
    doAgente->open();
    // One live table leaves no doubt and is proposed. With none or with two or more the choice
    // stays with the user.
    if (doAgente->recordCount() == 1)
        propoe(*doAgente);
}

void TF_LiberacaoPrecoDetalhe::BuscaCondicaoPagamentoCliente()
{
    const data::Variant cliente = campo("CODIGO_CLIENTE")->value();
    const data::Variant tabela = campo("SEQUENCIAL_TABELA_PRECO")->value();
    // A single permitted condition is taken as it is. With none or several, the second call, with
    // its last argument set, decides and its first entry is used. If that is empty too, the
    // condition on the row stays unchanged.
    std::vector<CondicaoLiberacao> condicoes = CondicoesPermitidas(cliente, tabela);
    if (condicoes.size() != 1)
        condicoes = CondicoesPermitidas(cliente, tabela, true);
    if (condicoes.empty())
        return;
    escreve("CODIGO_CONDICAO_PAGAMENTO", condicoes.front().codigo);
    escreve("CONDICAO_PAGAMENTO", condicoes.front().descricao);
    // The list gives code and description; the id the row is saved with is looked up from the
    // code, so the three fields describe the same condition.
    escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                             S("CODIGO_CONDICAO_PAGAMENTO"), condicoes.front().codigo));
}

// --- price table and condition ---

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit()
{
    if (voltandoFoco_) return;
    // The number is read from the edit, not the field. PreencheDadosPedido writes the field and
    // calls this at once, so it counts on the edit already showing the new value.
    const QString numero = DBEdit5->text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0") || !RegistroAlterado(MainTable))
        return;
    QString sql = S("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO"
                    " FROM KORVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO");
    ParametrosConsulta parametros{{S("NUMERO"), numero}};
    // Looked up within the row's own company, so another company's table with the same number is
    // not taken.
    if (lista() && lista()->tabelaPrecoDescentralizada()) {
        sql += S(" AND CODIGO_EMPRESA = :EMPRESA");
        parametros.push_back({S("EMPRESA"), campo("CODIGO_EMPRESA")->value()});
    }
    auto tabela = LinhaDaConsulta(sql, parametros);
    // The refusal leaves the method, which is why tabela can be read below without another test.
    if (!tabela)
        recusa(S("Tabela de preço não cadastrada!"), false, DBEdit5);
    escreve("SEQUENCIAL_TABELA_PRECO", tabela->fieldByName(S("SEQUENCIAL_TABELA_PRECO"))->value());
    escreve("TABELA_PRECO", tabela->fieldByName(S("DESCRICAO"))->value());
    // The table settles two inputs: price type UN switches the payment condition off, and a
    // VARIACAO of 1 switches the minimum quantity on. PreencheDadosPedido depends on the first
    // having been settled before it copies the condition.
    HabilitaCondicaoPagamento(tabela->fieldByName(S("TIPO_PRECO"))->asString() != QLatin1String("UN"));
    HabilitaPesoMinimo(tabela->fieldByName(S("VARIACAO"))->asFloat() == 1);
}

void TF_LiberacaoPrecoDetalhe::HabilitaCondicaoPagamento(bool habilita)
{
    if (!habilita) {
        // Code, description and id are cleared together, so a table without conditions does not
        // keep one proposed earlier.
        for (const char* nome : {"CODIGO_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            escreve(nome, {});
    }
    PintaEdicao(DBEdit6, habilita, "clMenu");
    SpeedButton4->setEnabled(habilita);
    // Read by PreencheDadosPedido to decide whether the order's condition is copied at all.
    CondicaoAtiva = habilita;
}

void TF_LiberacaoPrecoDetalhe::HabilitaPesoMinimo(bool habilita)
{
    variacaoUnidade_ = habilita;
    // The member is set in any state, the row just during an insert or edit. The fields are set
    // directly rather than through escreve, so showing a browsed release does not start an edit.
    if (!emEdicao())
        return;
    // Only a release being entered loses its quantity: a saved one keeps it, as the order that
    // asked for it finds its release again by that quantity.
    if (!habilita && MainTable->state() == data::DataSetState::Insert)
        campo("PESO_MINIMO_LIBERACAO")->clear();
    campo("VARIACAO_UNIDADE_VENDIDA")->setValue(habilita ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit()
{
    if (voltandoFoco_) return;
    const QString codigo = campo("CODIGO_CONDICAO_PAGAMENTO")->asString().trimmed();
    // A code made of blanks is stored as null, and the permission check below is not run for it.
    if (codigo.isEmpty()) {
        if (emEdicao())
            campo("CODIGO_CONDICAO_PAGAMENTO")->clear();
        return;
    }
    const QString texto = DBEdit6->text().trimmed();
    // Id and description are fetched again just for a changed code other than 0.
    if (!texto.isEmpty() && texto != QLatin1String("0") && RegistroAlterado(MainTable)) {
        escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                                 S("CODIGO_CONDICAO_PAGAMENTO"), codigo));
        escreve("CONDICAO_PAGAMENTO",
                BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("DESCRICAO"), S("CODIGO_CONDICAO_PAGAMENTO"), codigo));
    }
    // Runs even when the code was not retyped, because the customer or the table may have changed
    // since it was accepted.
    if (!CondicaoPermitida(campo("CODIGO_CLIENTE")->value(), campo("SEQUENCIAL_TABELA_PRECO")->value(),
                           campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value())) {
        // Cleared before the refusal, since nothing after it runs. The focus is not sent back, so
        // the user may go on with the condition empty.
        for (const char* nome : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
            escreve(nome, {});
        recusa(S("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), false, nullptr);
    }
}

// --- product, date, quantity and prices ---

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit()
{
    if (voltandoFoco_) return;
    const QString codigo = DBEdit2->text().trimmed();
    // An empty product code skips the lookup but still reaches the price search below.
    if (!codigo.isEmpty()) {
        const data::Variant produto = BuscaValorCampo(S("KORVO_VEN.PRODUTO"), S("SEQUENCIAL_PRODUTO"), S("CODIGO_PRODUTO"), codigo);
        if (data::isNull(produto))
            recusa(S("Produto não cadastrado!"), false, DBEdit2);
        escreve("SEQUENCIAL_PRODUTO", produto);
        escreve("PRODUTO", BuscaValorCampo(S("KORVO_VEN.PRODUTO"), S("DESCRICAO"), S("SEQUENCIAL_PRODUTO"), produto));
    }
    // A different product has a different table price, so the previous prices are looked up again
    // here.
    AdrockDBDateTimeEdit1Exit();
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit()
{
    // Only a new release takes its previous prices from the table. A saved one keeps those it was
    // made with, even if the table has changed since.
    if (voltandoFoco_ || MainTable->state() != data::DataSetState::Insert)
        return;
    // The quantity counts only for tables whose price varies by unit sold: with 25 on the row the
    // lookup gets 25 when variacaoUnidade_ is set and 0 when it is not.
    const double quantidade = variacaoUnidade_ ? ComoNumero(campo("PESO_MINIMO_LIBERACAO")->value()) : 0;
    const std::optional<PrecoTabela> preco = BuscaPrecoTabela(campo("SEQUENCIAL_TABELA_PRECO")->value(), campo("SEQUENCIAL_PRODUTO")->value(),
                                                              campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(), quantidade);
    // When no price is found the row keeps the previous prices it already has.
    if (!preco)
        return;
    escreve("PRECO_ANTERIOR", preco->preco);
    escreve("PRECO_CUSTO_ANTERIOR", preco->precoCusto);
    escreve("VENDA_LIBERADA", preco->vendaLiberada);
}

// On tables that vary by unit sold another quantity can mean another price, so leaving it repeats
// the lookup.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit() { AdrockDBDateTimeEdit1Exit(); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit()
{
    if (voltandoFoco_) return;
    // A warning only: leaving the price is never refused, the save decides.
    const ResultadoFaixas alcada = VerificaAlcada(ComoNumero(campo("PRECO_ANTERIOR")->value()), ComoNumero(campo("PRECO_LIBERADO")->value()));
    if (!alcada.autorizado)
        ui::showMessage(alcada.mensagem, ui::MsgIcon::Warning);
}

// --- the commission and cost-price boxes ---

void TF_LiberacaoPrecoDetalhe::aplicaCaixa(QCheckBox* caixa, QWidget* valor, const char* nomeCampo, bool foca)
{
    // Keeps box clicks that come before the form is shown or after it closes from changing the
    // row.
    if (!Ativo)
        return;
    const bool marcada = caixa->isChecked();
    valor->setEnabled(marcada);
    QPalette paleta = valor->palette();
    paleta.setColor(QPalette::Base, ui::erpColor(S(marcada ? "clWindow" : "clBtnFace")));
    valor->setPalette(paleta);
    if (marcada) {
        if (foca)
            focusControl(valor);
    } else if (emEdicao()) {
        // Unticking resets the value, so no commission or cost price stays behind an unticked box.
        // It is set directly and only during an edit or insert, so showing a row does not start an
        // edit.
        campo(nomeCampo)->setValue(0);
    }
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click() { aplicaCaixa(AdrockDBCheckBox1, DBEdit7, "COMISSAO", true); }
void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click() { aplicaCaixa(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", true); }

// --- the order's item ---

void TF_LiberacaoPrecoDetalhe::PreencheDadosPedido()
{
    const TLiberacaoTelaPedido r = vLiberacaoTelaPedido.front();
    // Set before the first write, so FormClose unlocks the controls even if a refusal stops the
    // filling halfway.
    preenchidoDoPedido_ = true;
    // Whatever the filling reaches, the keys stay locked: only the price, the boxes and their
    // values are the clerk's here.
    const auto trava = qScopeGuard([this] {
        for (QWidget* edicao : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit5),
                                static_cast<QWidget*>(DBEdit6), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit9),
                                static_cast<QWidget*>(AdrockDBDateTimeEdit1)}) {
            edicao->setEnabled(false);
            QPalette paleta = edicao->palette();
            paleta.setColor(QPalette::Base, ui::erpColor(S("clBtnFace")));
            edicao->setPalette(paleta);
        }
        for (QWidget* botao : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
            botao->setEnabled(false);
        Label6->setEnabled(true);
        DBEdit4->setEnabled(true);
        DBChk_VendaLiberada->setEnabled(true);
        // Saving and starting another release here would start one from this item's hand-over,
        // which for a change holds only the price: the order asks for one release at a time.
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    });
    // A change takes just the new price from the order; keys, commission and the rest stay as
    // saved.
    if (MainTable->state() == data::DataSetState::Edit) {
        escreve("PRECO_LIBERADO", r.PRECO_LIBERADO);
        return;
    }
    if (MainTable->state() != data::DataSetState::Insert)
        return;
    // The writes follow the order in which a user would type, each key followed by its exit. Agent
    // and customer may propose a table, the order's table then replaces it and settles whether a
    // condition applies, and the product needs that table for its price. Moving a key ahead of the
    // one it depends on would resolve it against stale values.
    escreve("CODIGO_EMPRESA", r.CODIGO_EMPRESA);
    escreve("CODIGO_ENTIDADE_REPRESENTANTE", r.CODIGO_REPRESENTANTE);
    DBEdit3Exit();
    escreve("CODIGO_ENTIDADE_CLIENTE", r.CODIGO_CLIENTE);
    DBEdit1Exit();
    // Passed as whole-number text, because the table's exit compares the edit's text with "0" and
    // searches by that text.
    escreve("NUMERO_TABELA", NumeroInteiro(r.NUMERO_TABELA));
    DBEdit5Exit();
    escreve("CODIGO_PRODUTO", NumeroInteiro(r.CODIGO_PRODUTO));
    DBEdit2Exit();
    // The order's previous prices and VENDA_LIBERADA stand only if the lookups below find no table
    // price. With 9.80 handed over and 10.00 in the table, PRECO_ANTERIOR ends as 10.00; with no
    // table price it stays 9.80.
    escreve("PRECO_ANTERIOR", r.PRECO_ANTERIOR);
    escreve("PRECO_LIBERADO", r.PRECO_LIBERADO);
    escreve("DATA", QDateTime(r.DATA, QTime(0, 0)));
    escreve("COMISSAO", r.COMISSAO);
    escreve("ALTERA_COMISSAO", r.ALTERA_COMISSAO);
    escreve("PRECO_CUSTO_ANTERIOR", r.PRECO_CUSTO_ANTERIOR);
    escreve("PRECO_CUSTO_LIBERADO", r.PRECO_CUSTO_LIBERADO);
    escreve("ALTERA_PRECO_CUSTO", r.ALTERA_PRECO_CUSTO);
    escreve("VENDA_LIBERADA", r.VENDA_LIBERADA);
    escreve("LIBERADO_PRECO_FORA_ALCADA", r.LIBERADO_PRECO_FORA_ALCADA);
    // Zero becomes null because FormShow takes a release with a non-null item as made for an
    // order, and would lock it when opened from the visible list.
    escreve("SEQUENCIAL_ITEM_PEDIDO", r.SEQUENCIAL_ITEM_PEDIDO == 0 ? data::Variant() : data::Variant(r.SEQUENCIAL_ITEM_PEDIDO));
    // CondicaoAtiva was settled by the table's exit above. The order's condition replaces the
    // proposed one and is checked in turn; if it is refused, the Abort ends the filling and the
    // steps below do not run.
    if (CondicaoAtiva) {
        escreve("SEQUENCIAL_CONDICAO_PAGAMENTO", r.SEQUENCIAL_CONDICAO_PAGAMENTO == 0 ? data::Variant() : data::Variant(r.SEQUENCIAL_CONDICAO_PAGAMENTO));
        escreve("CODIGO_CONDICAO_PAGAMENTO", r.CODIGO_CONDICAO_PAGAMENTO);
        DBEdit6Exit();
    }
    // Repeats the price search now that the condition is on the row, since the product's exit ran
    // before the order's condition was written.
    AdrockDBDateTimeEdit1Exit();
    escreve("PESO_MINIMO_LIBERACAO", r.PESO_MINIMO_LIBERACAO);
    // Searches once more with the order's quantity, which the search above did not have yet.
    DBEdit9Exit();
    // Last, because it compares the released price with the previous price that the searches above
    // have just settled. It warns the user on opening, without waiting for the price edit to be
    // left.
    DBEdit4Exit();
}

KW_NS_END
