#pragma once
// The window of the host's certificate screen "Certificado de Inspeção": the load list, the edits,
// check boxes, document kind, copies, issue date and seal time a clerk fills, and the print exports
// to run on them. Every control writes into the screen object the exports read; "Imprimir" runs the
// chosen export on the typed load list and shows the printed job as its character grid.
#include "host/JanelaImpressao.h"

#include <map>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace host {

class JanelaCertificado final : public JanelaImpressao {
public:
    JanelaCertificado(TelaCertificado& tela, std::vector<Exportacao> exportacoes, QWidget* parent = nullptr);

    // The chosen export on the typed load list.
    bool imprime() override;

    QLineEdit* edRomaneio = nullptr;
    QLineEdit* edDocumento = nullptr;
    std::map<hostapi::Edicao, QWidget*> edicoes;  // QLineEdit, or QPlainTextEdit for the memos
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* tipos[3] = {};
    QSpinBox* edVias = nullptr;
    QLineEdit* edit_data_emissao = nullptr;
    QLineEdit* AdrockDateTimeEdit3 = nullptr;

private:
    QWidget* criaEdicao(hostapi::Edicao edicao, bool memo, const char* nome);

    TelaCertificado& tela_;
};

} // namespace host
