#pragma once
// The rules every certificate and transit-guide printer shares: the screen behind a print
// export's address, the DIVERSOS rule, line-break removal, observation lines, the edible-products
// check, batch stamping, the document kind, the number and date formats, and the job's all-or-
// nothing database work.
#include "certificates/TF_CertificadoInspecao.h"
#include "platform/common/Namespace.h"

#include <QString>

#include <functional>

KW_NS_BEGIN
namespace certificados {

using hostapi::Caixa;
using hostapi::Consulta;
using hostapi::Edicao;
using hostapi::TF_CertificadoInspecao;

inline constexpr const char* kMensagemSemProdutos = "Não há produtos para imprimir!";

// The address a print export receives: the host's variable that holds the screen, read again at
// each access (the host may replace the screen between two calls). Raises hostapi::TelaInvalida
// for a null address, an empty variable or a screen that is gone.
class EnderecoTela {
public:
    explicit EnderecoTela(void* endereco) : endereco_(endereco) {}
    TF_CertificadoInspecao& tela() const;
    TF_CertificadoInspecao* operator->() const { return &tela(); }

private:
    void* endereco_;
};

// Line-break removal: each carriage return or line feed among the first N letters, N the length
// of the text without its blanks at both ends, becomes a blank; the length stays.
QString RetiraQuebraLinha(const QString& texto);

// The next observation line of width `largura` taken from the front of `resto`: the first
// `largura` letters trimmed, line breaks as blanks; those letters leave `resto`.
QString ProximaLinhaObservacao(QString& resto, int largura);

// The DIVERSOS rule over the screen's private fields, from the current row of Q_Relatorio.
void DefineDiversos(TF_CertificadoInspecao& tela);

// Whether the billing method is "METODO_C" (read anew at each call).
bool MetodoC();


// Program-number comments of a layout's SQL texts ("PRG# 8273"); empty: none.
struct ProgramasSql {
    QString verificacao;  // behind SELECT of the products check
    QString cursor;       // behind SELECT of the stamping block's cursor
    QString atualizacao;  // behind UPDATE of the stamping block
};

// The edible-products check for the order of the row Q_Relatorio stands on: true for edible
// (COMESTIVEL 1 in the first result row), false otherwise; with no product row the message
// kMensagemSemProdutos and a silent stop. Mixed orders take the lowest value first, so an
// order with any non-edible product prints as not edible, always the same way.
bool VerificaProdutosComestiveis(TF_CertificadoInspecao& tela, const ProgramasSql& programas);

// Batch stamping of the batches of one order and product with the document kind and the
// screen's NumeroDocumento (only batches of the order's own inspection service).
void MarcaLotesDocumento(TF_CertificadoInspecao& tela, const QString& tipoDocumento, int pedido, int produto,
                         const ProgramasSql& programas);

// The same two for the orders in IN-list key 0 (the orders being printed): COMESTIVEL of their
// products, the lowest first (with none, the message and a silent stop); their lots stamped.
int VerificaProdutosComestiveis(const QString& programa);
void MarcaLotesDocumento(TF_CertificadoInspecao& tela, const QString& tipoDocumento, const QString& programa);

// Runs a printer so that its database work (batch stamping) and the printed job stand or fall
// together: an exception leaves nothing of it behind. Inside a transaction of the host's (the
// host commits once the job is printed and rolls back a job it cancels) the work joins it.
void ImpressaoInteira(const std::function<void()>& impressao);

// Number and date texts of the layouts (the workstation's separators: decimal ",", thousands ".").
QString FormataPeso(double valor);        // ",0.000"
QString FormataQuantidade(double valor);  // ",0.00"
QString FormataVias(double valor);        // "00"
QString FormataHora(const QTime& hora);   // the long time format, "hh:mm:ss"

// The screen's typed text when it is not empty (trimmed or as typed, as the rule says), else the
// row's value.
QString DigitadoOu(const QString& digitado, const QString& valorLinha, bool aparado);

// A column of the current row of a screen query as text ("" for null).
QString Texto(hostapi::ConsultaTela& consulta, const char* coluna);
double Numero(hostapi::ConsultaTela& consulta, const char* coluna);
QDate Data(hostapi::ConsultaTela& consulta, const char* coluna);

} // namespace certificados
KW_NS_END
