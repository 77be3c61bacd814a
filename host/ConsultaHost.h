#pragma once
// What the host's certificate screens share: their queries on the host's database (the session the
// library is bound to) and the design set-up of their print components.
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

// Design set-up of the print components: RDprint1 an Epson of 136 columns by 44 lines, six lines an
// inch, 17 characters an inch, no accents; RDprint2 an HP of 92 columns by 50 lines, 10 characters
// an inch, accents transliterated.
void configuraRDprint1(kw::report::TextPrintJob& job);
void configuraRDprint2(kw::report::TextPrintJob& job);

} // namespace host
