#pragma once
// Unit U_ConsultaEstoqueVendas: TF_ConsultaEstoqueVendas, the stock query for sales. For the
// warehouses in the memo and up to a programmed delivery date it lists one row per product and
// company, grouped by family and line, with its physical stock or its sales quota (the base the
// user chose, stored in the staff row), and below it the order items that claim the focused
// product. Every search keeps what the two grids showed (TcxGridStatus). From here the user runs
// the stock-update job, switches the refresh timer on, prints the stock report and opens the
// focused item's order.
#include "bindings/TF_ConsultaEstoqueVendas.h"
#include "framework/C_Consult_Form5.h"
#include "platform/grid/GridCellStyle.h"
#include "stockquery/RegrasConsultaEstoque.h"
#include "stockquery/TcxGridStatus.h"

#include <QImage>

#include <memory>

KW_NS_BEGIN

class TF_ConsultaEstoqueVendas : public TF_Consult_Form5, public Ui_TF_ConsultaEstoqueVendas {
    Q_OBJECT
    KW_FORM_CLASS(TF_ConsultaEstoqueVendas)
public:
    explicit TF_ConsultaEstoqueVendas(QWidget* owner = nullptr);
    ~TF_ConsultaEstoqueVendas() override;

    // The base the screen shows now.
    BaseEstoque base() const;
    // The last run of the stock-update job as text; empty when there is none or anything fails.
    QString DataUltimaAtualizacaoEstoque();
    // Writes the memo's warehouse codes under the IN-list key.
    void MontaClausulaAlmoxarifados(int chave);
    // True while the order screen opened from here is up (the timer's search waits meanwhile).
    bool detalheAberto() const { return detalheAberto_; }

    // Key fields of the two views, as their snapshots find rows by.
    static constexpr const char* kChaveProduto = "SEQUENCIAL_PRODUTO";
    static constexpr const char* kChaveDetalhe = "CHAVE";

public slots:
    void FormCreate();
    void FormShow();
    void FormClose(QObject* sender, int& action);
    void FormDestroy();
    void B_LocalizaClick();
    void B_DetalhePedidoClick();
    void B_ImprimirClick();
    void b_AtualizarEstoqueClick();
    void b_AlmoxarifadoClick();
    void Memo1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void Memo1Change();
    void SpeedButton1Click();
    void NumEdit1Exit();
    void RG_BaseEstoqueClick();
    void QR_CampanhaFIFOBeforeOpen();
    void cxDataEntregaExit();
    void ckbProducao_DisponivelClick();
    void B_LigaTimerClick();
    void TimerAtualiacaoAutoTimer();
    void Q_ConsultaAfterOpen();
    void Q_ConsultaDetalheAfterOpen();
    void Q_ConsultaRelAfterOpen();
    void DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AplicaLayoutBase(BaseEstoque base);
    void AplicaBandas();
    void CorDaCelula(const grid::GridCell& cell, grid::GridCellStyle& style) const;
    void AtualizaTotaisProduto();
    bool DetalhePedidoAlterado(data::Query& Q);
    void SalvaLayouts(bool sempre);
    void RestauraLayouts();
    void ProdutoFocado();
    void ItemFocado();
    QString segmento() const;

    std::unique_ptr<TcxGridStatus> LayoutConsulta;
    std::unique_ptr<TcxGridStatus> LayoutDetalhe;
    bool existeCampanha_ = false;
    bool detalheAberto_ = false;
    bool buscando_ = false;
    bool logotipoCarregado_ = false;
    QImage logotipo_;
};

extern ui::FormVariable<TF_ConsultaEstoqueVendas> F_ConsultaEstoqueVendas;

// RAMO_ATIVIDADE of the company in KORVO_FIS.EMPRESA; empty when there is no such company.
QString RamoAtividadeEmpresa(double codigoEmpresa);

KW_NS_END
