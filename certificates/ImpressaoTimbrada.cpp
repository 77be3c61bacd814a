/*
 * Prints certificates and guides whose forms differ in places, date rule, observation style and
 * page breaks, all held in layout records and run by one job class. A job sets up the printer, may
 * refill the order list and reopen the report with its own SQL, fixes names, date and observation
 * from the first row, then prints the rows, a filler line, the observation and the closing block.
 * The order list must be filled before the report is opened, as the SQL reads it. Blocks are lists
 * of fields that read the job's current state, so short-lived flags tell them why they are being
 * printed.
 */
#include "certificates/ImpressaoTimbrada.h"

#include "certificates/ImpressaoCompacta.h"
#include "platform/common/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"
#include "shell/LibraryQuery.h"
#include "shell/Rotinas.h"

#include <optional>
#include <vector>

KW_NS_BEGIN
namespace certificados {

namespace {

using hostapi::ConsultaTela;
using hostapi::RDprint;

constexpr unsigned kImp = 0;  // the job's default pitch (Imp)
constexpr unsigned kComp20 = 1u << 7;

// The company's billing date from the invoice package; none when it gives none. A failing query
// raises.
std::optional<QDate> DataFaturamentoDaEmpresa(int empresa)
{
    // fixaValores() tests in one case only whether there is a date, so "none" must stay distinct
    // from a default; DataFaturamento() is the one that puts today in its place.
    auto q = libraryQuery(QStringLiteral("SELECT KORVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:CODIGO_EMPRESA) Data_Faturamento FROM DUAL"));
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q->open();
    const data::Field* f = q->isEmpty() ? nullptr : q->fieldByName(QStringLiteral("Data_Faturamento"));
    if (!f || f->isNull()) return std::nullopt;
    // The package answers a DATE: a day number where the column carries no type.
    const QDateTime data = f->asDateTime();
    return data.isValid() ? data.date() : data::dateTimeFromDayNumber(f->asFloat()).date();
}

// The report by invoice (`PorNota`), the same with the orders' certificate observation and the rows
// of each invoice counted (`PorNotaComObservacao`), or by product and order (`PorProduto`).
enum class FormaRelatorio { PorNota, PorNotaComObservacao, PorProduto };

// The report by invoice: one row per invoice and product of the orders in IN-list key 0 (shipped
// invoices only), with the product's certificate composition; consignee, destination and address
// "DIVERSOS" where a row's group holds more than one. With the observation: the orders'
// certificate observation and the rows of each invoice counted. By product: one row per product
// and order, the invoices as "first a last", the company's inspection number.
QString relatorioPorNota(FormaRelatorio forma)
{
    // The two flags exclude each other. The product form depends on that: its text replacements
    // below match the SQL only when no observation column has been put into it.
    const bool comObservacao = forma == FormaRelatorio::PorNotaComObservacao;
    const bool porProduto = forma == FormaRelatorio::PorProduto;
    const QString observacao = comObservacao ? QStringLiteral(", PED.OBSERVACAO_CERTIFICADO") : QString();
    // %1 and %2 are filled by one arg() call. %2 stands twice, in the select list and in GROUP BY,
    // because a plain column of a grouped query has to be in both. The composition join is a LEFT
    // JOIN, so products without one keep their row: quantity times 1 and the full weight. With
    // PERCENTUAL 40 an invoice weight of 100 is printed as 40. MIN and MAX of a name are equal
    // only when the group holds a single value; otherwise the outer CASE writes "DIVERSOS".
    QString sql = QStringLiteral(
        "SELECT X.*,\n"
        "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
        "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
        "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
        "       COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(X.PESO) OVER () PESO_TOTAL%1\n"
        "  FROM (SELECT NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO)) DESCRICAO,\n"
        "               PROD.ESPECIE_VOLUME NATUREZA_VOLUME, EMPRESA.CIDADE || ' - ' || EMPRESA.UF PONTO_EMBARQUE, EMPRESA.CIDADE,\n"
        "               EMPRESA.ENDERECO || ' ' || EMPRESA.NUMERO ENDERECO_ORIGEM,\n"
        "               EMPRESA.RAZAO_SOCIAL REMETENTE, EMPRESA.RAZAO_SOCIAL EMBARCADOR, NVL(MAX(NOTA.MARCA), ' ') MARCA,\n"
        "               MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
        "               EMPRESA.ESTABELECIMENTO_ORIGEM,\n"
        "               SUBSTR(KORVO_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO), 1, 100) || ' PLACA: ' || ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,\n"
        "               ROMANEIO.PLACA_VEICULO,\n"
        "               MIN(CLIENTE.CIDADE || ' - ' || CLIENTE.UF) DESTINO_INI, MAX(CLIENTE.CIDADE || ' - ' || CLIENTE.UF) DESTINO_FIM,\n"
        "               MIN(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_DESTINO_INI,\n"
        "               MAX(CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,\n"
        "               TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE, ROMANEIO.NUMERO_LACRE, NOTA.NOTA_SAIDA NOTAS,\n"
        "               SUM(ITEM.QUANTIDADE) * CASE WHEN NVL(C.QUANTIDADE, 0) = 0 THEN 1 ELSE C.QUANTIDADE END QUANTIDADE,\n"
        "               CASE WHEN SUM(ITEM.PESO) = 0 THEN 0 WHEN NVL(C.PERCENTUAL, 0) = 0 THEN SUM(ITEM.PESO)\n"
        "                    ELSE SUM(ITEM.PESO) * C.PERCENTUAL / 100 END PESO,\n"
        "               NOTA.DATA_EMISSAO, PROD.SIF, PROD.CODIGO_PRODUTO, PED.SEQUENCIAL_PEDIDO%2\n"
        "          FROM KORVO_MAT.NOTA_SAIDA NOTA\n"
        "          JOIN KORVO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
        "          JOIN KORVO_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
        "          JOIN KORVO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
        "          JOIN KORVO_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO\n"
        "                                        AND ROMANEIO.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO\n"
        "          JOIN KORVO_VEN.ITEM_SAIDA_PRODUTO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
        "          JOIN KORVO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN KORVO_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
        "         WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "           AND NOTA.SITUACAO IN ('G', 'I')\n"
        "         GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.CODIGO_PRODUTO,\n"
        "                  EMPRESA.CIDADE, EMPRESA.UF, EMPRESA.ENDERECO, EMPRESA.NUMERO, EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM,\n"
        "                  ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO,\n"
        "                  NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA, PED.SEQUENCIAL_PEDIDO%2, PROD.SIF, C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO) X\n"
        " ORDER BY X.NOTAS, X.CODIGO_PRODUTO")
        .arg(comObservacao ? QStringLiteral(", COUNT(*) OVER (PARTITION BY X.NOTAS) QTDE_ITEM_NOTA") : QString(), observacao);
    // Each replacement looks for an exact piece of the SQL above, and replace() does nothing,
    // without an error, when the piece is not found. A change of wording or spacing in the base
    // text must therefore be repeated in the search strings here.
    if (porProduto) {
        // The inner MIN and MAX work on each group and the outer ones over the whole result, so
        // each row carries the first and last invoice of the entire report.
        sql.replace(QStringLiteral("NOTA.NOTA_SAIDA NOTAS,"),
                    QStringLiteral("MIN(MIN(NOTA.NOTA_SAIDA)) OVER () NOTA_INI, MAX(MAX(NOTA.NOTA_SAIDA)) OVER () NOTA_FIM,"));
        sql.replace(QStringLiteral("NOTA.DATA_EMISSAO, PROD.SIF, PROD.CODIGO_PRODUTO, PED.SEQUENCIAL_PEDIDO"),
                    QStringLiteral("NOTA.DATA_EMISSAO, EMPRESA.SIF SIF, PROD.CODIGO_PRODUTO, PROD.SEQUENCIAL_PRODUTO, PED.SEQUENCIAL_PEDIDO"));
        // GROUP BY has to follow the select list: the invoice number leaves it, so a product's
        // invoices of the same order and issue date fall into one row, and the two columns newly
        // selected come in.
        sql.replace(QStringLiteral("NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA, PED.SEQUENCIAL_PEDIDO, PROD.SIF,"),
                    QStringLiteral("NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, EMPRESA.SIF, PROD.SEQUENCIAL_PRODUTO,"));
        // Invoices 101 to 105 give "101 a 105"; a single invoice 101 gives "101".
        sql.replace(QStringLiteral("COUNT(*) OVER () QUANTIDADE_TOTAL"),
                    QStringLiteral("CASE WHEN X.NOTA_INI = X.NOTA_FIM THEN TO_CHAR(X.NOTA_INI)\n"
                                   "            ELSE TO_CHAR(X.NOTA_INI) || ' a ' || TO_CHAR(X.NOTA_FIM) END NOTAS,\n"
                                   "       COUNT(*) OVER () QUANTIDADE_TOTAL"));
        // The inner query no longer has a NOTAS column in this form, so ordering by X.NOTAS would
        // make the statement fail.
        sql.replace(QStringLiteral(" ORDER BY X.NOTAS, X.CODIGO_PRODUTO"), QStringLiteral(" ORDER BY X.CODIGO_PRODUTO"));
    }
    return sql;
}

// The screen's report query closed, given the layout's own text and opened again: the screen
// keeps that text afterwards.
void ReabreRelatorio(ConsultaTela& relatorio, const QString& sql)
{
    relatorio.Close();
    relatorio.SetSQL(sql);
    relatorio.Open();
}

// The memo's text as a memo control of `largura` letters shows it: its lines, each broken at
// the last blank that fits (or cut where none does).
QStringList linhasQuebradas(const QString& texto, int largura)
{
    // With a width of 10, "ABCDE FGHIJK" (12 letters) is broken at the blank in position 5 into
    // "ABCDE" and "FGHIJK". The memo's own line breaks are kept, and an empty line stays a line.
    QStringList out;
    for (QString resto : LinhasMemo(texto)) {
        while (resto.size() > largura) {
            // The search starts at index largura itself, so a word that ends exactly at the width
            // still fits: the blank behind it is the break.
            qsizetype corte = resto.lastIndexOf(QLatin1Char(' '), largura);
            // -1 means no blank was found, and 0 would give an empty line. Cutting at the full
            // width makes each turn take letters off the rest, without which the loop could not
            // end.
            if (corte <= 0) corte = largura;
            out << resto.left(corte);
            // Trimming drops the blank at the break, so the next line starts with a letter.
            resto = resto.mid(corte).trimmed();
        }
        out << resto;
    }
    return out;
}

inline constexpr const char* kMensagemSemPedidos = "Nenhum pedido selecionado para imprimir!";

// What a document block prints at a place.
enum class V {
    // What each value prints is settled by its case in valor(). A value added here needs a case
    // there; without one valor() ends in nullopt and the place stays empty.
    Notas, Serie, Peso, Quantidade, Graus, Temp,
    Remetente, RemetenteSif, Marca, Consignatario, ConsignatarioDiversos, Origem, Embarcador, EmbarcadorSif,
    Placa, Destino, DestinoDiversos, HoraLacre, NumeroLacre, LacreSif, Vias, ViasTexto, Ponto21,
    Dia, Mes, Ano, NomeEmpresa, SifRuvexa, Ruvexa,
    MeioTransporte, HoraLacreSempre, ViasSempre, ViasComoDigitado, LacreSifSeHouver, Cidade20, CidadeEmpresa30,
    RemetenteLinha, EmbarcadorLinha, Lumbria, SifPlanta, MarcaZanquil, PontoEmbarque,
    NotaLembrada, OrigemSeHouver, OrigemOuSif, CarimboOficial, Cidade,
};

// The records fill this by position, so the order of the members matters. {30, 23, V::Notas,
// kComp17, 0, 27} means column 23 normally and column 27 in a block printed among the observation
// lines.
struct Campo {
    int linha, coluna;
    V valor;
    unsigned estilo = kComp17;   // kImp: Imp
    int largura = 0;             // quantity width; year digits
    int colunaNaObservacao = 0;  // the column in a block printed among the observation lines (0: the same)
    int colunaEntreLinhas = 0;   // the column in a block printed at a page break between rows (0: the same)
};

// The transfer-split edits a layout honours.
enum Desdobra : unsigned { DRemetente = 1, DMarca = 2, DOrigem = 4, DEmbarcador = 8, DPonto = 16 };

// The defaults describe one common form, and a record sets only what differs. Several fields count
// only with a certain observation style or flag, so check where the job reads a field before
// setting it. Jobs hold the record by reference, and some records are copies of others with
// changes.
struct LayoutTimbrado {
    bool rdprint2 = false;
    bool ajusteRuvexa = false;   // RDprint1 at 44 lines, 94 columns, 10 cpi; else RDprint2 at 17 cpi
    bool ajusteLumbria = false;  // RDprint2 also at 8 lines an inch and 68 lines
    bool ajustaPitch = true;     // RDprint2 at 17 cpi
    const char* colunaQuantidade = "QUANTIDADE";
    const char* colunaNatureza = "NATUREZA_VOLUME";
    // Items take the lines from topo to topo + linhas - 1: 15 to 24 by default. The block's lines
    // are absolute and must lie below that.
    int topo = 15, linhas = 10;
    int descricao = 0, peso = 0, quantidade = 0, larguraQuantidade = 10, natureza = 0;
    bool itemRuvexa = false;     // the description cut to 50 letters, the numbers narrower, at the default pitch
    int continua = 0;            // "CONTINUA..." column on the last item line (0: none)
    bool continuaRuvexa = false; // at the default pitch, column 4 of the line after the last item line
    int enchimento = 73, colunaEnchimento = 6;
    unsigned estiloEnchimento = kNormal;
    enum class Observacao {
        Pecas, TresPecas, LinhasMemo,
        MemoEmPares,      // the memo followed by " X" pairs, its first lines justified
        MemoEmPosicoes,   // the memo followed by " X" pairs, pieces of 126 letters from fixed positions
    } observacao = Observacao::Pecas;
    int linhasMemoMaximo = 0;         // memo lines printed at most (MemoEmPares, MemoEmPosicoes)
    // Each pair is two letters, so 584 pairs add 1168 letters. They fill the observation lines
    // behind the memo up to linhasMemoMaximo.
    int paresX = 0;                   // " X" pairs behind the memo
    int linhasAntesObservacao = 0;    // a page for the observation holds fewer lines than this (0: the item lines)
    bool observacaoSoMemo = false;   // the memo alone, as typed (else with the order's observation)
    bool memoAparadoAntes = false;   // the memo trimmed before the order's observation joins it
    int larguraLinhaMemo = 72;
    bool justificaLinhaMemo = true;  // each memo line widened to its width (else cut to it)
    // For Pecas and TresPecas only; the other styles bring their own widths.
    int larguraPeca = 126, colunaObservacao = 6;
    unsigned estiloObservacao = kComp17;
    int colunaRotulo = 0;        // "OBS:" of the memo lines
    unsigned estiloRotulo = kComp17;
    int colunaTemp = 0;          // the degrees line after the observation (0: none)
    enum class Fixos { Tremal, Ruvexa, Guia, Pirulo, Zanquil, Harnox } fixos = Fixos::Tremal;
    // Emissao, Faturamento, Servidor and EmissaoOuHoje let a typed date win and differ in what
    // stands in for a missing one. Hoje and FaturadaEmissao do not look at the typed date.
    enum class Data { Emissao, Faturamento, Hoje, FaturadaEmissao, Servidor, EmissaoOuHoje } data = Data::Emissao;
    bool desdobraSeDigitado = false;      // a transfer-split edit left empty keeps the usual value
    bool limpaDiversos = false;           // the DIVERSOS decision cleared once printed
    bool relatorioPorNota = false;        // the screen's report given the layout's own text, by invoice (else as the host opened it)
    bool relatorioComObservacao = false;  // ... with the orders' observation and the rows of each invoice
    // Takes precedence over relatorioComObservacao; both count only together with
    // relatorioPorNota.
    bool relatorioPorProduto = false;     // ... by product and order, the invoices as "first a last"
    bool observacaoNaPagina = false;      // the observation closes each page whose rows leave just its room
    // Needs relatorioComObservacao, since the end of an invoice is recognised by its
    // QTDE_ITEM_NOTA column.
    bool observacaoPorNota = false;       // the observation closes each invoice's rows (or the page's room for it)
    bool continuaNaLinhaAtual = false;    // "CONTINUA..." on the line the next row would take
    bool empresaNoBlocoDoEnchimento = false;  // the block a full last page closes before the observation names the company as shipper too
    bool pedidosDaSelecao = false;        // IN-list key 0 refilled with the orders selected in the grid
    bool quebraPorNota = false;           // each invoice on pages of its own
    // Printed when the report already stands on the next invoice, so the number of the one being
    // closed has to come from the remembered value.
    std::vector<Campo> blocoNota;         // the block closing an invoice (empty: the page block)
    bool enchimentoPorMemo = false;       // the filler when Memo1 has lines (else when there is observation text)
    bool embarcadorEmpresaNaTerceira = false;  // the block before the third piece names the company as shipper
    // Bits of Desdobra. They take effect only while CheckBox2 is marked; 0 makes the form ignore
    // the split edits altogether.
    unsigned desdobra = 0;
    std::vector<Campo> bloco;
};

// One print run. linha_ is the next free line, peso_ and quantidade_ are the sums of the current
// page, and the bool members are raised only around a single call so that the block printed inside
// it can tell its occasion. An object serves one run: nothing resets the counters at the start.
class TrabalhoTimbrado {
public:
    TrabalhoTimbrado(void* endereco, const LayoutTimbrado& layout) : tela_(endereco), l_(layout) {}

    void imprime()
    {
        TF_CertificadoInspecao& t = tela();
        // These settings are written to the screen's own print component, and nothing here puts
        // the earlier ones back.
        if (l_.ajusteRuvexa) {
            t.RDprint1().SetTamanhoQteLinhas(44);
            t.RDprint1().SetTamanhoQteColunas(94);
            t.RDprint1().SetFonteTamanhoPadrao(hostapi::TamanhoFonte::S10cpp);
        } else if (l_.ajustaPitch) {
            t.RDprint2().SetFonteTamanhoPadrao(hostapi::TamanhoFonte::S17cpp);
        }
        if (l_.ajusteLumbria) {
            t.RDprint2().SetTamanhoQteLPP(hostapi::LinhasPorPolegada::Oito);
            t.RDprint2().SetTamanhoQteLinhas(68);
        }
        if (l_.pedidosDaSelecao) {
            // The orders picked in the grid; with none picked there is nothing to print.
            const QList<int> pedidos = t.DBGrid2PedidosSelecionados();
            // Checked before the list is cleared, so leaving with nothing selected keeps the
            // earlier contents of key 0.
            if (pedidos.isEmpty()) {
                ui::showMessage(QString::fromUtf8(kMensagemSemPedidos), ui::MsgIcon::Error);
                Abort();
            }
            // Orders left under key 0 from before would be printed along with the selected ones,
            // so the list is emptied first. The report's SQL picks its orders from this key, hence
            // the refill before the report is reopened.
            LimpaClausulaIn(0);
            for (int pedido : pedidos) InsereClausulaIn(0, data::Variant(static_cast<double>(pedido)));
        }
        if (l_.relatorioPorNota)
            ReabreRelatorio(t.Q(Consulta::Q_Relatorio), relatorioPorNota(l_.relatorioPorProduto ? FormaRelatorio::PorProduto
                                                                         : l_.relatorioComObservacao ? FormaRelatorio::PorNotaComObservacao
                                                                                                     : FormaRelatorio::PorNota));
        ConsultaTela& r = rel();
        linha_ = l_.topo;
        // fixaValores() reads the current row, so the report has to stand on the first one before
        // it is called.
        r.First();
        fixaValores();
        notaLembrada_ = Numero(r, "NOTAS");
        while (!r.Eof()) {
            // The new invoice's first row is already current here. The block closes the old
            // invoice, so naTroca_ makes V::Notas print the remembered number; only then are the
            // sums, the number and the row count moved on to the new one.
            if (l_.quebraPorNota && Numero(r, "NOTAS") != notaLembrada_) {
                naTroca_ = true;
                bloco(l_.blocoNota.empty() ? l_.bloco : l_.blocoNota);
                naTroca_ = false;
                job().Novapagina();
                linha_ = l_.topo;
                peso_ = quantidade_ = 0;
                notaLembrada_ = Numero(r, "NOTAS");
                linhasDaNota_ = 0;
            }
            // Tested before a row, not after it, so a break comes only when there is a further row
            // to print. With topo 15 and 10 lines the area is full at linha_ 25, and row 11 opens
            // the next page.
            if (cheia()) {
                entreLinhas_ = true;
                quebra();
                entreLinhas_ = false;
            }
            item();
            // Added after a possible break, so a row counts on the page it is printed on.
            quantidade_ += Numero(r, l_.colunaQuantidade);
            peso_ += Numero(r, "PESO");
            // Keeps the line of this row for "CONTINUA..." and moves to the next free one.
            ultimaLinha_ = linha_++;
            ++linhasDaNota_;
            // Must come after the row count is raised, which is compared with the invoice's total,
            // and before Next(), because it reads the columns of the row just printed.
            if (l_.observacaoPorNota) observacaoDaNota();
            // With 15 lines and a 3-line observation this holds after 12 rows: the text then
            // closes the page. It is built again afterwards, because each page filled this way
            // carries the whole text.
            if (l_.observacaoNaPagina && linhasObservacao_ > 0 && linha_ - l_.topo == l_.linhas - linhasObservacao_) {
                while (!observacao_.isEmpty()) pecaComX();
                observacao_ = textoObservacaoMemo();
            }
            r.Next();
            DefineDiversos(tela());
        }
        // In the memo-line style the lines come from memo_, which may have the order's observation
        // joined on. The other styles use this list only to know whether the memo has lines.
        const QStringList linhasMemo = LinhasMemo(l_.observacao == LayoutTimbrado::Observacao::LinhasMemo ? memo_ : t.Texto(Edicao::Memo1));
        if (l_.observacaoNaPagina) {
            // The rest of the last page: the observation, then "X" lines to the area's end.
            const QString memo = texto(Edicao::Memo1).trimmed();
            // Without a memo, one line of asterisks marks the end of the rows, unless the page has
            // no rows or no room left.
            if (memo.isEmpty() && linha_ != l_.topo && linha_ - l_.topo < l_.linhas)
                escreve(linha_++, 5, ReplicaCaractere(QLatin1Char('*'), 74), kNormal);
            while (linha_ - l_.topo < l_.linhas && memo.size() >= 2) pecaComX();
            bloco();
            return;
        }
        // These two page-bound styles end with their own closing block and return, so the filler,
        // the observation styles and the degrees line below do not apply to them.
        if (l_.observacaoPorNota) {
            // The observation went with the invoices; with none, the rest of the page is voided.
            if (corpoObservacao().isEmpty() && linha_ - l_.topo < l_.linhas && linha_ != l_.topo)
                escreve(linha_++, 9, ReplicaCaractere(QLatin1Char('*'), 126));
            bloco();
            return;
        }
        const bool haObservacao = l_.enchimentoPorMemo || l_.observacao == LayoutTimbrado::Observacao::LinhasMemo
                                      ? !linhasMemo.isEmpty()
                                      : !observacao_.isEmpty();
        // The filler line is due when text follows or when the area has room. A full last page
        // with no text gets neither filler nor break.
        if (haObservacao || linha_ - l_.topo < l_.linhas) {
            if (cheia()) {
                blocoDoEnchimento_ = l_.empresaNoBlocoDoEnchimento && !linhasMemo.isEmpty();
                quebra();
                blocoDoEnchimento_ = false;
            }
            // On a page without rows there is nothing to close off, so after a break the text
            // starts at the top.
            if (linha_ != l_.topo) escreve(linha_++, l_.colunaEnchimento, ReplicaCaractere(QLatin1Char('*'), l_.enchimento), l_.estiloEnchimento);
        }
        switch (l_.observacao) {
        case LayoutTimbrado::Observacao::Pecas: pecas(); break;
        case LayoutTimbrado::Observacao::TresPecas: tresPecas(); break;
        case LayoutTimbrado::Observacao::LinhasMemo: linhasDoMemo(linhasMemo); break;
        case LayoutTimbrado::Observacao::MemoEmPares: memoEmPares(); break;
        case LayoutTimbrado::Observacao::MemoEmPosicoes: memoEmPosicoes(); break;
        }
        // linha_ is the line behind whatever the observation printed, so the degrees follow it
        // directly.
        if (l_.colunaTemp > 0) escreve(linha_, l_.colunaTemp, QStringLiteral("Temp.: ") + graus());
        bloco();
        // The flags belong to the screen and would outlive this run. They are cleared after the
        // last block, which still reads Diversos.
        if (l_.limpaDiversos) t.Campos().Diversos = t.Campos().DiversosCalculado = false;
    }

private:
    TF_CertificadoInspecao& tela() const { return tela_.tela(); }
    ConsultaTela& rel() const { return tela().Q(Consulta::Q_Relatorio); }
    RDprint& job() const { return l_.rdprint2 ? tela().RDprint2() : tela().RDprint1(); }
    QString col(const char* coluna) const { return Texto(rel(), coluna); }
    QString texto(Edicao e) const { return tela().Texto(e); }
    QString graus() const { return texto(Edicao::edGrau1) + QLatin1Char(' ') + texto(Edicao::edGrau2); }
    bool cheia() const { return linha_ - l_.topo >= l_.linhas; }
    // A transfer-split edit's text in place of the usual value.
    std::optional<QString> desdobra(unsigned d, Edicao e) const
    {
        // nullopt means that the usual value stays. An empty text is a real answer and is printed
        // as such, unless desdobraSeDigitado asks for typed text only.
        if (!(l_.desdobra & d) || !tela().Marcada(Caixa::CheckBox2)) return std::nullopt;
        const QString digitado = texto(e);
        if (l_.desdobraSeDigitado && digitado.isEmpty()) return std::nullopt;
        return digitado;
    }

    void escreve(int linha, int coluna, const QString& texto, unsigned estilo = kComp17)
    {
        // kImp is 0 and stands for "no style": it goes to Imp, which takes no style argument, and
        // any other value is passed to ImpF.
        if (estilo == kImp)
            job().Imp(linha, coluna, texto, QColor());
        else
            job().ImpF(linha, coluna, texto, estilo, QColor());
    }

    void fixaValores()
    {
        const QString digitadoConsignatario = texto(Edicao::edit_consignatario);
        const QString digitadoRemetente = texto(Edicao::edit_remetente);
        const QString digitadoEmbarcador = texto(Edicao::edit_embarcador);
        // Two of the rules disregard the typed consignee. For the others an entry of blanks alone
        // counts as not typed; otherwise one rule trims the entry and the rest print it as it was
        // entered.
        const bool semDigitado = l_.fixos == LayoutTimbrado::Fixos::Pirulo || l_.fixos == LayoutTimbrado::Fixos::Zanquil;
        // (the Harnox certificate takes the typed consignee as typed)
        consignatario_ = semDigitado || digitadoConsignatario.trimmed().isEmpty() ? col("CONSIGNATARIO")
                         : l_.fixos == LayoutTimbrado::Fixos::Tremal ? digitadoConsignatario.trimmed()
                                                                     : digitadoConsignatario;
        remetente_ = DigitadoOu(digitadoRemetente, col("REMETENTE"), true);
        // The Tremal certificates name the firm's sender as shipper unless one is typed.
        embarcador_ = DigitadoOu(digitadoEmbarcador, col(l_.fixos == LayoutTimbrado::Fixos::Guia ? "EMBARCADOR" : "REMETENTE"), true);
        // These forms print the plain V::Remetente and V::Embarcador, so the inspection number has
        // to be put in front here, also before typed names. Forms using V::RemetenteSif or
        // V::EmbarcadorSif get it at print time; combining both would print it twice.
        if (l_.fixos == LayoutTimbrado::Fixos::Tremal) {
            const QString sif = col("SIF_EMPRESA") + QStringLiteral(" - ");
            remetente_.prepend(sif);
            embarcador_.prepend(sif);
        }
        // Starts again from the row's columns, dropping what was chosen above. Typed names come
        // back only under the Harnox rule, and only when the sender is not the one named below.
        if (l_.fixos == LayoutTimbrado::Fixos::Pirulo || l_.fixos == LayoutTimbrado::Fixos::Harnox) {
            // A load sent by CORVANITA leaves in the name of company 3, shipped by the plant.
            remetente_ = col("REMETENTE");
            embarcador_ = col("EMBARCADOR");
            if (remetente_ == QLatin1String("CORVANITA")) {
                auto q = libraryQuery(QStringLiteral("SELECT Razao_Social FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"));
                q->open();
                // If the company row is not there the sender is printed empty; nothing falls back
                // to the report's name.
                remetente_ = q->isEmpty() ? QString() : q->field(0)->asString();
                embarcador_ = QStringLiteral("FRIGORIFICO Pirulo LTDA");
            } else if (l_.fixos == LayoutTimbrado::Fixos::Harnox) {
                remetente_ = DigitadoOu(digitadoRemetente, remetente_, true);
                embarcador_ = DigitadoOu(digitadoEmbarcador, embarcador_, true);
            }
        }
        const QDate digitada = tela().edit_data_emissao();
        // A lambda, so the company is read only by the rules that need it. In the same way the
        // billing date is queried only when no valid date was typed.
        const auto empresa = [this] { return static_cast<int>(Numero(rel(), "CODIGO_EMPRESA")); };
        switch (l_.data) {
        case LayoutTimbrado::Data::Emissao: data_ = digitada.isValid() ? digitada : Data(rel(), "DATA_EMISSAO"); break;
        case LayoutTimbrado::Data::Faturamento: data_ = digitada.isValid() ? digitada : DataFaturamento(empresa()); break;
        case LayoutTimbrado::Data::Hoje: data_ = Hoje(); break;
        case LayoutTimbrado::Data::EmissaoOuHoje: data_ = digitada.isValid() ? digitada : Hoje(); break;
        case LayoutTimbrado::Data::Servidor: data_ = digitada.isValid() ? digitada : DataHoraServidor().date(); break;
        case LayoutTimbrado::Data::FaturadaEmissao:
            // The invoices' issue date once the package has a billing date for the company.
            data_ = DataFaturamentoDaEmpresa(empresa()) ? Data(rel(), "DATA_EMISSAO") : Hoje();
            break;
        }
        // The observation: the memo with the order's observation behind it, from a copy (the
        // screen's memo stays as typed).
        const QString memo = texto(Edicao::Memo1);
        // In this style the order's observation comes from the report's first row. With no row or
        // no such text the memo stays exactly as typed; once joined, the outer blanks are cut off.
        if (l_.observacao == LayoutTimbrado::Observacao::LinhasMemo) {
            const QString pedido = col("OBSERVACAO_CERTIFICADO").trimmed();
            memo_ = rel().Eof() || pedido.isEmpty() ? memo : ((l_.memoAparadoAntes ? memo.trimmed() : memo) + QLatin1Char(' ') + pedido).trimmed();
        } else if (l_.observacaoSoMemo) {
            observacao_ = memo;
            // Only the count leaves out the outer blanks; the text keeps them. tresPecas() decides
            // by this count how many pieces to print but cuts them from the untrimmed text.
            tamanhoObservacao_ = memo.trimmed().size();
        } else {
            observacao_ = (memo + QLatin1Char(' ') + Texto(tela().Q(Consulta::Q_Pedidos), "OBSERVACAO_CERTIFICADO")).trimmed();
            tamanhoObservacao_ = observacao_.size();
        }
        if (l_.observacaoNaPagina) {
            observacao_ = textoObservacaoMemo();
            // The text is 126 asterisks, "Obs:" and the memo, in lines of 126. A 200-letter memo
            // makes 126 + 4 + 200 = 330 letters, and (330 + 125) / 126 = 3 lines. With no memo the
            // count is 0, which switches the observation off.
            linhasObservacao_ = texto(Edicao::Memo1).trimmed().isEmpty() ? 0 : static_cast<int>((observacao_.size() + 125) / 126);
        }
        if (l_.observacaoPorNota) {
            const QString corpo = corpoObservacao();
            observacao_ = textoObservacao();
            // Counted in the same way for the memo joined with the order's observation; 0 makes
            // observacaoDaNota() return at once.
            linhasObservacao_ = corpo.isEmpty() ? 0 : static_cast<int>((observacao_.size() + 125) / 126);
        }
    }

    void item()
    {
        ConsultaTela& r = rel();
        // This form prints QUANTIDADE and NATUREZA_VOLUME by fixed name, while the page sum still
        // uses colunaQuantidade. A record with itemRuvexa should therefore leave that field at its
        // default.
        if (l_.itemRuvexa) {
            escreve(linha_, l_.descricao, col("DESCRICAO").left(50));
            escreve(linha_, l_.peso, AlinhaDireita(FormataPeso(Numero(r, "PESO")), 10), kImp);
            escreve(linha_, l_.quantidade, AlinhaDireita(FormataQuantidade(Numero(r, "QUANTIDADE")), 7), kImp);
            escreve(linha_, l_.natureza, col("NATUREZA_VOLUME"), kImp);
            return;
        }
        escreve(linha_, l_.descricao, col("DESCRICAO"));
        escreve(linha_, l_.peso, AlinhaDireita(FormataPeso(Numero(r, "PESO")), 15));
        // The same column is added to the page sum in imprime(), so rows and total agree even when
        // a record counts by another column.
        escreve(linha_, l_.quantidade, AlinhaDireita(FormataQuantidade(Numero(r, l_.colunaQuantidade)), l_.larguraQuantidade));
        escreve(linha_, l_.natureza, col(l_.colunaNatureza));
    }

    // The memo with the observation of the order of the current row.
    QString corpoObservacao() const { return (texto(Edicao::Memo1) + QLatin1Char(' ') + col("OBSERVACAO_CERTIFICADO")).trimmed(); }
    // The 126 asterisks fill exactly one printed line, so "Obs:" starts the second.
    QString textoObservacao() const { return ReplicaCaractere(QLatin1Char('*'), 126) + QStringLiteral("Obs:") + corpoObservacao(); }

    QString textoObservacaoMemo() const
    {
        // The memo alone, for the form that repeats its text on each page; the order's observation
        // is not part of it.
        return ReplicaCaractere(QLatin1Char('*'), 126) + QStringLiteral("Obs:") + texto(Edicao::Memo1).trimmed();
    }

    // The next 126 letters of the observation ("X" up to 126 when fewer are left).
    void pecaComX()
    {
        // Padding to a full piece makes the removal below end on an empty string. With 78 letters
        // left, 48 "X" are added; with none left, the line is made of "X" alone.
        if (observacao_.size() < 126) observacao_ += ReplicaCaractere(QLatin1Char('X'), 126 - static_cast<int>(observacao_.size()));
        // Each piece is trimmed and loses its line breaks, because a break inside the text would
        // otherwise go to the printer in the middle of a form line.
        escreve(linha_++, l_.colunaObservacao, RetiraQuebraLinha(observacao_.left(126).trimmed()));
        observacao_.remove(0, 126);
    }

    // After a row: when the observation's lines are what the page has left, or the invoice's last
    // row is printed, the observation and "X" lines down to the page's end. A text longer than the
    // page goes on on the next page.
    void observacaoDaNota()
    {
        if (linhasObservacao_ <= 0) return;
        // Nothing happens until one of the two conditions holds. With 12 lines and a 3-line text,
        // that is after 9 rows on the page or after the invoice's last row, whichever comes first.
        if (l_.linhas - linhasObservacao_ != linha_ - l_.topo && Numero(rel(), "QTDE_ITEM_NOTA") != linhasDaNota_) return;
        // Runs on past the end of the text until the page is full, so that no open lines stay
        // below the rows. The next row or invoice then starts on a new page.
        while (observacao_.size() > 1 || !cheia()) {
            // A text longer than the room left closes the page with its block and sums and goes on
            // at the top of the next one.
            if (cheia()) quebra();
            if (observacao_.size() < 126) observacao_ += ReplicaCaractere(QLatin1Char('X'), 126 - static_cast<int>(observacao_.size()));
            escreve(linha_++, 9, RetiraQuebraLinha(observacao_.left(126).trimmed()));
            observacao_.remove(0, 126);
        }
        // Built again for the invoice's next page or the next invoice; the loop above has used the
        // text up.
        observacao_ = textoObservacao();
    }

    void quebra()
    {
        // The block comes first because it prints the sums that are cleared below, and both it and
        // "CONTINUA..." belong to the page being left. The callers' flags are still raised at this
        // point.
        bloco();
        // ultimaLinha_ is the line of the last row. With topo 11 and 12 lines, a page full of rows
        // has it at 22 and linha_ at 23.
        if (l_.continua > 0) escreve(l_.continuaNaLinhaAtual ? linha_ : ultimaLinha_, l_.continua, QStringLiteral("CONTINUA..."));
        if (l_.continuaRuvexa) escreve(ultimaLinha_ + 1, 4, QStringLiteral("CONTINUA..."), kImp);
        job().Novapagina();
        linha_ = l_.topo;
        peso_ = quantidade_ = 0;
    }

    // The memo (from a copy: the screen's memo stays as typed) followed by " X" pairs.
    QString memoComPares() const
    {
        return texto(Edicao::Memo1).trimmed() + ReplicaTexto(QStringLiteral(" X"), l_.paresX);
    }

    void memoEmPares()
    {
        // The memo's own breaks and the wrapping at 74 letters both count towards the maximum, and
        // lines beyond it are not printed. The pairs alone are enough for more than the 8 lines of
        // the form using this, so an empty memo still gives lines of " X".
        const QStringList linhas = linhasQuebradas(memoComPares(), 74).mid(0, l_.linhasMemoMaximo);
        // While this is raised, a page break places the block's fields at colunaNaObservacao where
        // one is given. It is lowered again before the closing block.
        naObservacao_ = true;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (cheia()) quebra();
            // The label stands before the first line and is repeated at the top of each page the
            // text runs on to.
            if (i == 0 || linha_ == l_.topo) escreve(linha_, l_.colunaRotulo, QStringLiteral("OBS:"), l_.estiloRotulo);
            escreve(linha_++, l_.colunaObservacao, QLatin1Char(' ') + JustificaTexto(linhas.at(i), 74), l_.estiloObservacao);
        }
        naObservacao_ = false;
    }

    // Five pieces of 126 letters at most; the memo's further lines (up to its maximum) take a
    // line each with nothing printed. A page is full for the observation at its own number of
    // lines, also when rows and filler went past it.
    void memoEmPosicoes()
    {
        if (texto(Edicao::Memo1).isEmpty()) return;
        const QString memo = memoComPares();
        // Wrapping only gives the number of lines; the pieces themselves are cut by position
        // below, without regard to words. With 2016 pairs behind the memo (4032 letters) the
        // maximum of 10 is always reached.
        const qsizetype linhas = std::min<qsizetype>(l_.linhasMemoMaximo, linhasQuebradas(memo, 126).size());
        naObservacao_ = true;
        int posicao = 1;
        for (qsizetype i = 0; i < linhas; ++i) {
            if (linha_ - l_.topo >= l_.linhasAntesObservacao) quebra();
            if (i == 0 || linha_ == l_.topo) escreve(linha_, l_.colunaRotulo, QStringLiteral("OBS:"), l_.estiloRotulo);
            // Positions count from 1: the pieces start at 1, 127, 253, 379 and 505. The sixth
            // would start at 631, so it and the ones after it only move the line on.
            if (posicao < 631) escreve(linha_, 9, RetiraQuebraLinha(memo.mid(posicao - 1, 126).trimmed()), l_.estiloObservacao);
            posicao += 126;
            ++linha_;
        }
        naObservacao_ = false;
    }

    void peca(int inicio, int largura)
    {
        // The break comes before the piece, so a text that ends on the last line of the area does
        // not leave an empty page behind.
        if (cheia()) quebra();
        escreve(linha_++, l_.colunaObservacao, RetiraQuebraLinha(observacao_.mid(inicio, largura).trimmed()), l_.estiloObservacao);
    }

    void pecas()
    {
        // Stops when only blanks remain. A blank piece with text after it still takes its line, as
        // the test looks at the whole rest.
        for (qsizetype inicio = 0; !observacao_.mid(inicio).trimmed().isEmpty(); inicio += l_.larguraPeca)
            peca(static_cast<int>(inicio), l_.larguraPeca);
    }

    void tresPecas()
    {
        // With pieces of 126 letters, a count of 100 gives one piece, 200 two and 300 three. Three
        // is the most, so the text is printed as far as 378 letters.
        const int w = l_.larguraPeca;
        const qsizetype n = tamanhoObservacao_;
        if (n > 1) peca(0, w);
        if (n > w) peca(w, w);
        if (n > 2 * w + 1) {
            // Has an effect only if peca() has to break the page: the block printed there then
            // names the company as shipper. It is lowered at once, so the closing block shows the
            // usual shipper again.
            terceiraPeca_ = l_.embarcadorEmpresaNaTerceira;
            peca(2 * w, w);
            terceiraPeca_ = false;
        }
    }

    void linhasDoMemo(const QStringList& linhas)
    {
        naObservacao_ = true;
        // An empty list prints nothing, not even the label.
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (cheia()) quebra();
            if (i == 0 || linha_ == l_.topo) escreve(linha_, l_.colunaRotulo, QStringLiteral("OBS:"), l_.estiloRotulo);
            // Justified lines are widened to the form's width; in the other mode a line that is
            // too long loses its end and is not wrapped.
            const QString linha = l_.justificaLinhaMemo ? JustificaTexto(linhas.at(i), l_.larguraLinhaMemo) : linhas.at(i).left(l_.larguraLinhaMemo);
            escreve(linha_++, l_.colunaObservacao, QLatin1Char(' ') + linha, l_.estiloObservacao);
        }
        naObservacao_ = false;
    }

    // nullopt leaves the place untouched, while an empty string is still sent to the printer.
    // Values are worked out when the block is printed, so the sums, the current row and the flags
    // must be right at that moment.
    std::optional<QString> valor(const Campo& c) const
    {
        TF_CertificadoInspecao& t = tela();
        const auto sifEmpresa = [this] { return col("SIF_EMPRESA") + QStringLiteral(" - "); };
        switch (c.valor) {
        // Written with format 'f' and no decimals, because the default number format keeps six
        // significant digits and would turn 1234567 into 1.23457e+06.
        case V::Notas: return naTroca_ ? QString::number(notaLembrada_, 'f', 0) : col("NOTAS");
        case V::NotaLembrada: return QString::number(notaLembrada_, 'f', 0);
        case V::OrigemSeHouver:
            if (col("ESTABELECIMENTO_ORIGEM").isEmpty()) return std::nullopt;
            return col("ESTABELECIMENTO_ORIGEM");
        case V::OrigemOuSif:
            // The split's edit comes first, then the row's establishment, then its inspection
            // number, as in "S.I.F 123".
            if (auto d = desdobra(DOrigem, Edicao::edtEstabelecimentoOrigem)) return d;
            return col("ESTABELECIMENTO_ORIGEM").isEmpty() ? QStringLiteral("S.I.F ") + col("SIF") : col("ESTABELECIMENTO_ORIGEM");
        case V::CarimboOficial: return QStringLiteral("CARIMBO OFICIAL");
        case V::Serie: return texto(Edicao::edSerie);
        case V::Peso: return AlinhaDireita(FormataPeso(peso_), 15);
        // The width comes from the field, so each V::Quantidade entry in a record has to give one.
        case V::Quantidade: return AlinhaDireita(FormataQuantidade(quantidade_), c.largura);
        case V::Graus: return graus();
        case V::Temp: return QStringLiteral("Temp.: ") + graus();
        case V::Remetente: return desdobra(DRemetente, Edicao::edtRemetente).value_or(remetente_);
        // A split text replaces the number and the name together; the number is put only before
        // the usual sender.
        case V::RemetenteSif: return desdobra(DRemetente, Edicao::edtRemetente).value_or(sifEmpresa() + remetente_);
        case V::Marca:
            return desdobra(DMarca, Edicao::edtMarca).value_or(col("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + col("SIF_EMPRESA"));
        case V::Consignatario: return consignatario_;
        case V::ConsignatarioDiversos: return t.Campos().Diversos ? QStringLiteral("DIVERSOS") : consignatario_;
        case V::Origem: return desdobra(DOrigem, Edicao::edtEstabelecimentoOrigem).value_or(col("ESTABELECIMENTO_ORIGEM"));
        case V::Embarcador:
            if (auto d = desdobra(DEmbarcador, Edicao::edtEmbarcador)) return d;
            return terceiraPeca_ ? sifEmpresa() + Texto(t.Q(Consulta::Q_Empresa), "NOME_EMPRESA") : embarcador_;
        case V::EmbarcadorSif: return desdobra(DEmbarcador, Edicao::edtEmbarcador).value_or(sifEmpresa() + embarcador_);
        case V::Placa: return col("PLACA_VEICULO");
        case V::Destino: return col("DESTINO");
        case V::DestinoDiversos: return t.Campos().Diversos ? QStringLiteral("DIVERSOS") : col("DESTINO");
        case V::HoraLacre: {
            const QTime hora = t.AdrockDateTimeEdit3();
            // Midnight is taken as "no time" and leaves the place empty, unlike
            // V::HoraLacreSempre, which formats 00:00 in that case.
            if (!hora.isValid() || hora == QTime(0, 0)) return std::nullopt;
            return FormataHora(hora);
        }
        case V::NumeroLacre: return col("NUMERO_LACRE");
        case V::LacreSif: return col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + col("SIF");
        // Prints nothing for zero copies. V::ViasSempre and V::ViasComoDigitado print the zero as
        // well, the latter as a plain number without FormataVias().
        case V::Vias: return t.edVias() > 0 ? std::optional(FormataVias(t.edVias())) : std::nullopt;
        case V::ViasTexto: return t.edVias() > 0 ? std::optional(QString::number(t.edVias())) : std::nullopt;
        // The cut at 21 letters applies to a typed split text as well as to the row's value.
        case V::Ponto21: return desdobra(DPonto, Edicao::edtPontoEmbarque).value_or(col("PONTO_EMBARQUE")).left(21);
        case V::Dia: return data_.toString(QStringLiteral("dd"));
        case V::Mes: return data_.isValid() ? NomeMes(data_.month()) : QString();
        // largura serves as the number of digits here: 4 prints the full year, anything else two
        // digits.
        case V::Ano: return data_.toString(c.largura == 4 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
        case V::NomeEmpresa: return Texto(t.Q(Consulta::Q_Empresa), "NOME_EMPRESA");
        case V::SifRuvexa: return QStringLiteral("Ruvexa - SIF ") + col("SIF");
        case V::Ruvexa: return QStringLiteral("Ruvexa");
        case V::MeioTransporte: return col("MEIO_TRANSPORTE");
        case V::PontoEmbarque: return desdobra(DPonto, Edicao::edtPontoEmbarque).value_or(col("PONTO_EMBARQUE"));
        case V::Cidade: return col("CIDADE");
        case V::HoraLacreSempre: return FormataHora(t.AdrockDateTimeEdit3().isValid() ? t.AdrockDateTimeEdit3() : QTime(0, 0));
        case V::ViasSempre: return FormataVias(t.edVias());
        case V::ViasComoDigitado: return QString::number(t.edVias());
        case V::LacreSifSeHouver:
            if (col("NUMERO_LACRE").isEmpty()) return std::nullopt;
            return col("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + col("SIF");
        case V::Cidade20: return col("CIDADE").left(20);
        case V::CidadeEmpresa30: return AlinhaDireita(Texto(t.Q(Consulta::Q_Empresa), "CIDADE"), 30);
        case V::RemetenteLinha: return desdobra(DRemetente, Edicao::edtRemetente).value_or(col("REMETENTE"));
        case V::EmbarcadorLinha: return desdobra(DEmbarcador, Edicao::edtEmbarcador).value_or(col("EMBARCADOR"));
        case V::Lumbria: return QStringLiteral("LUMBRIA");
        // The plant's inspection number: the company's own.
        case V::SifPlanta: return QStringLiteral("S.I.F.: ") + col("SIF_EMPRESA");
        case V::MarcaZanquil: return desdobra(DMarca, Edicao::edtMarca).value_or(QStringLiteral("ZANQUIL - S.I.F.: ") + col("SIF_EMPRESA"));
        }
        // Reached only by a value without a case above; such a field is skipped.
        return std::nullopt;
    }

    void bloco() { bloco(l_.bloco); }
    void bloco(const std::vector<Campo>& campos)
    {
        for (const Campo& c : campos) {
            const std::optional<QString> v = valor(c);
            // Skipped, not printed as blanks, so nothing is sent for this place.
            if (!v) continue;
            int coluna = c.coluna;
            if (naObservacao_ && c.colunaNaObservacao > 0) coluna = c.colunaNaObservacao;
            // The two flags are not raised together: one belongs to breaks between rows, the other
            // to breaks among observation lines. A column of 0 keeps the normal one.
            if (entreLinhas_ && c.colunaEntreLinhas > 0) coluna = c.colunaEntreLinhas;
            escreve(c.linha, coluna, *v, c.estilo);
        }
        if (blocoDoEnchimento_) escreve(28, 30, Texto(tela().Q(Consulta::Q_Empresa), "NOME_EMPRESA"));
    }

    EnderecoTela tela_;
    const LayoutTimbrado& l_;
    int linha_ = 0;
    // Line of the last row printed; the observation does not move it.
    int ultimaLinha_ = 0;
    double peso_ = 0, quantidade_ = 0;
    QString consignatario_, remetente_, embarcador_, observacao_, memo_;
    qsizetype tamanhoObservacao_ = 0;
    QDate data_;
    bool terceiraPeca_ = false;
    bool naObservacao_ = false;
    bool entreLinhas_ = false;
    bool blocoDoEnchimento_ = false;
    bool naTroca_ = false;
    double notaLembrada_ = 0;
    // Rows of the current invoice on all its pages, so a page break leaves it alone and only a
    // change of invoice clears it. A double, to compare directly with the number read from
    // QTDE_ITEM_NOTA.
    double linhasDaNota_ = 0;
    // Lines the observation needs, worked out once from the first row; 0 when there is none.
    int linhasObservacao_ = 0;
};

// --- The layouts ------------------------------------------------------------------------------

const LayoutTimbrado& certificadoTremal()
{
    // Built on the first call and kept for the life of the program, which the job needs because it
    // stores a reference only. The records below follow the same pattern.
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.descricao = 6, l.peso = 68, l.quantidade = 92, l.natureza = 110;
        l.continua = 124;
        l.enchimentoPorMemo = true;
        l.colunaTemp = 6;
        l.desdobra = DRemetente | DMarca | DOrigem | DEmbarcador | DPonto;
        // Every block carries its page's sums.
        l.bloco = {{25, 22, V::Notas}, {25, 52, V::Serie}, {25, 68, V::Peso}, {25, 92, V::Quantidade, kComp17, 10},
                   {27, 90, V::Remetente}, {28, 28, V::Marca}, {28, 90, V::Consignatario}, {29, 35, V::Origem},
                   {29, 90, V::Embarcador}, {30, 52, V::Placa}, {30, 90, V::Destino}, {31, 35, V::HoraLacre},
                   {31, 90, V::NumeroLacre}, {33, 71, V::Vias, kImp}, {35, 54, V::Ponto21, kNormal}, {35, 92, V::Dia, kNormal},
                   {35, 102, V::Mes, kNormal}, {35, 132, V::Ano, kNormal, 2}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& certificadoTremalPara()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.linhas = 14;
        l.descricao = 4, l.peso = 66, l.quantidade = 85, l.natureza = 108;
        l.continua = 122;
        l.colunaEnchimento = 4;
        l.observacao = LayoutTimbrado::Observacao::TresPecas;
        l.colunaObservacao = 4;
        l.colunaTemp = 4;
        l.embarcadorEmpresaNaTerceira = true;
        l.desdobra = DRemetente | DOrigem | DEmbarcador;
        l.bloco = {{30, 23, V::Notas}, {30, 53, V::Serie}, {30, 66, V::Peso}, {30, 85, V::Quantidade, kComp17, 10},
                   {32, 88, V::Remetente}, {33, 88, V::Consignatario}, {34, 36, V::Origem}, {34, 88, V::Embarcador},
                   {35, 50, V::Placa}, {35, 88, V::Destino}, {36, 35, V::HoraLacre}, {36, 88, V::NumeroLacre},
                   {40, 75, V::Dia, kNormal}, {40, 98, V::Mes, kNormal}, {40, 125, V::Ano, kNormal, 4}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& certificadoRuvexa()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.ajusteRuvexa = true;
        l.topo = 12;
        l.descricao = 4, l.peso = 55, l.quantidade = 66, l.natureza = 78;
        l.itemRuvexa = true;
        l.continuaRuvexa = true;
        l.enchimento = 90, l.colunaEnchimento = 3, l.estiloEnchimento = kImp;
        l.observacao = LayoutTimbrado::Observacao::TresPecas;
        // Three pieces of 86 letters print at most 258 letters of the observation.
        l.larguraPeca = 86, l.colunaObservacao = 4, l.estiloObservacao = kImp;
        l.fixos = LayoutTimbrado::Fixos::Ruvexa;
        l.data = LayoutTimbrado::Data::Faturamento;
        l.bloco = {{24, 12, V::Notas, kImp}, {24, 45, V::Serie, kImp}, {24, 75, V::Graus, kImp}, {26, 18, V::Remetente, kImp},
                   {26, 56, V::ConsignatarioDiversos, kImp}, {27, 17, V::SifRuvexa, kImp}, {28, 23, V::Ruvexa, kImp},
                   {28, 56, V::NomeEmpresa, kImp}, {29, 18, V::Placa, kImp}, {29, 53, V::DestinoDiversos, kImp},
                   {30, 24, V::HoraLacre, kImp}, {31, 13, V::NumeroLacre, kImp}, {32, 55, V::ViasTexto, kImp},
                   {34, 47, V::Ponto21}, {34, 66, V::Dia, kImp}, {34, 71, V::Mes, kImp}, {34, 89, V::Ano, kImp, 2}};
        return l;
    }();
    return l;
}

LayoutTimbrado guiaTremal(bool para)
{
    // Returned by value, so a caller has to keep the result alive while it prints; the two guide
    // routines at the end hold it in a static.
    LayoutTimbrado l;
    l.rdprint2 = true;
    l.fixos = LayoutTimbrado::Fixos::Guia;
    l.observacao = LayoutTimbrado::Observacao::LinhasMemo;
    l.enchimento = 74;
    if (!para) {
        l.descricao = 6, l.peso = 70, l.quantidade = 90, l.larguraQuantidade = 9, l.natureza = 110;
        l.colunaRotulo = 6, l.colunaObservacao = 12;
        l.desdobra = DRemetente | DMarca | DOrigem | DEmbarcador | DPonto;
        l.bloco = {{25, 22, V::Notas}, {25, 52, V::Serie}, {25, 70, V::Peso}, {25, 90, V::Quantidade, kComp17, 9}, {25, 110, V::Temp},
                   {27, 90, V::RemetenteSif}, {28, 25, V::Marca}, {28, 90, V::Consignatario}, {29, 35, V::Origem},
                   {29, 90, V::EmbarcadorSif}, {30, 50, V::Placa}, {30, 90, V::Destino}, {31, 35, V::HoraLacre},
                   {31, 90, V::LacreSif}, {35, 54, V::Ponto21, kNormal}, {35, 91, V::Dia, kNormal}, {35, 103, V::Mes, kNormal},
                   {35, 132, V::Ano, kNormal, 2}};
        return l;
    }
    l.linhas = 14;
    l.descricao = 4, l.peso = 66, l.quantidade = 85, l.larguraQuantidade = 9, l.natureza = 108;
    l.colunaEnchimento = 4;
    l.colunaRotulo = 4, l.estiloRotulo = kNormal, l.colunaObservacao = 10, l.estiloObservacao = kNormal;
    l.desdobra = DRemetente | DEmbarcador;
    // The sixth number moves invoices from column 23 to 27 and series from 53 to 50, but only in a
    // block printed while the memo lines cross a page.
    l.bloco = {{30, 23, V::Notas, kComp17, 0, 27}, {30, 53, V::Serie, kComp17, 0, 50}, {30, 66, V::Peso},
               {30, 85, V::Quantidade, kComp17, 10}, {30, 108, V::Temp}, {32, 88, V::RemetenteSif}, {33, 88, V::Consignatario},
               {34, 90, V::EmbarcadorSif}, {35, 50, V::Placa}, {35, 88, V::Destino}, {36, 35, V::HoraLacre}, {36, 88, V::LacreSif},
               {40, 75, V::Dia, kNormal}, {40, 98, V::Mes, kNormal}, {40, 125, V::Ano, kNormal, 4}};
    return l;
}

const LayoutTimbrado& certificadoPirulo()
{
    static const LayoutTimbrado l = [] {
        // Two other certificates start as copies of this record, so a change here reaches them too
        // unless they set the field again.
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.ajustaPitch = false;
        l.topo = 11, l.linhas = 12;
        l.descricao = 9, l.peso = 76, l.quantidade = 97, l.natureza = 110;
        l.continua = 124;
        l.colunaEnchimento = 9;
        l.enchimentoPorMemo = true;
        l.observacao = LayoutTimbrado::Observacao::TresPecas;
        l.observacaoSoMemo = true;
        l.colunaObservacao = 9;
        l.fixos = LayoutTimbrado::Fixos::Pirulo;
        l.data = LayoutTimbrado::Data::Hoje;
        l.desdobra = DRemetente | DEmbarcador;
        l.bloco = {{24, 22, V::Notas}, {24, 52, V::Serie}, {24, 76, V::Peso}, {24, 97, V::Quantidade, kComp17, 10}, {24, 116, V::Graus},
                   {26, 86, V::Remetente}, {27, 86, V::Consignatario}, {28, 86, V::Embarcador}, {29, 29, V::MeioTransporte},
                   {29, 86, V::Destino}, {30, 30, V::HoraLacreSempre}, {30, 86, V::NumeroLacre}, {31, 61, V::ViasSempre},
                   {34, 76, V::Dia, kNormal}, {34, 86, V::Mes, kNormal}, {34, 126, V::Ano, kNormal, 2}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& guiaLumbria()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.ajusteLumbria = true;
        l.topo = 19, l.linhas = 19;
        l.descricao = 4, l.peso = 73, l.quantidade = 95, l.larguraQuantidade = 9, l.natureza = 115;
        // The rows and the page total both count NUMERO_VOLUMES, because item() and the sum read
        // the column through this field.
        l.colunaQuantidade = "NUMERO_VOLUMES", l.colunaNatureza = "EMBALAGEM";
        l.enchimento = 78, l.colunaEnchimento = 2;
        l.observacao = LayoutTimbrado::Observacao::LinhasMemo;
        l.larguraLinhaMemo = 74;
        l.colunaRotulo = 4, l.colunaObservacao = 8;
        l.fixos = LayoutTimbrado::Fixos::Guia;
        l.data = LayoutTimbrado::Data::Faturamento;
        l.limpaDiversos = true;
        l.bloco = {{39, 19, V::Notas}, {39, 56, V::Serie}, {39, 73, V::Peso}, {39, 95, V::Quantidade, kComp17, 10},
                   {42, 23, V::PontoEmbarque, kComp20}, {42, 84, V::Remetente, kComp20}, {44, 23, V::Lumbria, kComp20},
                   {44, 88, V::ConsignatarioDiversos, kComp20}, {46, 33, V::SifPlanta, kComp20}, {46, 88, V::Embarcador, kComp20},
                   {48, 26, V::MeioTransporte, kComp20}, {48, 84, V::DestinoDiversos, kComp20}, {50, 23, V::HoraLacre, kComp20},
                   {50, 84, V::LacreSifSeHouver, kComp20}, {51, 71, V::ViasSempre}, {54, 66, V::Cidade20}, {54, 97, V::Dia},
                   {54, 107, V::Mes}, {54, 127, V::Ano, kComp17, 4}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& guiaZanquil()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.topo = 14, l.linhas = 10;
        l.descricao = 6, l.peso = 70, l.quantidade = 90, l.larguraQuantidade = 9, l.natureza = 110;
        l.enchimento = 74, l.colunaEnchimento = 6;
        l.observacao = LayoutTimbrado::Observacao::LinhasMemo;
        l.memoAparadoAntes = true;
        l.justificaLinhaMemo = false;
        l.colunaRotulo = 6, l.colunaObservacao = 12;
        l.fixos = LayoutTimbrado::Fixos::Zanquil;
        l.data = LayoutTimbrado::Data::FaturadaEmissao;
        l.desdobra = DRemetente | DMarca | DOrigem | DEmbarcador | DPonto;
        // An empty split edit keeps the usual value here, so the user can mark the split and fill
        // in only some of the edits.
        l.desdobraSeDigitado = true;
        l.bloco = {{24, 25, V::Notas}, {24, 52, V::Serie}, {24, 70, V::Peso}, {24, 90, V::Quantidade, kComp17, 9}, {24, 110, V::Temp},
                   {27, 31, V::Ponto21}, {27, 90, V::RemetenteLinha}, {28, 25, V::MarcaZanquil}, {28, 90, V::Consignatario},
                   {29, 35, V::Origem}, {29, 90, V::EmbarcadorLinha}, {30, 50, V::Placa}, {30, 90, V::Destino}, {31, 39, V::HoraLacre},
                   {31, 90, V::LacreSif}, {32, 80, V::ViasComoDigitado}, {35, 33, V::CidadeEmpresa30, kNormal},
                   {35, 88, V::Dia, kNormal}, {35, 99, V::Mes, kNormal}, {35, 126, V::Ano, kNormal, 2}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& certificadoPiruloNorte()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l = certificadoPirulo();
        // Selected orders, the report by invoice, and a new page for each invoice. No blocoNota is
        // given, so the page block closes an invoice and V::Notas prints the remembered number.
        l.relatorioPorNota = l.pedidosDaSelecao = l.quebraPorNota = true;
        l.empresaNoBlocoDoEnchimento = true;
        l.desdobra = 0;
        // Works on the copied block by kind of value: the sender is read from each row instead of
        // the fixed one, and the shipper becomes the company's name. A kind added to the original
        // block is copied unchanged unless it is handled here.
        for (Campo& c : l.bloco) {
            if (c.valor == V::Quantidade) c.coluna = 96;
            if (c.valor == V::Remetente) c.valor = V::RemetenteLinha;
            if (c.valor == V::Embarcador) c.valor = V::NomeEmpresa;
        }
        return l;
    }();
    return l;
}

const LayoutTimbrado& certificadoHarnox()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l = certificadoPirulo();
        // The orders already in the list are used, since pedidosDaSelecao stays off. With
        // observacaoPorNota the job ends in its own branch, so the copied three-piece style and
        // filler settings have no effect.
        l.relatorioPorNota = l.relatorioComObservacao = l.quebraPorNota = l.observacaoPorNota = true;
        l.continuaNaLinhaAtual = true;
        l.desdobra = 0;
        l.fixos = LayoutTimbrado::Fixos::Harnox;
        l.data = LayoutTimbrado::Data::Servidor;
        return l;
    }();
    return l;
}

const LayoutTimbrado& guiaHarnox();

// The Harnox guide's form, by product, with the transfer split and the city.
const LayoutTimbrado& guiaPirulo()
{
    static const LayoutTimbrado l = [] {
        // Starts from a record defined further down, hence the declaration above. That record is
        // built on its first call, so the order of definition does not matter.
        LayoutTimbrado l = guiaHarnox();
        l.pedidosDaSelecao = l.quebraPorNota = false;
        // relatorioPorNota stays set from the copy; without it the form by product would not be
        // used.
        l.relatorioPorProduto = true;
        l.observacao = LayoutTimbrado::Observacao::Pecas;
        // This makes the job end in the branch for one observation a page, where the text always
        // goes out in lines of 126 letters.
        l.observacaoNaPagina = true;
        l.colunaObservacao = 5;
        l.fixos = LayoutTimbrado::Fixos::Harnox;
        l.data = LayoutTimbrado::Data::EmissaoOuHoje;
        l.desdobra = DRemetente | DOrigem | DEmbarcador | DPonto;
        l.blocoNota.clear();
        for (Campo& c : l.bloco)
            if (c.valor == V::ViasSempre) c.valor = V::Vias;
        l.bloco.push_back({39, 72, V::Cidade});
        return l;
    }();
    return l;
}

const LayoutTimbrado& guiaPiruloNorte()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.ajustaPitch = false;
        l.topo = 11, l.linhas = 12;
        l.descricao = 9, l.peso = 76, l.quantidade = 97, l.larguraQuantidade = 9, l.natureza = 110;
        l.enchimento = 74, l.colunaEnchimento = 9;
        l.observacao = LayoutTimbrado::Observacao::MemoEmPares;
        // 584 pairs are 1168 letters, more than 8 lines of 74 can take, so the 8 lines are always
        // filled.
        l.paresX = 584, l.linhasMemoMaximo = 8;
        l.colunaRotulo = 9, l.estiloRotulo = kNormal, l.colunaObservacao = 9, l.estiloObservacao = kNormal;
        l.fixos = LayoutTimbrado::Fixos::Pirulo;
        l.data = LayoutTimbrado::Data::Hoje;
        // The total is one column further left than the rows' quantity but one letter wider (96 +
        // 10 = 97 + 9), so the digits end in the same column. The origin moves from column 30 to
        // 24 in a block printed between rows.
        l.bloco = {{24, 22, V::Notas}, {24, 52, V::Serie}, {24, 116, V::Graus}, {24, 76, V::Peso}, {24, 96, V::Quantidade, kComp17, 10},
                   {26, 86, V::RemetenteLinha}, {27, 86, V::Consignatario}, {28, 30, V::OrigemSeHouver, kComp17, 0, 0, 24},
                   {28, 86, V::EmbarcadorLinha}, {29, 28, V::MeioTransporte}, {29, 86, V::Destino}, {30, 30, V::HoraLacreSempre},
                   {30, 86, V::LacreSif}, {31, 61, V::ViasSempre}, {34, 78, V::Dia, kNormal}, {34, 88, V::Mes, kNormal},
                   {34, 128, V::Ano, kNormal, 2}};
        return l;
    }();
    return l;
}

const LayoutTimbrado& guiaHarnox()
{
    static const LayoutTimbrado l = [] {
        LayoutTimbrado l;
        l.rdprint2 = true;
        l.ajustaPitch = false;
        l.topo = 12, l.linhas = 15;
        l.descricao = 5, l.peso = 76, l.quantidade = 96, l.larguraQuantidade = 9, l.natureza = 115;
        l.enchimento = 74, l.colunaEnchimento = 5;
        l.relatorioPorNota = l.pedidosDaSelecao = l.quebraPorNota = true;
        l.observacao = LayoutTimbrado::Observacao::MemoEmPosicoes;
        // 12 is the page limit for the observation alone; the rows still use all 15 lines, 12 to
        // 26.
        l.paresX = 2016, l.linhasMemoMaximo = 10, l.linhasAntesObservacao = 12;
        l.colunaRotulo = 5, l.estiloRotulo = kComp17, l.estiloObservacao = kNormal;
        l.fixos = LayoutTimbrado::Fixos::Pirulo;
        l.data = LayoutTimbrado::Data::Hoje;
        l.bloco = {{27, 18, V::Notas}, {27, 58, V::Serie}, {27, 122, V::Graus}, {27, 76, V::Peso}, {27, 96, V::Quantidade, kComp17, 9},
                   {29, 28, V::PontoEmbarque}, {29, 84, V::Remetente}, {31, 28, V::CarimboOficial}, {31, 84, V::Consignatario},
                   {32, 35, V::OrigemOuSif}, {32, 86, V::Embarcador}, {34, 33, V::MeioTransporte}, {34, 84, V::Destino},
                   {35, 35, V::HoraLacreSempre}, {35, 84, V::LacreSif}, {37, 74, V::ViasSempre}, {39, 98, V::Dia, kNormal},
                   {39, 110, V::Mes, kNormal}, {39, 128, V::Ano, kNormal, 4}};
        // Printed when the invoice changes, with places of its own. It uses V::NotaLembrada
        // because the report has already moved on to the next invoice; the last invoice is closed
        // by the page block.
        l.blocoNota = {{24, 22, V::NotaLembrada}, {24, 52, V::Serie}, {24, 76, V::Peso}, {24, 97, V::Quantidade, kComp17, 10},
                       {24, 116, V::Graus}, {26, 86, V::Remetente}, {27, 86, V::Consignatario}, {28, 86, V::Embarcador},
                       {29, 29, V::MeioTransporte}, {29, 86, V::Destino}, {30, 30, V::HoraLacreSempre}, {30, 86, V::NumeroLacre},
                       {31, 61, V::ViasSempre}, {34, 76, V::Dia, kNormal}, {34, 86, V::Mes, kNormal}, {34, 126, V::Ano, kNormal, 2}};
        return l;
    }();
    return l;
}

// The job is a temporary, so each call starts with zero sums, no flags raised and no remembered
// text.
void imprime(void* endereco, const LayoutTimbrado& layout) { TrabalhoTimbrado(endereco, layout).imprime(); }

} // namespace

// Today comes from Hoje(), so a date fixed for tests applies here as well. A failing query is not
// turned into today: it raises.
QDate DataFaturamento(int empresa) { return DataFaturamentoDaEmpresa(empresa).value_or(Hoje()); }

void ImprimeCertificadoPirulo(void* endereco) { imprime(endereco, certificadoPirulo()); }
void ImprimeCertificadoPiruloNorte(void* endereco) { imprime(endereco, certificadoPiruloNorte()); }
void ImprimeCertificadoHarnox(void* endereco) { imprime(endereco, certificadoHarnox()); }
void ImprimeGuiaPiruloNorte(void* endereco) { imprime(endereco, guiaPiruloNorte()); }
void ImprimeGuiaHarnox(void* endereco) { imprime(endereco, guiaHarnox()); }
void ImprimeGuiaPirulo(void* endereco) { imprime(endereco, guiaPirulo()); }
void ImprimeGuiaLumbria(void* endereco) { imprime(endereco, guiaLumbria()); }
void ImprimeGuiaZanquil(void* endereco) { imprime(endereco, guiaZanquil()); }
void ImprimeCertificadoTremal(void* endereco) { imprime(endereco, certificadoTremal()); }
void ImprimeCertificadoTremalPara(void* endereco) { imprime(endereco, certificadoTremalPara()); }
void ImprimeCertificadoRuvexa(void* endereco) { imprime(endereco, certificadoRuvexa()); }
void ImprimeGuiaTremal(void* endereco)
{
    // Built once and kept, as the job stores only a reference to its layout.
    static const LayoutTimbrado l = guiaTremal(false);
    imprime(endereco, l);
}
void ImprimeGuiaTremalPara(void* endereco)
{
    static const LayoutTimbrado l = guiaTremal(true);
    imprime(endereco, l);
}

} // namespace certificados
KW_NS_END
