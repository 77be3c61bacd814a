/*
 * Builds the dialog for a certificate typed by hand, with its company, document edits and product
 * rows, and prints it. The document edits write into tela_ as they change, while the rows live in
 * linhas_, which starts from the screen's saved rows and reaches the export as an argument.
 * Leaving the product edit runs produtoDigitado(), which fills the description and packing from
 * the catalogue; incluiProduto() then checks the whole entry and appends it. The grid is just a
 * rendering: mostraLinhas() follows each change to linhas_, so grid row i is always linhas_[i].
 */
#include "host/JanelaCertificadoAvulsa.h"

#include "host/JanelaImpressao.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/NumberParse.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <span>

namespace host {

using hostapi::EdicaoAvulsa;

namespace {

// One form row: the screen edit, the control's object name and its caption. It needs no memo flag,
// since Memo1 is made apart from the tables.
struct Rotulo {
    EdicaoAvulsa edicao;
    const char* nome;
    const char* texto;
};

// The parties and places on the left, the numbers on the right, in tab order.
const Rotulo kPartes[] = {
    {EdicaoAvulsa::Edit2, "Edit2", "Consignatário"},
    {EdicaoAvulsa::Edit4, "Edit4", "Destino"},
    {EdicaoAvulsa::Edit13, "Edit13", "Remetente"},
    {EdicaoAvulsa::Edit15, "Edit15", "Embarcador"},
    {EdicaoAvulsa::Edit12, "Edit12", "Ponto de Embarque"},
    {EdicaoAvulsa::Edit14, "Edit14", "Estab. de Origem"},
    {EdicaoAvulsa::Edit3, "Edit3", "Meio de Transporte"},
};
const Rotulo kNumeros[] = {
    {EdicaoAvulsa::Edit8, "Edit8", "Nota Fiscal"},
    {EdicaoAvulsa::Edit9, "Edit9", "Série"},
    {EdicaoAvulsa::Edit10, "Edit10", "Graus"},
    {EdicaoAvulsa::Edit11, "Edit11", "Unidade"},
    {EdicaoAvulsa::Edit5, "Edit5", "Hora Lacre"},
    {EdicaoAvulsa::Edit6, "Edit6", "Nº Lacre"},
    {EdicaoAvulsa::Edit7, "Edit7", "Vias"},
};

// kColunas comes last and so equals the number of columns. The header labels and the texts in
// mostraLinhas() are listed in this same order and must change with it.
enum Coluna { cProduto, cDescricao, cPeso, cVolume, cNatureza, kColunas };

// A number typed the workstation's way, not below zero; otherwise the reason it is refused.
std::optional<double> numeroDigitado(const QString& texto, const char* nome, QString* motivo)
{
    // Empty text gets its own message: for "Peso" it is "Informe o peso.", while "-1" gives "Peso
    // inválido: -1". motivo is written only on refusal.
    if (texto.trimmed().isEmpty()) {
        *motivo = QStringLiteral("Informe o %1.").arg(QString::fromLatin1(nome).toLower());
        return std::nullopt;
    }
    bool ok = false;
    const double valor = kw::text::parseFloat(texto, &ok);
    // Zero is accepted, so a row may have no weight or no volume.
    if (ok && valor >= 0) return valor;
    *motivo = QStringLiteral("%1 inválido: %2").arg(QString::fromLatin1(nome), texto);
    return std::nullopt;
}

} // namespace

// tela must outlive the window, which keeps a reference to it. The row list is the window's own,
// so adding or deleting rows here changes linhas_.
JanelaCertificadoAvulsa::JanelaCertificadoAvulsa(TelaCertificadoAvulsa& tela, std::vector<Exportacao> exportacoes, int empresa, QWidget* parent)
    : JanelaImpressao(std::move(exportacoes), parent), tela_(tela), linhas_(tela.linhasGravadas())
{
    setWindowTitle(QStringLiteral("Certificado de Inspeção Avulso"));
    setObjectName(QStringLiteral("F_CertificadoInspecaoAvulsa"));

    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    for (const EmpresaAvulsa& e : tela_.empresas()) {
        // The code travels as item data, which imprime() reads back, so the caption can change
        // freely. The first item added becomes current by itself: if empresa is not in the list
        // the first company stays chosen, and with an empty list the index stays -1.
        cbEmpresa->addItem(QStringLiteral("%1 - %2").arg(e.codigo).arg(e.nome), e.codigo);
        if (e.codigo == empresa) cbEmpresa->setCurrentIndex(cbEmpresa->count() - 1);
    }
    auto* topo = new QFormLayout;
    topo->addRow(QStringLiteral("Empresa"), cbEmpresa);

    auto* colunas = new QHBoxLayout;
    for (const auto& grupo : {std::span<const Rotulo>(kPartes), std::span<const Rotulo>(kNumeros)}) {
        auto* form = new QFormLayout;
        for (const Rotulo& r : grupo) {
            QWidget* edicao = criaEdicaoLigada(this, tela_.Texto(r.edicao), false, [this, e = r.edicao](const QString& t) { tela_.setTexto(e, t); });
            edicao->setObjectName(QString::fromLatin1(r.nome));
            edicoes[r.edicao] = edicao;
            form->addRow(QString::fromUtf8(r.texto), edicao);
        }
        // Spare width is shared 3 to 2 in favour of the parties, whose texts run longer than the
        // numbers.
        colunas->addLayout(form, grupo.data() == kPartes ? 3 : 2);
    }
    QWidget* memo = criaEdicaoLigada(this, tela_.Texto(EdicaoAvulsa::Memo1), true, [this](const QString& t) { tela_.setTexto(EdicaoAvulsa::Memo1, t); });
    memo->setObjectName(QStringLiteral("Memo1"));
    edicoes[EdicaoAvulsa::Memo1] = memo;
    auto* observacao = new QFormLayout;
    observacao->addRow(QStringLiteral("Observação"), memo);

    // The product rows: the entry above the grid.
    auto* produtos = new QGroupBox(QStringLiteral("Produtos"), this);
    auto* entrada = new QGridLayout;
    edProduto = criaEntrada("edProduto", "Produto");
    edDescricao = criaEntrada("edDescricao", "Descrição");
    // The limit also cuts text set by the program, so a long catalogue description is shortened
    // when preencheProduto() shows it.
    edDescricao->setMaxLength(kLarguraDescricaoAvulsa);
    edPeso = criaEntrada("edPeso", "Peso");
    edVolume = criaEntrada("edVolume", "Volume");
    edNatureza = criaEntrada("edNatureza", "Natureza");
    edNatureza->setMaxLength(kLarguraNaturezaAvulsa);
    btIncluir = new QPushButton(QStringLiteral("Incluir"), produtos);
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btExcluir = new QPushButton(QStringLiteral("Excluir"), produtos);
    btExcluir->setObjectName(QStringLiteral("btExcluir"));
    entrada->addWidget(edProduto, 0, 0);
    entrada->addWidget(edDescricao, 0, 1, 1, 4);
    entrada->addWidget(edPeso, 1, 0);
    entrada->addWidget(edVolume, 1, 1);
    entrada->addWidget(edNatureza, 1, 2);
    entrada->addWidget(btIncluir, 1, 3);
    entrada->addWidget(btExcluir, 1, 4);
    entrada->setColumnStretch(1, 1);
    entrada->setColumnStretch(2, 1);
    // This runs when the focus leaves the edit. Enter does not get this far, because eventFilter()
    // takes it first, so incluiProduto() does its own lookup.
    connect(edProduto, &QLineEdit::editingFinished, this, [this] { produtoDigitado(); });
    connect(btIncluir, &QPushButton::clicked, this, [this] { incluiProduto(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { excluiProduto(); });

    gradeProdutos = new QTableWidget(0, kColunas, produtos);
    gradeProdutos->setObjectName(QStringLiteral("gradeProdutos"));
    gradeProdutos->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Peso"),
                                              QStringLiteral("Volume"), QStringLiteral("Natureza")});
    gradeProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeProdutos->setTabKeyNavigation(false);  // rows are read, not edited: Tab leaves the grid
    gradeProdutos->verticalHeader()->hide();
    gradeProdutos->verticalHeader()->setDefaultSectionSize(gradeProdutos->fontMetrics().height() + 6);
    gradeProdutos->setWordWrap(false);
    gradeProdutos->setMinimumHeight(gradeProdutos->fontMetrics().height() * 5);
    gradeProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise set the description back to
    // fitting its contents.
    gradeProdutos->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    gradeProdutos->installEventFilter(this);
    auto* produtosLayout = new QVBoxLayout(produtos);
    produtosLayout->addLayout(entrada);
    produtosLayout->addWidget(gradeProdutos, 1);

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(topo);
    esquerda->addLayout(colunas);
    esquerda->addLayout(observacao);
    esquerda->addWidget(produtos, 1);
    // Makes btImprimir and situacao, so code that uses them has to come after this call.
    montaJanela(esquerda);
    // Enter prints, except in the product entry (it adds the row) and on a focused button.
    btImprimir->setDefault(true);
    mostraLinhas();
    cbEmpresa->setFocus();
}

// Makes one edit of the product entry, with its caption as placeholder. The event filter is what
// makes Enter in it add the row.
QLineEdit* JanelaCertificadoAvulsa::criaEntrada(const char* nome, const char* dica)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setPlaceholderText(QString::fromUtf8(dica));
    e->installEventFilter(this);
    return e;
}

// The filter is installed here on the grid and the product entry edits, so a watched object other
// than the grid is one of those edits. Returning true ends the key there; otherwise Enter would go
// on to the dialog and press the default button, printing instead of adding the row.
bool JanelaCertificadoAvulsa::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == gradeProdutos && key == Qt::Key_Delete) {
            excluiProduto();
            return true;
        }
        if (watched != gradeProdutos && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            incluiProduto();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces whatever description and packing were shown and remembers the code they belong to,
// which the two callers compare with the typed one.
void JanelaCertificadoAvulsa::preencheProduto(const QString& codigo, const ProdutoAvulso& produto)
{
    edDescricao->setText(produto.descricao);
    edNatureza->setText(produto.natureza);
    produtoPreenchido_ = codigo;
}

void JanelaCertificadoAvulsa::produtoDigitado()
{
    const QString codigo = edProduto->text().trimmed();
    // A code already filled in is left alone, so a description the clerk has changed survives
    // another pass of the focus through the product edit.
    if (codigo.isEmpty() || codigo == produtoPreenchido_) return;
    if (const auto produto = tela_.produto(codigo)) {
        preencheProduto(codigo, *produto);
        situacao->clear();
    } else {
        // Just a notice: the focus is not pulled back and the other edits keep their values. The
        // refusal comes from incluiProduto().
        situacao->setText(QStringLiteral("Produto não cadastrado: %1").arg(codigo));
    }
}

bool JanelaCertificadoAvulsa::incluiProduto()
{
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty()) return recusa(QStringLiteral("Informe o produto."), edProduto);
    // Looked up again even when the entry is already filled, because the row also needs the
    // product's sequencial.
    const auto produto = tela_.produto(codigo);
    if (!produto) return recusa(QStringLiteral("Produto não cadastrado: %1").arg(codigo), edProduto);
    // Values of another product typed before this code are not this one's.
    if (codigo != produtoPreenchido_) preencheProduto(codigo, *produto);
    QString motivo;
    const auto peso = numeroDigitado(edPeso->text(), "Peso", &motivo);
    // The checks stop at the first refusal, so the focus goes to the first edit to mend and
    // linhas_ is unchanged.
    if (!peso) return recusa(motivo, edPeso);
    const auto volume = numeroDigitado(edVolume->text(), "Volume", &motivo);
    if (!volume) return recusa(motivo, edVolume);
    const QString descricao = edDescricao->text().trimmed();
    if (descricao.isEmpty()) return recusa(QStringLiteral("Informe a descrição."), edDescricao);
    // Reached only with a complete entry. Codes are not compared with the earlier rows, so the
    // same product may appear more than once.
    linhas_.push_back({produto->sequencial, codigo, descricao, *peso, *volume, edNatureza->text().trimmed()});
    mostraLinhas();
    // The new row becomes current: with three rows it is index 2, and "Excluir" would take that
    // one.
    gradeProdutos->setCurrentCell(static_cast<int>(linhas_.size()) - 1, cDescricao);
    for (QLineEdit* e : {edProduto, edDescricao, edPeso, edVolume, edNatureza}) e->clear();
    // Without this, typing the same code for the next row would count as already filled and leave
    // the description empty.
    produtoPreenchido_.clear();
    situacao->clear();
    edProduto->setFocus();
    return true;
}

void JanelaCertificadoAvulsa::excluiProduto()
{
    const int linha = gradeProdutos->currentRow();
    // currentRow() is -1 when no row is current, for instance in an empty grid.
    if (linha < 0 || linha >= linhas_.size()) return;
    linhas_.removeAt(linha);
    mostraLinhas();
    // Keeps the same position, or the new last row when the last one went: deleting index 2 of
    // three rows leaves two, and min(2, 1) selects index 1. Repeated Delete can so empty the grid.
    if (!linhas_.isEmpty()) gradeProdutos->setCurrentCell(std::min(linha, static_cast<int>(linhas_.size()) - 1), cDescricao);
}

void JanelaCertificadoAvulsa::mostraLinhas()
{
    gradeProdutos->setRowCount(static_cast<int>(linhas_.size()));
    for (int i = 0; i < linhas_.size(); ++i) {
        const LinhaAvulsa& l = linhas_[i];
        // The fixed decimals are for display; the export gets the numbers held in linhas_.
        const QString textos[kColunas] = {l.codigoProduto, l.descricao, kw::text::formatFloat(QStringLiteral(",0.000"), l.peso),
                                          kw::text::formatFloat(QStringLiteral(",0.00"), l.volume), l.natureza};
        for (int c = 0; c < kColunas; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == cPeso || c == cVolume) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes the one it replaces, so refilling
            // does not leak.
            gradeProdutos->setItem(i, c, item);
        }
    }
}

bool JanelaCertificadoAvulsa::imprime()
{
    if (cbEmpresa->currentIndex() < 0) {
        // This refusal returns before imprimeEscolhida() could clear the previous result.
        resultado_ = {};
        return recusa(QStringLiteral("Nenhuma empresa disponível para o usuário."));
    }
    const int empresa = cbEmpresa->currentData().toInt();
    // The export gets the rows in linhas_, so a product still in the entry edits and not yet
    // included is not printed.
    return imprimeEscolhida([&](ExportacaoImpressao exportacao) { return imprimeCertificadoAvulso(tela_, exportacao, empresa, linhas_); },
                            [this] { return tela_.job1().pageCount(); });
}

} // namespace host
