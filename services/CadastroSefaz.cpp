/*
 * Reads a customer's registration out of the text answered by the SEFAZ query, and holds small
 * helpers for errors, states, postal codes and the service address. PercorreCadastros walks the
 * infCad blocks of an answer, LeBlocoCadastro copies one block into the record, and GetValueTag
 * fetches each value by plain text search, without an XML parser. Tags must therefore appear
 * exactly as written here, with no attributes. Texts such as names and streets also pass through
 * DecodificaEntidades; codes and numbers are taken as they come.
 */
#include "services/CadastroSefaz.h"

#include "shell/Rotinas.h"

#include <QHash>
#include <QStringList>

KW_NS_BEGIN

namespace {

const QString kAbreBloco = QStringLiteral("<infCad>");
const QString kFechaBloco = QStringLiteral("</infCad>");

QString decodificada(const QString& tag, const QString& xml)
{
    return DecodificaEntidades(GetValueTag(tag, xml));
}

// The record is reused from block to block, so the address is emptied before each reading.
void limpaEndereco(TXMLCadastro& c)
{
    c.Endereco.clear();
    c.Numero.clear();
    c.Bairro.clear();
    c.Cidade.clear();
    c.CEP.clear();
}

} // namespace

QString NomeDocumento(TTipoDocumentoConsulta tipo)
{
    switch (tipo) {
    case TTipoDocumentoConsulta::tdCNPJ: return QStringLiteral("CNPJ");
    case TTipoDocumentoConsulta::tdIE: return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF: return QStringLiteral("CPF");
    }
    // Reached just by a value outside the enumeration; it gives an empty name.
    return {};
}

bool FindString(const QString& subString, const QString& text)
{
    return text.contains(subString, Qt::CaseSensitive);
}

// Returns what lies between the first opening and the first closing tag. For "<UF>SP</UF>" the
// opening is at 0 with 4 characters and the closing at 6, so 2 characters from position 4 give
// "SP". A missing tag, an empty one and a closing that comes before the opening all give an empty
// string, so callers that must tell them apart test for the tag with FindString.
QString GetValueTag(const QString& tag, const QString& xml)
{
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype inicio = xml.indexOf(abre);
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'));
    if (inicio < 0 || fim < 0 || fim < inicio + abre.size())
        return {};
    return xml.mid(inicio + abre.size(), fim - inicio - abre.size());
}

QString DecodificaEntidades(const QString& texto)
{
    // Built on the first call and then kept. Names are case-sensitive: "Aacute" and "aacute" are
    // different letters.
    static const QHash<QString, QChar> nomes = {
        {QStringLiteral("amp"), u'&'},    {QStringLiteral("lt"), u'<'},     {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},   {QStringLiteral("apos"), u'\''},  {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("Aacute"), u'Á'}, {QStringLiteral("aacute"), u'á'}, {QStringLiteral("Acirc"), u'Â'},
        {QStringLiteral("acirc"), u'â'},  {QStringLiteral("Atilde"), u'Ã'}, {QStringLiteral("atilde"), u'ã'},
        {QStringLiteral("Agrave"), u'À'}, {QStringLiteral("agrave"), u'à'}, {QStringLiteral("Eacute"), u'É'},
        {QStringLiteral("eacute"), u'é'}, {QStringLiteral("Ecirc"), u'Ê'},  {QStringLiteral("ecirc"), u'ê'},
        {QStringLiteral("Iacute"), u'Í'}, {QStringLiteral("iacute"), u'í'}, {QStringLiteral("Oacute"), u'Ó'},
        {QStringLiteral("oacute"), u'ó'}, {QStringLiteral("Ocirc"), u'Ô'},  {QStringLiteral("ocirc"), u'ô'},
        {QStringLiteral("Otilde"), u'Õ'}, {QStringLiteral("otilde"), u'õ'}, {QStringLiteral("Uacute"), u'Ú'},
        {QStringLiteral("uacute"), u'ú'}, {QStringLiteral("Uuml"), u'Ü'},   {QStringLiteral("uuml"), u'ü'},
        {QStringLiteral("Ccedil"), u'Ç'}, {QStringLiteral("ccedil"), u'ç'}, {QStringLiteral("ordm"), u'º'},
        {QStringLiteral("ordf"), u'ª'},
    };
    QString out;
    out.reserve(texto.size());
    // One pass, with no second decoding: in "&amp;lt;" the reference "amp" gives "&", the index
    // jumps to its semicolon, and "lt;" follows as plain text, so the result is "&lt;".
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype fim = texto.at(i) == u'&' ? texto.indexOf(u';', i + 1) : -1;
        // A semicolon more than 10 places on is taken as punctuation, not as the end of a
        // reference, so a loose "&" in a company name stays as it is.
        if (fim < 0 || fim - i > 10) {
            out += texto.at(i);
            continue;
        }
        const QString ref = texto.mid(i + 1, fim - i - 1);
        bool ok = false;
        char32_t codigo = 0;
        if (ref.startsWith(QLatin1String("#x")) || ref.startsWith(QLatin1String("#X")))
            codigo = ref.mid(2).toUInt(&ok, 16);
        else if (ref.startsWith(u'#'))
            codigo = ref.mid(1).toUInt(&ok, 10);
        // Zero, numbers above the last Unicode code point and digits that do not parse are not
        // converted. They then fail the name lookup too, and the "&" is copied with the rest
        // following unchanged.
        if (ok && codigo > 0 && codigo <= 0x10FFFF) {
            // Built from UCS-4 because a code above 0xFFFF takes two QChars.
            out += QString::fromUcs4(&codigo, 1);
            i = fim;
        } else if (const auto nome = nomes.constFind(ref); nome != nomes.cend()) {
            out += *nome;
            i = fim;
        } else {
            out += texto.at(i);
        }
    }
    return out;
}

bool RespostaDeErro(const QString& resposta)
{
    return FindString(QStringLiteral("EXCEPTION"), resposta) || FindString(QStringLiteral("EspdManNFeException"), resposta);
}

QString MotivoDaRespostaDeErro(const QString& resposta)
{
    QString motivo = resposta;
    // The long marker first: it contains the short one.
    for (const char* marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        motivo.remove(QLatin1String(marca), Qt::CaseInsensitive);
    return motivo;
}

QString FormataCep(const QString& cep)
{
    if (cep.isEmpty())
        return cep;
    // Expects digits alone: "12345678" becomes "12345-678". An empty code stays empty and does not
    // become a lone hyphen.
    return cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

const QStringList& UnidadesFederacao()
{
    // The 26 states and the Federal District.
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO"),
    };
    return ufs;
}

bool UfValida(const QString& uf)
{
    // Exact match, so the code must arrive in capitals and without spaces.
    return UnidadesFederacao().contains(uf);
}

QString EnderecoBaseServico(const QString& host, const QString& porta)
{
    // Credentials travel only over https: a host without a scheme means https.
    const QString h = host.trimmed();
    const bool comEsquema = h.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // A scheme already written in the host is kept, in whatever case it was typed. The port is
    // always appended, so the host must come without one.
    const QString base = comEsquema ? h : QStringLiteral("https://") + h;
    return base + QLatin1Char(':') + porta.trimmed();
}

void LeBlocoCadastro(const QString& bloco, TXMLCadastro& c, const BuscaCidade& buscaCidade)
{
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
    c.Nome = decodificada(QStringLiteral("xNome"), bloco);
    c.Fantasia = decodificada(QStringLiteral("xFant"), bloco);
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
    c.IE = GetValueTag(QStringLiteral("IE"), bloco);
    c.UF = GetValueTag(QStringLiteral("UF"), bloco);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
    // Done before the early return, so a block without an address does not keep the address of the
    // block read before it.
    limpaEndereco(c);
    if (!FindString(QStringLiteral("<ender>"), bloco))
        return;
    c.Endereco = decodificada(QStringLiteral("xLgr"), bloco);
    const QString complemento = decodificada(QStringLiteral("xCpl"), bloco);
    // The complement joins the street: "Rua A" and "Sala 2" give "Rua A, Sala 2".
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = decodificada(QStringLiteral("xBairro"), bloco);
    if (FindString(QStringLiteral("<xMun>"), bloco))
        c.Cidade = decodificada(QStringLiteral("xMun"), bloco);
    // When the name is missing or just "-", the city is looked up by its code. The callback may be
    // empty, in which case the name stays as read; it also receives the state, so UF has to be
    // read before this point.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && FindString(QStringLiteral("<cMun>"), bloco) && buscaCidade)
        c.Cidade = buscaCidade(GetValueTag(QStringLiteral("cMun"), bloco), c.UF);
    c.CEP = FormataCep(SomenteNumeros(GetValueTag(QStringLiteral("CEP"), bloco)));
}

// Goes through the blocks until one is enabled or has the customer's IE, and leaves the last block
// read in cadastro. With IE 111 not enabled followed by IE 222 enabled, a customer with 111 stops
// at the first as NaoHabilitado, while one with 222 or with no IE reaches the second as
// Habilitado. If no complete block is found, cadastro is untouched and the result is
// OutraSituacao.
int PercorreCadastros(const QString& resposta, const QString& ieCliente, TXMLCadastro& cadastro,
                      const BuscaCidade& buscaCidade)
{
    const QString ie = SomenteNumeros(ieCliente);
    int resultado = ResultadoSefaz::OutraSituacao;
    QString texto = resposta;
    for (;;) {
        const qsizetype fim = texto.indexOf(kFechaBloco);
        if (fim < 0)
            break;
        const qsizetype inicio = texto.indexOf(kAbreBloco);
        // A closing tag with no opening before it is passed over without touching record or
        // result.
        if (inicio >= 0 && inicio < fim) {
            LeBlocoCadastro(texto.mid(inicio, fim + kFechaBloco.size() - inicio), cadastro, buscaCidade);
            const bool habilitado = cadastro.SituacaoCadastro == QLatin1String("1");
            resultado = habilitado ? ResultadoSefaz::Habilitado : ResultadoSefaz::NaoHabilitado;
            // An empty IE must not count as a match, or a block without an IE would end the search
            // before an enabled one is reached.
            if (habilitado || (!ie.isEmpty() && SomenteNumeros(cadastro.IE) == ie))
                break;
        }
        // Cutting past the closing tag shortens the text on each turn, so the loop comes to an
        // end.
        texto = texto.mid(fim + kFechaBloco.size());
        if (texto.isEmpty())
            break;
    }
    return resultado;
}

KW_NS_END
