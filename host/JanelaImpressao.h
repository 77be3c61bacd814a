#pragma once
// What the host's certificate windows share: the print controls (the export chooser, "Imprimir",
// the status line and the preview of the printed job) laid out beside the window's own controls,
// the run of the chosen export, and the edits whose typing goes straight into the screen object.
#include "host/TelaCertificado.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace host {

// A QLineEdit, or a two-line QPlainTextEdit (Tab leaves it) for a memo, showing `texto`; every
// change is handed to `grava` as the user types.
QWidget* criaEdicaoLigada(QWidget* parent, const QString& texto, bool memo, std::function<void(const QString&)> grava);

class JanelaImpressao : public QDialog {
public:
    using Exportacao = std::pair<QString, ExportacaoImpressao>;

    // "Imprimir": the chosen export on what the window holds; false (with the reason in the status
    // line) when the typed values are refused or nothing was printed.
    virtual bool imprime() = 0;
    const ResultadoImpressao& ultimoResultado() const { return resultado_; }

    QComboBox* cbExportacao = nullptr;
    QPushButton* btImprimir = nullptr;
    QPlainTextEdit* visualizacao = nullptr;  // the printed job as its character grid
    QLabel* situacao = nullptr;

protected:
    JanelaImpressao(std::vector<Exportacao> exportacoes, QWidget* parent);

    // Makes the print controls and lays the window out at its design size: its own controls on
    // the left over the export chooser with "Imprimir" and the status line, the preview on the
    // right. Called once the window's own controls are made.
    void montaJanela(QVBoxLayout* controles);
    // The chosen export run by `executa`; the preview and the status line show what it printed
    // (`paginas` its pages), or the status line the reason nothing was.
    bool imprimeEscolhida(const std::function<ResultadoImpressao(ExportacaoImpressao)>& executa, const std::function<int()>& paginas);
    // The reason in the status line, the focus on the control to mend; false.
    bool recusa(const QString& motivo, QWidget* corrigir = nullptr);

    ResultadoImpressao resultado_;

private:
    std::vector<Exportacao> exportacoes_;
};

} // namespace host
