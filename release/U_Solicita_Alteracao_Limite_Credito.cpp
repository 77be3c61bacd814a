/*
 * Lists credit-limit requests for a customer and a period, and lets the order screen start one.
 * FormCreate gives MainTable its SQL and makes the detail screen on that same table; FormShow and
 * the search button requery it through abreSolicitacoes. Adding, changing and deleting are handed
 * to the detail, while the table's events here fill a new row and refuse an incomplete one. The
 * order screen's road makes a list that is never shown and uses its table and detail.
 */
#include "release/U_Solicita_Alteracao_Limite_Credito.h"

#include "platform/text/Utf8.h"
#include "release/SolicitacaoCredito.h"
#include "release/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "orders/ServicosPedido.h"
#include "shell/LibraryApplication.h"
#include "shell/U_KORVO.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TNumEdit.h"
#include "platform/common/Abort.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

KW_NS_BEGIN

ui::FormVariable<TF_Solicita_Alteracao_Limite_Credito> F_Solicita_Alteracao_Limite_Credito;

namespace {

using text::S;

// Stands in the name label whenever the customer code is 0.
const char* const kTodos = "< Todos >";

} // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* owner, const QString& design)
    : TF_EntryGrid5(owner, design), Ui_TF_Solicita_Alteracao_Limite_Credito(this)
{
    F_Solicita_Alteracao_Limite_Credito = this;
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate()
{
    // The SQL has to be in place before the first open, which comes from FormShow here or from
    // DadosCliente on the order screen's road.
    MainTable->sql().setText(SqlListaSolicitacoes());
    cxGridBandTV = gridManutencaoCredito;
    gridManutencaoCredito->setReadOnly(true);
    // Selection is tested first, so a selected pending row is white on dark blue and turns red
    // again once the selection moves on. The test compares the displayed text, not the code, so
    // INFO_SITUACAO must hold exactly what TextoSituacaoSolicitacao gives for "P".
    gridManutencaoCredito->setCustomDrawCell([](const grid::GridCell& cell, grid::GridCellStyle& style) {
        if (cell.selected) {
            style.textColor = Qt::white;
            style.background = QColor(10, 36, 106);
        } else if (cell.record.text(QStringLiteral("INFO_SITUACAO")) == TextoSituacaoSolicitacao(QStringLiteral("P"))) {
            style.textColor = Qt::red;
        }
    });
    // The detail lives and goes with this list: it shows this list's rows and nothing else.
    auto* detalhe = ui::Form::create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(this);
    detalhe->DS_Solicitacao->setDataSet(MainTable);
    F_Solicita_Alteracao_Limite_Credito_Detalhe = detalhe;
    // Both ends of the period start at today, so the first query of FormShow covers a single day.
    const QDate hoje = QDate::currentDate();
    edtDataInicial->setDate(hoje);
    edtDataFinal->setDate(hoje);
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow()
{
    TF_EntryGrid5::FormShow();
    abreSolicitacoes();
    VerificaPermissaoSolicitacao();
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(QObject* sender, int& action)
{
    TF_EntryGrid5::FormClose(sender, action);
    MainTable->close();
}

// Runs before a row is written. VerificaSolicitacao returns nothing when the row may be saved;
// otherwise the clerk gets the message, the focus goes to the field at fault, and Abort leaves the
// handler so that the post does not go through.
void TF_Solicita_Alteracao_Limite_Credito::MainTableBeforePost()
{
    const std::optional<RecusaSolicitacao> recusa = VerificaSolicitacao(MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO"))->value(),
                                                                        MainTable->fieldByName(QStringLiteral("MOTIVO"))->asString());
    if (!recusa)
        return;
    ui::showMessage(recusa->mensagem, ui::MsgIcon::Warning);
    if (TF_Solicita_Alteracao_Limite_Credito_Detalhe* detalhe = F_Solicita_Alteracao_Limite_Credito_Detalhe) {
        QWidget* campo = recusa->campo == CampoSolicitacao::LimiteSolicitado ? static_cast<QWidget*>(detalhe->DBE_LimiteSolicitado)
                                                                            : static_cast<QWidget*>(detalhe->DBM_Motivo);
        // The detail disables these fields for a request in situation "A", and a hidden or
        // disabled control cannot take the focus.
        if (campo->isVisible() && campo->isEnabled())
            detalhe->focusControl(campo);
    }
    Abort();
}

bool TF_Solicita_Alteracao_Limite_Credito::VerificaPermissaoSolicitacao()
{
    // The kw:: is needed: this method has the same name as the free function and would hide it.
    const std::optional<Recusa> recusa = kw::VerificaPermissaoSolicitacao(EmpresaAtual(), UsuarioAtual());
    if (!recusa)
        return true;
    ui::showMessage(recusa->mensagem, ui::MsgIcon::Error);
    // The close is posted with a zero timer because this runs inside FormShow; the form finishes
    // showing before it is closed.
    QTimer::singleShot(0, this, [this] { closeForm(); });
    return false;
}

void TF_Solicita_Alteracao_Limite_Credito::abreSolicitacoes()
{
    // The table is closed first so that the open runs the query again with the new parameter
    // values.
    MainTable->close();
    MainTable->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(edtCliente->value());
    MainTable->paramByName(QStringLiteral("DATA_INICIO")).setAsDate(edtDataInicial->date());
    MainTable->paramByName(QStringLiteral("DATA_FINAL")).setAsDate(edtDataFinal->date());
    MainTable->open();
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    abreSolicitacoes();
    // Brings the name label into line with the code, since the search can be started without
    // leaving the customer field.
    edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick()
{
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(*MainTable);
    // Queries again once the detail returns, so the list shows what the current filter finds,
    // which may leave out the new request.
    B_Localiza->click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(*MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::gridManutencaoCreditoDBBandedTableView1CellDblClick()
{
    // A double click counts as the change button and so respects its being disabled.
    if (B_Altera->isEnabled())
        B_AlteraClick();
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(*MainTable, true, 0);
}

// Turns the typed code into a name. Code 0 means no customer chosen, a known code shows its
// RAZAO_SOCIAL, and an unknown one is reported and cleared, which brings the field back to the
// state of code 0.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit()
{
    if (edtCliente->value() == 0) {
        lblCliente->setText(S(kTodos));
        return;
    }
    const data::Variant nome =
        BuscaValorCampo(QStringLiteral("KORVO_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), edtCliente->value());
    if (!data::isNull(nome)) {
        lblCliente->setText(nome.toString());
        return;
    }
    ui::showMessage(S("Cliente não Cadastrado no Sistema!"), ui::MsgIcon::Warning);
    edtCliente->clear();
    lblCliente->setText(S(kTodos));
    // The focus is already on its way out of this field, so taking it back waits for the event
    // loop. With edtCliente as the timer's context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, edtCliente, [this] { focusControl(edtCliente); });
}

void TF_Solicita_Alteracao_Limite_Credito::edtClienteKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F3)
        return;
    // The key is passed by reference; zeroing it marks F3 as used up.
    key = 0;
    B_ClienteSolicitaLimite->click();
}

void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick()
{
    const data::Variant escolhido = PesquisaClienteSolicitacao(this);
    if (data::isNull(escolhido))
        return;
    edtCliente->setValue(escolhido.toDouble());
    // Called by hand because the value was set by code, and the name label is filled in the exit
    // handler.
    edtClienteExit();
}

// Fills a new row from DefaultsSolicitacao. Situation and origin are each stored twice, as code
// and as display text, and the pair must change together; DadosCliente later replaces both origin
// fields with those of its caller.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert()
{
    const NovaSolicitacao nova = DefaultsSolicitacao();
    MainTable->fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))->setValue(nova.id);
    MainTable->fieldByName(QStringLiteral("DATA"))->setValue(nova.data);
    MainTable->fieldByName(QStringLiteral("USUARIO"))->setValue(nova.usuario);
    MainTable->fieldByName(QStringLiteral("SITUACAO"))->setValue(nova.situacao);
    MainTable->fieldByName(QStringLiteral("INFO_SITUACAO"))->setValue(nova.infoSituacao);
    MainTable->fieldByName(QStringLiteral("ORIGEM"))->setValue(nova.origem);
    MainTable->fieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->setValue(TextoOrigemSolicitacao(nova.origem));
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Set on each open, so the format is there whichever road opened the table; 1234.5 shows with
    // a thousands separator and two decimals, and 0 as zero with two decimals.
    for (const char* campo : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        MainTable->fieldByName(QString::fromLatin1(campo))->setDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// --- the order screen's road ---

void RegistraSolicitacaoCredito()
{
    ServicosDoPedido().solicitaAlteracaoLimiteCredito = [](const QString& origem, double codigoCliente) {
        // The order screen shows its button by the same rule; checked again here so no caller
        // files a request for a user who may not ask for credit.
        if (const std::optional<Recusa> recusa = VerificaPermissaoSolicitacao(EmpresaAtual(), UsuarioAtual())) {
            ui::showMessage(recusa->mensagem, ui::MsgIcon::Error);
            return;
        }
        // Never shown: it holds the request row while the detail runs, and goes (with the detail)
        // when the request is done or has failed.
        const ui::FormPtr<TF_Solicita_Alteracao_Limite_Credito> lista(ui::Form::create<TF_Solicita_Alteracao_Limite_Credito>(Application()));
        // Making the list has just pointed this variable at its own detail, so the detail and the
        // table passed here belong together. The list's FormShow does not run, which is why the
        // permission was checked above.
        F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(*lista->MainTable, codigoCliente, origem);
    };
}

KW_NS_END
