// The compact forms of the plants: item areas, product columns, "CONTINUA..." and the own document
// blocks, as data for the one frame routine.
#include "certificates/ImpressaoCompacta.h"

#include "shell/Rotinas.h"

// Describes each plant's certificate or guide as a static LayoutCompacto and prints it through one
// TrabalhoCompacto per call. A layout starts from area(), which fixes rows and columns, and is
// finished either by comPecas(), which attaches a block of positions, or by comLinhasMemo(), which
// attaches a footer function. Layouts are built on the first print of their form and then shared
// by later prints, so choices that depend on the current record are left to the stored observation
// and footer functions. Layouts point to blocks and second faces instead of holding them, so these
// are static as well.
KW_NS_BEGIN
namespace certificados {

namespace {

using Valor = BlocoProprio::Valor;
using Transporte = BlocoProprio::Transporte;
using Cidade = BlocoProprio::Cidade;
using Fixos = LayoutCompacto::Fixos;
using Frame = LayoutCompacto::Frame;
using Face = LayoutCompacto::Face;

// Observation texts.
QString obsJunta(TrabalhoCompacto& t, const QString& entre)
{
    // The separator goes in even beside an empty part: with a space, "A", "" and "B" give "A", two
    // spaces and "B", and three empty parts give two spaces, not an empty text. With no separator,
    // "A" and "B" run together as "AB".
    return t.texto(Edicao::edObsGeral).trimmed() + entre + t.texto(Edicao::Memo1).trimmed() + entre + t.texto(Edicao::DBMemo1).trimmed();
}
QString obsJuntaSemEspaco(TrabalhoCompacto& t) { return obsJunta(t, QString()); }
QString obsJuntaComEspaco(TrabalhoCompacto& t) { return obsJunta(t, QStringLiteral(" ")); }
QString obsMemo(TrabalhoCompacto& t) { return t.texto(Edicao::Memo1).trimmed(); }
// The memo with the order's observation behind it, printed from a copy: the memo stays as typed.
QString obsUlvena(TrabalhoCompacto& t)
{
    const QString memo = t.texto(Edicao::Memo1);
    // Without an observation the memo goes out untrimmed, with its own leading and trailing
    // blanks. The join below trims the memo first, and the outer trim drops the leading blank that
    // an empty memo would leave.
    if (t.observacaoPrimeiraLinha.trimmed().isEmpty()) return memo;
    return (memo.trimmed() + QLatin1Char(' ') + t.observacaoPrimeiraLinha).trimmed();
}

// The plain block when the company prints the certificate data without the freight in the
// invoice total; else the plant's own.
bool guiaSimples(TrabalhoCompacto& t)
{
    // Both fields are read from the query as it stands; nothing here opens or refreshes it. The
    // plain block needs both conditions, so data flag 1 with freight flag 1 still gives the
    // plant's own block.
    hostapi::ConsultaTela& q = t.tela().Q(Consulta::Q_Verifica_Imprime_Dados);
    return Numero(q, "IMPRIME_DADOS_CERTIFICADO") == 1 && Numero(q, "SOMA_FRETE_NOTA") == 0;
}
// The block is chosen when the footer is printed, not when the layout is built: the layout is
// static, and a choice stored in it would stay the same for later records.
void rodapeKestra(TrabalhoCompacto& t) { guiaSimples(t) ? ImprimeRodapeGuiaSimples(t.tela()) : ImprimeRodapeGuiaKestra(t.tela()); }
void rodapeMarundi(TrabalhoCompacto& t) { guiaSimples(t) ? ImprimeRodapeGuiaSimples(t.tela()) : ImprimeRodapeGuiaMarundi(t.tela()); }
void rodapeUlvena(TrabalhoCompacto& t) { ImprimeRodapeGuiaUlvena(t.tela()); }
void rodapeCertificadoMarundi(TrabalhoCompacto& t) { ImprimeRodapeCertificadoMarundi(t.tela()); }

// --- Own blocks -------------------------------------------------------------------------------

BlocoProprio blocoQuelfa(bool comestivel)
{
    BlocoProprio b;
    // The edible face has its totals four columns further left: weight 76 - 4 = 72, quantity 92,
    // degrees 109. These equal the item columns of that face in certificadoQuelfa, so totals stand
    // under their rows; change both places together. Notes and series do not shift.
    const int s = comestivel ? -4 : 0;
    b.notas = {25, 22};
    b.serie = {25, 55};
    b.peso = {25, 76 + s};
    b.quantidade = {25, 96 + s};
    b.graus = {25, 113 + s};
    b.remetente = {27, 89};
    b.consignatario = {28, 89};
    b.embarcador = {29, 89};
    b.destino = {30, 89};
    b.horaLacre = {31, 33};
    b.numeroLacre = {31, 89};
    b.remetenteDe = b.embarcadorDe = Valor::DaLinha;
    b.dataHoje = true;
    // Only the edible face gives places to the left-hand captions, the copies and the city; on the
    // other face those members keep the defaults of BlocoProprio.
    if (comestivel) {
        b.pontoEmbarque = {27, 33};
        b.marca = {28, 33};
        b.origem = {29, 33};
        b.transporte = {30, 33};
        b.vias = {33, 71};
        b.viasSempre = true;
        b.cidade = {35, 62};
        b.cidadeDe = Cidade::Empresa30;
        b.dia = {35, 94};
        b.mes = {35, 107};
        b.ano = {35, 130};
    } else {
        b.dia = {35, 75};
        b.mes = {35, 103};
        b.ano = {35, 121};
    }
    return b;
}

BlocoProprio blocoPexova()
{
    // Shared by the Pexova certificate and guide through pexova(), so a changed position moves on
    // both forms. Weight at 93 and degrees at 130 match the item columns there. The item area
    // covers rows 15 to 36, which leaves row 37 free above the totals.
    BlocoProprio b;
    b.notas = {38, 20};
    b.serie = {38, 78};
    b.peso = {38, 93};
    b.graus = {38, 130};
    b.pontoEmbarque = {41, 29};
    b.remetente = {41, 96};
    b.marca = {42, 28};
    b.consignatario = {42, 98};
    b.origem = {43, 35};
    b.origemSoMetodoC = true;
    b.embarcador = {43, 95};
    b.transporte = {44, 28};
    b.transporteTipo = Transporte::MeioTransporte;
    b.destino = {44, 93};
    b.horaLacre = {45, 43};
    b.numeroLacre = {46, 25};
    b.vias = {47, 94};
    b.cidade = {51, 67};
    b.cidadeDe = Cidade::Relatorio24;
    b.dia = {51, 115};
    b.mes = {51, 124};
    b.ano = {51, 152};
    // A Qt date pattern: 2024 prints with all four digits.
    b.formatoAno = "yyyy";
    return b;
}

// The DravoBeef and OklunAlimentos certificates: the same block at each firm's places.
struct PosicoesCertificado {
    // Filled by position from plain lists of twenty numbers, so the member order is the contract:
    // two swapped values still compile and only show on paper. All are columns except linhaData,
    // which is the row shared by day, month and year.
    int notas, serie, peso, quantidade, graus, ponto, remetente, marca, consignatario, origem, embarcador, transporte, destino,
        hora, lacre, vias, linhaData, dia, mes, ano;
};
BlocoProprio blocoCertificado(const PosicoesCertificado& p)
{
    // Rows 24 to 31 are the same for both firms; only the columns and the date row vary. A firm
    // whose form has another row spacing can't be described with this function.
    BlocoProprio b;
    b.notas = {24, p.notas};
    b.serie = {24, p.serie};
    b.peso = {24, p.peso};
    b.quantidade = {24, p.quantidade};
    b.graus = {24, p.graus};
    b.pontoEmbarque = {26, p.ponto};
    b.remetente = {26, p.remetente};
    b.marca = {27, p.marca};
    b.consignatario = {27, p.consignatario};
    b.origem = {28, p.origem};
    b.embarcador = {28, p.embarcador};
    b.transporte = {29, p.transporte};
    b.destino = {29, p.destino};
    b.horaLacre = {30, p.hora};
    b.numeroLacre = {30, p.lacre};
    b.vias = {31, p.vias};
    b.dia = {p.linhaData, p.dia};
    b.mes = {p.linhaData, p.mes};
    b.ano = {p.linhaData, p.ano};
    return b;
}

BlocoProprio blocoGuiaQuelfa()
{
    BlocoProprio b;
    b.notas = {26, 20};
    b.serie = {26, 53};
    b.peso = {26, 77};
    b.quantidade = {26, 97};
    b.graus = {26, 114};
    b.pontoEmbarque = {28, 34};
    b.remetente = {28, 90};
    b.marca = {29, 34};
    b.consignatario = {29, 90};
    b.origem = {30, 34};
    b.embarcador = {30, 90};
    b.transporte = {31, 34};
    b.destino = {31, 90};
    b.horaLacre = {32, 34};
    b.numeroLacre = {32, 90};
    b.vias = {34, 70};
    b.viasSempre = true;
    b.remetenteDe = b.embarcadorDe = Valor::DaLinha;
    b.dataHoje = true;
    b.dia = {36, 95};
    b.mes = {36, 108};
    b.ano = {36, 131};
    return b;
}

BlocoProprio blocoGuiaDravoBeef(bool alternativo)
{
    BlocoProprio b;
    // The totals row follows the item area of each face in guiaDravoBeef: rows 15 to 23 put it at
    // 25, rows 16 to 27 put it at 29. The degrees column moves with the item column too, 110 or
    // 114.
    const int l = alternativo ? 29 : 25;
    b.notas = {l, alternativo ? 32 : 25};
    b.serie = {l, alternativo ? 63 : 57};
    b.peso = {l, 70};
    b.quantidade = {l, 90};
    b.graus = {l, alternativo ? 114 : 110};
    if (alternativo) {
        b.pontoEmbarque = {31, 27};
        b.remetente = {31, 98};
        b.marca = {33, 26};
        b.consignatario = {33, 103};
        b.origem = {35, 35};
        b.embarcador = {35, 102};
        b.transporte = {37, 28};
        b.destino = {37, 97};
        b.horaLacre = {39, 36};
        b.numeroLacre = {39, 100};
        b.vias = {41, 75};
        b.cidade = {49, 50};
        b.dia = {49, 92};
        b.mes = {49, 103};
        b.ano = {49, 134};
    } else {
        b.pontoEmbarque = {27, 32};
        b.remetente = {27, 92};
        b.marca = {28, 30};
        b.consignatario = {28, 97};
        b.origem = {29, 37};
        b.embarcador = {29, 95};
        b.embarcadorDe = Valor::DaLinha;
        b.transporte = {30, 30};
        b.transporteEmbarcador = {30, 55};
        b.transporteTipo = Transporte::Rodoviario;
        b.destino = {30, 90};
        b.horaLacre = {31, 39};
        b.numeroLacre = {31, 92};
        b.vias = {33, 78};
        b.cidade = {35, 50};
        b.dia = {35, 95};
        b.mes = {35, 108};
        b.ano = {35, 134};
    }
    return b;
}

BlocoProprio blocoGuiaOklun()
{
    BlocoProprio b;
    b.notas = {24, 33};
    b.serie = {24, 64};
    b.peso = {24, 75};
    b.quantidade = {24, 95};
    b.graus = {24, 119};
    b.pontoEmbarque = {25, 36};
    b.remetente = {25, 100};
    b.marca = {26, 34};
    b.marcaDesdobrada = {26, 30};
    b.consignatario = {26, 104};
    b.origem = {27, 44};
    b.embarcador = {27, 102};
    b.transporte = {28, 36};
    b.destino = {28, 97};
    b.horaLacre = {29, 45};
    b.numeroLacre = {29, 101};
    b.vias = {30, 87};
    b.cidade = {33, 38};
    b.dia = {33, 84};
    b.mes = {33, 95};
    b.ano = {33, 132};
    return b;
}

// The Kestra-Borvinha guide's block: the common values from the record, then what changes with
// the billing method (totals, inspection numbers, copies, the order's observation, city and date).
BlocoProprio blocoKestraBorvinha()
{
    // Copies, city and date get no position here because rodapeKestraBorvinha prints them itself;
    // giving them one would print them twice.
    BlocoProprio b;
    b.notas = {24, 20};
    b.serie = {24, 50};
    b.peso = {24, 68};
    b.quantidade = {24, 91};
    b.quantidadeTresCasas = false;
    b.graus = {24, 107};
    b.pontoEmbarque = {26, 21};
    b.remetente = {26, 84};
    b.marca = {27, 20};
    b.consignatario = {27, 85};
    b.origem = {28, 22};
    // Origin starts at column 22 of row 28. Under the other method the footer writes "S.I.F." at
    // column 28 of that row, so a longer origin would run into it.
    b.origemSoMetodoC = true;
    b.embarcador = {28, 84};
    b.transporte = {29, 20};
    b.transporteTipo = Transporte::MeioTransporte;
    b.destino = {29, 79};
    b.horaLacre = {30, 31};
    b.numeroLacre = {30, 83};
    return b;
}

void rodapeKestraBorvinha(TrabalhoCompacto& t)
{
    static const BlocoProprio bloco = blocoKestraBorvinha();
    // Read once, so that totals, inspection numbers, copies and date all follow the same method
    // within one footer.
    const bool mc = MetodoC();
    TF_CertificadoInspecao& tela = t.tela();
    // The accumulated totals replace the page's totals in the job, and this has to come before the
    // block is printed, since the block shows weight and quantity. The page values are not put
    // back afterwards.
    if (mc) {
        t.quantidadePagina = tela.Campos().QuantidadeAcumulada;
        t.pesoPagina = tela.Campos().PesoAcumulado;
    }
    t.imprimeBlocoProprio(bloco);
    if (mc) {
        ListaSifs(tela, 28, 47, QStringLiteral(","));
    } else {
        t.imprime(28, 28, QStringLiteral("S.I.F."));
        ListaSifs(tela, 28, 33, QStringLiteral(" "));
    }
    // Zero copies leave the place blank instead of printing a zero.
    if (tela.edVias() > 0) t.imprime(31, mc ? 55 : 59, FormataVias(tela.edVias()));
    // Right-aligned in 24 positions, so a shorter name ends at a fixed column whatever its length:
    // printed from column 20 it ends at 43, from column 40 at 63.
    const QString cidade = AlinhaDireita(Texto(t.rel(), "CIDADE"), 24);
    const QDate d = t.emissao;
    // An invalid date must not reach NomeMes. Day and year need no such test, because
    // QDate::toString gives an empty text for an invalid date; all three places then stay blank.
    const QString mes = d.isValid() ? NomeMes(d.month()) : QString();
    if (mc) {
        ObservacaoDoPedido(tela, 32, 33, 10);
        t.imprime(34, 20, cidade, kNormal);
        t.imprime(34, 70, d.toString(QStringLiteral("dd")), kNormal);
        t.imprime(34, 90, mes, kNormal);
        // Two digits under this method, four in the other branch: 2024 prints as "24" here and as
        // "2024" there.
        t.imprime(34, 115, d.toString(QStringLiteral("yy")), kNormal);
    } else {
        t.imprime(35, 40, cidade, kNormal);
        t.imprime(35, 81, d.toString(QStringLiteral("dd")), kNormal);
        t.imprime(35, 91, mes, kNormal);
        t.imprime(36, 120, d.toString(QStringLiteral("yyyy")), kNormal);
    }
}

// --- Item areas -------------------------------------------------------------------------------

AreaItens area(int inicio, int linhas, int descricao, int peso, int quantidade, int natureza)
{
    // Start and line count together give the last usable row: start 15 with 12 lines covers rows
    // 15 to 26. Rows and observation get the same limit; a form that needs different ones changes
    // a member afterwards, as pexova() does.
    AreaItens a;
    a.inicio = inicio;
    a.linhasAntesItem = a.linhasAntesObservacao = linhas;
    a.descricao = descricao;
    a.peso = peso;
    a.quantidade = quantidade;
    a.natureza = natureza;
    return a;
}
AreaItens comPecas(AreaItens a, Continua continua, int largura, int coluna, const BlocoProprio* bloco)
{
    // Works on a copy of the area and returns it. The block is kept by address only, so callers
    // must pass one that outlives the layout; here they are all function statics.
    a.continuaNasLinhas = a.continuaNaObservacao = continua;
    a.larguraPeca = largura;
    a.colunaObservacao = coluna;
    a.bloco = bloco;
    return a;
}
AreaItens comLinhasMemo(AreaItens a, int enchimento, int colunaEnchimento, void (*rodape)(TrabalhoCompacto&))
{
    // The counterpart of comPecas for the forms with memo lines: a footer function takes the place
    // of the block, and no "CONTINUA..." position is set. The observation column is 6 for every
    // form built this way.
    a.enchimento = enchimento;
    a.colunaEnchimento = colunaEnchimento;
    a.colunaObservacao = 6;
    a.rodape = rodape;
    return a;
}
// Column 125 is built in; certificadoQuelfa needs 124 and therefore writes its own value.
Continua continuaFixa(int linha) { return {Continua::Fixa, linha, 125}; }

// --- The forms --------------------------------------------------------------------------------

const LayoutCompacto& certificadoMarundi()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.frame = Frame::Marundi;
        l.programaMarcacao = QStringLiteral("PRG# 6111");
        l.area = area(12, 10, 20, 98, 117, 137);
        l.area.larguraQuantidade = 12;
        // The 0 is not a row: only Continua::Fixa is given a row in these layouts, while the other
        // kinds follow the printed lines. The last number is the column.
        l.area.continuaNasLinhas = l.area.continuaNaObservacao = {Continua::UltimaLinhaItem, 0, 140};
        l.area.enchimento = 89;
        l.area.colunaEnchimento = l.area.colunaObservacao = 15;
        l.area.rodape = rodapeCertificadoMarundi;
        l.deslocamentoMetodoC = -10;
        return l;
    }();
    return l;
}

const LayoutCompacto& certificadoQuelfa()
{
    static const BlocoProprio comestivel = blocoQuelfa(true), naoComestivel = blocoQuelfa(false);
    // The non-edible face covers rows 12 to 23, the edible one below rows 15 to 24. Both therefore
    // end before row 25, where the totals of either block stand.
    static const AreaItens outra = comPecas(area(12, 12, 4, 76, 96, 113), {Continua::Fixa, 25, 124}, 132, 4, &naoComestivel);
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.programaVerificacao = QStringLiteral("PRG#8641");
        l.area = comPecas(area(15, 10, 4, 72, 92, 109), {Continua::Fixa, 25, 124}, 132, 4, &comestivel);
        l.outraFace = &outra;
        l.face = Face::PorComestivel;
        l.observacao = obsJuntaSemEspaco;
        return l;
    }();
    return l;
}

LayoutCompacto pexova(int linhasAntesItem, int larguraQuantidade, Continua continuaNasLinhas)
{
    static const BlocoProprio bloco = blocoPexova();
    LayoutCompacto l;
    // Starts with 22 lines for rows and observation alike; the next assignments change the limit
    // and the "CONTINUA..." place for rows only. With the guide's 21, rows end at 35 while the
    // observation may still use row 36.
    l.area = comPecas(area(15, 22, 7, 93, 113, 130), {Continua::LinhaAtual, 0, 135}, 150, 7, &bloco);
    l.area.linhasAntesItem = linhasAntesItem;
    l.area.larguraQuantidade = larguraQuantidade;
    l.area.continuaNasLinhas = continuaNasLinhas;
    l.fixos = Fixos::ComoPexova;
    l.linhaProducao = true;
    l.observacao = obsMemo;
    return l;
}

const LayoutCompacto& certificadoPexova()
{
    static const LayoutCompacto l = [] {
        // A quantity 12 wide from column 113 ends at 124, clear of the next column at 130.
        LayoutCompacto l = pexova(22, 12, {Continua::UltimaLinhaItem, 0, 135});
        l.programaMarcacao = QStringLiteral("PRG# 6111");
        return l;
    }();
    return l;
}

const LayoutCompacto& certificadoDravoBeef()
{
    // Read against PosicoesCertificado: 78, 95 and 111 are the weight, quantity and degrees
    // columns and repeat those passed to area() below; 61 is the copies column and 33 the date
    // row.
    static const BlocoProprio bloco = blocoCertificado({20, 54, 78, 95, 111, 25, 93, 24, 94, 28, 93, 25, 92, 29, 93, 61, 33, 95, 105, 134});
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.programaVerificacao = QStringLiteral("PRG#8936");
        l.area = comPecas(area(14, 10, 5, 78, 95, 111), continuaFixa(25), 132, 5, &bloco);
        l.fixos = Fixos::ComoPexova;
        l.observacao = obsJuntaComEspaco;
        return l;
    }();
    return l;
}

const LayoutCompacto& certificadoOklun()
{
    static const BlocoProprio bloco = blocoCertificado({25, 55, 75, 95, 120, 25, 87, 23, 89, 32, 88, 25, 84, 32, 87, 64, 34, 87, 95, 132});
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.programaVerificacao = QStringLiteral("PRG#8992");
        l.area = comPecas(area(12, 11, 7, 75, 95, 120), continuaFixa(25), 130, 7, &bloco);
        l.fixos = Fixos::ComoPexova;
        // Consignee limit for both the fixed part and the block: 34 characters from the block's
        // column 89 end at column 122. The guide of the same firm limits only the block.
        l.consignatarioFixoMaximo = l.consignatarioBlocoMaximo = 34;
        l.observacao = obsJuntaComEspaco;
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaKestra()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.frame = Frame::LinhasMemo;
        // Each guide layout sets "G"; the certificate layouts leave the default of LayoutCompacto.
        l.documento = "G";
        l.area = comLinhasMemo(area(11, 12, 10, 68, 92, 108), 73, 8, rodapeKestra);
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaMarundi()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.frame = Frame::LinhasMemo;
        l.documento = "G";
        l.area = comLinhasMemo(area(13, 9, 10, 71, 92, 108), 73, 8, rodapeMarundi);
        l.fixos = Fixos::ConsignatarioDigitado;
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaKestraBorvinha()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.frame = Frame::LinhasMemo;
        l.documento = "G";
        l.area = comLinhasMemo(area(11, 12, 2, 68, 92, 108), 76, 2, rodapeKestraBorvinha);
        l.fixos = Fixos::ComoPexova;
        return l;
    }();
    return l;
}

// The Ulvena form's item area runs from line 15 to line 26, above its block (lines 27 to 40):
// rows and observation lines beyond it go on a new page after the block.
const LayoutCompacto& guiaUlvena()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.frame = Frame::LinhasMemo;
        l.documento = "G";
        l.area = comLinhasMemo(area(15, 12, 7, 80, 101, 117), 73, 6, rodapeUlvena);
        l.area.linhasEnchimento = 9;
        l.fixos = Fixos::ConsignatarioDigitado;
        l.observacao = obsUlvena;
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaQuelfa()
{
    static const BlocoProprio bloco = blocoGuiaQuelfa();
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.documento = "G";
        l.programaVerificacao = QStringLiteral("PRG#8637");
        l.area = comPecas(area(15, 10, 5, 77, 97, 114), continuaFixa(26), 132, 5, &bloco);
        l.observacao = obsJuntaSemEspaco;
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaPexova()
{
    static const LayoutCompacto l = [] {
        LayoutCompacto l = pexova(21, 9, {Continua::LinhaAtual, 0, 135});
        l.documento = "G";
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaDravoBeef()
{
    static const BlocoProprio bloco = blocoGuiaDravoBeef(false), alternativo = blocoGuiaDravoBeef(true);
    // The second face is a complete area with its own block, so rows, columns and the
    // "CONTINUA..." row change together: 30 here, 26 on the standard face, each one below its
    // totals row.
    static const AreaItens outra = comPecas(area(16, 12, 8, 70, 90, 114), continuaFixa(30), 128, 8, &alternativo);
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.documento = "G";
        l.area = comPecas(area(15, 9, 8, 70, 90, 110), continuaFixa(26), 128, 8, &bloco);
        l.outraFace = &outra;
        l.face = Face::PorLayoutAlternativo;
        l.fixos = Fixos::ComoPexova;
        l.observacao = obsJuntaSemEspaco;
        return l;
    }();
    return l;
}

const LayoutCompacto& guiaOklun()
{
    static const BlocoProprio bloco = blocoGuiaOklun();
    static const LayoutCompacto l = [] {
        LayoutCompacto l;
        l.documento = "G";
        // Rows 12 to 23 reach right up to the totals at row 24, so one more item line would print
        // over them.
        l.area = comPecas(area(12, 12, 13, 75, 95, 119), continuaFixa(24), 125, 13, &bloco);
        l.fixos = Fixos::ComoPexova;
        l.consignatarioBlocoMaximo = 34;
        l.observacao = obsJuntaSemEspaco;
        return l;
    }();
    return l;
}

// A new job for each print, so page totals and other job state never carry over to the next one.
// The address is passed on without a null check here.
void imprime(void* endereco, const LayoutCompacto& layout) { TrabalhoCompacto(endereco, layout).imprime(); }

} // namespace

// The entry points differ only in the layout they pass. The first call of each builds its layout,
// and the static reference stays valid until the program ends.
void ImprimeCertificadoMarundi(void* endereco) { imprime(endereco, certificadoMarundi()); }
void ImprimeCertificadoQuelfa(void* endereco) { imprime(endereco, certificadoQuelfa()); }
void ImprimeCertificadoPexova(void* endereco) { imprime(endereco, certificadoPexova()); }
void ImprimeCertificadoDravoBeef(void* endereco) { imprime(endereco, certificadoDravoBeef()); }
void ImprimeCertificadoOklunAlimentos(void* endereco) { imprime(endereco, certificadoOklun()); }
void ImprimeGuiaKestra(void* endereco) { imprime(endereco, guiaKestra()); }
void ImprimeGuiaMarundi(void* endereco) { imprime(endereco, guiaMarundi()); }
void ImprimeGuiaUlvena(void* endereco) { imprime(endereco, guiaUlvena()); }
void ImprimeGuiaKestraBorvinha(void* endereco) { imprime(endereco, guiaKestraBorvinha()); }
void ImprimeGuiaQuelfa(void* endereco) { imprime(endereco, guiaQuelfa()); }
void ImprimeGuiaPexova(void* endereco) { imprime(endereco, guiaPexova()); }
void ImprimeGuiaDravoBeef(void* endereco) { imprime(endereco, guiaDravoBeef()); }
void ImprimeGuiaOklunAlimentos(void* endereco) { imprime(endereco, guiaOklun()); }

} // namespace certificados
KW_NS_END
