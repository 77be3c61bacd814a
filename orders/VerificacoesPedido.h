#pragma once
// The checks an order goes through before it is posted, run by the order list's MainTableBeforePost
// while the order screen is open. They read the order record (new and old values), the list's
// settings and a few things of the screen (ContextoGravacao), fill the derived columns of the
// record and refuse with the first check that fails. Statements a check runs at once (the reserved
// invoice number, the taxpayer occurrence, a dropped network distribution) join the save's
// transaction, so a refusal or a failure later in the save undoes them with the rest.
//
// No widget is touched here: the refusal says what to show and where the focus goes, and the
// screen's part (VerificaGravacaoPedido in U_DigitacaoPedidoDetalhe_Verificacoes.cpp) does it.
#include "platform/common/Namespace.h"
#include "platform/data/Variant.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

KW_NS_BEGIN

namespace data {
class DataSet;
}

// How a refusal is shown: the standard dialogs (one OK button) or the message box with a caption
// and the warning icon.
enum class FormaAviso { Aviso, Erro, Informacao, CaixaAviso };

// The control of the order screen that takes the focus when a check refuses.
enum class FocoRecusa { Nenhum, Categoria, EquipeVenda, Representante, EspecieCobranca, Porto, NotaDevolucao, DataEntrega };

struct RecusaGravacao {
    FormaAviso forma = FormaAviso::Aviso;
    QString mensagem;   // empty: the check showed its own message
    QString titulo;     // the caption of a CaixaAviso
    FocoRecusa foco = FocoRecusa::Nenhum;

    bool operator==(const RecusaGravacao&) const = default;
};

// What the checks read of the order list and the order screen besides the order record.
struct ContextoGravacao {
    // --- the list ---
    QString filtroDigitacao;            // "R" orders by sales region, "E" by sales team
    bool visualizarPedidos = true;      // VISUALIZAR_PEDIDOS of the user's permissions is not 0
    bool visualizarRegioes = true;      // VISUALIZAR_REGIOES is not 0
    bool tabelaPrecoDescentralizada = false;
    int buscaEspecieCobrancaVenda = 0;
    int layoutExportacaoDados = 0;
    double empresaLista = 0;            // the list's company (its company query and combo)
    QString origemLista;                // "BO": the order re-invoices a returns bulletin
    // --- the order screen ---
    bool numeroReservadoVisivel = false;    // pnlNumeroReservado
    bool tabelaPrecoHabilitada = false;     // B_TabelaPreco
    int especiePagamentoCliente = 0;        // the customer's own species that fit the condition
    double promocionalAte = 0;              // highest discounts allowed; 0 means no limit
    double especialAte = 0;
    double financeiroAte = 0;
    data::Variant localEntrega;             // the delivery place chosen; null when the combo has none
    bool modificaItem = false;
    bool exportacaoComItens = false;        // the export tab is visible and the order has items
    bool notaDevolucaoVisivel = false;      // pnlNotaDevolucao
    // The screen's limit questions, asked with a pending value of 0.
    std::function<bool()> ultrapassouLimiteCredito;
    std::function<bool()> ultrapassouLimitePedido;
};

struct ResultadoGravacao {
    std::optional<RecusaGravacao> recusa;       // none: the post goes on
    std::optional<QChar> situacaoSefaz;         // the taxpayer situation found, when it was consulted
    bool suframaVencido = false;                // the category's SUFRAMA check refused the customer
};

// Runs the checks in their order on the order being posted (a dataset in insert or edit state).
// Derived columns written before a refusal stay in the record.
ResultadoGravacao VerificaGravacaoPedido(data::DataSet& pedido, const ContextoGravacao& contexto);

// --- operations the checks use, open to the screens ---

// Records the invoice number reserved on the order (its old reservation is deleted first); a
// number another order holds is refused with that order's reason.
std::optional<RecusaGravacao> GeraRegistroNumeroReservado(data::DataSet& pedido);

// The taxpayer-registration service: the answer code for a firm's CNPJ of a state and a company
// (0 enabled, 1 registered but not enabled, -1 no usable answer, anything else not checked) and
// the answer's text.
using ConsultaContribuinte = std::function<int(const QString& cnpj, const QString& uf, double empresa, QString& resposta)>;
// Installed by the library's start; without one every firm is "not checked".
void RegistraConsultaContribuinte(ConsultaContribuinte consulta);

// The taxpayer situation of a customer for a company: 'H' enabled, 'B' blocked, 'N' not checked.
// Writes the customer's occurrence (and for 'B' its blocking entry) at once. Never raises: any
// failure of the service or of the writes is 'N'.
QChar ConsultaSituacaoSefazCliente(double cliente, double empresa);

// The text the order screen shows for a taxpayer situation.
QString TextoSituacaoSefaz(QChar situacao);

KW_NS_END
