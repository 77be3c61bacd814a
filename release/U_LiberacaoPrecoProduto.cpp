/*
 * Runs a sheet of released prices for one combination of company, agent, customer, price table,
 * payment condition and period. Leaving the entries turns typed codes into internal keys in a
 * chain, customer to agent to table to condition, and the chain ends by reloading the product rows
 * for those keys. Saving a row of Q_Produtos passes through its before-post handler, which
 * completes the product, prices it, checks the user's authority and writes the release. A pending
 * row therefore has to be posted before the rows are reloaded. A second, smaller form maintains
 * the list of standard products.
 */
#include "release/U_LiberacaoPrecoProduto.h"

#include "platform/text/Utf8.h"
#include "release/PesquisaLiberacao.h"
#include "release/RegrasLiberacao.h"

#include "orders/CabecalhoPedido.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include "platform/common/Abort.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TNumEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

KW_NS_BEGIN

ui::FormVariable<TF_LiberacaoPrecoProduto> F_LiberacaoPrecoProduto;
ui::FormVariable<TF_LiberacaoPrecoProdutoPadrao> F_LiberacaoPrecoProdutoPadrao;

namespace {

using text::S;

// Shared by the condition entry and the save of a row, so both refuse with the same words.
const char* const kCondicaoNaoPermitida = "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !";

// The entity id of an entity code; null when there is none.
data::Variant IdEntidade(double codigo)
{
    // Customer and agent are both typed as entity codes; the id found here then leads to the row
    // in CLIENTE or REPRESENTANTE.
    return PrimeiroValor(S("SELECT ID_ENTIDADE FROM KORVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO"), {{S("CODIGO"), codigo}});
}

} // namespace

// Leaves out products already in LIBERACAO_PRECO_PRODUTO, which keeps the standard form from being
// offered a product twice. Both callers use the result as a product code, not as the sequential
// key, and take null as nothing chosen.
data::Variant PesquisaProdutoNaoPadrao(QWidget* dono)
{
    return AbrePesquisa(dono,
                    S("SELECT /*PRG #6575*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                      "FROM KORVO_VEN.PRODUTO P\n"
                      "WHERE NOT EXISTS (SELECT 1 FROM KORVO_VEN.LIBERACAO_PRECO_PRODUTO PP WHERE PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
                      "ORDER BY P.DESCRICAO"),
                    1, 2, 1);
}

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* owner, const QString& design)
    : TF_Single_Form5(owner, design), Ui_TF_LiberacaoPrecoProduto(this)
{
    F_LiberacaoPrecoProduto = this;
}

void TF_LiberacaoPrecoProduto::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The statement is set once; later reloads only change its parameters, in abreProdutos.
    Q_Produtos->sql().setText(SqlProdutosPlanilha());
    // The save of a row reacts to the cell the clerk changed (a quantity reprices the row, a zero
    // price is reported); the grid writes one cell at a time.
    cxGrid3->model()->OnValidateCell = [this](const grid::GridRecord&, const grid::GridColumn& coluna, data::Variant&) {
        // Only remembers the field name. If several cells change before a save, the last one
        // written is what Q_ProdutosBeforePost sees.
        campoEditado_ = coluna.fieldName;
        return QString();
    };
}

void TF_LiberacaoPrecoProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    QEmpresa->close();
    QEmpresa->open();
    dblEmpresa->setKeyValue(EmpresaAtual());
    // The dates and the company must already be in their controls, because combinacao() reads them
    // from there.
    abreProdutos();
    if (dblEmpresa->isEnabled())
        focusControl(dblEmpresa);
    lblDica->clear();
}

data::Variant TF_LiberacaoPrecoProduto::empresa() const { return dblEmpresa->keyValue(); }

// Built anew on each call from the controls and the keys, so that reading, saving and deleting
// rows all work on the same definition of the combination.
CombinacaoPlanilha TF_LiberacaoPrecoProduto::combinacao() const
{
    CombinacaoPlanilha c;
    c.empresa = empresa();
    c.representante = v_codigo_representante;
    c.cliente = v_codigo_cliente;
    c.tabela = v_sequencial_tabela_preco;
    c.condicao = v_sequencial_condicao_pagamento;
    c.inicio = AdrockDateTimeEdit1->date();
    c.fim = AdrockDateTimeEdit2->date();
    c.rede = CheckBox1->isChecked();
    return c;
}

// Rows are added, changed and deleted only for a whole combination of one company: a release is
// never written under "<Todas>".
bool TF_LiberacaoPrecoProduto::combinacaoEscolhida() const
{
    // The payment condition is left out of the test on purpose of the rule below: a table of type
    // UN has none, and its key stays 0 for a combination that is still complete.
    return v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0 && ComoNumero(empresa()) != 0;
}

// Reloads the rows for the current combination. It does not save a row being edited;
// b_executeClick calls postaLinha first for that.
void TF_LiberacaoPrecoProduto::abreProdutos()
{
    Q_Produtos->close();
    ParametrosPlanilha(*Q_Produtos, combinacao());
    // Read before the open, since Q_ProdutosAfterOpen goes on to ajustaColunaPeso, which needs the
    // flag of the company now chosen.
    liberarPrecoAcordoQtdeNeg_ = static_cast<int>(ComoNumero(PrimeiroValor(
        S("SELECT LIBERAR_PRECO_ACORDO_QTDE_NEG FROM KORVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"), {{S("EMPRESA"), empresa()}})));
    Q_Produtos->open();
}

// Posting runs Q_ProdutosBeforePost. A refusal there aborts through this method as well, so the
// caller's next steps, such as a reload or a new row, do not run.
void TF_LiberacaoPrecoProduto::postaLinha()
{
    if (Q_Produtos->isEditing())
        Q_Produtos->post();
}

// Brings buttons, menu and grid into line with the combination after a reload. With an incomplete
// one the whole grid is disabled, not just the adding of rows.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen()
{
    const bool escolhida = combinacaoEscolhida();
    B_Adiciona->setEnabled(escolhida);
    Incluir1->setEnabled(escolhida);
    cxGrid3->setEnabled(escolhida);
    habilitaExclusao();
    ajustaColunaPeso();
}

// One column serves two purposes. With v_variacao_unidade_vendida at 1 it is a whole expected
// quantity, editable even when CheckBox1 is ticked. With it at 0, CheckBox1 clear and the company
// flag at 1, it is a minimum weight with three decimals. With it at 0 and the flag at 0, it is
// read-only and keeps the caption and format it had.
void TF_LiberacaoPrecoProduto::ajustaColunaPeso()
{
    const bool rede = CheckBox1->isChecked();
    const bool porQuantidade = v_variacao_unidade_vendida != 0;
    // This is a copy of the columns: the changes reach the grid only through setColumns at the
    // end.
    std::vector<grid::GridColumn> colunas = cxGrid3->columns();
    for (grid::GridColumn& coluna : colunas) {
        if (coluna.fieldName != QLatin1String("PESO_MINIMO_LIBERACAO"))
            continue;
        coluna.readOnly = !((!rede && liberarPrecoAcordoQtdeNeg_ == 1) || porQuantidade);
        if (v_variacao_unidade_vendida == 1) {
            coluna.caption = S("Qtde Prevista");
            coluna.displayFormat = QStringLiteral(",0");
        } else if (!rede && liberarPrecoAcordoQtdeNeg_ == 1) {
            coluna.caption = S("Peso Mínimo");
            coluna.displayFormat = QStringLiteral(",0.000");
        }
    }
    cxGrid3->setColumns(colunas);
}

void TF_LiberacaoPrecoProduto::habilitaExclusao()
{
    // The order of the tests matters: PADRAO is read only once the set is known to be open and to
    // have a row. A row with PADRAO other than 0 cannot be deleted here.
    const bool pode = combinacaoEscolhida() && Q_Produtos->active() && !Q_Produtos->isEmpty() &&
                      Q_Produtos->fieldByName(QStringLiteral("PADRAO"))->asFloat() == 0;
    B_Exclui->setEnabled(pode);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll() { habilitaExclusao(); }

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert()
{
    // A new row starts as a non-standard one, and PADRAO has to be 0 before habilitaExclusao reads
    // it.
    for (const char* campo : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"})
        Q_Produtos->fieldByName(QString::fromLatin1(campo))->setValue(0);
    habilitaExclusao();
}

void TF_LiberacaoPrecoProduto::CheckBox1Click()
{
    std::vector<grid::GridColumn> colunas = cxGrid3->columns();
    for (grid::GridColumn& coluna : colunas)
        if (coluna.fieldName == QLatin1String("PESO_MINIMO_LIBERACAO"))
            coluna.readOnly = CheckBox1->isChecked() || liberarPrecoAcordoQtdeNeg_ != 1;
    cxGrid3->setColumns(colunas);
}

// --- the combination ---

void TF_LiberacaoPrecoProduto::NumEdit2Exit()
{
    const data::Variant id = IdEntidade(NumEdit2->value());
    // Cleared before the lookup, so that a query that fails does not leave the previous customer's
    // key in force.
    v_codigo_cliente = 0;
    v_codigo_cliente = ComoNumero(BuscaValorCampo(S("KORVO_FIN.CLIENTE"), S("CODIGO_CLIENTE"), S("ID_ENTIDADE"), ComoNumero(id)));
    Label5->setText(BuscaValorCampo(S("KORVO_VEN.ENTIDADE"), S("FANTASIA"), S("ID_ENTIDADE"), ComoNumero(id)).toString());
    // The test on the id keeps the inactive warning away from a code that matched no entity. An
    // inactive customer ends the chain here with key 0, which makes combinacaoEscolhida false.
    if (ComoNumero(id) != 0 && EntidadeAtiva(ComoNumero(id)) == 0) {
        ui::showMessage(S("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), ui::MsgIcon::Error);
        v_codigo_cliente = 0;
        return;
    }
    // Takes the first row of live links in descending order: a customer linked to agents 12 and 40
    // gets 40 proposed. Links with an exclusion date or user do not count.
    const data::Variant agente = PrimeiroValor(
        S("SELECT E.CODIGO_ENTIDADE FROM KORVO_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE"
          " JOIN KORVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL"
          " AND CR.USUARIO_EXCLUSAO IS NULL ORDER BY E.CODIGO_ENTIDADE DESC"),
        {{S("CLIENTE"), v_codigo_cliente}});
    if (data::isNull(agente)) {
        ui::showMessage(S("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!"), ui::MsgIcon::Error);
        return;
    }
    NumEdit1->setValue(ComoNumero(agente));
    // Called directly because the next query binds v_codigo_representante, which this exit fills
    // from the proposed code.
    NumEdit1Exit();
    const data::Variant tabela = PrimeiroValor(
        S("SELECT T.NUMERO_TABELA FROM KORVO_VEN.TABELA_PRECO T JOIN KORVO_VEN.TABELA_PRECO_REPRESENTANTE TR"
          " ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE"
          " AND T.CODIGO_EMPRESA = :EMPRESA AND NVL(T.CANCELADO, 0) <> 1 ORDER BY T.NUMERO_TABELA"),
        {{S("REPRESENTANTE"), v_codigo_representante}, {S("EMPRESA"), empresa()}});
    // Proposes the agent's first table by number in this company, a null CANCELADO counting as not
    // cancelled. When there is none the entry is emptied, and the exit below still runs to settle
    // the table key.
    NumEdit3->setText(data::isNull(tabela) ? QString() : tabela.toString());
    NumEdit3Exit();
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit()
{
    const data::Variant id = IdEntidade(NumEdit1->value());
    // Stays 0 when the code belongs to no agent or to an inactive one, so no row can be added
    // under it.
    v_codigo_representante = 0;
    const data::Variant codigo =
        BuscaValorCampo(S("KORVO_FIN.REPRESENTANTE"), S("CODIGO_REPRESENTANTE"), S("ID_ENTIDADE"), ComoNumero(id));
    if (!data::isNull(codigo)) {
        v_codigo_representante = ComoNumero(codigo);
        if (ComoNumero(id) != 0 && EntidadeAtiva(ComoNumero(id)) == 0) {
            ui::showMessage(S("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), ui::MsgIcon::Error);
            v_codigo_representante = 0;
            return;
        }
    }
    Label2->setText(BuscaValorCampo(S("KORVO_VEN.ENTIDADE"), S("FANTASIA"), S("ID_ENTIDADE"), ComoNumero(id)).toString());
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit()
{
    v_sequencial_tabela_preco = 0;
    // The number is looked up within the chosen company, as the same table number may mean another
    // table elsewhere.
    auto tabela = LinhaDaConsulta(S("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO"
                                    " FROM KORVO_VEN.TABELA_PRECO WHERE CODIGO_EMPRESA = :EMPRESA AND NUMERO_TABELA = :NUMERO"),
                                  {{S("EMPRESA"), empresa()}, {S("NUMERO"), NumEdit3->text().trimmed()}});
    if (tabela) {
        v_sequencial_tabela_preco = tabela->field(0)->asFloat();
        Label6->setText(tabela->field(1)->asString());
        // Must be set before the rows are reloaded further down, since ajustaColunaPeso and the
        // repricing of a row depend on it.
        v_variacao_unidade_vendida = tabela->field(3)->asFloat();
        // Tables of type UN take no payment condition; the other types open the condition entry
        // and propose one.
        const bool comCondicao = tabela->field(2)->asString() != QLatin1String("UN");
        NumEdit4->setEnabled(comCondicao);
        SpeedButton4->setEnabled(comCondicao);
        if (comCondicao) {
            // The conditions come from the customer's situation, the principal one first and then
            // the lowest code. With codes 3 and 7, where 7 is marked PRINCIPAL, 7 is proposed;
            // with neither marked, 3 is.
            NumEdit4->setText(PrimeiroValor(S("SELECT P.CODIGO_CONDICAO_PAGAMENTO FROM KORVO_FIN.CLIENTE C JOIN KORVO_FIN.CONDICAO_SITUACAO S"
                                              " ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE JOIN KORVO_VEN.CONDICAO_PAGAMENTO P"
                                              " ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO WHERE C.CODIGO_CLIENTE = :CLIENTE"
                                              " ORDER BY NVL(S.PRINCIPAL, 0) DESC, P.CODIGO_CONDICAO_PAGAMENTO"),
                                            {{S("CLIENTE"), v_codigo_cliente}})
                                  .toString());
            // The rows are reloaded from inside this exit once the condition is accepted, which is
            // why this branch has no abreProdutos of its own.
            NumEdit4Exit();
        } else {
            // A table that takes no condition leaves none chosen, for the rows and their saves.
            NumEdit4->clear();
            Label9->clear();
            v_sequencial_condicao_pagamento = 0;
            // With no condition to wait for, the rows are reloaded right here.
            abreProdutos();
        }
        return;
    }
    // A number that matches no table of the company falls back to the table on the customer's own
    // record, unless that one is cancelled. Without either, the key is 0 and the number and
    // description are cleared.
    auto doCliente = LinhaDaConsulta(S("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM KORVO_FIN.CLIENTE C"
                                       " JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO"
                                       " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1"),
                                     {{S("CLIENTE"), v_codigo_cliente}});
    v_sequencial_tabela_preco = doCliente ? doCliente->field(0)->asFloat() : 0;
    NumEdit3->setText(doCliente ? doCliente->field(1)->asString() : QString());
    Label6->setText(doCliente ? doCliente->field(2)->asString() : QString());
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit()
{
    // An empty code leaves the condition at 0 without a message.
    v_sequencial_condicao_pagamento = 0;
    const QString codigo = NumEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const data::Variant chave = BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("SEQUENCIAL_CONDICAO_PAGAMENTO"), S("CODIGO_CONDICAO_PAGAMENTO"), codigo);
    if (data::isNull(chave)) {
        ui::messageBox(S("Condição não informada ou não cadastrada!"), ui::MsgIcon::Warning, ui::MsgButtons::OK, S("Atenção"));
        // The zero timer lets the current focus change finish first; a focus set directly during
        // the exit could be overridden by it. NumEdit4 as the context drops the call if the edit
        // is destroyed meanwhile.
        QTimer::singleShot(0, NumEdit4, [this] { focusControl(NumEdit4); });
        return;
    }
    // Set before b_executeClick, because the reload takes the condition from this member through
    // combinacao().
    v_sequencial_condicao_pagamento = ComoNumero(chave);
    if (CondicaoPermitida(v_codigo_cliente, v_sequencial_tabela_preco, chave)) {
        Label9->setText(BuscaValorCampo(S("KORVO_VEN.CONDICAO_PAGAMENTO"), S("DESCRICAO"), S("SEQUENCIAL_CONDICAO_PAGAMENTO"), chave).toString());
        b_executeClick();
        return;
    }
    ui::showMessage(S(kCondicaoNaoPermitida), ui::MsgIcon::Warning);
    // A condition that exists but is not allowed for this customer and table must not stay behind
    // as the key for later reloads and saves.
    v_sequencial_condicao_pagamento = 0;
    Label9->clear();
    QTimer::singleShot(0, NumEdit4, [this] { focusControl(NumEdit4); });
}

// --- searches ---

void TF_LiberacaoPrecoProduto::pesquisa(QWidget* edicao, const QString& sql, int resultado, int padrao, int operador,
                                        void (TF_LiberacaoPrecoProduto::*saida)())
{
    // Common path of the four search buttons. The chosen value goes into the edit and its exit
    // handler is called at once, so the key and the entries that depend on it follow just as if
    // the code had been typed.
    focusControl(edicao);
    const data::Variant escolhido = AbrePesquisa(this, sql, resultado, padrao, operador);
    // Nothing chosen leaves the entry as it was and does not run the exit.
    if (data::isNull(escolhido))
        return;
    if (auto* numero = qobject_cast<ui::TNumEdit*>(edicao))
        numero->setValue(ComoNumero(escolhido));
    else if (auto* texto = qobject_cast<QLineEdit*>(edicao))
        texto->setText(escolhido.toString());
    (this->*saida)();
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click()
{
    // Only customers with at least one live agent link are listed, since NumEdit2Exit stops when
    // there is no agent. DISTINCT keeps a customer with several agents from appearing several
    // times.
    pesquisa(NumEdit2,
             S("SELECT /*PRG #6575*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
               "FROM KORVO_VEN.V_ENTIDADE E JOIN KORVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
               "JOIN KORVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
               "WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
               "ORDER BY E.FANTASIA"),
             1, 2, 3, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click()
{
    // Limited to the live agents of the customer already entered, so the customer has to be
    // resolved first.
    pesquisa(NumEdit1,
             S("SELECT /*PRG #6575*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
               "FROM KORVO_VEN.V_ENTIDADE E JOIN KORVO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
               "JOIN KORVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
               "WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_CLIENTE = ")
                 + NumeroInteiro(v_codigo_cliente) + S("\nORDER BY E.FANTASIA"),
             1, 2, 3, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click()
{
    // The list depends on both the company and the agent chosen, and leaves out cancelled tables.
    pesquisa(NumEdit3,
             S("SELECT /*PRG #6575*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
               "FROM KORVO_VEN.TABELA_PRECO T JOIN KORVO_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
               "WHERE NVL(T.CANCELADO, 0) <> 1 AND T.CODIGO_EMPRESA = ")
                 + NumeroInteiro(empresa()) + S(" AND TR.CODIGO_REPRESENTANTE = ") + NumeroInteiro(v_codigo_representante) +
                 S("\nORDER BY T.NUMERO_TABELA"),
             1, 1, 3, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click()
{
    // The resultado argument is 2 here but 1 in the other three searches, so it has to be kept in
    // step with the column order of the SQL from SqlPesquisaCondicoesPermitidas.
    pesquisa(NumEdit4, SqlPesquisaCondicoesPermitidas(v_codigo_cliente, v_sequencial_tabela_preco), 2, 1, 3,
             &TF_LiberacaoPrecoProduto::NumEdit4Exit);
}

void TF_LiberacaoPrecoProduto::NumEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton2); }
void TF_LiberacaoPrecoProduto::NumEdit2KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton8); }
void TF_LiberacaoPrecoProduto::NumEdit3KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton3); }
void TF_LiberacaoPrecoProduto::NumEdit4KeyDown(QObject*, int& key, Qt::KeyboardModifiers) { TeclaPesquisa(key, SpeedButton4); }

void TF_LiberacaoPrecoProduto::DTVProdutoKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // F3 searches only from the product code column; elsewhere the key is left untouched for
    // others to handle.
    if (key != Qt::Key_F3 || cxGrid3->focusedFieldName() != QLatin1String("CODIGO_PRODUTO"))
        return;
    key = 0;
    pesquisaProduto();
}

void TF_LiberacaoPrecoProduto::pesquisaProduto()
{
    const data::Variant codigo = PesquisaProdutoNaoPadrao(this);
    if (data::isNull(codigo) || Q_Produtos->isEmpty())
        return;
    if (!Q_Produtos->isEditing())
        Q_Produtos->edit();
    // The code is written straight to the field rather than through a grid cell, so the changed
    // field has to be recorded by hand for the save.
    campoEditado_ = QStringLiteral("CODIGO_PRODUTO");
    Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->setValue(codigo);
    try {
        Q_Produtos->post();
    } catch (...) {
        // A refused product must not stay in the row half filled: the edit is undone, and a row
        // just being inserted disappears. The exception then goes on, so the refusal still stops
        // whoever called.
        if (Q_Produtos->isEditing())
            Q_Produtos->cancel();
        throw;
    }
}

// --- the rows ---

void TF_LiberacaoPrecoProduto::b_executeClick()
{
    // Saving comes first because abreProdutos closes the set. If the save is refused, the reload
    // does not happen and the row stays open for correction.
    postaLinha();
    abreProdutos();
}

void TF_LiberacaoPrecoProduto::AdrockDateTimeEdit2Exit() { b_executeClick(); }

void TF_LiberacaoPrecoProduto::dblEmpresaClick() { b_executeClick(); }

void TF_LiberacaoPrecoProduto::B_AdicionaClick()
{
    // Checked again although the button follows the combination: an exit can reset a key to 0
    // without reloading the rows, and the button is updated only after an open.
    if (!combinacaoEscolhida())
        return;
    // Saves the previous row before another begins; a refused one stops the new row.
    postaLinha();
    Q_Produtos->append();
    cxGrid3->setFocusedColumn(0);
    focusControl(cxGrid3);
}

bool TF_LiberacaoPrecoProduto::BuscaProdutoLiberacao()
{
    const auto campo = [this](const char* nome) { return Q_Produtos->fieldByName(QString::fromLatin1(nome)); };
    // Finds the product by code and has the database work out its minimum price for this table,
    // company, customer and condition, as of midnight on the first day of the period.
    auto produto = LinhaDaConsulta(
        S("SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, KORVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:TABELA, P.SEQUENCIAL_PRODUTO, :EMPRESA,"
          " :CLIENTE, :CONDICAO, :DATA, P.SEQUENCIAL_LINHA, (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM KORVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE))"
          " PRECO_MINIMO FROM KORVO_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO"),
        {{S("TABELA"), v_sequencial_tabela_preco},
         {S("EMPRESA"), empresa()},
         {S("CLIENTE"), v_codigo_cliente},
         {S("CONDICAO"), v_sequencial_condicao_pagamento},
         {S("DATA"), QDateTime(AdrockDateTimeEdit1->date(), QTime(0, 0))},
         {S("CODIGO"), campo("CODIGO_PRODUTO")->asString().trimmed()}});
    // An unknown code returns before anything is written, leaving the row's other fields as they
    // were.
    if (!produto)
        return false;
    campo("DESCRICAO")->setValue(produto->field(1)->value());
    campo("SEQUENCIAL_PRODUTO")->setValue(produto->field(0)->value());
    // The minimum price becomes the reference against which VerificaAlcada later compares the
    // released price.
    campo("PRECO_ANTERIOR")->setValue(ComoNumero(produto->field(2)->value()));
    // Values entered for the product that was in the row before do not carry over to the new one.
    for (const char* nome : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        campo(nome)->setValue(0);
    return true;
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost()
{
    const auto campo = [this](const char* nome) { return Q_Produtos->fieldByName(QString::fromLatin1(nome)); };
    // Taken and cleared in one step, so a later save that follows no cell change neither reprices
    // the row nor reports a zero price again.
    const QString editado = std::exchange(campoEditado_, QString());
    if (campo("CODIGO_PRODUTO")->asString().trimmed().isEmpty())
        Abort();
    const data::Variant doCodigo = BuscaValorCampo(S("KORVO_VEN.PRODUTO"), S("SEQUENCIAL_PRODUTO"), S("CODIGO_PRODUTO"),
                                                   campo("CODIGO_PRODUTO")->asString().trimmed());
    // Tells whether the code was changed by comparing its key with the one in the row. If the row
    // holds key 310 and the typed code belongs to 455, the product is looked up again. With equal
    // keys the lookup is skipped, because it would reset the released price and commission to 0.
    if (data::isNull(doCodigo) || ComoNumero(doCodigo) != campo("SEQUENCIAL_PRODUTO")->asFloat()) {
        if (!BuscaProdutoLiberacao()) {
            ui::showMessage(S("Produto não encontrado!"), ui::MsgIcon::Error);
            Abort();
        }
    }
    // A changed quantity may fall under another price of the table. This comes before the
    // authority check, which has to see the new previous price. When no price is found for the
    // quantity, the old one stays.
    if (editado == QLatin1String("PESO_MINIMO_LIBERACAO") && v_variacao_unidade_vendida == 1) {
        const double quantidade = ComoNumero(campo("PESO_MINIMO_LIBERACAO")->value());
        if (const std::optional<PrecoTabela> preco =
                BuscaPrecoTabela(v_sequencial_tabela_preco, campo("SEQUENCIAL_PRODUTO")->value(), v_sequencial_condicao_pagamento, quantidade)) {
            campo("PRECO_ANTERIOR")->setValue(preco->preco);
            campo("PESO_MINIMO_LIBERACAO")->setValue(quantidade);
        }
    }
    // Without a released price there is no commission to change, so none is saved with the row.
    if (campo("PRECO_LIBERADO")->asFloat() == 0) {
        campo("COMISSAO")->setValue(0);
        campo("ALTERA_COMISSAO")->setValue(0);
    }
    // The condition is tested again at the save, as customer or table may have changed since it
    // was entered. Key 0 means the table takes no condition and skips the test.
    if (v_sequencial_condicao_pagamento != 0 && !CondicaoPermitida(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        ui::showMessage(S(kCondicaoNaoPermitida), ui::MsgIcon::Warning);
        Abort();
    }
    LinhaPlanilha linha;
    linha.sequencialProduto = campo("SEQUENCIAL_PRODUTO")->asFloat();
    linha.precoAnterior = campo("PRECO_ANTERIOR")->asFloat();
    linha.precoLiberado = campo("PRECO_LIBERADO")->asFloat();
    // Handed over as the field's own value instead of through asFloat, so an empty weight is not
    // turned into a number here.
    linha.pesoMinimo = campo("PESO_MINIMO_LIBERACAO")->value();
    linha.comissao = campo("COMISSAO")->asFloat();
    linha.alteraComissao = static_cast<int>(campo("ALTERA_COMISSAO")->asFloat());
    linha.vendaLiberada = static_cast<int>(campo("VENDA_LIBERADA")->asFloat());
    // The same walk of the user's ranges as every other release: the first range that holds the
    // discount authorises it.
    if (linha.precoLiberado != 0) {
        // Runs only for a released price other than 0, as a zero price grants no discount to
        // authorise.
        const ResultadoFaixas alcada = VerificaAlcada(linha.precoAnterior, linha.precoLiberado);
        if (!alcada.autorizado) {
            ui::showMessage(alcada.mensagem, ui::MsgIcon::Warning);
            Abort();
        }
        // Being authorised and being outside the range are separate answers: an authorised row can
        // still be saved with this mark at 1.
        linha.foraDaAlcada = alcada.foraDaAlcada ? 1 : 0;
    }
    // The write is the left operand, so it runs for any row that gets this far. The notice that
    // nothing was saved appears only when the released price was the cell just changed, not after
    // an edit to another column.
    if (GravaLiberacaoPlanilha(combinacao(), linha) == GravacaoPlanilha::NadaGravado && editado == QLatin1String("PRECO_LIBERADO"))
        ui::showMessage(S("Preço Liberado igual a zero: nenhuma liberação foi gravada para o produto."), ui::MsgIcon::Information);
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick()
{
    if (Q_Produtos->isEmpty())
        return;
    if (ui::messageBox(S("Deseja excluir registro?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    // A row not saved yet has no release: it goes, and no other product's releases with it.
    if (Q_Produtos->state() == data::DataSetState::Insert) {
        Q_Produtos->cancel();
        return;
    }
    // Ends a pending edit before the key is read; if that save is refused, nothing is deleted.
    postaLinha();
    const double produto = Q_Produtos->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->asFloat();
    // Key 0 stands for no product, so there is nothing to delete. Otherwise the deletion covers
    // this product within the current combination.
    if (produto != 0)
        ExcluiLiberacoesPlanilha(combinacao(), produto);
    abreProdutos();
}

void TF_LiberacaoPrecoProduto::b_produtosClick()
{
    {
        // The inner block lets go of the dialog before the sheet reads its rows again.
        const ui::FormPtr<TF_LiberacaoPrecoProdutoPadrao> padrao(ui::Form::create<TF_LiberacaoPrecoProdutoPadrao>(this));
        F_LiberacaoPrecoProdutoPadrao = padrao.get();
        padrao->showModal();
    }
    abreProdutos();
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged() { DTVProdutoFocusedItemChanged(); }

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged()
{
    // The hint belongs to the VENDA_LIBERADA column alone; moving to another column clears it.
    lblDica->setText(cxGrid3->focusedFieldName() == QLatin1String("VENDA_LIBERADA")
                         ? S("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela de preço")
                         : QString());
}

void TF_LiberacaoPrecoProduto::B_SairClick()
{
    // A refused save keeps the sheet open.
    postaLinha();
    TF_Single_Form5::B_SairClick();
}

// --- the standard products ---

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* owner, const QString& design)
    : TF_Single_Form5(owner, design), Ui_TF_LiberacaoPrecoProdutoPadrao(this)
{
    F_LiberacaoPrecoProdutoPadrao = this;
}

// Doubles as the refresh after adding or deleting a product: closing and opening the query reads
// the list again.
void TF_LiberacaoPrecoProdutoPadrao::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_ProdutosPadrao->close();
    Q_ProdutosPadrao->open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick()
{
    const data::Variant codigo = PesquisaProdutoNaoPadrao(this);
    if (data::isNull(codigo))
        return;
    // Inserting from a select turns the code into the product's key in the same statement. A code
    // that matches no product adds no row instead of one with an empty key.
    auto inclui = libraryQuery(S("INSERT /*PRG #6575*/ INTO KORVO_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO)"
                                 " SELECT :ID, SEQUENCIAL_PRODUTO FROM KORVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"));
    inclui->paramByName(S("ID")).setValue(ProximoSequencial(S("KORVO_VEN.SQ_LIBERACAO_PRECO_PRODUTO")));
    inclui->paramByName(S("CODIGO")).setValue(codigo.toString());
    inclui->execSQL();
    FormShow();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick()
{
    if (Q_ProdutosPadrao->isEmpty())
        return;
    if (ui::messageBox(S("Deseja excluir registro?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        return;
    // Deletes by product rather than by the row's own id, so all entries of that product leave the
    // list together.
    auto exclui = libraryQuery(S("DELETE /*PRG #6575*/ FROM KORVO_VEN.LIBERACAO_PRECO_PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"));
    exclui->paramByName(S("PRODUTO")).setValue(Q_ProdutosPadrao->fieldByName(S("SEQUENCIAL_PRODUTO"))->value());
    exclui->execSQL();
    FormShow();
}

KW_NS_END
