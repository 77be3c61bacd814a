/*
 * Writes a full set of demo rows through one SQLite connection, inside a single transaction that
 * either commits whole or is rolled back. createDemoDatabase runs the fill on the staged files of
 * a new database set, while fillDemoData does the same on a connection that is already open. The
 * builder behind both runs its steps in a fixed order, because later steps read the counters, keys
 * and rows that earlier ones left. Varying values come mainly from one generator seeded by the
 * options, so the number and order of the draws decide the data that follows. Keys are plain
 * numbers chosen in the code, so the tables must not hold them yet.
 */
#include "erp/DemoData.h"

#include "erp/ServerSession.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/sqlite/SqliteValue.h"
#include "platform/text/Utf8.h"

#include <sqlite3.h>

#include <QStringList>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

KW_NS_BEGIN
namespace erp {

namespace {

using data::Variant;
using Row = std::vector<Variant>;

// A prepared INSERT into one table, reused for every row.
class Inserter {
public:
    // Builds the statement with numbered placeholders: the columns A and B of table T give INSERT
    // INTO T (A, B) VALUES (?1, ?2). Table and column names go into the text as they are, so a
    // column named by an SQL keyword must arrive already quoted, as "DEFAULT" does in orderHeader.
    Inserter(sqlite3* db, const std::string& table, std::initializer_list<const char*> columns) : db_(db), count_(static_cast<int>(columns.size()))
    {
        std::string sql = "INSERT INTO " + table + " (";
        std::string values;
        int i = 0;
        for (const char* c : columns) {
            sql += (i ? ", " : "") + std::string(c);
            values += (i ? ", ?" : "?") + std::to_string(i + 1);
            ++i;
        }
        sql += ") VALUES (" + values + ")";
        // SQLite leaves the statement pointer null when the preparation fails, so throwing from
        // the constructor, which skips the destructor, leaks nothing. The message carries the SQL
        // text, so a misspelt table or column shows at once.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw data::DatabaseError(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    // Finalizes the statement, so an Inserter must end before its connection is closed. The steps
    // of the builder keep theirs as locals, which also ends them while an exception unwinds,
    // before fillDemoData rolls back.
    ~Inserter() { sqlite3_finalize(stmt_); }
    // The statement handle has a single owner; a copy would finalize it a second time.
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Inserts one row whose values stand in the order of the constructor's columns. Nothing
    // compares the two lists by name, so a value added or moved in a row needs the same change in
    // the column list.
    void operator()(const Row& row)
    {
        // A row shorter than the column list gets SQL null in its last columns, and values beyond
        // the list are ignored. A forgotten value in the middle therefore raises no error here but
        // shifts the values after it by one column.
        for (int i = 0; i < count_; ++i)
            data::sqlite::bindVariant(stmt_, i + 1, i < static_cast<int>(row.size()) ? row[i] : Variant());
        // The result is kept and the statement reset before the result is judged, so the statement
        // is ready for the next row and holds no bound values even when this one fails. An INSERT
        // without RETURNING ends in SQLITE_DONE; other results, such as a broken constraint, raise
        // DatabaseError with the code.
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (rc != SQLITE_DONE) throw data::DatabaseError(sqlite3_errmsg(db_), rc);
    }

private:
    // Borrowed from the caller and used for the text of an error; the Inserter does not close it.
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int count_;
};

// Runs SQL without bound parameters. Values that callers join into the text are numbers computed
// here or constants of the code; text from outside belongs in a bound parameter instead.
void exec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before sqlite3_free, since SQLite allocated the buffer and it is
        // gone after that call.
        const std::string message = err ? err : "error";
        sqlite3_free(err);
        throw data::DatabaseError(message);
    }
}

using text::S;

// Brazilian taxpayer numbers with their two mod-11 check digits.
QString appendCheckDigit(const QString& digits, const std::vector<int>& weights)
{
    // Multiplies each digit by the weight at its position and takes the sum modulo 11. The text
    // needs at least as many digits as there are weights. With the nine digits 1 1 1 4 4 4 7 7 7
    // and the weights 10 down to 2 the sum is 162, the remainder 8 and the digit appended 11 - 8 =
    // 3.
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) sum += digits[static_cast<qsizetype>(i)].digitValue() * weights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both give 0.
    return digits + QString::number(r < 2 ? 0 : 11 - r);
}

// Takes one draw per digit. The standard fixes the output of mt19937, while the results of its
// distribution classes may differ between libraries, so the plain remainder gives the same digits
// for a seed on each platform.
QString randomDigits(std::mt19937& rng, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) out += QString::number(rng() % 10);
    return out;
}

// Eight drawn digits and the fixed branch 0001 make the base of twelve. The second check digit
// also covers the first, hence thirteen weights on the second call and fourteen digits in the
// result. One number costs eight draws.
QString cnpj(std::mt19937& rng)
{
    const QString base = randomDigits(rng, 8) + QStringLiteral("0001");
    const QString first = appendCheckDigit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return appendCheckDigit(first, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

// Nine drawn digits, then two check digits, the second computed over ten digits including the
// first. Continuing the example of appendCheckDigit, the second sum is 204, the remainder 6 and
// the digit 5, so the number ends in 35.
QString cpf(std::mt19937& rng)
{
    const QString first = appendCheckDigit(randomDigits(rng, 9), {10, 9, 8, 7, 6, 5, 4, 3, 2});
    return appendCheckDigit(first, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

struct City { const char* name; const char* uf; const char* ibge; const char* cep; };
// The position in this table is the city's key: geography numbers the rows from 1, and customers
// works the key out from the element's address. The first three cities also seat the companies.
// Inserting a row in the middle renumbers the cities after it, and a change of the length alters
// what the customers draw.
const City kCities[] = {
    {"CAMPO GRANDE", "MS", "5002704", "79002-000"}, {"DOURADOS", "MS", "5003702", "79800-000"},
    {"CUIABA", "MT", "5103403", "78005-000"},       {"GOIANIA", "GO", "5208707", "74003-010"},
    {"SAO PAULO", "SP", "3550308", "01001-000"},    {"CAMPINAS", "SP", "3509502", "13010-000"},
    {"CURITIBA", "PR", "4106902", "80010-000"},     {"LONDRINA", "PR", "4113700", "86010-000"},
    {"BELO HORIZONTE", "MG", "3106200", "30110-000"}, {"RIO DE JANEIRO", "RJ", "3304557", "20010-000"},
};

struct Product { const char* description; const char* unit; double weight; double price; };
// The position plus one is the product's key and its material's key. Other steps name products by
// that number: the line and family rules, the quota of products 7 and 8, and the compositions of
// products 13 and 14. New rows therefore belong at the end, and even then they change the products
// that orders draw.
const Product kProducts[] = {
    {"PICANHA BOVINA RESFRIADA", "KG", 1.2, 69.90},   {"ALCATRA BOVINA RESFRIADA", "KG", 4.5, 42.50},
    {"CONTRAFILE BOVINO RESFRIADO", "KG", 5.0, 45.80}, {"MAMINHA BOVINA RESFRIADA", "KG", 1.6, 39.90},
    {"FRALDINHA BOVINA RESFRIADA", "KG", 1.4, 36.70},  {"COSTELA BOVINA CONGELADA", "KG", 8.0, 21.90},
    {"ACEM BOVINO CONGELADO", "KG", 10.0, 24.30},      {"PATINHO BOVINO RESFRIADO", "KG", 4.0, 33.40},
    {"COXAO MOLE BOVINO RESFRIADO", "KG", 7.0, 34.90}, {"MUSCULO BOVINO CONGELADO", "KG", 6.0, 22.80},
    {"CUPIM BOVINO RESFRIADO", "KG", 3.0, 38.60},      {"FIGADO BOVINO CONGELADO", "KG", 5.5, 12.40},
    {"CAIXA HAMBURGUER BOVINO 36UN", "CX", 4.32, 89.00}, {"CAIXA CHARQUE 10X1KG", "CX", 10.0, 310.00},
    {"CAIXA CARNE MOIDA 20X500G", "CX", 10.0, 215.00}, {"LINGUICA TOSCANA 5KG", "UN", 5.0, 79.50},
};

// Situations of demo orders; the order list shows each as a different state.
struct OrderKind { const char* situacao; int fechado; bool shipped; bool invoiced; bool loadList; };
// Orders take these rows in turn, so eight consecutive keys show each state once. A shipped row
// needs loadList for its load list, and an invoiced one needs shipped as well, because the invoice
// lines take the weight that writeItems computes for shipped goods alone.
const OrderKind kOrderKinds[] = {
    {"E", 0, false, false, false},  // incomplete (typed, not closed)
    {"E", 1, false, false, false},  // pending approval
    {"A", 1, false, false, false},  // approved
    {"A", 1, false, false, true},   // approved, in a load list
    {"A", 1, true, false, true},    // shipped
    {"F", 1, true, true, true},     // invoiced
    {"C", 1, false, false, false},  // cancelled
    {"R", 1, false, false, false},  // rejected
};

// Load lists for the certificate and transit-guide printers, on fixed dates and keys far above
// the drawn data's: edible and non-edible products, two consignees on one load list (DIVERSOS),
// a load long enough for a page break, observations, and an order invoiced without products.
// Each order item has a batch of company 1's inspection service; one also has a batch of
// another establishment, which stamping leaves alone.
void fillCertificateLoads(sqlite3* db)
{
    // First number of the key range used here. Customers, products, load lists, orders and lots
    // count up from it in their own tables, so equal numbers in different tables do not mean the
    // same thing.
    constexpr int kBase = 9000000;
    // Gives midnight of a day in a fixed year as a day number. These loads do not move with the
    // base date of the options, so a printed certificate keeps its dates from run to run.
    const auto date = [](int month, int d) { return data::dayNumberFromDateTime(QDateTime(QDate(2025, month, d), QTime(0, 0))); };
    // A generator of its own with a fixed seed: the three taxpayer numbers are the same under each
    // demo seed, and the builder's own sequence of draws is not advanced.
    std::mt19937 rng(kBase);
    Inserter customer(db, "KORVO_FIN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CGC", "TIPO_PESSOA", "CIDADE", "UF"});
    customer({kBase + 1, S("DISTRIBUIDORA DE CARNES PANTANAL LTDA"), S("PANTANAL"), cnpj(rng), S("J"), S("CORUMBA"), S("MS")});
    customer({kBase + 2, S("SUPERMERCADOS SERRA AZUL S/A"), S("SERRA AZUL"), cnpj(rng), S("J"), S("RONDONOPOLIS"), S("MT")});
    customer({kBase + 3, S("INDUSTRIA DE RACOES BOM PASTO LTDA"), S("BOM PASTO"), cnpj(rng), S("J"), S("ARACATUBA"), S("SP")});
    Inserter product(db, "KORVO_VEN.PRODUTO",
                     {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_CERTIFICADO", "COMESTIVEL", "ESPECIE_VOLUME", "SIF", "TIPO_CLASSIFICACAO"});
    const char* cuts[] = {"ALCATRA", "CONTRAFILE", "PICANHA", "MAMINHA", "FRALDINHA", "PATINHO", "COXAO MOLE", "COXAO DURO",
                          "LAGARTO", "MUSCULO", "ACEM", "PALETA", "PEITO", "CUPIM", "COSTELA", "CAPA DE FILE",
                          "FILE MIGNON", "ARANHA", "PICANHA MATURADA", "CONTRAFILE MATURADO"};
    // Twenty edible cuts, keys 9000001 to 9000020, enough to give the fourth order twenty
    // different lines. The certificate text is longer than the product's own description, so the
    // two can be told apart in print.
    for (int i = 0; i < 20; ++i)
        product({kBase + 1 + i, QString::number(9100 + i), S(cuts[i]) + S(" BOVINO RESFRIADO"),
                 S(cuts[i]) + S(" BOVINO RESFRIADO EMBALADO A VACUO"), 1, S("CAIXA"), S("1001"), S("A")});
    const char* byProducts[] = {"SEBO BOVINO INDUSTRIAL", "FARINHA DE CARNE E OSSOS", "COURO BOVINO SALGADO"};
    // The by-products start at 9000101, clear of the cuts, and carry COMESTIVEL 0. The third order
    // refers to them by that first key.
    for (int i = 0; i < 3; ++i)
        product({kBase + 101 + i, QString::number(9200 + i), S(byProducts[i]), S(byProducts[i]), 0, S("GRANEL"), S("1001"), S("A")});

    Inserter loadList(db, "KORVO_VEN.ROMANEIO",
                      {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "PLACA_VEICULO", "PLACA_CARRETA", "NUMERO_LACRE", "EXPEDIDO", "ROM_EXPEDIDO"});
    Inserter order(db, "KORVO_VEN.PEDIDO",
                   {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SITUACAO", "FECHADO", "DATA", "DATA_EMISSAO", "SEQUENCIAL_ROMANEIO",
                    "OBSERVACAO_CERTIFICADO", "EXPEDIDO"});
    Inserter item(db, "KORVO_VEN.ITEM_PEDIDO", {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"});
    Inserter itemLot(db, "KORVO_VEN.ITEM_PEDIDO_LOTE", {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "ID_LOTE_ENTRADA", "QUANTIDADE", "PESO"});
    Inserter lot(db, "KORVO_PCP.LOTE_ENTRADA",
                 {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "CODIGO_SIF", "DATA_PRODUCAO", "DATA_VALIDADE", "EXPEDIDO", "CANCELADO", "ID_ITEM_PEDIDO_LOTE"});
    Inserter invoice(db, "KORVO_MAT.NOTA_SAIDA",
                     {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE", "CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO", "SITUACAO", "MARCA", "NOTA_SAIDA",
                      "SERIE", "DATA_EMISSAO"});
    Inserter invoiceItem(db, "KORVO_VEN.ITEM_SAIDA_PRODUTO", {"ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO"});

    struct Load { int id; const char* plate; const char* trailer; const char* seal; };
    const Load loads[] = {{kBase + 1, "HQX4512", "HQX4513", "LC-88231"}, {kBase + 2, "NRT2090", nullptr, "LC-88240"},
                          {kBase + 3, "KZA7781", "KZA7782", "LC-88302"}, {kBase + 4, "OOP1234", nullptr, "LC-88310"}};
    // A vehicle without a trailer gets a null plate rather than an empty text. The four load lists
    // are written as shipped already.
    for (const Load& l : loads)
        loadList({l.id, 1, date(6, 9), date(6, 10), S(l.plate), l.trailer ? Variant(S(l.trailer)) : Variant(), S(l.seal), 1, 1});

    const QString observation =
        S("PRODUTO MANTIDO SOB REFRIGERACAO ENTRE 0 E 4 GRAUS CELSIUS DURANTE TODO O TRANSPORTE. CARGA LACRADA NA ORIGEM SOB "
          "FISCALIZACAO DO SERVICO DE INSPECAO FEDERAL. DESTINO EXCLUSIVO AO COMERCIO INTERNO.");
    // Orders: key, load list, customer, products (first, count), observation.
    struct Order { int key; int load; int customer; int firstProduct; int products; QString observation; };
    // Orders 1 and 2 share the first load list but have different customers. Order 3 carries the
    // by-products, order 4 runs through the twenty cuts, and order 5 has an item but gets no
    // invoice lines. firstProduct and products describe a run of consecutive product keys, so the
    // keys created above must have no gaps there.
    const Order orders[] = {{kBase + 1, kBase + 1, kBase + 1, kBase + 1, 3, observation},
                            {kBase + 2, kBase + 1, kBase + 2, kBase + 4, 2, observation},
                            {kBase + 3, kBase + 2, kBase + 3, kBase + 101, 3, QString()},
                            {kBase + 4, kBase + 3, kBase + 1, kBase + 1, 20, S("MANTER CONGELADO.")},
                            {kBase + 5, kBase + 4, kBase + 2, kBase + 1, 1, QString()}};
    // Last keys used. They are raised before use, so the first row of each table gets 9000001.
    int itemId = kBase, lotId = kBase, invoiceItemId = kBase;
    for (const Order& o : orders) {
        order({o.key, o.key, 1, o.customer, S("F"), 1, date(6, 5), date(6, 5), o.load, o.observation.isEmpty() ? Variant() : Variant(o.observation), 1});
        const bool withProducts = o.key != kBase + 5;
        // The invoice takes the order's key as its own. Its printed number rises in steps of
        // three, 703 for the first order and 715 for the fifth.
        invoice({o.key, o.key, o.customer, 1, o.load, S("I"), S("BOI FORTE"), 700 + (o.key - kBase) * 3, S("1"), date(6, 9)});
        for (int p = 0; p < o.products; ++p) {
            const int productId = o.firstProduct + p;
            // Quantities come from the position alone, so they need no draws. Position 1 gives 10
            // + 7 = 17 boxes and 17 * 19.5 = 331.5 of weight; position 4 gives 10 + 28 % 23 = 15
            // boxes.
            const double boxes = 10 + (p * 7) % 23;
            const double weight = boxes * (18.5 + p % 5);
            item({++itemId, o.key, productId, boxes});
            // One batch of the company's own inspection service per item; the first item of
            // the first order also one of another establishment.
            for (int b = 0; b < (o.key == kBase + 1 && p == 0 ? 2 : 1); ++b) {
                // One number serves as the key of the batch and of its link to the order item, and
                // each row names the other. The code 1001 for the first batch is the SIF that
                // companies gives company 1, as 1000 plus the company code; a change there must be
                // repeated here.
                ++lotId;
                itemLot({lotId, itemId, lotId, boxes, weight});
                lot({lotId, productId, boxes, b == 0 ? S("1001") : S("2002"), date(6, 1), date(7, 1), 1, 0, lotId});
            }
            // Skipped for the fifth order, whose invoice row was already written above, which
            // leaves an invoice without products.
            if (withProducts) invoiceItem({++invoiceItemId, o.key, productId, boxes, weight});
        }
    }
}

// The rows the loose-certificate screen keeps in its work table: a document typed by hand over the
// certificate products (fillCertificateLoads), with its own descriptions and kinds of packing.
void fillLooseCertificateRows(sqlite3* db)
{
    // Must equal the base in fillCertificateLoads: these rows point at two of its cuts and,
    // through 102, at its second by-product. Hence fillCertificateLoads runs first.
    constexpr int kBase = 9000000;
    Inserter row(db, "KORVO_VEN.TEMP_CERTIFICADO_AVULSA", {"ID_TEMP_CERTIFICADO_AVULSA", "SEQUENCIAL_PRODUTO", "DESCRICAO", "PESO", "VOLUME", "NATUREZA"});
    row({1, kBase + 1, S("QUARTO TRASEIRO BOVINO RESFRIADO"), 1234.5, 12, S("PECAS")});
    row({2, kBase + 2, S("CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO"), 842.25, 35, S("CAIXAS")});
    row({3, kBase + 102, S("FARINHA DE CARNE E OSSOS"), 5000, 100, S("SACOS")});
}

// Runs the demo steps on a borrowed connection and gathers the counts to report. Steps pass data
// on through summary_, boxes_, the generator and the rows already in the database. An object is
// meant for a single build, since a second would write the same keys again.
class DemoBuilder {
public:
    // Keeps a reference to the options, so they must live as long as the builder. The base date
    // becomes the day number of its midnight, from which day() counts forwards and backwards.
    DemoBuilder(sqlite3* db, const DemoOptions& o)
        : db_(db), o_(o), rng_(o.seed), baseDay_(data::dayNumberFromDateTime(QDateTime(o.baseDate, QTime(0, 0))))
    {
    }

    // The order of the calls matters. Products and customers precede prices, which reads their
    // counts; orders precede the reservations, the returns and the commissions, which select from
    // them; saleAvailability precedes stockQuery, which updates its rows. Moving a step that draws
    // numbers also changes the data of the steps after it, so a new drawing step disturbs least at
    // the end.
    DemoSummary build()
    {
        referenceData();
        companies();
        users();
        geography();
        salesStructure();
        customers();
        products();
        prices();
        itemScreen();
        orderHeader();
        stock();
        orders();
        customerEntryCases();
        orderItemsOfEntryCases();
        saleAvailability();
        priceReleaseAndCredit();
        stockQuery();
        cardPaymentLink();
        fillCertificateLoads(db_);
        fillLooseCertificateRows(db_);
        creditLimitCases();
        returnsBulletin();
        agentCommissionEntries();
        palletsForReservation();
        return summary_;
    }

private:
    // Day numbers count wall-clock days, so an offset in days is plain addition.
    double day(int offset) const { return baseDay_ + offset; }
    // Gives a number from 0 to n - 1 for one draw; n must be above zero, as it is the divisor.
    // Several picks inside one braced row are evaluated from left to right, which C++ guarantees
    // for braced lists, so their order is fixed too.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // Writes the small code tables that later steps refer to by number: the order category 1, the
    // payment conditions 1 to 4, the charge species 1 to 3 and the currency index 1. Renumbering
    // one of them means following it through the customers, prices and orders.
    void referenceData()
    {
        Inserter config(db_, "CONFIG_KORVO",
                        {"ID_CONFIG", "CONTROLA_NUMERACAO_PEDIDO", "CALCULO_FATURAMENTO", "GERAR_ROMANEIO_PEDIDO", "CODIGO_PAIS_EMPRESA",
                         "UTILIZA_PEDIDO_PLATAFORMA", "MULTI_TABELA_APP_PEDIDO", "LIMITE_ITENS_PEDIDO", "TOTAL_ITENS_NOTA", "FORMA_FATURAMENTO",
                         "UTILIZA_TABELA_PRECO", "MOEDA_ESTRANGEIRA1", "VALOR_UNITARIO_TABELA_PRECO", "VERSAO_ESTOQUE_COMERCIAL",
                         "UTILIZA_COMISSAO_PEDIDO", "UTILIZA_EXPORTACAO", "ESTOQUE_AUTOMATICO", "ESTOQUE_ON_LINE"});
        // The single configuration row. Its last two values, the automatic and the online stock
        // switches, are turned round later by stockQuery.
        config({1, 0, S("METODO_C"), 1, 1058, 0, 0, 0, 0, S("R"), 1, 2, S("T"), 1, 0, 0, 0, 1});
        Inserter unit(db_, "KORVO_MAT.UNIDADE_MEDIDA", {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO"});
        unit({S("KG"), S("QUILOGRAMA")});
        unit({S("CX"), S("CAIXA")});
        unit({S("UN"), S("UNIDADE")});
        Inserter situation(db_, "KORVO_FIN.SITUACAO_CLIENTE", {"SEQUENCIAL_SITUACAO_CLIENTE", "DESCRICAO"});
        situation({1, S("NORMAL")});
        situation({2, S("INADIMPLENTE")});
        Inserter reason(db_, "KORVO_VEN.MOTIVO_CANCELAMENTO", {"SEQUENCIAL_MOTIVO_CANCELAMENTO", "DESCRICAO"});
        // Reason 2, the customer giving up, is the one writeOrder puts on cancelled orders.
        for (int i = 1; i <= 3; ++i) reason({i, QStringList{S("SISTEMA"), S("DESISTENCIA DO CLIENTE"), S("FALTA DE PRODUTO")}[i - 1]});
        Inserter freight(db_, "KORVO_FIS.MODALIDADE_FRETE_NFE", {"CODIGO_MODALIDADE_FRETE", "DESCRICAO"});
        freight({0, S("POR CONTA DO EMITENTE")});
        freight({1, S("POR CONTA DO DESTINATARIO")});
        freight({9, S("SEM FRETE")});
        Inserter job(db_, "DBA_JOBS", {"JOB", "LOG_USER", "WHAT", "LAST_DATE", "NEXT_DATE"});
        job({1, S("KORVO"), S("KORVO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO;"), day(-1), day(0)});
        Inserter category(db_, "KORVO_VEN.CATEGORIA_PEDIDO",
                          {"SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "ATIVA", "CATEGORIA_DEFAULT", "TOLERANCIA", "CONSULTA_SIT_CLIENTE_SEFAZ", "MODELO_NF"});
        category({1, S("VENDA MERCADO INTERNO"), 1, 1, 10, 1, S("55")});
        category({2, S("BONIFICACAO"), 1, 0, 0, 0, S("55")});
        category({3, S("VENDA EXPORTACAO"), 0, 0, 5, 0, S("55")});
        Inserter condition(db_, "KORVO_VEN.CONDICAO_PAGAMENTO", {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO"});
        Inserter instalment(db_, "KORVO_VEN.PARCELA_CONDICAO", {"SEQUENCIAL_CONDICAO_PAGAMENTO", "NUMERO_PARCELA", "DIAS", "PERCENTUAL"});
        // Days to each instalment, in step with the names below. The share is split evenly: three
        // instalments get 100 / 3 percent each, unrounded, and a cash sale is one instalment at 0
        // days with 100 percent.
        const std::vector<std::vector<int>> plans = {{0}, {30}, {30, 60}, {28, 35, 42}};
        const char* names[] = {"A VISTA", "30 DIAS", "30/60 DIAS", "28/35/42 DIAS"};
        for (int c = 0; c < 4; ++c) {
            // The shown code is text padded to three places, so condition 1 is stored as 001 while
            // its key stays the number 1.
            condition({c + 1, QString::number(c + 1).rightJustified(3, QLatin1Char('0')), S(names[c])});
            for (std::size_t p = 0; p < plans[c].size(); ++p)
                instalment({c + 1, static_cast<int>(p + 1), plans[c][p], 100.0 / static_cast<double>(plans[c].size())});
        }
        Inserter species(db_, "KORVO_FIN.ESPECIE_COBRANCA",
                         {"ID_ESPECIE_COBRANCA", "DESCRICAO", "TIPO", "ID_INTEGRACAO_API", "TIPO_INTEGRACAO_API", "VALIDA_MINIMO_PARCELAS", "VALOR_MINIMO_PARCELA"});
        // Species 1 checks a minimum of 300 per instalment. Species 3 is the card and points at
        // API 1, whose row follows below and whose resources cardPaymentLink adds.
        species({1, S("BOLETO BANCARIO"), S("CO"), Variant(), Variant(), 1, 300.0});
        species({2, S("CARTEIRA"), S("CA"), Variant(), Variant(), 0, Variant()});
        species({3, S("CARTAO DE CREDITO"), S("CT"), 1, 1, 0, Variant()});
        Inserter api(db_, "KORVO_MAT.INTEGRACAO_API", {"ID_INTEGRACAO_API", "NOME", "URL"});
        // The address is the local machine, so a demo database does not reach a real payment
        // service.
        api({1, S("LINK DE PAGAMENTO"), S("http://127.0.0.1:8089/api/")});
        Inserter index(db_, "KORVO_FIN.INDICE", {"CODIGO_INDICE", "DESCRICAO", "CIFRA"});
        index({1, S("REAL"), S("R$")});
        index({2, S("DOLAR"), S("US$")});
    }

    void companies()
    {
        Inserter company(db_, "KORVO_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_EMPRESA", "CGC", "SIF", "CIDADE", "UF", "ENDERECO", "NUMERO", "RAMO_ATIVIDADE"});
        Inserter params(db_, "KORVO_VEN.PARAMETROS",
                        {"CODIGO_EMPRESA", "SQ_PEDIDO", "FILTRO_DIGITACAO_PEDIDO", "FILTRO_CATEGORIA_PEDIDO", "FRETE_PADRAO", "UTILIZA_PROXY",
                         "EXPEDICAO_MANUAL_SIMPLIFICADA", "DIAS_CANCELAMENTO_PEDIDO", "CORTE_AUTOMATICO_PEDIDO", "BLOQUEIA_FORMA_EXPEDICAO",
                         "MODELO_IMPRESSAO_PEDIDO", "UTILIZA_ORDEM_CARREGAMENTO", "CONSULTA_SINTEGRA", "DIAS_MAXIMO_ENTREGA", "TIPO_DIAS_MAXIMO_ENTREGA",
                         "TABELA_PRECO_DESCENTRALIZADA", "BUSCA_ESPECIE_COBRANCA_VENDA", "ID_ESPECIE_COBRANCA_PADRAO", "TIPO_NOME_CLIENTE",
                         "ALMOXARIFADO_PADRAO", "IMPRIME_DADOS_CERTIFICADO", "COTA_ESTOQUE_SEGMENTAR", "TIPO_VALIDACAO_COTA"});
        Inserter nfe(db_, "KORVO_NFE.PARAMETROS", {"CODIGO_EMPRESA", "EDOC_HOST", "EDOC_PORTA", "EDOC_GRUPO"});
        Inserter warehouse(db_, "KORVO_MAT.ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "NOME", "ATIVO", "CODIGO_EMPRESA"});
        const char* names[] = {"FRIGORIFICO BOI FORTE LTDA", "FRIGORIFICO BOI FORTE LTDA - FILIAL DOURADOS", "CARNES DO VALE COMERCIO LTDA"};
        // The companies draw their taxpayer numbers from a separate generator, seeded by the
        // options' seed plus 7. Adding a company or changing this step therefore leaves the draws
        // of customers, stock and orders as they were.
        std::mt19937 local(o_.seed + 7);
        // Each company gets its parameters, its electronic-invoice settings and one warehouse,
        // whose key equals the company code and is also entered as the default warehouse. The
        // count of three is repeated in users and in the size of the per-company arrays of
        // OrderTables.
        for (int c = 1; c <= 3; ++c) {
            const City& city = kCities[c - 1];
            company({c, S(names[c - 1]), S(names[c - 1]).left(30), cnpj(local), 1000 + c, S(city.name), S(city.uf), S("RODOVIA BR 163, KM ") + QString::number(10 * c),
                     S("S/N"), S("FRIG")});
            params({c, S("KORVO_VEN.SQ_PEDIDO"), S("E"), 0, 0, 0, 0, 30, 0, 0, S("A"), 1, 0, 30, S("C"), 0, 0, 1, S("R"), c, 1, S(""), S("D")});
            nfe({c, S("127.0.0.1"), 8090, S("GRUPO") + QString::number(c)});
            warehouse({c, S("CAMARA PRINCIPAL ") + QString::number(c), 1, c});
        }
        summary_.companies = 3;
    }

    void users()
    {
        struct DemoUser { const char* name; bool admin; };
        // The administrator and the restricted user differ in the flag alone; the rights below are
        // derived from it.
        const DemoUser all[] = {{kDemoAdminUser, true}, {kDemoRestrictedUser, false}};
        Inserter staff(db_, "KORVO_RH.FUNCIONARIO",
                       {"USERNAME", "NOME", "VISUALIZAR_PEDIDOS", "VISUALIZA_PEDIDOS_USUARIO", "ALTERAR_PEDIDOS", "ALTERA_PEDIDO_APROVADO",
                        "CANCELAR_PEDIDO", "VISUALIZAR_REGIOES", "PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_GERAR_ROM_TELA_PEDIDO",
                        "LIBERA_PEDIDO_SEM_SINTEGRA", "PERMITE_REABRIR_PEDIDO", "PERMITE_CLIENTE_DEV_ROMANEIO", "BASE_ESTOQUE_COMERCIAL", "VERIFICA_ESTOQUE"});
        Inserter companyRight(db_, "KW_USER_EMPRESA", {"USERNAME", "CODIGO_EMPRESA"});
        Inserter right(db_, "KW_USER_RIGHT", {"USERNAME", "PROGRAMA", "NO_INSERT", "NO_UPDATE", "NO_DELETE"});
        Inserter credit(db_, "KORVO_VEN.PERMISSAO_ANALISE_CREDITO", {"CODIGO_EMPRESA", "USUARIO", "SOLICITAR_CREDITO"});
        for (const DemoUser& u : all) {
            const QString name = S(u.name);
            // Makes the login before the staff row and the rights that name it. It runs on the
            // builder's connection, so the logins too vanish if the transaction is rolled back.
            setUserPassword(db_, name, o_.userPassword);
            // The flag as a number fills most permission columns. The second one gets its
            // opposite: the administrator has 1 and 0 in the two columns for viewing orders, the
            // restricted user 0 and 1.
            const int a = u.admin ? 1 : 0;
            staff({name, u.admin ? S("ADMINISTRADOR") : S("VENDEDOR INTERNO"), a, 1 - a, 1, a, a, a, a, a, a, a, a, S("C"), 1});
            // The administrator may work in the three companies, the restricted user in company 1
            // alone. The loop also writes the credit permission per company, with value 1 for the
            // administrator.
            for (int c = 1; c <= (u.admin ? 3 : 1); ++c) {
                companyRight({name, c});
                credit({c, name, a});
            }
            if (!u.admin) {
                // The three numbers are prohibitions, not grants: 1 forbids. The restricted user
                // may insert and change but not delete under the general entry, and may do none of
                // the three in the price-release program.
                right({name, S("*"), 0, 0, 1});
                right({name, S("TF_LIBERACAOPRECO"), 1, 1, 1});
            }
        }
        // The owner's login was made together with the database files, so it only needs a company
        // here.
        companyRight({S("KORVO"), 1});
        // Without a role password in the options no setting is written, and a stored one stays as
        // it is.
        if (!o_.rolePassword.isEmpty()) setRolePassword(db_, QStringLiteral("KORVO_USER"), o_.rolePassword);
    }

    void geography()
    {
        Inserter state(db_, "KORVO_MAT.ESTADO", {"UF", "NOME", "CODIGO_REGIAO_UF"});
        const char* states[][3] = {{"MS", "MATO GROSSO DO SUL", "CO"}, {"MT", "MATO GROSSO", "CO"}, {"GO", "GOIAS", "CO"},
                                   {"SP", "SAO PAULO", "SE"},          {"PR", "PARANA", "S"},      {"MG", "MINAS GERAIS", "SE"},
                                   {"RJ", "RIO DE JANEIRO", "SE"}};
        for (const auto& s : states) state({S(s[0]), S(s[1]), S(s[2])});
        Inserter city(db_, "KORVO_FIN.CIDADE", {"ID_CIDADE", "CODIGO", "DESCRICAO", "UF", "CODIGO_MUNICIPIO_IBGE"});
        Inserter cep(db_, "KORVO_FIN.CEP", {"CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO"});
        int id = 0;
        for (const City& c : kCities) {
            // Cities are numbered in table order, the number customers relies on. Each gets one
            // postal code entry that points back at the same key.
            ++id;
            city({id, id, S(c.name), S(c.uf), S(c.ibge)});
            cep({S(c.cep), S("RUA CENTRAL"), id, S("CENTRO")});
        }
        // Sets the sequence to the last key written by hand. Without this a key taken from the
        // sequence could meet one of these rows.
        exec(db_, "UPDATE KW_SEQUENCE SET VALUE = " + std::to_string(id) + " WHERE NAME = 'KORVO_FIN.SQ_CIDADE'");
    }

    void salesStructure()
    {
        Inserter sector(db_, "KORVO_FIN.SETOR_VENDA", {"SEQUENCIAL_SETOR_VENDA", "NOME"});
        sector({1, S("MERCADO INTERNO")});
        sector({2, S("ATACADO")});
        Inserter region(db_, "KORVO_FIN.REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME", "SEQUENCIAL_SETOR_VENDA"});
        const char* regions[] = {"CENTRO-OESTE", "SUDESTE", "SUL", "CAPITAL"};
        // Regions 1 and 2 belong to sector 1, regions 3 and 4 to sector 2.
        for (int r = 1; r <= 4; ++r) region({r, S(regions[r - 1]), r <= 2 ? 1 : 2});
        Inserter regionUser(db_, "KORVO_FIN.REGIAO_USUARIO", {"USUARIO", "SEQUENCIAL_REGIAO_VENDA"});
        for (int r = 1; r <= 4; ++r) regionUser({S(kDemoAdminUser), r});
        // The restricted user sees two of the four regions, one in each sector, which leaves
        // orders of regions 2 and 3 outside his view.
        regionUser({S(kDemoRestrictedUser), 1});
        regionUser({S(kDemoRestrictedUser), 4});
        Inserter team(db_, "KORVO_VEN.EQUIPE_VENDA", {"ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", "DESCRICAO"});
        team({1, 10, S("EQUIPE VAREJO")});
        team({2, 20, S("EQUIPE ATACADO")});
        Inserter teamUser(db_, "KORVO_VEN.EQUIPE_VENDA_USUARIO", {"ID_EQUIPE_VENDA", "USERNAME", "VISUALIZA_PEDIDO_EQUIPE"});
        teamUser({1, S(kDemoAdminUser), 1});
        teamUser({2, S(kDemoAdminUser), 1});
        teamUser({1, S(kDemoRestrictedUser), 0});
        Inserter entity(db_, "KORVO_VEN.ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "CPF_CNPJ", "CEP", "BAIRRO", "ATIVA"});
        Inserter agent(db_, "KORVO_FIN.REPRESENTANTE", {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "NOME_FANTASIA", "ID_ENTIDADE", "VENDA_PADRAO", "ID_TIPO_COMISSAO"});
        Inserter agentRegion(db_, "KORVO_FIN.REGIAO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA"});
        Inserter member(db_, "KORVO_VEN.EQUIPE_VENDA_MEMBRO", {"ID_EQUIPE_VENDA", "CODIGO_REPRESENTANTE"});
        Inserter commission(db_, "KORVO_FIN.TIPO_COMISSAO", {"ID_TIPO_COMISSAO", "DESCRICAO", "COMPOSICAO"});
        commission({1, S("PADRAO"), S("S")});
        commission({2, S("SOBRE PRECO"), S("O")});
        const char* agents[] = {"JOAO BATISTA REPRESENTACOES", "MARIA APARECIDA COMERCIAL", "CARLOS ALBERTO VENDAS", "ANA PAULA REPRESENTACOES",
                                "PEDRO HENRIQUE AGENCIAMENTOS"};
        for (int a = 1; a <= 5; ++a) {
            // Agents use the entity keys 901 to 905; customers later start at 1001 in the same
            // table, and the hand-made cases above 9000. The ranges must stay apart.
            const int entityId = 900 + a;
            // The trade name is made of the first two words of the agent's name.
            entity({entityId, entityId, S(agents[a - 1]), S(agents[a - 1]).section(QLatin1Char(' '), 0, 1), cpf(rng_), S(kCities[0].cep), S("CENTRO"), 1});
            agent({a, S(agents[a - 1]), S(agents[a - 1]).section(QLatin1Char(' '), 0, 1), entityId, 1, a % 2 + 1});
            // Agents 1 to 4 get the region of their own number and agent 5 wraps round to region
            // 1. customers and drawOrder count on agent and region having the same number.
            agentRegion({a, (a - 1) % 4 + 1});
            // Agents 1 and 2 join team 1 and agent 3 joins team 2; agents 4 and 5 stay without a
            // team.
            if (a <= 2) member({1, a});
            if (a == 3) member({2, a});
        }
    }

    void customers()
    {
        Inserter entity(db_, "KORVO_VEN.ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "CPF_CNPJ", "CEP", "BAIRRO", "ATIVA"});
        Inserter customer(db_, "KORVO_FIN.CLIENTE",
                          {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "ID_ENTIDADE", "CGC", "TIPO_PESSOA", "INSCRICAO_ESTADUAL", "CEP", "ENDERECO",
                           "NUMERO", "BAIRRO", "CIDADE", "CODIGO_CIDADE", "UF", "FONE", "E_MAIL", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE",
                           "LIMITE_PEDIDO", "LIMITE_CREDITO", "CODIGO_MODALIDADE_FRETE", "COBRAR_FRETE_VENDA"});
        Inserter link(db_, "KORVO_FIN.CLIENTE_REPRESENTANTE", {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"});
        Inserter speciesLink(db_, "KORVO_FIN.ESPECIE_COBRANCA_CLIENTE", {"ID_ESPECIE_COBRANCA", "CODIGO_CLIENTE", "PADRAO"});
        Inserter blocked(db_, "KORVO_FIN.HISTORICO_BLOQUEIO_CLIENTE", {"ID_HISTORICO_BLOQUEIO", "DATA", "MOTIVO", "TIPO", "CODIGO_CLIENTE", "USUARIO", "TIPO_MOTIVO"});
        const char* firms[] = {"SUPERMERCADO", "ACOUGUE", "CHURRASCARIA", "RESTAURANTE", "DISTRIBUIDORA DE CARNES", "MERCEARIA", "HOTEL", "CASA DE CARNES"};
        const char* surnames[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "PEREIRA", "LIMA", "CARVALHO", "FERREIRA", "ALMEIDA", "COSTA"};
        const char* given[] = {"JOSE", "ANTONIO", "FRANCISCA", "LUCAS", "JULIANA", "MARCOS", "PATRICIA", "RAFAEL"};
        const int count = 40;
        for (int c = 1; c <= count; ++c) {
            // Each fifth customer is a person, with the other kind of taxpayer number and without
            // a drawn state registration. Persons thus use up different numbers of draws, so
            // changing this rule changes the customers that come after as well.
            const bool person = c % 5 == 0;
            // Must stay a reference into the table: the city key further down is the distance of
            // this element from the table's start plus one, and a copy would have an unrelated
            // address.
            const City& city = kCities[pick(static_cast<int>(std::size(kCities)))];
            const QString surname = S(surnames[pick(10)]);
            const QString name = person ? S(given[pick(8)]) + QLatin1Char(' ') + surname
                                        : S(firms[pick(8)]) + QLatin1Char(' ') + surname + S(" LTDA");
            const QString doc = person ? cpf(rng_) : cnpj(rng_);
            const int entityId = 1000 + c;
            entity({entityId, entityId, name, name.left(30), doc, S(city.cep), S("CENTRO"), 1});
            const int region = pick(4) + 1;
            // Writes the customer with a registration number for firms and a fixed word for
            // persons. Each thirteenth customer gets situation 2, for which prices allows the cash
            // condition alone. The credit limit lies between 100000 and 199000 in steps of 1000.
            customer({c, name, name.left(30), entityId, doc, person ? S("F") : S("J"), person ? S("ISENTO") : QString::number(100000000 + pick(899999999)),
                      S(city.cep), S("AVENIDA PRINCIPAL"), QString::number(10 + pick(990)), S("CENTRO"), S(city.name),
                      static_cast<int>(&city - kCities) + 1, S(city.uf), S("(67) 3300-") + QString::number(1000 + pick(8999)),
                      S("compras") + QString::number(c) + S("@cliente.example"), region, c % 13 == 0 ? 2 : 1, 50000.0, 100000.0 + 1000.0 * pick(100), 0, 0});
            // Since regions run from 1 to 4, the remainder by 5 changes nothing and the customer
            // gets the agent numbered like its region. Each fourth customer is also served by
            // agent 5.
            link({c, (region - 1) % 5 + 1});
            if (c % 4 == 0) link({c, 5});
            speciesLink({1, c, 1});
            // Customers divisible by 3 may also pay by card. drawOrder applies the same test
            // before it makes a card order, so the two conditions must change together.
            if (c % 3 == 0) speciesLink({3, c, 0});
            // Customers 17 and 34 get an entry in the block history, keyed by the customer's own
            // code. The sequence set to 40 below stays above both keys.
            if (c % 17 == 0) blocked({c, day(-10), S("ATRASO DE PAGAMENTO"), S("B"), c, S(kDemoAdminUser), 1});
        }
        exec(db_, "UPDATE KW_SEQUENCE SET VALUE = 40 WHERE NAME = 'KORVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE'");
        summary_.customers = count;
    }

    void products()
    {
        Inserter line(db_, "KORVO_VEN.LINHA", {"SEQUENCIAL_LINHA", "CODIGO_LINHA", "DESCRICAO"});
        line({1, 1, S("CORTES RESFRIADOS")});
        line({2, 2, S("CONGELADOS E PROCESSADOS")});
        Inserter material(db_, "KORVO_MAT.MATERIAL", {"CODIGO_MATERIAL", "DESCRICAO", "TIPO_MATERIAL", "CODIGO_ALMOXARIFADO", "SITUACAO"});
        Inserter product(db_, "KORVO_VEN.PRODUTO",
                         {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_CERTIFICADO", "CODIGO_UNIDADE_PESO", "CODIGO_UNIDADE_MEDIDA",
                          "PESO_LIQUIDO", "PESO_BRUTO", "CODIGO_MATERIAL", "SEQUENCIAL_LINHA", "QUANTIDADE_EMBALAGEM", "PERMITE_CARREGAR_PRODUCAO_DIA",
                          "TIPO_CLASSIFICACAO", "PRINCIPAL", "COMESTIVEL", "ESPECIE_VOLUME", "SIF"});
        int p = 0;
        for (const Product& d : kProducts) {
            ++p;
            // Products sold by weight get a weight unit and a package quantity of 1; boxes and
            // pieces get null there and a package quantity of 10. The gross weight is the net
            // weight plus 2 percent.
            const bool byWeight = QLatin1String(d.unit) == QLatin1String("KG");
            material({p, S(d.description), S("P"), 1, S("A")});
            product({p, QString::number(1000 + p), S(d.description), S(d.description), byWeight ? S("KG") : Variant(), S(d.unit), d.weight,
                     d.weight * 1.02, p, p <= 12 && p != 6 && p != 7 && p != 10 && p != 12 ? 1 : 2, byWeight ? 1 : 10, 1, S("A"), p, 1,
                     S("CAIXA"), S("1234")});
        }
        // The counter ends at the number of products, which bounds the loops of prices, stock and
        // stockQuery and the products that orders draw.
        summary_.products = p;
    }

    void prices()
    {
        Inserter table(db_, "KORVO_VEN.TABELA_PRECO",
                       {"SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "DESCRICAO", "CODIGO_EMPRESA", "TIPO_PRECO", "TIPO_QTDE_NEGOCIADA", "VARIACAO_UNIDADE_VENDIDA", "CANCELADO", "CODIGO_INDICE"});
        Inserter tableCondition(db_, "KORVO_VEN.TABELA_PRECO_CONDICAO", {"SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ACRESCIMO", "PRECISAO", "LIMITE_DESCONTO"});
        Inserter tableAgent(db_, "KORVO_VEN.TABELA_PRECO_REPRESENTANTE", {"SEQUENCIAL_TABELA_PRECO", "CODIGO_REPRESENTANTE"});
        Inserter item(db_, "KORVO_VEN.ITEM_PRECO",
                      {"SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "PRECO", "PRECO_MINIMO", "PRECO_MAXIMO", "PRECO_CUSTO", "DESCONTO", "PERMITE_DESCONTO", "VENDA_LIBERADA", "FATOR"});
        Inserter customerTable(db_, "KORVO_FIN.CLIENTE_TABELA_PRECO", {"CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "CODIGO_EMPRESA", "PADRAO"});
        Inserter condSituation(db_, "KORVO_FIN.CONDICAO_SITUACAO", {"SEQUENCIAL_SITUACAO_CLIENTE", "SEQUENCIAL_CONDICAO_PAGAMENTO", "PRINCIPAL", "CODIGO_EMPRESA"});
        Inserter speciesAgent(db_, "KORVO_FIN.ESPECIE_COBRANCA_REPRES", {"ID_ESPECIE_COBRANCA", "CODIGO_REPRESENTANTE", "PEDIDO_MINIMO"});
        const char* types[] = {"UN", "CA", "CO"};
        for (int t = 1; t <= 3; ++t) {
            // Tables 1 to 3 carry the numbers 101 to 103 and differ in price type. They belong to
            // company 1.
            table({t, 100 + t, S("TABELA ") + S(types[t - 1]) + S(" ") + QString::number(100 + t), 1, S(types[t - 1]), S("U"), 0, 0, 1});
            // The surcharge grows by 1.5 with each condition: 0 for cash, then 1.5, 3.0 and 4.5.
            for (int c = 1; c <= 4; ++c) tableCondition({t, c, c == 1 ? 0.0 : 1.5 * (c - 1), 2, 5.0});
            for (int a = 1; a <= 5; ++a) tableAgent({t, a});
            for (int p = 1; p <= summary_.products; ++p) {
                // Each table is 5 percentage points dearer than the one before, so a catalogue
                // price of 42.50 becomes 44.625 in table 2. writeItems repeats this formula for
                // the price of an order item; if the two part, demo orders no longer carry their
                // table's price. The minimum, maximum and cost are 90, 130 and 60 percent of it.
                const double price = kProducts[p - 1].price * (1.0 + 0.05 * (t - 1));
                item({t, p, 1, price, price * 0.9, price * 1.3, price * 0.6, 0.0, 1, 1, 1});
            }
        }
        // Customer 4 gets table 4 % 3 + 1 = 2, number 102. drawOrder picks the order's table by
        // the same rule.
        for (int c = 1; c <= summary_.customers; ++c) customerTable({c, (c % 3) + 1, 100 + (c % 3) + 1, 1, 1});
        // Situation 1 allows the four conditions and situation 2 cash alone, so a customer in
        // situation 2 has a single condition to choose from. Cash is the main condition in both.
        for (int s = 1; s <= 2; ++s)
            for (int c = 1; c <= 4; ++c)
                if (s == 1 || c == 1) condSituation({s, c, c == 1 ? 1 : 0, Variant()});
        for (int a = 1; a <= 5; ++a) {
            speciesAgent({1, a, 500.0});
            speciesAgent({2, a, 0.0});
            speciesAgent({3, a, 0.0});
        }
    }

    // What the item screen checks of a product: the chilled cuts are open to every agent, the frozen
    // line to agents 1 to 3 only (agent 1 with a line discount).
    void itemScreen()
    {
        Inserter lineAgent(db_, "KORVO_VEN.LINHA_REPRESENTANTE", {"SEQUENCIAL_LINHA", "CODIGO_REPRESENTANTE", "DESCONTO"});
        for (int a = 1; a <= 5; ++a) lineAgent({1, a, 0.0});
        for (int a = 1; a <= 3; ++a) lineAgent({2, a, a == 1 ? 5.0 : 0.0});
    }

    // What the order screen's header offers besides the customer: the categories of agents and
    // customers, delivery places, a commercial section, ports, a blocked price table and the entry
    // notes an order replacing missing goods cites. Drawn from no random numbers.
    void orderHeader()
    {
        // DEFAULT is a reserved word of SQL, so the column name carries its own quotes into the
        // statement.
        Inserter agentCategory(db_, "KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""});
        for (int a = 1; a <= 5; ++a) {
            agentCategory({a, 1, 1});
            agentCategory({a, 2, 0});
        }
        Inserter customerCategory(db_, "KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE", {"CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""});
        for (int c = 1; c <= summary_.customers; ++c) customerCategory({c, 1, 1});
        Inserter place(db_, "KORVO_FIN.LOCAL_ENTREGA", {"CODIGO_CLIENTE", "SEQUENCIAL_LOCAL_ENTREGA", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF"});
        place({1, 1, S("RUA DAS CAMARAS"), S("100"), S("DISTRITO INDUSTRIAL"), S("CAMPO GRANDE"), S("79002-000"), S("MS")});
        place({1, 2, S("AVENIDA DO PORTO"), S("2500"), S("CENTRO"), S("DOURADOS"), S("79800-000"), S("MS")});
        Inserter section(db_, "KORVO_VEN.SECAO_COMERCIAL", {"ID_SECAO_COMERCIAL", "DESCRICAO"});
        section({1, S("ACOUGUE")});
        section({2, S("FRIOS")});
        Inserter customerSection(db_, "KORVO_VEN.SECAO_COMERCIAL_CLIENTE", {"CODIGO_CLIENTE", "ID_SECAO_COMERCIAL", "SEQUENCIAL_TABELA_PRECO"});
        // Customer 2 has two sections with different price tables, so its table depends on the
        // section chosen.
        customerSection({2, 1, 1});
        customerSection({2, 2, 3});
        Inserter port(db_, "KORVO_VEN.PORTO", {"SEQUENCIAL_PORTO", "DESCRICAO", "UF"});
        port({1, S("PORTO DE SANTOS"), S("SP")});
        port({2, S("PORTO DE PARANAGUA"), S("PR")});
        Inserter blocked(db_, "KORVO_VEN.TABELA_PRECO", {"SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "DESCRICAO", "CODIGO_EMPRESA", "TIPO_PRECO",
                                                         "TIPO_QTDE_NEGOCIADA", "VARIACAO_UNIDADE_VENDIDA", "CANCELADO", "CODIGO_INDICE"});
        // Table 4 is offered to the five agents like the others but gets no item prices and no
        // customer here.
        blocked({4, 104, S("TABELA BLOQUEADA 104"), 1, S("UN"), S("U"), 0, 0, 1});
        Inserter tableAgent(db_, "KORVO_VEN.TABELA_PRECO_REPRESENTANTE", {"SEQUENCIAL_TABELA_PRECO", "CODIGO_REPRESENTANTE"});
        for (int a = 1; a <= 5; ++a) tableAgent({4, a});
        Inserter occurrence(db_, "KORVO_VEN.OCORRENCIA_TABELA_PRECO", {"ID_OCORRENCIA_TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "DATA", "SITUACAO"});
        // Both tables have an entry L and an entry B, in opposite order: table 4 ends with B two
        // days back, table 1 with L three days back. A reader that took the mere presence of B as
        // a block would wrongly stop table 1 too.
        occurrence({1, 4, 104, day(-30), S("L")});
        occurrence({2, 4, 104, day(-2), S("B")});
        occurrence({3, 1, 101, day(-30), S("B")});
        occurrence({4, 1, 101, day(-3), S("L")});
        Inserter entryCategory(db_, "KORVO_MAT.CATEGORIA_NOTA_ENTRADA", {"ID_CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SOLICITAR_BOLETIM_OCORRENCIA"});
        entryCategory({1, S("DEVOLUCAO DE VENDA"), 1});
        entryCategory({2, S("COMPRA DE INSUMOS"), 0});
        Inserter entry(db_, "KORVO_MAT.NOTA_ENTRADA", {"SEQUENCIAL_NOTA_ENTRADA", "ESPECIE", "SERIE", "NOTA_ENTRADA", "DATA_EMISSAO", "DATA_ENTRADA",
                                                       "CODIGO_CLIENTE", "SITUACAO", "CODIGO_EMPRESA", "ID_CATEGORIA_NOTA_ENTRADA"});
        // Four notes that differ from the first in one point that matters: note 2 in its
        // situation, note 3 in its customer and note 4 in its category, which asks for no
        // occurrence bulletin. A filter on one of these shows by the note that drops out.
        entry({1, S("NFE"), S("1"), 7001, day(-6), day(-5), 1, S("A"), 1, 1});
        entry({2, S("NFE"), S("1"), 7002, day(-4), day(-3), 1, S("F"), 1, 1});
        entry({3, S("NFE"), S("1"), 7003, day(-4), day(-3), 2, S("A"), 1, 1});
        entry({4, S("NFE"), S("1"), 7004, day(-4), day(-3), 1, S("A"), 1, 2});
    }

    // The tables an order touches, with their prepared inserts.
    struct OrderTables {
        // Prepares the nine inserts once for the whole run of orders. Each column list is matched
        // by position in placeInLoadList, writeOrder or writeItems, and the order table's forty
        // columns are the easiest to misalign.
        explicit OrderTables(sqlite3* db)
            : order(db, "KORVO_VEN.PEDIDO",
                    {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
                     "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "DATA", "DATA_EMISSAO", "DATA_ENTREGA", "DATA_CRIACAO", "SITUACAO", "FECHADO",
                     "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA", "USUARIO_DIGITACAO", "USUARIO_CRIACAO", "TIPO_FRETE", "MERCADO", "PEDIDO_CLIENTE",
                     "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "COMISSAO", "SEQUENCIAL_ROMANEIO",
                     "ORDEM_CARREGAMENTO", "DATA_CANCELAMENTO", "SEQUENCIAL_MOTIVO_CANCELAMENTO", "USUARIO_CANCELAMENTO", "DATA_APROVACAO", "EXPEDIDO",
                     "SITUACAO_SINTEGRA", "ID_EQUIPE_VENDA", "CODIGO_MODALIDADE_FRETE", "CARTAO_SITUACAO", "IMPRESSO", "OBSERVACAO", "ORIGEM"}),
              item(db, "KORVO_VEN.ITEM_PEDIDO",
                   {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_PESO",
                    "QUANTIDADE_EXPEDIDO", "VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "TIPO_UNIDADE_MEDIDA", "MODO_EMBARQUE", "EXPEDIDO",
                    "PESO_MEDIO_ESTOQUE", "SEQUENCIAL_TABELA_PRECO", "ACRESCIMO_FINANCEIRO", "DESCONTO", "COMISSAO", "QUANTIDADE_CORTE"}),
              loadList(db, "KORVO_VEN.ROMANEIO",
                       {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA", "DATA_SAIDA", "SEQUENCIAL_REGIAO_VENDA", "USUARIO_VISTO", "PLACA_VEICULO",
                        "NUMERO_LACRE", "LIBERADO", "EXPEDIDO", "ROM_EXPEDIDO", "LOCAL_EXPEDICAO"}),
              loadListItem(db, "KORVO_VEN.ITEM_ROMANEIO", {"ID_ITEM_ROMANEIO", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO"}),
              invoice(db, "KORVO_MAT.NOTA_SAIDA",
                      {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PEDIDO", "CODIGO_CLIENTE", "CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO", "SITUACAO", "NOTA_SAIDA",
                       "ESPECIE", "SERIE", "DATA_EMISSAO", "ID_NOTA_FISCAL", "MARCA"}),
              invoiceItem(db, "KORVO_VEN.ITEM_SAIDA_PRODUTO", {"ID_ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO"}),
              eInvoice(db, "KORVO_NFE.NOTA_FISCAL", {"ID_NOTA_FISCAL", "SEQUENCIAL_NOTA", "ESPECIE", "SERIE", "TIPO_DOCUMENTO", "SITUACAO", "MODELO", "CODIGO_EMPRESA"}),
              shippedLot(db, "KORVO_VEN.ITEM_PEDIDO_LOTE", {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "QUANTIDADE", "PESO"}),
              box(db, "KORVO_PCP.LOTE_ENTRADA",
                  {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "CODIGO_SIF", "DATA_PRODUCAO", "DATA_VALIDADE", "EXPEDIDO", "CANCELADO",
                   "NUMERO_CAIXA", "ID_ITEM_PEDIDO_LOTE"})
        {
        }
        // Inserter cannot be copied, so neither can this struct; the order methods pass it by
        // reference and thereby share its counters as well.
        Inserter order, item, loadList, loadListItem, invoice, invoiceItem, eInvoice, shippedLot, box;
        // Last key given out per table, raised just before use. orders() copies three of them into
        // the sequences at the end.
        int itemId = 0, loadListId = 0, loadListItemId = 0, invoiceId = 0, invoiceItemId = 0, shippedLotId = 0;
        // Indexed by the company code itself, so slot 0 is unused and a fourth company would need
        // longer arrays. Order numbers run separately per company, unlike the order keys.
        std::array<int, 4> lastNumber{};
        std::array<int, 4> openLoadList{};  // load list being filled, per company
        std::array<int, 4> loadListFill{};
    };

    // What one demo order is made of, drawn before it is written.
    struct DemoOrder {
        // emission and delivery are offsets in days from the base day, not day numbers; they go
        // through day() when written.
        int key = 0, company = 1, customer = 1, region = 1, agent = 1, table = 1, emission = 0, delivery = 0;
        bool card = false;
        QString typist;
        // Points into kOrderKinds, which lasts for the whole program. drawOrder sets it before the
        // other methods read it.
        const OrderKind* kind = nullptr;
        Variant loadList;
    };

    void stock()
    {
        Inserter lot(db_, "KORVO_PCP.LOTE_ENTRADA",
                     {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "CODIGO_SIF", "DATA_PRODUCAO", "DATA_VALIDADE", "EXPEDIDO", "CANCELADO", "NUMERO_CAIXA"});
        // Three unshipped boxes per product, with 20 to 99 units each, produced 5, 6 and 7 days
        // before the base day. palletsForReservation later finds boxes by these production days.
        // With sixteen products the box keys run from 1 to 48.
        for (int p = 1; p <= summary_.products; ++p)
            for (int b = 0; b < 3; ++b) {
                ++boxes_;
                lot({boxes_, p, 20 + pick(80), S("1234"), day(-5 - b), day(60 - b), 0, 0, QString::number(500000 + boxes_)});
            }
    }

    // Today's stock for sale of company 1, allocated per sales region and per sales team: what was
    // allocated at first, what was moved to it later and what of it was sold. Product 5 is oversold
    // in region 1 and team 10; product 6 got only a reallocation there.
    void saleAvailability()
    {
        Inserter sale(db_, "KORVO_VEN.DISPONIBILIDADE_VENDA", {"ID_DISPONIBILIDADE_VENDA", "CODIGO_EMPRESA", "DATA"});
        Inserter product(db_, "KORVO_VEN.DISPONIBILIDADE_PRODUTO",
                         {"ID_DISPONIBILIDADE_PRODUTO", "ID_DISPONIBILIDADE_VENDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_INICIAL",
                          "QUANTIDADE_REALOCADA", "QUANTIDADE_VENDIDA"});
        Inserter region(db_, "KORVO_VEN.DISPONIBILIDADE_REGIAO",
                        {"ID_DISPONIBILIDADE_REGIAO", "ID_DISPONIBILIDADE_PRODUTO", "SEQUENCIAL_REGIAO_VENDA", "QUANTIDADE", "VENDIDO",
                         "QUANTIDADE_INICIAL", "QUANTIDADE_REALOCADA"});
        Inserter team(db_, "KORVO_VEN.DISPONIBILIDADE_EQUIPE_VENDA",
                      {"ID_DISPONIBILIDADE_EQUIPE_VENDA", "ID_DISPONIBILIDADE_PRODUTO", "ID_EQUIPE_VENDA", "QUANTIDADE", "VENDIDO",
                       "QUANTIDADE_INICIAL", "QUANTIDADE_REALOCADA"});
        sale({1, 1, day(0)});
        struct Share { int initial; int moved; int sold; };
        // Per product 1..6: region 1, region 2 (teams 1 and 2 take the same figures).
        const Share shares[6][2] = {{{60, 0, 20}, {40, 0, 5}},   {{80, 10, 75}, {20, 0, 0}}, {{30, 0, 0}, {30, 5, 12}},
                                    {{45, 0, 45}, {15, 0, 3}},   {{10, 0, 14}, {10, 0, 2}},  {{0, 30, 8}, {25, 0, 0}}};
        int id = 0;
        for (int p = 1; p <= 6; ++p) {
            const Share& a = shares[p - 1][0];
            const Share& b = shares[p - 1][1];
            // The product row holds the sums over both regions and must agree with the rows below
            // it. Product 2 gets 80 + 10 + 20 + 0 = 110 available, 100 of it at first, 10 moved
            // and 75 sold.
            product({p, 1, p, a.initial + a.moved + b.initial + b.moved, a.initial + b.initial, a.moved + b.moved, a.sold + b.sold});
            for (int r = 0; r < 2; ++r) {
                const Share& x = shares[p - 1][r];
                ++id;
                region({id, p, r + 1, x.initial + x.moved, x.sold, x.initial, x.moved});
                // Regions and teams are two views of the same stock, not parts to be added
                // together, which is why one key and one set of figures serve both tables.
                team({id, p, r + 1, x.initial + x.moved, x.sold, x.initial, x.moved});
            }
        }
    }

    // What the stock query for sales reads: product families, a second and an inactive warehouse
    // of the first company, lots lying in each company's warehouse (a product may have stock in
    // two companies), the reservations of the open orders' items and the weights and sales of the
    // first company's quota of today. The demo administrator works on the physical stock; the stock-update job may
    // be run from the screen.
    void stockQuery()
    {
        Inserter family(db_, "KORVO_MAT.FAMILIA", {"CODIGO_FAMILIA", "NOME"});
        family({1, S("CORTES BOVINOS")});
        family({2, S("MIUDOS E CONGELADOS")});
        family({3, S("INDUSTRIALIZADOS")});
        exec(db_, "UPDATE KORVO_MAT.MATERIAL SET CODIGO_FAMILIA = CASE WHEN CODIGO_MATERIAL >= 13 THEN 3"
                  " WHEN CODIGO_MATERIAL IN (6, 7, 10, 12) THEN 2 ELSE 1 END");
        // Replaces the value products() gave, where each product was its own. It runs before
        // fillCertificateLoads, so the certificate products are not touched.
        exec(db_, "UPDATE KORVO_VEN.PRODUTO SET PRINCIPAL = 1");

        Inserter warehouse(db_, "KORVO_MAT.ALMOXARIFADO", {"CODIGO_ALMOXARIFADO", "NOME", "ATIVO", "CODIGO_EMPRESA"});
        warehouse({4, S("CAMARA DE ESTOCAGEM 1"), 1, 1});
        warehouse({5, S("CAMARA DESATIVADA 1"), 0, 1});
        Inserter address(db_, "KORVO_MAT.ENDERECO_ALMOXARIFADO", {"ID_ENDERECO_ALMOXARIFADO", "CODIGO_ALMOXARIFADO", "DESCRICAO"});
        // Addresses 1 to 4 have the number of their warehouse, so the lots below can use a
        // warehouse number as an address. The inactive warehouse 5 gets none.
        for (int w = 1; w <= 4; ++w) address({w, w, S("RUA A")});
        // Lots of the second and third companies, and of the first company's second chamber.
        Inserter lot(db_, "KORVO_PCP.LOTE_ENTRADA",
                     {"ID_LOTE_ENTRADA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "CODIGO_SIF", "DATA_PRODUCAO", "DATA_VALIDADE", "EXPEDIDO", "CANCELADO",
                      "NUMERO_CAIXA", "ID_ENDERECO_ALMOXARIFADO"});
        for (int p = 1; p <= summary_.products; ++p) {
            // The tests are tried in order, so product 12, divisible by both 3 and 4, goes to
            // warehouse 2. Products 4, 8 and 16 go to 3, and 5 and 10 to 4. Those matching no
            // test, such as 7, are skipped before a key is used.
            const int where = p % 3 == 0 ? 2 : (p % 4 == 0 ? 3 : (p % 5 == 0 ? 4 : 0));
            if (where == 0) continue;
            ++boxes_;
            lot({boxes_, p, 10 + pick(40), S("1234"), day(-2), day(60), 0, 0, QString::number(500000 + boxes_), where});
        }
        // Today's production of the first company.
        for (int p = 1; p <= 4; ++p) {
            // These lots have the base day as production date and lie at address 1. The address
            // also keeps them out of the pallets, which take boxes without one.
            ++boxes_;
            lot({boxes_, p, 5 + pick(10), S("1234"), day(0), day(60), 0, 0, QString::number(500000 + boxes_), 1});
        }
        // Makes one reservation per item of the orders in situation E or A that is not shipped,
        // using the item's key as its own. The weight is the quantity times the item's average
        // weight, or times 1 without one, to three decimals: 50 units at 4.5 reserve 225. It needs
        // the orders written before.
        exec(db_, "INSERT INTO KORVO_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO_PRINCIPAL,"
                  " QUANTIDADE_RESERVADA, QUANTIDADE_RESERVADA_PESO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO)"
                  " SELECT IT.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_EMPRESA, IT.SEQUENCIAL_PRODUTO, IT.QUANTIDADE,"
                  " ROUND(IT.QUANTIDADE * COALESCE(IT.PESO_MEDIO_ESTOQUE, 1), 3), P.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO"
                  " FROM KORVO_VEN.ITEM_PEDIDO IT JOIN KORVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
                  " WHERE P.SITUACAO IN ('E', 'A') AND COALESCE(IT.EXPEDIDO, 0) = 0");

        // The first company's quota of today (the availability the sales balance shows): the boxes'
        // weight and what was sold of them, and two products more.
        exec(db_, "UPDATE KORVO_VEN.DISPONIBILIDADE_PRODUTO SET PESO = QUANTIDADE * (SELECT PESO_LIQUIDO FROM KORVO_VEN.PRODUTO P"
                  " WHERE P.SEQUENCIAL_PRODUTO = DISPONIBILIDADE_PRODUTO.SEQUENCIAL_PRODUTO), QUANTIDADE_VENDA = QUANTIDADE_VENDIDA,"
                  " PESO_VENDA = QUANTIDADE_VENDIDA * (SELECT PESO_LIQUIDO FROM KORVO_VEN.PRODUTO P"
                  " WHERE P.SEQUENCIAL_PRODUTO = DISPONIBILIDADE_PRODUTO.SEQUENCIAL_PRODUTO) WHERE ID_DISPONIBILIDADE_VENDA = 1");
        Inserter quotaProduct(db_, "KORVO_VEN.DISPONIBILIDADE_PRODUTO",
                              {"ID_DISPONIBILIDADE_PRODUTO", "ID_DISPONIBILIDADE_VENDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO",
                               "QUANTIDADE_CAMPANHA", "PESO_CAMPANHA", "QUANTIDADE_VENDA", "PESO_VENDA"});
        for (int p = 7; p <= 8; ++p) {
            // Product 7 gets 120 boxes with 35 sold; at 10 per box that is a weight of 1200 and
            // 350 sold. The row key equals the product number and so follows on the six rows
            // already there.
            const double boxes = 50.0 + 10.0 * p, sold = 5.0 * p, weight = kProducts[p - 1].weight;
            quotaProduct({p, 1, p, boxes, boxes * weight, 0.0, 0.0, sold, sold * weight});
        }
        // Covers materials 1 to 8, the same goods that have a quota today.
        exec(db_, "UPDATE KORVO_MAT.MATERIAL SET SITUACAO = 'D' WHERE CODIGO_MATERIAL <= 8");
        exec(db_, "UPDATE KORVO_VEN.PARAMETROS SET COTA_ESTOQUE_SEGMENTAR = 'P' WHERE CODIGO_EMPRESA = 1");

        exec(db_, "UPDATE KORVO_RH.FUNCIONARIO SET BASE_ESTOQUE_COMERCIAL = 'F' WHERE USERNAME = '" + std::string(kDemoAdminUser) + "'");
        // Turns round the two stock switches that referenceData wrote, so that step must have run
        // first.
        exec(db_, "UPDATE CONFIG_KORVO SET ESTOQUE_AUTOMATICO = 1, ESTOQUE_ON_LINE = 0");
    }

    // Decides what an order is before anything is written. Just three values are drawn, customer,
    // emission and delivery; the rest follows from the key or the customer. Order 21, for
    // instance, has the fifth kind (shipped), belongs to company 2 since 21 divides by 7, and was
    // typed by the restricted user since it divides by 3.
    DemoOrder drawOrder(int key)
    {
        DemoOrder d;
        d.key = key;
        d.kind = &kOrderKinds[(key - 1) % std::size(kOrderKinds)];
        // The test for 7 comes first, so order 77 goes to company 2 and not to company 3. Most
        // orders stay with company 1.
        d.company = key % 7 == 0 ? 2 : (key % 11 == 0 ? 3 : 1);
        d.customer = pick(summary_.customers) + 1;
        // Region, agent and table are computed from the customer's code without reading its row.
        // Customer 6 gives region 2, agent 2 and table 1.
        d.region = (d.customer - 1) % 4 + 1;
        d.agent = (d.region - 1) % 5 + 1;
        d.table = (d.customer % 3) + 1;
        // Orders are dated from 29 days ago up to the base day, and delivery follows 1 to 7 days
        // later, so recent ones may still be due.
        d.emission = -pick(30);
        d.delivery = d.emission + 1 + pick(7);
        d.card = d.customer % 3 == 0 && key % 2 == 0;
        d.typist = key % 3 == 0 ? S(kDemoRestrictedUser) : S(kDemoAdminUser);
        return d;
    }

    // Puts the order into the company's open load list (five orders a list), opening a new one.
    void placeInLoadList(OrderTables& t, DemoOrder& d)
    {
        // Orders without a load list leave here, and their loadList stays null in the order row.
        if (!d.kind->loadList) return;
        const bool shipped = d.kind->shipped;
        // Each company fills its own list. Orders 4, 5, 6, 12 and 13 make up the first list of
        // company 1, and order 20 opens its next one, while order 14 starts a list for company 2
        // in between. The list's dates, region and shipped marks come from the order that opens
        // it; later ones do not alter them.
        if (t.openLoadList[d.company] == 0 || t.loadListFill[d.company] >= 5) {
            t.openLoadList[d.company] = ++t.loadListId;
            t.loadListFill[d.company] = 0;
            t.loadList({t.loadListId, d.company, day(d.delivery - 1), shipped ? Variant(day(d.delivery)) : Variant(), d.region, S(kDemoAdminUser),
                        S("ABC") + QString::number(1000 + t.loadListId), QString::number(70000 + t.loadListId), 1, shipped ? 1 : 0, shipped ? 1 : 0, S("M")});
        }
        d.loadList = t.openLoadList[d.company];
        // Counted before writeOrder runs, which stores the count as the order's loading position,
        // 1 to 5. This is why an order is placed first and written afterwards.
        ++t.loadListFill[d.company];
        t.loadListItem({++t.loadListItemId, d.loadList, d.key});
    }

    void writeOrder(OrderTables& t, const DemoOrder& d)
    {
        const OrderKind& k = *d.kind;
        const bool cancelled = QLatin1String(k.situacao) == QLatin1String("C");
        // Invoiced orders have passed approval too, so they also get an approval date although
        // their situation is no longer A.
        const bool approved = QLatin1String(k.situacao) == QLatin1String("A") || k.invoiced;
        // Writes the order under its global key and the company's next own number. Card orders
        // take the cash condition and species 3 without a draw; the others draw one of four
        // conditions. The fractions added to a day are times: 0.375 is 09:00 for the creation and
        // 0.5 is noon for the approval. Columns of a cancellation stay null for orders that are
        // not cancelled.
        t.order({d.key, ++t.lastNumber[d.company], d.company, 1, d.customer, d.table, d.card ? 1 : 1 + pick(4), d.agent, day(d.emission), day(d.emission),
                 day(d.delivery), day(d.emission) + 0.375, S(k.situacao), k.fechado, d.card ? 3 : 1, d.region, d.typist, d.typist, S("C"), S("I"), S("S/N"),
                 0.0, 0.0, 0.0, 0.0, 2.0, d.loadList, d.kind->loadList ? Variant(t.loadListFill[d.company]) : Variant(),
                 cancelled ? Variant(day(d.emission + 1)) : Variant(), cancelled ? Variant(2) : Variant(), cancelled ? Variant(S(kDemoAdminUser)) : Variant(),
                 approved ? Variant(day(d.emission) + 0.5) : Variant(), k.shipped ? 1 : 0, S("H"), d.key % 9 == 0 ? Variant(1) : Variant(), 0,
                 d.card ? Variant(S("P")) : Variant(), 0, Variant(), S("TE")});
        if (k.invoiced) {
            ++t.invoiceId;
            // The electronic note and the invoice share one key and refer to each other by it. The
            // key stays in invoiceId for the invoice lines, so writeItems has to follow for the
            // same order before another one is written.
            t.eInvoice({t.invoiceId, t.invoiceId, S("NFE"), S("1"), 1, S("I"), S("55"), d.company});
            t.invoice({t.invoiceId, d.key, d.customer, d.company, d.loadList, S("I"), 10000 + t.invoiceId, S("NFE"), S("1"), day(d.delivery), t.invoiceId,
                       S("BOI FORTE")});
        }
    }

    // One to four items; shipped orders get their weighed boxes, invoiced ones their invoice lines.
    void writeItems(OrderTables& t, const DemoOrder& d)
    {
        const int items = 1 + pick(4);
        for (int i = 0; i < items; ++i) {
            // Products are drawn independently, so an order may list the same product twice.
            const int p = pick(summary_.products) + 1;
            const Product& prod = kProducts[p - 1];
            const bool byWeight = QLatin1String(prod.unit) == QLatin1String("KG");
            const bool shipped = d.kind->shipped;
            // Goods sold by weight come in tens from 10 to 200, the others as 1 to 30 pieces.
            const double qty = byWeight ? 10.0 * (1 + pick(20)) : 1.0 + pick(30);
            const double price = prod.price * (1.0 + 0.05 * (d.table - 1));
            // The weighed result of a shipped weight item lies between 97 and 102 percent of the
            // ordered quantity: 100 gives 97 to 102. Pieces take the catalogue weight, so 10 boxes
            // of 4.32 weigh 43.2. The draw happens for shipped weight goods alone.
            const double weighed = shipped ? (byWeight ? qty * (0.97 + 0.01 * pick(6)) : qty * prod.weight) : 0.0;
            // Some orders of a load list have their first item weighed already: shipping under way.
            const bool weighing = !shipped && d.kind->loadList && d.key % 16 == 4 && i == 0;
            t.item({++t.itemId, d.key, p, qty, qty, shipped ? Variant(weighed) : (weighing ? Variant(qty * prod.weight) : Variant()), shipped ? Variant(qty) : Variant(), price, price,
                    byWeight ? S("P") : S("U"), pick(4) == 0 ? S("B") : S("L"), shipped ? 1 : 0, prod.weight, d.table, 0.0, 0.0, 2.0, 0.0});
            if (shipped) {
                t.shippedLot({++t.shippedLotId, t.itemId, qty, weighed});
                // The box points at the shipped batch written just above through the same key. The
                // box number in this list relies on the key having been raised at its start, which
                // the left-to-right order of braced lists ensures.
                t.box({++boxes_, p, qty, S("1234"), day(d.emission - 2), day(d.emission + 60), 1, 0, QString::number(500000 + boxes_), t.shippedLotId});
            }
            // Uses the invoice key that writeOrder left behind, and the same weight as the shipped
            // batch.
            if (d.kind->invoiced) t.invoiceItem({++t.invoiceItemId, t.invoiceId, p, qty, weighed});
        }
        summary_.items += items;
    }

    void orders()
    {
        // One set of statements and counters for the whole loop, so keys keep rising from order to
        // order.
        OrderTables t(db_);
        // The four calls depend on each other in this order: the load list has to be known before
        // the order row, and the invoice before its lines.
        for (int key = 1; key <= o_.orders; ++key) {
            DemoOrder d = drawOrder(key);
            placeInLoadList(t, d);
            writeOrder(t, d);
            writeItems(t, d);
        }
        // Moves a sequence to the last key used, so that orders, items and load lists made later
        // through the sequences do not meet the demo rows. The much higher certificate keys are
        // left out of this.
        const auto setSequence = [this](const char* name, int value) {
            exec(db_, "UPDATE KW_SEQUENCE SET VALUE = " + std::to_string(value) + " WHERE NAME = '" + name + "'");
        };
        setSequence("KORVO_VEN.SQ_PEDIDO", o_.orders);
        setSequence("KORVO_VEN.SQ_ITEM_PEDIDO", t.itemId);
        setSequence("KORVO_VEN.SQ_ROMANEIO", t.loadListId);
        summary_.orders = o_.orders;
        summary_.loadLists = t.loadListId;
    }

    // Customers and agents whose registrations show each way the order screen's customer entry
    // goes: defaults that are the only choice or one of several, an agent's table and species
    // standing in, and the refusals (no region, inactive, no postal code, another agent's or
    // region's customer). Codes apart from the generated ones; customer and entity codes differ.
    // Price release and credit requests: the users' release ranges, the standard products of the
    // release sheet, the credit analysis switched on in every company and a few credit requests.
    void priceReleaseAndCredit()
    {
        Inserter range(db_, "KORVO_VEN.FAIXA_LIBERACAO_PRECO", {"ID_FAIXA_LIBERACAO_PRECO", "DESCRICAO", "PERCENTUAL_MINIMO", "PERCENTUAL_MAXIMO", "TIPO_FAIXA"});
        range({1, S("DESCONTO ATE 5%"), 0.0, 5.0, S("P")});
        range({2, S("DESCONTO ATE R$ 2,00"), 0.0, 2.0, S("V")});
        Inserter rangeUser(db_, "KORVO_VEN.FAIXA_LIBERACAO_PRECO_USER", {"ID_FAIXA_LIBERACAO_PRECO", "USUARIO"});
        // Starts at 5.01 where the first range ends at 5, so a discount given to two decimals
        // falls into one percentage range alone. The restricted user gets just the first range and
        // cannot release beyond 5 percent by these rows.
        range({3, S("DESCONTO ATE 15%"), 5.01, 15.0, S("P")});
        rangeUser({1, S(kDemoAdminUser)});
        rangeUser({2, S(kDemoAdminUser)});
        rangeUser({3, S(kDemoAdminUser)});
        rangeUser({1, S(kDemoRestrictedUser)});
        Inserter standard(db_, "KORVO_VEN.LIBERACAO_PRECO_PRODUTO", {"ID_LIBERACAO_PRECO_PRODUTO", "SEQUENCIAL_PRODUTO"});
        for (int p = 1; p <= 3; ++p) standard({p, p});
        exec(db_, "UPDATE KW_SEQUENCE SET VALUE = 3 WHERE NAME = 'KORVO_VEN.SQ_LIBERACAO_PRECO_PRODUTO'");
        // Has no WHERE clause and therefore reaches the parameters of the companies present, which
        // must exist by now.
        exec(db_, "UPDATE KORVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1");
        Inserter request(db_, "KORVO_FIN.LIMITE_SOLICITACAO",
                         {"ID_LIMITE_SOLICITACAO", "CODIGO_CLIENTE", "DATA", "USUARIO", "VALOR_SOLICITADO", "MOTIVO", "SITUACAO", "ORIGEM",
                          "VALOR_APROVADO", "DATA_APROVACAO", "USUARIO_APROVACAO"});
        // The first request has no decision yet and leaves the three approval columns null. The
        // second was granted 110000 of the 120000 asked, so the two values can be told apart. The
        // third has a decision date and user but no value.
        request({1, 1, day(-2) + 0.375, S(kDemoAdminUser), 150000.0, S("AUMENTO DE VOLUME DE COMPRAS"), S("P"), S("MA"), Variant(), Variant(), Variant()});
        request({2, 2, day(-1) + 0.5, S(kDemoAdminUser), 120000.0, S("PEDIDO ACIMA DO LIMITE"), S("A"), S("PD"), 110000.0, day(0), S("KORVO")});
        request({3, 3, day(0) + 0.25, S(kDemoRestrictedUser), 90000.0, S("CLIENTE NOVO NA REGIAO"), S("C"), S("TE"), Variant(), day(0), S("KORVO")});
        exec(db_, "UPDATE KW_SEQUENCE SET VALUE = 3 WHERE NAME = 'KORVO_FIN.SQ_LIMITE_SOLICITACAO'");
    }

    // A customer over its credit limit for the order checks: agent 1's customer 169 (entity 9169)
    // owes more than its limit and its category's tolerance, and both it and the domestic-sales
    // category 1 block by limit. An order of it in category 2 saves; moving the order into
    // category 1 asks the credit and is refused.
    void creditLimitCases()
    {
        // Changes the category used by the generated orders as well, so the check by limit also
        // concerns them; a customer must have its own mark set too, as customer 169 has below.
        exec(db_, "UPDATE KORVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Inserter entity(db_, "KORVO_VEN.ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "CPF_CNPJ", "CEP", "BAIRRO", "ATIVA"});
        Inserter customer(db_, "KORVO_FIN.CLIENTE",
                          {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "ID_ENTIDADE", "CGC", "TIPO_PESSOA", "INSCRICAO_ESTADUAL", "CEP", "ENDERECO",
                           "NUMERO", "BAIRRO", "CIDADE", "CODIGO_CIDADE", "UF", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE", "LIMITE_PEDIDO",
                           "LIMITE_CREDITO", "BLOQUEIO_LIMITE", "CODIGO_MODALIDADE_FRETE", "COBRAR_FRETE_VENDA"});
        Inserter link(db_, "KORVO_FIN.CLIENTE_REPRESENTANTE", {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"});
        Inserter customerTable(db_, "KORVO_FIN.CLIENTE_TABELA_PRECO", {"CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "CODIGO_EMPRESA", "PADRAO"});
        Inserter customerSpecies(db_, "KORVO_FIN.ESPECIE_COBRANCA_CLIENTE", {"ID_ESPECIE_COBRANCA", "CODIGO_CLIENTE", "PADRAO"});
        Inserter customerCategory(db_, "KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE", {"CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""});
        Inserter title(db_, "KORVO_FIN.TITULO_RECEBER", {"ID_TITULO_RECEBER", "CODIGO_CLIENTE", "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR"});
        const City& city = kCities[0];
        const QString name = S("FRIGORIFICO SEM CREDITO LTDA");
        const QString doc = cnpj(rng_);
        entity({9169, 9169, name, name.left(30), doc, S(city.cep), S("CENTRO"), 1});
        // The credit limit is 20000 and the 1 after it is the customer's own block mark. The
        // customer belongs to region 1, in line with its agent 1.
        customer({169, name, name.left(30), 9169, doc, S("J"), S("200000169"), S(city.cep), S("RUA DAS CARNES"), S("169"), S("CENTRO"), S(city.name), 1,
                  S(city.uf), 1, 1, 50000.0, 20000.0, 1, 0, 0});
        link({169, 1});
        customerTable({169, 1, 101, 1, 1});
        customerSpecies({2, 169, 1});
        customerCategory({169, 1, 1});
        // One open title of 50000, due 20 days before the base day, against the limit of 20000.
        // The gap is wide enough that the category's tolerance of 10 does not cover it.
        title({9169001, 169, S("169/1"), day(-20), 50000.0});
    }

    // Goods returned from the first invoiced order of company 1 (returns bulletin 1) to be invoiced
    // again to customer 160, and the products made of others: the steak-and-sausage kit (product 13)
    // and the charque box (product 14). Drawn from no random numbers.
    void returnsBulletin()
    {
        Inserter reason(db_, "KORVO_VEN.MOTIVO_DEVOLUCAO_VENDA", {"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO"});
        reason({1, S("CLIENTE RECUSOU A MERCADORIA")});
        reason({2, S("AVARIA NO TRANSPORTE")});
        // Picks the lowest key, which is order 6 once at least six orders were generated, since
        // order 6 is the first invoiced one and belongs to company 1. With fewer, the certificate
        // orders, also situation F of company 1, supply the row.
        exec(db_, "INSERT INTO KORVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
                  " TIPO_REFATURAMENTO, REFATURAMENTO, PENDENTE_REFATURAMENTO, CODIGO_EMPRESA)"
                  " SELECT 1, MIN(SEQUENCIAL_PEDIDO), 'D', 1, 'T', 1, 1, 1 FROM KORVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'F'");
        // Copies the items of the order that the bulletin just inserted names, with the shipped
        // quantity and weight rather than the ordered ones. The bulletin row must therefore come
        // first, and customer 160 must already exist from customerEntryCases.
        exec(db_, "INSERT INTO KORVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ITEM_PEDIDO,"
                  " SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CLIENTE_DESTINO_REFATURAMENTO, OPERACAO, CODIGO_UNIDADE_MEDIDA)"
                  " SELECT I.SEQUENCIAL_ITEM_PEDIDO, 1, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_PESO, I.QUANTIDADE_EXPEDIDO,"
                  " I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, 160, 'D', P.CODIGO_UNIDADE_MEDIDA FROM KORVO_VEN.ITEM_PEDIDO I"
                  " JOIN KORVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                  " WHERE I.SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM KORVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 1)");
        Inserter part(db_, "KORVO_VEN.COMPOSICAO", {"SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO_FILHO", "QUANTIDADE"});
        // Each row reads as product, component, amount: product 13 takes two of product 1 and one
        // of product 16, and product 14 takes ten of product 6.
        part({13, 1, 2.0});
        part({13, 16, 1.0});
        part({14, 6, 10.0});
    }

    // The agent of the customer-entry cases sells the chilled cuts, so a new order typed for those
    // customers takes items.
    void orderItemsOfEntryCases()
    {
        Inserter lineAgent(db_, "KORVO_VEN.LINHA_REPRESENTANTE", {"SEQUENCIAL_LINHA", "CODIGO_REPRESENTANTE", "DESCONTO"});
        lineAgent({1, 60, 0.0});
    }

    void customerEntryCases()
    {
        Inserter entity(db_, "KORVO_VEN.ENTIDADE", {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "CPF_CNPJ", "CEP", "BAIRRO", "ATIVA"});
        Inserter agent(db_, "KORVO_FIN.REPRESENTANTE", {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "NOME_FANTASIA", "ID_ENTIDADE", "VENDA_PADRAO", "ID_TIPO_COMISSAO"});
        Inserter agentRegion(db_, "KORVO_FIN.REGIAO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA"});
        Inserter member(db_, "KORVO_VEN.EQUIPE_VENDA_MEMBRO", {"ID_EQUIPE_VENDA", "CODIGO_REPRESENTANTE"});
        Inserter agentCategory(db_, "KORVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""});
        Inserter agentTable(db_, "KORVO_VEN.TABELA_PRECO_REPRESENTANTE", {"SEQUENCIAL_TABELA_PRECO", "CODIGO_REPRESENTANTE"});
        Inserter agentSpecies(db_, "KORVO_FIN.ESPECIE_COBRANCA_REPRES", {"ID_ESPECIE_COBRANCA", "CODIGO_REPRESENTANTE", "PEDIDO_MINIMO"});
        // Agent 60 serves regions 1 and 2 with one price table and one species; agent 61 has no
        // region, two tables and no species.
        entity({9060, 9060, S("LUIZ FERNANDO REPRESENTACOES"), S("LUIZ FERNANDO"), cpf(rng_), S(kCities[0].cep), S("CENTRO"), 1});
        agent({60, S("LUIZ FERNANDO REPRESENTACOES"), S("LUIZ FERNANDO"), 9060, 1, 1});
        entity({9061, 9061, S("RITA DE CASSIA AGENCIAMENTOS"), S("RITA DE CASSIA"), cpf(rng_), S(kCities[0].cep), S("CENTRO"), 1});
        agent({61, S("RITA DE CASSIA AGENCIAMENTOS"), S("RITA DE CASSIA"), 9061, 1, 1});
        agentRegion({60, 1});
        agentRegion({60, 2});
        member({1, 60});
        member({1, 61});
        agentCategory({60, 1, 1});
        agentCategory({60, 2, 0});
        // Agent 60 has a single table, which can stand in for a customer without one, while the
        // two tables of agent 61 leave the choice open. The single species of agent 60 works the
        // same way.
        agentTable({1, 60});
        agentTable({1, 61});
        agentTable({2, 61});
        agentSpecies({2, 60, 0.0});

        Inserter customer(db_, "KORVO_FIN.CLIENTE",
                          {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "ID_ENTIDADE", "CGC", "TIPO_PESSOA", "INSCRICAO_ESTADUAL", "CEP", "ENDERECO",
                           "NUMERO", "BAIRRO", "CIDADE", "CODIGO_CIDADE", "UF", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE", "LIMITE_PEDIDO",
                           "LIMITE_CREDITO", "CODIGO_MODALIDADE_FRETE", "COBRAR_FRETE_VENDA"});
        Inserter link(db_, "KORVO_FIN.CLIENTE_REPRESENTANTE", {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"});
        Inserter customerTable(db_, "KORVO_FIN.CLIENTE_TABELA_PRECO", {"CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", "CODIGO_EMPRESA", "PADRAO"});
        Inserter customerSpecies(db_, "KORVO_FIN.ESPECIE_COBRANCA_CLIENTE", {"ID_ESPECIE_COBRANCA", "CODIGO_CLIENTE", "PADRAO"});
        Inserter customerCategory(db_, "KORVO_VEN.CATEGORIA_PEDIDO_CLIENTE", {"CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "\"DEFAULT\""});
        Inserter section(db_, "KORVO_VEN.SECAO_COMERCIAL", {"ID_SECAO_COMERCIAL", "DESCRICAO"});
        Inserter customerSection(db_, "KORVO_VEN.SECAO_COMERCIAL_CLIENTE", {"CODIGO_CLIENTE", "ID_SECAO_COMERCIAL", "SEQUENCIAL_TABELA_PRECO"});
        // What varies between the cases. A null region means none is registered; active and
        // postalCode act on the entity row, not on the customer row; agents lists who serves the
        // customer.
        struct Case { int code; const char* name; Variant region; int situation; bool active; bool postalCode; std::vector<int> agents; };
        const Case cases[] = {
            {160, "SUPERMERCADO PADRAO UNICO LTDA", 1, 2, true, true, {60, 61}},
            {161, "ACOUGUE DUAS TABELAS LTDA", 1, 1, true, true, {60}},
            {162, "CHURRASCARIA SEM TABELA LTDA", 2, 1, true, true, {60}},
            {163, "RESTAURANTE SEM REGIAO LTDA", Variant(), 1, true, true, {60}},
            {164, "MERCEARIA INATIVA LTDA", 1, 2, false, true, {60}},
            {165, "HOTEL SEM CEP LTDA", 1, 2, true, false, {60}},
            {166, "DISTRIBUIDORA COM SECAO LTDA", 1, 2, true, true, {60}},
            {167, "CASA DE CARNES SUL LTDA", 3, 2, true, true, {60}},
            {168, "SUPERMERCADO OUTRO AGENTE LTDA", 1, 2, true, true, {1}},
        };
        const City& city = kCities[0];
        for (const Case& c : cases) {
            const int entityId = 9000 + c.code;
            const QString doc = cnpj(rng_);
            // Only the entity loses its postal code in the case without one: the customer row
            // below still has the city's, so a check must read the entity to notice. The same
            // holds for the inactive case.
            entity({entityId, entityId, S(c.name), S(c.name).left(30), doc, c.postalCode ? S(city.cep) : Variant(), S("CENTRO"), c.active ? 1 : 0});
            customer({c.code, S(c.name), S(c.name).left(30), entityId, doc, S("J"), QString::number(200000000 + c.code), S(city.cep), S("RUA DAS CARNES"),
                      QString::number(c.code), S("CENTRO"), S(city.name), 1, S(city.uf), c.region, c.situation, 50000.0, 200000.0, 0, 0});
            // Customer 160 is linked to both agents, so the agent has to be chosen; customer 168
            // belongs to agent 1 and is refused for agent 60.
            for (int a : c.agents) link({c.code, a});
        }
        // Customer 160 has one table, one species and one category. Its situation 2 leaves a
        // single payment condition as well, so each default is the only choice.
        customerTable({160, 1, 101, 1, 1});
        customerSpecies({2, 160, 1});
        customerCategory({160, 1, 1});
        customerTable({161, 1, 101, 1, 0});
        // Customer 161 has two tables and two species, with one default in each pair: table 2 and
        // species 1.
        customerTable({161, 2, 102, 1, 1});
        customerSpecies({1, 161, 1});
        customerSpecies({3, 161, 0});
        // Customer 162 has two species without a default and no table, so the table has to come
        // from its agent.
        customerSpecies({1, 162, 0});
        customerSpecies({3, 162, 0});
        // These five get the same complete defaults, so a refusal comes from the one trait each
        // case is about: region, activity, postal code or agent.
        for (int code : {163, 164, 165, 167, 168}) {
            customerTable({code, 1, 101, 1, 1});
            customerSpecies({2, code, 1});
        }
        section({60, S("ATACADO DE CARNES")});
        // Customer 166 has no table of its own; table 1 is reached through its section.
        customerSection({166, 60, 1});
        customerSpecies({2, 166, 1});
    }

    // The card acquirer's payment-link API of the card species (API 1): its resources and service
    // paths, and the meanings of the acquirer's answer codes. Its credentials are not demo data:
    // an installation sets them in the API row.
    void cardPaymentLink()
    {
        Inserter resource(db_, "KORVO_MAT.INTEGRACAO_RECURSO", {"ID_INTEGRACAO_RECURSO", "ID_INTEGRACAO_API", "NOME_RECURSO", "STORED_PROCEDURE"});
        // Several operations share one service path, so the name, not the path, identifies a
        // resource. The rows are numbered in this order from 1 and belong to API 1.
        const char* resources[][2] = {{"Token", "token"},
                                      {"CriarLinkPagamento", "links"},
                                      {"AtualizarLinkPagamento", "links"},
                                      {"ConsultarLinkPagamento", "links"},
                                      {"ExcluirLinkPagamento", "links"},
                                      {"ConsultarPagamentoIDLink", "links"},
                                      {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                                      {"CapturarTransacao", "orders"},
                                      {"CancelarTransacao", "orders"}};
        int id = 0;
        for (const auto& r : resources) resource({++id, 1, S(r[0]), S(r[1])});
        Inserter reason(db_, "KORVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO", {"CODIGO_RESPOSTA", "SIGNIFICADO"});
        // The codes are text, since the leading zeros of 00 and 05 would be lost in a number.
        reason({S("00"), S("Transação autorizada com sucesso.")});
        reason({S("05"), S("Não autorizada. Entre em contato com o banco emissor do cartão.")});
        reason({S("51"), S("Saldo insuficiente.")});
        reason({S("57"), S("Cartão expirado.")});
    }

    // The agent's commission account of the first two invoiced orders of the first company: a credit
    // on each invoice, and on the first a debit for goods that came back (its total is 283,64).
    void agentCommissionEntries()
    {
        Inserter species(db_, "KORVO_FIN.ESPECIE_COMISSAO", {"ID_ESPECIE_COMISSAO", "DESCRICAO", "OPERACAO"});
        species({1, S("COMISSAO SOBRE FATURAMENTO"), S("C")});
        species({2, S("ESTORNO POR DEVOLUCAO"), S("D")});
        Inserter entry(db_, "KORVO_FIN.CONTA_CORRENTE_AGENTE",
                       {"ID_CONTA_CORRENTE_AGENTE", "SEQUENCIAL_PEDIDO", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COMISSAO", "DATA_CRIACAO",
                        "DATA_LIBERACAO", "DOCUMENTO", "TITULO_LIBERACAO", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO", "OPERACAO"});
        sqlite3_stmt* st = nullptr;
        // Takes the two lowest invoiced orders of company 1 that have items. Keys 14 and 22 are
        // invoiced too but belong to companies 2 and 3, so with at least thirty generated orders
        // the pair is 6 and 30.
        sqlite3_prepare_v2(db_,
                           "SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_REPRESENTANTE, P.NUMERO_PEDIDO FROM KORVO_VEN.PEDIDO P"
                           " WHERE P.CODIGO_EMPRESA = 1 AND P.SITUACAO = 'F'"
                           " AND EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
                           " ORDER BY P.SEQUENCIAL_PEDIDO LIMIT 2",
                           -1, &st, nullptr);
        std::vector<std::array<qlonglong, 3>> invoiced;
        // The rows are read into memory and the query is finalized before the first insert, so no
        // open cursor spans the writes.
        while (sqlite3_step(st) == SQLITE_ROW)
            invoiced.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)});
        sqlite3_finalize(st);
        int id = 0;
        for (std::size_t i = 0; i < invoiced.size(); ++i) {
            const auto& [order, agent, number] = invoiced[i];
            const QString document = S("NF ") + QString::number(number);
            // The commission is rounded to cents: 12345.60 * 2.5 is 30864, and divided by 100
            // gives 308.64. The second order gives 105.00.
            const double base = i == 0 ? 12345.60 : 4200.00;
            entry({++id, order, agent, 1, day(-3), day(-1), document, S("TIT ") + QString::number(number), base, 2.5,
                   std::round(base * 2.5) / 100, S("C")});
            // The debit applies the same 2.5 percent to 1000.00 of returned goods, which is 25.00,
            // and 308.64 - 25.00 makes the 283.64 named above. It has no release date and no
            // title.
            if (i == 0)
                entry({++id, order, agent, 2, day(-1), Variant(), S("DEV ") + QString::number(number), Variant(), 1000.00, 2.5, 25.00, S("D")});
        }
    }

    // Pallets for the reservations of an item: the two older boxes of each product's stock lie on a
    // closed pallet (7000 + the product) at an address of a chamber of the first company's main
    // warehouse that is open to sales. The boxes and their quantities stay as they were. The demo
    // administrator sees the item screen's shipping page, where the reservations are made.
    void palletsForReservation()
    {
        Inserter chamber(db_, "KORVO_MAT.CAMARA", {"ID_CAMARA", "DESCRICAO", "CODIGO_ALMOXARIFADO", "NAO_DISPONIVEL_VENDA"});
        chamber({1, S("CAMARA DE PALLETS 1"), 1, 0});
        Inserter address(db_, "KORVO_MAT.ENDERECO_ALMOXARIFADO", {"ID_ENDERECO_ALMOXARIFADO", "CODIGO_ALMOXARIFADO", "ID_CAMARA", "DESCRICAO"});
        // Address 11 stays clear of addresses 1 to 4 from stockQuery and is the one tied to a
        // chamber.
        address({11, 1, 1, S("RUA P - PALLETS")});
        // Selects the stock() boxes produced 6 and 5 days before the base day. Lots of stockQuery
        // drop out because they have an address, and shipped and certificate boxes because they
        // are marked shipped.
        const std::string older = "L.ID_ENDERECO_ALMOXARIFADO IS NULL AND L.ID_PALLET IS NULL AND COALESCE(L.EXPEDIDO, 0) = 0"
                                  " AND L.DATA_PRODUCAO BETWEEN " + std::to_string(day(-6)) + " AND " + std::to_string(day(-5));
        // Has to run before the update below: the filter asks for boxes without a pallet, so once
        // they are assigned it finds none. DISTINCT turns the two boxes of a product into one
        // pallet, 7001 for product 1.
        exec(db_, "INSERT INTO KORVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO)"
                  " SELECT DISTINCT 7000 + L.SEQUENCIAL_PRODUTO, 'C', 11 FROM KORVO_PCP.LOTE_ENTRADA L WHERE " + older);
        exec(db_, "UPDATE KORVO_PCP.LOTE_ENTRADA SET ID_PALLET = 7000 + SEQUENCIAL_PRODUTO WHERE ID_LOTE_ENTRADA IN"
                  " (SELECT L.ID_LOTE_ENTRADA FROM KORVO_PCP.LOTE_ENTRADA L WHERE " + older + ")");
        exec(db_, "UPDATE KORVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = '" + std::string(kDemoAdminUser) + "'");
    }

    sqlite3* db_;
    // A reference to the caller's options, not a copy.
    const DemoOptions& o_;
    // The shared source of draws for customers, stock, orders and the later hand-made cases,
    // advanced by each pick and each taxpayer number.
    std::mt19937 rng_;
    double baseDay_;
    // More than a report: later steps use the counts of products and customers as loop limits and
    // as ranges for drawing.
    DemoSummary summary_;
    int boxes_ = 0;  // boxes of stock and shipped boxes share one key range
};

} // namespace

// A large fill in one transaction keeps its pages in memory instead of spilling them early.
void widenPageCache(sqlite3* db)
{
    // A negative value is a size in KiB, so this allows 64 MiB. The setting holds for one database
    // file on this connection, which is why the attached schemas need their own statement, and it
    // is not stored in the file.
    exec(db, "PRAGMA main.cache_size = -65536");
    for (const std::string& schema : attachedSchemas()) exec(db, "PRAGMA " + schema + ".cache_size = -65536");
}

// Expects a connection with the schemas attached and the tables created, and no transaction open,
// since SQLite refuses a BEGIN inside another. On failure the exception goes on to the caller and
// no demo row remains.
DemoSummary fillDemoData(sqlite3* db, const DemoOptions& options)
{
    widenPageCache(db);
    exec(db, "BEGIN");
    try {
        // The builder is a temporary, and the steps have ended their statements by the time it
        // returns, so nothing is still running when the commit comes.
        const DemoSummary summary = DemoBuilder(db, options).build();
        exec(db, "COMMIT");
        return summary;
    } catch (...) {
        // Calls SQLite directly and ignores the result. Some errors make SQLite roll back by
        // itself, after which this statement fails; the throwing helper would then replace the
        // first error with that one.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

DemoSummary createDemoDatabase(const std::string& mainPath, const DemoOptions& options)
{
    DemoSummary summary;
    // The fill runs on the staged files under their temporary names. If it throws, createDatabase
    // removes the staging folder, so a failed demo leaves no database behind.
    createDatabase(mainPath, [&](const std::string& stagedMain) {
        // The connection is closed when the callback returns, before createDatabase moves the
        // files to their final names. The summary is captured by reference and therefore outlives
        // it.
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(openConnection(stagedMain, QStringLiteral("KORVO")), sqlite3_close_v2);
        summary = fillDemoData(db.get(), options);
    });
    return summary;
}

} // namespace erp
KW_NS_END
