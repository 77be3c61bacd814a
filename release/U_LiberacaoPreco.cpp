/*
 * Lists the price releases of one company and applies the defaults and save checks to the rows.
 * The company combo picks the company, its parameters and the rows are read again together, and
 * the buttons pass the row set to a detail form that edits it in place, so the insert and post
 * handlers here run for the detail's work too. An order screen drives a hidden copy of the same
 * list through the adapter at the end, which picks the company, hands the item over and calls the
 * same button handler. The session's program name has to be set before the user's rights are read
 * and cleared afterwards.
 */
#include "release/U_LiberacaoPreco.h"

#include "platform/text/Utf8.h"
#include "release/RegrasLiberacao.h"
#include "release/U_LiberacaoPrecoDetalhe.h"
#include "release/U_LiberacaoPrecoProduto.h"

#include "framework/UserRights.h"
#include "orders/ServicosPedido.h"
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

#include <QScopeGuard>

KW_NS_BEGIN

ui::FormVariable<TF_LiberacaoPreco> F_LiberacaoPreco;

namespace {

using text::S;

// The ERP answers the user's rights for the program the session names: while the release list
// works (shown, or driven by an order screen) the session names it.
void NomeiaPrograma(bool liberacao)
{
    executeOnLibraryDatabase(liberacao ? QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_PROGRAMA('TF_LiberacaoPreco'); END;")
                                       : QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_PROGRAMA(NULL); END;"));
}

// Names the program for the length of one scope. The name is cleared on early returns and when an
// exception passes through, which a pair of plain calls would not ensure.
class ProgramaLiberacao {
public:
    ProgramaLiberacao() { NomeiaPrograma(true); }
    ~ProgramaLiberacao()
    {
        // The destructor may run while another exception is unwinding; a second one leaving it
        // would end the program.
        try {
            NomeiaPrograma(false);
        } catch (...) {
            // A lost connection is reported by whatever runs next.
        }
    }
    // The first of two copies to go would clear the name while the other still counted on it.
    ProgramaLiberacao(const ProgramaLiberacao&) = delete;
    ProgramaLiberacao& operator=(const ProgramaLiberacao&) = delete;
};

// What the save checks read of the release row: its current values, or those before the edit.
Liberacao LiberacaoDaLinha(const data::Query& linha, bool anteriores)
{
    // One switch picks the side for the fields read through v, so the current and the earlier
    // snapshot can be compared value by value.
    const auto v = [&](const char* campo) {
        data::Field* f = linha.fieldByName(QString::fromLatin1(campo));
        return anteriores ? f->oldValue() : f->value();
    };
    Liberacao l;
    l.codigoEmpresa = v("CODIGO_EMPRESA");
    l.entidadeCliente = v("CODIGO_ENTIDADE_CLIENTE");
    l.entidadeRepresentante = v("CODIGO_ENTIDADE_REPRESENTANTE");
    l.codigoCliente = v("CODIGO_CLIENTE");
    l.sequencialTabela = v("SEQUENCIAL_TABELA_PRECO");
    l.numeroTabela = v("NUMERO_TABELA");
    l.sequencialCondicao = v("SEQUENCIAL_CONDICAO_PAGAMENTO");
    l.sequencialProduto = v("SEQUENCIAL_PRODUTO");
    l.precoAnterior = v("PRECO_ANTERIOR");
    l.precoLiberado = v("PRECO_LIBERADO");
    l.precoCustoAnterior = v("PRECO_CUSTO_ANTERIOR");
    l.variacaoUnidadeVendida = v("VARIACAO_UNIDADE_VENDIDA");
    l.pesoMinimo = v("PESO_MINIMO_LIBERACAO");
    l.usuario = linha.fieldByName(QStringLiteral("USUARIO_LIBERACAO"))->asString();
    return l;
}

// The header of the company's latest release on a live price table, which a new release copies
// when the billing method asks for it.
const char* const kUltimaLiberacao =
    "SELECT /*PRG#295*/ L.CODIGO_REPRESENTANTE, L.CODIGO_CLIENTE, L.SEQUENCIAL_TABELA_PRECO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,"
    " ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.FANTASIA REPRESENTANTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,"
    " EC.FANTASIA CLIENTE, T.NUMERO_TABELA, T.DESCRICAO TABELA_PRECO, CP.DESCRICAO CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO"
    " FROM KORVO_VEN.LIBERACAO_PRECO L"
    " JOIN KORVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO"
    " JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
    " JOIN KORVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
    " JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE"
    " JOIN KORVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE"
    " JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    " LEFT JOIN KORVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO"
    " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(T.CANCELADO, 0) <> 1"
    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC";

} // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner, const QString& design)
    : TF_EntryGrid5(owner, design), Ui_TF_LiberacaoPreco(this)
{
    // The global names the list made last, so a hidden list made for an order screen takes it
    // over. Code that needs its own list goes through its own pointer.
    F_LiberacaoPreco = this;
}

// Null when the company query is closed or empty. Compared with = in the latest-release query, a
// null company matches no row.
data::Variant TF_LiberacaoPreco::empresaSelecionada() const
{
    if (!Q_Empresa->active() || Q_Empresa->isEmpty())
        return {};
    return Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
}

// False also while the parameters are closed or have no row, so the detail then searches price
// tables without a company filter.
bool TF_LiberacaoPreco::tabelaPrecoDescentralizada() const
{
    return Q_Parametros->active() && !Q_Parametros->isEmpty() &&
           Q_Parametros->fieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->asFloat() == 1;
}

void TF_LiberacaoPreco::FormCreate()
{
    Grid = DBGrid1;
    DBGrid1->setReadOnly(true);
    // The detail lives and goes with this list: it shows this list's rows and nothing else.
    Detalhe = ui::Form::create<TF_LiberacaoPrecoDetalhe>(this);
    // The detail works on this form's query itself, not on a copy: what is typed there changes the
    // current row here.
    Detalhe->DS_Liberacao->setDataSet(MainTable);
    F_LiberacaoPrecoDetalhe = Detalhe.data();
    // The companies must be open before abreParametros, which takes its company from their current
    // row.
    Q_Empresa->close();
    Q_Empresa->open();
    abreParametros();
}

// Call this after a change of company; otherwise tabelaPrecoDescentralizada goes on answering for
// the one before. The query is closed first because the new parameter value counts from the next
// open.
void TF_LiberacaoPreco::abreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("codigo_empresa")).setValue(empresaSelecionada());
    Q_Parametros->open();
}

void TF_LiberacaoPreco::FormShow()
{
    // Named ahead of the base class's work, so that rights read from here on are answered for this
    // program.
    NomeiaPrograma(true);
    MainTable->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    TF_EntryGrid5::FormShow();
    // The combo has to hold the company before the click, since B_LocalizaClick reads the selected
    // company and not the one set on MainTable above.
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    B_Localiza->click();
}

void TF_LiberacaoPreco::FormClose(QObject* sender, int& action)
{
    TF_EntryGrid5::FormClose(sender, action);
    // The counterpart of FormShow. A list that is never shown does not pass here and relies on
    // ProgramaLiberacao instead.
    NomeiaPrograma(false);
}

void TF_LiberacaoPreco::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    // Detalhe is a guarded pointer: it is null when the detail was already destroyed, so the
    // detail is not freed twice.
    if (Detalhe)
        Detalhe->free();
}

// Reads the rows of the selected company again. The statement is prepared once and then reused;
// just the parameter changes between runs.
void TF_LiberacaoPreco::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    if (!MainTable->prepared())
        MainTable->prepare();
    MainTable->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaSelecionada());
    MainTable->open();
    // The parameters follow the company whose releases are listed, whoever chose it.
    abreParametros();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp()
{
    B_LocalizaClick();
}

// The sender chooses the action, and the order road depends on that by passing B_Novo or B_Altera
// itself. Another sender does nothing. Of the three, deletion alone also asks here whether its
// button is enabled.
void TF_LiberacaoPreco::B_NovoClick(QObject* sender)
{
    if (sender == B_Novo)
        Detalhe->NovoRegistro(*MainTable);
    else if (sender == B_Altera || sender == DBGrid1)
        Detalhe->AlteraRegistro(*MainTable);
    else if (sender == B_Exclui && B_Exclui->isEnabled())
        Detalhe->ExcluiRegistro(*MainTable, true, 0);
}

void TF_LiberacaoPreco::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_LiberacaoPreco::DBGrid1TitleClick(QObject* sender)
{
    GridTitleClick(sender);
}

void TF_LiberacaoPreco::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Display only: a price of 0.5 shows four decimals and a commission two, while the stored
    // values keep their digits.
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        MainTable->fieldByName(QString::fromLatin1(campo))->setDisplayFormat(QStringLiteral("##,###,##0.0000"));
    MainTable->fieldByName(QStringLiteral("COMISSAO"))->setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void TF_LiberacaoPreco::MainTableAfterInsert()
{
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(QString::fromLatin1(nome)); };
    // The number is drawn when the entry starts, not when it is saved, so an abandoned entry can
    // leave a gap in the ids.
    campo("ID_LIBERACAO_PRECO")->setValue(ProximoSequencial(QStringLiteral("KORVO_VEN.SQ_LIBERACAO_PRECO")));
    campo("CODIGO_EMPRESA")->setValue(empresaSelecionada());
    // The day comes from the server's clock, not the workstation's, and the time is cut: 14:35
    // becomes 00:00 of the same day.
    campo("DATA")->setAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    for (const char* nome : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA"})
        campo(nome)->setValue(0);
    campo("USUARIO_LIBERACAO")->setValue(UsuarioAtual());
    campo("REDE")->setValue(0);

    // Under any other billing method the new release starts with just the defaults above.
    if (ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C"))
        return;
    auto ultima = libraryQuery(QString::fromUtf8(kUltimaLiberacao));
    ultima->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaSelecionada());
    ultima->open();
    // Without an earlier release on a live table there is nothing to copy. Otherwise the current
    // row after opening is the one with the latest due date, the higher id deciding a tie.
    if (ultima->isEmpty())
        return;
    // Ids, codes and descriptions are copied together, so the detail shows names that match the
    // keys without looking them up. Product and prices are left for the user.
    for (const char* nome : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                             "CODIGO_ENTIDADE_REPRESENTANTE", "REPRESENTANTE", "CODIGO_ENTIDADE_CLIENTE", "CLIENTE", "NUMERO_TABELA",
                             "TABELA_PRECO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
        campo(nome)->setValue(ultima->fieldByName(QString::fromLatin1(nome))->value());
}

// Runs the release rules on a snapshot of the row, writes back what they may have settled, and
// stops the post when they refuse.
void TF_LiberacaoPreco::MainTableBeforePost()
{
    data::Query& linha = *MainTable;
    Liberacao liberacao = LiberacaoDaLinha(linha, false);
    std::optional<Liberacao> antes;
    // Only an edit has earlier values to compare with. For a new release the rules get a null
    // pointer.
    if (linha.state() == data::DataSetState::Edit)
        antes = LiberacaoDaLinha(linha, true);
    const std::optional<RecusaLiberacao> recusa = AplicaRegrasLiberacao(liberacao, antes ? &*antes : nullptr);

    const auto campo = [&](const char* nome) { return linha.fieldByName(QString::fromLatin1(nome)); };
    // Written back before the refusal is looked at, so a refused row already carries these values
    // when the user returns to it.
    campo("LIBERADO_PRECO_FORA_ALCADA")->setValue(liberacao.foraDaAlcada);
    campo("USUARIO_LIBERACAO")->setValue(liberacao.usuario);
    campo("PRECO_ANTERIOR")->setValue(liberacao.precoAnterior);
    campo("PRECO_CUSTO_ANTERIOR")->setValue(liberacao.precoCustoAnterior);
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(liberacao.sequencialCondicao);
    if (!recusa)
        return;
    ui::showMessage(recusa->mensagem, recusa->tipo == TipoMensagem::Erro ? ui::MsgIcon::Error : ui::MsgIcon::Warning);
    if (Detalhe) {
        // A refusal that points at neither the product nor the released price leaves the focus
        // where it is.
        QWidget* foco = recusa->foco == CampoLiberacao::Produto         ? static_cast<QWidget*>(Detalhe->DBEdit2)
                        : recusa->foco == CampoLiberacao::PrecoLiberado ? static_cast<QWidget*>(Detalhe->DBEdit4)
                                                                        : nullptr;
        // The product edit is disabled while an order's item is being released and could not take
        // the focus.
        if (foco && foco->isEnabled() && foco->isVisible())
            Detalhe->focusControl(foco);
    }
    // Leaves by aborting rather than returning; a plain return would let the row be posted.
    Abort();
}

void TF_LiberacaoPreco::SpeedButton1Click()
{
    {
        // The inner block destroys the product sheet before the list is read again. Reopening with
        // the same company brings in whatever rows the sheet wrote.
        const ui::FormPtr<TF_LiberacaoPrecoProduto> planilha(ui::Form::create<TF_LiberacaoPrecoProduto>(this));
        F_LiberacaoPrecoProduto = planilha.get();
        planilha->showModal();
    }
    MainTable->close();
    MainTable->open();
}

// --- the order screen's road ---

namespace {

// The release list an order screen keeps: made hidden with the screen, freed with it.
class LiberacaoPrecoDoPedido final : public LiberacaoPrecoPedido {
public:
    explicit LiberacaoPrecoDoPedido(QWidget* dono) : lista_(ui::Form::create<TF_LiberacaoPreco>(dono)) {}

    void NovaLiberacao(const TLiberacaoTelaPedido& item) override
    {
        // Must stand before readUserRights, as the rights are answered for the program named at
        // that moment. The early return below still clears the name.
        const ProgramaLiberacao programa;
        // The list is never shown on this road, so the user's rights are checked here: a user who
        // may not add releases gets none through an order either.
        if (readUserRights().NO_Insert) {
            ui::showMessage(S("Usuário sem permissão para incluir o registro!"), ui::MsgIcon::Warning);
            return;
        }
        // The company comes first: the insert takes its company from the list's selection.
        trabalhaNaEmpresa(item.CODIGO_EMPRESA);
        entrega(item, [this] { lista_->B_NovoClick(lista_->B_Novo); });
    }

    void AlteraLiberacao(double codigoEmpresa, double idLiberacao, const TLiberacaoTelaPedido& item) override
    {
        const ProgramaLiberacao programa;
        // The locate below searches just the rows loaded here, so a release of another company is
        // not found. The company inside the item is not used for this choice.
        trabalhaNaEmpresa(codigoEmpresa);
        // Opening whatever row is current would change another release.
        if (!lista_->MainTable->locate(QStringLiteral("ID_LIBERACAO_PRECO"), idLiberacao)) {
            ui::showMessage(S("Liberação de preço não encontrada!"), ui::MsgIcon::Warning);
            return;
        }
        entrega(item, [this] { lista_->B_NovoClick(lista_->B_Altera); });
    }

private:
    // Does by hand what FormShow does for a visible list: the combo is set, then the rows and
    // parameters are read for that company.
    void trabalhaNaEmpresa(double empresa)
    {
        lista_->DBLookupComboBox1->setKeyValue(empresa);
        lista_->B_LocalizaClick();
    }

    // The item is handed to the detail only while it works.
    void entrega(const TLiberacaoTelaPedido& item, const std::function<void()>& abre)
    {
        TF_LiberacaoPrecoDetalhe& detalhe = *lista_->Detalhe;
        // The detail's FormShow fills the row from this vector when it is not empty. The guard
        // empties it even when the opening aborts; an item left behind would be filled into the
        // next release shown. It runs as soon as abre returns, so the detail must have finished by
        // then.
        detalhe.vLiberacaoTelaPedido = {item};
        const auto esvazia = qScopeGuard([&detalhe] { detalhe.vLiberacaoTelaPedido.clear(); });
        abre();
    }

    ui::FormPtr<TF_LiberacaoPreco> lista_;
};

} // namespace

void RegistraLiberacaoPreco()
{
    // Order screens reach the list through this factory and the LiberacaoPrecoPedido interface,
    // with no need to know the form. It has to be registered before an order screen asks for one.
    ServicosDoPedido().criaLiberacaoPreco = [](QWidget* dono) -> std::unique_ptr<LiberacaoPrecoPedido> {
        return std::make_unique<LiberacaoPrecoDoPedido>(dono);
    };
}

KW_NS_END
