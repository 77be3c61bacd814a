// The fill routines: a title's data copied into the layout of its bank. The four layouts share
// almost every rule, so one routine fills them all and asks the layout's model where they differ.
#include "bankslips/layout/TBoleto.h"

#include "bankslips/BancoRegistry.h"
#include "bankslips/BoletoError.h"
#include "bankslips/Clock.h"
#include "bankslips/FieldFormat.h"
#include "bankslips/TkwTitulo.h"

#include <QLocale>

#include <algorithm>

KW_NS_BEGIN
namespace boleto {

namespace {

// Element fonts are set in pixels at 96 to the inch, while the rules below give points at 72 to
// the inch: 15 points are 20 pixels.
constexpr double kPixelsPorPonto = 96.0 / 72.0;

// The same field has one element per section, told apart by this ending: txtNossoNumero is the
// Recibo's, txtNossoNumero3 the Compensacao's. A few elements break the pattern and are named in
// full where they are filled.
QString sufixo(Secao s)
{
    switch (s) {
    case Secao::Entrega: return QStringLiteral("Entrega");
    case Secao::Recibo: return {};
    case Secao::Registro: return QStringLiteral("2");
    case Secao::Compensacao: return QStringLiteral("3");
    }
    return {};
}

// An unset date prints as 30/12/1899, so callers that want it left out have to test dataZero
// first.
QString data(const QDateTime& d)
{
    return (d.isValid() ? d.date() : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy"));
}

bool dataZero(const QDateTime& d) { return !d.isValid(); }

// Rounds to whole cents before formatting with Brazilian separators: 1234.56 gives "1.234,56".
QString valor(Currency v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(v.roundedCents()) / 100.0, 'f', 2);
}

QString valorMoeda(Currency v) { return QStringLiteral("R$ ") + valor(v); }

// The nosso número is a whole number other than 0; anything else would print a slip no bank
// accepts, so it is refused with the message the payee's staff knows.
void conferirNossoNumero(const QString& nossoNumero)
{
    // The trimmed copy serves the checks only; the message quotes the text as it was given.
    const QString t = nossoNumero.trimmed();
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    const bool numero = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    // Compares characters instead of converting to a number, so the length of the text does not
    // matter: "000" is refused, "0012" passes.
    const bool zero = numero && std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0'; });
    if (!numero || zero)
        throw BoletoError(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
}

// What the header does with the bank's logo and name label in a section.
struct RegraLogo {
    QString logo;              // the logo's bank word; "-" none; empty the section's unnamed logo
    enum { Esvaziar, Manter, Tamanho } rotulo = Esvaziar;
    double pontos = 0;         // Tamanho: the name label's size in points
    bool frente = false;       // the logo is brought in front of the section's other elements
};

// Logo and label rule by bank code for the layouts that are neither SemRegistro, Caixa nor
// Banestes. A rule that names only a logo empties the bank-name label, because Esvaziar is the
// default. A bank without an entry gets no logo and its name at 10 points.
RegraLogo regraPadrao(const QString& banco, Secao s)
{
    const bool entrega = s == Secao::Entrega;
    using R = RegraLogo;
    // The delivery section shows the name at 15 points; the other sections show the logo and no
    // name.
    if (banco == u"033")
        return entrega ? R{QStringLiteral("-"), R::Tamanho, 15} : R{QStringLiteral("Santander")};
    if (banco == u"246") return R{QStringLiteral("ABC")};
    if (banco == u"212") return R{QStringLiteral("Original"), R::Esvaziar, 0, entrega};
    if (banco == u"399") return R{QString(), R::Manter};
    if (banco == u"356") return R{QStringLiteral("Real"), R::Manter};
    if (banco == u"748") return R{QStringLiteral("Sicredi"), R::Esvaziar, 0, true};
    if (banco == u"341") return R{QStringLiteral("Itau")};
    if (banco == u"653") return R{QStringLiteral("Voiter")};
    if (banco == u"756") return R{QStringLiteral("Sicoob"), R::Esvaziar, 0, true};
    // With "-" and Esvaziar together, the delivery section shows neither logo nor name; frente
    // then has no effect, as no logo is brought up.
    if (banco == u"707") return R{entrega ? QStringLiteral("-") : QStringLiteral("Daycoval"), R::Esvaziar, 0, true};
    if (banco == u"224") return R{entrega ? QStringLiteral("-") : QStringLiteral("Fibra"), R::Esvaziar, 0, true};
    if (banco == u"643") return R{QStringLiteral("Pine"), R::Esvaziar, 0, true};
    if (banco == u"329") return R{QStringLiteral("QI"), R::Esvaziar, 0, true};
    if (banco == u"604") return R{QStringLiteral("Industrial"), R::Esvaziar, 0, true};
    if (banco == u"457") return R{QStringLiteral("UY3"), R::Esvaziar, 0, true};
    if (banco == u"004") return R{QStringLiteral("-"), R::Tamanho, 8};
    return R{QStringLiteral("-"), R::Tamanho, 10};
}

// The rule here does not depend on the section. Only banks 399 and 356 get a logo; for the others
// the name label stands in for it, at a size that depends on the bank.
RegraLogo regraSemRegistro(const QString& banco)
{
    using R = RegraLogo;
    if (banco == u"399") return R{QString(), R::Manter};
    if (banco == u"356") return R{QStringLiteral("Real"), R::Manter};
    if (banco == u"033") return R{QStringLiteral("-"), R::Tamanho, 15};
    if (banco == u"004") return R{QStringLiteral("-"), R::Tamanho, 8};
    return R{QStringLiteral("-"), R::Tamanho, 10};
}

// Fills one layout from one title. executar first works out the texts that the sections share and
// keeps them in the members, then calls preencherSecao for each section in use, and last sets the
// digitable line and the bars. It holds references to the title, its account and the layout, so it
// must not outlive them; Montar uses it as a temporary for a single run.
class Preenchimento {
public:
    Preenchimento(TkwTitulo& titulo, TBoletoLayout& layout)
        : t(titulo), l(layout), m(layout.modelo()), conta(titulo.Cedente.ContaBancaria),
          banco(conta.Banco.Codigo()), corresp(conta.BancoCorrespondente)
    {
    }

    void executar()
    {
        // Marks an unregistered title of bank 399 on the SemRegistro layout. It is set before
        // anything else because the nosso número below and several fields of each section depend
        // on it.
        semRegistro399 = m == Modelo::SemRegistro && banco == u"399" && t.CobrancaRegistrada == 0;
        // 1-4: the slip texts.
        agenciaCodigo = (banco == u"399" && (m == Modelo::Padrao || m == Modelo::SemRegistro))
                            ? t.Cedente.CodigoCedente
                            : conta.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
        // Checked before the first write to the layout, so a refused number leaves the layout as
        // it was.
        conferirNossoNumero(t.NossoNumero);
        // Starts from the title's own text; where the account asks for it, a hyphen and the check
        // digit follow, so "123" with digit 4 prints as "123-4".
        nossoNumero = t.NossoNumero;
        if (!semRegistro399 && conta.ImprimirDigitoBoleto == 1)
            nossoNumero += u'-' + t.CalcularDigitoNossoNumero();
        carteira = t.Carteira;
        cip = conta.CIP;
        // Has to follow the assignments above, since the bank's rules receive these texts and may
        // replace them, and has to precede the sections, which print the result. The CIP is not
        // handed over.
        formatarPeloBanco();
        // 5-8: the instruction lines.
        montarInstrucoes();
        // 9: the report's title.
        l.ReportTitle = m == Modelo::SemRegistro
                            ? QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + conta.Banco.Nome() +
                                  QStringLiteral(" - Sacado: ") + t.Sacado.Nome
                            : QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + conta.Banco.Nome() +
                                  QStringLiteral(" - Sacado: ") + t.Sacado.Nome;
        // 10-13: the sections.
        const bool entrega = t.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
        const bool registro = t.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
        // Both switches are set on every run, on or off, so a layout filled before does not keep a
        // section the new title does not ask for. The Recibo and Compensacao sections are filled
        // in any case.
        l.setSecaoAtiva(Secao::Entrega, entrega);
        l.setSecaoAtiva(Secao::Registro, registro);
        if (entrega)
            preencherSecao(Secao::Entrega);
        preencherSecao(Secao::Recibo);
        if (registro)
            preencherSecao(Secao::Registro);
        preencherSecao(Secao::Compensacao);
        const TkwCobCodBar codigo = t.CodigoBarra();
        texto(QStringLiteral("txtLinhaDigitavel3"), codigo.LinhaDigitavel());
        if (Elemento* barras = l.elemento(QStringLiteral("imgCodigoBarras3"))) {
            barras->barras = codigo.PadraoBarras();
            // PadraoBarras can answer with the word "Erro" in place of a bar pattern; it is
            // emptied so that the word is not taken for bars.
            if (barras->barras == u"Erro")
                barras->barras.clear();
        }
    }

private:
    void formatarPeloBanco()
    {
        // A bank without a class, or without slip rules, leaves the texts as they are.
        const std::unique_ptr<TkwBancoBase> regras =
            BancoRegistry::Criar(QStringLiteral("TkwBanco") + FormatarCampo(banco, 3, false, u'0'));
        // Bank "33" is looked up as "TkwBanco033", the code being padded to three digits. Without
        // a class, especie and usoBanco stay empty, as nothing else sets them.
        if (!regras)
            return;
        // The rules work on the fields of campos, and the members take the results only after
        // FormatarBoleto returns. The order of the initialisers has to match the order of the
        // fields in CamposBoleto.
        CamposBoleto campos{agenciaCodigo, nossoNumero, carteira, especie, usoBanco};
        regras->FormatarBoleto(t, campos);
        agenciaCodigo = campos.AAgenciaCodigoCedente;
        nossoNumero = campos.ANossoNumero;
        carteira = campos.ACarteira;
        especie = campos.AEspecieDocumento;
        usoBanco = campos.AUsoBanco;
    }

    QStringList linhasPadrao() const
    {
        QStringList linhas;
        // The standard lines appear only when the title asks for them with the value 1; otherwise
        // the slip carries just the title's own instructions and what montarInstrucoes adds.
        if (t.GeraObsevacaoPadraoVariaveis != 1)
            return linhas;
        if (!dataZero(t.DataProtesto))
            linhas << QStringLiteral("Protestar em ") + data(t.DataProtesto);
        // A rebate without a date of its own is valid until the due date, so this line always
        // names a day. The discount and interest lines below drop the date phrase instead.
        if (t.ValorAbatimento.raw != 0)
            linhas << QStringLiteral("Conceder abatimento de ") + valorMoeda(t.ValorAbatimento) +
                          QStringLiteral(" para pagamento até ") +
                          data(dataZero(t.DataAbatimento) ? t.DataVencimento : t.DataAbatimento);
        if (t.ValorDesconto.raw != 0)
            linhas << QStringLiteral("Conceder desconto de ") + valorMoeda(t.ValorDesconto) +
                          (dataZero(t.DataDesconto) ? QString() : QStringLiteral(" para pagamento até ") + data(t.DataDesconto));
        if (t.ValorMoraJuros.raw != 0)
            linhas << QStringLiteral("Cobrar juros de ") + valorMoeda(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso") +
                          (dataZero(t.DataMoraJuros) ? QString()
                                                     : QStringLiteral(" para pagamento a partir de ") + data(t.DataMoraJuros));
        return linhas;
    }

    void montarInstrucoes()
    {
        // On the Padrao layout bank 329 prints the title's own instructions ahead of the standard
        // lines; in the other cases they come after them. The two tests of this flag make sure
        // they are added once.
        const bool ordem329 = m == Modelo::Padrao && banco == u"329";
        if (ordem329)
            instrucoes << t.Instrucoes;
        instrucoes << linhasPadrao();
        if (!ordem329)
            instrucoes << t.Instrucoes;
        // The lines below belong to correspondent bank 320 alone, and the Banestes layout does not
        // take them.
        if (corresp != u"320" || m == Modelo::Banestes)
            return;
        const TkwEndereco& e = t.Cedente.Endereco;
        // The SemRegistro layout leaves out the notice of fiduciary assignment but still gets the
        // payee's name, CNPJ and address.
        if (m != Modelo::SemRegistro)
            instrucoes << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t.Cedente.RazaoSocial;
        instrucoes << t.Cedente.RazaoSocial + QStringLiteral(" CNPJ: ") + t.Cedente.NumeroCPFCGC;
        instrucoes << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP.text() + u' ' + e.Bairro + u' ' +
                          e.Cidade + u' ' + e.Estado.text();
    }

    // Gives null when the layout has no such element; callers have to test the result before using
    // it.
    Elemento* el(const QString& base, Secao s) { return l.elemento(base + sufixo(s)); }
    void texto(const QString& nome, const QString& valor)
    {
        // A name the layout lacks is passed over without a message. That lets one routine serve
        // four layouts with different elements, but it also means a misspelt name goes unnoticed.
        if (Elemento* e = l.elemento(nome))
            e->texto = valor;
    }
    void campo(const QString& base, Secao s, const QString& valor) { texto(base + sufixo(s), valor); }
    void esvaziar(const QString& base, Secao s) { campo(base, s, QString()); }
    void mostrar(const QString& nome, bool visivel)
    {
        if (Elemento* e = l.elemento(nome))
            e->visivel = visivel;
    }

    // --- header -------------------------------------------------------------------------------

    // The logo named by a bank word in a section (names vary by section and case), or the
    // section's unnamed logo for an empty word.
    Elemento* logoDe(const QString& palavra, Secao s)
    {
        QStringList nomes;
        const QString base = QStringLiteral("imgNomeBanco");
        switch (s) {
        // For the word "Itau" the candidates are imgNomeBancoEntregaItau, imgNomeBancoItau or
        // imgNomeBancoItau1, imgNomeBancoItau2 and imgNomeBancoItau3, by section.
        case Secao::Entrega: nomes << base + QStringLiteral("Entrega") + palavra; break;
        case Secao::Recibo: nomes << base + palavra << base + palavra + u'1'; break;
        case Secao::Registro: nomes << base + palavra + u'2'; break;
        case Secao::Compensacao: nomes << base + palavra + u'3' << base + QStringLiteral("03"); break;
        }
        // imgNomeBanco03 is a second spelling of the unnamed logo, so it is dropped from the
        // candidates when a bank word is given; otherwise a missing logo would be replaced by the
        // unnamed one.
        if (!palavra.isEmpty() && s == Secao::Compensacao)
            nomes.removeLast();
        // The section is compared as well as the name, and the first match in the layout's element
        // order wins.
        for (Elemento& e : l.elementos())
            if (e.secao == s && e.tipo == TipoElemento::Imagem && nomes.contains(e.nome, Qt::CaseInsensitive))
                return &e;
        return nullptr;
    }

    void mostrarLogo(Elemento* logo, bool frente)
    {
        // A layout without the wanted logo is accepted: the section then stays without one.
        if (!logo)
            return;
        logo->visivel = true;
        // The picture is requested for the bank's name at the size of the element that will hold
        // it.
        logo->figura = logotipo(conta.Banco.Nome(), logo->geometria.size());
        if (frente)
            l.trazerParaFrente(*logo);
    }

    void cabecalho(Secao s)
    {
        const QString nomeBanco = conta.Banco.Nome();
        Elemento* rotulo = el(QStringLiteral("txtNomeBanco"), s);
        // The name goes in first because the rules below may keep it, resize it or empty it, and
        // the caption of the payment place reads what remains.
        if (rotulo)
            rotulo->texto = nomeBanco;
        std::vector<Elemento*> logos;
        for (Elemento& e : l.elementos())
            if (e.secao == s && e.tipo == TipoElemento::Imagem && e.nome != u"imgCodigoBarras3") {
                // Every logo of the section is hidden first and at most one is shown again, so a
                // logo from an earlier fill does not remain. The bar code is an image too and has
                // to be left out of this.
                e.visivel = false;
                logos.push_back(&e);
            }
        if (m == Modelo::Caixa || m == Modelo::Banestes) {
            // One logo per section, the bank's own.
            if (!logos.empty())
                mostrarLogo(logos.front(), false);
            // The Caixa layout drops the bank's name in every section; Banestes keeps it beside
            // the logo.
            if (rotulo && m == Modelo::Caixa) {
                if (s != Secao::Entrega)
                    rotulo->fonte = 15 * kPixelsPorPonto;
                rotulo->texto.clear();
            }
        } else {
            const RegraLogo regra = m == Modelo::SemRegistro ? regraSemRegistro(banco) : regraPadrao(banco, s);
            // "-" means no logo, while an empty word still asks logoDe for the section's unnamed
            // one.
            if (regra.logo != u"-")
                mostrarLogo(logoDe(regra.logo, s), regra.frente);
            if (rotulo) {
                if (regra.rotulo == RegraLogo::Esvaziar)
                    rotulo->texto.clear();
                else if (regra.rotulo == RegraLogo::Tamanho)
                    rotulo->fonte = regra.pontos * kPixelsPorPonto;
                if (m == Modelo::SemRegistro && banco == u"748")
                    rotulo->negrito = true;
            }
        }
        campo(QStringLiteral("txtCodigoBanco"), s, codigoBanco());
        // Uses the label as the rules above left it, so moving this line up would change the
        // caption for banks whose name is emptied.
        if (m != Modelo::Banestes)
            campo(QStringLiteral("lblLocalPagamento"), s, tituloLocalPagamento(rotulo ? rotulo->texto : QString()));
        if (Elemento* local = el(QStringLiteral("txtLocalPagamento"), s)) {
            // Bank 409 keeps the case of the payment place as typed, except on the Caixa and
            // Banestes layouts; elsewhere it is printed in capitals.
            local->texto = (banco == u"409" && m != Modelo::Caixa && m != Modelo::Banestes) ? t.LocalPagamento
                                                                                           : t.LocalPagamento.toUpper();
            // On these two layouts the text is set at 8 points, or 7 for bank 001 on Padrao. The
            // delivery section keeps the size the layout gave it.
            if (s != Secao::Entrega && (m == Modelo::Padrao || m == Modelo::Banestes))
                local->fonte = (banco == u"001" && m == Modelo::Padrao ? 7 : 8) * kPixelsPorPonto;
        }
    }

    QString codigoBanco() const
    {
        // On these two layouts some banks print a fixed code, and bank 237 prints one that depends
        // on the correspondent. A 237 slip without such a correspondent falls through to code and
        // digit below.
        if (m == Modelo::Padrao || m == Modelo::SemRegistro) {
            if (banco == u"237" && corresp == u"229") return QStringLiteral("237-2");
            if (banco == u"237" && corresp == u"707") return QStringLiteral("237-4");
            if (banco == u"748") return QStringLiteral("748-X");
            if (banco == u"329") return QStringLiteral("329-8");
        }
        return banco + u'-' + conta.Banco.Digito();
    }

    QString tituloLocalPagamento(const QString& rotuloBanco) const
    {
        // The order of the tests matters: the Caixa layout gets the short caption whatever the
        // bank, and the wording with the bank's name is left for those not matched before.
        const QString simples = QStringLiteral("Local de Pagamento");
        if (m == Modelo::Caixa) return simples;
        if (banco == u"341") return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        if (banco == u"399") return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        if (banco == u"409") return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        if (banco == u"001" || banco == u"329") return simples;
        if (banco == u"237" && (corresp == u"229" || corresp == u"707")) return simples;
        return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + rotuloBanco + u')';
    }

    // --- fields -------------------------------------------------------------------------------

    QString nomeCedente(Secao s) const
    {
        const QString nome = t.Cedente.Nome.toUpper();
        const QString cnpj = QStringLiteral("      CNPJ: ") + t.Cedente.NumeroCPFCGC;
        const bool temCnpj = !t.Cedente.NumeroCPFCGC.isEmpty();
        // The first match decides: Banestes prints the bare name outside the Registro section, and
        // correspondent 707 adds its bank's name even in the delivery section. The CNPJ is added
        // only outside that section, when there is one, for the SemRegistro layout or
        // correspondent 637.
        if (m == Modelo::Banestes && s != Secao::Registro)
            return nome;
        if (corresp == u"707")
            return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (s == Secao::Entrega || !temCnpj)
            return nome;
        if (m == Modelo::SemRegistro || corresp == u"637")
            return nome + cnpj;
        return nome;
    }

    void posicionarCedente(Secao s)
    {
        // These cases keep the positions designed into the layout.
        if (m == Modelo::SemRegistro || s == Secao::Entrega)
            return;
        Elemento* nome = el(QStringLiteral("txtNomeCedente"), s);
        Elemento* rotulo = el(QStringLiteral("lblNomeCedente"), s);
        Elemento* endereco = el(QStringLiteral("txtEnderecoCedente"), s);
        struct Lugar { int topo, esquerda, topoEndereco, topoRotulo, topoSem, topoRotuloSem; };
        // Places for name, label and address in each section. In the Recibo with an address, the
        // name goes to left 48 and top 61, its label to top 63 and the address to top 74; without
        // one, the name goes to left 8 and top 71 and the label to top 61.
        const Lugar lugar = s == Secao::Recibo     ? Lugar{61, 48, 74, 63, 71, 61}
                            : s == Secao::Registro ? Lugar{59, 48, 72, 61, 68, 59}
                                                   : Lugar{63, 48, 76, 65, 72, 61};
        // The Compensacao section of Banestes is laid out as if there were no address, even when
        // the payee has one.
        const bool comEndereco = !t.Cedente.EnderecoCedente.isEmpty() && !(m == Modelo::Banestes && s == Secao::Compensacao);
        if (comEndereco) {
            // moveTopLeft and moveTop shift the rectangle and keep its size.
            if (nome) nome->geometria.moveTopLeft({lugar.esquerda, lugar.topo});
            if (rotulo) rotulo->geometria.moveTop(lugar.topoRotulo);
            if (endereco) {
                endereco->texto = t.Cedente.EnderecoCedente;
                endereco->geometria.moveTop(lugar.topoEndereco);
                endereco->visivel = true;
            }
        } else {
            if (nome) nome->geometria.moveTopLeft({8, lugar.topoSem});
            if (rotulo) rotulo->geometria.moveTop(lugar.topoRotuloSem);
            if (endereco) {
                // The unused address element is emptied, hidden and put behind the others, as the
                // name now takes its room.
                endereco->texto.clear();
                endereco->visivel = false;
                l.enviarParaTras(*endereco);
            }
        }
    }

    QString documentoSacado() const
    {
        switch (t.Sacado.TipoInscricao) {
        case TTipoInscricao::tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(QString::fromLatin1(kMascaraCPF), t.Sacado.NumeroCPFCGC);
        case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("CNPJ: ") + FormatarMascara(QString::fromLatin1(kMascaraCNPJ), t.Sacado.NumeroCPFCGC);
        case TTipoInscricao::tiOutro: break;
        }
        // Another kind of registration prints its number as stored, without prefix or mask.
        return t.Sacado.NumeroCPFCGC;
    }

    // Zero and negative amounts give an empty text, so the box on the slip stays blank instead of
    // showing "0,00".
    QString valorPositivo(Currency v) const { return v.raw > 0 ? valor(v) : QString(); }

    void preencherSecao(Secao s)
    {
        const bool entrega = s == Secao::Entrega;
        const bool caixaOuBanestes = m == Modelo::Caixa || m == Modelo::Banestes;
        // The header runs first and the other fields follow; none of them touches the logo or the
        // bank's name again.
        cabecalho(s);
        campo(QStringLiteral("txtDataVencimento"), s, data(t.DataVencimento));
        campo(QStringLiteral("txtNomeCedente"), s, nomeCedente(s));
        posicionarCedente(s);
        campo(QStringLiteral("txtAgenciaCodigoCedente"), s, agenciaCodigo);
        campo(QStringLiteral("txtNumeroDocumento"), s, t.NumeroDocumento);
        // The processing date is the current day, not a date of the title; an unregistered title
        // of bank 399 leaves it blank outside the delivery section.
        campo(QStringLiteral("txtDataProcessamento"), s,
              semRegistro399 && !entrega ? QString() : Hoje().toString(QStringLiteral("dd/MM/yyyy")));
        campo(QStringLiteral("txtNossoNumero"), s, nossoNumero);
        campo(QStringLiteral("txtEspecieMoeda"), s, banco == u"399" && !caixaOuBanestes ? QStringLiteral("REAL") : QStringLiteral("R$"));
        campo(QStringLiteral("txtValorDocumento"), s, valor(t.ValorDocumento));
        campo(QStringLiteral("txtSacadoNome"), s, t.Sacado.Nome.toUpper());
        // The delivery section ends here: charges, instructions and the payer's address are for
        // the other sections.
        if (entrega)
            return;

        campo(QStringLiteral("txtDataDocumento"), s, data(t.DataDocumento));
        // The unregistered case of bank 399 has to be tested before the general one, which would
        // print "PD".
        campo(QStringLiteral("txtEspecieDocumento"), s,
              semRegistro399                      ? QString()
              : banco == u"399" && !caixaOuBanestes ? QStringLiteral("PD")
                                                    : especie);
        campo(QStringLiteral("txtAceite"), s,
              semRegistro399 ? QString() : t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N"));
        campo(QStringLiteral("txtUsoBanco"), s, usoBanco);
        // These names do not follow sufixo: the Registro's is spelt txtCip2, so campo cannot build
        // all three.
        texto(s == Secao::Recibo ? QStringLiteral("txtCIP") : s == Secao::Registro ? QStringLiteral("txtCip2") : QStringLiteral("txtCIP3"), cip);
        // Emptied on purpose, as are the two further boxes below, so that an earlier text does not
        // show.
        esvaziar(QStringLiteral("txtQuantidadeMoeda"), s);
        esvaziar(QStringLiteral("txtValorMoeda"), s);
        if (Elemento* memo = el(QStringLiteral("txtInstrucoes"), s))
            memo->setLinhas(instrucoes);
        campo(QStringLiteral("lblInstrucoes"), s, tituloInstrucoes(s));

        // Compares carteira after the bank's rules have run, so the text they return decides
        // whether "RCR" is printed, not the title's own value.
        const bool rcr = banco == u"033" && carteira == u"101" && !caixaOuBanestes;
        campo(QStringLiteral("txtCarteira"), s, rcr ? QStringLiteral("RCR") : carteira);
        campo(QStringLiteral("txtValorDescontoAbatimento"), s, valorPositivo(t.DescontoAbatimento));
        campo(QStringLiteral("txtValorCobrado"), s, valorPositivo(t.ValorCobrado));
        campo(QStringLiteral("txtValorMoraMultaB"), s, valorPositivo(t.ValorOutrosCreditos));
        esvaziar(QStringLiteral("txtValorDescontoAbatimentoB"), s);
        esvaziar(QStringLiteral("txtValorMoraMulta"), s);
        // An unregistered title of bank 341 on the Padrao layout shows none of these amounts or
        // captions. The loop has to stay after the lines that fill them, or they would be written
        // back.
        if (m == Modelo::Padrao && banco == u"341" && t.CobrancaRegistrada == 0)
            for (const char* nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                     "lblOutrasDeducoes", "lblOutrosAcrescimos"})
                esvaziar(QString::fromLatin1(nome), s);

        campo(QStringLiteral("txtSacadoCPFCGC"), s, documentoSacado());
        const TkwEndereco& e = t.Sacado.Endereco;
        campo(QStringLiteral("txtSacadoRuaNumeroComplemento"), s,
              (e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento).toUpper());
        const QString quatro = QStringLiteral("    ");
        campo(QStringLiteral("txtSacadoCEPBairroCidadeEstado"), s,
              (FormatarMascara(QString::fromLatin1(kMascaraCEP), e.CEP.text()) + quatro + e.Bairro + quatro + e.Cidade + quatro + e.Estado.text()).toUpper());
        // The same nosso número, as the bank formatted it, serves as the write-off code.
        campo(QStringLiteral("txtCodigoBaixa"), s, semRegistro399 ? QString() : nossoNumero);
        if (s != Secao::Registro)
            avalista(s);
        if (m == Modelo::SemRegistro)
            campo(QStringLiteral("txtParcela"), s, t.Parcela);

        if (s == Secao::Recibo)
            reciboDoPagador();
        // The Recibo's element ends in 1 here, although sufixo gives that section no ending.
        if (m == Modelo::Banestes)
            texto(QStringLiteral("txtChaveASBACE") + (s == Secao::Recibo ? QStringLiteral("1") : sufixo(s)),
                  QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE);
    }

    QString tituloInstrucoes(Secao s) const
    {
        // Only an "S" makes the guarantor answer for the instructions; another value, blank
        // included, names the payee.
        const bool avalistaResponde = conta.BoletoResponsabilidade == u"S";
        if (m == Modelo::Caixa) {
            if (!avalistaResponde)
                return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
            return s == Secao::Registro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                        : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        }
        return avalistaResponde
                   ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                   : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    }

    void avalista(Secao s)
    {
        if (t.SacadoAvalista.Nome.isEmpty()) {
            // Without a guarantor's name the caption goes as well, and a number stored without a
            // name is not printed.
            for (const char* nome : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC"})
                esvaziar(QString::fromLatin1(nome), s);
            return;
        }
        campo(QStringLiteral("txtSacadoAvalistaNome"), s, t.SacadoAvalista.Nome.toUpper());
        campo(QStringLiteral("txtSacadoAvalistaCPFCGC"), s,
              QStringLiteral("CNPJ: ") + FormatarMascara(QString::fromLatin1(kMascaraCNPJ), t.SacadoAvalista.NumeroCPFCGC));
    }

    void reciboDoPagador()
    {
        // On this layout the street and complement of the payee's address fill two elements of the
        // receipt, and the switch for the digitable line is not consulted.
        if (m == Modelo::SemRegistro) {
            texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), t.Cedente.Endereco.Rua);
            texto(QStringLiteral("txtCedenteCEPEstado"), t.Cedente.Endereco.Complemento);
            return;
        }
        if (m == Modelo::Caixa) {
            // The Caixa receipt always carries the digitable line, whatever the payee's setting.
            texto(QStringLiteral("txtLinhaDigitavel4"), t.CodigoBarra().LinhaDigitavel());
            return;
        }
        // The setting "1" swaps the receipt's heading: the digitable line and "Recibo Pagador"
        // appear and lblReciboSacado is hidden. With another value it is the reverse, so one of
        // the two headings is visible either way.
        const bool comLinha = t.Cedente.LinhaDigitavelRecibPagador == u"1";
        texto(QStringLiteral("txtLinhaDigitavel"), comLinha ? t.CodigoBarra().LinhaDigitavel() : QString());
        mostrar(QStringLiteral("txtLinhaDigitavel"), comLinha);
        texto(QStringLiteral("lblReciboPagador"), comLinha ? QStringLiteral("Recibo Pagador") : QString());
        mostrar(QStringLiteral("lblReciboPagador"), comLinha);
        mostrar(QStringLiteral("lblReciboSacado"), !comLinha);
    }

    TkwTitulo& t;
    TBoletoLayout& l;
    const Modelo m;
    // Must stay declared ahead of banco and corresp: members are initialised in the order of
    // declaration, and those two are read from it.
    const TkwContaBancaria& conta;
    const QString banco;
    const QString corresp;
    bool semRegistro399 = false;
    // These texts are worked out once in executar and then printed alike in each section, which
    // keeps the parts of one slip in agreement.
    QString agenciaCodigo;
    QString nossoNumero;
    QString carteira;
    QString especie;
    QString usoBanco;
    QString cip;
    QStringList instrucoes;
};

} // namespace

// The one way into the fill for all four layouts. An exception from the number check or the bank's
// rules passes through to the caller.
void TkwTitulo::Montar(TBoletoLayout& layout)
{
    Preenchimento(*this, layout).executar();
}

// The four entry points differ only in the type they accept; the rules that apply come from the
// modelo() the layout reports.
void TkwTitulo::MontarBoleto(TBoleto& layout) { Montar(layout); }
void TkwTitulo::MontarBoleto104(TBoleto104& layout) { Montar(layout); }
void TkwTitulo::MontarBoleto021(TBoleto021& layout) { Montar(layout); }
void TkwTitulo::MontarBoletoSemRegistro(TBoletoSemRegistro& layout) { Montar(layout); }

}  // namespace boleto
KW_NS_END
