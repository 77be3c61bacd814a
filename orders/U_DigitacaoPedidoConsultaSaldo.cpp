/*
 * Shows how much stock is left to sell for the company and date chosen in the order list, and
 * prints the same rows. FormShow reads the company's filter and lets it choose between the region
 * query and the team query, which it binds to the grid and opens. SpeedButton1Click picks the
 * query again from the stored filter, so FormShow has to run first. RelatorioSaldoEstoque only
 * lays out the report over the dataset it is given; the pages are generated when the preview asks
 * for them.
 */
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"

#include "framework/C_Preview.h"
#include "orders/PesquisaPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/report/PageReport.h"
#include "platform/ui/Controls.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

ui::FormVariable<TF_DigitacaoPedidoConsultaSaldo> F_DigitacaoPedidoConsultaSaldo;

namespace {
// The balance column's light background.
const QColor kFundoSaldo(0xE6, 0xF0, 0xFF);

// Items of the balance report: 8 points, bold or not.
report::ReportItem texto(report::ItemKind kind, const QRectF& rect, const QString& textoOuCampo, bool negrito = false,
                         Qt::Alignment alinhamento = Qt::AlignLeft)
{
    // Vertical centring is added here, so callers pass the horizontal alignment alone.
    return report::makeItem(kind, rect, textoOuCampo, report::Font::sized(8, negrito), alinhamento | Qt::AlignVCenter);
}
} // namespace

// The report keeps a plain pointer to saldo, so the dataset must outlive it. porRegiao picks the
// heading's label and its field together and has to match the query handed in.
std::unique_ptr<report::PageReport> RelatorioSaldoEstoque(data::DataSet& saldo, bool porRegiao)
{
    using report::ItemKind;
    auto r = std::make_unique<report::PageReport>();
    r->title = QStringLiteral("Saldo Estoque");
    r->dataSet = &saldo;

    report::Band& cab = r->pageHeader;
    cab.height = 34;
    report::ReportItem logo = texto(ItemKind::Image, {0, 0, 36, 14}, {});
    // BeforePrint finds the image by this name, so the two texts must stay equal.
    logo.name = QStringLiteral("Logotipo");
    cab.add(logo);
    report::ReportItem titulo = texto(ItemKind::Label, {40, 2, 150, 8}, r->title, true, Qt::AlignRight);
    titulo.font.pointSize = 14;
    cab.add(titulo);
    cab.add(texto(ItemKind::Label, {0, 17, 30, 5}, porRegiao ? QStringLiteral("Região de Venda:") : QStringLiteral("Equipe de Venda:"), true));
    cab.add(texto(ItemKind::DataText, {30, 17, 110, 5}, porRegiao ? QStringLiteral("REGIAO_VENDA") : QStringLiteral("EQUIPE_VENDA")));
    cab.add(texto(ItemKind::Label, {145, 17, 10, 5}, QStringLiteral("Data:"), true));
    report::ReportItem data = texto(ItemKind::DataText, {155, 17, 35, 5}, QStringLiteral("DATA"));
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    cab.add(data);
    cab.add(texto(ItemKind::Line, {0, 23.5, 190, 0}, {}));
    // The headings share the 190 units of width with the detail band: the quantity columns start
    // at 100, 130 and 160, and the last one ends at 160 + 30 = 190. Moving one means moving its
    // detail item too.
    cab.add(texto(ItemKind::Label, {0, 25, 100, 6}, QStringLiteral("Produto"), true));
    cab.add(texto(ItemKind::Label, {100, 25, 28, 6}, QStringLiteral("Alocado"), true, Qt::AlignRight));
    cab.add(texto(ItemKind::Label, {130, 25, 28, 6}, QStringLiteral("Vendido"), true, Qt::AlignRight));
    cab.add(texto(ItemKind::Label, {160, 25, 30, 6}, QStringLiteral("Saldo para Venda"), true, Qt::AlignRight));
    cab.add(texto(ItemKind::Line, {0, 32, 190, 0}, {}));
    // The logo is read once per report; a company without one prints none.
    auto lido = std::make_shared<bool>(false);
    // Both lambdas hold the same flag through the shared pointer, which also keeps it alive after
    // this function returns.
    cab.BeforePrint = [lido](report::Band& band) {
        if (*lido)
            return;
        *lido = true;
        // The flag is already set at this point, so a failed read is not tried again on the
        // following pages and the report prints without the image.
        try {
            band.item(QStringLiteral("Logotipo"))->image = LogotipoEmpresa();
        } catch (...) {
        }
    };
    // Clearing the flag when a report starts makes a second generation read the logo again.
    r->BeforePrint = [lido](report::PageReport&) { *lido = false; };

    report::Band& linha = r->detail;
    linha.height = 5;
    linha.add(texto(ItemKind::DataText, {1, 0, 99, 5}, QStringLiteral("DESCRICAO_PRODUTO")));
    struct Quantidade {
        const char* campo;
        double x;
        double largura;
    };
    // Same left edges as the headings; DISPONIVEL is 29 wide, so its figures end at 189, one unit
    // inside the heading's right edge.
    for (const Quantidade& q : {Quantidade{"ESTOQUE", 100, 28}, Quantidade{"VENDIDOS", 130, 28}, Quantidade{"DISPONIVEL", 160, 29}}) {
        report::ReportItem v = texto(ItemKind::DataText, {q.x, 0, q.largura, 5}, QString::fromLatin1(q.campo), false, Qt::AlignRight);
        v.displayFormat = QStringLiteral(",0.##");
        linha.add(v);
    }
    // Rows alternate between light grey and white.
    auto cinza = std::make_shared<bool>(false);
    // The flag is turned over before it is used, so the first row of a new report is grey, the
    // second white and the third grey again.
    linha.BeforePrint = [cinza](report::Band& band) {
        *cinza = !*cinza;
        band.color = *cinza ? QColor(219, 219, 219) : QColor(Qt::white);
    };

    report::Band& rodape = r->pageFooter;
    rodape.height = 8;
    rodape.add(texto(ItemKind::Line, {0, 1, 190, 0}, {}));
    rodape.add(texto(ItemKind::Label, {0, 2, 62, 5}, QStringLiteral("Korvo - Sistemas Corporativos - RB")));
    rodape.add(texto(ItemKind::Label, {64, 2, 14, 5}, QStringLiteral("Usuário:"), true));
    rodape.add(texto(ItemKind::DataText, {78, 2, 30, 5}, QStringLiteral("USUARIO")));
    rodape.add(texto(ItemKind::SysDate, {110, 2, 52, 5}, QStringLiteral("Emissão: ")));
    rodape.add(texto(ItemKind::PageNumber, {164, 2, 26, 5}, QStringLiteral("Pag.: %1"), false, Qt::AlignRight));
    return r;
}

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(QWidget* owner)
    : TF_Single_Form5(owner, QStringLiteral("TF_DigitacaoPedidoConsultaSaldo")), Ui_TF_DigitacaoPedidoConsultaSaldo(this)
{
    // A selected cell is left alone so that the selection's own colour stays visible on the
    // balance column.
    DBGrid1->setCustomDrawCell([](const grid::GridCell& cell, grid::GridCellStyle& style) {
        if (cell.column && cell.column->fieldName == QLatin1String("DISPONIVEL") && !cell.selected)
            style.background = kFundoSaldo;
    });
}

// The list that owns the dialog wins over the global one. The result can be null when neither
// exists, which FormShow checks.
TF_DigitacaoPedido* TF_DigitacaoPedidoConsultaSaldo::lista() const
{
    if (auto* dono = qobject_cast<TF_DigitacaoPedido*>(parentWidget()))
        return dono;
    return F_DigitacaoPedido;
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow()
{
    TF_Single_Form5::FormShow();
    TF_DigitacaoPedido* l = lista();
    // Without a current company there is neither a filter to look up nor a value for the queries,
    // so the dialog shows with no balance loaded.
    if (!l || !l->Q_Empresa->active() || l->Q_Empresa->isEmpty())
        return;
    const data::Variant empresa = l->Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
    vFiltro_digitacao_pedido =
        BuscaValorCampo(QStringLiteral("KORVO_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"), empresa)
            .toString();
    data::Query* consulta = nullptr;
    // The region goes in as the integer NumeroRegiao takes from its text, the team as trimmed
    // text. With another filter value the method returns before a query is bound, and the print
    // button then does nothing.
    if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        consulta = Q_ConsultaEstoqueR;
        consulta->paramByName(QStringLiteral("REGIAO_VENDA")).setAsInteger(NumeroRegiao(l->RegVenda()));
    } else if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        consulta = Q_ConsultaEstoqueE;
        consulta->paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setValue(data::Variant(l->EqpVenda().trimmed()));
    } else {
        return;
    }
    DS_ConsultaEstoque->setDataSet(consulta);
    // Closing first makes the open below run with the new company and date instead of keeping rows
    // of an earlier showing.
    consulta->close();
    consulta->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    consulta->paramByName(QStringLiteral("DATA")).setValue(data::Variant(l->Data->date()));
    consulta->open();
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click()
{
    data::Query* consulta = vFiltro_digitacao_pedido == QLatin1String("R")   ? Q_ConsultaEstoqueR
                            : vFiltro_digitacao_pedido == QLatin1String("E") ? Q_ConsultaEstoqueE
                                                                             : nullptr;
    if (!consulta)
        return;
    // The report reads the very query the grid is bound to. It is declared before the preview
    // because the lambda below borrows it by reference, and locals are destroyed in reverse order.
    const std::unique_ptr<report::PageReport> relatorio = RelatorioSaldoEstoque(*consulta, consulta == Q_ConsultaEstoqueR);
    const std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> preview(ui::Form::create<TF_Preview>(this), [](TF_Preview* f) { f->release(); });
    preview->Execute([&relatorio]() -> std::shared_ptr<const report::PageSource> { return relatorio->generate(); });
}

KW_NS_END
