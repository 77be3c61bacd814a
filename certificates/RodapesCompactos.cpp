// The document blocks the certificate screen offers to the compact forms of several plants. Each
// prints one page's block at fixed lines of RDprint1, every column shifted by the screen's
// DeslocamentoColuna; under the billing method "METODO_C" the totals are the caller's running ones.
#include "certificates/ImpressaoCompacta.h"

#include "shell/Rotinas.h"

KW_NS_BEGIN
namespace certificados {

namespace {

using hostapi::ConsultaTela;

// One block being printed: the screen, the shift and the values several blocks share.
class Rodape {
public:
    // Creating a Rodape also writes to the screen: under METODO_C the running totals replace
    // TotalQuantidade and TotalPeso, and peso() and quantidade() read those. It must therefore
    // exist before any total is printed. The method is read once, so one block can't mix the two
    // layouts.
    explicit Rodape(TF_CertificadoInspecao& tela) : t(tela), metodoC(MetodoC()), desloc(tela.Campos().DeslocamentoColuna)
    {
        hostapi::CamposCertificado& c = t.Campos();
        if (metodoC) {
            c.TotalQuantidade = c.QuantidadeAcumulada;
            c.TotalPeso = c.PesoAcumulado;
        }
    }

    void imprime(int linha, int coluna, const QString& texto, unsigned estilo = kComp17)
    {
        // The shift is added here, so callers pass unshifted columns. sifs and observacao print
        // through other functions and add it themselves; adding it in a caller too would shift
        // twice.
        t.RDprint1().ImpF(linha, coluna + desloc, texto, estilo, QColor());
    }

    QString texto(Edicao e) const { return t.Texto(e); }
    QString rel(const char* coluna) const { return Texto(t.Q(Consulta::Q_Relatorio), coluna); }
    bool split() const { return t.Marcada(Caixa::CheckBox2); }
    // With CheckBox2 marked the typed text is used even when empty, and there is no fallback to
    // the report.
    QString splitOu(Edicao e, const char* coluna) const { return split() ? texto(e) : rel(coluna); }
    // The false means that typed blanks count as an entry and hide the report's invoices.
    QString notas() const { return DigitadoOu(texto(Edicao::edit_notas), rel("NOTAS"), false); }
    QString graus() const { return texto(Edicao::edGrau1) + QLatin1Char(' ') + texto(Edicao::edGrau2); }
    QString peso() const { return AlinhaDireita(FormataPeso(t.Campos().TotalPeso), 15); }
    QString quantidade(int largura) const { return AlinhaDireita(FormataQuantidade(t.Campos().TotalQuantidade), largura); }
    // Typed text comes first, then DIVERSOS, then the previous consignee rather than the current
    // row's. DefineDiversos has to have run for the last two to fit this block.
    QString consignatario() const
    {
        const QString digitado = texto(Edicao::edit_consignatario);
        if (!digitado.isEmpty()) return digitado;
        return t.Campos().Diversos ? QStringLiteral("DIVERSOS") : t.Campos().ConsignatarioAnterior;
    }
    QString destino() const
    {
        const QString digitado = texto(Edicao::edit_destino);
        if (!digitado.isEmpty()) return digitado;
        // Unlike the consignee, the fallback is the current row of Q_Relatorio, so its position
        // matters when the block is printed.
        return t.Campos().Diversos ? QStringLiteral("DIVERSOS") : rel("DESTINO");
    }
    QString horaLacre() const
    {
        const QTime hora = t.AdrockDateTimeEdit3();
        // Midnight counts as no time entered: 00:00:00 gives empty text, which the callers then
        // leave out.
        return hora.isValid() && hora != QTime(0, 0) ? FormataHora(hora) : QString();
    }
    QString vias() const { return FormataVias(t.edVias()); }

    void sifs(int linha, int coluna, const QString& antes) { ListaSifs(t, linha, coluna + desloc, antes); }
    void observacao(int linha1, int linha2, int coluna) { ObservacaoDoPedido(t, linha1, linha2, coluna + desloc); }

    void data(int linha, int dia, int mes, const QDate& d)
    {
        imprime(linha, dia, d.toString(QStringLiteral("dd")), kNormal);
        // The month name is asked for only with a valid date, because an invalid QDate has month
        // 0. The year is left to the callers, whose forms differ in its column, its digits and
        // sometimes its line.
        imprime(linha, mes, d.isValid() ? NomeMes(d.month()) : QString(), kNormal);
    }

    // Only borrowed, so the screen must outlive the block. Members are initialised in this order,
    // and the constructor relies on t being set first.
    TF_CertificadoInspecao& t;
    const bool metodoC;
    const int desloc;
};

// Where the Kestra and the Marundi guide blocks put what differs between them.
struct PosicoesGuia {
    int colunaSerie;
    int linhaPonto, linhaMarca, linhaOrigem;
    int colunaRotuloSif, colunaSifMetodoC;
    int linhaTransporte, linhaNumeroLacre, linhaHoraLacre;
    Lugar viasMetodoC, viasOutro;
    int linhaObservacao;
    // Used under METODO_C only. For the other methods both forms share the fixed date places
    // written in rodapeGuia.
    int linhaCidadeMetodoC, colunaCidadeMetodoC, colunaDiaMetodoC, colunaMesMetodoC, colunaAnoMetodoC;
};

void rodapeGuia(TF_CertificadoInspecao& tela, const PosicoesGuia& p)
{
    Rodape r(tela);
    r.imprime(23, 25, r.notas());
    r.imprime(23, p.colunaSerie, r.texto(Edicao::edSerie));
    r.imprime(23, 71, r.peso());
    r.imprime(23, 92, r.quantidade(9));
    r.imprime(23, 107, r.graus());
    r.imprime(p.linhaPonto, 31, r.splitOu(Edicao::edtPontoEmbarque, "PONTO_EMBARQUE"));
    r.imprime(p.linhaPonto, 95, r.splitOu(Edicao::edtRemetente, "REMETENTE"));
    r.imprime(p.linhaMarca, 28, r.splitOu(Edicao::edtMarca, "MARCA"));
    r.imprime(p.linhaMarca, 98, r.consignatario());
    // Three cases: a split prints the typed origin; without one, the other methods print the
    // report's establishment or, if empty, brand and number, such as "X - S.I.F 12"; METODO_C
    // without a split prints no name here, only the S.I.F. label and list below.
    if (r.split()) {
        r.imprime(p.linhaOrigem, 39, r.texto(Edicao::edtEstabelecimentoOrigem));
    } else if (!r.metodoC) {
        const QString estabelecimento = r.rel("ESTABELECIMENTO_ORIGEM");
        r.imprime(p.linhaOrigem, 39, !estabelecimento.isEmpty() ? estabelecimento : r.rel("MARCA") + QStringLiteral(" - S.I.F ") + r.rel("SIF"));
    }
    // METODO_C writes its own label and starts the list at the form's column with a blank before
    // it; the other methods start at column 52 with a comma.
    if (r.metodoC) {
        r.imprime(p.linhaOrigem, p.colunaRotuloSif, QStringLiteral("S.I.F."));
        r.sifs(p.linhaOrigem, p.colunaSifMetodoC, QStringLiteral(" "));
    } else {
        r.sifs(p.linhaOrigem, 52, QStringLiteral(","));
    }
    r.imprime(p.linhaOrigem, 97, r.splitOu(Edicao::edtEmbarcador, "EMBARCADOR"));
    r.imprime(p.linhaTransporte, 30, r.rel("MEIO_TRANSPORTE"));
    r.imprime(p.linhaTransporte, 92, r.destino());
    r.imprime(p.linhaNumeroLacre, 96, r.rel("NUMERO_LACRE"));
    const QString hora = r.horaLacre();
    // An unset time skips the call altogether, so nothing is sent to that place.
    if (!hora.isEmpty()) r.imprime(p.linhaHoraLacre, 40, hora);
    const Lugar& vias = r.metodoC ? p.viasMetodoC : p.viasOutro;
    r.imprime(vias.linha, vias.coluna, r.vias());
    // Takes two consecutive lines, which must end above the city row: 30 and 31 before 32 for
    // Kestra, 32 and 33 before 34 for Marundi.
    if (r.metodoC) r.observacao(p.linhaObservacao, p.linhaObservacao + 1, 15);

    // Read once, so day, month and year belong to the same date even if midnight passes while
    // printing.
    const QDate hoje = Hoje();
    const QString cidade = AlinhaDireita(r.rel("CIDADE"), 24);
    if (r.metodoC) {
        r.imprime(p.linhaCidadeMetodoC, p.colunaCidadeMetodoC, cidade, kNormal);
        r.data(p.linhaCidadeMetodoC, p.colunaDiaMetodoC, p.colunaMesMetodoC, hoje);
        r.imprime(p.linhaCidadeMetodoC, p.colunaAnoMetodoC, hoje.toString(QStringLiteral("yyyy")), kNormal);
    } else {
        r.imprime(33, 45, cidade, kNormal);
        r.data(33, 86, 96, hoje);
        // The year goes one line below the day and month here, while under METODO_C all of them
        // share one line.
        r.imprime(34, 125, hoje.toString(QStringLiteral("yyyy")), kNormal);
    }
}

constexpr PosicoesGuia kGuiaKestra{55, 24, 25, 26, 45, 50, 27, 28, 28, {29, 80}, {29, 75}, 30, 32, 25, 77, 95, 126};
constexpr PosicoesGuia kGuiaMarundi{49, 26, 27, 28, 52, 58, 29, 30, 31, {31, 80}, {32, 75}, 32, 34, 45, 90, 100, 130};

} // namespace

void ImprimeRodapeGuiaKestra(TF_CertificadoInspecao& tela) { rodapeGuia(tela, kGuiaKestra); }
void ImprimeRodapeGuiaMarundi(TF_CertificadoInspecao& tela) { rodapeGuia(tela, kGuiaMarundi); }

namespace {

// The plain guide blocks (Kestra and Marundi's, Ulvena's): the same values at each form's places.
struct PosicoesSimples {
    int linhaTotais, notas, serie, peso, quantidade, graus;
    Lugar ponto, remetente, marca, consignatario, origem, embarcador, transporte, destino;
    Lugar horaLacreRelatorio, horaLacre, numeroLacre, vias;
    int linhaData, cidade, dia, mes, ano;
    const char* marcaFixa;  // the brand printed (nullptr: the transfer split's or the report's)
    const char* origemSemEstabelecimento;  // before " - S.I.F " and SIF
};

void rodapeSimples(TF_CertificadoInspecao& tela, const PosicoesSimples& p)
{
    Rodape r(tela);
    // Prints in the default compressed style; the date row calls imprime directly because it needs
    // kNormal and a shared line.
    const auto em = [&r](const Lugar& l, const QString& texto) { r.imprime(l.linha, l.coluna, texto); };
    r.imprime(p.linhaTotais, p.notas, r.notas());
    r.imprime(p.linhaTotais, p.serie, r.texto(Edicao::edSerie));
    r.imprime(p.linhaTotais, p.peso, r.peso());
    r.imprime(p.linhaTotais, p.quantidade, r.quantidade(9));
    r.imprime(p.linhaTotais, p.graus, r.graus());
    // Shipping point, sender, origin and shipper come from the report here even with a split
    // marked. The brand alone follows the split, and only when the form has no fixed one.
    em(p.ponto, r.rel("PONTO_EMBARQUE"));
    em(p.remetente, r.rel("REMETENTE"));
    em(p.marca, p.marcaFixa ? QString::fromLatin1(p.marcaFixa) : r.splitOu(Edicao::edtMarca, "MARCA"));
    em(p.consignatario, r.consignatario());
    const QString estabelecimento = r.rel("ESTABELECIMENTO_ORIGEM");
    em(p.origem, !estabelecimento.isEmpty() ? estabelecimento
                                            : QString::fromLatin1(p.origemSemEstabelecimento) + QStringLiteral(" - S.I.F ") + r.rel("SIF"));
    em(p.embarcador, r.rel("EMBARCADOR"));
    em(p.transporte, r.rel("MEIO_TRANSPORTE"));
    em(p.destino, r.destino());
    // The report's own seal time is printed whatever the screen holds; the screen's time follows
    // only when it is set.
    em(p.horaLacreRelatorio, r.rel("HORA_LACRE"));
    const QString hora = r.horaLacre();
    if (!hora.isEmpty()) em(p.horaLacre, hora);
    em(p.numeroLacre, r.rel("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + r.rel("SIF"));
    em(p.vias, r.vias());
    const QDate hoje = Hoje();
    r.imprime(p.linhaData, p.cidade, AlinhaDireita(r.rel("CIDADE"), 24), kNormal);
    r.data(p.linhaData, p.dia, p.mes, hoje);
    // A two-digit year, so 2031 prints as 31; the other blocks print four digits.
    r.imprime(p.linhaData, p.ano, hoje.toString(QStringLiteral("yy")), kNormal);
}

// With the fixed brand the split's brand is never used. A row without an establishment and with
// SIF 12 prints "MARUNDI - S.I.F 12" as its origin.
constexpr PosicoesSimples kSimples{22, 25, 49, 71, 92, 107, {25, 31}, {25, 95}, {26, 31}, {26, 95}, {28, 31}, {28, 95}, {29, 30}, {29, 95},
                                   {30, 40}, {31, 40}, {31, 96}, {33, 71}, 36, 48, 92, 104, 134, "MARUNDI", "MARUNDI"};
constexpr PosicoesSimples kUlvena{27, 26, 53, 80, 101, 116, {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40}, {31, 104}, {32, 39}, {32, 104},
                                  {33, 49}, {33, 49}, {33, 105}, {34, 89}, 40, 49, 99, 113, 143, nullptr, ""};

} // namespace

void ImprimeRodapeGuiaSimples(TF_CertificadoInspecao& tela) { rodapeSimples(tela, kSimples); }
void ImprimeRodapeGuiaUlvena(TF_CertificadoInspecao& tela) { rodapeSimples(tela, kUlvena); }

void ImprimeRodapeCertificadoMarundi(TF_CertificadoInspecao& tela)
{
    Rodape r(tela);
    const bool mc = r.metodoC;
    // Only an exact 1 turns this on. It adds the company's data in the body and moves or drops
    // parts of the date row further down.
    const bool idc = Numero(tela.Q(Consulta::Q_Verifica_Imprime_Dados), "IMPRIME_DADOS_CERTIFICADO") == 1;
    ConsultaTela& empresa = tela.Q(Consulta::Q_Empresa);
    // Each value at (line, column) under "METODO_C" or under any other method; line 0: not printed.
    auto em = [&](Lugar metodoC, Lugar outro, const QString& texto, unsigned estilo = kComp17) {
        const Lugar& l = mc ? metodoC : outro;
        if (l.linha > 0) r.imprime(l.linha, l.coluna, texto, estilo);
    };

    if (mc) r.imprime(22, 80, QStringLiteral("Totais"));
    em({22, 88}, {23, 77}, r.peso());
    em({22, 107}, {23, 97}, r.quantidade(mc ? 12 : 10));
    em({23, 25}, {23, 30}, r.notas());
    em({23, 75}, {23, 60}, r.texto(Edicao::edSerie));
    em({23, 129}, {23, 113}, r.graus());
    em({24, 5}, {25, 15}, r.texto(Edicao::edObsGeral), kExpandido);
    // An empty second place means that the value is printed under METODO_C only. The same holds
    // for the sender, the origin and the shipper.
    em({25, 28}, {}, r.splitOu(Edicao::edtPontoEmbarque, "PONTO_EMBARQUE"));
    // A split takes its own sender field, even when empty. Otherwise a different field,
    // edit_remetente, is tried before the report's value.
    em({25, 92}, {}, r.split() ? r.texto(Edicao::edtRemetente) : DigitadoOu(r.texto(Edicao::edit_remetente), r.rel("REMETENTE"), false));
    if (idc) {
        r.imprime(26, 37, Texto(empresa, "CIDADE"));
        // The reverse case: the company's name appears only when the method is not METODO_C, while
        // the city above is printed under both.
        em({}, {26, 103}, Texto(empresa, "NOME_EMPRESA"));
    }
    // The split's brand wins, then the fixed name under METODO_C, then the report's brand.
    em({26, 27}, {27, 33}, r.split() ? r.texto(Edicao::edtMarca) : mc ? QStringLiteral("MARUNDI") : r.rel("MARCA"));
    em({26, 96}, {27, 103}, r.consignatario());
    em({27, 36}, {}, r.splitOu(Edicao::edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
    em({27, 93}, {}, r.splitOu(Edicao::edtEmbarcador, "EMBARCADOR"));
    if (idc) {
        r.imprime(28, 47, QStringLiteral("S.I.F. ") + r.rel("SIF"));
        em({}, {28, 103}, Texto(empresa, "NOME_EMPRESA"));
    }
    if (mc) {
        r.imprime(27, 52, QStringLiteral("S.I.F."));
        r.sifs(27, 58, QStringLiteral(" "));
    } else {
        r.sifs(28, 52, QStringLiteral(" "));
    }
    // Written out instead of going through em, because the text changes as well as the place: the
    // prefix appears only outside METODO_C with the company's data on.
    if (mc)
        r.imprime(28, 27, r.rel("MEIO_TRANSPORTE"));
    else if (idc)
        r.imprime(29, 39, QStringLiteral("Rodoviário - ") + r.rel("MEIO_TRANSPORTE"));
    else
        r.imprime(29, 35, r.rel("MEIO_TRANSPORTE"));
    em({28, 88}, {29, 96}, r.destino());
    if (mc) r.observacao(29, 30, 74);
    const QString hora = r.horaLacre();
    if (!hora.isEmpty()) em({29, 39}, {30, 47}, hora);
    em({30, 20}, {30, 100}, r.rel("NUMERO_LACRE"));
    // A count of zero is left out here, whereas the guide blocks print the count whatever it is.
    if (tela.edVias() > 0) em({31, 93}, {31, 87}, r.vias());

    const QDate digitada = tela.edit_data_emissao();
    // The typed date has priority over the report's, and today's date is never used, unlike in the
    // guides. If neither is valid, day, month and year come out empty.
    const QDate emissao = digitada.isValid() ? digitada : Data(tela.Q(Consulta::Q_Relatorio), "DATA_EMISSAO");
    if (!idc) em({33, 71}, {34, 55}, Texto(empresa, "CIDADE"), kNormal);
    const int linha = mc && !idc ? 33 : 34;
    const int dia = !mc ? 94 : idc ? 84 : 109;
    r.data(linha, dia, dia + 12, emissao);
    r.imprime(linha, !mc ? 135 : idc ? 125 : 150, emissao.toString(QStringLiteral("yyyy")), kNormal);
}

} // namespace certificados
KW_NS_END
