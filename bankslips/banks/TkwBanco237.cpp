/*
 * Builds the nosso número digit, the barcode free field and the printed slip for bank 237,
 * including titles issued through a correspondent bank. The correspondent code in e.Corr() picks
 * the layout in each of the three methods, so a change to one correspondent has to be checked in
 * all of them. The slip takes its digit from CalcularDigitoNossoNumero, and the two helpers keep
 * the correspondent 422 layout the same wherever it is written.
 */
#include "bankslips/banks/TkwBanco237.h"

#include "bankslips/CheckDigits.h"
#include "bankslips/Clock.h"
#include "bankslips/banks/RuleFields.h"

KW_NS_BEGIN
namespace boleto {

using namespace regras;

QString TkwBanco237::GetNomeBanco() const { return QStringLiteral("BRADESCO S.A."); }

namespace {

// Correspondent bank 422 writes the current year's last two digits and a Safra digit of NN:8.
QString anoCorrente() { return QString::number(Hoje().year() % 100).rightJustified(2, u'0'); }
QString digitoSafra(const QString& nn) { return digit(Modulo11Safra(fit(nn, 8), 9)); }

}  // namespace

QString TkwBanco237::CalcularDigitoNossoNumero(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    QString s;
    // Each branch feeds 13 characters to the check digit: 2+2+9 for 320, 2+2+8+1 for 422 and 2+11
    // otherwise.
    if (e.Corr() == u"320")
        s = fit(e.Cart(), 2) + fit(e.conta.CodigoAgenciaCorrespondente, 2) + fit(e.NN(), 9);
    else if (e.Corr() == u"422")
        s = fit(e.Cart(), 2) + anoCorrente() + fit(e.NN(), 8) + digitoSafra(e.NN());
    else
        s = fit(e.Cart(), 2) + fit(e.NN(), 11);
    return digitoBase7ComP(s);
}

QString TkwBanco237::GetCampoLivreCodigoBarra(const TkwTitulo& ATitulo) const {
    const Entradas e(ATitulo);
    // Correspondents 229 and 707 put the payee code where the other titles carry the account.
    if (e.Corr() == u"229" || e.Corr() == u"707") return campoLivreAgenciaCarteira(e, e.Ced());
    // The widths 4+2+2+8+1+7+1 add up to the 25 positions of the free field.
    if (e.Corr() == u"422")
        return fit(e.Ag(), 4) + fit(e.Cart(), 2) + anoCorrente() + fit(e.NN(), 8) + digitoSafra(e.NN()) +
               fit(e.Conta(), 7) + u'0';
    return campoLivreAgenciaCarteira(e, e.Conta());
}

void TkwBanco237::FormatarBoleto(const TkwTitulo& ATitulo, CamposBoleto& campos) const {
    const Entradas e(ATitulo);
    const QString dv = CalcularDigitoNossoNumero(ATitulo);
    campos.AAgenciaCodigoCedente = fit(e.Ag(), 4) + u'-' + e.DAg() + u'/' + cedenteLargura7(e.Ced()) + u'-' + e.DCC();
    campos.AEspecieDocumento = QStringLiteral("DM");
    // The standard rule counts only without a correspondent; it prints the carteira at three and
    // splits off the first four characters of the number.
    if (e.Corr().isEmpty() && e.conta.NossoNumeroRegraPadrao == 1) {
        campos.ANossoNumero = fit(e.Cart(), 3) + u'/' + fit(e.NN().left(4), 4) + u'/' + fit(e.NN(), 7) + u'-' + dv;
        campos.ACarteira = fit(e.Cart(), 3);
        usoLargura7(e, campos);
    } else if (e.Corr() == u"422") {
        campos.ANossoNumero = fit(e.Cart(), 2) + u'/' + fit(anoCorrente(), 2) + fit(e.NN(), 8) + digitoSafra(e.NN()) +
                              u'-' + dv;
        campos.ACarteira = fit(e.Cart(), 2);
        // A blank bank-use text becomes CIP130 for this correspondent.
        campos.AUsoBanco = e.Uso().trimmed().isEmpty() ? QStringLiteral("CIP130") : e.Uso().trimmed();
    } else {
        campos.ANossoNumero = fit(e.Cart(), 2) + u'/' + fit(e.NN(), 11) + u'-' + dv;
        campos.ACarteira = fit(e.Cart(), 2);
        campos.AUsoBanco = e.Uso();
    }
}

}  // namespace boleto
KW_NS_END
