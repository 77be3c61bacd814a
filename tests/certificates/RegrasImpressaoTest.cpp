// The rules the printers share: line-break removal and observation lines, the DIVERSOS rule on
// the screen's fields, the number formats, and the products check of an order with both kinds.
#include "CertificadoFixture.h"

namespace kw::certificados::testing {
namespace {

TEST(RegrasImpressao, LineBreaksAndObservationLines)
{
    const QString cr = QStringLiteral("\r"), lf = QStringLiteral("\n");
    // Breaks are replaced only within as many leading characters as the trimmed text is long.
    // "A\nB\rC" trims to 5, its full length, so both breaks become blanks; two line feeds alone
    // trim to 0, so both stay.
    const struct {
        QString texto;
        QString esperado;
    } quebras[] = {
        // Trimmed length 4: the carriage return (4th) becomes a blank, the line feed (5th) stays.
        {QStringLiteral("  A") + cr + lf + QStringLiteral("B"), QStringLiteral("  A ") + lf + QStringLiteral("B")},
        {QStringLiteral("A") + lf + QStringLiteral("B") + cr + QStringLiteral("C"), QStringLiteral("A B C")},
        {lf + lf, lf + lf},
        {QString(), QString()},
    };
    for (const auto& c : quebras) EXPECT_EQ(RetiraQuebraLinha(c.texto), c.esperado) << c.texto.toStdString();

    // The first two rows sit on either side of the width: 120 characters fit in one line, the
    // 121st starts a second. In the third, width 5 cuts the raw text into "AB \r\n", " CD  " and
    // "EF" before each piece is trimmed.
    const struct {
        QString texto;
        int largura;
        QStringList linhas;
    } observacoes[] = {
        {QString(120, QLatin1Char('a')), 120, {QString(120, QLatin1Char('a'))}},
        {QString(121, QLatin1Char('a')), 120, {QString(120, QLatin1Char('a')), QStringLiteral("a")}},
        // Each line is trimmed; breaks inside it print as blanks.
        {QStringLiteral("AB ") + cr + lf + QStringLiteral(" CD  EF"), 5, {QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF")}},
    };
    for (const auto& c : observacoes) {
        // ProximaLinhaObservacao takes its line off the front of the text it is given, so it works
        // on a copy. The loop ends when that copy is empty; a call that removed nothing would keep
        // it running forever.
        QString resto = c.texto;
        QStringList linhas;
        while (!resto.isEmpty()) linhas << ProximaLinhaObservacao(resto, c.largura);
        EXPECT_EQ(linhas, c.linhas) << c.texto.toStdString();
    }
}

TEST(RegrasImpressao, NumberAndTimeFormats)
{
    // Weights take three decimals, rounded (,6789 gives ,679), and quantities two. Both use the
    // point for thousands and the comma for decimals, whatever the machine's locale should print.
    EXPECT_EQ(FormataPeso(12345.6789), QStringLiteral("12.345,679"));
    EXPECT_EQ(FormataQuantidade(1234), QStringLiteral("1.234,00"));
    EXPECT_EQ(FormataVias(2), QStringLiteral("02"));
    EXPECT_EQ(FormataHora(QTime(7, 5)), QStringLiteral("07:05:00"));
    // The last argument decides whether blanks count as typed: with true, two blanks give way to
    // the line's value; with false they are kept as they are.
    EXPECT_EQ(DigitadoOu(QStringLiteral("  "), QStringLiteral("linha"), true), QStringLiteral("linha"));
    EXPECT_EQ(DigitadoOu(QStringLiteral("  "), QStringLiteral("linha"), false), QStringLiteral("  "));
}

// Sets the fields DefineDiversos reads, runs it on the first row of the report query and checks
// the decision. DIVERSOS needs more than one order and a change in both consignee and destination;
// one equal value is enough to prevent it.
TEST_F(CertificadoTest, DiversosIsDecidedOncePerJob)
{
    // The two orders of the load list have different consignees and destinations. Another billing
    // method first: the demo's is "METODO_C".
    sql(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET CALCULO_FATURAMENTO = 'METODO_A'"));
    // The "decided before" rows carry inputs that would give the opposite answer: two differing
    // orders with false remembered, and one order with true remembered. They pass only if the
    // earlier decision is kept.
    const struct {
        const char* title;
        int pedidos;
        bool calculado;
        bool diversosAntes;
        QString consignatarioAnterior;
        QString destinoAnterior;
        bool diversos;
    } cases[] = {
        {"two orders, both differ", 2, false, false, {}, {}, true},
        {"one order", 1, false, false, {}, {}, false},
        {"destination equal", 2, false, false, {}, QStringLiteral("CORUMBA - MS"), false},
        {"consignee equal", 2, false, false, QStringLiteral("DISTRIBUIDORA DE CARNES PANTANAL LTDA"), {}, false},
        {"decided before: kept", 2, true, false, {}, {}, false},
        {"decided before: kept (true)", 1, true, true, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        tela->preparaTrabalho(kComestivelDiversos, 1);
        // One screen serves all the cases, so every input is written again. DiversosCalculado is
        // true after each run, and left that way it would freeze the answer of the next case.
        hostapi::CamposCertificado& f = tela->Campos();
        f.QuantidadePedidos = c.pedidos;
        f.DiversosCalculado = c.calculado;
        f.Diversos = c.diversosAntes;
        f.ConsignatarioAnterior = c.consignatarioAnterior;
        f.DestinoAnterior = c.destinoAnterior;
        // The query has to stand on a row before the call: the current consignee and destination
        // expected below are that row's values.
        tela->Q(Consulta::Q_Relatorio).First();
        DefineDiversos(*tela);
        EXPECT_EQ(f.Diversos, c.diversos);
        EXPECT_TRUE(f.DiversosCalculado);
        // These two are filled in even when the decision itself is kept from before.
        EXPECT_EQ(f.ConsignatarioAtual, QStringLiteral("DISTRIBUIDORA DE CARNES PANTANAL LTDA"));
        EXPECT_EQ(f.DestinoAtual, QStringLiteral("CORUMBA - MS"));
    }
    // Under "METODO_C" the remembered values come from the last row the compact layouts printed.
    sql(QStringLiteral("UPDATE KORVO.CONFIG_KORVO SET CALCULO_FATURAMENTO = 'METODO_C'"));
    tela->preparaTrabalho(kComestivelDiversos, 1);
    // Only UltimoConsignatario is set here, so finding it in ConsignatarioAnterior shows that
    // DefineDiversos copied it. It equals the current consignee, so two orders still give false,
    // as in "consignee equal" above.
    tela->Campos().QuantidadePedidos = 2;
    tela->Campos().UltimoConsignatario = QStringLiteral("DISTRIBUIDORA DE CARNES PANTANAL LTDA");
    tela->Q(Consulta::Q_Relatorio).First();
    DefineDiversos(*tela);
    EXPECT_EQ(tela->Campos().ConsignatarioAnterior, QStringLiteral("DISTRIBUIDORA DE CARNES PANTANAL LTDA"));
    EXPECT_FALSE(tela->Campos().Diversos);
}

// Adds one edible item to a load list of by-products and expects the whole list to count as not
// edible. A check that stopped at the first edible product, or asked whether there is any, would
// fail here.
TEST_F(CertificadoTest, AnOrderWithBothKindsOfProductsIsAlwaysNotEdible)
{
    // An edible product invoiced on the order of by-products: the lowest value decides.
    sql(QStringLiteral("INSERT INTO KORVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                       "QUANTIDADE, PESO) VALUES (9000999, %1, 9000001, 1, 10)").arg(kNaoComestivel + 1));
    tela->preparaTrabalho(kNaoComestivel, 1);
    EXPECT_FALSE(VerificaProdutosComestiveis(*tela, {}));
    // The insert does not touch this load list, so it must still count as edible; a check that
    // returned false for everything would be caught here.
    tela->preparaTrabalho(kComestivelDiversos, 1);
    EXPECT_TRUE(VerificaProdutosComestiveis(*tela, {QStringLiteral("PRG# 8273"), {}, {}}));
}

} // namespace
} // namespace kw::certificados::testing

namespace kw::certificados::testing {
namespace {

// Reads the loose certificate's screen through its interface alone, starting from the address of a
// pointer variable, and checks the rows, the company's city, one edit's text and the answer to an
// unknown column.
TEST_F(CertificadoTest, TheLooseScreenReachesItsRowsThroughTheSharedInterface)
{
    const QString insert = QStringLiteral("INSERT INTO KORVO_VEN.TEMP_CERTIFICADO_AVULSA (ID_TEMP_CERTIFICADO_AVULSA, SEQUENCIAL_PRODUTO, "
                                          "DESCRICAO, PESO, VOLUME, NATUREZA) VALUES (%1)");
    sql(QStringLiteral("DELETE FROM KORVO_VEN.TEMP_CERTIFICADO_AVULSA"));  // in place of the demo's rows
    // Id 2 goes in before id 1, so the expected order, ALCATRA then FARINHA, cannot simply be the
    // order of insertion.
    sql(insert.arg(QStringLiteral("2, 9000102, 'FARINHA', 500, 20, 'SACOS'")));
    sql(insert.arg(QStringLiteral("1, 9000001, 'ALCATRA', 120.5, 6, 'CAIXAS'")));
    host::TelaCertificadoAvulsa avulsa(session->handle());
    avulsa.preparaTrabalho(1);
    // telaNoEndereco is given the address of a variable that holds the screen's pointer, not the
    // pointer itself. The variable has the interface type, so the conversion from the concrete
    // class happens here, before its address is taken.
    hostapi::TF_CertificadoInspecaoAvulsa* variavel = &avulsa;
    auto& tela = hostapi::telaNoEndereco<hostapi::TF_CertificadoInspecaoAvulsa>(&variavel, "TF_CertificadoInspecaoAvulsa");
    QStringList linhas;
    for (tela.Q_Certificado_Avulsa().First(); !tela.Q_Certificado_Avulsa().Eof(); tela.Q_Certificado_Avulsa().Next())
        linhas << Texto(tela.Q_Certificado_Avulsa(), "DESCRICAO") + QLatin1Char('/') + Texto(tela.Q_Certificado_Avulsa(), "NATUREZA");
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ALCATRA/CAIXAS"), QStringLiteral("FARINHA/SACOS")}));
    // The expected city is built from the company's row, so the test does not depend on which city
    // the demo data has.
    EXPECT_EQ(Texto(tela.Q_Empresa(), "DESCRICAO_CIDADE"),
              valor(QStringLiteral("SELECT CIDADE || ' - ' || UF FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).toString());
    // Nothing in this test writes Edit7; "03" is what the screen holds once the job is prepared.
    EXPECT_EQ(tela.Texto(hostapi::EdicaoAvulsa::Edit7), QStringLiteral("03"));
    // This query offers the city under DESCRICAO_CIDADE; a column it does not have must raise an
    // error and not read as blank.
    EXPECT_THROW(tela.Q_Empresa().FieldByName(QStringLiteral("CIDADE")), std::exception);
}

} // namespace
} // namespace kw::certificados::testing
