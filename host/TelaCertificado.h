#pragma once
// The host's certificate screen TF_CertificadoInspecao as the host stand-in makes it for the print
// exports: its own queries over the ERP's tables on the host's session, the values the user leaves
// in the edits, the two print jobs and the private fields. The print exports reach it through the
// shared interface only.
#include "host/ConsultaHost.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace host {

class TelaCertificado final : public hostapi::TF_CertificadoInspecao {
public:
    // On the host's session (the connection the library is bound to).
    explicit TelaCertificado(const KwSessionHandle* sessionHandle);
    ~TelaCertificado();

    // What the host does before a print export: the load list's orders into IN-list key 0, the
    // company and report queries opened on them (the report with the host's text again, whatever
    // text an earlier printer left on it), the document number and order count set, the DIVERSOS
    // decision cleared, both jobs back at the host's set-up and opened.
    void preparaTrabalho(int romaneio, int numeroDocumento);

    // What the user leaves on the screen.
    void setTexto(hostapi::Edicao edicao, const QString& texto) { textos_[edicao] = texto; }
    void setMarcada(hostapi::Caixa caixa, bool marcada) { caixas_[caixa] = marcada; }
    void setTipoDocumento(int itemIndex) { tipoDocumento_ = itemIndex; }
    void setVias(double vias) { vias_ = vias; }
    void setDataEmissao(const QDate& data) { dataEmissao_ = data; }
    void setHoraLacre(const QTime& hora) { horaLacre_ = hora; }

    kw::report::TextPrintJob& job1() { return job1_; }
    kw::report::TextPrintJob& job2() { return job2_; }

    // The host's set-up of both print components (what it restores after every job).
    void restauraConfiguracaoImpressao();

    QString Texto(hostapi::Edicao edicao) const override;
    bool Marcada(hostapi::Caixa caixa) const override;
    int AdrockRadioGroup1() const override { return tipoDocumento_; }
    double edVias() const override { return vias_; }
    QDate edit_data_emissao() const override { return dataEmissao_; }
    QTime AdrockDateTimeEdit3() const override { return horaLacre_; }
    int DBGrid2Selecionados() const override { return static_cast<int>(DBGrid2PedidosSelecionados().size()); }
    // The load list's orders, unless the user picked some (setSelecao).
    QList<int> DBGrid2PedidosSelecionados() const override;
    void setSelecao(std::optional<QList<int>> pedidos) { selecao_ = std::move(pedidos); }
    hostapi::ConsultaTela& Q(hostapi::Consulta consulta) override;
    hostapi::RDprint& RDprint1() override { return job1_; }
    hostapi::RDprint& RDprint2() override { return job2_; }
    hostapi::CamposCertificado& Campos() override { return campos_; }

private:
    std::shared_ptr<kw::data::Database> database_;
    std::array<std::unique_ptr<ConsultaHost>, 5> consultas_;
    std::map<hostapi::Edicao, QString> textos_;
    std::map<hostapi::Caixa, bool> caixas_;
    std::optional<QList<int>> selecao_;
    QList<int> pedidosDoRomaneio_;
    int tipoDocumento_ = 1;
    double vias_ = 0;
    QDate dataEmissao_;
    QTime horaLacre_;
    hostapi::CamposCertificado campos_;
    kw::report::TextPrintJob job1_;
    kw::report::TextPrintJob job2_;
};

// A print export of a certificate screen.
using ExportacaoImpressao = void (*)(void* enderecoTela);

// Runs one print export the way the host does: the job prepared and opened, the export called with
// the address of the host's screen variable, the job closed. The batches the export stamps stay
// only when the job is printed: a failed or aborted export leaves none (the export's own message
// has been shown; the silent abort is caught and reported as false). Afterwards the print
// components are back at the host's set-up for the next job.
struct ResultadoImpressao {
    bool impresso = false;
    QString texto;  // the job as a character grid (what the preview shows)
    bool segundoJob = false;  // the layout printed on RDprint2 (RDprint1 stayed empty)
};
ResultadoImpressao imprimeCertificado(TelaCertificado& tela, ExportacaoImpressao exportacao, int romaneio, int numeroDocumento);

// The first demo load list of the certificate printers (erp/DemoData.cpp).
inline constexpr int kPrimeiroRomaneioCertificado = 9000001;

} // namespace host
