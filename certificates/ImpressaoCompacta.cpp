/*
 * Prints certificates whose differences lie in a layout description: places, limits, the closing
 * block and the way the observation ends the page. The job picks one of the layout's item areas,
 * fixes some values from the first report row, then prints row by row and breaks the page when the
 * area is full. After the last row, one of three endings prints the observation, and the closing
 * block follows. Current line, last item line and page sums are shared state that the steps pass
 * along. Helpers for the date, memo lines, SIF list and order observation stand apart from the
 * job.
 */
#include "certificates/ImpressaoCompacta.h"

#include "shell/Rotinas.h"
#include "shell/TextRoutines.h"

#include <QRegularExpression>

KW_NS_BEGIN
namespace certificados {

namespace {

// Invalid until FixaHoje sets it; setting an invalid date again brings back the current date.
QDate g_hoje;

QString asteriscos(int n) { return ReplicaCaractere(QLatin1Char('*'), n); }

} // namespace

QDate Hoje() { return g_hoje.isValid() ? g_hoje : QDate::currentDate(); }
void FixaHoje(const QDate& data) { g_hoje = data; }

// The pair of carriage return and line feed comes first in the pattern, so that it counts as one
// break. One closing break adds no line: "a" and a line feed give one line, while a lone line feed
// gives one empty line. Empty text gives none.
QStringList LinhasMemo(const QString& texto)
{
    if (texto.isEmpty()) return {};
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// Reopens the query, then prints one value every 5 columns on the same line: from column 20 they
// stand at 20, 25 and 30. There is no wrapping, and the query is left open.
void ListaSifs(TF_CertificadoInspecao& tela, int linha, int coluna, const QString& antes)
{
    hostapi::ConsultaTela& q = tela.Q(Consulta::Q_SIF);
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        tela.RDprint1().ImpF(linha, coluna, antes + Texto(q, "SIF"), kComp17, QColor());
        coluna += 5;
    }
}

// Prints at most two lines of the observation; what remains after the second is dropped. The
// second test relies on ProximaLinhaObservacao taking its line out of resto.
void ObservacaoDoPedido(TF_CertificadoInspecao& tela, int linha1, int linha2, int coluna)
{
    QString resto = Texto(tela.Q(Consulta::Q_Relatorio), "OBSERVACAO_CERTIFICADO");
    if (resto.trimmed().isEmpty()) return;
    tela.RDprint1().ImpF(linha1, coluna, ProximaLinhaObservacao(resto, 82), kComp17, QColor());
    if (!resto.trimmed().isEmpty()) tela.RDprint1().ImpF(linha2, coluna, ProximaLinhaObservacao(resto, 82), kComp17, QColor());
}

// area points into the layout passed in, so that layout must outlive the job.
TrabalhoCompacto::TrabalhoCompacto(void* endereco, const LayoutCompacto& l) : layout(l), area(&l.area), tela_(endereco) {}

void TrabalhoCompacto::imprime(int linha, int coluna, const QString& texto, unsigned estilo)
{
    tela().RDprint1().ImpF(linha, coluna, texto, estilo, QColor());
}

// A place whose line is 0 or less is not on this form and prints nothing, so block code can pass
// every field without asking first.
void TrabalhoCompacto::imprime(const Lugar& lugar, const QString& texto, unsigned estilo)
{
    if (lugar.linha > 0) imprime(lugar.linha, lugar.coluna, texto, estilo);
}

QString TrabalhoCompacto::notas() const { return DigitadoOu(texto(Edicao::edit_notas), Texto(rel(), "NOTAS"), false); }
QString TrabalhoCompacto::graus() const { return texto(Edicao::edGrau1) + QLatin1Char(' ') + texto(Edicao::edGrau2); }

// The row's establishment wins; without one the text is built from brand and SIF, for example "ABC
// - S.I.F 12".
QString TrabalhoCompacto::origemRegra() const
{
    const QString estabelecimento = Texto(rel(), "ESTABELECIMENTO_ORIGEM");
    if (!estabelecimento.isEmpty()) return estabelecimento;
    return Texto(rel(), "MARCA") + QStringLiteral(" - S.I.F ") + Texto(rel(), "SIF");
}

// Typed text is read again at each call and cut to the block's own limit. The fixed value was
// already cut in fixaValores, to a different limit.
QString TrabalhoCompacto::consignatario() const
{
    QString digitado = texto(Edicao::edit_consignatario);
    if (digitado.isEmpty()) return consignatarioFixo;
    if (layout.consignatarioBlocoMaximo > 0) digitado.truncate(layout.consignatarioBlocoMaximo);
    return digitado;
}

QString TrabalhoCompacto::destino() const { return DigitadoOu(texto(Edicao::edit_destino), Texto(rel(), "DESTINO"), false); }

// Midnight counts as not entered, the same as an invalid time, so 00:00 is never printed.
QString TrabalhoCompacto::horaLacre() const
{
    const QTime hora = tela().AdrockDateTimeEdit3();
    return hora.isValid() && hora != QTime(0, 0) ? FormataHora(hora) : QString();
}

// Prints the whole document inside ImpressaoInteira. The area and the column offset must be
// settled first, because the start line, the full-page tests and the item columns depend on them.
void TrabalhoCompacto::imprime()
{
    ImpressaoInteira([this] {
        int comestivel = 1;
        if (!layout.programaVerificacao.isEmpty()) comestivel = VerificaProdutosComestiveis(layout.programaVerificacao);
        // Without a check program the value stays 1, which keeps the layout's first area; any
        // other result takes the second one.
        if (layout.face == LayoutCompacto::Face::PorComestivel && comestivel != 1) area = layout.outraFace;
        if (layout.face == LayoutCompacto::Face::PorLayoutAlternativo && tela().Campos().LayoutAlternativo) area = layout.outraFace;
        deslocamento_ = layout.deslocamento + (layout.deslocamentoMetodoC != 0 && MetodoC() ? layout.deslocamentoMetodoC : 0);

        linhaAtual = area->inicio;
        hostapi::ConsultaTela& relatorio = rel();
        relatorio.First();
        // Reads the current row, so it has to come after First().
        fixaValores();
        if (!relatorio.Eof()) MarcaLotesDocumento(tela(), QString::fromLatin1(layout.documento), layout.programaMarcacao);

        while (!relatorio.Eof()) {
            // Tested before each item, so a break happens only when another row is waiting.
            if (paginaCheia(area->linhasAntesItem)) quebraPagina(area->continuaNasLinhas);
            linhaProduto();
            relatorio.Next();
            // linhaProduto leaves linhaAtual on the last line it printed, which may be the extra
            // production line; this moves to the free line below it.
            ++linhaAtual;
            ++linhasImpressas;
            // Refreshed after each row, before DefineDiversos runs. The two accumulated fields
            // receive the page sums, which start again at 0 after a page break.
            hostapi::CamposCertificado& campos = tela().Campos();
            campos.UltimoConsignatario = consignatarioFixo;
            campos.UltimoDestino = destinoFixo;
            campos.QuantidadeAcumulada = quantidadePagina;
            campos.PesoAcumulado = pesoPagina;
            DefineDiversos(tela());
        }
        switch (layout.frame) {
        case LayoutCompacto::Frame::Pecas: fimPecas(); break;
        case LayoutCompacto::Frame::Marundi: fimMarundi(); break;
        case LayoutCompacto::Frame::LinhasMemo: fimLinhasMemo(); break;
        }
        bloco();
    });
}

// Takes values from the first row that then hold for the whole document. The sender, shipper and
// issue date are set only for ComoPexova, so a layout whose block uses those fixed values needs
// that kind.
void TrabalhoCompacto::fixaValores()
{
    consignatarioFixo = Texto(rel(), "CONSIGNATARIO");
    destinoFixo = Texto(rel(), "DESTINO");
    observacaoPrimeiraLinha = Texto(rel(), "OBSERVACAO_CERTIFICADO");
    if (layout.fixos != LayoutCompacto::Fixos::PrimeiraLinha)
        consignatarioFixo = DigitadoOu(texto(Edicao::edit_consignatario), consignatarioFixo, true);
    if (layout.fixos == LayoutCompacto::Fixos::ComoPexova) {
        remetenteFixo = DigitadoOu(texto(Edicao::edit_remetente), Texto(rel(), "REMETENTE"), true);
        embarcadorFixo = DigitadoOu(texto(Edicao::edit_embarcador), Texto(rel(), "EMBARCADOR"), true);
        const QDate digitada = tela().edit_data_emissao();
        emissao = digitada.isValid() ? digitada : Hoje();
    }
    // Done last, so that the limit applies to typed text as well as to the row's value.
    if (layout.consignatarioFixoMaximo > 0) consignatarioFixo.truncate(layout.consignatarioFixoMaximo);
}

// Prints one item, adds it to the page sums and records its last line for the continuation mark.
void TrabalhoCompacto::linhaProduto()
{
    hostapi::ConsultaTela& r = rel();
    const AreaItens& a = *area;
    const int d = deslocamento_;
    imprime(linhaAtual, a.descricao + d, Texto(r, "DESCRICAO"));
    imprime(linhaAtual, a.peso + d, AlinhaDireita(FormataPeso(Numero(r, "PESO")), 15));
    imprime(linhaAtual, a.quantidade + d, AlinhaDireita(FormataQuantidade(Numero(r, "QUANTIDADE")), a.larguraQuantidade));
    imprime(linhaAtual, a.natureza + d, Texto(r, "NATUREZA_VOLUME"));
    quantidadePagina += Numero(r, "QUANTIDADE");
    pesoPagina += Numero(r, "PESO");
    ultimaLinhaItem = linhaAtual;
    // The production text takes a second line, filled up with asterisks to 150 letters: 40 letters
    // get 110 asterisks. No full-page test comes between the two lines.
    if (layout.linhaProducao && tela().Marcada(Caixa::CheckBox1)) {
        const QString producao = Texto(r, "producao_validade_produto").trimmed();
        if (!producao.isEmpty()) {
            ++linhaAtual;
            imprime(linhaAtual, a.descricao + d, producao + asteriscos(150 - static_cast<int>(producao.size())));
            ultimaLinhaItem = linhaAtual;
        }
    }
}

// The block goes first because it prints the sums that are cleared below. linhasImpressas is not
// cleared: it counts the items of the whole document.
void TrabalhoCompacto::quebraPagina(const Continua& continua)
{
    bloco();
    const int coluna = continua.coluna + deslocamento_;
    switch (continua.linha) {
    case Continua::Nenhuma: break;
    case Continua::UltimaLinhaItem: imprime(ultimaLinhaItem, coluna, QStringLiteral("CONTINUA...")); break;
    case Continua::LinhaAtual: imprime(linhaAtual, coluna, QStringLiteral("CONTINUA...")); break;
    case Continua::Fixa: imprime(continua.numero, coluna, QStringLiteral("CONTINUA...")); break;
    }
    linhaAtual = area->inicio;
    tela().RDprint1().Novapagina();
    quantidadePagina = 0;
    pesoPagina = 0;
}

// A layout describes its closing block either as a table of places or, when that is absent, as a
// rodape function, which must then be set.
void TrabalhoCompacto::bloco()
{
    if (area->bloco)
        imprimeBlocoProprio(*area->bloco);
    else
        area->rodape(*this);
}

// layout.observacao must be set for this ending, as it is called without a test. Pieces are cut at
// exactly w letters, not at words, so w must be above 0 for the loop to end.
void TrabalhoCompacto::fimPecas()
{
    const int w = area->larguraPeca;
    QString resto = JuntaLinhas(layout.observacao(*this));
    if (!resto.trimmed().isEmpty()) resto.prepend(QStringLiteral("OBS: "));
    while (!resto.isEmpty()) {
        if (paginaCheia(area->linhasAntesObservacao)) quebraPagina(area->continuaNaObservacao);
        QString peca = resto.left(w);
        // With a width of 100, a text of 230 letters plus the 5 of the label gives 100, 100, and
        // 35 letters with 65 asterisks.
        peca += asteriscos(w - static_cast<int>(peca.size()));
        resto.remove(0, w);
        imprime(linhaAtual++, area->colunaObservacao, peca);
    }
    while (!paginaCheia(area->linhasAntesObservacao)) imprime(linhaAtual++, area->colunaObservacao, asteriscos(w));
}

// Prints the end mark beside the last item once the document's item count reaches the page limit,
// then a filler line and up to three pieces of the memo.
void TrabalhoCompacto::fimMarundi()
{
    const int d = deslocamento_;
    if (linhasImpressas >= area->linhasAntesItem) imprime(ultimaLinhaItem, 140 + d, QStringLiteral("FINALIZADO   "));
    const QString memo = texto(Edicao::Memo1);
    if (!LinhasMemo(memo).isEmpty() || !paginaCheia(area->linhasAntesObservacao)) {
        if (paginaCheia(area->linhasAntesObservacao)) quebraPagina(area->continuaNaObservacao);
        // The filler separates items from observation, so it is left out at the top of a fresh
        // page.
        if (linhaAtual != area->inicio) imprime(linhaAtual++, area->colunaEnchimento + d, asteriscos(area->enchimento), kNormal);
    }
    const qsizetype n = memo.trimmed().size();
    const struct {
        bool impressa;
        // The trimmed length decides which pieces are printed: 130 letters give two, starting at 0
        // and 126. The third starts at 252, so nothing beyond position 377 is printed.
        qsizetype inicio;
    } pecas[] = {{n > 1, 0}, {n > 126, 126}, {n > 253, 252}};
    for (const auto& p : pecas) {
        if (!p.impressa) continue;
        if (paginaCheia(area->linhasAntesObservacao)) quebraPagina(area->continuaNaObservacao);
        imprime(linhaAtual++, area->colunaObservacao + d, RetiraQuebraLinha(memo.mid(p.inicio, 126).trimmed()));
    }
}

// Prints each memo line whole, without cutting it to a width. The observation function is optional
// here; without it the text comes from Memo1.
void TrabalhoCompacto::fimLinhasMemo()
{
    const QString texto = layout.observacao ? layout.observacao(*this) : this->texto(Edicao::Memo1);
    const QStringList linhas = LinhasMemo(texto);
    // A layout may give the filler a limit of its own; 0 means the observation's limit serves for
    // both.
    if (!linhas.isEmpty() || !paginaCheia(area->linhasEnchimento > 0 ? area->linhasEnchimento : area->linhasAntesObservacao)) {
        if (paginaCheia(area->linhasAntesObservacao)) quebraPagina(area->continuaNaObservacao);
        if (linhaAtual != area->inicio) imprime(linhaAtual++, area->colunaEnchimento, asteriscos(area->enchimento), kNormal);
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (paginaCheia(area->linhasAntesObservacao)) quebraPagina(area->continuaNaObservacao);
        // The label is printed on the first line and again at the top of each new page. The line
        // does not advance here, because the text goes beside the label.
        if (i == 0 || linhaAtual == area->inicio) imprime(linhaAtual, area->colunaObservacao, QStringLiteral("OBS : "), kNormal);
        // Six blanks, then the line: on the form the line starts six columns to the right of the label.
        imprime(linhaAtual++, area->colunaObservacao + 6, linhas.at(i), kNormal);
    }
}

// Fills a closing block described by places. When desdobramento() is true, several fields come
// from the typed edt fields instead of the report row. At a break between items the report already
// stands on the next item, not yet printed, so row values come from that one.
void TrabalhoCompacto::imprimeBlocoProprio(const BlocoProprio& b)
{
    hostapi::ConsultaTela& r = rel();
    const bool split = desdobramento();
    imprime(b.notas, notas());
    imprime(b.serie, texto(Edicao::edSerie));
    imprime(b.peso, AlinhaDireita(FormataPeso(pesoPagina), 15));
    imprime(b.quantidade, AlinhaDireita(b.quantidadeTresCasas ? FormataPeso(quantidadePagina) : FormataQuantidade(quantidadePagina),
                                        b.larguraQuantidade));
    imprime(b.graus, graus());

    imprime(b.pontoEmbarque, split ? texto(Edicao::edtPontoEmbarque) : Texto(r, "PONTO_EMBARQUE"));
    imprime(b.remetente, split ? texto(Edicao::edtRemetente)
                               : b.remetenteDe == BlocoProprio::Valor::DaLinha ? Texto(r, "REMETENTE") : remetenteFixo);
    // A split document may have its own place for the brand; without one the typed brand goes to
    // the usual place.
    if (split && b.marcaDesdobrada.linha > 0)
        imprime(b.marcaDesdobrada, texto(Edicao::edtMarca));
    else
        imprime(b.marca, split ? texto(Edicao::edtMarca) : Texto(r, "MARCA"));
    imprime(b.consignatario, consignatario());
    if (split)
        imprime(b.origem, texto(Edicao::edtEstabelecimentoOrigem));
    else if (!b.origemSoMetodoC || MetodoC())
        imprime(b.origem, origemRegra());
    imprime(b.embarcador, split ? texto(Edicao::edtEmbarcador)
                                : b.embarcadorDe == BlocoProprio::Valor::DaLinha ? Texto(r, "EMBARCADOR") : embarcadorFixo);

    switch (b.transporteTipo) {
    case BlocoProprio::Transporte::RodoviarioPlaca: imprime(b.transporte, QStringLiteral("RODOVIARIO - ") + Texto(r, "PLACA_VEICULO")); break;
    case BlocoProprio::Transporte::MeioTransporte: imprime(b.transporte, Texto(r, "MEIO_TRANSPORTE")); break;
    case BlocoProprio::Transporte::Rodoviario:
        imprime(b.transporte, QStringLiteral("RODOVIARIO"));
        imprime(b.transporteEmbarcador, embarcadorFixo);
        break;
    }
    imprime(b.destino, destino());
    const QString hora = horaLacre();
    if (!hora.isEmpty()) imprime(b.horaLacre, hora);
    imprime(b.numeroLacre, Texto(r, "NUMERO_LACRE"));
    const double vias = tela().edVias();
    // A count of 0 is left out unless the layout asks for it at all times.
    if (b.viasSempre || vias > 0) imprime(b.vias, FormataVias(vias));

    switch (b.cidadeDe) {
    case BlocoProprio::Cidade::Empresa30:
        imprime(b.cidade, AlinhaDireita(Texto(tela().Q(Consulta::Q_Empresa), "CIDADE") + QLatin1Char(','), 30));
        break;
    case BlocoProprio::Cidade::Relatorio24: imprime(b.cidade, AlinhaDireita(Texto(r, "CIDADE"), 24), kNormal); break;
    case BlocoProprio::Cidade::RelatorioVirgula24:
        imprime(b.cidade, AlinhaDireita(Texto(r, "CIDADE") + QLatin1Char(','), 24), kNormal);
        break;
    }
    // emissao is set only by the ComoPexova branch of fixaValores. If the date is invalid, day and
    // year become empty texts, and the test below keeps NomeMes from being asked for a month that
    // does not exist.
    const QDate data = b.dataHoje ? Hoje() : emissao;
    imprime(b.dia, data.toString(QStringLiteral("dd")), kNormal);
    imprime(b.mes, data.isValid() ? NomeMes(data.month()) : QString(), kNormal);
    imprime(b.ano, data.toString(QString::fromLatin1(b.formatoAno)), kNormal);
}

} // namespace certificados
KW_NS_END
