#include "orders/PedidoMatricial.h"

#include "platform/data/DataSet.h"
#include "platform/report/TextPrintJob.h"
#include "platform/text/DateTimeFormat.h"
#include "platform/text/FloatFormat.h"

KW_NS_BEGIN

namespace {
constexpr int kColunas = 80;
// The last row of an order's area that items may use; the footer's first line is the next one.
constexpr int kUltimaLinhaItens = 27;
// With L = 1 the two footer lines fall on 29 and 30, inside a 33-line sheet; with L = 35 they fall
// on 63 and 64, inside a 66-line one. Moving the footer or the item rows has to keep both cases
// within the sheet.
constexpr int kLinhaRodape = 28;
constexpr int kPrimeiraLinhaItens = 10;
constexpr int kPrimeiraLinhaContinuacao = 11;

QString texto(const data::DataSet& ds, const char* campo)
{
    return ds.fieldByName(QString::fromLatin1(campo))->asString();
}

QString dataTexto(const data::DataSet& ds, const char* campo)
{
    const data::Field* f = ds.fieldByName(QString::fromLatin1(campo));
    // A null date gives an empty text, so the label before it is printed alone.
    return f->isNull() ? QString() : text::formatDateTime(QStringLiteral("dd/mm/yyyy"), f->asDateTime());
}

QString numero(const data::DataSet& ds, const char* campo, const QString& formato)
{
    const data::Field* f = ds.fieldByName(QString::fromLatin1(campo));
    // A null figure leaves its cell blank instead of showing a zero.
    return f->isNull() ? QString() : text::formatFloat(formato, f->asFloat());
}

void linha(report::TextPrintJob& job, int row)
{
    job.Imp(row, 1, QString(kColunas, QLatin1Char('-')));
}
} // namespace

void PreparaImpressaoMatricial(report::TextPrintJob& job, FormatoMatricial formato)
{
    job.TamanhoQteColunas = kColunas;
    job.TamanhoQteLinhas = formato == FormatoMatricial::UmPorPagina ? 33 : 66;
    job.TamanhoQteLPP = report::LinhasPorPolegada::Seis;
    job.FonteTamanhoPadrao = report::TamanhoFonte::S10cpp;
    job.transliterate = true;
    job.Titulo = QStringLiteral("Impressão de Pedidos");
}

void ImprimePedidoTexto(report::TextPrintJob& job, int L, const data::DataSet& p, data::DataSet& itens)
{
    job.Imp(L + 1, 2, QStringLiteral("PEDIDO ") + texto(p, "NUMERO_PEDIDO"));
    job.ImpD(L + 1, kColunas, QStringLiteral("DATA ") + dataTexto(p, "DATA_EMISSAO"));
    linha(job, L + 2);
    job.Imp(L + 3, 2, (QStringLiteral("CLIENTE    ") + texto(p, "CODIGO_CLIENTE") + QStringLiteral(" - ") + texto(p, "NOME_CLIENTE")).left(49));
    job.Imp(L + 3, 50, (QStringLiteral("VENDEDOR ") + texto(p, "NOME_FANTASIA_REPRESENTANTE")).left(40));
    job.Imp(L + 4, 2, QStringLiteral("ENDERECO   ") + texto(p, "CLIENTE_ENDERECO_NUMERO"));
    job.Imp(L + 4, 50, QStringLiteral("BAIRRO   ") + texto(p, "CLIENTE_BAIRRO"));
    job.Imp(L + 5, 2, QStringLiteral("CIDADE     ") + texto(p, "CLIENTE_CIDADE") + QLatin1Char('-') + texto(p, "CLIENTE_UF"));
    job.Imp(L + 5, 50, QStringLiteral("FONE     ") + texto(p, "FONE_CLIENTE"));
    job.Imp(L + 6, 2, QStringLiteral("COND PAGTO ") + texto(p, "DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ") + texto(p, "ESPECIE_COBRANCA"));
    linha(job, L + 7);
    job.Imp(L + 8, 2, QStringLiteral("PRODUTO"));
    job.Imp(L + 8, 10, QStringLiteral("DESCRIÇÃO"));
    job.Imp(L + 8, 52, QStringLiteral("UNID."));
    job.Imp(L + 8, 60, QStringLiteral("QTDE"));
    job.ImpD(L + 8, kColunas, QStringLiteral("UNITÁRIO"));
    linha(job, L + 9);

    // The first page of an order holds 18 items, rows L + 10 to L + 27; a continuation page holds
    // 17, since it starts at L + 11 and does not repeat the heading.
    int row = L + kPrimeiraLinhaItens;
    for (itens.first(); !itens.eof(); itens.next()) {
        // Tested before an item is printed, so the page breaks only when there is another item to
        // place: 18 items fit on one page, the 19th causes the break.
        if (row > L + kUltimaLinhaItens) {
            job.ImpD(L + kLinhaRodape, kColunas, QStringLiteral("**Continua**"));
            job.Novapagina();
            row = L + kPrimeiraLinhaContinuacao;
        }
        job.Imp(row, 2, texto(itens, "CODIGO_PRODUTO"));
        // Cut at 40 characters, the name ends at column 49 and stays clear of the unit at column
        // 52.
        job.Imp(row, 10, texto(itens, "NOME").left(40));
        job.Imp(row, 52, texto(itens, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
        job.Imp(row, 60, numero(itens, "QUANTIDADE", QStringLiteral(",0.00#")));
        // Products with three or more decimals in QTDE_DECIMAL get the price pattern with four
        // fixed decimals; the others get the one with two.
        const bool quatroCasas = itens.fieldByName(QStringLiteral("QTDE_DECIMAL"))->asInteger() >= 3;
        job.ImpD(row, kColunas, numero(itens, "VALOR_UNITARIO", quatroCasas ? QStringLiteral(",0.0000#") : QStringLiteral(",0.00#")));
        ++row;
    }
    // Printed once, on the page where the items end, and at a fixed row however few they are; an
    // order without items still gets its heading and footer.
    job.Imp(L + kLinhaRodape, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    job.Imp(L + kLinhaRodape + 1, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
}

void ImprimePedidosMatricial(report::TextPrintJob& job, FormatoMatricial formato, data::DataSet& pedidos, data::DataSet& itens,
                             const std::function<void()>& abreItens)
{
    PreparaImpressaoMatricial(job, formato);
    job.Abrir();
    int L = 1;
    int naFolha = 1;
    bool primeiro = true;
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
        // The sheet changes before an order that does not go on the current one.
        if (!primeiro && L == 1)
            job.Novapagina();
        primeiro = false;
        abreItens();
        ImprimePedidoTexto(job, L, pedidos, itens);
        // With two orders to a sheet, L goes 1, 35, 1, 35: after the first order naFolha becomes
        // 2, after the second it is set to 0 and the increment below brings it back to 1.
        if (formato == FormatoMatricial::UmPorPagina) {
            L = 1;
        } else if (naFolha < 2) {
            L = 35;
        } else {
            naFolha = 0;
            L = 1;
        }
        ++naFolha;
    }
    job.Fechar();
}

KW_NS_END
