/*
 * Builds a sales-order window directly from Qt widgets and the project's GridView, waits until it
 * is exposed and closes it again. The entry function stacks the parts in one vertical layout: a
 * button row, a filter row, the grid and a second button row. Helpers make the framed panels and
 * the button rows, and two tables supply the grid's bands and columns; they belong together,
 * because a column names its band by position. No signal is connected and no rows are loaded, so
 * the work is construction, layout and the first show.
 */
#include "bench/startup/PlainOrderWindow.h"

#include "platform/grid/GridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace bench {

namespace {

// Appends an empty frame to the given layout and returns it, so that the caller can install a
// layout of its own inside. The Qt parent owns the frame.
QWidget* panel(QWidget* parent, QBoxLayout* layout)
{
    auto* p = new QFrame(parent);
    p->setAutoFillBackground(true);
    layout->addWidget(p);
    return p;
}

// The layout's constructor installs it on parent, so parent must not have a layout yet; a fresh
// panel() meets this. An ampersand in a caption marks the shortcut letter.
void buttons(QWidget* parent, std::initializer_list<const char*> captions)
{
    auto* row = new QHBoxLayout(parent);
    for (const char* caption : captions) {
        auto* b = new QToolButton(parent);
        b->setText(QString::fromUtf8(caption));
        row->addWidget(b);
    }
    // Takes up the spare width, so the buttons stay together at the left instead of spreading over
    // the row.
    row->addStretch();
}

std::vector<kw::grid::GridColumn> columns()
{
    struct Column {
        const char* field;
        const char* caption;
        // Zero-based position in the list from bands(): 1 is "Pedido", 4 is "Faturamento", 8 is
        // the last band, which has no caption.
        int band;
        int width;
        const char* format;
    };
    // Plain literals, so the table itself holds no QString; those are made in the loop below.
    // SELECIONA must stay the last entry, because the code after the loop changes whichever column
    // is at the back.
    static const Column list[] = {
        {"CODIGO_EMPRESA", "Emp.", 0, 50, ""}, {"NUMERO_PEDIDO", "Nº Pedido", 0, 130, ""}, {"SITUACAO_PED", "Situação", 0, 90, ""},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 1, 60, ""}, {"SEQUENCIAL_ROMANEIO", "Romaneio", 1, 65, ""},
        {"DATA_ENTREGA", "Data Entrega", 1, 80, "dd/mm/yyyy"}, {"CODIGO_CLIENTE", "Cliente", 1, 50, ""}, {"NOME_CLIENTE", "Nome", 1, 150, ""},
        {"PESO", "Peso Total", 1, 90, ",0.000"}, {"TOTAL_DESCONTOS", "Desconto", 1, 70, ",0.00"}, {"VALOR_TOTAL_GRID", "Valor Total", 1, 90, ",0.00"},
        {"CODIGO_REPRESENTANTE", "Agente Vendas", 2, 60, ""}, {"NOME_FANTASIA_REPRESENTANTE", "Nome", 2, 150, ""},
        {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 2, 150, ""}, {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 2, 150, ""},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, 120, ""}, {"TIPO_PESSOA", "Tipo Pessoa", 3, 70, ""},
        {"CGC_CLIENTE", "CNPJ/CPF", 3, 120, ""}, {"CLIENTE_CEP", "CEP", 3, 70, ""}, {"CLIENTE_CIDADE", "Cidade", 3, 120, ""},
        {"CLIENTE_UF", "UF", 3, 30, ""}, {"REGIAO_VENDA", "Região de Venda", 3, 120, ""}, {"MODELO_NF", "Modelo", 4, 50, ""},
        {"ESPECIE", "Espécie", 4, 50, ""}, {"NR_NF", "Nota Fiscal", 4, 70, ""}, {"SERIE", "Série", 4, 40, ""},
        {"DATA_FATURAMENTO", "Data", 4, 80, "dd/mm/yyyy"}, {"SITUACAO_NF", "Situação", 4, 80, ""}, {"USUARIO_CRIACAO", "Usuário", 5, 80, ""},
        {"DATA_CRIACAO_TRATADA", "Data", 5, 110, ""}, {"USUARIO_ALTERACAO", "Usuário", 6, 80, ""},
        {"DATA_ALTERACAO", "Data", 6, 110, "dd/mm/yyyy hh:nn"}, {"USUARIO_CANCELAMENTO", "Usuário", 7, 80, ""},
        {"DATA_CANCELAMENTO", "Data", 7, 80, ""}, {"SELECIONA", "Imprime", 8, 50, ""},
    };
    std::vector<kw::grid::GridColumn> result;
    for (const Column& c : list) {
        kw::grid::GridColumn column;
        column.fieldName = QString::fromLatin1(c.field);
        // Captions carry accented letters and need UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        column.caption = QString::fromUtf8(c.caption);
        column.band = c.band;
        column.width = c.width;
        column.displayFormat = QString::fromLatin1(c.format);
        result.push_back(column);
    }
    // Turns the last column, SELECIONA, into an editable check box.
    result.back().checkBox = true;
    result.back().readOnly = false;
    return result;
}

// Nine bands, positions 0 to 8. Inserting or removing one shifts the positions after it, so the
// band numbers in columns() must change along with it.
std::vector<kw::grid::GridBand> bands()
{
    std::vector<kw::grid::GridBand> list;
    for (const char* caption : {"", "Pedido", "Condições Comerciais", "Cliente", "Faturamento", "Criação", "Alteração", "Cancelamento", ""})
        list.push_back({QString::fromUtf8(caption), true, false, false});
    // The uncaptioned outer bands are pinned: the company, order number and situation columns at
    // the left, the check box at the right.
    list.front().fixedLeft = true;
    list.back().fixedRight = true;
    return list;
}

} // namespace

// The window is declared after the application object and so is destroyed before it, as Qt
// requires of widgets. The platform is not chosen here; it comes from the environment or the
// arguments.
int showPlainOrderWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Digitação Pedido Venda"));
    window.resize(1000, 600);
    auto* layout = new QVBoxLayout(&window);

    buttons(panel(&window, layout), {"&Novo", "&Altera", "&Exclui", "&Localiza", "Est&oque", "&Filtro", "&Imprime", "&Sair"});
    auto* menu = new QMenu(&window);
    for (const char* item : {"&Novo", "&Altera", "&Exclui", "&Filtro", "&Imprime", "&Sair", "&Localiza", "&Estoque"})
        menu->addAction(QString::fromUtf8(item));

    QWidget* top = panel(&window, layout);
    auto* filters = new QHBoxLayout(top);
    filters->addWidget(new QLabel(QStringLiteral("Emp&resa"), top));
    filters->addWidget(new QComboBox(top));
    filters->addWidget(new QLabel(QStringLiteral("Perío&do"), top));
    filters->addWidget(new QComboBox(top));
    filters->addWidget(new QDateEdit(top));
    filters->addWidget(new QLabel(QStringLiteral("a"), top));
    filters->addWidget(new QDateEdit(top));
    filters->addWidget(new QComboBox(top));
    filters->addWidget(new QComboBox(top));
    filters->addWidget(new QComboBox(top));
    filters->addWidget(new QLabel(QStringLiteral("&Pesquisa"), top));
    filters->addWidget(new QLineEdit(top));
    // Three lookup fields, each a tool button beside a label in a frame of its own, so that the
    // filter row lays each pair out as one item.
    for (int i = 0; i < 3; ++i) {
        auto* lookup = new QFrame(top);
        auto* row = new QHBoxLayout(lookup);
        row->addWidget(new QToolButton(lookup));
        row->addWidget(new QLabel(lookup));
        filters->addWidget(lookup);
    }
    filters->addWidget(new QCheckBox(QStringLiteral("Somente Pedidos aguardando li&beração de preço"), top));
    auto* situations = new QGroupBox(QStringLiteral(" Situações "), top);
    auto* boxes = new QHBoxLayout(situations);
    for (const char* caption : {" Incompletos", " Pendentes", " Aprovados", " Em Expedição", " Faturados", " Cancelados", " Reprovados",
                                " Expedidos", " &Todas Situações "})
        boxes->addWidget(new QCheckBox(QString::fromUtf8(caption), situations));
    filters->addWidget(situations);
    filters->addWidget(new QLabel(QStringLiteral("-"), top));
    filters->addWidget(new QLabel(QStringLiteral("-"), top));

    auto* grid = new kw::grid::GridView(&window);
    grid->setBands(bands());
    grid->setColumns(columns());
    grid->setFooterVisible(true);
    grid->setFooterText(QStringLiteral("Quantidade->"));
    grid->setAlternatingRowColors(true);
    // Stretch 1 against the panels' 0: the grid takes the height left over when the window grows.
    layout->addWidget(grid, 1);

    buttons(panel(&window, layout), {"Selecionar Todos", "Desmarcar Todos", "Inverter Seleção", "Excel", "Expandir", "Retrair",
                                     "&Gerar Romaneio", "&Cancela", "&Mover"});

    window.show();
    // The native window handle is null until the window has been created, hence the first test.
    // WaitForMoreEvents blocks until something arrives instead of spinning.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    // One more pass handles events still queued once the window is exposed, before it is closed.
    app.processEvents();
    window.close();
    return 0;
}

} // namespace bench
