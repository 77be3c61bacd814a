#pragma once
// The host's certificate screens as the certificate printers see them, shared by the host and the
// library across the library boundary: pure interfaces outside the copies' inline namespaces, so
// the host's screen object and the library's calls meet in one vtable. The host owns the screens;
// a print export receives the address of the host's variable that holds one and reads the screen
// through it at each access.
//
// Nothing here belongs to one copy of the code: only Qt's value types cross the boundary.
#include "platform/report/RDprint.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace hostapi {

// Ends a print export without any message (the printer has shown its own): the host catches it
// and shows nothing.
class AbortSilencioso : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A screen address that is null, holds no screen or holds one that is gone.
class TelaInvalida : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One of the screen's queries as the printers move, read, close, rewrite and open it. At the end
// (Eof) the fields are those of the last row.
class ConsultaTela {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Close() = 0;
    virtual void Open() = 0;
    // The column of the current row (a null QVariant for SQL null; dates as QDate or QDateTime);
    // names compared without regard to case; raises "Field 'NAME' not found".
    virtual QVariant FieldByName(const QString& name) const = 0;
    // The query's SQL text. Replacing it closes the query; the new text stays on the screen's
    // query until it is replaced again.
    virtual QString SQL() const = 0;
    virtual void SetSQL(const QString& text) = 0;

protected:
    ~ConsultaTela() = default;
};

// A screen the host made; it carries a mark while it lives, so that a stale address is told from
// a live one before anything of it is called.
class TelaHost {
public:
    bool viva() const noexcept { return marca_ == kViva; }

protected:
    TelaHost() noexcept = default;
    TelaHost(const TelaHost&) = delete;
    TelaHost& operator=(const TelaHost&) = delete;
    ~TelaHost() { marca_ = 0; }

private:
    static constexpr std::uint64_t kViva = 0x54656c6156697661ull;
    volatile std::uint64_t marca_ = kViva;
};

// Edits and memos of TF_CertificadoInspecao that the printers read, by component name.
enum class Edicao {
    edSerie, edGrau1, edGrau2, edit_notas, edit_consignatario, edit_destino, EdtSIF, edit_embarcador,
    edit_remetente, Memo1, edObsGeral, DBMemo1,
    // the tab "Desdobramento de Transferência"
    edtEmbarcador, edtRemetente, edtEstabelecimentoOrigem, edtMarca, edtPontoEmbarque,
};
enum class Caixa { CheckBox1, CheckBox2 };
enum class Consulta { Q_Relatorio, Q_Empresa, Q_Pedidos, Q_Verifica_Imprime_Dados, Q_SIF };

// The screen's private fields that the host, the printers and the screen's own methods share.
struct CamposCertificado {
    std::int32_t DeslocamentoColuna = 0;
    bool Diversos = false;
    bool DiversosCalculado = false;
    QString ConsignatarioAnterior;
    QString ConsignatarioAtual;
    QString DestinoAnterior;
    QString DestinoAtual;
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    QString UltimoConsignatario;
    QString UltimoDestino;
    double QuantidadeAcumulada = 0;
    double PesoAcumulado = 0;
    std::int32_t NumeroDocumento = 0;
    std::int32_t QuantidadePedidos = 0;
    bool LayoutAlternativo = false;
};

// The certificate screen "Certificado de Inspeção".
class TF_CertificadoInspecao : public TelaHost {
public:
    // An edit's or memo's text as typed.
    virtual QString Texto(Edicao edicao) const = 0;
    virtual bool Marcada(Caixa caixa) const = 0;
    // AdrockRadioGroup1: 0 "Guia de Trânsito", 1 "Certificado Sanitário", 2 "Certificado Adicional".
    virtual int AdrockRadioGroup1() const = 0;
    // edVias (numeric edit, 0 decimals) as GetValue reads it.
    virtual double edVias() const = 0;
    // edit_data_emissao; an invalid date when none is entered.
    virtual QDate edit_data_emissao() const = 0;
    // AdrockDateTimeEdit3 "Hora Lacre"; midnight (or invalid) is no time.
    virtual QTime AdrockDateTimeEdit3() const = 0;
    // Orders selected in DBGrid2: their number, and the SEQUENCIAL_PEDIDO of each, in the grid's order.
    virtual int DBGrid2Selecionados() const = 0;
    virtual QList<int> DBGrid2PedidosSelecionados() const = 0;
    virtual ConsultaTela& Q(Consulta consulta) = 0;
    virtual RDprint& RDprint1() = 0;
    virtual RDprint& RDprint2() = 0;
    virtual CamposCertificado& Campos() = 0;

protected:
    ~TF_CertificadoInspecao() = default;
};

// Edits and the memo of the loose-certificate screen.
enum class EdicaoAvulsa {
    Memo1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15,
};

// The loose-certificate screen: a certificate or guide without orders.
class TF_CertificadoInspecaoAvulsa : public TelaHost {
public:
    virtual QString Texto(EdicaoAvulsa edicao) const = 0;
    // Q_Certificado_Avulsa: DESCRICAO, PESO, VOLUME, NATUREZA.
    virtual ConsultaTela& Q_Certificado_Avulsa() = 0;
    // Q_Empresa: DESCRICAO_CIDADE.
    virtual ConsultaTela& Q_Empresa() = 0;
    virtual RDprint& RDprint1() = 0;

protected:
    ~TF_CertificadoInspecaoAvulsa() = default;
};

// The screen held by the host's variable at `endereco`; raises TelaInvalida for a null address,
// an empty variable or a screen that is gone.
template <class Tela>
Tela& telaNoEndereco(void* endereco, const char* classe)
{
    if (!endereco)
        throw TelaInvalida(std::string("No screen address: the print export needs the address of the host's ") + classe + " variable.");
    Tela* tela = *static_cast<Tela**>(endereco);
    if (!tela)
        throw TelaInvalida(std::string("The host's ") + classe + " variable holds no screen.");
    if (!tela->viva())
        throw TelaInvalida(std::string("The host's ") + classe + " variable holds a screen that no longer exists.");
    return *tela;
}

} // namespace hostapi
