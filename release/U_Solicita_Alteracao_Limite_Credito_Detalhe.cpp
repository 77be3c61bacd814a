/*
 * Edits one credit-limit request and shows the customer's credit situation beside it. The row
 * belongs to the list's table, reached through solicitacao(), so the form works on whatever record
 * that table stands on. FormShow sets locks, labels and colours from the row's state and loads the
 * situation query; FormClose lifts the locks, because the same form serves the next request.
 * Choosing a customer, by typing, by search or through DadosCliente, ends in DBE_CodigoExit, which
 * copies the customer's data into the row.
 */
#include "release/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "platform/text/Utf8.h"
#include "release/PesquisaLiberacao.h"
#include "release/SolicitacaoCredito.h"

#include "shell/LibraryQuery.h"

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

KW_NS_BEGIN

ui::FormVariable<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

namespace {

using text::S;

// Changes the text colour alone: the label's palette is copied, one role replaced, and the copy
// set back.
void pintaTexto(QLabel* rotulo, const QColor& cor)
{
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

} // namespace

// Both callers take the result as a CODIGO_CLIENTE, so the code must remain the column that is
// returned.
data::Variant PesquisaClienteSolicitacao(QWidget* dono)
{
    return AbrePesquisa(dono, S("SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\"\n"
                              "FROM KORVO_FIN.CLIENTE C\n"
                              "ORDER BY C.RAZAO_SOCIAL"),
                        1, 2, 3);
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget* owner, const QString& design)
    : TF_DetailGrid5(owner, design), Ui_TF_Solicita_Alteracao_Limite_Credito_Detalhe(this)
{
    // The SQL is set once; FormShow then just changes the customer parameter and reopens.
    Q_Situacao_Cliente->sql().setText(SqlSituacaoCliente());
    connect(DBM_Motivo, &QPlainTextEdit::textChanged, this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::limitaMotivo);
}

// MainTable is a pointer to the list's table and is not tested here, so it has to be set before
// anything in this form touches the row.
data::Query& TF_Solicita_Alteracao_Limite_Credito_Detalhe::solicitacao() const
{
    return *MainTable;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::limitaMotivo()
{
    const QString texto = DBM_Motivo->toPlainText();
    // Length is counted in QString units: a text of 128 passes untouched, one of 130 keeps its
    // first 128.
    if (texto.size() <= kTamanhoMotivo)
        return;
    const QSignalBlocker bloqueio(DBM_Motivo);
    DBM_Motivo->setPlainText(texto.left(kTamanhoMotivo));
    // Replacing the whole text sends the cursor to the start; it is moved to the end so that
    // typing goes on where it was.
    QTextCursor cursor = DBM_Motivo->textCursor();
    cursor.movePosition(QTextCursor::End);
    DBM_Motivo->setTextCursor(cursor);
    // The memo writes its field on its own change; the cut text goes to the row the same way.
    emit DBM_Motivo->textChanged();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(data::Query& solicitacoes, double ACodigoCliente, const QString& AOrigem)
{
    // Table and data source are switched together, so the controls show the same row that
    // solicitacao() edits.
    MainTable = &solicitacoes;
    DS_Solicitacao->setDataSet(&solicitacoes);
    solicitacoes.close();
    solicitacoes.open();
    // Novo starts the row and the list's insert defaults run with it, so customer and origin are
    // written afterwards; written earlier, they would have no new row to go to and the default
    // origin would win.
    Novo();
    solicitacoes.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->setValue(ACodigoCliente);
    solicitacoes.fieldByName(QStringLiteral("ORIGEM"))->setValue(AOrigem);
    solicitacoes.fieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->setValue(TextoOrigemSolicitacao(AOrigem));
    // Needs CODIGO_CLIENTE already in the row, from which it looks up the document and names.
    DBE_CodigoExit();
    // The customer is fixed by the caller, so the ways to change it or to begin another request
    // are locked. FormClose unlocks them.
    for (QWidget* controle : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente)})
        controle->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    // A request left unsaved goes with the screen.
    if (solicitacoes.isEditing())
        solicitacoes.cancel();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    data::Query& linha = solicitacao();
    // Closed first so that the parameter can change and the figures of the customer shown before
    // do not linger.
    Q_Situacao_Cliente->close();
    AjustaTipoPessoa(linha.fieldByName(QStringLiteral("TIPO_PESSOA"))->asString());
    // An existing request keeps its customer. In situation "A" the amount, the reason and the save
    // button are locked as well, leaving the request readable but not changeable. A new row is in
    // insert state and skips this block.
    if (linha.state() == data::DataSetState::Edit) {
        focusControl(gbSolicitacao);
        for (QWidget* controle : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente), static_cast<QWidget*>(B_Novo)})
            controle->setEnabled(false);
        Novo1->setEnabled(false);
        if (linha.fieldByName(QStringLiteral("SITUACAO"))->asString() == QLatin1String("A"))
            for (QWidget* controle : {static_cast<QWidget*>(DBE_LimiteSolicitado), static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
                controle->setEnabled(false);
        // The menu entry follows the button, so saving is not left open through the menu.
        Grava1->setEnabled(B_Grava->isEnabled());
    }
    Q_Situacao_Cliente->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(linha.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
    Q_Situacao_Cliente->open();
    // Pending is recognised by its display text, as in the list's grid: red for pending, navy for
    // anything else.
    const bool pendente = linha.fieldByName(QStringLiteral("INFO_SITUACAO"))->asString() == TextoSituacaoSolicitacao(QStringLiteral("P"));
    pintaTexto(DBT_Situacao, pendente ? QColor(Qt::red) : QColor(0, 0, 128));
    // Reads the query opened just above, so it cannot move ahead of that open.
    ExibeLimitesRede();
    // The customer field is still enabled when the clerk starts a new request here, and that is
    // where typing begins; with the customer locked the focus stays put.
    if (DBE_Codigo->isEnabled())
        focusControl(DBE_Codigo);
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(QObject* sender, int& action)
{
    TF_DetailGrid5::FormClose(sender, action);
    // Undoes the locks of both FormShow and DadosCliente. Without this, viewing a request in
    // situation "A" would leave the amount, reason and save button disabled for the next one.
    for (QWidget* controle : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente), static_cast<QWidget*>(B_Novo),
                              static_cast<QWidget*>(DBE_LimiteSolicitado), static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
        controle->setEnabled(true);
    B_ProcuraCliente->setVisible(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
}

// Uses the same format as the list's MainTableAfterOpen; the two act on the same field, so change
// them together.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    solicitacao().fieldByName(QStringLiteral("VALOR_SOLICITADO"))->setDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Looks up the row's customer and copies document and names into the row. An unknown or null code
// finds no record, and the three fields are set to null so that no earlier customer's data stays
// beside the new code. TIPO_PESSOA is not copied; it just picks the labels.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit()
{
    data::Query& linha = solicitacao();
    auto cliente = LinhaDaConsulta(S("SELECT CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA FROM KORVO_FIN.CLIENTE"
                                     " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                                   {{S("CODIGO_CLIENTE"), linha.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value()}});
    // Fields can be written only while the row is being edited; a row already in edit or insert is
    // left as it is.
    if (!linha.isEditing())
        linha.edit();
    for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"}) {
        const QString nome = QString::fromLatin1(campo);
        linha.fieldByName(nome)->setValue(cliente ? cliente->fieldByName(nome)->value() : data::Variant());
    }
    AjustaTipoPessoa(cliente ? cliente->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() : QString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick()
{
    if (DBE_Codigo->isEnabled())
        focusControl(DBE_Codigo);
    const data::Variant escolhido = PesquisaClienteSolicitacao(this);
    if (data::isNull(escolhido))
        return;
    data::Query& linha = solicitacao();
    if (!linha.isEditing())
        linha.edit();
    linha.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->setValue(escolhido);
    // The code was set by the program, not typed, so the lookup of the exit handler is started by
    // hand.
    DBE_CodigoExit();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::AjustaTipoPessoa(const QString& tipoPessoa)
{
    // When RotulosTipoPessoa has no answer for the type, the labels and mask already on screen
    // stay.
    if (const std::optional<RotulosDocumento> rotulos = RotulosTipoPessoa(tipoPessoa))
        DefineRotulosDocumento(*rotulos);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DefineRotulosDocumento(const RotulosDocumento& rotulos)
{
    LBL_CNPJ->setText(rotulos.documento);
    // The mask goes on the field rather than on a control, so it belongs to the list's table,
    // which the list shares.
    solicitacao().fieldByName(QStringLiteral("CGC"))->setEditMask(rotulos.mascara);
    LBL_RazaoSocial->setText(rotulos.nome);
}

// Shows the network's figures just for a customer with a CGC_MATRIZ. The tests run left to right,
// so the field is read only when the query is open and has a row; in the other cases the figures
// are hidden.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeLimitesRede()
{
    const bool rede = Q_Situacao_Cliente->active() && !Q_Situacao_Cliente->isEmpty() &&
                      !data::isNull(Q_Situacao_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->value());
    for (QWidget* valor : {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbPedPendenteR, dbSaldoR})
        valor->setVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen()
{
    for (int i = 0; i < Q_Situacao_Cliente->fieldCount(); ++i) {
        data::Field* campo = Q_Situacao_Cliente->field(i);
        // Picks the amounts by name prefix, so a column added to the query gets the format if its
        // name starts with VALOR_.
        if (campo->fieldName().startsWith(QLatin1String("VALOR_")))
            campo->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    }
}

KW_NS_END
