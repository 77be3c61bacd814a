// Filling a slip layout from its title: the layout chosen for the bank, the sections switched on,
// the texts every section prints and the errors that stop the filling.
#include "SlipTestSupport.h"

#include "bankslips/BoletoError.h"

#include <functional>

namespace kw::boleto::testing {
namespace {

using Ajuste = std::function<void(TkwTitulo&)>;

class SlipFill : public SlipTest {};

// Registration matters for bank 399, which moves from SemRegistro to Padrao once registered, and
// makes no difference for 104, which gets Caixa both ways.
TEST_F(SlipFill, TheLayoutFollowsTheBankAndTheRegistration)
{
    struct Caso {
        const char* banco;
        int registrada;
        Modelo modelo;
    };
    const Caso casos[] = {
        {"399", 0, Modelo::SemRegistro}, {"399", 1, Modelo::Padrao}, {"104", 1, Modelo::Caixa},
        {"104", 0, Modelo::Caixa},       {"021", 1, Modelo::Banestes}, {"001", 1, Modelo::Padrao},
        {"341", 0, Modelo::Padrao},
    };
    for (const Caso& c : casos) {
        auto t = titulo(c.banco);
        t->CobrancaRegistrada = c.registrada;
        EXPECT_EQ(t->MontarLayout()->modelo(), c.modelo) << c.banco << " " << c.registrada;
        // Passing true overrides the bank's own model, so even 104 and 021 get Padrao.
        EXPECT_EQ(t->MontarLayout(true)->modelo(), Modelo::Padrao) << c.banco;
    }
}

TEST_F(SlipFill, EveryBankFillsItsLayoutWithTheDigitableLineOfItsBarCode)
{
    for (const QString& banco : kBancos) {
        auto t = titulo(banco);
        // Taken from the title itself, so the slip is compared with the bar code of its own bank
        // and no expected line has to be kept for each code.
        const QString linha = t->CodigoBarra().LinhaDigitavel();
        const auto l = t->MontarLayout();
        EXPECT_EQ(texto(*l, "txtLinhaDigitavel3"), linha) << banco.toStdString();
        EXPECT_EQ(l->elemento("imgCodigoBarras3")->barras, t->CodigoBarra().PadraoBarras()) << banco.toStdString();
        // The title stores the payer's name in mixed case; the slip prints it in capitals, accents
        // included.
        EXPECT_EQ(texto(*l, "txtSacadoNome3"), "AÇOUGUE BOA CARNE");
        EXPECT_EQ(texto(*l, "txtValorDocumento3"), "12.345,67");
        EXPECT_EQ(texto(*l, "txtDataVencimento3"), "10/01/2027");
        EXPECT_EQ(texto(*l, "txtDataProcessamento3"), "17/12/2026");
    }
}

TEST_F(SlipFill, TheTitlesDefaultsPrintThePayersReceiptAndTheCompensationSlipOnly)
{
    auto t = titulo("001");
    const auto l = t->MontarLayout();
    EXPECT_FALSE(l->secaoAtiva(Secao::Entrega));
    EXPECT_TRUE(l->secaoAtiva(Secao::Recibo));
    EXPECT_FALSE(l->secaoAtiva(Secao::Registro));
    EXPECT_TRUE(l->secaoAtiva(Secao::Compensacao));
    EXPECT_FALSE(visivel(*l, "txtLinhaDigitavel"));
    EXPECT_FALSE(visivel(*l, "lblReciboPagador"));
    EXPECT_TRUE(visivel(*l, "lblReciboSacado"));
    EXPECT_EQ(texto(*l, "lblReciboSacado"), "Recibo do Pagador");
    EXPECT_TRUE(texto(*l, "lblInstrucoes").endsWith("do beneficiário.)"));
    // The report's title joins the document number, the bank's name and the payer. Here the
    // payer's name keeps its stored case, unlike on the slip, and the spaces at the start and
    // before the bank count in the comparison.
    EXPECT_EQ(l->ReportTitle, " Cobrança - NF4521/1  Banco do Brasil SA - Sacado: Açougue Boa Carne")
        << l->ReportTitle.toStdString();
    // Without a payee address the name moves to the left edge under its caption.
    EXPECT_FALSE(visivel(*l, "txtEnderecoCedente"));
    // With an address, the same name is expected at (48, 63) on the compensation slip, as checked
    // at the end of this test.
    EXPECT_EQ(l->elemento("txtNomeCedente")->geometria.topLeft(), QPoint(8, 71));

    t->Cedente.LinhaDigitavelRecibPagador = "1";
    // This is one free text, separate from the Endereco parts that titulo fills. Those parts alone
    // do not make the address line visible, as the checks above show.
    t->Cedente.EnderecoCedente = "Rodovia BR 163, km 12 - Campo Grande/MS";
    const auto comLinha = t->MontarLayout();
    EXPECT_TRUE(visivel(*comLinha, "txtLinhaDigitavel"));
    EXPECT_EQ(texto(*comLinha, "txtLinhaDigitavel"), t->CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(texto(*comLinha, "lblReciboPagador"), "Recibo Pagador");
    EXPECT_FALSE(visivel(*comLinha, "lblReciboSacado"));
    EXPECT_TRUE(visivel(*comLinha, "txtEnderecoCedente3"));
    EXPECT_EQ(comLinha->elemento("txtNomeCedente3")->geometria.topLeft(), QPoint(48, 63));
}

// The texts of one title's slip, a case per rule.
struct CasoTexto {
    // Goes into SCOPED_TRACE, so a failure names the rule that broke.
    const char* nome;
    const char* banco;
    // May be empty, for a case that uses the title as titulo built it.
    Ajuste ajuste;
    // Pairs of element name and expected text. Only the listed elements are compared, so a case
    // says nothing about the rest of the slip.
    std::vector<std::pair<const char*, const char*>> esperado;
};

TEST_F(SlipFill, SectionTextsFollowTheBankAndTheTitle)
{
    // Shared by three cases so that they differ only in the bank or the switch. The amounts appear
    // in the order rebate, discount, interest: 200000 cents give R$ 2.000,00, 1050 give R$ 10,50
    // and 35 give R$ 0,35.
    const auto linhasPadrao = [](TkwTitulo& t) {
        t.GeraObsevacaoPadraoVariaveis = 1;
        // No discount date is set, so this line ends at the amount, while the rebate line falls
        // back on the due date, 10/01/2027.
        t.ValorDesconto = Currency::fromCents(1050);
        t.ValorAbatimento = Currency::fromCents(200000);
        t.ValorMoraJuros = Currency::fromCents(35);
        // One day after the due date. The interest line prints this date as the first day on which
        // interest is charged.
        t.DataMoraJuros = QDateTime(QDate(2027, 1, 11), QTime(0, 0));
        t.Instrucoes = QStringList{"Não receber após 30 dias"};
    };
    // Each case starts from a fresh title, so no change carries over to the next. The case without
    // the switch calls linhasPadrao first and then clears the switch, which shows that the amounts
    // alone do not bring in the standard lines.
    const std::vector<CasoTexto> casos = {
        {"standard lines before the title's own; no date ends the discount line; the due date for the rebate", "001",
         linhasPadrao,
         {{"txtInstrucoes", "Conceder abatimento de R$ 2.000,00 para pagamento até 10/01/2027\n"
                            "Conceder desconto de R$ 10,50\n"
                            "Cobrar juros de R$ 0,35 por dia de atraso para pagamento a partir de 11/01/2027\n"
                            "Não receber após 30 dias"}}},
        {"bank 329 puts the title's lines first", "329", linhasPadrao,
         {{"txtInstrucoes3", "Não receber após 30 dias\n"
                             "Conceder abatimento de R$ 2.000,00 para pagamento até 10/01/2027\n"
                             "Conceder desconto de R$ 10,50\n"
                             "Cobrar juros de R$ 0,35 por dia de atraso para pagamento a partir de 11/01/2027"},
          {"txtCodigoBanco", "329-8"},
          {"lblLocalPagamento", "Local de Pagamento"}}},
        {"without the standard-lines switch only the title's lines", "001",
         [&](TkwTitulo& t) { linhasPadrao(t); t.GeraObsevacaoPadraoVariaveis = 0; },
         {{"txtInstrucoes", "Não receber após 30 dias"}}},
        {"correspondent 320 adds the fiduciary lines", "237",
         [](TkwTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "320"; },
         {{"txtInstrucoes", "Titulo cedido fiduciariamente, não pagar diretamente a FRIGORIFICO VALE VERDE LTDA\n"
                            "FRIGORIFICO VALE VERDE LTDA CNPJ: 12345678000190\n"
                            "Rodovia BR 163, km 12 - 79000000 Distrito Industrial Campo Grande MS"}}},
        {"bank 748: no name, code box with X, the heading closes on nothing", "748", {},
         {{"txtNomeBanco", ""},
          {"txtNomeBanco3", ""},
          {"txtCodigoBanco3", "748-X"},
          {"lblLocalPagamento3", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )"}}},
        {"bank 033 with carteira 101 prints RCR", "033", [](TkwTitulo& t) { t.Carteira = "101"; },
         {{"txtCarteira", "RCR"}, {"txtCarteira3", "RCR"}, {"txtNomeBanco", ""}}},
        {"bank 341 unregistered: carteira, values and two captions empty", "341",
         [](TkwTitulo& t) {
             // The three amounts below are above zero on purpose: the empty texts must come from
             // the rule for an unregistered 341 title, not from the rule that leaves out zero
             // values.
             t.CobrancaRegistrada = 0;
             t.DescontoAbatimento = Currency::fromCents(100);
             t.ValorCobrado = Currency::fromCents(200);
             t.ValorOutrosCreditos = Currency::fromCents(300);
         },
         {{"txtCarteira", ""}, {"txtValorDescontoAbatimento", ""}, {"txtValorCobrado3", ""},
          {"txtValorMoraMultaB", ""}, {"lblOutrasDeducoes", ""}, {"lblOutrosAcrescimos3", ""},
          {"lblLocalPagamento", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"}}},
        {"values print only above zero", "001",
         [](TkwTitulo& t) {
             // Two amounts are set and the others left alone, so both sides of the rule show: 100
             // cents print as 1,00, while the amount charged stays empty and is not printed as
             // 0,00.
             t.DescontoAbatimento = Currency::fromCents(100);
             // This value prints in the element named txtValorMoraMultaB3, as 3,00.
             t.ValorOutrosCreditos = Currency::fromCents(300);
         },
         {{"txtValorDescontoAbatimento", "1,00"}, {"txtValorCobrado", ""}, {"txtValorMoraMultaB3", "3,00"},
          {"txtValorMoraMulta", ""}, {"txtQuantidadeMoeda", ""}}},
        {"bank 237 with correspondent 229", "237", [](TkwTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "229"; },
         {{"txtCodigoBanco", "237-2"}, {"lblLocalPagamento3", "Local de Pagamento"}}},
        {"payer of another kind: the number as stored", "001",
         [](TkwTitulo& t) {
             // Neither the CPF nor the CNPJ mask applies to this kind, so letters and the hyphen
             // come through unchanged.
             t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
             t.Sacado.NumeroCPFCGC = "AB-123";
         },
         {{"txtSacadoCPFCGC", "AB-123"}}},
        {"payer's masks", "001", [](TkwTitulo& t) { t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica; t.Sacado.NumeroCPFCGC = "12345678909"; },
         {{"txtSacadoCPFCGC3", "CPF: 123.456.789-09"},
          {"txtSacadoRuaNumeroComplemento", "RUA DAS FLORES, 45   SALA 2"},
          {"txtSacadoCEPBairroCidadeEstado", "79800-123    CENTRO    DOURADOS    MS"}}},
        {"no guarantor empties its caption", "001", {},
         {{"lblSacadoAvalista", ""}, {"txtSacadoAvalistaNome3", ""}, {"txtSacadoAvalistaCPFCGC", ""}}},
        {"a guarantor with the CNPJ mask", "001",
         [](TkwTitulo& t) { t.SacadoAvalista.Nome = "Banco Garante"; t.SacadoAvalista.NumeroCPFCGC = "11222333000181"; },
         {{"lblSacadoAvalista", "Sacador / Avalista "}, {"txtSacadoAvalistaNome", "BANCO GARANTE"},
          {"txtSacadoAvalistaCPFCGC3", "CNPJ: 11.222.333/0001-81"}}},
        {"correspondent 707 names the bank behind the payee", "237",
         [](TkwTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; },
         {{"txtNomeCedente", "FRIGORÍFICO VALE VERDE LTDA / BANCO DAYCOVAL S.A"}, {"txtCodigoBanco3", "237-4"}}},
        {"correspondent 637 adds the payee's CNPJ outside the delivery receipt", "399",
         [](TkwTitulo& t) {
             t.Cedente.ContaBancaria.BancoCorrespondente = "637";
             // The delivery receipt is switched on because the case compares its payee text, which
             // must lack the CNPJ that the compensation slip adds.
             t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
         },
         {{"txtNomeCedente3", "FRIGORÍFICO VALE VERDE LTDA      CNPJ: 12345678000190"},
          {"txtNomeCedenteEntrega", "FRIGORÍFICO VALE VERDE LTDA"},
          {"txtEspecieMoeda", "REAL"}, {"txtEspecieDocumento", "PD"}}},
        {"the avalist is responsible for the texts", "001",
         [](TkwTitulo& t) { t.Cedente.ContaBancaria.BoletoResponsabilidade = "S"; },
         {{"lblInstrucoes3", "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"}}},
        {"bank 104's own headings and texts", "104",
         [](TkwTitulo& t) { t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim; t.Cedente.ContaBancaria.BoletoResponsabilidade = "S"; },
         {{"lblLocalPagamento", "Local de Pagamento"}, {"lblLocalPagamento2", "Local de Pagamento"},
          {"txtNomeBanco", ""}, {"lblInstrucoes", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"},
          {"lblInstrucoes2", "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"},
          {"lblReciboSacado", "Recibo do Pagador"}}},
        {"bank 399 unregistered: no check digit, texts emptied, the instalment printed", "399",
         [](TkwTitulo& t) { t.CobrancaRegistrada = 0; t.Parcela = "2/3"; t.Cedente.Endereco.Complemento = "Caixa Postal 10"; },
         {{"txtNossoNumero", "12345678901"}, {"txtEspecieDocumento", ""}, {"txtAceite3", ""},
          {"txtDataProcessamento", ""}, {"txtCodigoBaixa3", ""}, {"txtParcela3", "2/3"},
          {"txtCedenteRuaNumeroComplementoBairro", "Rodovia BR 163"}, {"txtCedenteCEPEstado", "Caixa Postal 10"},
          {"QRLabel5", "CNR - COBRANÇA NÃO REGISTRADA"}, {"txtEspecieMoeda3", "REAL"},
          {"txtNomeCedente", "FRIGORÍFICO VALE VERDE LTDA      CNPJ: 12345678000190"}}},
    };
    for (const CasoTexto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = titulo(c.banco);
        // Calling an empty std::function throws std::bad_function_call, so cases without an
        // adjustment skip the call.
        if (c.ajuste)
            c.ajuste(*t);
        const auto l = t->MontarLayout();
        for (const auto& [nome, valor] : c.esperado)
            EXPECT_EQ(texto(*l, nome), QString::fromUtf8(valor)) << nome;
    }
}

// The test gathers the logos that are visible and compares the whole set, so a logo left showing
// from another bank fails as surely as a missing one.
TEST_F(SlipFill, EachBankShowsOnlyItsOwnLogo)
{
    struct Caso {
        const char* banco;
        const char* entrega;      // the delivery receipt's logo shown (empty: none)
        const char* compensacao;  // the compensation slip's
    };
    // An empty name means that no logo is expected in that section: 033 and 707 have one only on
    // the compensation slip, and 001 has none in either.
    const Caso casos[] = {{"748", "imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi3"},
                          {"033", "", "imgNomeBancoSantander3"},
                          {"399", "imgNomeBancoEntrega", "imgNomeBanco03"},
                          {"707", "", "imgNomeBancoDaycoval3"},
                          {"001", "", ""},
                          {"104", "imgNomeBancoEntrega", "imgNomeBanco3"},
                          {"021", "imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes3"}};
    for (const Caso& c : casos) {
        auto t = titulo(c.banco);
        t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        const auto l = t->MontarLayout();
        // The bar code is an image element too and has to be left out by name. Logos in the
        // payer's receipt and the registration section are not looked at.
        QStringList mostrados;
        for (const Elemento& e : l->elementos())
            if (e.tipo == TipoElemento::Imagem && e.visivel && e.nome != u"imgCodigoBarras3"
                && (e.secao == Secao::Entrega || e.secao == Secao::Compensacao))
                mostrados << e.nome;
        QStringList esperados;
        for (const char* n : {c.entrega, c.compensacao})
            if (*n)
                esperados << n;
        // The layout lists elements in its own order and the table in another, so both lists are
        // sorted before they are compared.
        mostrados.sort();
        esperados.sort();
        EXPECT_EQ(mostrados, esperados) << c.banco;
    }
    // Bank 033's delivery receipt: no logo, the bank's name at 15 points.
    auto t = titulo("033");
    t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    const auto l = t->MontarLayout();
    EXPECT_EQ(texto(*l, "txtNomeBancoEntrega"), "Santander");
    // The value 20 agrees with 15 points at 96 dots an inch: 15 * 96 / 72.
    EXPECT_DOUBLE_EQ(l->elemento("txtNomeBancoEntrega")->fonte, 20.0);
}

// The title's key is empty until a fill has worked it out, and each key line prints what the title
// holds at the moment that line is filled. On a first fill the three lines therefore show only
// their caption, and on a second fill of the same title the key appears. The order in which the
// fill writes its elements is thus part of what is checked here.
TEST_F(SlipFill, Bank021sKeyLinesShowTheKeyTheTitleHoldsWhenEachIsFilled)
{
    auto t = titulo("021");
    t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    const auto primeira = t->MontarLayout();
    for (const char* nome : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(texto(*primeira, nome), "CHAVE ASBACE: ") << nome;
    const QString chave = t->ChaveASBACE;
    // Without this check an empty key would let the comparison after the second fill pass while
    // showing nothing.
    ASSERT_EQ(chave.size(), 25);
    const auto segunda = t->MontarLayout();
    EXPECT_EQ(texto(*segunda, "txtChaveASBACE3"), "CHAVE ASBACE: " + chave);

    // A new title is needed, as the first one already holds its key. With the digitable line
    // printed on the payer's receipt, the first key line has the key on the very first fill.
    auto comLinha = titulo("021");
    comLinha->Cedente.LinhaDigitavelRecibPagador = "1";
    const auto l = comLinha->MontarLayout();
    EXPECT_EQ(texto(*l, "txtChaveASBACE1"), "CHAVE ASBACE: " + comLinha->ChaveASBACE);
    EXPECT_EQ(comLinha->ChaveASBACE.size(), 25);
}

TEST_F(SlipFill, AnEmptyZeroOrNonNumericNossoNumeroIsRefusedByName)
{
    // The list covers no text, zero in one and in several digits, a letter among digits, a path
    // and a single space. The message must quote the value exactly as given, so the space stays
    // between the brackets.
    for (const char* nn : {"", "0", "000", "12A45", "../../x", " "}) {
        auto t = titulo("001");
        t->NossoNumero = nn;
        try {
            t->MontarLayout();
            // Reached only when nothing was thrown; the loop then goes on to the next value.
            ADD_FAILURE() << "accepted " << nn;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nn));
        }
    }
}

TEST_F(SlipFill, ABankWithoutAClassStopsAtTheReportsTitle)
{
    // Built outside EXPECT_THROW, so setting a code without a class must succeed and only the
    // filling may fail. The same 229 is accepted as a correspondent of bank 237 in the text cases.
    auto t = titulo("229");
    EXPECT_THROW(t->MontarLayout(), BoletoError);
}

// Active sections follow one another from a top of 19, and one that is switched off takes no room.
// The expected tops give heights of 187 for the delivery receipt, 367 for the payer's receipt and
// 339 for the registration. With all four, the registration ends at 573 + 339 = 912, and the
// compensation slip moves to the top of the second page instead of starting there.
TEST_F(SlipFill, SectionsStackAndTheFourTogetherTakeASecondPage)
{
    struct Caso {
        bool entrega, registro;
        int paginas;
        // Pages count from 0, and -1 marks a section that is not printed. Its top of 0 is a filler
        // that is never compared.
        std::array<PosicaoSecao, 4> posicoes;  // delivery, payer's receipt, registration, compensation
    };
    const Caso casos[] = {
        {false, false, 1, {{{-1, 0}, {0, 19}, {-1, 0}, {0, 386}}}},
        {true, false, 1, {{{0, 19}, {0, 206}, {-1, 0}, {0, 573}}}},
        {false, true, 1, {{{-1, 0}, {0, 19}, {0, 386}, {0, 725}}}},
        {true, true, 2, {{{0, 19}, {0, 206}, {0, 573}, {1, 19}}}},
    };
    for (const Caso& c : casos) {
        auto t = titulo("001");
        t->ImprimeComprovanteEntrega = c.entrega ? TImprimeComprovanteEntrega::aSim : TImprimeComprovanteEntrega::aNao;
        t->ImprimeFichaRegistro = c.registro ? TImprimeFichaRegistro::tSim : TImprimeFichaRegistro::tNao;
        const auto l = t->MontarLayout();
        EXPECT_EQ(l->Preparar()->pageCount(), c.paginas) << c.entrega << c.registro;
        for (Secao s : kSecoes) {
            const PosicaoSecao p = l->posicao(s);
            // The section's value serves as the index, so the table must keep the order of the
            // Secao values.
            const PosicaoSecao e = c.posicoes[std::size_t(s)];
            EXPECT_EQ(p.pagina, e.pagina) << c.entrega << c.registro << int(s);
            if (e.pagina >= 0) {
                EXPECT_EQ(p.topo, e.topo) << c.entrega << c.registro << int(s);
            }
        }
    }
}

} // namespace
} // namespace kw::boleto::testing
