/*
 * Stores a bank as a normalised code, computes the code's check digit here and asks the registered
 * bank class for the name on each call.
 */
#include "bankslips/TkwBanco.h"

#include "bankslips/BancoRegistry.h"
#include "bankslips/CheckDigits.h"

KW_NS_BEGIN
namespace boleto {

void TkwBanco::SetCodigo(const QString& value) {
    const QString code = CodigoTresDigitos(value);
    // Blank input is padded to "000" too, so it also becomes empty.
    codigo_ = code == u"000" ? QString() : code;
}

QString TkwBanco::Digito() const {
    return codigo_.isEmpty() ? QString() : QString::number(Modulo11(codigo_, 9));
}

QString TkwBanco::Nome() const {
    return ChamarBanco(codigo_, "O banco %s não está disponível",
                       [](const TkwBancoBase& banco) { return banco.GetNomeBanco(); });
}

}  // namespace boleto
KW_NS_END
