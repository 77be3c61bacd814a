/*
 * Feeds two grids, the orders still available on the left and the orders of one load list on the
 * right, and keeps the buttons in step with what they show. A left-grid reload copies a template
 * query's text into Q_Pedidos, assigns its parameters from the open order list, then opens it; the
 * open events set formats and buttons. The right side hangs on sequencial_romaneio, which must be
 * set before its query is reloaded. The order list reaches the screen through an adapter and has
 * to pass grouping and extra condition before the modal show, because showing copies the template.
 */
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "framework/GridTitleSort.h"
#include "loadlists/DadosRomaneio.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orders/ServicosPedido.h"
#include "orders/TelasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryApplication.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QDate>
#include <QCheckBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>

KW_NS_BEGIN

ui::FormVariable<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;

namespace {

// The sixth column of both grids shows the customer's trade name or its legal name.
constexpr int kColunaNome = 5;

// Works on a copy of the column list and hands the whole list back, since changing the copy alone
// would not touch the grid. A grid with five columns or fewer has no index 5 and is left as it is.
void trocaColunaNome(grid::GridView& grade, bool razaoSocial)
{
    std::vector<grid::GridColumn> colunas = grade.columns();
    if (static_cast<int>(colunas.size()) <= kColunaNome)
        return;
    grid::GridColumn& coluna = colunas[static_cast<std::size_t>(kColunaNome)];
    coluna.fieldName = razaoSocial ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA");
    coluna.caption = razaoSocial ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
    grade.setColumns(std::move(colunas));
}

// The order list drives the screen through the service interface.
class RomaneioDaLista : public RomaneioPedido {
public:
    explicit RomaneioDaLista(TF_AdicionaPedidoRomaneio* tela) : tela_(tela) {}
    void setFiltroDigitacaoPedido(const QString& filtro) override { tela_->vFiltro_digitacao_pedido = filtro; }
    // Changes the template queries, not Q_Pedidos, so it takes effect only when copiaModelo next
    // copies one of them. The two delivery-filter templates are left out because they carry no
    // marker.
    void filtraPedidos(const QString& condicao) override
    {
        for (data::Query* modelo : {tela_->Q_PedidosRegiao, tela_->Q_PedidosEquipe})
            SubstituiTextoSQL(*modelo, QStringLiteral("/*FILTRO_PEDIDOS*/"), condicao);
    }
    int mostraModal() override { return tela_->showModal(); }

private:
    ui::FormPtr<TF_AdicionaPedidoRomaneio> tela_;
};

} // namespace

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* owner, const QString& design)
    : TF_AdicionaPedidoRomaneio(owner, design, Variante::Simples)
{
}

// The variant is fixed here for the life of the form. The first four queries serve as text stores
// for copiaModelo, so a later change to one of them reaches the grid only through a new copy.
TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* owner, const QString& design, Variante variante)
    : TF_Single_Form5(owner, design), Ui_TF_AdicionaPedidoRomaneio(this), variante_(variante)
{
    Q_PedidosRegiao->sql().setText(SqlPedidosDisponiveis(variante, Agrupamento::Regiao, false));
    Q_PedidosEquipe->sql().setText(SqlPedidosDisponiveis(variante, Agrupamento::Equipe, false));
    Q_PedidoRegiaoFiltroData->sql().setText(SqlPedidosDisponiveis(variante, Agrupamento::Regiao, true));
    Q_PedidoEquipeFiltroData->sql().setText(SqlPedidosDisponiveis(variante, Agrupamento::Equipe, true));
    Q_Pedido_Romaneio->sql().setText(SqlPedidosRomaneio(variante));
}

// Throws instead of returning null, so callers use the reference without a test of their own. Each
// method that reads the company, period or rights depends on the order list staying open.
TF_DigitacaoPedido& TF_AdicionaPedidoRomaneio::lista() const
{
    if (!F_DigitacaoPedido)
        throw std::runtime_error("The order list is not open.");
    return *F_DigitacaoPedido;
}

void TF_AdicionaPedidoRomaneio::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // Grouping by region is the default; setFiltroDigitacaoPedido replaces it before the form is
    // shown.
    vFiltro_digitacao_pedido = QStringLiteral("R");
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_AdicionaPedidoRomaneio::FormShow()
{
    TF_Single_Form5::FormShow();
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    // Orders handed over by the order list are offered whatever their emission date.
    if (variante_ == Variante::Simples) {
        auto filtrar = libraryQuery(QStringLiteral("select max(1) filtrar_por_pedido from korvo.clausula_in where chave = 2 "));
        // An aggregate without grouping returns one row even when nothing matches, so null means
        // that no row has key 2. Null gives 1 and the period applies; one or more rows give 0 and
        // it does not.
        filtrarData_ = data::isNull(firstValue(*filtrar)) ? 1 : 0;
    }
    copiaModelo(false);
    // Kept so that B_FiltrarClick can restore this statement after the delivery filter has
    // replaced it. The text already includes any condition filtraPedidos put in the template.
    FSQLRomaneio = Q_Pedidos->sql().text();
    AtribuiParametrosFiltro();
    if (Q_Pedidos->params().find(QStringLiteral("FILTRAR_DATA")))
        Q_Pedidos->paramByName(QStringLiteral("FILTRAR_DATA")).setAsInteger(filtrarData_);
    Q_Pedidos->open();
    UsuarioTemRomaneioAberto();
    if (variante_ == Variante::Simples) {
        TF_DigitacaoPedido& l = lista();
        if (!l.Q_VerificaPermissao->active())
            l.BuscaPermissaoUsuario();
        const bool somenteMeus = l.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))->asInteger() == 1;
        // A real click is used because setChecked emits no clicked signal, and chkMeusPedidosClick
        // has to reload the grid. It comes before the box is disabled, as a disabled button
        // ignores click(). A user limited to own orders ends with the box checked and locked;
        // anyone else with it unchecked and free.
        if (somenteMeus != chkMeusPedidos->isChecked())
            chkMeusPedidos->click();
        chkMeusPedidos->setEnabled(!somenteMeus);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EDT_DataInicial, EDT_DataFinal, B_Filtrar})
        w->setEnabled(CHK_FiltroData->isChecked());
    rdgNomeSocialRazaoSocialPropertiesChange();
    AjustaTamanhoGrades();
}

// --- the order grid ---

void TF_AdicionaPedidoRomaneio::copiaModelo(bool filtroEntrega)
{
    // Any value other than "R" means grouping by team. The two flags are exact opposites from here
    // on, and AtribuiParametrosFiltro relies on them to choose between the team and the region
    // parameter.
    const bool regiao = vFiltro_digitacao_pedido == QLatin1String("R");
    FIsRegiao = regiao;
    FIsEquipe = !regiao;
    data::Query* modelo = regiao ? (filtroEntrega ? Q_PedidoRegiaoFiltroData : Q_PedidosRegiao)
                                 : (filtroEntrega ? Q_PedidoEquipeFiltroData : Q_PedidosEquipe);
    // The query is left closed with a new statement, so the caller must assign the parameters and
    // open it.
    Q_Pedidos->close();
    Q_Pedidos->sql().setText(modelo->sql().text());
}

// Every parameter of the order grid from the order list, at each reload (the emission-date switch
// and the delivery dates keep theirs).
void TF_AdicionaPedidoRomaneio::AtribuiParametrosFiltro()
{
    TF_DigitacaoPedido& l = lista();
    data::Params& p = Q_Pedidos->params();
    if (FIsEquipe && p.find(QStringLiteral("CODIGO_EQUIPE_VENDA")))
        p.byName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsString(l.EqpVenda().trimmed());
    if (FIsRegiao && p.find(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))) {
        bool numero = false;
        // The region is typed text but the parameter is an integer: "12" passes 12, while an empty
        // text or "12A" throws before the query is opened.
        const int regiao = l.RegVenda().toInt(&numero);
        if (!numero)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(l.RegVenda()).toStdString());
        p.byName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setAsInteger(regiao);
    }
    p.byName(QStringLiteral("CODIGO_EMPRESA")).setValue(l.ComboEmpresa->keyValue());
    // The simple screen takes the dates from the parameters of the order list's query, so dates
    // edited there since the last search have no effect here. The other screen reads the date
    // fields as they stand now.
    if (variante_ == Variante::Simples) {
        // The period the order list searched.
        p.byName(QStringLiteral("DATA")).setValue(l.MainTable->paramByName(QStringLiteral("DATA")).value());
        p.byName(QStringLiteral("DATA_FINAL")).setValue(l.MainTable->paramByName(QStringLiteral("DATA_FINAL")).value());
    } else {
        p.byName(QStringLiteral("DATA")).setAsDate(l.Data->date());
        p.byName(QStringLiteral("DATA_FINAL")).setAsDate(l.DataFinal->date());
    }
}

// Keeps the statement in use, so a delivery filter in force survives the reload along with its two
// dates.
void TF_AdicionaPedidoRomaneio::recarregaPedidos()
{
    Q_Pedidos->close();
    AtribuiParametrosFiltro();
    Q_Pedidos->open();
}

// The own-orders switch is set here, at the moment of opening, so the methods that reload the grid
// need not pass it. Statements without that parameter are left alone.
void TF_AdicionaPedidoRomaneio::Q_PedidosBeforeOpen()
{
    if (variante_ != Variante::Simples || !Q_Pedidos->params().find(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")))
        return;
    TF_DigitacaoPedido& l = lista();
    if (!l.Q_VerificaPermissao->active())
        l.BuscaPermissaoUsuario();
    Q_Pedidos->paramByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")).setAsInteger(chkMeusPedidos->isChecked() ? 1 : 0);
}

void TF_AdicionaPedidoRomaneio::Q_PedidosAfterOpen()
{
    if (data::Field* valor = Q_Pedidos->findField(QStringLiteral("VALOR_TOTAL")))
        valor->setDisplayFormat(QStringLiteral(",0.00"));
    if (data::Field* peso = Q_Pedidos->findField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        peso->setDisplayFormat(QStringLiteral("###,###0.000"));
    // With no row to pick, both add buttons are off until a reload brings orders.
    const bool linhas = !Q_Pedidos->isEmpty();
    b_Adiciona->setEnabled(linhas);
    b_Adiciona_Todos->setEnabled(linhas);
}

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick()
{
    // Starts again from the template without the delivery filter, which is why the emission-date
    // switch has to be assigned again below.
    copiaModelo(false);
    AtribuiParametrosFiltro();
    if (Q_Pedidos->params().find(QStringLiteral("FILTRAR_DATA")))
        Q_Pedidos->paramByName(QStringLiteral("FILTRAR_DATA")).setAsInteger(filtrarData_);
    Q_Pedidos->open();
    UsuarioTemRomaneioAberto();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick()
{
    const bool marcado = CHK_FiltroData->isChecked();
    if (marcado) {
        EDT_DataInicial->setDate(QDate::currentDate());
        EDT_DataFinal->setDate(QDate::currentDate());
    } else {
        EDT_DataInicial->clear();
        EDT_DataFinal->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EDT_DataInicial, EDT_DataFinal, B_Filtrar})
        w->setEnabled(marcado);
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick()
{
    const bool marcado = CHK_FiltroData->isChecked();
    if (marcado) {
        // The copy must come first, because the two delivery parameters exist only in the
        // statements it brings in. FILTRAR_DATA is not assigned, as these statements always limit
        // the emission date.
        copiaModelo(true);
        Q_Pedidos->paramByName(QStringLiteral("DATA_INICIAL_FILTRO")).setAsDate(EDT_DataInicial->date());
        Q_Pedidos->paramByName(QStringLiteral("DATA_FINAL_FILTRO")).setAsDate(EDT_DataFinal->date());
    } else {
        // Back to the list of the show, with its emission-date switch.
        Q_Pedidos->close();
        Q_Pedidos->sql().setText(FSQLRomaneio);
        if (Q_Pedidos->params().find(QStringLiteral("FILTRAR_DATA")))
            Q_Pedidos->paramByName(QStringLiteral("FILTRAR_DATA")).setAsInteger(filtrarData_);
    }
    AtribuiParametrosFiltro();
    Q_Pedidos->open();
}

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialPropertiesChange()
{
    // Index 0, and -1 when nothing is selected, both give the trade name.
    const bool razaoSocial = rdgNomeSocialRazaoSocial->itemIndex() > 0;
    trocaColunaNome(*DBGrid1, razaoSocial);
    trocaColunaNome(*DBGrid2, razaoSocial);
}

void TF_AdicionaPedidoRomaneio::CliqueTitulo(QObject* sender)
{
    SortGridQueryByClickedTitle(sender, WhereMarkerRule::WhenNoOrderByMarker);
}

// --- the load-list grid ---

bool TF_AdicionaPedidoRomaneio::romaneioMostrado() const { return Q_Pedido_Romaneio->active(); }

// An empty text converts to 0. The number also outlives limpaLadoRomaneio, so use
// romaneioMostrado, which looks at the open query, to know whether a load list is shown.
double TF_AdicionaPedidoRomaneio::numeroRomaneio() const { return sequencial_romaneio.toDouble(); }

void TF_AdicionaPedidoRomaneio::recarregaRomaneio()
{
    Q_Pedido_Romaneio->close();
    Q_Pedido_Romaneio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(lista().ComboEmpresa->keyValue());
    Q_Pedido_Romaneio->paramByName(QStringLiteral("ROMANEIO")).setAsFloat(numeroRomaneio());
    Q_Pedido_Romaneio->open();
    // The statement repeats the count on its rows, so the first row is enough; an empty load list
    // has no row to read and blanks the label.
    Label4->setText(Q_Pedido_Romaneio->isEmpty() ? QString() : Q_Pedido_Romaneio->fieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->asString());
}

void TF_AdicionaPedidoRomaneio::mostraRomaneio(double numero)
{
    // Fixed notation without decimals keeps all the digits: 1234567 becomes "1234567", where the
    // default format would give "1.23457e+06". It precedes the reload, which reads the number back
    // from this text.
    sequencial_romaneio = QString::number(numero, 'f', 0);
    recarregaRomaneio();
    GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    // Set after the reload, because on the loading-order screen Q_Pedido_RomaneioAfterOpen enables
    // this button for an empty load list.
    B_Sair->setEnabled(false);
    b_enviar->setEnabled(true);
}

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro()
{
    // The order number is read before the reload, since closing the query loses the current row;
    // locate then finds the same order even if its position has changed.
    const double pedido = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asFloat();
    recarregaRomaneio();
    Q_Pedido_Romaneio->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    Label4->setText(Q_Pedido_Romaneio->fieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->asString());
}

void TF_AdicionaPedidoRomaneio::pesoTotal()
{
    if (!romaneioMostrado() || Q_Pedido_Romaneio->isEmpty())
        return;
    const data::Variant peso = PesoTotalRomaneio(numeroRomaneio(), lista().ComboEmpresa->keyValue().toDouble(), variante_);
    // A null weight leaves the previous text in the label.
    if (!data::isNull(peso))
        Label5->setText(TextoPeso(peso.toDouble()));
}

// Undoes the button states of mostraRomaneio. With Totais::Mantem the count and weight stay
// readable after the grid has closed.
void TF_AdicionaPedidoRomaneio::limpaLadoRomaneio(Totais totais)
{
    Q_Pedido_Romaneio->close();
    if (totais == Totais::Zera) {
        Label4->setText(QStringLiteral("0"));
        Label5->setText(QStringLiteral("0,000"));
    }
    GroupBox2->setTitle(QStringLiteral("Romaneio"));
    B_Sair->setEnabled(true);
    b_enviar->setEnabled(false);
    b_Romaneio->setEnabled(false);
    b_Romaneio->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{b_Remove, b_Remove_Todos, b_Sobe, b_Desce})
        w->setEnabled(false);
    // The set describes the load list that was shown; carried over, its orders would be counted as
    // added to the next one.
    adicionadosAqui_.clear();
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterOpen()
{
    for (const char* campo : {"VALOR_TOTAL", "PESO_TOTAL_PEDIDO"})
        if (data::Field* f = Q_Pedido_Romaneio->findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(campo[0] == 'V' ? QStringLiteral(",0.00") : QStringLiteral("###,###0.000"));
    const bool linhas = !Q_Pedido_Romaneio->isEmpty();
    b_Remove->setEnabled(linhas);
    b_Remove_Todos->setEnabled(linhas);
    // Only the empty case is settled here, because Q_Pedido_RomaneioAfterScroll returns early
    // without rows and would leave the move buttons as they were.
    if (!linhas) {
        b_Sobe->setEnabled(false);
        b_Desce->setEnabled(false);
    }
    if (variante_ == Variante::Carregamento)
        B_Sair->setEnabled(!linhas);
}

void TF_AdicionaPedidoRomaneio::Q_Pedido_RomaneioAfterScroll()
{
    if (Q_Pedido_Romaneio->isEmpty())
        return;
    // On the simple screen the quantity covers the whole load list, so one order with production
    // batches blocks removal on every row. On the other screen it belongs to the current order,
    // and the buttons change from row to row.
    const bool semLotes = Q_Pedido_Romaneio->fieldByName(QStringLiteral("QDTE_EXPEDIDO"))->asFloat() <= 0;
    b_Remove->setEnabled(semLotes);
    b_Remove_Todos->setEnabled(semLotes);
    const int ordemAtual = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->asInteger();
    // The ends of the truck order cannot be passed. If MaiorOrdemCarregamento returns 3, position
    // 1 can only go down, 2 both ways and 3 only up; if it returns 1, neither button is enabled.
    b_Sobe->setEnabled(ordemAtual != 1);
    const double romaneioAtual = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
    b_Desce->setEnabled(ordemAtual != MaiorOrdemCarregamento(romaneioAtual));
}

// Despite reading like a question it returns nothing: it shows or hides b_Romaneio, and has to run
// again after limpaLadoRomaneio has hidden the button.
void TF_AdicionaPedidoRomaneio::UsuarioTemRomaneioAberto()
{
    const bool aberto = ExisteRomaneioAbertoDoUsuario();
    b_Romaneio->setEnabled(aberto);
    b_Romaneio->setVisible(aberto);
}

// --- layout ---

void TF_AdicionaPedidoRomaneio::FormResize() { AjustaTamanhoGrades(); }

void TF_AdicionaPedidoRomaneio::AjustaTamanhoGrades()
{
    // Splits what the two panels leave: a width of 1000 with panels of 60 and 40 gives 450, so the
    // left group gets 450 and the right one 440. At 10 or less the right group would have no
    // width, so nothing is resized.
    const int grupo = (width() - Panel3->width() - Panel4->width()) / 2;
    if (grupo <= 10)
        return;
    GroupBox1->resize(grupo, GroupBox1->height());
    GroupBox2->resize(grupo - 10, GroupBox2->height());
    // The layout is applied before the label and edit are placed, because they align to the
    // position GroupBox2 has afterwards.
    if (QLayout* arranjo = layout())
        arranjo->setGeometry(rect());
    Label1->move(GroupBox2->x(), Label1->y());
    // The edit ends flush with the group: with the group at 500 and 440 wide and a label of 80, it
    // starts at 582 and is 358 wide, ending at 940.
    Edit1->setGeometry(Label1->x() + Label1->width() + 2, Edit1->y(), GroupBox2->width() - Label1->width() - 2, Edit1->height());
}

// --- the service the order list uses ---

void RegistraRomaneio()
{
    TelasDoPedido().carregamento = GeraRomaneioPedido;
    // Each call creates a new form and stores it in the global variable of its class before
    // wrapping it; the base pointer lets one adapter drive both screens.
    ServicosDoPedido().criaRomaneio = [](bool comOrdemCarregamento) -> std::unique_ptr<RomaneioPedido> {
        TF_AdicionaPedidoRomaneio* tela = nullptr;
        if (comOrdemCarregamento) {
            F_AdicionaPedidoRomaneioCarregamento = ui::Form::create<TF_AdicionaPedidoRomaneioCarregamento>(Application());
            tela = F_AdicionaPedidoRomaneioCarregamento;
        } else {
            F_AdicionaPedidoRomaneio = ui::Form::create<TF_AdicionaPedidoRomaneio>(Application());
            tela = F_AdicionaPedidoRomaneio;
        }
        return std::make_unique<RomaneioDaLista>(tela);
    };
}

KW_NS_END
