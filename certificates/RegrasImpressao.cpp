/*
 * Supplies the common steps of a print job: reading columns of the screen's queries, choosing and
 * formatting texts, and running the SQL that classifies and stamps the goods. The product check
 * and the lot stamping each come in two forms, for one order or for the whole print list; both
 * forms hand a condition and an optional parameter binder to one private function that builds and
 * runs the statement. Results that outlive a call are kept in the screen's Campos, such as the
 * DIVERSOS flag. Functions that read Q_Relatorio depend on the row it stands on, so the caller
 * must position it first.
 */
#include "certificates/RegrasImpressao.h"

#include "platform/common/Abort.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <cmath>

KW_NS_BEGIN
namespace certificados {

namespace {

// "/*PRG# 8273*/ " behind a keyword, or nothing.
QString marca(const QString& programa)
{
    return programa.isEmpty() ? QString() : QStringLiteral("/*%1*/ ").arg(programa);
}

constexpr const char* kSavepoint = "KW_IMPRESSAO_CERTIFICADO";

} // namespace

TF_CertificadoInspecao& EnderecoTela::tela() const
{
    return hostapi::telaNoEndereco<TF_CertificadoInspecao>(endereco_, "TF_CertificadoInspecao");
}

QString RetiraQuebraLinha(const QString& texto)
{
    QString out = texto;
    // The limit is the trimmed length, so in "AB" followed by CR and LF only the first two
    // positions are scanned and the closing break stays.
    const qsizetype n = texto.trimmed().size();
    for (qsizetype i = 0; i < n && i < out.size(); ++i)
        if (out[i] == QChar(13) || out[i] == QChar(10))
            out[i] = QLatin1Char(' ');
    return out;
}

QString ProximaLinhaObservacao(QString& resto, int largura)
{
    // Trimming first makes the scan cover the whole piece, so no break is left in the line. With
    // largura 5, "AB\nCD  EF" gives "AB CD" and leaves "  EF". A shorter rest is taken whole and
    // becomes empty; largura must be positive, or the rest never shrinks.
    const QString linha = RetiraQuebraLinha(resto.left(largura).trimmed());
    resto.remove(0, largura);
    return linha;
}

bool MetodoC()
{
    return ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
}

void DefineDiversos(TF_CertificadoInspecao& tela)
{
    hostapi::CamposCertificado& c = tela.Campos();
    // Under this method the previous pair is taken from the last one recorded; under any other it
    // stays as the caller left it. This must precede the comparison below.
    if (MetodoC()) {
        c.ConsignatarioAnterior = c.UltimoConsignatario;
        c.DestinoAnterior = c.UltimoDestino;
    }
    hostapi::ConsultaTela& relatorio = tela.Q(Consulta::Q_Relatorio);
    c.ConsignatarioAtual = Texto(relatorio, "CONSIGNATARIO");
    c.DestinoAtual = Texto(relatorio, "DESTINO");
    // Decided once and then kept until DiversosCalculado is cleared, though the current pair is
    // refreshed at each call. Both values must differ: A/X followed by B/X is not DIVERSOS, even
    // with two orders.
    if (!c.DiversosCalculado) {
        c.Diversos = c.ConsignatarioAnterior != c.ConsignatarioAtual && c.DestinoAnterior != c.DestinoAtual && c.QuantidadePedidos >= 2;
        c.DiversosCalculado = true;
    }
}

namespace {

// The order numbers must already be stored under key 0 when a statement using this condition runs.
constexpr const char* kPedidosImpressos = "IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)";

// The products check's query over the invoices of the orders `pedidos` (a condition on
// NOTA.SEQUENCIAL_PEDIDO); its first value, the lowest, or the message and a silent stop.
int comestivel(const QString& programa, const QString& pedidos, const std::function<void(data::Query&)>& parametros)
{
    // NVL counts a product with no COMESTIVEL value as 0, and the ascending order puts it first.
    // Values 1 and null thus give 0, not edible.
    auto query = libraryQuery(QStringLiteral("SELECT ") + marca(programa) + QStringLiteral(
        "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL \n"
        "  FROM KORVO_MAT.NOTA_SAIDA NOTA \n"
        "     , KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM \n"
        "     , KORVO_VEN.PRODUTO PROD\n"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO \n"
        "   AND NOTA.SEQUENCIAL_PEDIDO     ") + pedidos + QStringLiteral("\n"
        " ORDER BY 1"));
    // The print-list form passes no binder, because its condition has no parameters.
    if (parametros) parametros(*query);
    query->open();
    if (query->isEmpty()) {
        ui::showMessage(QString::fromUtf8(kMensagemSemProdutos), ui::MsgIcon::Error);
        // Abort leaves by an exception, so the read below only happens with a row present.
        Abort();
    }
    return static_cast<int>(query->fieldByName(QStringLiteral("COMESTIVEL"))->asFloat());
}

// The stamping block over the lots of the orders that `condicao` (on the order item IP) picks.
void marcaLotes(TF_CertificadoInspecao& tela, const QString& tipoDocumento, const ProgramasSql& programas, const QString& condicao,
                const std::function<void(data::Query&)>& parametros)
{
    // condicao is appended inside the cursor's WHERE and so must begin with AND. With no matching
    // lot the loop does nothing and raises no error. The block has no COMMIT, which leaves the
    // outcome to the surrounding transaction.
    auto query = libraryQuery(
        QStringLiteral("BEGIN\n"
                       "FOR REG IN (SELECT ") + marca(programas.cursor) + QStringLiteral("LE.ID_LOTE_ENTRADA\n"
                       "FROM KORVO_FIS.EMPRESA E,\n"
                       "KORVO_VEN.PEDIDO P,\n"
                       "KORVO_VEN.ITEM_PEDIDO IP,\n"
                       "KORVO_VEN.ITEM_PEDIDO_LOTE IPL,\n"
                       "KORVO_PCP.LOTE_ENTRADA LE\n"
                       "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                       "AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                       "AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
                       "AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
                       "AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n") + condicao + QStringLiteral(")\n"
                       " LOOP\n"
                       "   UPDATE ") + marca(programas.atualizacao) + QStringLiteral("KORVO_PCP.LOTE_ENTRADA\n"
                       "SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\n"
                       "NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
                       "WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\n"
                       " END LOOP;\n"
                       "END;"));
    if (parametros) parametros(*query);
    query->paramByName(QStringLiteral("TIPO_DOCUMENTO")).setAsString(tipoDocumento);
    // Read at the moment of stamping, so the screen's document number must be set before.
    query->paramByName(QStringLiteral("NUMERO_DOCUMENTO")).setAsInteger(tela.Campos().NumeroDocumento);
    query->execSQL();
}

} // namespace

bool VerificaProdutosComestiveis(TF_CertificadoInspecao& tela, const ProgramasSql& programas)
{
    const int pedido = static_cast<int>(Numero(tela.Q(Consulta::Q_Relatorio), "SEQUENCIAL_PEDIDO"));
    // Only 1 counts as edible. The print-list form below returns the raw number instead, and its
    // caller compares it.
    return comestivel(programas.verificacao, QStringLiteral("= :SEQUENCIAL_PEDIDO"), [pedido](data::Query& q) {
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(pedido);
    }) == 1;
}

int VerificaProdutosComestiveis(const QString& programa)
{
    return comestivel(programa, QString::fromLatin1(kPedidosImpressos), nullptr);
}

void MarcaLotesDocumento(TF_CertificadoInspecao& tela, const QString& tipoDocumento, int pedido, int produto,
                         const ProgramasSql& programas)
{
    marcaLotes(tela, tipoDocumento, programas,
               QStringLiteral("AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                              "AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
               [&](data::Query& q) {
                   q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(pedido);
                   q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsInteger(produto);
               });
}

void MarcaLotesDocumento(TF_CertificadoInspecao& tela, const QString& tipoDocumento, const QString& programa)
{
    // Only the UPDATE gets the program number. The condition covers all products of the listed
    // orders, unlike the form above, which stamps one product.
    marcaLotes(tela, tipoDocumento, {QString(), programa, QString()},
               QStringLiteral("AND P.SEQUENCIAL_PEDIDO ") + QString::fromLatin1(kPedidosImpressos), nullptr);
}

void ImpressaoInteira(const std::function<void()>& impressao) { allOrNothing(kSavepoint, impressao); }

QString FormataPeso(double valor) { return text::formatFloat(QStringLiteral(",0.000"), valor); }
QString FormataQuantidade(double valor) { return text::formatFloat(QStringLiteral(",0.00"), valor); }
QString FormataVias(double valor) { return text::formatFloat(QStringLiteral("00"), valor); }
QString FormataHora(const QTime& hora) { return hora.toString(QStringLiteral("hh:mm:ss")); }

QString DigitadoOu(const QString& digitado, const QString& valorLinha, bool aparado)
{
    // aparado affects only the test, never the result: " AB " comes back with its blanks. Typed
    // blanks alone yield the row's value when aparado is true and are returned themselves when it
    // is false.
    return (aparado ? digitado.trimmed() : digitado).isEmpty() ? valorLinha : digitado;
}

QString Texto(hostapi::ConsultaTela& consulta, const char* coluna)
{
    const QVariant v = consulta.FieldByName(QString::fromLatin1(coluna));
    if (data::isNull(v)) return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole numbers go through an integer so that 1000000 prints in full and not as 1e+06. The
        // bound keeps the conversion exact and within 64 bits.
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    }
    return v.toString();
}

double Numero(hostapi::ConsultaTela& consulta, const char* coluna)
{
    // A value that can't be converted reads as 0, so a caller can't tell it from a real zero.
    return consulta.FieldByName(QString::fromLatin1(coluna)).toDouble();
}

QDate Data(hostapi::ConsultaTela& consulta, const char* coluna)
{
    const QVariant v = consulta.FieldByName(QString::fromLatin1(coluna));
    if (data::isNull(v)) return {};
    // A numeric date is a day number whose time part is dropped. A null gives an invalid QDate,
    // which Qt formats as empty text.
    if (v.typeId() == QMetaType::Double) return data::dateTimeFromDayNumber(v.toDouble()).date();
    return v.toDate();
}

} // namespace certificados
KW_NS_END
