/*
 * Lays out the order reports once, in the constructor, and leaves what depends on the current
 * record to handlers that run while printing. The orders dataset drives one group: its header
 * handler calls abreItens_ so that the items subreport reads that order's rows, and the group
 * footer closes with the observations. The item columns come from a table per model, whose titles
 * also serve as the names by which the detail handler finds its items. vQtdePedidos and item_
 * carry state from one handler call to the next and are reset at print time.
 */
#include "orders/RelatorioPedido.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/text/EditMask.h"

#include <QRegularExpression>

#include <algorithm>

KW_NS_BEGIN

namespace {
// In the two numeric formats the part after the semicolon is the form for negative values, which
// print in parentheses.
const QString kQuantidade = QStringLiteral("#,0.000;(#,0.000)");
const QString kValor = QStringLiteral("#,0.00;(#,0.00)");
const QString kData = QStringLiteral("dd/mm/yyyy");
constexpr double kLinha = 4.2;     // height of a line of the order's header, millimetres
// Default size in points; colunasItens replaces it in the item table, where model B goes down to
// 6.5.
constexpr double kFonte = 7;
// Millimetres between a header label's box and its value.
constexpr double kAfastamento = 1;

using report::ItemKind;
using report::ReportItem;

// The meaning of textoOuCampo follows the kind: the literal text of a Label, a field name for
// DataText, Sum and Memo. Vertical centring is always added to the alignment, so an item that must
// sit at the top has to overwrite its alignment afterwards.
ReportItem texto(ItemKind kind, const QRectF& rect, const QString& textoOuCampo, bool negrito = false,
                 Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return report::makeItem(kind, rect, textoOuCampo, report::Font::sized(kFonte, negrito), alinhamento | Qt::AlignVCenter);
}

// A caption and its value on one line of the order's header.
struct CampoCabecalho {
    const char* rotulo;
    // An entry without a field needs `nome`, because the print handler can reach the label by that
    // name alone.
    const char* campo;   // null: a label named `nome` whose text the header's handler sets
    double x;
    double largura;      // of the caption
    // Counted from the end of the caption box, so it includes the kAfastamento gap: caption 25 and
    // value 22 at x 0 give a value box from 26 to 47.
    double larguraValor;
    // Zero-based; the highest one used sets the height of the band.
    int linha;
    const char* nome = nullptr;
};

// Places each caption with its value and then sizes the band from the lines used. Entries may come
// in any order, since only their line number decides the height.
void adicionaCampos(report::Band& band, std::initializer_list<CampoCabecalho> campos)
{
    int linhas = 0;
    for (const CampoCabecalho& c : campos) {
        const double y = 1 + c.linha * kLinha;
        band.add(texto(ItemKind::Label, {c.x, y, c.largura, kLinha}, QString::fromUtf8(c.rotulo), true));
        // The value a little apart from its label, whose text may fill its box.
        const QRectF valor(c.x + c.largura + kAfastamento, y, c.larguraValor - kAfastamento, kLinha);
        if (c.campo) {
            ReportItem i = texto(ItemKind::DataText, valor, QString::fromLatin1(c.campo));
            // The field name alone decides the date format: DATA_EMISSAO gets dd/mm/yyyy, while a
            // date field without this prefix would print in its default form.
            if (QByteArray(c.campo).startsWith("DATA_"))
                i.displayFormat = kData;
            band.add(i);
        } else {
            ReportItem i = texto(ItemKind::Label, valor, {});
            i.name = QString::fromLatin1(c.nome);
            band.add(i);
        }
        linhas = std::max(linhas, c.linha + 1);
    }
    // Eight lines give 2 + 8 * 4.2 + 1 = 36.6 mm, the four of the distribution report 19.8 mm.
    band.height = 2 + linhas * kLinha + 1;
}

// One column of the item table, used for its title, its detail value and, when `soma` is set, its
// total. A summed column needs a field, as the total is built from `campo`.
struct Coluna {
    const char* titulo;
    const char* campo;   // null: a label named after the title, set for each item
    double x;
    double largura;
    bool direita;
    QString formato;
    bool soma = false;
};

// Positions are millimetres from the left edge of the band. The unit price columns carry no format
// because the detail handler sets one for each row. A title changed here must also be changed in
// that handler, which looks up "Val.Unitário", "Valor Un." and "Item" by text.
std::vector<Coluna> colunasDe(ModeloRelatorioPedido modelo)
{
    switch (modelo) {
    case ModeloRelatorioPedido::Venda:
        return {{"Produto", "CODIGO_PRODUTO", 0, 16, false, {}},
                {"Descrição", "NOME", 17, 68, false, {}},
                {"Quantidade", "QUANTIDADE", 86, 20, true, kQuantidade, true},
                {"Peso", "PESO_LIQUIDO", 107, 20, true, kQuantidade, true},
                {"Un.", "TIPO_UNIDADE_MEDIDA_PRODUTO", 129, 8, false, {}},
                {"Val.Unitário", "VALOR_UNITARIO", 138, 20, true, {}},
                {"Valor Total", "VALOR_TOTAL", 159, 24, true, kValor, true},
                {"Div", "PROBLEMA_CADASTRAL", 184, 6, false, {}}};
    case ModeloRelatorioPedido::Distribuicao:
        return {{"Produto", "CODIGO_PRODUTO", 0, 18, false, {}},
                {"Descrição", "NOME", 19, 110, false, {}},
                {"Qtde. Solicitada", "QUANTIDADE", 130, 30, true, kQuantidade, true},
                {"Unid.", "TIPO_UNIDADE_MEDIDA_PRODUTO", 163, 15, false, {}}};
    case ModeloRelatorioPedido::ModeloB:
        return {{"Item", nullptr, 0, 6, false, {}},
                {"Produto", "COD_NOME_PRODUTO", 7, 40, false, {}},
                {"Quantidade", "QUANTIDADE", 48, 16, true, QStringLiteral("#,0.00;(#,0.00)")},
                {"Div", "PROBLEMA_CADASTRAL", 65, 5, false, {}},
                {"Valor Un.", "VALOR_UNITARIO", 71, 15, true, {}},
                {"Total Produto", "VALOR_TOTAL", 87, 17, true, kValor, true},
                {"ICMS (%)", "ALIQ_ICMS", 105, 12, true, kValor},
                {"IPI (%)", "ALIQ_IPI", 118, 10, true, kValor},
                {"Valor IPI", "VALOR_IPI", 129, 13, true, kValor, true},
                {"Total Item", "TOTAL_ITEM", 143, 15, true, kValor, true},
                {"Peso Bruto", "PESO_BRUTO", 159, 15, true, kQuantidade, true},
                {"Peso Líquido", "PESO_LIQUIDO", 175, 15, true, kQuantidade, true}};
    }
    return {};
}
} // namespace

QString MascaraCnpj(const QString& texto)
{
    // Only the fourteen digits of a CNPJ go through the mask; anything else prints as stored.
    static const QRegularExpression quatorzeDigitos(QStringLiteral("^\\d{14}$"));
    // For example "12345678000195" prints as "12.345.678/0001-95"; a text that already has its
    // punctuation does not match and is returned untouched.
    return quatorzeDigitos.match(texto).hasMatch() ? text::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), texto) : texto;
}

// Both datasets are kept by reference and the handlers capture `this`, so the datasets must
// outlive the report and the object must stay at the same address until printing ends.
RelatorioPedido::RelatorioPedido(ModeloRelatorioPedido modelo, FormatoPaginaPedido formato, data::DataSet& pedidos, data::DataSet& itens,
                                 std::function<void()> abreItens, bool problemaCadastral)
    : modelo_(modelo), formato_(formato), pedidos_(pedidos), itens_(itens), abreItens_(std::move(abreItens))
{
    report::PageReport& r = report();
    setTitle(QStringLiteral("Pedidos de Venda"));
    r.title = QStringLiteral("Pedidos de Venda");
    r.dataSet = &pedidos_;
    footerItem(QStringLiteral("QRSysData2")).text = QStringLiteral("%1 de %2");
    if (modelo_ == ModeloRelatorioPedido::ModeloB) {
        report::Band& rodape = r.pageFooter;
        ReportItem rotulo = texto(ItemKind::Label, {54, mm(6), 12, mm(18)}, QStringLiteral("Usuário: "));
        ReportItem usuario = texto(ItemKind::DataText, {66, mm(6), 22, mm(18)}, QStringLiteral("USUARIO_DIGITACAO"));
        // The page footer names its dataset explicitly, so the user printed is the one of the
        // current order record.
        usuario.dataSet = &pedidos_;
        rodape.add(rotulo);
        rodape.add(usuario);
    }

    // Before the report prints: the logo (the default layout's handler), the page count of orders
    // and whether every order starts a page.
    const auto carregaLogo = r.BeforePrint;
    // The handler already installed is copied first and called from the new one; assigning without
    // that call would lose the logo.
    r.BeforePrint = [this, carregaLogo](report::PageReport& rel) {
        if (carregaLogo)
            carregaLogo(rel);
        // The header's AfterPrint changes both the counter and the page flag, so a second run
        // would otherwise begin with what the previous one left.
        vQtdePedidos = 1;
        rel.groups.front().newPageBefore = formato_ == FormatoPaginaPedido::UmPorPagina;
    };

    report::Group pedido;
    pedido.field = QStringLiteral("NUMERO_PEDIDO");
    pedido.keepTogether = true;
    // The group must be in the report before the header and footer are built, because both methods
    // work on groups.front().
    r.groups.push_back(std::move(pedido));
    cabecalhoPedido();
    colunasItens();
    rodapePedido(problemaCadastral);
}

// Picks the header lines of the model and installs the two handlers that run around each order's
// header.
void RelatorioPedido::cabecalhoPedido()
{
    report::Group& grupo = report().groups.front();
    report::Band& cab = grupo.header;
    const bool modeloB = modelo_ == ModeloRelatorioPedido::ModeloB;
    if (modelo_ == ModeloRelatorioPedido::Distribuicao) {
        adicionaCampos(cab, {{"Número Pedido:", "NUMERO_PEDIDO", 0, 25, 30, 0},
                             {"Cliente:", "NOME_CLIENTE", 0, 25, 110, 1},
                             {"Cidade:", "CLIENTE_CIDADE", 0, 25, 58, 2},
                             {"UF:", "CLIENTE_UF", 84, 8, 10, 2},
                             {"CEP:", "CLIENTE_CEP", 104, 9, 20, 2},
                             {"Data Emissão:", "DATA_EMISSAO", 0, 25, 20, 3},
                             {"Data Entrega:", "DATA_ENTREGA", 62, 20, 20, 3},
                             {"Data Embarque:", "DATA_FATURAMENTO", 124, 22, 20, 3}});
    } else {
        // The three entries with a null field are composed or masked while printing: both CNPJs
        // and the customer, which joins code and name.
        adicionaCampos(cab, {{"Número Pedido:", "NUMERO_PEDIDO", 0, 25, 22, 0},
                             {"Situação:", "SITUACAO_PED", 50, 14, 24, 0},
                             {"Romaneio:", "SEQUENCIAL_ROMANEIO", 90, 15, 20, 0},
                             {modeloB ? "Ordem Entrega:" : "Ordem de Entrega:", "ORDEM_CARREGAMENTO", 130, 26, 20, 0},
                             {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 0, 25, 100, 1},
                             {"CNPJ:", nullptr, 130, 10, 50, 1, "CNPJ_EMPRESA"},
                             {"Agente:", "RAZAO_SOCIAL_REPRESENTANTE", 0, 25, 68, 2},
                             {modeloB ? "Emissão:" : "Data Emissão:", "DATA_EMISSAO", 94, 22, 16, 2},
                             {"Data Entrega:", "DATA_ENTREGA", 133, 20, 20, 2},
                             {"Cliente:", nullptr, 0, 25, 104, 3, "CLIENTE"},
                             {"CNPJ:", nullptr, 130, 10, 50, 3, "CGC_CLIENTE"},
                             {"Endereço:", "ENDERECO_CLIENTE", 0, 25, 106, 4},
                             {"Cidade:", "CLIENTE_CIDADE", 0, 25, 68, 5},
                             {"UF:", "CLIENTE_UF", 94, 6, 10, 5},
                             {"CEP:", "CLIENTE_CEP", 130, 10, 20, 5},
                             {"Categoria:", "DESCRICAO_CATEGORIA", 0, 25, 68, 6},
                             {modeloB ? "Tabela de Preço:" : "Tabela Preço:", "DESCRICAO_TABELA_PRECO", 94, 24, 72, 6},
                             {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO", 0, 25, 68, 7},
                             {"Espécie Pgto:", "DESCRICAO_ESPECIE_COBRANCA", 94, 24, 72, 7}});
    }
    cab.add(texto(ItemKind::Line, {0, 0.5, report().bandWidth(), 0}, {}));
    // One handler serves all models: the distribution header has none of these three labels, and
    // the null checks skip them there. The items are reopened before anything else, ahead of the
    // subreport that prints them.
    cab.BeforePrint = [this](report::Band& band) {
        // The items of the order whose number prints now.
        abreItens_();
        if (report::ReportItem* cnpj = band.item(QStringLiteral("CNPJ_EMPRESA")))
            cnpj->text = MascaraCnpj(pedidos_.fieldByName(QStringLiteral("CNPJ_EMPRESA"))->asString());
        if (report::ReportItem* cnpj = band.item(QStringLiteral("CGC_CLIENTE")))
            cnpj->text = MascaraCnpj(pedidos_.fieldByName(QStringLiteral("CGC_CLIENTE"))->asString());
        if (report::ReportItem* cliente = band.item(QStringLiteral("CLIENTE")))
            cliente->text = pedidos_.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->asString() + QStringLiteral(" - ")
                            + pedidos_.fieldByName(QStringLiteral("NOME_CLIENTE"))->asString();
    };
    // With two orders per page the counter goes from 1 to 2 after the first order and to 3 after
    // the second, which resets it to 1 and makes the third order start a page. After the third it
    // is 2 again, so the fourth joins it. The other formats return early and keep the flag set
    // when printing began.
    cab.AfterPrint = [this](report::Band&) {
        ++vQtdePedidos;
        if (formato_ != FormatoPaginaPedido::DoisPorPagina)
            return;
        // Every second order fills the page: the next one starts another.
        const bool cheia = vQtdePedidos == 3;
        if (cheia)
            vQtdePedidos = 1;
        // Assigned after each order, not just when the page is full, so that the break is
        // withdrawn once the next order has used it.
        report().groups.front().newPageBefore = cheia;
    };
}

// Builds the title row, the detail row and the totals row from the same column table, so the three
// stay aligned.
void RelatorioPedido::colunasItens()
{
    report::SubReport sub;
    sub.dataSet = &itens_;
    const double largura = report().bandWidth();
    const double fonte = modelo_ == ModeloRelatorioPedido::ModeloB ? 6.5 : kFonte;
    sub.header.height = 5;
    sub.detail.height = 4;
    sub.footer.height = 6;
    sub.footer.add(texto(ItemKind::Line, {0, 0.5, largura, 0}, {}));
    sub.footer.add(texto(ItemKind::Label, {0, 1, 20, 4.5}, QStringLiteral("TOTAL"), true));
    for (const Coluna& c : colunasDe(modelo_)) {
        const Qt::Alignment alinhamento = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        const QString titulo = QString::fromUtf8(c.titulo);
        ReportItem t = texto(ItemKind::Label, {c.x, 0.5, c.largura, 4}, titulo, true, alinhamento);
        // Titles are half a point smaller than the values: 6.5 against 7, or 6 against 6.5 in
        // model B.
        t.font.pointSize = fonte - 0.5;
        sub.header.add(t);
        ReportItem v = c.campo ? texto(ItemKind::DataText, {c.x, 0, c.largura, 4}, QString::fromLatin1(c.campo), false, alinhamento)
                               : texto(ItemKind::Label, {c.x, 0, c.largura, 4}, {}, false, alinhamento);
        // The title becomes the item's name, which is what the detail handler searches for.
        v.name = titulo;
        v.displayFormat = c.formato;
        v.font.pointSize = fonte;
        sub.detail.add(v);
        // The total takes the position and width of its column. The "TOTAL" caption fills the
        // first 20 mm, so a column summed there would overlap it.
        if (c.soma) {
            ReportItem s = texto(ItemKind::Sum, {c.x, 1, c.largura, 4.5}, QString::fromLatin1(c.campo), true, alinhamento);
            s.displayFormat = c.formato;
            s.font.pointSize = fonte;
            sub.footer.add(s);
        }
    }
    sub.header.add(texto(ItemKind::Line, {0, 4.8, largura, 0}, {}));
    // Restarts the item numbers for each order.
    sub.BeforePrint = [this](report::SubReport&) { item_ = 0; };
    // QTDE_DECIMAL is read for every model, so the items dataset must have it even for the
    // distribution report, which shows no unit price.
    sub.detail.BeforePrint = [this](report::Band& band) {
        // Unit prices of an order priced to three or more decimals show four.
        const bool quatroCasas = itens_.fieldByName(QStringLiteral("QTDE_DECIMAL"))->asInteger() >= 3;
        // The format is set on every row in both cases, since the same item prints all rows and
        // four decimals would otherwise stay on for the next product.
        for (const char* coluna : {"Val.Unitário", "Valor Un."})
            if (report::ReportItem* preco = band.item(QString::fromUtf8(coluna)))
                preco->displayFormat = quatroCasas ? QStringLiteral("#,0.0000") : QStringLiteral("#,0.00");
        // Just model B has this column, and the counter advances only there: 1 prints as "01", 12
        // as "12" and 100 as "100".
        if (report::ReportItem* numero = band.item(QStringLiteral("Item")))
            numero->text = QString::number(++item_).rightJustified(2, QLatin1Char('0'));
    };
    report().subReports.push_back(std::move(sub));
}

// The distribution report has no "Div" column, so it omits the note about it and its observations
// start 5 mm higher.
void RelatorioPedido::rodapePedido(bool problemaCadastral)
{
    report::Band& rodape = report().groups.front().footer;
    const double largura = report().bandWidth();
    const bool distribuicao = modelo_ == ModeloRelatorioPedido::Distribuicao;
    // The note comes before the observations, which grow downwards with their text.
    const double topoObs = distribuicao ? 5 : 10;
    rodape.height = topoObs + 5;
    rodape.add(texto(ItemKind::Label, {0, 1, 30, 4}, distribuicao ? QStringLiteral("Observações:") : QStringLiteral("Observações"), true));
    if (!distribuicao) {
        ReportItem nota = texto(ItemKind::Label, {0, 5, largura, 4},
                                QStringLiteral("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)"), true);
        nota.name = QStringLiteral("NotaProblemaCadastral");
        nota.color = Qt::red;
        // A hidden note still keeps its space, because topoObs does not depend on this flag.
        nota.visible = problemaCadastral;
        rodape.add(nota);
    }
    ReportItem obs = texto(ItemKind::Memo, {0, topoObs, largura, 4}, QStringLiteral("observacoes_concatenadas"));
    // Replaces the centred alignment given by texto(), so that the observations begin at the top
    // of their box.
    obs.alignment = Qt::AlignLeft | Qt::AlignTop;
    rodape.add(obs);
}

KW_NS_END
