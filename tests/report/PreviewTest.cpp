// The preview form driven as a user does: keys in the page-number field, the page buttons, the zoom
// list, print and exit.
#include "ScreenTestSupport.h"

#include "framework/C_Preview.h"
#include "platform/report/PrinterDialog.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/TNumEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

namespace kw::report::testing {
namespace {

// Five pages, each with its number in large letters and lines down the page (so there is room to scroll).
std::shared_ptr<PageDocument> fivePages(int* generated)
{
    // Counts the builds, so a test can tell whether the preview asked for the report more than
    // once.
    ++*generated;
    auto doc = std::make_shared<PageDocument>(QStringLiteral("Teste"));
    for (int p = 1; p <= 5; ++p) {
        Page& page = doc->addPage({210, 297});
        page.items.push_back(PageItem::textItem({10, 10, 190, 20}, QStringLiteral("Página de teste %1").arg(p),
                                                Font{.pointSize = 20, .bold = true}));
        // Forty lines, 6 apart from 40 down: the last starts at 274 and ends at 280, still inside
        // the page height of 297.
        for (int line = 0; line < 40; ++line)
            page.items.push_back(PageItem::textItem({10, 40.0 + line * 6, 190, 6},
                                                    QStringLiteral("Linha %1 da página %2").arg(line + 1).arg(p)));
    }
    return doc;
}

// Prints to a PDF file instead of asking for a printer.
class PdfPrinter : public PrinterDialog {
public:
    explicit PdfPrinter(QString path) : path_(std::move(path)) {}
    // Returning true lets the printing go on without a dialog; the page count is kept for the test
    // to compare.
    bool choose(QPrinter& printer, int pageCount, QWidget*) override
    {
        offeredPages = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }
    int offeredPages = 0;

private:
    QString path_;
};

// Each test gets a new fixture, so the form and the build counter start afresh. The window size is
// fixed because the fitted zooms depend on it.
class PreviewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        form = ui::Form::create<TF_Preview>();
        form->resize(1024, 720);
        form->setProperty("kwMaximized", false);
    }
    void TearDown() override
    {
        // Deferred deletions wait for an event loop, and none runs here. Sending them by hand lets
        // a form whose deletion was put off go before the base fixture is torn down.
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenTest::TearDown();
    }

    // Asks the viewer itself and not the page field, so a field that shows the wrong number cannot
    // hide a wrong page.
    int page() const { return form->ppViewer1->absolutePageNo(); }

    TF_Preview* form = nullptr;
    int generated = 0;
};

TEST_F(PreviewTest, ShowingLaysTheReportOutOnceAndTheKeysOfThePageFieldMoveThroughIt)
{
    std::vector<int> pages;
    QStringList statuses;
    auto record = [&] { pages.push_back(page()); };
    // The steps are handed over before Execute() and run while the form is on screen. The last one
    // must close the form, or Execute() would not come back to the checks below.
    whileShown(*form, {
        [&] {
            EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1);
            EXPECT_EQ(generated, 1);
            EXPECT_EQ(form->AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
            statuses << form->L_Status->text();
            record();
        },
        [&] { form->NumEdit1->selectAll(); type(QStringLiteral("3")); key("Enter"); record(); },
        [&] { key("Ctrl+End"); record(); statuses << form->L_Status->text(); },
        [&] { key("Ctrl+Home"); record(); },
        // Page Down scrolls inside the page first; at its bottom it goes to the next page's top.
        [&] {
            key("PgDown");
            // The page number stays at 1 after this key, so the scroll position is what shows that
            // the key had an effect.
            EXPECT_FALSE(form->ppViewer1->atTop());
            record();
        },
        [&] { key("End"); EXPECT_TRUE(form->ppViewer1->atBottom()); key("PgDown"); record(); },
        [&] { EXPECT_TRUE(form->ppViewer1->atTop()); key("PgUp"); record(); },
        [&] { EXPECT_TRUE(form->ppViewer1->atBottom()); key("Escape"); },
    });
    form->Execute([this] { return fivePages(&generated); });

    // In order: opened at 1, typed 3, Ctrl+End to 5, Ctrl+Home to 1, Page Down scrolling within 1,
    // Page Down from the bottom to 2, Page Up from the top back to the bottom of 1.
    EXPECT_EQ(pages, (std::vector<int>{1, 3, 5, 1, 1, 2, 1}));
    EXPECT_EQ(statuses, (QStringList{"Página 1 de 5", "Página 5 de 5"}));
    // Checked again after closing: moving through the pages did not build the report a second
    // time.
    EXPECT_EQ(generated, 1);
}

TEST_F(PreviewTest, PageButtonsMoveAndThePageFieldFollows)
{
    // Values read from the page field after each click. The third step also presses "previous" on
    // the first page, where the number must stay at 1.
    std::vector<double> typed;
    whileShown(*form, {
        [&] { click(form->B_UltimaPagina); typed.push_back(form->NumEdit1->value()); },
        [&] { click(form->B_PaginaAnterior); typed.push_back(form->NumEdit1->value()); },
        [&] { click(form->B_PrimeiraPagina); click(form->B_PaginaAnterior); typed.push_back(form->NumEdit1->value()); },
        [&] { click(form->B_ProximaPagina); typed.push_back(form->NumEdit1->value()); },
        [&] { click(form->B_Sair); },
    });
    form->Execute([this] { return fivePages(&generated); });
    EXPECT_EQ(typed, (std::vector<double>{5, 4, 1, 2}));
}

TEST_F(PreviewTest, TheZoomListSetsTheZoomAndGivesTheFocusBackToThePageField)
{
    struct Case {
        QString item;
        ZoomSetting setting;
        int percent;  // 0: fitted to the window
    };
    // The order matters: the width checks at the end pick their entries by position (0 is 50%, 2
    // the whole page, 3 is 150%, 4 the page width). Page width is also the setting the form opens
    // with, so placing it last makes its pick a real change.
    const std::vector<Case> cases = {{"50%", ZoomSetting::Percentage, 50},
                                     {"Tamanho Normal", ZoomSetting::Percentage, 100},
                                     {"Página Inteira", ZoomSetting::WholePage, 0},
                                     {"150%", ZoomSetting::Percentage, 150},
                                     {"Largura da Página", ZoomSetting::PageWidth, 0}};
    std::deque<std::function<void()>> steps;
    std::vector<int> widths;
    for (const Case& c : cases) {
        // Picking and checking are separate steps, so the form can react in between. The steps run
        // after this loop has ended, which is why each keeps its own copy of the case.
        steps.push_back([&, c] { pick(form->AdrockComboBox1, c.item); });
        steps.push_back([&, c] {
            EXPECT_EQ(form->ppViewer1->zoomSetting(), c.setting) << c.item.toStdString();
            if (c.percent) {
                EXPECT_EQ(form->ppViewer1->zoomPercentage(), c.percent) << c.item.toStdString();
            }
            EXPECT_EQ(QApplication::focusWidget(), form->NumEdit1) << c.item.toStdString();
            widths.push_back(form->ppViewer1->shownPage().width());
            if (c.item == QStringLiteral("Página Inteira"))
                screenshot(*form, QStringLiteral("preview_pagina_inteira"));
            if (c.item == QStringLiteral("150%"))
                screenshot(*form, QStringLiteral("preview_150"));
        });
    }
    // Runs after the last case, so the picture shows the page-width zoom.
    steps.push_back([&] { screenshot(*form, QStringLiteral("preview_largura")); key("Escape"); });
    whileShown(*form, std::move(steps));
    form->Execute([this] { return fivePages(&generated); });

    // 50% is a third of 150%; the whole page is narrower than the page width.
    ASSERT_EQ(widths.size(), cases.size());
    // One pixel of rounding at 50% counts three times here, which the tolerance of 3 pixels allows
    // for.
    EXPECT_NEAR(widths[3], 3 * widths[0], 3);
    EXPECT_LT(widths[2], widths[4]);
}

TEST_F(PreviewTest, PrintGoesThroughThePrinterDialogWithThePageCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    // The installed dialog is owned by the unique_ptr; this plain pointer is just for reading the
    // page count. It must be read before the previous dialog is put back, as the printer may be
    // destroyed then.
    auto* printer = new PdfPrinter(path);
    auto previous = installPrinterDialog(std::unique_ptr<PrinterDialog>(printer));
    whileShown(*form, {[&] { key("Ctrl+P"); }, [&] { key("Escape"); }});
    form->Execute([this] { return fivePages(&generated); });
    EXPECT_EQ(printer->offeredPages, 5);
    installPrinterDialog(std::move(previous));

    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Página de teste 5")));
}

// The system's print dialog, asked to print to a file, proposes "Report.pdf" in the documents folder.
TEST_F(PreviewTest, PrintingToAFileProposesReportPdfInTheDocumentsFolder)
{
    QString proposed;
    bool shown = false;
    // Registered before Ctrl+P, because the print dialog is modal and the step that opens it is
    // held up until it closes.
    kw::testing::whenShownModally([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()); }, [&] {
        shown = true;
        // If the dialog has no such field, the proposed name stays empty and the comparison below
        // fails.
        if (auto* file = QApplication::activeModalWidget()->findChild<QLineEdit*>(QStringLiteral("filename")))
            proposed = file->text();
        // This closes the print dialog; the Escape in the steps below closes the preview.
        key("Escape");
    });
    whileShown(*form, {[&] { key("Ctrl+P"); }, [&] { key("Escape"); }});
    form->Execute([this] { return fivePages(&generated); });
    // Without this check, a dialog that did not appear would look like a wrong file name.
    ASSERT_TRUE(shown);
    EXPECT_EQ(proposed, defaultPrintFile());
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Report.pdf"))) << proposed.toStdString();
}

} // namespace
} // namespace kw::report::testing
