/*
 * Runs the preview dialog around a report that arrives as a function. Execute stores the function,
 * FormShow resets the one-shot flag and focuses the page-number field, and entering that field
 * makes generate() build the pages and hand them to the viewer. After that the viewer owns the
 * position: buttons and keys move it, and its page-change event writes the number back to the
 * field. Printing takes the viewer's pages instead of laying out the report again.
 */
#include "framework/C_Preview.h"

#include "platform/report/PrinterDialog.h"
#include "platform/report/ReportComponents.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/TNumEdit.h"

#include <QLabel>
#include <QPrinter>

KW_NS_BEGIN

TF_Preview* F_Preview = nullptr;

namespace {
// The design holds a report viewer: its class must be known before the form is built.
QWidget* withReportClasses(QWidget* owner)
{
    report::registerReportComponents();
    return owner;
}

constexpr int kPageScrollSteps = 10;
} // namespace

TF_Preview::TF_Preview(QWidget* owner) : TF_Preview(owner, QStringLiteral("TF_Preview")) {}

// The argument of the base initializer is evaluated before ui::Form is constructed, which is what
// puts the registration ahead of the form's building.
TF_Preview::TF_Preview(QWidget* owner, const QString& designName)
    : ui::Form(withReportClasses(owner), designName), Ui_TF_Preview(this)
{
    // The page buttons leave the focus in the page-number field.
    for (ui::SpeedButton* b : {B_PrimeiraPagina, B_PaginaAnterior, B_ProximaPagina, B_UltimaPagina})
        b->setFocusPolicy(Qt::NoFocus);
}

int TF_Preview::Execute(Generator report)
{
    generator_ = std::move(report);
    F_Preview = this;
    // Clears F_Preview when showModal returns or throws. The comparison leaves the variable alone
    // if another preview has replaced this one in the meantime.
    struct Clear {
        TF_Preview* form;
        ~Clear()
        {
            if (F_Preview == form)
                F_Preview = nullptr;
        }
    } clear{this};
    return showModal();
}

const report::PageSource* TF_Preview::pages() const
{
    return ppViewer1->pages();
}

void TF_Preview::FormShow()
{
    // Must come before the focus change: entering the field calls generate(), which would return
    // at once on a form shown a second time and leave the earlier pages in the viewer.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(ZoomInicial);
    focusControl(NumEdit1);
}

void TF_Preview::generate()
{
    if (Executed || !generator_)
        return;
    // Set before the generator runs, so a second enter event during a long layout does not start
    // another one.
    Executed = true;
    ppViewer1->setPages(generator_());
}

void TF_Preview::NumEdit1Enter()
{
    generate();
}

void TF_Preview::goToTypedPage()
{
    // Rounds to the nearest page: 2.6 goes to page 3.
    ppViewer1->gotoPage(qRound(NumEdit1->value()));
}

void TF_Preview::NumEdit1Exit()
{
    goToTypedPage();
}

// Handled keys are zeroed at the end so the field does not act on them too; the default branch
// returns with the key intact, which lets digits through.
void TF_Preview::NumEdit1KeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    report::ReportViewer& v = *ppViewer1;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToTypedPage();
        break;
    case Qt::Key_PageUp:
        // Paging up from the top of page 3 lands at the bottom of page 2, so reading continues
        // upwards. On page 1 there is nothing before it and the key only scrolls.
        if (v.atTop() && v.absolutePageNo() > 1) {
            v.priorPage();
            v.scrollToBottom();
        } else {
            v.scrollSteps(-kPageScrollSteps);
        }
        break;
    case Qt::Key_PageDown:
        if (v.atBottom() && v.absolutePageNo() < v.pageCount())
            v.nextPage();
        else
            v.scrollSteps(kPageScrollSteps);
        break;
    case Qt::Key_Home:
        ctrl ? v.firstPage() : v.scrollToTop();
        break;
    case Qt::Key_End:
        ctrl ? v.lastPage() : v.scrollToBottom();
        break;
    case Qt::Key_Up:
        v.scrollSteps(-1);
        break;
    case Qt::Key_Down:
        v.scrollSteps(1);
        break;
    default:
        return;
    }
    key = 0;
}

void TF_Preview::AdrockComboBox1Change()
{
    // The fixed choices are recognised by their text, so these literals must match the list's
    // items. Other items are read as a percentage: "75%" loses its sign and gives 75.
    const QString zoom = AdrockComboBox1->currentText();
    if (zoom == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
    else if (zoom == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomSetting(report::ZoomSetting::WholePage);
    else if (zoom == QStringLiteral("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else
        ppViewer1->setZoomPercentage(QString(zoom).remove(QLatin1Char('%')).toInt());
    // Once the list has closed (it gives the focus back to the combo as it goes).
    QMetaObject::invokeMethod(eventContext(), [this] { focusControl(NumEdit1); }, Qt::QueuedConnection);
}

void TF_Preview::ppViewer1PageChange()
{
    // NumEdit1Exit jumps to the number in the field. If a button moved from page 4 to 5 and the
    // field still held 4, leaving it would go back to page 4.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::B_SairClick()
{
    closeForm();
}

void TF_Preview::B_ImprimeClick()
{
    // Does nothing when the report is already laid out; otherwise the pages are needed now, both
    // for printing and for the page count given to the dialog.
    generate();
    const report::PageSource* source = ppViewer1->pages();
    if (!source || source->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!report::printerDialog().choose(printer, source->pageCount(), this))
        return;
    report::printPages(*source, printer);
}

void TF_Preview::B_PrimeiraPaginaClick()
{
    ppViewer1->firstPage();
}

void TF_Preview::B_PaginaAnteriorClick()
{
    ppViewer1->priorPage();
}

void TF_Preview::B_ProximaPaginaClick()
{
    ppViewer1->nextPage();
}

void TF_Preview::B_UltimaPaginaClick()
{
    ppViewer1->lastPage();
}

void TF_Preview::IrParaPagina1Click()
{
    focusControl(NumEdit1);
    NumEdit1->selectAll();
}

void TF_Preview::Zoom1Click()
{
    focusControl(AdrockComboBox1);
    AdrockComboBox1->showPopup();
}

KW_NS_END
