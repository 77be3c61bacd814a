// The reading of registry answers, without network or database.
#include "services/CadastroSefaz.h"

#include <gtest/gtest.h>

using namespace kw;

// A tag matches only as a whole, up to its closing bracket: asked for CNPJ, the reader passes over
// CNPJConsCad and returns 2. The infCad case shows that inner markup comes back unparsed.
TEST(TaxpayerRules, TagsAreReadLiterally)
{
    struct Case {
        const char* tag;
        const char* xml;
        const char* valor;
    };
    const Case cases[] = {
        {"cStat", "<a><cStat>111</cStat><cStat>112</cStat></a>", "111"},     // the first one
        {"cStat", "<cStat>111", ""},                                          // no closing tag
        {"cStat", "111</cStat>", ""},                                         // no opening tag
        {"cStat", "</cStat><cStat>1", ""},                                    // closing before opening
        {"cStat", "<cStat xmlns=\"x\">111</cStat>", ""},                      // attributes are not matched
        {"CNPJ", "<CNPJConsCad>1</CNPJConsCad><CNPJ>2</CNPJ>", "2"},
        {"UF", "<uf>ms</uf><UF>MS</UF>", "MS"},                               // case-sensitive
        {"infCad", "<infCad><IE>1</IE></infCad><infCad>2</infCad>", "<IE>1</IE>"},
        {"x", "<x></x>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetValueTag(QLatin1String(c.tag), QString::fromUtf8(c.xml)), QString::fromUtf8(c.valor)) << c.xml;
    // The text sought comes first and the text searched second; the case of letters counts.
    EXPECT_TRUE(FindString(QStringLiteral("<ender>"), QStringLiteral("a<ender>b")));
    EXPECT_FALSE(FindString(QStringLiteral("<ENDER>"), QStringLiteral("a<ender>b")));
}

// Named, decimal and hexadecimal references are mixed: decimal 231, hexadecimal E3 and hexadecimal
// 41 give ç, ã and A. What cannot be resolved must come out unchanged.
TEST(TaxpayerRules, CharacterReferencesAreDecoded)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A &amp; B", "A & B"},
        {"S&Atilde;O JO&Atilde;O", "SÃO JOÃO"},
        {"A&#231;&#xE3;o &#X41;", "Ação A"},
        {"&lt;x&gt; &quot;y&quot; &apos;z&apos;", "<x> \"y\" 'z'"},
        {"A & B; C", "A & B; C"},               // a lone ampersand stays
        {"&naoexiste; &#; &#xZZ;", "&naoexiste; &#; &#xZZ;"},
        {"&amp;amp;", "&amp;"},                 // decoded once
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecodificaEntidades(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TaxpayerRules, ErrorAnswers)
{
    EXPECT_TRUE(RespostaDeErro(QStringLiteral("x EXCEPTION y")));
    EXPECT_TRUE(RespostaDeErro(QStringLiteral("EspdManNFeException: z")));
    EXPECT_FALSE(RespostaDeErro(QStringLiteral("Exception in thread")));  // the test is case-sensitive
    // The exception name, the word exception, the bars and the semicolons are dropped while the
    // blanks stay, which leaves the space before the colon in "Falha : X".
    EXPECT_EQ(MotivoDaRespostaDeErro(QStringLiteral("EspdManNFeException|Falha; exception: X|;")), QStringLiteral("Falha : X"));
}

TEST(TaxpayerRules, AddressesAndPostalCodes)
{
    // The hyphen goes after the first five characters, or after all of them when there are fewer;
    // an empty code stays empty.
    const std::pair<const char*, const char*> ceps[] = {{"79002000", "79002-000"}, {"", ""}, {"123", "123-"}};
    for (const auto& [in, out] : ceps)
        EXPECT_EQ(FormataCep(QLatin1String(in)), QLatin1String(out)) << in;

    // A host without a scheme means https (the credentials go with every query); one with its scheme keeps it.
    const std::pair<const char*, const char*> bases[] = {
        {" edoc.local ", "https://edoc.local:8090"},
        {"httpedoc.local", "https://httpedoc.local:8090"},
        {"https://edoc.local", "https://edoc.local:8090"},
        {"HTTPS://edoc.local", "HTTPS://edoc.local:8090"},
        {"http://edoc.local", "http://edoc.local:8090"},
    };
    // "httpedoc.local" only begins like a scheme; without "://" it is a plain host and gets https
    // in front.
    for (const auto& [host, base] : bases)
        EXPECT_EQ(EnderecoBaseServico(QLatin1String(host), QStringLiteral("8090")), QLatin1String(base)) << host;

    // The 26 states and the Federal District. EX, which stands for customers abroad, is not among
    // them.
    EXPECT_EQ(UnidadesFederacao().size(), 27);
    EXPECT_TRUE(UfValida(QStringLiteral("MS")));
    EXPECT_FALSE(UfValida(QStringLiteral("EX")));
}

// The record starts with an address left from an earlier block. Reading a block without an ender
// element must clear it, and the callback has nothing to look up, so it must stay uncalled.
TEST(TaxpayerRules, ABlockWithoutAddressLeavesNoAddressOfAnother)
{
    TXMLCadastro c;
    c.Endereco = QStringLiteral("RUA VELHA");
    c.CEP = QStringLiteral("00000-000");
    int buscas = 0;
    LeBlocoCadastro(QStringLiteral("<infCad><cSit>1</cSit><xNome>X</xNome></infCad>"), c,
                    [&](const QString&, const QString&) { ++buscas; return QStringLiteral("?"); });
    EXPECT_EQ(c.Nome, QStringLiteral("X"));
    EXPECT_TRUE(c.Endereco.isEmpty());
    EXPECT_TRUE(c.CEP.isEmpty());
    EXPECT_EQ(buscas, 0);
}
