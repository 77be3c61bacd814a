#pragma once
// TF_PesquisaGlobal5Report: the multi-select search. The caller fills parametrosPesquisa (its
// SELECT, the column returned, the search column and operator chosen at opening, an active-flag
// column, whether several rows may be ticked) and calls Open, which shows the form modally and
// returns the chosen values as texts, or nothing when the user cancels or the query fails. The
// parameters are reset after every use. The typed value always travels as a bound parameter; the
// operator is one of the form's own list and the column one of the query's own fields.
#include "bindings/TF_PesquisaGlobal5Report.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/Variant.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <optional>

KW_NS_BEGIN

struct TParametrosPesquisa {
    QString Sql;
    data::Variant ResultField = 1;
    data::Variant DefaultField = 2;
    data::Variant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::Form, public Ui_TF_PesquisaGlobal5Report {
    Q_OBJECT
    KW_FORM_CLASS(TF_PesquisaGlobal5Report)
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    std::optional<QStringList> Open();
    void LimpaParametros();

    static constexpr const char* kSearchParam = "PESQUISA";

public slots:
    void FormCreate();
    void FormShow();
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void chkAtivosClick();
    void chkInativosClick();
    void Word_SearchChange();
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Localizar1Click();
    void cxGrid1DBTableView1DblClick();

private:
    void AbreConsulta();
    void MontaColunas(const QStringList& campos);
    enum class Marca { Todos, Nenhum, Inverte };
    void MarcaLinhas(Marca marca);
    QString ExpressaoColuna(QString& valor) const;

    bool emPesquisa_ = false;
    int campoSelecao_ = -1;
    int campoAtivo_ = -1;
};

extern ui::FormVariable<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

KW_NS_END
