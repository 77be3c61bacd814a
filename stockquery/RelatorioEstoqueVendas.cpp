/*
 * Builds the layout of the stock report and ties it to the query's rows; no row is read here.
 * Small helpers make the items, and RelatorioEstoqueVendas places them band by band: page header,
 * family group, line group, product row and page footer. The table kFiguras drives both the
 * product cells and the sums in the group footers, so these stay in step, while the column
 * headings carry positions of their own. Positions are in millimetres, counted from the margins
 * across and from the band's top down.
 */
#include "stockquery/RelatorioEstoqueVendas.h"

#include <array>

KW_NS_BEGIN

namespace {

// Volumes are padded to three digits, so 7 prints as 007. Weights carry three decimals and
// thousands grouping, with a second section for negative values.
const QString kCaixas = QStringLiteral("000");
const QString kPeso = QStringLiteral("#,0.000;-#,0.000");

report::Font arial(double size, bool bold = false, bool italic = false)
{
    report::Font f;
    f.family = QStringLiteral("Arial");
    f.pointSize = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

report::ReportItem item(report::ItemKind kind, const QRectF& rect, const QString& textOrField, const report::Font& font = arial(8),
                        Qt::Alignment align = Qt::AlignLeft)
{
    report::ReportItem i;
    i.kind = kind;
    i.rect = rect;
    // The kind decides where the string goes: these three kinds take it as literal text, while the
    // others, such as DataText and Sum, take it as the name of a dataset field.
    const bool text = kind == report::ItemKind::Label || kind == report::ItemKind::SysDate || kind == report::ItemKind::PageNumber;
    (text ? i.text : i.field) = textOrField;
    i.font = font;
    i.alignment = align | Qt::AlignVCenter;
    return i;
}

report::ReportItem line(double left, double top, double width, double weight = 0.2)
{
    // The rectangle has no height; the thickness of the rule comes from lineWidth alone.
    report::ReportItem i = item(report::ItemKind::Line, {left, top, width, 0}, {});
    i.lineWidth = weight;
    return i;
}

// The ten figures of a product: field, left and width in the detail band, and the format.
struct Figura {
    const char* campo;
    double left;
    double width;
    bool caixas;
};
// The entries run from left to right in pairs of volumes and weight. A column moved here moves its
// cells and, apart from the three volume sums that somaRect places itself, its sums; the headings
// and their rules in the page header must be moved by hand.
const Figura kFiguras[] = {
    {"ESTOQUE_CAIXA", 101.045, 15.875, true},        {"ESTOQUE_PESO", 117.449, 19.315, false},
    {"PEDIDO_CAIXA", 139.936, 15.875, true},         {"PEDIDO_PESO", 156.340, 19.315, false},
    {"PRODUCAO_DIA_CAIXA", 180.413, 15.875, true},   {"PRODUCAO_DIA_PESO", 197.082, 19.315, false},
    {"QUANTIDADE_BLOQUEADA", 217.223, 11.377, true}, {"PESO_BLOQUEADO", 229.394, 18.256, false},
    {"DISPONIVEL_CAIXA", 248.450, 15.875, true},     {"DISPONIVEL_PESO", 264.854, 19.315, false},
};

// In the group footers the box sums of stock, order and production are wider and start further left.
QRectF somaRect(const Figura& f, double top)
{
    // The wider boxes grow to the left only, so the right-aligned sums still end under their
    // column. For ESTOQUE_CAIXA, 86.493 + 30.427 gives 116.920, the same right edge as 101.045 +
    // 15.875 in the product row.
    const QString campo = QString::fromLatin1(f.campo);
    if (campo == QLatin1String("ESTOQUE_CAIXA"))
        return {86.493, top, 30.427, 4.233};
    if (campo == QLatin1String("PEDIDO_CAIXA"))
        return {137.819, top, 17.992, 4.233};
    if (campo == QLatin1String("PRODUCAO_DIA_CAIXA"))
        return {176.445, top, 19.844, 4.233};
    return {f.left, top, f.width, 4.233};
}

void somas(report::Band& band, double top, const QString& prefixo)
{
    for (const Figura& f : kFiguras) {
        report::ReportItem s = item(report::ItemKind::Sum, somaRect(f, top), QString::fromLatin1(f.campo), arial(8), Qt::AlignRight);
        // The prefix keeps the names of the two footers apart, as in TF_ESTOQUE_CAIXA and
        // TL_ESTOQUE_CAIXA.
        s.name = prefixo + QString::fromLatin1(f.campo);
        s.displayFormat = f.caixas ? kCaixas : kPeso;
        band.add(s);
    }
}

// A group level of the report: a shaded header with its caption and name, a footer with a line,
// its caption and the sums of the ten figures.
struct Nivel {
    QString quebra;       // the field whose change starts a new group
    QString nome;         // the field printed in the header
    QString rotulo;
    QString total;
    QColor sombra;
    double alturaCabecalho;
    std::array<double, 3> rotuloRect;  // left, top, width
    double nomeLeft;
    double alturaRodape;
    std::array<double, 3> linha;       // left, top, width
    std::array<double, 3> totalRect;   // left, top, width
    QString prefixo;
};

// Builds one level from its measurements. Caption and name share the top in rotuloRect[1], and the
// total caption and its sums share the one in totalRect[1], so changing either value moves the
// whole row of text. The break follows a change of value, so the rows must arrive sorted by the
// break fields, or a family would be printed in several pieces.
report::Group grupo(const Nivel& n)
{
    using report::ItemKind;
    report::Group g;
    g.field = n.quebra;
    // A family or line that goes on over a page break is named again at the new page's top.
    g.reprintHeaderOnNewPage = true;
    g.header.height = n.alturaCabecalho;
    g.header.color = n.sombra;
    g.header.add(item(ItemKind::Label, {n.rotuloRect[0], n.rotuloRect[1], n.rotuloRect[2], 4}, n.rotulo, arial(9, true)));
    g.header.add(item(ItemKind::DataText, {n.nomeLeft, n.rotuloRect[1], 200, 4.2}, n.nome, arial(9, true)));
    g.footer.height = n.alturaRodape;
    g.footer.add(line(n.linha[0], n.linha[1], n.linha[2]));
    g.footer.add(item(ItemKind::Label, {n.totalRect[0], n.totalRect[1], n.totalRect[2], 4.2}, n.total, arial(8, true), Qt::AlignRight));
    somas(g.footer, n.totalRect[1], n.prefixo);
    return g;
}

} // namespace

std::unique_ptr<report::PageReport> RelatorioEstoqueVendas(data::DataSet& consulta, const CabecalhoRelatorioEstoque& cabecalho)
{
    using report::ItemKind;
    auto r = std::make_unique<report::PageReport>();
    r->title = QStringLiteral("Relatório de Estoque de Vendas");
    // The report refers to the caller's dataset and does not copy it, so the dataset must outlive
    // the report.
    r->dataSet = &consulta;
    r->pageSize = QSizeF(296.863, 210.079);
    // The side margins leave 296.863 - 2 * 6.35 = 284.163 across, which is the width of the full
    // rules below. Other margins or another page size would need new rules and columns.
    r->margins = QMarginsF(6.35, 6.35, 6.35, 6.35);

    report::Band& h = r->pageHeader;
    h.height = 47.890;
    // Without a logo the space stays blank; the items below have fixed positions and do not move
    // up.
    if (!cabecalho.logotipo.isNull()) {
        report::ReportItem logo = item(ItemKind::Image, {0, 1.323, 40.746, 14.288}, {});
        logo.image = cabecalho.logotipo;
        logo.alignment = Qt::AlignCenter;
        h.add(logo);
    }
    h.add(item(ItemKind::Label, {151.253, 20.638, 130.0, 6}, r->title, arial(14, true), Qt::AlignRight));
    // The box is drawn in both cases, and the X is laid over the same rectangle only when the
    // production is discounted.
    h.add(item(ItemKind::Shape, {0.529, 16.669, 6.350, 6.085}, {}));
    if (cabecalho.descontaProducaoDia)
        h.add(item(ItemKind::Label, {0.529, 16.669, 6.350, 6.085}, QStringLiteral("X"), arial(9, true), Qt::AlignHCenter));
    // The caption beside the box, not under it.
    h.add(item(ItemKind::Label, {7.408, 18.256, 60.0, 3.5}, QStringLiteral("Descontar Produção Dia do Disponível"), arial(7, false, true)));
    h.add(item(ItemKind::Label, {0.795, 25.929, 28.311, 3.5}, QStringLiteral("Almoxarifado:"), arial(7, false, true)));
    h.add(item(ItemKind::Label, {29.898, 25.929, 120, 3.5}, cabecalho.almoxarifados, arial(7)));
    h.add(item(ItemKind::Label, {0.794, 29.104, 28.311, 3.5}, QStringLiteral("Entrega Programada até:"), arial(7, false, true)));
    h.add(item(ItemKind::Label, {29.898, 29.104, 30, 3.5}, cabecalho.dataEntrega, arial(7)));
    h.add(line(0, 37.835, 284.163, 0.75));
    h.add(item(ItemKind::Label, {10.848, 38.629, 12.700, 3.8}, QStringLiteral("Código"), arial(9), Qt::AlignRight));
    h.add(item(ItemKind::Label, {24.871, 38.629, 17.727, 3.8}, QStringLiteral("Produto"), arial(9)));
    h.add(item(ItemKind::Label, {113.745, 38.629, 13.758, 3.8}, QStringLiteral("Estoque"), arial(9)));
    h.add(item(ItemKind::Label, {154.223, 38.629, 11.906, 3.8}, QStringLiteral("Pedido"), arial(9)));
    h.add(item(ItemKind::Label, {192.320, 38.364, 20.902, 3.8}, QStringLiteral("Produção Dia"), arial(9)));
    h.add(item(ItemKind::Label, {224.017, 38.099, 22.0, 3.8}, QStringLiteral("Bloqueado"), arial(9)));
    h.add(item(ItemKind::Label, {259.826, 38.365, 16.933, 3.8}, QStringLiteral("Disponível"), arial(9)));
    // Left and width of the rule under each heading, which ties a pair of volumes and weight
    // columns to its title.
    const double linhas[][2] = {{98.664, 38.104}, {137.554, 38.104}, {180.433, 35.983}, {218.546, 30.427}, {251.619, 32.279}};
    for (const auto& l : linhas)
        h.add(line(l[0], 42.333, l[1]));
    // Each pair ends over its columns, a size smaller than the headings; the narrow blocked boxes'
    // "Volumes" starts at its column instead, clear of the day's production "Peso" before it.
    for (const double left : {111.893, 150.784, 191.261, 259.298})
        h.add(item(ItemKind::Label, {left + 5.027 - 14.0, 42.863, 14.0, 3.8}, QStringLiteral("Volumes"), arial(8), Qt::AlignRight));
    // Ending over its column like the others, this 14 wide label would start at 217.223 + 11.377 -
    // 14 = 214.600 and run into the "Peso" that ends at 215.867.
    h.add(item(ItemKind::Label, {217.723, 42.863, 14.0, 3.8}, QStringLiteral("Volumes"), arial(8)));
    // The headings are right-aligned to meet the figures below: the first "Peso" ends at 126.709 +
    // 10.054 = 136.763, against 136.764 for ESTOQUE_PESO. In the same way the first "Volumes" ends
    // at 111.893 + 5.027 = 116.920, the right edge of ESTOQUE_CAIXA.
    for (const double left : {126.709, 165.600, 205.813, 237.596, 273.321})
        h.add(item(ItemKind::Label, {left, 42.863, 10.054, 3.8}, QStringLiteral("Peso"), arial(8), Qt::AlignRight));
    h.add(line(0, 46.831, 284.163));

    // The family comes first because it is the outer level, with the lines nested in it. The break
    // watches the description, while the header prints another field, FAMILIA, so both must change
    // together in the rows.
    r->groups.push_back(grupo({QStringLiteral("DESCRICAO_FAMILIA"), QStringLiteral("FAMILIA"), QStringLiteral("Família :"),
                               QStringLiteral("Total Família"), QColor(225, 225, 225), 6.615, {1.588, 1.323, 13.494}, 16.140, 6.879,
                               {49.213, 0.265, 234.950}, {49.477, 1.058, 19.579}, QStringLiteral("TF_")}));
    r->groups.push_back(grupo({QStringLiteral("DESCRICAO_LINHA"), QStringLiteral("LINHA"), QStringLiteral("Linha :"),
                               QStringLiteral("Total Linha"), QColor(240, 240, 240), 5.027, {6.879, 0.265, 10.848}, 19.050, 6.615,
                               {49.742, 0.529, 234.421}, {51.594, 1.323, 17.463}, QStringLiteral("TL_")}));

    report::Band& d = r->detail;
    // The band is exactly as high as its cells, so the product rows follow one another without a
    // gap.
    d.height = 4.233;
    d.add(item(ItemKind::DataText, {8.731, 0, 14.817, 4.233}, QStringLiteral("CODIGO_PRODUTO"), arial(8), Qt::AlignRight));
    d.add(item(ItemKind::DataText, {24.871, 0, 74.613, 4.233}, QStringLiteral("DESCRICAO_PRODUTO"), arial(8)));
    for (const Figura& f : kFiguras) {
        report::ReportItem v = item(ItemKind::DataText, {f.left, 0, f.width, 4.233}, QString::fromLatin1(f.campo), arial(8), Qt::AlignRight);
        v.displayFormat = f.caixas ? kCaixas : kPeso;
        d.add(v);
    }

    report::Band& p = r->pageFooter;
    p.height = 5.027;
    // Tops count from the footer band itself, so this rule lies on its upper edge and the texts
    // start 0.529 below it.
    p.add(line(0, 0, 284.163));
    p.add(item(ItemKind::Label, {0, 0.529, 73.660, 4}, QStringLiteral("Korvo - Sistemas Corporativos"), arial(9)));
    p.add(item(ItemKind::Label, {214.578, 0.529, 14.023, 4}, QStringLiteral("Emissão:"), arial(9)));
    p.add(item(ItemKind::SysDate, {229.394, 0.529, 32.6, 4}, QString(), arial(9)));
    p.add(item(ItemKind::Label, {262.203, 0.529, 7.408, 4}, QStringLiteral("Pag.:"), arial(9)));
    p.add(item(ItemKind::PageNumber, {270.0, 0.529, 10.194, 4}, QStringLiteral("%1"), arial(9), Qt::AlignRight));
    return r;
}

KW_NS_END
