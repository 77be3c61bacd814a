#pragma once
// What the host's certificate screens share: their queries on the host's database (the session the
// library is bound to) and the host's set-up of their print components.
#include "certificates/TF_CertificadoInspecao.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/TextPrintJob.h"

#include <memory>

namespace host {

// The name under which the screens' database is bound to the host's session.
inline constexpr const char* kBancoCertificado = "Host_Certificado";

// The screens' database on the host's session; the screen unbinds it when it goes.
std::shared_ptr<kw::data::Database> bancoDoHost(const KwSessionHandle* sessionHandle);

// Puts a statement of the screens' own on the host's database (its values go in as parameters).
void noBancoDoHost(kw::data::Query& query, const QString& sql);

// One of a screen's queries on the host's database.
class ConsultaHost final : public hostapi::ConsultaTela {
public:
    explicit ConsultaHost(const char* sql);
    // Sets the parameter when the statement has it.
    void setParametro(const QString& nome, int valor);
    void First() override { query_.first(); }
    void Next() override { query_.next(); }
    bool Eof() const override { return query_.eof(); }
    bool IsEmpty() const override { return query_.isEmpty(); }
    void Close() override { query_.close(); }
    void Open() override { query_.open(); }
    QVariant FieldByName(const QString& name) const override;
    QString SQL() const override { return query_.sql().text(); }
    void SetSQL(const QString& text) override;

private:
    kw::data::Query query_;
};

// The host's set-up of the print components, as the layouts place their texts: both print 17
// characters an inch, six lines an inch, letters without accents. RDprint1 44 lines of 159 columns
// (9.4 inches, the width the Ruvexa layout gives it as 94 columns of 10 characters an inch), which
// hold the full layouts' year, at column 150 and 4 further to the right in the Cavilo form;
// RDprint2 50 lines of 156 columns (9.2 inches, its 92 columns of 10 characters an inch), which
// hold the firm-header layouts' fields, to column 133 in the compressed style and their dates in
// the normal style on the same grid. A layout may change the set-up while it prints; the host sets
// it again before the next job.
inline constexpr int kColunasRDprint1 = 159;
inline constexpr int kColunasRDprint2 = 156;
void configuraRDprint1(kw::report::TextPrintJob& job);
void configuraRDprint2(kw::report::TextPrintJob& job);

} // namespace host
