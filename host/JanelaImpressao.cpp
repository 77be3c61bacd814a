/*
 * Holds what the certificate windows have in common: edits bound to a setter, the print controls,
 * and the run of the chosen export. A derived window makes its controls, hands their layout to
 * montaJanela(), and from its imprime() calls imprimeEscolhida() with the work to do. The outcome
 * is kept in resultado_ and shown in the preview or the status line.
 */
#include "host/JanelaImpressao.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace host {

// The text is set before the signal is connected, so grava is not called for the starting value.
// Each handler is tied to its control and ends with it.
QWidget* criaEdicaoLigada(QWidget* parent, const QString& texto, bool memo, std::function<void(const QString&)> grava)
{
    if (memo) {
        auto* m = new QPlainTextEdit(parent);
        m->setTabChangesFocus(true);
        m->setPlainText(texto);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 10);
        QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, grava] { grava(m->toPlainText()); });
        return m;
    }
    auto* e = new QLineEdit(texto, parent);
    // Unlike textEdited, textChanged also reports text set by the program, so such changes reach
    // grava too.
    QObject::connect(e, &QLineEdit::textChanged, e, [grava](const QString& t) { grava(t); });
    return e;
}

JanelaImpressao::JanelaImpressao(std::vector<Exportacao> exportacoes, QWidget* parent)
    : QDialog(parent), exportacoes_(std::move(exportacoes))
{
}

// Must run once, before cbExportacao, btImprimir, situacao or visualizacao is used, since they are
// null until then.
void JanelaImpressao::montaJanela(QVBoxLayout* controles)
{
    // Made after the window's own controls: Tab reaches them last.
    cbExportacao = new QComboBox(this);
    cbExportacao->setObjectName(QStringLiteral("cbExportacao"));
    // Items are added in the order of exportacoes_, so the chooser's index is also the index into
    // that vector.
    for (const Exportacao& e : exportacoes_) cbExportacao->addItem(e.first);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    connect(btImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    situacao = new QLabel(this);
    situacao->setObjectName(QStringLiteral("situacao"));
    situacao->setWordWrap(true);
    visualizacao = new QPlainTextEdit(this);
    visualizacao->setObjectName(QStringLiteral("visualizacao"));
    visualizacao->setReadOnly(true);
    visualizacao->setLineWrapMode(QPlainTextEdit::NoWrap);
    visualizacao->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    visualizacao->setFocusPolicy(Qt::ClickFocus);

    auto* impressao = new QHBoxLayout;
    impressao->addWidget(cbExportacao, 1);
    impressao->addWidget(btImprimir);
    controles->addLayout(impressao);
    controles->addWidget(situacao);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(controles, 3);
    principal->addWidget(visualizacao, 2);
    resize(1000, 600);
}

// Always returns false, so a caller can refuse and leave in one statement.
bool JanelaImpressao::recusa(const QString& motivo, QWidget* corrigir)
{
    situacao->setText(motivo);
    if (corrigir) corrigir->setFocus();
    return false;
}

bool JanelaImpressao::imprimeEscolhida(const std::function<ResultadoImpressao(ExportacaoImpressao)>& executa, const std::function<int()>& paginas)
{
    resultado_ = {};
    const int indice = cbExportacao->currentIndex();
    // The index is -1 when the window was given no exports.
    if (indice < 0) return recusa(QStringLiteral("Nenhuma impressão disponível."));
    const Exportacao& exportacao = exportacoes_[static_cast<std::size_t>(indice)];
    try {
        resultado_ = executa(exportacao.second);
    } catch (const std::exception& e) {
        resultado_ = {};
        // An export that throws is reported like any other refusal, and the dialog stays open.
        return recusa(QString::fromUtf8(e.what()));
    }
    // The preview is replaced only after a successful print, so here it keeps its earlier text.
    if (!resultado_.impresso) return recusa(QStringLiteral("%1: nada impresso.").arg(exportacao.first));
    visualizacao->setPlainText(resultado_.texto);
    situacao->setText(QStringLiteral("%1: %2 página(s).").arg(exportacao.first).arg(paginas()));
    return true;
}

} // namespace host
