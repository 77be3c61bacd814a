/*
 * Lays out the inconsistency report in memory and hands it to the caller; nothing is printed here.
 * textAt makes the items in one base font, and RelatorioInconsistencias spreads them over the page
 * header, column titles, detail line and footer. The columns come from one table, so a title and
 * its value share the same position. The report keeps only a pointer to the data set, which must
 * therefore stay alive as long as the report is used.
 */
#include "framework/RelatorioInconsistencia.h"

KW_NS_BEGIN

namespace {
// textOrField is the printed text for a label and a field name for the data kinds.
report::ReportItem textAt(report::ItemKind kind, const QRectF& rect, const QString& textOrField, bool bold = false)
{
    return report::makeItem(kind, rect, textOrField, report::Font::sized(8, bold));
}
} // namespace

std::unique_ptr<report::PageReport> RelatorioInconsistencias(data::DataSet& inconsistencias, const QString& empresa,
                                                             const QString& periodo)
{
    using report::ItemKind;
    auto r = std::make_unique<report::PageReport>();
    r->title = QStringLiteral("Relação Inconsistências Contabilização");
    r->dataSet = &inconsistencias;

    report::Band& header = r->pageHeader;
    header.height = 24;
    report::ReportItem title = textAt(ItemKind::Label, {0, 0, 190, 8}, r->title, true);
    // Overrides the size 8 that textAt gives.
    title.font.pointSize = 12;
    title.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    header.add(title);
    header.add(textAt(ItemKind::Label, {0, 10, 16, 5}, QStringLiteral("Empresa:"), true));
    header.add(textAt(ItemKind::Label, {16, 10, 110, 5}, empresa));
    header.add(textAt(ItemKind::Label, {128, 10, 16, 5}, QStringLiteral("Período:"), true));
    header.add(textAt(ItemKind::Label, {144, 10, 46, 5}, periodo));
    header.add(textAt(ItemKind::Line, {0, 22, 190, 0}, {}));

    // Empresa, Espécie, Documento, Descrição, Data, Chave.
    struct Column {
        const char* title;
        const char* field;
        double left;
        double width;
    };
    // Each column ends one unit before the next begins, and the last ends at 163 + 27 = 190, the
    // width of the lines in the page header and footer.
    const Column columns[] = {{"Empresa", "CODIGO_EMPRESA", 0, 14},  {"Espécie", "ESPECIE", 15, 16},
                              {"Documento", "DOCUMENTO", 32, 22},    {"Descrição", "DESCRICAO_ERRO", 55, 88},
                              {"Data", "DATA", 144, 18},             {"Chave", "CHAVE", 163, 27}};
    report::Band& titles = r->columnHeader;
    titles.height = 6;
    report::Band& detail = r->detail;
    detail.height = 5;
    for (const Column& c : columns) {
        titles.add(textAt(ItemKind::Label, {c.left, 0, c.width, 6}, QString::fromUtf8(c.title), true));
        // Only the description becomes a memo item; the other fields stay plain data texts.
        const bool memo = QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO");
        report::ReportItem value = textAt(memo ? ItemKind::Memo : ItemKind::DataText, {c.left, 0, c.width, 5}, QString::fromLatin1(c.field));
        if (QLatin1String(c.field) == QLatin1String("DATA"))
            value.displayFormat = QStringLiteral("dd/mm/yyyy");
        value.alignment = Qt::AlignLeft | Qt::AlignTop;
        detail.add(value);
    }

    report::Band& footer = r->pageFooter;
    footer.height = 8;
    footer.add(textAt(ItemKind::Line, {0, 1, 190, 0}, {}));
    footer.add(textAt(ItemKind::Label, {0, 2, 60, 5}, QStringLiteral("MIRANDEL Software")));
    footer.add(textAt(ItemKind::SysDate, {90, 2, 60, 5}, QStringLiteral("Emissão: ")));
    footer.add(textAt(ItemKind::PageNumber, {160, 2, 30, 5}, QStringLiteral("Pag.: %1")));
    return r;
}

KW_NS_END
