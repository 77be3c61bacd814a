/*
 * Ties the certificate screens' queries and print jobs to the host. bancoDoHost binds a database
 * to the session under one fixed name, and noBancoDoHost and ConsultaHost give their queries that
 * same name to reach it. The two configura functions differ only in columns and lines.
 */
#include "host/ConsultaHost.h"

#include "platform/data/Field.h"

namespace host {

namespace {

void configuraImpressora(kw::report::TextPrintJob& job, int colunas, int linhas, hostapi::TamanhoFonte fonte)
{
    job.TamanhoQteColunas = colunas;
    job.TamanhoQteLinhas = linhas;
    // At six lines an inch, 44 lines take about 7.3 inches and 50 lines about 8.3.
    job.TamanhoQteLPP = hostapi::LinhasPorPolegada::Seis;
    job.FonteTamanhoPadrao = fonte;
    job.transliterate = true;
}

} // namespace

std::shared_ptr<kw::data::Database> bancoDoHost(const KwSessionHandle* sessionHandle)
{
    auto database = std::make_shared<kw::data::Database>();
    database->setDatabaseName(QString::fromLatin1(kBancoCertificado));
    database->bindHandle(sessionHandle);
    return database;
}

void noBancoDoHost(kw::data::Query& query, const QString& sql)
{
    query.setDatabaseName(QString::fromLatin1(kBancoCertificado));
    query.sql().setText(sql);
}

ConsultaHost::ConsultaHost(const char* sql) { noBancoDoHost(query_, QString::fromUtf8(sql)); }

void ConsultaHost::setParametro(const QString& nome, int valor)
{
    // One call can serve statements with and without the parameter; paramByName is reached only
    // when it exists.
    if (query_.params().find(nome)) query_.paramByName(nome).setAsInteger(valor);
}

QVariant ConsultaHost::FieldByName(const QString& name) const { return query_.fieldByName(name)->value(); }

void ConsultaHost::SetSQL(const QString& text) { query_.sql().setText(text); }

void configuraRDprint1(kw::report::TextPrintJob& job) { configuraImpressora(job, kColunasRDprint1, 44, hostapi::TamanhoFonte::S17cpp); }
void configuraRDprint2(kw::report::TextPrintJob& job) { configuraImpressora(job, kColunasRDprint2, 50, hostapi::TamanhoFonte::S17cpp); }

} // namespace host
