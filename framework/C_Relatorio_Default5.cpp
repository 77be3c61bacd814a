/*
 * Builds the standard page of a listing in code: a header, a footer and their items, placed in
 * screen units and stored in millimetres. The constructor sets up the portrait layout; callers may
 * then change the title or turn the page before generate() lays it out. Items are found again by
 * name, so the names given in the constructor are what setTitle, turnToLandscape and the logo
 * loading rely on. The logo is fetched by print events and not during construction.
 */
#include "framework/C_Relatorio_Default5.h"

#include "framework/C_Preview.h"
#include "platform/ui/Form.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

namespace {
// The footer items shifted in landscape. QRLabel4 keeps its place at the left, and the lines are
// widened instead of moved.
const QStringList kMovedFooterItems = {QStringLiteral("QRLabel5"), QStringLiteral("QRSysData1"), QStringLiteral("QRLabel6"),
                                       QStringLiteral("QRSysData2")};

// Takes the rectangle in layout units and stores millimetres: 96 units are 25.4 mm, so a width of
// 718 becomes about 190 mm, the 210 mm page less two 10 mm margins.
report::ReportItem item(const QString& name, report::ItemKind kind, const QRectF& units, const QString& text = {})
{
    report::ReportItem i;
    i.name = name;
    i.kind = kind;
    i.rect = QRectF(TF_Relatorio_Default5::mm(units.left()), TF_Relatorio_Default5::mm(units.top()),
                    TF_Relatorio_Default5::mm(units.width()), TF_Relatorio_Default5::mm(units.height()));
    i.text = text;
    return i;
}
} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    using report::ItemKind;
    report_.title = QStringLiteral("Visualização");
    report_.pageSize = QSizeF(210, 297);
    report_.margins = QMarginsF(10, 10, 10, 10);
    report_.printPageHeaderOnFirstPage = true;
    report_.printPageFooterOnLastPage = true;

    // Widths in units: the band is 718 units (190 mm) wide on a portrait page.
    report::Band& header = report_.pageHeader;
    header.height = mm(60);
    report::ReportItem logo = item(QStringLiteral("QRImage1"), ItemKind::Image, {0, 0, 140, 52});
    header.add(logo);
    report::ReportItem title = item(QStringLiteral("QRLabel1"), ItemKind::Label, {150, 14, 568, 26}, QStringLiteral("Título do Relatório"));
    title.alignment = Qt::AlignRight | Qt::AlignVCenter;
    title.font.pointSize = 14;
    title.font.bold = true;
    header.add(title);
    header.add(item(QStringLiteral("QRShape2"), ItemKind::Line, {0, 56, 718, 1}));

    report::Band& footer = report_.pageFooter;
    footer.height = mm(26);
    footer.add(item(QStringLiteral("ShapeRodape"), ItemKind::Line, {0, 2, 718, 1}));
    footer.add(item(QStringLiteral("QRLabel4"), ItemKind::Label, {0, 6, 200, 18}, QStringLiteral("MIRANDEL Software")));
    footer.add(item(QStringLiteral("QRLabel5"), ItemKind::Label, {340, 6, 56, 18}, QStringLiteral("Emissão:")));
    report::ReportItem when = item(QStringLiteral("QRSysData1"), ItemKind::SysDate, {396, 6, 150, 18});
    footer.add(when);
    footer.add(item(QStringLiteral("QRLabel6"), ItemKind::Label, {600, 6, 56, 18}, QStringLiteral("Página:")));
    footer.add(item(QStringLiteral("QRSysData2"), ItemKind::PageNumber, {656, 6, 62, 18}, QStringLiteral("%1")));
    // Must follow the last add, since it sets the size only on items already in the footer.
    for (report::ReportItem& i : footer.items)
        i.font.pointSize = 7;

    // Whichever event comes first loads the logo; logoTag_ turns the later calls into no-ops. Both
    // lambdas hold this, so the object must stay where it is and outlive the printing.
    report_.BeforePrint = [this](report::PageReport&) { CarregaLogotipo(); };
    header.BeforePrint = [this](report::Band&) { CarregaLogotipo(); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::setTitle(const QString& title)
{
    headerItem(QStringLiteral("QRLabel1")).text = title;
}

QString TF_Relatorio_Default5::title() const
{
    // headerItem has no const form; the cast is used for reading only.
    return const_cast<TF_Relatorio_Default5*>(this)->headerItem(QStringLiteral("QRLabel1")).text;
}

report::ReportItem& TF_Relatorio_Default5::headerItem(const QString& name)
{
    // The name must exist in the band, because the pointer is dereferenced unchecked.
    return *report_.pageHeader.item(name);
}

report::ReportItem& TF_Relatorio_Default5::footerItem(const QString& name)
{
    return *report_.pageFooter.item(name);
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    report::ReportItem& logo = headerItem(QStringLiteral("QRImage1"));
    // A hidden logo returns without setting the tag, so it can still be loaded if it is made
    // visible later.
    if (!logo.visible || logoTag_ != 0)
        return;
    // Set before the attempt, so a logo that fails to load is not tried again for each page
    // header.
    logoTag_ = 1;
    try {
        logo.image = LogotipoEmpresa();
    } catch (...) {
        // A logo that cannot be read prints no picture.
    }
}

void TF_Relatorio_Default5::turnToLandscape()
{
    // Keeps a second call from shifting the footer items by another 328 units.
    if (report_.landscape())
        return;
    report_.setLandscape(true);
    // The page gains 297 - 210 = 87 mm, about 328 units. The page number then starts at 656 + 328
    // = 984 and ends at 1046, just inside the 277 mm (about 1046.9 units) between the margins.
    for (const QString& name : kMovedFooterItems)
        footerItem(name).rect.translate(mm(328), 0);
    // The lines follow the band's new width.
    for (report::Band* band : {&report_.pageHeader, &report_.pageFooter})
        for (report::ReportItem& i : band->items)
            if (i.kind == report::ItemKind::Line)
                i.rect.setWidth(report_.bandWidth());
}

std::shared_ptr<const report::PageSource> TF_Relatorio_Default5::generate()
{
    return report_.generate();
}

void TF_Relatorio_Default5::preview(QWidget* owner)
{
    const std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> form(ui::Form::create<TF_Preview>(owner),
                                                                    [](TF_Preview* f) { f->release(); });
    // Execute is modal, so this outlives the lambda's use. The report is laid out anew for each
    // preview.
    form->Execute([this] { return generate(); });
}

KW_NS_END
