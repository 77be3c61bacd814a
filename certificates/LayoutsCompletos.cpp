// The layout records of the full-page certificates and transit guides, one per plant.
#include "certificates/ImpressaoCompleta.h"

KW_NS_BEGIN
namespace certificados {

namespace {

using hostapi::LinhasPorPolegada;
using hostapi::TamanhoFonte;

// A block from its rows: the line of each row and the columns of its fields.
struct Linhas {
    // Both structs are filled by position with plain integers, so the compiler can't catch two
    // swapped values. In a braced list the rows follow this order, down to cidade last.
    int notas, embarque, marca, origem, transporte, lacre, vias, cidade;
};
struct Colunas {
    int notas, serie, peso, quantidade, graus;
    int pontoEmbarque, remetente;
    int marca, consignatario;
    int origem, embarcador;
    int transporte, destino;
    int horaLacre, numeroLacre;
    int vias;
    int cidade, dia, mes, ano;
};

// Pairs each field's column with the line of its row, so fields of one row can't drift apart. The
// edible Vorlaz block has notas row 35 and peso column 80, which gives b.peso = {35, 80}; dia, mes
// and ano share the cidade row. A field that stands off its row must be reassigned after this
// call.
BlocoDocumento bloco(const Linhas& l, const Colunas& c)
{
    BlocoDocumento b;
    b.notas = {l.notas, c.notas};
    b.serie = {l.notas, c.serie};
    b.peso = {l.notas, c.peso};
    b.quantidade = {l.notas, c.quantidade};
    b.graus = {l.notas, c.graus};
    b.pontoEmbarque = {l.embarque, c.pontoEmbarque};
    b.remetente = {l.embarque, c.remetente};
    b.marca = {l.marca, c.marca};
    b.consignatario = {l.marca, c.consignatario};
    b.origem = {l.origem, c.origem};
    b.embarcador = {l.origem, c.embarcador};
    b.transporte = {l.transporte, c.transporte};
    b.destino = {l.transporte, c.destino};
    b.horaLacre = {l.lacre, c.horaLacre};
    b.numeroLacre = {l.lacre, c.numeroLacre};
    b.vias = {l.vias, c.vias};
    b.cidade = {l.cidade, c.cidade};
    b.dia = {l.cidade, c.dia};
    b.mes = {l.cidade, c.mes};
    b.ano = {l.cidade, c.ano};
    return b;
}

// The certificate of Vorlaz, the model of the others.
const ColunasItem kItemVorlazComestivel{8, 80, 103, 122};
// The last three numbers follow the peso, quantidade and graus columns of the matching block: 78
// and 100 are equal there, and 119 stands one left of the block's 120.
const ColunasItem kItemVorlazNaoComestivel{8, 78, 100, 119};
// Built by a function call at program start and then copied by several layouts. The accessors at
// the end must therefore not be called from another file's static initialiser, which could run
// first.
const BlocoDocumento kBlocoVorlazComestivel =
    bloco({35, 37, 39, 41, 43, 45, 47, 50}, {30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150});
// Returns a fresh block that callers may change. Against the edible block, the first five rows and
// the city row stand one line higher (34 for 35, 49 for 50), while the seal and vias rows stay at
// 45 and 47.
BlocoDocumento blocoVorlazNaoComestivel()
{
    BlocoDocumento b = bloco({34, 36, 38, 40, 42, 45, 47, 49}, {30, 60, 78, 100, 120, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 95, 62, 101, 115, 150});
    return b;
}

// Starts from a default RamoLayout, so ajustaBloco and data are back at their defaults in the
// result. Assign those two after this call; replacing a copied branch drops any hook the copy
// carried.
RamoLayout ramo(int S, int C, int K, const ColunasItem& item, const BlocoDocumento& b)
{
    RamoLayout r;
    r.S = S;
    r.C = C;
    r.K = K;
    r.item = item;
    r.bloco = b;
    return r;
}

// The guides' year stands two columns to the left in the closing block when the company prints
// the certificate data.
void anoFechamentoImprimeDados(const SituacaoBloco& s, BlocoDocumento& b)
{
    // 148 is an absolute column, so the hook suits only branches whose year stands at 150. The
    // day, month and city keep their places.
    if (s.local == LocalBloco::Fechamento && s.imprimeDadosCertificado) b.ano.coluna = 148;
}

// The base that the other certificates copy and then override, so a change here reaches each of
// them wherever they don't replace the value. Only the cursor gets a program number; the two empty
// ones add no comment to their SQL.
LayoutCompleto certificadoVorlaz()
{
    LayoutCompleto l;
    l.comestivel = ramo(16, 18, 0, kItemVorlazComestivel, kBlocoVorlazComestivel);
    l.naoComestivel = ramo(19, 14, 0, kItemVorlazNaoComestivel, blocoVorlazNaoComestivel());
    l.programas.cursor = QStringLiteral("PRG# 6111");
    return l;
}

LayoutCompleto certificadoNapuru()
{
    // Keeps Vorlaz's cursor number but replaces both branches. They share rows and item columns
    // and differ in one place, the city column: 64 for edible, 62 for not edible.
    LayoutCompleto l = certificadoVorlaz();
    const Linhas linhas{29, 33, 35, 37, 39, 41, 43, 47};
    const ColunasItem item{8, 85, 106, 130};
    l.comestivel = ramo(17, 12, 0, item, bloco(linhas, {30, 60, 85, 106, 132, 37, 106, 37, 106, 40, 106, 34, 106, 49, 106, 85, 64, 101, 117, 150}));
    l.naoComestivel = ramo(17, 12, 0, item, bloco(linhas, {30, 60, 85, 106, 132, 37, 106, 37, 106, 40, 106, 34, 106, 49, 106, 85, 62, 101, 117, 150}));
    l.emissaoPadraoHoje = true;
    l.colunaPlaca = "PLACA_VEICULO";
    return l;
}

LayoutCompleto certificadoUlvena()
{
    LayoutCompleto l = certificadoVorlaz();
    // A copy of the whole edible branch, so not-edible goods also print with peso at 80 instead of
    // Vorlaz's 78. A later change to the edible branch must come before this line to reach both.
    l.naoComestivel = l.comestivel;
    l.emissaoPadraoHoje = true;
    l.programas.cursor = QStringLiteral("PRG# 8274");
    l.programas.atualizacao = QStringLiteral("PRG# 8274");
    return l;
}

// Eltoval: some fields of the closing block (and the seal number of the not-edible page breaks)
// stand at column 115.
void eltovalComestivel(const SituacaoBloco& s, BlocoDocumento& b)
{
    // Page-break blocks keep the branch's columns, with destino and numeroLacre at 112. In the
    // closing block the seal number moves to 115 regardless, the destination only when it was not
    // typed.
    if (s.local != LocalBloco::Fechamento) return;
    if (!s.destinoDigitado) b.destino.coluna = 115;
    b.numeroLacre.coluna = 115;
}
void eltovalNaoComestivel(const SituacaoBloco& s, BlocoDocumento& b)
{
    // The two conditions name different places, so one block has at most one field moved. In a
    // QuebraNoPreenchimento block nothing moves and both fields stay at 112.
    if (s.local == LocalBloco::Fechamento && !s.consignatarioDigitado) b.consignatario.coluna = 115;
    if (s.local == LocalBloco::QuebraNoLaco) b.numeroLacre.coluna = 115;
}

LayoutCompleto certificadoEltoval()
{
    LayoutCompleto l = certificadoVorlaz();
    const Linhas linhas{38, 40, 42, 44, 46, 48, 50, 53};
    const ColunasItem item{8, 77, 100, 130};
    // The two branches share rows and item columns; the blocks differ in graus (132 here, 130 for
    // not edible) and in the city column (64 here, 62 there).
    l.comestivel = ramo(20, 16, 0, item, bloco(linhas, {30, 60, 77, 100, 132, 37, 110, 37, 112, 40, 112, 34, 112, 49, 112, 90, 64, 101, 117, 150}));
    l.comestivel.ajustaBloco = eltovalComestivel;
    l.naoComestivel = ramo(20, 16, 0, item, bloco(linhas, {30, 60, 77, 100, 130, 37, 110, 37, 112, 40, 112, 34, 112, 49, 112, 90, 62, 101, 117, 150}));
    l.naoComestivel.ajustaBloco = eltovalNaoComestivel;
    l.emissaoPadraoHoje = true;
    l.consignatarioMaximo = 36;
    l.horaLacreVazia = QStringLiteral("XXXXXX");
    // In Qt's date formats "yy" is the two-digit year, so 2031 becomes 31.
    l.formatoAno = QStringLiteral("yy");
    return l;
}

LayoutCompleto certificadoCavilo()
{
    LayoutCompleto l = certificadoVorlaz();
    BlocoDocumento comestivel = kBlocoVorlazComestivel;
    // Each field carries its own line, so moving the date row from 50 to 49 takes all four
    // assignments. They change a local copy, and the shared constant stays as it is for the other
    // layouts.
    comestivel.cidade = {49, 53};
    comestivel.dia = {49, 92};
    comestivel.mes = {49, 108};
    comestivel.ano = {49, 142};
    l.comestivel = ramo(18, 16, 4, kItemVorlazComestivel, comestivel);
    l.naoComestivel = ramo(18, 14, 4, kItemVorlazNaoComestivel, blocoVorlazNaoComestivel());
    // Must follow both ramo calls, which would otherwise reset the date rule to its default.
    l.comestivel.data = l.naoComestivel.data = DataDoBloco::HojeSalvoImprimeDados;
    l.naoComestivel.embarcadorPorEmpresa = {{2, QStringLiteral("FRIGORIFICO BRESCOVA S/A")}, {6, QStringLiteral("IND. COM. ALIM. TELMIRA LTDA")}};
    l.memoSemAparar = true;
    l.programas.cursor = QStringLiteral("PRG# 8159");
    return l;
}

LayoutCompleto certificadoOstreva()
{
    LayoutCompleto l = certificadoVorlaz();
    BlocoDocumento comestivel =
        bloco({37, 40, 41, 43, 44, 45, 47, 53}, {30, 60, 80, 103, 122, 37, 106, 37, 110, 49, 110, 36, 106, 0, 106, 88, 64, 101, 115, 150});
    // The seal time stands on the transport row (44), not on the seal row (45) where the seal
    // number stays. The 0 passed to bloco is only a placeholder that this line replaces.
    comestivel.horaLacre = {44, 49};
    BlocoDocumento naoComestivel =
        bloco({36, 39, 41, 43, 45, 47, 50, 53}, {30, 60, 78, 100, 120, 37, 106, 37, 106, 49, 106, 36, 106, 0, 110, 88, 52, 86, 105, 140});
    // Here graus leaves the notas row (36) for the embarque row (39), and the seal time goes to
    // the transport row (45) while the seal number stays on 47.
    naoComestivel.graus = {39, 120};
    naoComestivel.horaLacre = {45, 49};
    l.comestivel = ramo(20, 16, 0, kItemVorlazComestivel, comestivel);
    // Set on the edible branch alone; the not-edible one keeps the default date rule.
    l.comestivel.data = DataDoBloco::HojeNasQuebrasSalvoImprimeDados;
    l.naoComestivel = ramo(24, 11, 0, kItemVorlazNaoComestivel, naoComestivel);
    l.pagina = ConfiguracaoPagina{57, 155, LinhasPorPolegada::Oito, TamanhoFonte::S20cpp, false};
    l.remetenteFixo = QStringLiteral("FRIGORIFICO OSTREVA LTDA");
    l.origemSemEdtSif = true;
    l.colunaPlaca = "PLACA_VEICULO";
    l.memoSemAparar = true;
    l.programas.cursor = QStringLiteral("PRG# 8165");
    return l;
}

LayoutCompleto guiaVorlaz()
{
    // Starts from an empty layout, not from the certificate, so no program number is carried over
    // to the guides built on this one.
    LayoutCompleto l;
    l.documento = Documento::Guia;
    l.emissaoPadraoHoje = true;
    l.comestivel = ramo(17, 18, 0, kItemVorlazComestivel,
                        bloco({36, 38, 40, 42, 44, 47, 49, 51}, {30, 60, 80, 103, 122, 37, 107, 37, 107, 49, 107, 37, 107, 49, 107, 104, 64, 101, 115, 150}));
    l.comestivel.ajustaBloco = anoFechamentoImprimeDados;
    // Uses the edible item columns too. It has no hook, so its year stays at 150 in every block,
    // even when the company prints the certificate data.
    l.naoComestivel = ramo(17, 17, 0, kItemVorlazComestivel,
                           bloco({35, 37, 39, 42, 44, 46, 48, 50}, {30, 60, 80, 103, 122, 37, 107, 37, 107, 49, 107, 36, 107, 49, 107, 104, 64, 101, 115, 150}));
    return l;
}

// Napuru's guide: the transport field at 37 in the not-edible page-break and closing blocks, at
// 34 everywhere else.
void napuruGuiaNaoComestivel(const SituacaoBloco& s, BlocoDocumento& b)
{
    if (s.local == LocalBloco::QuebraNoPreenchimento) b.transporte.coluna = 34;
}

LayoutCompleto guiaNapuru()
{
    LayoutCompleto l = guiaVorlaz();
    const BlocoDocumento b =
        bloco({29, 33, 35, 37, 39, 41, 43, 47}, {30, 60, 85, 106, 132, 37, 107, 37, 107, 40, 107, 34, 107, 49, 107, 85, 64, 101, 117, 150});
    const ColunasItem item{8, 85, 106, 130};
    l.comestivel = ramo(17, 12, 0, item, b);
    // The ramo call above replaced the branch copied from guiaVorlaz together with its hook, so
    // the hook has to be set again.
    l.comestivel.ajustaBloco = anoFechamentoImprimeDados;
    l.naoComestivel = ramo(17, 12, 0, item, b);
    // Changes only this branch's copy of b; the edible branch keeps transporte at 34. The hook
    // below puts 34 back for the QuebraNoPreenchimento block.
    l.naoComestivel.bloco.transporte.coluna = 37;
    l.naoComestivel.ajustaBloco = napuruGuiaNaoComestivel;
    l.colunaPlaca = "PLACA_VEICULO";
    return l;
}

// Ulvena's guide, edible: the city-and-date row of the closing page break one line lower, and
// the closing block's year at 148 when the company prints the certificate data.
void ulvenaGuiaComestivel(const SituacaoBloco& s, BlocoDocumento& b)
{
    anoFechamentoImprimeDados(s, b);
    if (s.local == LocalBloco::QuebraNoPreenchimento) b.cidade.linha = b.dia.linha = b.mes.linha = b.ano.linha = 51;
}

LayoutCompleto guiaUlvena()
{
    LayoutCompleto l = guiaVorlaz();
    l.comestivel = ramo(16, 18, 0, kItemVorlazComestivel, kBlocoVorlazComestivel);
    l.comestivel.ajustaBloco = ulvenaGuiaComestivel;
    l.naoComestivel = ramo(16, 18, 0, kItemVorlazComestivel, kBlocoVorlazComestivel);
    // Filled in the order verificacao, cursor, atualizacao, so all three SQL statements of this
    // guide carry a number.
    l.programas = {QStringLiteral("PRG# 8273"), QStringLiteral("PRG# 8273"), QStringLiteral("PRG# 8273")};
    return l;
}

LayoutCompleto guiaFendolo()
{
    LayoutCompleto l = guiaVorlaz();
    const BlocoDocumento b =
        bloco({33, 36, 38, 40, 42, 44, 46, 49}, {25, 48, 75, 93, 122, 29, 90, 29, 90, 39, 90, 32, 90, 49, 90, 88, 40, 80, 90, 130});
    // Replacing the branch also drops Vorlaz's year hook. Its fixed column 148 would not fit here,
    // where the year stands at 130.
    l.comestivel = ramo(17, 14, -7, {8, 75, 93, 115}, b);
    l.naoComestivel = l.comestivel;
    l.larguraObservacao = 131;
    l.emissaoPadraoHoje = false;
    l.pagina = ConfiguracaoPagina{48, 136, LinhasPorPolegada::Oito, TamanhoFonte::S17cpp, true};
    return l;
}

} // namespace

// Each accessor builds its layout on the first call and returns the same constant object from then
// on. C++ makes that first build thread-safe, and the reference stays valid until static objects
// are destroyed at program end.
const LayoutCompleto& LayoutCertificadoVorlaz() { static const LayoutCompleto l = certificadoVorlaz(); return l; }
const LayoutCompleto& LayoutCertificadoVorlazNapuru() { static const LayoutCompleto l = certificadoNapuru(); return l; }
const LayoutCompleto& LayoutCertificadoVorlazUlvena() { static const LayoutCompleto l = certificadoUlvena(); return l; }
const LayoutCompleto& LayoutCertificadoVorlazEltoval() { static const LayoutCompleto l = certificadoEltoval(); return l; }
const LayoutCompleto& LayoutCertificadoCavilo() { static const LayoutCompleto l = certificadoCavilo(); return l; }
const LayoutCompleto& LayoutCertificadoOstreva() { static const LayoutCompleto l = certificadoOstreva(); return l; }
const LayoutCompleto& LayoutGuiaVorlaz() { static const LayoutCompleto l = guiaVorlaz(); return l; }
const LayoutCompleto& LayoutGuiaVorlazNapuru() { static const LayoutCompleto l = guiaNapuru(); return l; }
const LayoutCompleto& LayoutGuiaVorlazUlvena() { static const LayoutCompleto l = guiaUlvena(); return l; }
const LayoutCompleto& LayoutGuiaFendolo() { static const LayoutCompleto l = guiaFendolo(); return l; }

} // namespace certificados
KW_NS_END
