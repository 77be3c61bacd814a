/*
 * Prints two documents from what was typed on the loose-certificate screen, at fixed lines and
 * columns. One job class does the work for both, and a constant form description supplies the
 * positions, the limits and the function that prints the closing block. A run prints the product
 * rows, a filler line of asterisks, the observation in pieces of 126 letters, and the block.
 * Whenever the item area is full, the block is printed with that page's sums before a new page
 * starts, so the sums are per page, not per document.
 */
#include "certificates/ImpressaoAvulsa.h"

#include "certificates/ImpressaoCompacta.h"
#include "shell/Rotinas.h"

KW_NS_BEGIN
namespace certificados {

namespace {

using hostapi::EdicaoAvulsa;
using hostapi::TF_CertificadoInspecaoAvulsa;

// Declared ahead because the form description holds a pointer to a function that takes the job,
// while the job in turn refers to the description.
class TrabalhoAvulso;

// The two loose documents: where the item area lies, the product columns and the observation.
struct FormaAvulsa {
    int topo;               // first item line
    int linhas;             // item lines a page
    int linhasObservacao;   // the observation lines stop before this many lines are used
    // Print columns, except larguraVolume, which is the width the volume is right-aligned to.
    int descricao, peso, volume, larguraVolume, natureza;
    int colunaObservacao;
    int enchimento;         // "*" of the filler line
    const char* continua;   // nullptr: no "CONTINUA..." at a page break
    // Prints the part below the item area. It runs at each page break and once at the end, and
    // reads the page sums from the job.
    void (*bloco)(TrabalhoAvulso&, bool comCidade);
    bool observacaoDeUmaLetra;  // one letter left still makes an observation line
};

class TrabalhoAvulso {
public:
    // Keeps references to both the screen and the form description, so both must outlive the job;
    // the two descriptions used here are constants at namespace scope.
    TrabalhoAvulso(void* endereco, const FormaAvulsa& forma)
        : tela(hostapi::telaNoEndereco<TF_CertificadoInspecaoAvulsa>(endereco, "TF_CertificadoInspecaoAvulsa")), f(forma)
    {
    }

    // Prints the whole document; the overload with line and column prints a single text.
    void imprime(const QString& observacao)
    {
        hostapi::ConsultaTela& produtos = tela.Q_Certificado_Avulsa();
        linha = f.topo;
        produtos.First();
        while (!produtos.Eof()) {
            // Tested before a row rather than after it, so a page that is exactly full gets no
            // empty successor. With 15 lines a page, the break comes when the 16th product is
            // about to print.
            if (usadas() >= f.linhas) quebra(true);
            this->produto(produtos);
            produtos.Next();
        }
        // A full page is broken for the filler only if the memo has lines. After that break the
        // line is back at the top, and no asterisks are printed there.
        if (!LinhasMemo(texto(EdicaoAvulsa::Memo1)).isEmpty() || usadas() < f.linhas) {
            if (usadas() >= f.linhas) quebra(false);
            if (linha != f.topo) imprime(linha++, f.colunaObservacao, ReplicaCaractere(QLatin1Char('*'), f.enchimento), kNormal);
        }
        QString resto = observacao;
        if (usadas() < f.linhasObservacao) {
            while (resto.size() > (f.observacaoDeUmaLetra ? 0 : 1) || usadas() < f.linhasObservacao) {
                if (usadas() >= f.linhasObservacao) quebra(true);
                // A short last piece is padded to full width: 130 letters give one line of 126,
                // then 4 letters and 122 X.
                if (resto.size() < 126) resto += ReplicaCaractere(QLatin1Char('X'), 126 - static_cast<int>(resto.size()));
                imprime(linha++, f.colunaObservacao, RetiraQuebraLinhaAvulsa(resto.left(126).trimmed()));
                resto.remove(0, 126);
            }
        }
        f.bloco(*this, true);
    }

    void imprime(int l, int coluna, const QString& texto, unsigned estilo = kComp17)
    {
        tela.RDprint1().ImpF(l, coluna, texto, estilo, QColor());
    }
    QString texto(EdicaoAvulsa e) const { return tela.Texto(e); }

    TF_CertificadoInspecaoAvulsa& tela;
    const FormaAvulsa& f;
    int linha = 0;
    // 0 until the first product is printed; unlike the sums, it is kept across page breaks.
    int ultimaLinhaProduto = 0;
    double pesoPagina = 0;
    double volumePagina = 0;

private:
    int usadas() const { return linha - f.topo; }

    void produto(hostapi::ConsultaTela& q)
    {
        imprime(linha, f.descricao, Texto(q, "DESCRICAO"));
        imprime(linha, f.peso, AlinhaDireita(FormataPeso(Numero(q, "PESO")), 15));
        imprime(linha, f.volume, AlinhaDireita(FormataQuantidade(Numero(q, "VOLUME")), f.larguraVolume));
        imprime(linha, f.natureza, Texto(q, "NATUREZA"));
        volumePagina += Numero(q, "VOLUME");
        pesoPagina += Numero(q, "PESO");
        ultimaLinhaProduto = linha++;
    }

    // The order matters: the block and the continuation mark belong to the old page and need its
    // sums, so the new page and the reset come after them.
    void quebra(bool comCidade)
    {
        f.bloco(*this, comCidade);
        // Before any product row the page's last item line takes "CONTINUA...".
        if (f.continua) imprime(ultimaLinhaProduto > 0 ? ultimaLinhaProduto : f.topo + f.linhas - 1, 124, QString::fromLatin1(f.continua));
        tela.RDprint1().Novapagina();
        linha = f.topo;
        pesoPagina = volumePagina = 0;
    }
};

// Prints day, month name and year as three separate texts, each at its own column. The date comes
// from Hoje(), so a date set with FixaHoje is printed here too.
void dataDeHoje(TrabalhoAvulso& t, int linha, int dia, int mes, int ano, const char* formatoAno)
{
    const QDate hoje = Hoje();
    t.imprime(linha, dia, hoje.toString(QStringLiteral("dd")), kNormal);
    t.imprime(linha, mes, NomeMes(hoje.month()), kNormal);
    t.imprime(linha, ano, hoje.toString(QString::fromLatin1(formatoAno)), kNormal);
}

void blocoGuia(TrabalhoAvulso& t, bool comCidade)
{
    const auto e = [&t](EdicaoAvulsa edicao) { return t.texto(edicao); };
    t.imprime(27, 18, e(EdicaoAvulsa::Edit8));
    t.imprime(27, 58, e(EdicaoAvulsa::Edit9));
    t.imprime(27, 76, AlinhaDireita(FormataPeso(t.pesoPagina), 15));
    t.imprime(27, 96, AlinhaDireita(FormataQuantidade(t.volumePagina), 9));
    t.imprime(27, 122, e(EdicaoAvulsa::Edit10) + QLatin1Char(' ') + e(EdicaoAvulsa::Edit11));
    t.imprime(29, 28, e(EdicaoAvulsa::Edit12));
    t.imprime(29, 84, e(EdicaoAvulsa::Edit13));
    t.imprime(31, 28, QStringLiteral("CARIMBO OFICIAL"));
    t.imprime(31, 84, e(EdicaoAvulsa::Edit2));
    t.imprime(32, 35, e(EdicaoAvulsa::Edit14));
    t.imprime(32, 86, e(EdicaoAvulsa::Edit15));
    t.imprime(34, 33, e(EdicaoAvulsa::Edit3));
    t.imprime(34, 84, e(EdicaoAvulsa::Edit4));
    t.imprime(35, 35, e(EdicaoAvulsa::Edit5));
    t.imprime(35, 84, e(EdicaoAvulsa::Edit6) + QStringLiteral(" / ") + e(EdicaoAvulsa::Edit14));
    t.imprime(37, 74, e(EdicaoAvulsa::Edit7));
    if (comCidade) t.imprime(39, 72, Texto(t.tela.Q_Empresa(), "DESCRICAO_CIDADE"));
    dataDeHoje(t, 39, 98, 110, 128, "yyyy");
}

// The flag is unnamed because this form prints no city; the parameter stays so that the function
// fits the bloco pointer.
void blocoCertificado(TrabalhoAvulso& t, bool)
{
    const auto e = [&t](EdicaoAvulsa edicao) { return t.texto(edicao); };
    t.imprime(24, 22, e(EdicaoAvulsa::Edit8));
    t.imprime(24, 52, e(EdicaoAvulsa::Edit9));
    t.imprime(24, 76, AlinhaDireita(FormataPeso(t.pesoPagina), 15));
    t.imprime(24, 97, AlinhaDireita(FormataQuantidade(t.volumePagina), 10));
    t.imprime(24, 116, e(EdicaoAvulsa::Edit10) + QLatin1Char(' ') + e(EdicaoAvulsa::Edit11));
    t.imprime(26, 86, e(EdicaoAvulsa::Edit13));
    t.imprime(27, 86, e(EdicaoAvulsa::Edit2));
    t.imprime(28, 36, e(EdicaoAvulsa::Edit14));
    t.imprime(28, 86, e(EdicaoAvulsa::Edit15));
    t.imprime(29, 29, e(EdicaoAvulsa::Edit3));
    t.imprime(29, 86, e(EdicaoAvulsa::Edit4));
    t.imprime(30, 30, e(EdicaoAvulsa::Edit5));
    t.imprime(30, 86, e(EdicaoAvulsa::Edit6) + QStringLiteral(" / ") + e(EdicaoAvulsa::Edit14));
    t.imprime(31, 61, e(EdicaoAvulsa::Edit7));
    dataDeHoje(t, 34, 76, 86, 126, "yy");
}

constexpr FormaAvulsa kGuia{12, 15, 14, 5, 76, 96, 9, 115, 5, 74, nullptr, blocoGuia, true};
constexpr FormaAvulsa kCertificado{11, 12, 12, 9, 76, 97, 10, 110, 9, 73, "CONTINUA...", blocoCertificado, false};

} // namespace

// With two blanks, "a", a line feed and "b", N is 3: only positions 0 to 2 are looked at, and the
// line feed at position 3 stays. A carriage return with a line feed becomes two blanks.
QString RetiraQuebraLinhaAvulsa(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio) <= QLatin1Char(' ')) ++inicio;
    while (fim > inicio && texto.at(fim - 1) <= QLatin1Char(' ')) --fim;
    QString out = texto;
    for (qsizetype i = 0; i < fim - inicio && i < out.size(); ++i)
        if (out[i] == QChar(13) || out[i] == QChar(10)) out[i] = QLatin1Char(' ');
    return out;
}

void ImprimeGuiaAvulsoHarnox(void* endereco)
{
    TrabalhoAvulso t(endereco, kGuia);
    const QString memo = t.texto(EdicaoAvulsa::Memo1).trimmed();
    // An empty memo gets no label, so its lines are X alone. The label counts towards the first
    // 126 letters.
    t.imprime(memo.isEmpty() ? memo : QStringLiteral("OBS:") + memo);
}

void ImprimeCertificadoAvulsoHarnox(void* endereco)
{
    // The memo's text once (the form has one observation).
    TrabalhoAvulso t(endereco, kCertificado);
    t.imprime(t.texto(EdicaoAvulsa::Memo1).trimmed());
}

} // namespace certificados
KW_NS_END
