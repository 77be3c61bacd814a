/*
 * Backs the loose-certificate screen with a work table, two queries and one text print job, and
 * runs a print export over them. The rows handed in are written to
 * KORVO_VEN.TEMP_CERTIFICADO_AVULSA, read back joined to the product table, and reach the export
 * through the screen interface together with the company's city and the edits' texts. Writing the
 * rows, opening the queries and the job, calling the export and closing the job happen in that
 * order inside one transaction, committed at the end or rolled back on any exception.
 */
#include "host/TelaCertificadoAvulsa.h"

#include "platform/data/Field.h"

#include <stdexcept>

namespace host {

using hostapi::EdicaoAvulsa;

namespace {

// The join leaves out a row whose product is not in PRODUTO. The order is that of the ids
// gravaLinhas hands out, so the document prints in list order.
const char* const kProdutos =
    "SELECT T.DESCRICAO, T.PESO, T.VOLUME, T.NATUREZA FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA T, KORVO_VEN.PRODUTO P\n"
    " WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA";

// Only a company the user may see.
const char* const kEmpresa =
    "SELECT E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE FROM KORVO_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = :EMPRESA AND KORVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";

} // namespace

// The two queries are created here but stay closed until preparaTrabalho opens them.
TelaCertificadoAvulsa::TelaCertificadoAvulsa(const KwSessionHandle* sessionHandle)
    : database_(bancoDoHost(sessionHandle)), produtos_(std::make_unique<ConsultaHost>(kProdutos)),
      empresa_(std::make_unique<ConsultaHost>(kEmpresa))
{
    // Design values of the edits.
    textos_[EdicaoAvulsa::Edit3] = QStringLiteral("PLACA: ");
    textos_[EdicaoAvulsa::Edit7] = QStringLiteral("03");
    textos_[EdicaoAvulsa::Edit9] = QStringLiteral("1");
    textos_[EdicaoAvulsa::Edit10] = QStringLiteral("0");
    textos_[EdicaoAvulsa::Edit11] = QStringLiteral("GRAUS");
    job1_.Titulo = QStringLiteral("Certificado de Inspeção Avulso");
    configuraRDprint1(job1_);
}

TelaCertificadoAvulsa::~TelaCertificadoAvulsa()
{
    // Members are destroyed after the destructor's body, so the queries are released by hand to be
    // gone before the handle is unbound.
    produtos_.reset();
    empresa_.reset();
    database_->unbindHandle();
}

// The work table must already hold the document's rows, since the product query is opened here. An
// exception for the company leaves that query and the job untouched.
void TelaCertificadoAvulsa::preparaTrabalho(int empresa)
{
    empresa_->Close();
    empresa_->setParametro(QStringLiteral("EMPRESA"), empresa);
    empresa_->Open();
    // Empty both for an unknown company code and for one the permission function refuses.
    if (empresa_->IsEmpty()) throw std::runtime_error("Empresa " + std::to_string(empresa) + " não disponível para o usuário.");
    // Closed and opened again so that it reads the rows just written, not those of an earlier job.
    produtos_->Close();
    produtos_->Open();
    configuraRDprint1(job1_);
    job1_.Abrir();
}

// An edit that was never given a text reads as a null string.
QString TelaCertificadoAvulsa::Texto(EdicaoAvulsa edicao) const
{
    const auto it = textos_.find(edicao);
    return it == textos_.end() ? QString() : it->second;
}

// Uses the same permission test as the company query of preparaTrabalho, so a company listed here
// is one that can be printed for.
QList<EmpresaAvulsa> TelaCertificadoAvulsa::empresas() const
{
    kw::data::Query q;
    noBancoDoHost(q, QStringLiteral("SELECT CODIGO_EMPRESA, NVL(NOME_EMPRESA, RAZAO_SOCIAL) NOME FROM KORVO_FIS.EMPRESA\n"
                                    " WHERE KORVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA"));
    QList<EmpresaAvulsa> lista;
    for (q.open(); !q.eof(); q.next())
        lista.push_back({q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger(), q.fieldByName(QStringLiteral("NOME"))->asString()});
    return lista;
}

// When several products share the code, the one with the lowest SEQUENCIAL_PRODUTO is taken. The
// texts are cut to the work table's widths, so a row filled from them fits when gravaLinhas stores
// it.
std::optional<ProdutoAvulso> TelaCertificadoAvulsa::produto(const QString& codigo) const
{
    kw::data::Query q;
    noBancoDoHost(q, QStringLiteral("SELECT SEQUENCIAL_PRODUTO, NVL(DESCRICAO_CERTIFICADO, DESCRICAO) DESCRICAO, ESPECIE_VOLUME\n"
                                    "  FROM KORVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO ORDER BY SEQUENCIAL_PRODUTO"));
    q.paramByName(QStringLiteral("CODIGO")).setAsString(codigo.trimmed());
    q.open();
    if (q.isEmpty()) return std::nullopt;
    return ProdutoAvulso{q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->asInteger(),
                         q.fieldByName(QStringLiteral("DESCRICAO"))->asString().left(kLarguraDescricaoAvulsa),
                         q.fieldByName(QStringLiteral("ESPECIE_VOLUME"))->asString().left(kLarguraNaturezaAvulsa)};
}

// Reads through a query of its own and so leaves the position of produtos_, which an export walks,
// alone.
QList<LinhaAvulsa> TelaCertificadoAvulsa::linhasGravadas() const
{
    kw::data::Query q;
    noBancoDoHost(q, QStringLiteral("SELECT T.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, T.DESCRICAO, T.PESO, T.VOLUME, T.NATUREZA\n"
                                    "  FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA T, KORVO_VEN.PRODUTO P\n"
                                    " WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA"));
    QList<LinhaAvulsa> linhas;
    for (q.open(); !q.eof(); q.next()) {
        const auto campo = [&q](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)); };
        linhas.push_back({campo("SEQUENCIAL_PRODUTO")->asInteger(), campo("CODIGO_PRODUTO")->asString(), campo("DESCRICAO")->asString(),
                          campo("PESO")->asFloat(), campo("VOLUME")->asFloat(), campo("NATUREZA")->asString()});
    }
    return linhas;
}

// Replaces the table's whole content: the DELETE has no condition. The product code is not stored;
// linhasGravadas gets it back from PRODUTO.
void TelaCertificadoAvulsa::gravaLinhas(const QList<LinhaAvulsa>& linhas)
{
    kw::data::Query q;
    noBancoDoHost(q, QStringLiteral("DELETE FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA"));
    q.execSQL();
    noBancoDoHost(q, QStringLiteral("INSERT INTO KORVO_VEN.TEMP_CERTIFICADO_AVULSA\n"
                                    "  (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, DESCRICAO, PESO, VOLUME, NATUREZA)\n"
                                    "VALUES (:ID, :PRODUTO, :DESCRICAO, :PESO, :VOLUME, :NATUREZA)"));
    int id = 0;
    for (const LinhaAvulsa& l : linhas) {
        // Ids restart at 1 for each document: three rows get 1, 2 and 3, which is what both
        // reading queries sort by.
        q.paramByName(QStringLiteral("ID")).setAsInteger(++id);
        q.paramByName(QStringLiteral("PRODUTO")).setAsInteger(l.sequencialProduto);
        q.paramByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao.left(kLarguraDescricaoAvulsa));
        q.paramByName(QStringLiteral("PESO")).setAsFloat(l.peso);
        q.paramByName(QStringLiteral("VOLUME")).setAsFloat(l.volume);
        q.paramByName(QStringLiteral("NATUREZA")).setAsString(l.natureza.left(kLarguraNaturezaAvulsa));
        q.execSQL();
    }
}

ResultadoImpressao imprimeCertificadoAvulso(TelaCertificadoAvulsa& tela, ExportacaoImpressao exportacao, int empresa,
                                            const QList<LinhaAvulsa>& linhas)
{
    // The export takes the address of a pointer variable, not of the screen. The variable has the
    // interface type because the address travels as void* and no conversion can happen on the
    // other side.
    hostapi::TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa = &tela;
    kw::data::Database& database = kw::data::Database::named(QString::fromLatin1(kBancoCertificado));
    // The rows are the document's: they are kept once it is printed, and the table is the
    // clerk's alone while it prints.
    database.startTransaction();
    ResultadoImpressao resultado;
    try {
        tela.gravaLinhas(linhas);
        tela.preparaTrabalho(empresa);
        exportacao(&F_CertificadoInspecaoAvulsa);
        tela.job1().Fechar();
        resultado.impresso = true;
        resultado.texto = tela.job1().renderText();
        // Committed inside the try, so a commit that raises is rolled back and passed on like any
        // other failure.
        database.commit();
    } catch (const hostapi::AbortSilencioso&) {
        database.rollback();
    } catch (...) {
        database.rollback();
        throw;
    }
    return resultado;
}

bool exportacaoAvulsa(const QString& nome) { return nome.contains(QLatin1String("avulso"), Qt::CaseInsensitive); }

} // namespace host
