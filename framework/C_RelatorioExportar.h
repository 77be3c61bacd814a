#pragma once
// TF_RelatorioExportar: the export dialog of the report screens. "&Salvar" writes the report to
// the path typed (".pdf" appended) in the format "PDF", or the query's rows to a workbook in the
// format "Excel"; the exports run on a hidden report base of its own.
#include "bindings/TF_RelatorioExportar.h"
#include "framework/C_Consult_Form5.h"
#include "framework/C_Print_Form5.h"

KW_NS_BEGIN

class TF_RelatorioExportar : public TF_Consult_Form5, public Ui_TF_RelatorioExportar {
    Q_OBJECT
    KW_FORM_CLASS(TF_RelatorioExportar)
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    data::DataSet* Q_Registro = nullptr;
    TF_Print_Form5::Report ppRelatorio;
    int NumeroTotalColunas = 0;

public slots:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void B_LocalizaClick();
    void b_arquivoClick();

private:
    ui::FormPtr<TF_Print_Form5> F_Print_Form5;
};

KW_NS_END
