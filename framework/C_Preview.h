#pragma once
// TF_Preview: shows a printout page by page. The report is laid out the first time the page-number
// field takes the focus after the form shows (showing focuses it), so the form is on screen while a
// long report is laid out. The zoom list, the page buttons and the keys of the page-number field
// move through the pages; B_Imprime prints through the printer dialog.
#include "bindings/TF_Preview.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QLabel;

KW_NS_BEGIN

namespace report {
class PageSource;
class ReportViewer;
}
namespace ui {
class TNumEdit;
}

class TF_Preview : public ui::Form, public Ui_TF_Preview {
    Q_OBJECT
    KW_FORM_CLASS(TF_Preview)
public:
    using Generator = std::function<std::shared_ptr<const report::PageSource>()>;

    explicit TF_Preview(QWidget* owner = nullptr);

    // Attaches the report (laid out when first needed) and shows the form modally.
    int Execute(Generator report);
    // The report laid out so far (null before).
    const report::PageSource* pages() const;


public slots:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_SairClick();
    void B_ImprimeClick();
    void B_PrimeiraPaginaClick();
    void B_PaginaAnteriorClick();
    void B_ProximaPaginaClick();
    void B_UltimaPaginaClick();
    void IrParaPagina1Click();
    void Zoom1Click();

protected:
    // A derived preview with a design of its own.
    TF_Preview(QWidget* owner, const QString& designName);
    // The zoom list's item chosen each time the form shows.
    int ZoomInicial = 0;

private:
    void generate();
    void goToTypedPage();

    Generator generator_;
    bool Executed = false;
};

// The preview while one is shown (null otherwise).
extern TF_Preview* F_Preview;

KW_NS_END
