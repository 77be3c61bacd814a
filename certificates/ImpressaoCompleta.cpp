/*
 * Prints a full-page document from a layout record in one pass over the report query. The products
 * check picks one of the record's two branches; the first row then fixes sender, shipper,
 * consignee and issue date, and the length of the observation decides how many lines stay reserved
 * for it. Rows, filler lines of "x" and observation share one line counter. When the area is full
 * and more is to come, the document block is printed, a page is started and the page totals are
 * cleared. The branch must be chosen before anything is printed, because each print call takes its
 * column offset from it.
 */
#include "certificates/ImpressaoCompleta.h"

#include "shell/Rotinas.h"

#include <algorithm>

KW_NS_BEGIN
namespace certificados {

namespace {

using hostapi::ConsultaTela;
using hostapi::RDprint;

constexpr RDprint::TiposFonte kComp17 = 1u << 6;

// Lines an observation of `tamanho` letters takes in lines of `largura`.
int linhasPara(qsizetype tamanho, int largura)
{
    // Rounds up: 250 letters in lines of 120 give (250 + 119) / 120 = 3 lines, 120 letters give 1,
    // and an empty text gives 0.
    return static_cast<int>((tamanho + largura - 1) / largura);
}

// One print job of a full layout: the working values of the call and its steps.
class TrabalhoCompleto {
public:
    TrabalhoCompleto(void* endereco, const LayoutCompleto& layout) : tela_(endereco), l_(layout) {}

    void imprime()
    {
        if (l_.pagina && l_.pagina->antesDaVerificacao) configuraPagina();
        const bool comestivel = VerificaProdutosComestiveis(tela_.tela(), l_.programas);
        if (l_.pagina && !l_.pagina->antesDaVerificacao) configuraPagina();
        r_ = comestivel ? &l_.comestivel : &l_.naoComestivel;
        const int S = r_->S;
        const int C = r_->C;

        linhaAtual_ = S;
        ConsultaTela& relatorio = rel();
        relatorio.First();
        valoresDoTrabalho();
        observacao_ = observacaoDaLinha();
        n_ = linhasPara(observacao_.size(), l_.larguraObservacao);
        L_ = S + C - 1 - n_;

        if (l_.documento == Documento::Guia && !relatorio.Eof()) marcaLotes();

        // Counts the rows of the whole job and is not set back at a page break, so the test
        // against C - n_ below can match only once.
        int linhas = 0;
        while (!relatorio.Eof()) {
            ++linhas;
            if (l_.documento == Documento::Certificado) marcaLotes();
            // Breaks only when a further row meets a full area. The totals do not hold this row
            // yet: it belongs to the next page.
            if (linhas + n_ > C && linhaAtual_ == S + C) quebraPagina(LocalBloco::QuebraNoLaco);
            linhaItem();
            pesoPagina_ += Numero(relatorio, "PESO");
            quantidadePagina_ += Numero(relatorio, "QUANTIDADE");
            relatorio.Next();
            ++linhaAtual_;
            DefineDiversos(tela_.tela());
            // With C = 20 and n_ = 3 the observation follows row 17, when the rows have left just
            // the lines planned for it.
            if (linhas == C - n_)
                while (!observacao_.isEmpty()) imprimeObservacao();
        }
        // If the rows stopped at C - n_, the text has just been printed and must not come a second
        // time. After any other count it is read again, as an earlier page may have used it up.
        if (linhas != C - n_) observacao_ = observacaoDaLinha();

        // Goes on until the text is used up and the area is filled, so the closing block comes
        // below a complete area. Each turn prints a line, which is what brings the loop to its
        // end.
        while (!observacao_.isEmpty() || linhaAtual_ < S + C) {
            if (linhaAtual_ == S + C && !observacao_.isEmpty()) {
                quebraPagina(LocalBloco::QuebraNoPreenchimento);
                // Without a planned observation the text read at the end gets the lines it needs
                // on the new page (else the fill would start page after page without printing it).
                const int linhasObservacao = n_ > 0 ? n_ : std::min(l_.linhasObservacao, linhasPara(observacao_.size(), l_.larguraObservacao));
                L_ = S + C - 1 - linhasObservacao;
            }
            if (linhaAtual_ < S + C && linhaAtual_ <= L_) {
                imprime(linhaAtual_, r_->item.descricao, ReplicaCaractere(QLatin1Char('x'), l_.larguraObservacao));
                ++linhaAtual_;
            } else if (linhaAtual_ > L_ && linhaAtual_ < S + C) {
                // Also reached when the text ends before the area does; the call still moves
                // linhaAtual_ on.
                imprimeObservacao();
            }
        }
        bloco(LocalBloco::Fechamento);
    }

private:
    TF_CertificadoInspecao& tela() const { return tela_.tela(); }
    ConsultaTela& rel() const { return tela().Q(Consulta::Q_Relatorio); }
    QString texto(Edicao e) const { return tela().Texto(e); }
    bool divisao() const { return tela().Marcada(Caixa::CheckBox2); }

    void configuraPagina()
    {
        RDprint& job = tela().RDprint1();
        job.SetTamanhoQteLPP(l_.pagina->lpp);
        job.SetTamanhoQteLinhas(l_.pagina->linhas);
        job.SetTamanhoQteColunas(l_.pagina->colunas);
        job.SetFonteTamanhoPadrao(l_.pagina->fonte);
    }

    void imprime(int linha, int coluna, const QString& texto)
    {
        tela().RDprint1().ImpF(linha, coluna + r_->K, texto, kComp17, QColor());
    }
    void imprime(const Posicao& p, const QString& texto)
    {
        if (p.linha > 0) imprime(p.linha, p.coluna, texto);
    }

    void valoresDoTrabalho()
    {
        ConsultaTela& relatorio = rel();
        consignatario_ = DigitadoOu(texto(Edicao::edit_consignatario), Texto(relatorio, "CONSIGNATARIO"), true);
        embarcador_ = DigitadoOu(texto(Edicao::edit_embarcador), Texto(relatorio, "EMBARCADOR"), true);
        // Looked up after the typed shipper was taken, so a name listed for the company replaces a
        // typed one too.
        if (!r_->embarcadorPorEmpresa.empty()) {
            const int empresa = static_cast<int>(Numero(relatorio, "CODIGO_EMPRESA"));
            for (const auto& [codigo, nome] : r_->embarcadorPorEmpresa)
                if (codigo == empresa) embarcador_ = nome;
        }
        // Left empty when the record fixes the sender; bloco() then prints remetenteFixo instead.
        if (l_.remetenteFixo.isEmpty()) remetente_ = DigitadoOu(texto(Edicao::edit_remetente), Texto(relatorio, "REMETENTE"), true);
        const QDate digitada = tela().edit_data_emissao();
        if (digitada.isValid())
            emissao_ = digitada;
        else
            emissao_ = l_.emissaoPadraoHoje ? QDate::currentDate() : Data(relatorio, "DATA_EMISSAO");
    }

    // Memo1 and the order observation of the current row, trimmed; cut to the lines planned at most.
    QString observacaoDaLinha() const
    {
        // Read before the local string below is declared: from there on its name hides the method
        // texto().
        const QString memo = texto(Edicao::Memo1);
        const QString obs = Texto(rel(), "OBSERVACAO_CERTIFICADO");
        QString texto = ((l_.memoSemAparar ? memo : memo.trimmed()) + QLatin1Char(' ') + obs).trimmed();
        // With the default 120 letters and 8 lines the cut is at 960 letters, which keeps n_ from
        // going above linhasObservacao.
        texto.truncate(l_.larguraObservacao * l_.linhasObservacao);
        return texto;
    }

    void imprimeObservacao()
    {
        // The loops in imprime() count on this call to take the printed letters out of
        // observacao_; otherwise they would not end.
        imprime(linhaAtual_, r_->item.descricao, ProximaLinhaObservacao(observacao_, l_.larguraObservacao));
        ++linhaAtual_;
    }

    void marcaLotes()
    {
        ConsultaTela& relatorio = rel();
        const QString tipo = l_.documento == Documento::Guia ? QStringLiteral("G") : QStringLiteral("C");
        MarcaLotesDocumento(tela(), tipo, static_cast<int>(Numero(relatorio, "SEQUENCIAL_PEDIDO")),
                            static_cast<int>(Numero(relatorio, "SEQUENCIAL_PRODUTO")), l_.programas);
    }

    void linhaItem()
    {
        ConsultaTela& relatorio = rel();
        const ColunasItem& c = r_->item;
        imprime(linhaAtual_, c.descricao, Texto(relatorio, "DESCRICAO"));
        imprime(linhaAtual_, c.peso, AlinhaDireita(FormataPeso(Numero(relatorio, "PESO")), 15));
        imprime(linhaAtual_, c.quantidade, AlinhaDireita(FormataQuantidade(Numero(relatorio, "QUANTIDADE")), 10));
        imprime(linhaAtual_, c.natureza, Texto(relatorio, "NATUREZA_VOLUME"));
    }

    void quebraPagina(LocalBloco local)
    {
        // The block prints the page's sums, so it has to come before they are cleared and before
        // the new page. The observation left over, n_ and L_ are kept across the break.
        bloco(local);
        tela().RDprint1().Novapagina();
        linhaAtual_ = r_->S;
        pesoPagina_ = 0;
        quantidadePagina_ = 0;
    }

    QDate dataDoBloco(const SituacaoBloco& s) const
    {
        switch (r_->data) {
        case DataDoBloco::Emissao: return emissao_;
        case DataDoBloco::HojeSalvoImprimeDados: return s.imprimeDadosCertificado ? emissao_ : QDate::currentDate();
        case DataDoBloco::HojeNasQuebrasSalvoImprimeDados:
            return s.local == LocalBloco::Fechamento || s.imprimeDadosCertificado ? emissao_ : QDate::currentDate();
        }
        return emissao_;
    }

    void bloco(LocalBloco local)
    {
        TF_CertificadoInspecao& t = tela();
        // Row fields are read at this moment, not remembered: at a break in the row loop the query
        // already stands on the row that opens the next page.
        ConsultaTela& relatorio = rel();
        const bool diversos = t.Campos().Diversos;
        const QString consignatarioDigitado = t.Texto(Edicao::edit_consignatario);
        const QString destinoDigitado = t.Texto(Edicao::edit_destino);
        const bool split = divisao();

        const SituacaoBloco s{local, Numero(t.Q(Consulta::Q_Verifica_Imprime_Dados), "IMPRIME_DADOS_CERTIFICADO") == 1,
                              !consignatarioDigitado.isEmpty(), !destinoDigitado.isEmpty()};
        // A copy, because ajustaBloco moves places for this one block while the record is const
        // and serves later blocks and jobs.
        BlocoDocumento b = r_->bloco;
        if (r_->ajustaBloco) r_->ajustaBloco(s, b);

        imprime(b.notas, DigitadoOu(t.Texto(Edicao::edit_notas), Texto(relatorio, "NOTAS"), false));
        imprime(b.serie, t.Texto(Edicao::edSerie));
        imprime(b.peso, AlinhaDireita(FormataPeso(pesoPagina_), 15));
        imprime(b.quantidade, AlinhaDireita(FormataQuantidade(quantidadePagina_), 10));
        const QString grau1 = t.Texto(Edicao::edGrau1);
        if (grau1 != QLatin1String("0")) imprime(b.graus, grau1 + QLatin1Char(' ') + t.Texto(Edicao::edGrau2));

        // With the split marked, the screen's split edits are printed as they stand; an empty one
        // does not fall back to the row's value.
        imprime(b.pontoEmbarque, split ? t.Texto(Edicao::edtPontoEmbarque) : Texto(relatorio, "PONTO_EMBARQUE"));
        imprime(b.remetente, split ? t.Texto(Edicao::edtRemetente) : l_.remetenteFixo.isEmpty() ? remetente_ : l_.remetenteFixo);

        imprime(b.marca, split ? t.Texto(Edicao::edtMarca) : Texto(relatorio, "MARCA"));
        QString consignatario = QStringLiteral("DIVERSOS");
        // A typed consignee wins over "DIVERSOS", and "DIVERSOS" over the value fixed from the
        // first row. The cut touches the names only.
        if (s.consignatarioDigitado || !diversos) {
            consignatario = s.consignatarioDigitado ? consignatarioDigitado : consignatario_;
            if (l_.consignatarioMaximo > 0) consignatario.truncate(l_.consignatarioMaximo);
        }
        imprime(b.consignatario, consignatario);

        imprime(b.origem, origem(split));
        imprime(b.embarcador, split ? t.Texto(Edicao::edtEmbarcador) : embarcador_);

        imprime(b.transporte, QStringLiteral("ROD: ") + Texto(relatorio, l_.colunaPlaca));
        imprime(b.destino, s.destinoDigitado ? destinoDigitado : diversos ? QStringLiteral("DIVERSOS") : Texto(relatorio, "DESTINO"));

        const QTime hora = t.AdrockDateTimeEdit3();
        // Midnight counts as no seal time, so 00:00 prints the record's substitute or nothing.
        if (hora.isValid() && hora != QTime(0, 0))
            imprime(b.horaLacre, FormataHora(hora));
        else if (!l_.horaLacreVazia.isEmpty())
            imprime(b.horaLacre, l_.horaLacreVazia);
        imprime(b.numeroLacre, Texto(relatorio, "NUMERO_LACRE"));

        const double vias = t.edVias();
        if (vias > 0) imprime(b.vias, FormataVias(vias));

        imprime(b.cidade, AlinhaDireita(Texto(t.Q(Consulta::Q_Empresa), "CIDADE"), 30));
        const QDate data = dataDoBloco(s);
        imprime(b.dia, data.toString(QStringLiteral("dd")));
        // The month of an invalid date is 0, so a name is asked for only with a valid one; the day
        // and year texts of an invalid date are empty anyway.
        imprime(b.mes, data.isValid() ? NomeMes(data.month()) : QString());
        imprime(b.ano, data.toString(l_.formatoAno));
    }

    QString origem(bool split) const
    {
        // The first value found wins: the split's edit, the row's ESTABELECIMENTO_ORIGEM, the
        // typed EdtSIF unless the record rules it out, then the row's SIF. With no establishment
        // and 123 typed the result is "SIF - 123".
        if (split) return texto(Edicao::edtEstabelecimentoOrigem);
        const QString estabelecimento = Texto(rel(), "ESTABELECIMENTO_ORIGEM");
        if (!estabelecimento.isEmpty()) return estabelecimento;
        const QString sif = texto(Edicao::EdtSIF);
        if (!l_.origemSemEdtSif && !sif.trimmed().isEmpty()) return QStringLiteral("SIF - ") + sif;
        return QStringLiteral("SIF - ") + Texto(rel(), "SIF");
    }

    EnderecoTela tela_;
    // Held by reference, so the record must outlive the job.
    const LayoutCompleto& l_;
    const RamoLayout* r_ = nullptr;
    int linhaAtual_ = 0;
    int n_ = 0;
    int L_ = 0;
    double pesoPagina_ = 0;
    double quantidadePagina_ = 0;
    QString observacao_;
    QString consignatario_;
    QString embarcador_;
    QString remetente_;
    QDate emissao_;
};

} // namespace

void ImprimeLayoutCompleto(void* endereco, const LayoutCompleto& layout)
{
    // The job object is built inside the wrapped call, so line counter, totals and text start
    // fresh for each document.
    ImpressaoInteira([&] { TrabalhoCompleto(endereco, layout).imprime(); });
}

void ImprimeCertificadoVorlaz(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoVorlaz()); }
void ImprimeCertificadoVorlazNapuru(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoVorlazNapuru()); }
void ImprimeCertificadoVorlazUlvena(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoVorlazUlvena()); }
void ImprimeCertificadoVorlazEltoval(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoVorlazEltoval()); }
void ImprimeCertificadoCavilo(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoCavilo()); }
void ImprimeCertificadoOstreva(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutCertificadoOstreva()); }
void ImprimeGuiaVorlaz(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutGuiaVorlaz()); }
void ImprimeGuiaVorlazNapuru(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutGuiaVorlazNapuru()); }
void ImprimeGuiaVorlazUlvena(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutGuiaVorlazUlvena()); }
void ImprimeGuiaFendolo(void* endereco) { ImprimeLayoutCompleto(endereco, LayoutGuiaFendolo()); }

} // namespace certificados
KW_NS_END
