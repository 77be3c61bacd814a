/*
 * Applies bank 104's rules to a nosso número of 17 digits. The free field holds the payee code,
 * those digits in a changed order and a check digit of its own, separate from the one printed
 * after the nosso número. The printed document kind follows the title's EspecieDocumento.
 */
#include "bankslips/banks/TkwBanco104.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco104::GetNomeBanco() const { return QStringLiteral("Caixa Econ. Federal"); }

namespace {

QString especie(TEspecieDocumento kind) {
    using E = TEspecieDocumento;
    // A kind without a case here gives an empty text, so the slip shows no kind for it.
    switch (kind) {
    case E::edApoliceSeguro: return QStringLiteral("AP");
    case E::edCheque: return QStringLiteral("CH");
    case E::edDuplicataMercantil: return QStringLiteral("DM");
    case E::edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case E::edDuplicataRural: return QStringLiteral("DR");
    case E::edDuplicataServico: return QStringLiteral("DS");
    case E::edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case E::edFatura: return QStringLiteral("FAT");
    case E::edLetraCambio: return QStringLiteral("LC");
    case E::edMensalidadeEscolar: return QStringLiteral("ME");
    case E::edNotaCreditoComercial: return QStringLiteral("NCC");
    case E::edNotaCreditoExportacao: return QStringLiteral("NCE");
    case E::edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case E::edNotaCreditoRural: return QStringLiteral("NCR");
    case E::edNotaDebito: return QStringLiteral("ND");
    case E::edNotaPromissoria: return QStringLiteral("NP");
    case E::edNotaPromissoriaRural: return QStringLiteral("NPR");
    case E::edNotaSeguro: return QStringLiteral("NS");
    case E::edParcelaConsorcio: return QStringLiteral("PC");
    case E::edRecibo: return QStringLiteral("RC");
    case E::edTriplicataMercantil: return QStringLiteral("TM");
    case E::edTriplicataServico: return QStringLiteral("TS");
    default: return QString();
    }
}

// The payee code: seven digits, or six and the code's digit.
QString codigoCedente(const Entradas& e) {
    // Both forms give seven characters: code "123456" with digit "7" becomes "1234567". The free
    // field relies on that width.
    return e.cedente.Cedente7posicoes ? fit(e.Ced(), 7) : fit(e.Ced(), 6) + fit(e.DCC(), 1);
}

}  // namespace

QString TkwBanco104::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    return digit(Modulo11(fit(ATitulo.NossoNumero, 17), 9));
}

QString TkwBanco104::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // The nosso número's 17 digits are spread as characters 3-5, 1, 6-8, 2 and 9-17.
    const QString n = fit(e.NN(), 17);
    // For "14000000123456789" the pieces are "000", "1", "000", "4" and "123456789", joined as
    // "00010004123456789".
    const QString c = codigoCedente(e) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
    // The digit covers the 7 + 17 = 24 characters before it and completes the 25 of the free
    // field.
    return c + digit(Modulo11(c, 9));
}

void TkwBanco104::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    // DCC is printed for both widths, though the free field leaves it out when the payee code has
    // seven positions.
    campos.AAgenciaCodigoCedente =
        fit(e.Ag(), 4) + u'/' + fit(e.Ced(), e.cedente.Cedente7posicoes ? 7 : 6) + u'-' + e.DCC();
    campos.ANossoNumero = fit(e.NN(), 17) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    // Left-aligned with blank fill, so "1" is printed as "1" and a blank, not as "01".
    campos.ACarteira = fitLeft(e.Cart(), 2);
    campos.AEspecieDocumento = especie(ATitulo.EspecieDocumento);
    campos.AUsoBanco = e.Uso().trimmed();
}

}  // namespace boleto
KW_NS_END
