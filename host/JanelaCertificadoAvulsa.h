#pragma once
// The window of the host's loose-certificate screen "Certificado de Inspeção Avulso": the company,
// the document's edits and observation, and the product rows a clerk types (a catalogue code, its
// description and kind of packing as the catalogue gives them or as the clerk changes them, weight
// and volume). Every edit writes into the screen object the exports read; "Imprimir" runs the
// chosen export on the rows and shows the printed job as its character grid.
#include "host/JanelaImpressao.h"
#include "host/TelaCertificadoAvulsa.h"

#include <map>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace host {

class JanelaCertificadoAvulsa final : public JanelaImpressao {
public:
    // `empresa`: the company chosen at first (the session's), when the user may see it.
    JanelaCertificadoAvulsa(TelaCertificadoAvulsa& tela, std::vector<Exportacao> exportacoes, int empresa, QWidget* parent = nullptr);

    // "Incluir": the typed product row after the others; false (the reason in the status line,
    // the focus on the edit to mend) when the typed values are refused.
    bool incluiProduto();
    // "Excluir" (or Delete in the grid): the grid's current row goes.
    void excluiProduto();
    // The chosen export on the rows and the chosen company.
    bool imprime() override;

    const QList<LinhaAvulsa>& linhas() const { return linhas_; }

    QComboBox* cbEmpresa = nullptr;
    std::map<hostapi::EdicaoAvulsa, QWidget*> edicoes;  // QLineEdit, or QPlainTextEdit for Memo1
    QLineEdit* edProduto = nullptr;
    QLineEdit* edDescricao = nullptr;
    QLineEdit* edPeso = nullptr;
    QLineEdit* edVolume = nullptr;
    QLineEdit* edNatureza = nullptr;
    QPushButton* btIncluir = nullptr;
    QPushButton* btExcluir = nullptr;
    QTableWidget* gradeProdutos = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* criaEntrada(const char* nome, const char* dica);
    void produtoDigitado();
    void preencheProduto(const QString& codigo, const ProdutoAvulso& produto);
    void mostraLinhas();

    TelaCertificadoAvulsa& tela_;
    QList<LinhaAvulsa> linhas_;
    QString produtoPreenchido_;  // the code whose catalogue values the entry shows
};

} // namespace host
