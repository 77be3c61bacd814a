#pragma once
// The compact layouts of the sanitary certificate and the transit guide: pre-printed forms with a
// short item area (a fixed number of product lines a page) and a document block below it, printed
// at every page break and once at the end. One frame routine runs every compact printer; each
// plant's form is a layout record (item area, columns, where "CONTINUA..." goes, the observation
// and the document block). The document blocks the host screen offers to several forms live in
// RodapesCompactos, the blocks of one form each in the records.
#include "certificates/RegrasImpressao.h"

#include <QDate>

KW_NS_BEGIN
namespace certificados {

class TrabalhoCompacto;

// Letter styles of the print calls.
inline constexpr unsigned kComp17 = 1u << 6;
inline constexpr unsigned kNormal = 1u << 4;
inline constexpr unsigned kExpandido = 1u << 3;

// A place on the page; line 0: not printed.
struct Lugar {
    int linha = 0;
    int coluna = 0;
};

// Where "CONTINUA..." goes at a page break.
struct Continua {
    enum Linha { Nenhuma, UltimaLinhaItem, LinhaAtual, Fixa } linha = Nenhuma;
    int numero = 0;  // the line when Fixa
    int coluna = 0;
};

// The item area and product line of a form (or of one of its two faces).
struct AreaItens {
    int inicio = 0;                // first item line of every page
    int linhasAntesItem = 0;       // a product row needs fewer lines used than this
    int linhasAntesObservacao = 0; // an observation or filler line likewise
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    int larguraQuantidade = 9;
    Continua continuaNasLinhas;
    Continua continuaNaObservacao;
    // Observation pieces: width and column.
    int larguraPeca = 0;
    int colunaObservacao = 0;
    // Filler line of asterisks after the rows (memo-line guides and the Marundi certificate).
    int enchimento = 0;
    int colunaEnchimento = 0;
    int linhasEnchimento = 0;      // the filler line needs fewer lines used than this (0: as an observation line)
    const struct BlocoProprio* bloco = nullptr;  // the form's own document block, or:
    void (*rodape)(TrabalhoCompacto&) = nullptr; // a block of the host screen's
};

// An own document block (one form's): each value at its place; line 0: not printed.
struct BlocoProprio {
    Lugar notas, serie, peso, quantidade, graus;
    int larguraQuantidade = 9;
    bool quantidadeTresCasas = true;          // the page quantity as ",0.000"
    Lugar pontoEmbarque, remetente;
    Lugar marca, marcaDesdobrada;             // marcaDesdobrada: with the transfer split (line 0: as marca)
    Lugar consignatario, origem, embarcador;
    Lugar transporte, transporteEmbarcador;   // transporteEmbarcador: the fixed shipper beside it
    Lugar destino, horaLacre, numeroLacre, vias, cidade, dia, mes, ano;
    enum class Valor { DaLinha, Fixo } remetenteDe = Valor::Fixo, embarcadorDe = Valor::Fixo;
    enum class Transporte { RodoviarioPlaca, MeioTransporte, Rodoviario } transporteTipo = Transporte::RodoviarioPlaca;
    bool origemSoMetodoC = false;             // without the split, the origin only under "METODO_C"
    bool viasSempre = false;                  // "00" also for no copies
    enum class Cidade { Empresa30, Relatorio24, RelatorioVirgula24 } cidadeDe = Cidade::RelatorioVirgula24;
    bool dataHoje = false;                    // else the issue date
    const char* formatoAno = "yy";
};

// A compact form.
struct LayoutCompacto {
    enum class Frame {
        Pecas,        // observation in pieces padded with "*", the area filled with "*" lines
        Marundi,      // "FINALIZADO", a filler line, up to three pieces of 126 letters
        LinhasMemo,   // the memo's lines under "OBS : ", a filler line, no "CONTINUA..."
    } frame = Frame::Pecas;
    const char* documento = "C";        // the kind the lots are stamped with
    QString programaMarcacao;           // tag behind SELECT of the stamping cursor
    QString programaVerificacao;        // tag of the products check; empty: no check
    AreaItens area;
    // The second face of the form: picked by the products check (edible: the first face) or by
    // the screen's alternative-layout flag (set: the second face).
    const AreaItens* outraFace = nullptr;
    enum class Face { Unica, PorComestivel, PorLayoutAlternativo } face = Face::Unica;
    // Values fixed before the rows.
    enum class Fixos {
        PrimeiraLinha,          // consignee and destination of the first row
        ConsignatarioDigitado,  // the typed consignee (trimmed) or the first row's; its destination
        ComoPexova,             // also sender, shipper and issue date (typed or today)
    } fixos = Fixos::PrimeiraLinha;
    int consignatarioFixoMaximo = 0;    // the fixed consignee cut to this (0: whole)
    int consignatarioBlocoMaximo = 0;   // the block's consignee cut to this (0: whole)
    bool linhaProducao = false;         // production and expiry line under the row (CheckBox1)
    int deslocamento = 0;               // added to the item columns (Marundi: -10 under "METODO_C")
    int deslocamentoMetodoC = 0;
    QString (*observacao)(TrabalhoCompacto&) = nullptr;  // the observation text of Pecas
};

// One print run of a compact form: the position on the page, the page totals and the values fixed
// before the rows; the document blocks read it.
class TrabalhoCompacto {
public:
    TrabalhoCompacto(void* endereco, const LayoutCompacto& layout);
    void imprime();

    TF_CertificadoInspecao& tela() const { return tela_.tela(); }
    hostapi::ConsultaTela& rel() const { return tela().Q(Consulta::Q_Relatorio); }
    QString texto(Edicao e) const { return tela().Texto(e); }
    bool desdobramento() const { return tela().Marcada(Caixa::CheckBox2); }
    void imprime(int linha, int coluna, const QString& texto, unsigned estilo = kComp17);
    void imprime(const Lugar& lugar, const QString& texto, unsigned estilo = kComp17);

    // Values of the own blocks.
    QString notas() const;
    QString graus() const;
    QString origemRegra() const;  // ESTABELECIMENTO_ORIGEM, else MARCA " - S.I.F " SIF
    QString consignatario() const;
    QString destino() const;
    QString horaLacre() const;    // "" when no time
    void imprimeBlocoProprio(const BlocoProprio& bloco);

    const LayoutCompacto& layout;
    const AreaItens* area = nullptr;
    int linhaAtual = 0;
    int ultimaLinhaItem = 0;
    int linhasImpressas = 0;
    double quantidadePagina = 0;
    double pesoPagina = 0;
    QString consignatarioFixo, destinoFixo, remetenteFixo, embarcadorFixo, observacaoPrimeiraLinha;
    QDate emissao;

private:
    bool paginaCheia(int linhas) const { return linhaAtual - area->inicio >= linhas; }
    void quebraPagina(const Continua& continua);
    void bloco();
    void linhaProduto();
    void fixaValores();
    void fimPecas();
    void fimMarundi();
    void fimLinhasMemo();

    EnderecoTela tela_;
    int deslocamento_ = 0;
};

// The shared blocks of the host screen (on RDprint1, columns shifted by DeslocamentoColuna).
void ImprimeRodapeGuiaKestra(TF_CertificadoInspecao& tela);
void ImprimeRodapeGuiaMarundi(TF_CertificadoInspecao& tela);
void ImprimeRodapeGuiaSimples(TF_CertificadoInspecao& tela);
void ImprimeRodapeGuiaUlvena(TF_CertificadoInspecao& tela);
void ImprimeRodapeCertificadoMarundi(TF_CertificadoInspecao& tela);

// The inspection numbers of Q_SIF (closed and opened again) on a line from `coluna` on, one every
// five columns, each behind `antes`.
void ListaSifs(TF_CertificadoInspecao& tela, int linha, int coluna, const QString& antes);
// Up to two lines of width 82 of the order observation of the current report row.
void ObservacaoDoPedido(TF_CertificadoInspecao& tela, int linha1, int linha2, int coluna);

// The workstation's date as the layouts print it ("today"); tests may fix it.
QDate Hoje();
void FixaHoje(const QDate& data);  // an invalid date: the clock again

// The memo's lines as the screen shows them ("" has none; a trailing line break adds none).
QStringList LinhasMemo(const QString& texto);

void ImprimeCertificadoMarundi(void* endereco);
void ImprimeCertificadoQuelfa(void* endereco);
void ImprimeCertificadoPexova(void* endereco);
void ImprimeCertificadoDravoBeef(void* endereco);
void ImprimeCertificadoOklunAlimentos(void* endereco);
void ImprimeGuiaKestra(void* endereco);
void ImprimeGuiaMarundi(void* endereco);
void ImprimeGuiaUlvena(void* endereco);
void ImprimeGuiaKestraBorvinha(void* endereco);
void ImprimeGuiaQuelfa(void* endereco);
void ImprimeGuiaPexova(void* endereco);
void ImprimeGuiaDravoBeef(void* endereco);
void ImprimeGuiaOklunAlimentos(void* endereco);

} // namespace certificados
KW_NS_END
