#pragma once
// The host's loose-certificate screen TF_CertificadoInspecaoAvulsa: a certificate or transit guide
// typed by hand, without orders. Its product rows live in the work table
// korvo_ven.temp_certificado_avulsa (each row one product of the catalogue, with the description,
// weight, volume and kind of packing the clerk gives it); the company chosen gives the city; the
// memo and the edits are the document's values. The print exports reach it through the shared
// interface only.
#include "host/TelaCertificado.h"

#include <QList>

#include <map>
#include <memory>
#include <optional>

namespace host {

// One product row of the document.
struct LinhaAvulsa {
    int sequencialProduto = 0;
    QString codigoProduto;  // the catalogue's code, as the clerk typed it
    QString descricao;
    double peso = 0;
    double volume = 0;
    QString natureza;

    bool operator==(const LinhaAvulsa&) const = default;
};

// A product of the catalogue with the values a new row takes from it.
struct ProdutoAvulso {
    int sequencial = 0;
    QString descricao;  // the certificate's description (the plain one when it has none)
    QString natureza;   // its kind of packing
};

struct EmpresaAvulsa {
    int codigo = 0;
    QString nome;
};

// Widths of the work table's text columns.
inline constexpr int kLarguraDescricaoAvulsa = 200;
inline constexpr int kLarguraNaturezaAvulsa = 100;

class TelaCertificadoAvulsa final : public hostapi::TF_CertificadoInspecaoAvulsa {
public:
    // On the host's session (the connection the library is bound to).
    explicit TelaCertificadoAvulsa(const KwSessionHandle* sessionHandle);
    ~TelaCertificadoAvulsa();

    // What the host does before a print export: the work table's rows and the company opened, the
    // job back at the host's set-up and opened. Raises when the user may not see the company.
    void preparaTrabalho(int empresa);
    void setTexto(hostapi::EdicaoAvulsa edicao, const QString& texto) { textos_[edicao] = texto; }
    kw::report::TextPrintJob& job1() { return job1_; }

    // The companies the user may see, by code.
    QList<EmpresaAvulsa> empresas() const;
    // The product of that catalogue code; none when there is none.
    std::optional<ProdutoAvulso> produto(const QString& codigo) const;
    // The work table's rows in their order: what the screen kept of its last document.
    QList<LinhaAvulsa> linhasGravadas() const;
    // The work table holds these rows and no other, in this order (in the caller's transaction).
    void gravaLinhas(const QList<LinhaAvulsa>& linhas);

    QString Texto(hostapi::EdicaoAvulsa edicao) const override;
    hostapi::ConsultaTela& Q_Certificado_Avulsa() override { return *produtos_; }
    hostapi::ConsultaTela& Q_Empresa() override { return *empresa_; }
    hostapi::RDprint& RDprint1() override { return job1_; }

private:
    std::shared_ptr<kw::data::Database> database_;
    std::unique_ptr<ConsultaHost> produtos_;
    std::unique_ptr<ConsultaHost> empresa_;
    std::map<hostapi::EdicaoAvulsa, QString> textos_;
    kw::report::TextPrintJob job1_;
};

// Runs a loose print export the way the host does: the rows written to the work table, the job
// prepared and opened on the company, the export called with the address of the host's screen
// variable, the job closed. The rows stay in the work table only when the job is printed.
ResultadoImpressao imprimeCertificadoAvulso(TelaCertificadoAvulsa& tela, ExportacaoImpressao exportacao, int empresa,
                                            const QList<LinhaAvulsa>& linhas);

// The loose screen's exports are the two with "avulso" in their name.
bool exportacaoAvulsa(const QString& nome);

} // namespace host
