#pragma once
// The window of the host's certificate screen "Certificado de Inspeção": the load list, the edits,
// check boxes, document kind, copies, issue date and seal time a clerk fills, and the print exports
// to run on them. Every control writes into the screen object the exports read; "Imprimir" runs the
// chosen export on the typed load list and shows the printed job as its character grid.
#include "host/TelaCertificado.h"

#include <QDialog>

#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace host {

class JanelaCertificado final : public QDialog {
public:
    using Exportacao = std::pair<QString, ExportacaoImpressao>;

    JanelaCertificado(TelaCertificado& tela, std::vector<Exportacao> exportacoes, QWidget* parent = nullptr);

    // Runs the chosen export as "Imprimir" does; false (with the reason in the status line) when
    // the typed values are refused or the job was not printed.
    bool imprime();
    const ResultadoImpressao& ultimoResultado() const { return resultado_; }

    QLineEdit* edRomaneio = nullptr;
    QLineEdit* edDocumento = nullptr;
    std::map<hostapi::Edicao, QWidget*> edicoes;  // QLineEdit, or QPlainTextEdit for the memos
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* tipos[3] = {};
    QSpinBox* edVias = nullptr;
    QLineEdit* edit_data_emissao = nullptr;
    QLineEdit* AdrockDateTimeEdit3 = nullptr;
    QComboBox* cbExportacao = nullptr;
    QPushButton* btImprimir = nullptr;
    QPlainTextEdit* visualizacao = nullptr;
    QLabel* situacao = nullptr;

private:
    QWidget* criaEdicao(hostapi::Edicao edicao, bool memo);
    void recusa(const QString& motivo);

    TelaCertificado& tela_;
    std::vector<Exportacao> exportacoes_;
    ResultadoImpressao resultado_;
};

} // namespace host
