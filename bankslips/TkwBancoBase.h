#pragma once
#include "platform/common/Namespace.h"

#include <QString>
#include <QStringList>

#include <utility>

KW_NS_BEGIN
namespace boleto {

class TkwTitulo;
struct TkwCobranca;

// The printed forms of five slip fields; a bank leaves a field it does not set as the caller put it.
struct CamposBoleto {
    QString AAgenciaCodigoCedente;
    QString ANossoNumero;
    QString ACarteira;
    QString AEspecieDocumento;
    QString AUsoBanco;
};

// What a bank does with collection files when its class has no file formats of its own.
enum class ArquivosBanco {
    Recusados,             // both operations raise the set's refusal messages
    RecusadosComoRemessa,  // the same, but the return refusal speaks of the remittance file
    Nenhum,                // no file support: both answer false and touch nothing
};

// Everything that differs from bank to bank. One subclass per bank (TkwBanco001 ... TkwBanco756),
// registered under "TkwBanco" + its three-digit code (BancoRegistry) and reached only through that
// name. A bank object holds no state: a fresh instance serves each call.
class TkwBancoBase {
public:
    explicit TkwBancoBase(QString codigo, ArquivosBanco arquivos = ArquivosBanco::Recusados)
        : codigo_(std::move(codigo)), arquivos_(arquivos) {}
    virtual ~TkwBancoBase() = default;

    // The three-digit code the class serves, and its registered name.
    const QString& Codigo() const { return codigo_; }
    QString NomeClasse() const { return QStringLiteral("TkwBanco") + codigo_; }

    virtual QString GetNomeBanco() const = 0;
    // The nosso número's check digit (two digits for bank 021).
    virtual QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const = 0;
    // The free field: positions 20 to 44 of the bar code.
    virtual QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const = 0;
    virtual void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const = 0;

    // Collection files, as the class's ArquivosBanco says; the collection-file code overrides both
    // in subclasses of the banks whose formats it knows (104, 341, 653) and registers them under
    // the same class names. True: the bank appended the file's lines to Remessa / read Retorno.
    virtual bool GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const;
    virtual bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const;

private:
    // Raises a refusal message ("... para o banco %s - %s") with the code and the bank's name.
    [[noreturn]] void recusarArquivo(const char* mensagem) const;

    QString codigo_;
    ArquivosBanco arquivos_;
};

// Declares, inside a bank class, the four rule operations it overrides.
#define KW_REGRAS_BANCO                                                                       \
    QString GetNomeBanco() const override;                                                    \
    QString CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const override;               \
    QString GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const override;                \
    void FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const override;

}  // namespace boleto
KW_NS_END
