#pragma once
// The full-page layouts of the sanitary certificate and of the transit guide: one template routine
// each, driven by a layout record per plant. A page holds the item area (one line per product row
// of the document, then filler lines, then the observation) and below it the document block
// (invoices, page totals, shipping point, sender, brand, consignee, origin, transport, seal,
// copies, city and date), printed at every page break and once at the end.
#include "certificates/RegrasImpressao.h"

#include <optional>
#include <utility>
#include <vector>

KW_NS_BEGIN
namespace certificados {

// A place on the page; line 0: not printed.
struct Posicao {
    int linha = 0;
    int coluna = 0;
};

struct ColunasItem {
    int descricao = 8;
    int peso = 0;
    int quantidade = 0;
    int natureza = 0;
};

struct BlocoDocumento {
    Posicao notas, serie, peso, quantidade, graus;
    Posicao pontoEmbarque, remetente;
    Posicao marca, consignatario;
    Posicao origem, embarcador;
    Posicao transporte, destino;
    Posicao horaLacre, numeroLacre;
    Posicao vias;
    Posicao cidade, dia, mes, ano;
};

// Where a document block is printed: at a page break of the row loop, at the page break of the
// area fill (observation text left over a full page) or at the end.
enum class LocalBloco { QuebraNoLaco, QuebraNoPreenchimento, Fechamento };

// What a block's positions may depend on besides the place.
struct SituacaoBloco {
    LocalBloco local;
    bool imprimeDadosCertificado;  // IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados is 1
    bool consignatarioDigitado;    // edit_consignatario not empty
    bool destinoDigitado;          // edit_destino not empty
};

// The date of the city-and-date row.
enum class DataDoBloco {
    Emissao,                // the issue date
    HojeSalvoImprimeDados,  // today, unless IMPRIME_DADOS_CERTIFICADO is 1
    HojeNasQuebrasSalvoImprimeDados,  // today in the page-break blocks unless it is 1; the issue date at the end
};

// The values of one branch (edible or not) of a layout.
struct RamoLayout {
    int S = 0;  // first line of the item area
    int C = 0;  // lines of the item area a page
    int K = 0;  // column offset of every print call
    ColunasItem item;
    BlocoDocumento bloco;
    DataDoBloco data = DataDoBloco::Emissao;
    // Firm names that stand for the job shipper, by CODIGO_EMPRESA of the first report row.
    std::vector<std::pair<int, QString>> embarcadorPorEmpresa;
    // Positions that change with the place or the situation of a block.
    void (*ajustaBloco)(const SituacaoBloco&, BlocoDocumento&) = nullptr;
};

// The page set-up a layout writes on RDprint1 (and leaves there).
struct ConfiguracaoPagina {
    int linhas;
    int colunas;
    hostapi::LinhasPorPolegada lpp;
    hostapi::TamanhoFonte fonte;
    bool antesDaVerificacao;  // before the products check (else once it found products)
};

// The document a layout prints; it is also the kind its batches are stamped with ("C" or "G"),
// whatever item the screen's document radio group was left on.
enum class Documento {
    Certificado,  // the batches of every row are stamped as the row comes
    Guia,         // the batches of the first row are stamped once, before anything is printed
};

struct LayoutCompleto {
    Documento documento = Documento::Certificado;
    RamoLayout comestivel;
    RamoLayout naoComestivel;
    ProgramasSql programas;
    int larguraObservacao = 120;
    int linhasObservacao = 8;             // at most; a longer observation is cut to fit them
    bool emissaoPadraoHoje = false;       // no typed issue date: today (else DATA_EMISSAO of the first row)
    const char* colunaPlaca = "PLACAS";   // the plates after "ROD: "
    int consignatarioMaximo = 0;          // letters of the consignee (0: whole); "DIVERSOS" is whole
    QString horaLacreVazia;               // printed in place of a seal time of 0
    QString formatoAno = QStringLiteral("yyyy");
    bool memoSemAparar = false;           // Memo1 joined to the order's observation untrimmed
    QString remetenteFixo;                // the sender without the transfer split
    bool origemSemEdtSif = false;         // the origin never takes the typed inspection number
    std::optional<ConfiguracaoPagina> pagina;
};

// The template routine of certificates and guides alike: prints the layout into the open job of
// the screen's RDprint1 and stamps the batches, all or nothing (see ImpressaoInteira).
void ImprimeLayoutCompleto(void* endereco, const LayoutCompleto& layout);

// The layout records.
const LayoutCompleto& LayoutCertificadoVorlaz();
const LayoutCompleto& LayoutCertificadoVorlazNapuru();
const LayoutCompleto& LayoutCertificadoVorlazUlvena();
const LayoutCompleto& LayoutCertificadoVorlazEltoval();
const LayoutCompleto& LayoutCertificadoCavilo();
const LayoutCompleto& LayoutCertificadoOstreva();
const LayoutCompleto& LayoutGuiaVorlaz();
const LayoutCompleto& LayoutGuiaVorlazNapuru();
const LayoutCompleto& LayoutGuiaVorlazUlvena();
const LayoutCompleto& LayoutGuiaFendolo();

// The print routines of the full layouts (argument: the address of the host's variable that
// holds the certificate screen).
void ImprimeCertificadoVorlaz(void* endereco);
void ImprimeCertificadoVorlazNapuru(void* endereco);
void ImprimeCertificadoVorlazUlvena(void* endereco);
void ImprimeCertificadoVorlazEltoval(void* endereco);
void ImprimeCertificadoCavilo(void* endereco);
void ImprimeCertificadoOstreva(void* endereco);
void ImprimeGuiaVorlaz(void* endereco);
void ImprimeGuiaVorlazNapuru(void* endereco);
void ImprimeGuiaVorlazUlvena(void* endereco);
void ImprimeGuiaFendolo(void* endereco);

} // namespace certificados
KW_NS_END
