/*
 * Puts a re-invoiced order on a load (romaneio), ties both to the return bulletin (boletim), and
 * can undo this. Generating looks for a load already linked to the bulletin, creates one if there
 * is none, records the link and then closes the order on that load. Undoing deletes the link, the
 * items and the order, then rereads the bulletin's situation into the screen's dataset. The
 * context object carries the datasets of the order, the source load and the bulletin; the writes
 * run inside allOrNothing blocks.
 */
#include "orders/RefaturamentoPedido.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <stdexcept>

KW_NS_BEGIN

namespace {
const QLatin1String kBoletim("ID_BOLETIM_OCORRENCIA_DEV");
const QLatin1String kPedido("SEQUENCIAL_PEDIDO");
const QLatin1String kRomaneio("SEQUENCIAL_ROMANEIO");

// The step's failure raised again under its own message.
template <typename Passo>
void comMensagem(const char* mensagem, Passo&& passo)
{
    // The new text is the given message, a carriage return and the original message. The exception
    // leaves as std::runtime_error whatever its type was, so callers cannot tell failures apart by
    // type.
    try {
        passo();
    } catch (const std::exception& e) {
        throw std::runtime_error((QString::fromUtf8(mensagem) + QChar(13) + QString::fromUtf8(e.what())).toStdString());
    }
}

data::Variant valor(data::DataSet* registro, const char* campo)
{
    // A missing dataset or a missing column both read as null, so callers can pass a context
    // without a source load or bulletin.
    if (!registro)
        return {};
    const data::Field* f = registro->findField(QString::fromLatin1(campo));
    return f ? f->value() : data::Variant();
}

double criaRomaneio(ContextoRefaturamento& c)
{
    // Drawn before the insert because the same number is the row's key and the result, which the
    // caller needs for the link and for the order.
    const double romaneio = ProximoSequencial(QStringLiteral("Korvo_Ven.SQ_Romaneio"));
    // Company, departure date and sales region come from the order; vehicle, seal and carrier come
    // from the source load. The row is created with LIBERADO and EXPEDIDO already at 1.
    auto insere = libraryQuery(QStringLiteral(
        "Insert Into /*PRG# 8339*/ Korvo_Ven.Romaneio (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO,\n"
        "       PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO, UF_PLACA, PLACA_CARRETA, PLACA_CARRETA2, CODIGO_VEICULO, EXPEDIDO)\n"
        "Values (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO,\n"
        "       :PLACA_VEICULO, :NUMERO_LACRE, :SEQUENCIAL_TRANSPORTADORA, 1, :UF_PLACA, :PLACA_CARRETA, :PLACA_CARRETA2, :CODIGO_VEICULO, 1)"));
    const auto param = [&](const char* nome, const data::Variant& v) { insere->paramByName(QString::fromLatin1(nome)).setValue(v); };
    // Keeps a null code null, so an absent vehicle or carrier is not stored as a number.
    const auto numero = [](const data::Variant& v) { return data::isNull(v) ? data::Variant() : data::Variant(v.toDouble()); };
    param("SEQUENCIAL_ROMANEIO", romaneio);
    param("CODIGO_EMPRESA", valor(c.pedido, "CODIGO_EMPRESA"));
    param("DATA_SAIDA", valor(c.pedido, "DATA_EMISSAO"));
    param("SEQUENCIAL_REGIAO_VENDA", valor(c.pedido, "SEQUENCIAL_REGIAO_VENDA"));
    param("USUARIO_VISTO", UsuarioAtual());
    param("UF_PLACA", valor(c.romaneio, "UF_PLACA").toString());
    param("CODIGO_VEICULO", numero(valor(c.romaneio, "CODIGO_VEICULO")));
    param("SEQUENCIAL_TRANSPORTADORA", numero(valor(c.romaneio, "SEQUENCIAL_TRANSPORTADORA")));
    param("NUMERO_LACRE", valor(c.romaneio, "NUMERO_LACRE"));
    for (const char* placa : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"})
        param(placa, PlacaRomaneio(valor(c.romaneio, placa)));
    insere->execSQL();
    return romaneio;
}
} // namespace

// Puts a space after the third character of a seven-character plate: "ABC1234" becomes "ABC 1234".
// Other lengths, such as "ABC-1234" with eight, are returned as they are, and null stays null.
data::Variant PlacaRomaneio(const data::Variant& placa)
{
    if (data::isNull(placa))
        return {};
    const QString texto = placa.toString();
    if (texto.trimmed().size() != 7)
        return texto;
    return texto.left(3) + QLatin1Char(' ') + texto.mid(3, 4);
}

double BuscaRomaneioRefaturado(double idBoletim)
{
    // Passes over links whose order has SITUACAO 'F' or has an outgoing note with SITUACAO 'C'. Of
    // the remaining ones, the order by link id puts the lowest id first.
    auto busca = libraryQuery(QStringLiteral(
        "SELECT /*PRG# 8339*/ B.SEQUENCIAL_ROMANEIO FROM KORVO_VEN.BOLETIM_PEDIDO_REFATURADO B\n"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SITUACAO = 'F')\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND N.SITUACAO = 'C')\n"
        " ORDER BY B.ID_BOLETIM_PEDIDO_REFATURADO"));
    busca->paramByName(kBoletim).setAsFloat(idBoletim);
    const data::Variant romaneio = firstValue(*busca);
    // Zero stands for "no load found"; GeraRomaneioRefaturamento creates one on that value.
    return data::isNull(romaneio) ? 0 : romaneio.toDouble();
}

void RelacionaPedidoRefaturado(double idBoletim, double sequencialPedido, double sequencialRomaneio)
{
    comMensagem("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! ", [&] {
        // Runs a statement with the three keys and returns the number of rows it touched. The
        // update and the insert can share it because both use the same three parameters.
        const auto liga = [&](const QString& sql) {
            auto q = libraryQuery(sql);
            q->paramByName(kBoletim).setAsFloat(idBoletim);
            q->paramByName(kPedido).setAsFloat(sequencialPedido);
            q->paramByName(kRomaneio).setAsFloat(sequencialRomaneio);
            q->execSQL();
            return q->rowsAffected();
        };
        allOrNothing("KW_PEDIDO_REFATURADO", [&] {
            const QString onde = QStringLiteral(" WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
                                                " AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
            // Setting the column to itself changes no data; the row count tells whether this link
            // exists. Only a count of 0 leads to the insert, so repeating the call with the same
            // bulletin, load and order adds no second row.
            if (liga(QStringLiteral("UPDATE /*PRG# 8339*/ korvo_ven.boletim_pedido_refaturado SET SEQUENCIAL_PEDIDO = SEQUENCIAL_PEDIDO") + onde) == 0)
                liga(QStringLiteral("INSERT INTO /*PRG# 8339*/ korvo_ven.boletim_pedido_refaturado (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV,"
                                    " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (KORVO_VEN.SQ_BOLETIM_PEDIDO_REFATURADO.NEXTVAL,"
                                    " :ID_BOLETIM_OCORRENCIA_DEV, :SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO)"));
        });
    });
}

// The load, the link and the order's closing are one unit: a failure leaves no empty load behind
// and no half-closed order pending in the session.
void GeraRomaneioRefaturamento(ContextoRefaturamento& contexto, double idBoletim, double sequencialPedido)
{
    allOrNothing("KW_ROMANEIO_REFATURAMENTO", [&] {
        // Reusing the load found here lets several orders of one bulletin share a single load.
        double romaneio = BuscaRomaneioRefaturado(idBoletim);
        if (romaneio == 0)
            comMensagem("Problemas ao Gerar o Romaneio! ", [&] { romaneio = criaRomaneio(contexto); });
        // Without a positive load number the order is neither linked nor closed, and no error is
        // raised.
        if (romaneio <= 0)
            return;
        // Called without a wrapper, since it puts its own message on a failure; another one would
        // stack two headings.
        RelacionaPedidoRefaturado(idBoletim, sequencialPedido, romaneio);
        comMensagem("Problemas ao Relacionar o Pedido com o Romaneio! ", [&] {
            auto fecha = libraryQuery(QStringLiteral("update /*PRG# 8339*/ korvo_ven.pedido SET FECHADO = 1, ORDEM_CARREGAMENTO = 0,"
                                                     " SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
            fecha->paramByName(kRomaneio).setAsFloat(romaneio);
            fecha->paramByName(kPedido).setAsFloat(sequencialPedido);
            fecha->execSQL();
        });
    });
}

void DesfazRefaturamento(ContextoRefaturamento& contexto, double sequencialPedido)
{
    allOrNothing("KW_DESFAZ_REFATURAMENTO", [&] {
        // The caller's flag decides whether the bulletin's pending mark is cleared along with the
        // order.
        if (contexto.LimpaPendenteAoDesfazer) {
            auto limpa = libraryQuery(QStringLiteral("UPDATE KORVO_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0"
                                                     " WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV"));
            limpa->paramByName(kBoletim).setValue(valor(contexto.boletim, "ID_BOLETIM_OCORRENCIA_DEV"));
            limpa->execSQL();
        }
        // The order of the statements matters: the link and the items carry the order's number, so
        // they are removed before the order row itself. Each statement takes that number as its
        // only parameter.
        for (const char* sql : {"delete /*PRG# 8321*/ from korvo_ven.boletim_pedido_refaturado WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                "UPDATE KORVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0"
                                " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                "DELETE FROM KORVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                "DELETE FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"}) {
            auto q = libraryQuery(QString::fromUtf8(sql));
            q->paramByName(kPedido).setAsFloat(sequencialPedido);
            q->execSQL();
        }
    });
    // Runs after the block so that it reads the finished result; if the block throws, this is
    // skipped and the dataset keeps its old values.
    ConsultaSituacaoRefaturamento(contexto);
}

void ConsultaSituacaoRefaturamento(ContextoRefaturamento& contexto)
{
    // The description is 'SIM' only with REFATURAMENTO 1 and PENDENTE_REFATURAMENTO 0; 1 with 1
    // gives 'NÃO', and a null REFATURAMENTO gives null. The alias must keep its spelling, as it is
    // also the name of the dataset field filled below.
    auto situacao = libraryQuery(QStringLiteral(
        "SELECT PENDENTE_REFATURAMENTO,\n"
        "       CASE WHEN REFATURAMENTO = 1 AND PENDENTE_REFATURAMENTO = 0 THEN 'SIM'\n"
        "            WHEN REFATURAMENTO = 1 OR REFATURAMENTO = 0 THEN 'NÃO' END DESC_RAFATURAMENTO\n"
        "  FROM KORVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV"));
    // Without a bulletin dataset the parameter is null, which equals no id in SQL, so the query
    // comes back empty.
    situacao->paramByName(kBoletim).setValue(valor(contexto.boletim, "ID_BOLETIM_OCORRENCIA_DEV"));
    situacao->open();
    // The values are copied only into a dataset already in edit mode; it is neither put into edit
    // mode nor posted here.
    if (situacao->isEmpty() || !contexto.boletim || !contexto.boletim->isEditing())
        return;
    for (const char* campo : {"PENDENTE_REFATURAMENTO", "DESC_RAFATURAMENTO"})
        contexto.boletim->fieldByName(QString::fromLatin1(campo))->setValue(situacao->fieldByName(QString::fromLatin1(campo))->value());
}

KW_NS_END
