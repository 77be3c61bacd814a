/*
 * Reads and writes load lists and the orders on them through parameterised statements on the
 * shared library connection. Plain statements go through executa or valor, which take the SQL text
 * and a callback that binds its parameters; calls that need a row count or several columns build
 * the query themselves. What lasts beyond a single statement is the savepoint of AcaoRomaneio and
 * the IN-list rows of LoteNaClausulaIn, and both are undone by destructors. A group of writes
 * belongs between the construction of an AcaoRomaneio and its confirma, because without that call
 * the destructor rolls the writes back.
 */
#include "loadlists/DadosRomaneio.h"

#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/text/FloatFormat.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

KW_NS_BEGIN

namespace {

// Setting, rolling back and releasing must all use this one name. Two actions alive at the same
// time would share it, so one has to end before the next begins.
constexpr const char* kSavepoint = "ACAO_ROMANEIO";
// Orders under this IN-list key while a batch statement reads them.
constexpr int kChaveLote = 0;

QString tagged(const char* sql, Variante variante)
{
    return QString::fromUtf8(sql).arg(TagPrograma(variante));
}

// The callback runs before execSQL so that the parameters are bound by then. The row count is
// dropped here, which is why VinculaPedido, ExcluiRomaneioVazio and MarcaRomaneioExpedido run
// their own query.
void executa(const QString& sql, const std::function<void(data::Query&)>& parametros)
{
    auto query = libraryQuery(sql);
    parametros(*query);
    query->execSQL();
}

// For selects of which one value matters. Callers test the result for null before converting it,
// except where the select is a COUNT, which yields a number even over no rows.
data::Variant valor(const QString& sql, const std::function<void(data::Query&)>& parametros)
{
    auto query = libraryQuery(sql);
    parametros(*query);
    return firstValue(*query);
}

// Turns a null into an empty text, so callers need to test only isEmpty.
QString texto(const data::Variant& v) { return data::isNull(v) ? QString() : v.toString(); }

// Fits only statements that spell the parameter SEQUENCIAL_ROMANEIO; the ones using another name
// bind it themselves.
void romaneioParam(data::Query& q, double romaneio)
{
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
}

// The batch's orders under the IN-list key for one statement; the key is emptied again after it.
class LoteNaClausulaIn {
public:
    // Fills the key that the batch statements read as CHAVE = 0. That 0 is written out in their
    // SQL, so changing kChaveLote means changing those texts as well.
    explicit LoteNaClausulaIn(const std::vector<double>& pedidos)
    {
        // Empties the key first, so that rows left from an earlier use cannot join this batch and
        // be updated with it.
        LimpaClausulaIn(kChaveLote);
        // InsereClausulaIn is given variants, so the order numbers are converted one by one.
        std::vector<data::Variant> valores(pedidos.begin(), pedidos.end());
        InsereClausulaIn(kChaveLote, valores);
    }
    // Runs when the enclosing function ends, after its statement has read the key.
    ~LoteNaClausulaIn()
    {
        // A destructor is noexcept by default, so an exception escaping from here would end the
        // program.
        try {
            LimpaClausulaIn(kChaveLote);
        } catch (...) {
            // The key is cleared before its next use in any case.
        }
    }
};

} // namespace

// If the savepoint cannot be set and the call throws, no object exists, the destructor does not
// run and there is nothing to roll back.
AcaoRomaneio::AcaoRomaneio() : database_(libraryDatabase())
{
    database_.connection().savepoint(kSavepoint);
}

// Leaving the scope by return or by exception without confirma undoes everything written on the
// connection since the constructor, whichever function wrote it.
AcaoRomaneio::~AcaoRomaneio()
{
    // After confirma the savepoint has been released, so there is nothing left to roll back to.
    if (!ativa_)
        return;
    try {
        database_.connection().rollbackToSavepoint(kSavepoint);
    } catch (...) {
        // A lost connection has undone the work already.
    }
}

void AcaoRomaneio::confirma()
{
    // Released before the flag is cleared: if the release throws, ativa_ is still true and the
    // destructor rolls back.
    database_.connection().releaseSavepoint(kSavepoint);
    ativa_ = false;
}

QString ModalidadeFreteRomaneio(const data::Variant& modalidadePedido, double codigoEmpresa)
{
    // A blank modality on the order counts like a null one, and only then is the company's default
    // read.
    if (!data::isNull(modalidadePedido) && !modalidadePedido.toString().isEmpty())
        return modalidadePedido.toString();
    auto query = libraryQuery(QStringLiteral("SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM KORVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    query->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->open();
    // The "0" covers a company without a PARAMETROS row; when there is a row, its value is
    // returned as read.
    if (query->isEmpty())
        return QStringLiteral("0");
    return query->field(0)->asString();
}

double InsereRomaneio(const NovoRomaneio& r)
{
    // The number is drawn before the insert, so the same value goes into the row and back to the
    // caller, who links the orders with it.
    const double numero = ProximoSequencial(QStringLiteral("Korvo_Ven.SQ_Romaneio"));
    // The creation date comes from the database's SYSDATE and not from the workstation's clock.
    executa(QStringLiteral("Insert /*PRG# 0231*/ Into Korvo_Ven.Romaneio\n"
                           "  (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto,\n"
                           "   codigo_objeto_custo, codigo_modalidade_frete)\n"
                           "Values (:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto,\n"
                           "   :codigo_objeto_custo, :codigo_modalidade_frete)"),
            [&](data::Query& q) {
                q.paramByName(QStringLiteral("Sequencial_Romaneio")).setAsFloat(numero);
                q.paramByName(QStringLiteral("Codigo_Empresa")).setAsFloat(r.codigoEmpresa);
                // The departure date, the region and the cost object are variants bound with
                // setValue, so an unset one is stored as null.
                q.paramByName(QStringLiteral("Data_Saida")).setValue(r.dataSaida);
                q.paramByName(QStringLiteral("Sequencial_Regiao_Venda")).setValue(r.regiaoVenda);
                // ExcluiRomaneioVazio and ExisteRomaneioAbertoDoUsuario compare this column with
                // the database's USER, so UsuarioAtual has to give the same spelling for them to
                // find the row.
                q.paramByName(QStringLiteral("Usuario_visto")).setAsString(UsuarioAtual());
                q.paramByName(QStringLiteral("codigo_objeto_custo")).setValue(r.objetoCusto);
                q.paramByName(QStringLiteral("codigo_modalidade_frete")).setAsString(r.modalidadeFrete);
            });
    return numero;
}

// Goes from the order to its category. An order without a category, or with one that has no cost
// object, yields no row and so an empty text.
QString ObjetoCustoCategoria(double sequencialPedido)
{
    return texto(valor(QStringLiteral("SELECT /*PRG# 0231*/ C.CODIGO_OBJETO_CUSTO\n"
                                                 "  FROM KORVO_VEN.CATEGORIA_PEDIDO C\n"
                                                 "  JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                                 " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                                 "   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL"),
                       [&](data::Query& q) { q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido); }));
}

// The empty text of a load list without a cost object can be passed on to
// PedidoComOutroObjetoCusto, which compares it as '0'.
QString ObjetoCustoRomaneio(double romaneio)
{
    return texto(valor(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                       [&](data::Query& q) { romaneioParam(q, romaneio); }));
}

// With a load list on '12', order 55 on '12' and order 56 on none, 56 compares as '0' <> '12' and
// is returned. With neither side set, '0' <> '0' is false and nothing is reported. The inner join
// leaves an order without a category out of the comparison.
std::optional<double> PedidoComOutroObjetoCusto(const std::vector<double>& pedidos, const QString& objetoCustoRomaneio)
{
    // Without orders there is nothing to compare, and the IN-list key is left untouched.
    if (pedidos.empty())
        return std::nullopt;
    // Has to be a named local: a temporary would be destroyed at the end of this line and empty
    // the key before the select reads it.
    const LoteNaClausulaIn lote(pedidos);
    const data::Variant v = valor(QStringLiteral("SELECT MIN(P.SEQUENCIAL_PEDIDO)\n"
                                                 "  FROM KORVO_VEN.PEDIDO P\n"
                                                 "  JOIN KORVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                                 " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
                                                 "   AND NVL(C.CODIGO_OBJETO_CUSTO, '0') <> NVL(:OBJETO_CUSTO, '0')"),
                                  [&](data::Query& q) { q.paramByName(QStringLiteral("OBJETO_CUSTO")).setAsString(objetoCustoRomaneio); });
    // MIN over no rows is null, which here means that no order of the batch differs.
    if (data::isNull(v))
        return std::nullopt;
    return v.toDouble();
}

int MaiorOrdemCarregamento(double romaneio)
{
    const data::Variant v = valor(QStringLiteral("SELECT /*PRG# 0231*/ MAX(ORDEM_CARREGAMENTO) ORDEM_CARREGAMENTO\n"
                                                 "  FROM KORVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                                  [&](data::Query& q) { romaneioParam(q, romaneio); });
    // MAX is null when the load list has no orders or none with a loading order. With 0 in its
    // place, OrdensDoLote numbers the first order 0 + 1 = 1.
    return data::isNull(v) ? 0 : v.toInt();
}

// Counts the orders whose agent has composition 'R' and is the same entity as the customer, the
// rule condicaoMarchant also applies in the grid's select.
int QuantidadeMarchant(double romaneio)
{
    return valor(QStringLiteral("SELECT /*PRG# 0231*/ COUNT(1) QUANTIDADE\n"
                                "  FROM KORVO_VEN.PEDIDO P\n"
                                "  JOIN KORVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                                "  JOIN KORVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
                                "  JOIN KORVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                "   AND T.COMPOSICAO = 'R' AND R.ID_ENTIDADE = C.ID_ENTIDADE"),
                 [&](data::Query& q) { romaneioParam(q, romaneio); })
        .toInt();
}

// One row sums up the whole load list: a single order with situation 'E' or 'R' is enough for
// integrado. An order without an integration row is read as 'P' and adds 0, so orders with 'P', no
// row and 'E' give MAX(0, 0, 1) = 1.
Roteirizacao VerificaRoteirizacao(double romaneio)
{
    auto query = libraryQuery(QStringLiteral(
        "SELECT MAX(CASE WHEN NVL(I.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R') THEN 1 ELSE 0 END) POSSUI_ROTEIRIZACAO,\n"
        "       MAX(DECODE(PA.LAYOUT_EXPORTACAO_DADOS, 1, 'Roteirizador', 2, 'Roteirizador Visilog', 3, 'Pathfind', '')) ROTEIRIZADOR\n"
        "  FROM KORVO_VEN.PEDIDO P\n"
        "  LEFT JOIN KORVO_VEN.PEDIDO_INTEGRACAO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    romaneioParam(*query, romaneio);
    query->open();
    Roteirizacao r;
    if (!query->isEmpty()) {
        // A MAX without GROUP BY returns one row even for a load list without orders, with both
        // columns null.
        r.integrado = query->fieldByName(QStringLiteral("POSSUI_ROTEIRIZACAO"))->asInteger() == 1;
        // Comes from the parameters of the orders' company, not from the integration rows, so it
        // can be filled while integrado is false.
        r.roteirizador = query->fieldByName(QStringLiteral("ROTEIRIZADOR"))->asString();
    }
    return r;
}

bool PermiteAlterarRomaneioIntegrado()
{
    // The employee is found through the database's USER inside the statement, so there is no
    // parameter to bind and the callback is empty.
    const data::Variant v = valor(QStringLiteral("SELECT PERMITE_ALTERAR_ROM_INTEGRADO   \n  FROM KORVO_RH.FUNCIONARIO  \n WHERE USERNAME = USER "),
                                  [](data::Query&) {});
    // No employee row, a null or a number other than 1 all refuse the change.
    return !data::isNull(v) && v.toInt() == 1;
}

bool VinculaPedido(double sequencialPedido, double romaneio, const QString& usuario, const QDateTime& data,
                   std::optional<int> ordemCarregamento, Variante variante)
{
    // The test for a free order is part of the update itself. If two users take the same order,
    // the later update finds sequencial_romaneio filled and changes no row, which a separate
    // select beforehand could not guarantee.
    auto query = libraryQuery(tagged("update %1 korvo_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                                     "       usuario_inclusao_romaneio = :usuario_inclusao_romaneio,\n"
                                     "       data_inclusao_romaneio = :data_inclusao_romaneio,\n"
                                     "       ordem_carregamento = NVL(:ordem_carregamento, ordem_carregamento)\n"
                                     " where sequencial_pedido = :sequencial_pedido\n"
                                     "   and sequencial_romaneio is null",
                                     variante));
    query->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
    query->paramByName(QStringLiteral("usuario_inclusao_romaneio")).setAsString(usuario);
    query->paramByName(QStringLiteral("data_inclusao_romaneio")).setAsDateTime(data);
    // Without a loading order a null is bound, and the NVL then keeps the stored one: null over a
    // stored 3 leaves 3, while a given 5 replaces it.
    if (ordemCarregamento)
        query->paramByName(QStringLiteral("ordem_carregamento")).setAsInteger(*ordemCarregamento);
    else
        query->paramByName(QStringLiteral("ordem_carregamento")).setValue(data::Variant());
    query->paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(sequencialPedido);
    query->execSQL();
    // Zero rows means that the order is already on a load list or does not exist. Links made
    // earlier in the same batch stay until the surrounding AcaoRomaneio is rolled back.
    return query->rowsAffected() == 1;
}

// Writes by order number alone, without checking which load list the order is on, so the caller
// must pass orders of the list being numbered.
void GravaOrdemCarregamento(double sequencialPedido, int ordem, Variante variante)
{
    executa(tagged("update %1 korvo_ven.pedido set ordem_carregamento = :ordem_carregamento where sequencial_pedido = :sequencial_pedido", variante),
            [&](data::Query& q) {
                q.paramByName(QStringLiteral("ordem_carregamento")).setAsInteger(ordem);
                q.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(sequencialPedido);
            });
}

// One update covers the whole batch, whatever load list each order is on. The user and date of the
// inclusion keep their old values until the next link overwrites them.
void DesvinculaPedidos(const std::vector<double>& pedidos, Variante variante)
{
    if (pedidos.empty())
        return;
    const LoteNaClausulaIn lote(pedidos);
    // The null is what lets VinculaPedido take the order again and SqlPedidosDisponiveis list it.
    executa(tagged("update %1 korvo_ven.pedido set sequencial_romaneio = :sequencial_romaneio,\n"
                   "ordem_carregamento = 0\n"
                   "where sequencial_pedido in (select numero from korvo.clausula_in where chave = 0)",
                   variante),
            [](data::Query& q) { q.paramByName(QStringLiteral("sequencial_romaneio")).setValue(data::Variant()); });
}

// The conditions sit in the delete, so checking and deleting are one step. False can mean orders
// still on it, another user's load list or none with that number.
bool ExcluiRomaneioVazio(double romaneio, Variante variante)
{
    QString sql = tagged("delete %1 from korvo_ven.romaneio\n"
                         " where not exists (select 1 from korvo_ven.pedido p where p.sequencial_romaneio = romaneio.sequencial_romaneio)\n"
                         "   and usuario_visto = user\n"
                         "   and sequencial_romaneio = :sequencial_romaneio",
                         variante);
    // This condition is appended to the end of the text, so the WHERE clause has to stay the last
    // part of the statement above.
    if (variante == Variante::Carregamento)
        sql += QStringLiteral("\n   and not exists (select 1 from korvo_ven.item_romaneio i where i.sequencial_romaneio = romaneio.sequencial_romaneio)");
    auto query = libraryQuery(sql);
    query->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
    query->execSQL();
    return query->rowsAffected() > 0;
}

// Both statements return the weight in column 0 and the number of orders in column 1, and they are
// read by position, so the two must keep that order.
data::Variant PesoTotalRomaneio(double romaneio, double codigoEmpresa, Variante variante)
{
    // The second statement weighs items: one with unit type 'P' counts its quantity as weight,
    // another its gross weight times the quantity, so 10 pieces of 2.5 add 25. Orders are counted
    // in a subquery because the joins to the items would drop an order that has none.
    const QString sql =
        variante == Variante::Simples
            ? QStringLiteral("SELECT /*PRG# 0231*/ SUM(KORVO_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO)) PESO, COUNT(1) PEDIDOS\n"
                             "  FROM KORVO_VEN.PEDIDO P\n"
                             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            : QStringLiteral("SELECT /*PRG# 6544*/ SUM(NVL(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE\n"
                             "                                  ELSE PR.PESO_BRUTO * I.QUANTIDADE END, 0)) PESO_BRUTO,\n"
                             "       (SELECT COUNT(1) FROM KORVO_VEN.PEDIDO Q WHERE Q.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                             "           AND Q.CODIGO_EMPRESA = :CODIGO_EMPRESA) PEDIDOS\n"
                             "  FROM KORVO_VEN.PEDIDO P\n"
                             "  JOIN KORVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                             "  JOIN KORVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    auto query = libraryQuery(sql);
    romaneioParam(*query, romaneio);
    query->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query->open();
    // A sum without GROUP BY still returns a row when there are no orders, so the count is what
    // tells an empty load list apart.
    if (query->isEmpty() || query->field(1)->asInteger() == 0)
        return {};
    // Here there are orders but no weight could be summed, as with two orders without items: that
    // is 0.0, not the null of an empty list.
    return query->field(0)->isNull() ? data::Variant(0.0) : data::Variant(query->field(0)->asFloat());
}

QString TextoPeso(double peso)
{
    // The zeros in the pattern keep one whole digit and three decimals, so 0.5 is shown with a
    // leading 0 and the decimals 500.
    return text::formatFloat(QStringLiteral("###,###,##0.000"), peso) + QStringLiteral(" KG");
}

bool ExisteRomaneioAbertoDoUsuario()
{
    // The selected 1 is only a placeholder; what counts is whether a row comes back.
    auto query = libraryQuery(QStringLiteral("SELECT /*PRG# 0231*/ 1 FROM korvo_ven.romaneio WHERE usuario_visto = USER AND expedido = 0"));
    query->open();
    return !query->isEmpty();
}

// Keeps two cases apart: no PARAMETROS row gives a null variant, a row with an empty column gives
// 0.
data::Variant UtilizaOrdemEntrega(double codigoEmpresa)
{
    auto query = libraryQuery(QStringLiteral(" select /*PRG# 0231*/ utiliza_ordem_entrega \n"
                                             "   from korvo_ven.parametros  \n"
                                             "  where codigo_empresa = :codigo_empresa "));
    query->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    query->open();
    if (query->isEmpty())
        return {};
    return query->field(0)->isNull() ? data::Variant(0) : data::Variant(query->field(0)->asInteger());
}

// Makes one update per order and sets no savepoint of its own, so the caller needs an AcaoRomaneio
// around it if a failure halfway is to undo the earlier updates.
void InverteOrdemCarregamento(double romaneio)
{
    // The last loaded becomes the first: ranks by the loading order, highest first.
    auto pedidos = libraryQuery(QStringLiteral("select /*PRG# 0231*/ sequencial_pedido from korvo_ven.pedido\n"
                                               " where sequencial_romaneio = :p_sequencial_romaneio\n"
                                               " order by ordem_carregamento desc, sequencial_pedido"));
    pedidos->paramByName(QStringLiteral("p_sequencial_romaneio")).setAsFloat(romaneio);
    pedidos->open();
    // All order numbers are read before the first write, so the renumbering does not touch rows
    // the query is still walking through.
    std::vector<double> ordem;
    for (; !pedidos->eof(); pedidos->next())
        ordem.push_back(pedidos->field(0)->asFloat());
    // Orders 10, 11 and 12 with loading orders 1, 2 and 3 are read as 12, 11, 10 and get 1, 2 and
    // 3 in that sequence. Orders that shared a loading order get different ones, the lower order
    // number first.
    for (std::size_t i = 0; i < ordem.size(); ++i)
        GravaOrdemCarregamento(ordem[i], static_cast<int>(i) + 1, Variante::Simples);
}

// The update takes only a load list not yet sent, so a second call changes no row and the
// observations of the first stay. An unknown number also gives false.
bool MarcaRomaneioExpedido(double romaneio, const QString& observacoes, Variante variante)
{
    auto query = libraryQuery(tagged(" update %1 korvo_ven.romaneio set expedido = 1, \n"
                                     "   observacoes = :observacoes \n"
                                     " where sequencial_romaneio = :romaneio\n"
                                     "   and nvl(expedido, 0) = 0",
                                     variante));
    query->paramByName(QStringLiteral("observacoes")).setAsString(observacoes);
    query->paramByName(QStringLiteral("romaneio")).setAsFloat(romaneio);
    query->execSQL();
    return query->rowsAffected() == 1;
}

bool RomaneioExpedido(double romaneio)
{
    const data::Variant v = valor(QStringLiteral("SELECT NVL(EXPEDIDO, 0) FROM KORVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                                  [&](data::Query& q) { romaneioParam(q, romaneio); });
    // A load list that is not found is reported as not sent.
    return !data::isNull(v) && v.toInt() != 0;
}

KW_NS_END
