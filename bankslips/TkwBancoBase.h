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

// Everything that differs from bank to bank. One subclass per bank (TkwBanco001 ... TkwBanco756),
// registered under "TkwBanco" + its three-digit code (BancoRegistry) and reached only through that
// name. A bank object holds no state: a fresh instance serves each call.
class TkwBancoBase {
public:
    explicit TkwBancoBase(QString codigo) : codigo_(std::move(codigo)) {}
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

    // Collection files. By default a bank refuses them with the set's message; banks without file
    // support answer false and touch nothing; the collection-file code overrides both in the
    // subclasses of the banks whose formats it knows (104, 341, 653) and registers them under the
    // same class names. True: the bank appended the file's lines to Remessa / read Retorno.
    virtual bool GerarRemessa(TkwCobranca& ACobranca, QStringList& Remessa) const;
    virtual bool LerRetorno(TkwCobranca& ACobranca, const QStringList& Retorno) const;

protected:
    // Raises a refusal message ("... para o banco %s - %s") with the code and the bank's name.
    [[noreturn]] void recusarArquivo(const char* mensagem) const;

private:
    QString codigo_;
};

// A bank without collection files: both file operations answer false.
class TkwBancoSemArquivos : public TkwBancoBase {
public:
    using TkwBancoBase::TkwBancoBase;
    bool GerarRemessa(TkwCobranca&, QStringList&) const override { return false; }
    bool LerRetorno(TkwCobranca&, const QStringList&) const override { return false; }
};

}  // namespace boleto
KW_NS_END
