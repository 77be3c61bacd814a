#include "host/JanelaCertificado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace host {

using hostapi::Caixa;
using hostapi::Edicao;

namespace {

const char* const kFormatoData = "dd/MM/yyyy";
const char* const kFormatoHora = "HH:mm";

struct Rotulo {
    Edicao edicao;
    const char* texto;
    bool memo;
};

// The first tab's controls, in tab order.
const Rotulo kDocumento[] = {
    {Edicao::edit_notas, "Notas", false},
    {Edicao::edSerie, "Série", false},
    {Edicao::edGrau1, "Graus", false},
    {Edicao::edGrau2, "Unidade", false},
    {Edicao::EdtSIF, "SIF", false},
    {Edicao::edit_consignatario, "Consignatário", false},
    {Edicao::edit_destino, "Destino", false},
    {Edicao::edit_embarcador, "Embarcador", false},
    {Edicao::edit_remetente, "Remetente", false},
    {Edicao::edObsGeral, "Obs. Geral", false},
    {Edicao::Memo1, "Obs. Corpo", true},
    {Edicao::DBMemo1, "Obs. do Pedido", true},
};
const Rotulo kDesdobramento[] = {
    {Edicao::edtEmbarcador, "Embarcador", false},
    {Edicao::edtRemetente, "Remetente", false},
    {Edicao::edtEstabelecimentoOrigem, "Estabelecimento de Origem", false},
    {Edicao::edtMarca, "Marca ou Letreiro", false},
    {Edicao::edtPontoEmbarque, "Ponto Embarque", false},
};

} // namespace

JanelaCertificado::JanelaCertificado(TelaCertificado& tela, std::vector<Exportacao> exportacoes, QWidget* parent)
    : QDialog(parent), tela_(tela), exportacoes_(std::move(exportacoes))
{
    setWindowTitle(QStringLiteral("Certificado de Inspeção"));
    setObjectName(QStringLiteral("F_CertificadoInspecao"));

    auto* carga = new QFormLayout;
    edRomaneio = new QLineEdit(this);
    edRomaneio->setValidator(new QIntValidator(1, 999999999, edRomaneio));
    carga->addRow(QStringLiteral("Romaneio"), edRomaneio);
    edDocumento = new QLineEdit(this);
    edDocumento->setValidator(new QIntValidator(0, 999999999, edDocumento));
    edDocumento->setText(QStringLiteral("1"));
    carga->addRow(QStringLiteral("Número do Documento"), edDocumento);

    auto* grupoTipo = new QGroupBox(QStringLiteral("Documento"), this);
    auto* tiposLayout = new QHBoxLayout(grupoTipo);
    auto* botoesTipo = new QButtonGroup(this);
    const char* const nomesTipo[] = {"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"};
    for (int i = 0; i < 3; ++i) {
        tipos[i] = new QRadioButton(QString::fromUtf8(nomesTipo[i]), grupoTipo);
        botoesTipo->addButton(tipos[i], i);
        tiposLayout->addWidget(tipos[i], 0, Qt::AlignLeft);  // a click beside the caption is no click on it
    }
    tipos[tela_.AdrockRadioGroup1()]->setChecked(true);
    connect(botoesTipo, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado) tela_.setTipoDocumento(id);
    });

    // The parties and numbers on the left, observations, copies, dates and options on the right.
    auto* partes = new QFormLayout;
    auto* documento = new QFormLayout;
    for (const Rotulo& r : kDocumento)
        (r.edicao == Edicao::edObsGeral || r.memo ? documento : partes)->addRow(QString::fromUtf8(r.texto), criaEdicao(r.edicao, r.memo));
    auto* lineObs = static_cast<QLineEdit*>(edicoes.at(Edicao::edObsGeral));
    connect(lineObs, &QLineEdit::textEdited, lineObs, [lineObs](const QString& texto) {
        const int cursor = lineObs->cursorPosition();
        lineObs->setText(texto.toUpper());
        lineObs->setCursorPosition(cursor);
    });

    edVias = new QSpinBox(this);
    edVias->setRange(0, 99);
    edVias->setValue(static_cast<int>(tela_.edVias()));
    connect(edVias, &QSpinBox::valueChanged, this, [this](int vias) { tela_.setVias(vias); });
    documento->addRow(QStringLiteral("Vias"), edVias);
    edit_data_emissao = new QLineEdit(this);
    edit_data_emissao->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    documento->addRow(QStringLiteral("Data Emissão"), edit_data_emissao);
    AdrockDateTimeEdit3 = new QLineEdit(this);
    AdrockDateTimeEdit3->setPlaceholderText(QStringLiteral("hh:mm"));
    documento->addRow(QStringLiteral("Hora Lacre"), AdrockDateTimeEdit3);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Data de Validade"), this);
    CheckBox1->setChecked(tela_.Marcada(Caixa::CheckBox1));
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool m) { tela_.setMarcada(Caixa::CheckBox1, m); });
    documento->addRow(CheckBox1);
    CheckBox2 = new QCheckBox(QStringLiteral("Com Desdobramento de Transferência"), this);
    CheckBox2->setChecked(tela_.Marcada(Caixa::CheckBox2));
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool m) { tela_.setMarcada(Caixa::CheckBox2, m); });
    documento->addRow(CheckBox2);

    auto* paginaDocumento = new QWidget;
    auto* colunas = new QHBoxLayout(paginaDocumento);
    colunas->addLayout(partes);
    colunas->addLayout(documento);
    auto* paginaDesdobramento = new QWidget;
    auto* desdobramento = new QFormLayout(paginaDesdobramento);
    for (const Rotulo& r : kDesdobramento) desdobramento->addRow(QString::fromUtf8(r.texto), criaEdicao(r.edicao, r.memo));
    auto* abas = new QTabWidget(this);
    abas->addTab(paginaDocumento, QStringLiteral("Certificado"));
    abas->addTab(paginaDesdobramento, QStringLiteral("Desdobramento de Transferência"));

    cbExportacao = new QComboBox(this);
    for (const Exportacao& e : exportacoes_) cbExportacao->addItem(e.first);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btImprimir->setAutoDefault(true);
    connect(btImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    situacao = new QLabel(this);
    situacao->setWordWrap(true);

    visualizacao = new QPlainTextEdit(this);
    visualizacao->setReadOnly(true);
    visualizacao->setLineWrapMode(QPlainTextEdit::NoWrap);
    visualizacao->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    visualizacao->setFocusPolicy(Qt::ClickFocus);

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(carga);
    esquerda->addWidget(grupoTipo);
    esquerda->addWidget(abas, 1);
    auto* impressao = new QHBoxLayout;
    impressao->addWidget(cbExportacao, 1);
    impressao->addWidget(btImprimir);
    esquerda->addLayout(impressao);
    esquerda->addWidget(situacao);
    auto* principal = new QHBoxLayout(this);
    principal->addLayout(esquerda, 3);
    principal->addWidget(visualizacao, 2);
    resize(1000, 600);
    edRomaneio->setFocus();
}

QWidget* JanelaCertificado::criaEdicao(Edicao edicao, bool memo)
{
    QWidget* controle = nullptr;
    if (memo) {
        auto* m = new QPlainTextEdit(this);
        m->setTabChangesFocus(true);
        m->setPlainText(tela_.Texto(edicao));
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 10);
        connect(m, &QPlainTextEdit::textChanged, this, [this, m, edicao] { tela_.setTexto(edicao, m->toPlainText()); });
        controle = m;
    } else {
        auto* e = new QLineEdit(tela_.Texto(edicao), this);
        connect(e, &QLineEdit::textChanged, this, [this, edicao](const QString& texto) { tela_.setTexto(edicao, texto); });
        controle = e;
    }
    edicoes[edicao] = controle;
    return controle;
}

void JanelaCertificado::recusa(const QString& motivo)
{
    resultado_ = {};
    situacao->setText(motivo);
}

bool JanelaCertificado::imprime()
{
    bool ok = false;
    const int romaneio = edRomaneio->text().toInt(&ok);
    if (!ok) {
        recusa(QStringLiteral("Informe o número do romaneio."));
        edRomaneio->setFocus();
        return false;
    }
    const int documento = edDocumento->text().toInt();
    // Dates and times are read as typed; an empty edit means none.
    const QString dataTexto = edit_data_emissao->text().trimmed();
    const QDate data = QDate::fromString(dataTexto, QString::fromLatin1(kFormatoData));
    if (!dataTexto.isEmpty() && !data.isValid()) {
        recusa(QStringLiteral("Data Emissão inválida: %1").arg(dataTexto));
        edit_data_emissao->setFocus();
        return false;
    }
    const QString horaTexto = AdrockDateTimeEdit3->text().trimmed();
    const QTime hora = QTime::fromString(horaTexto, QString::fromLatin1(kFormatoHora));
    if (!horaTexto.isEmpty() && !hora.isValid()) {
        recusa(QStringLiteral("Hora Lacre inválida: %1").arg(horaTexto));
        AdrockDateTimeEdit3->setFocus();
        return false;
    }
    const int indice = cbExportacao->currentIndex();
    if (indice < 0) {
        recusa(QStringLiteral("Nenhuma impressão disponível."));
        return false;
    }
    tela_.setDataEmissao(data);
    tela_.setHoraLacre(hora);
    const Exportacao& exportacao = exportacoes_[static_cast<std::size_t>(indice)];
    try {
        resultado_ = imprimeCertificado(tela_, exportacao.second, romaneio, documento);
    } catch (const std::exception& e) {
        recusa(QString::fromUtf8(e.what()));
        return false;
    }
    if (!resultado_.impresso) {
        situacao->setText(QStringLiteral("%1: nada impresso.").arg(exportacao.first));
        return false;
    }
    visualizacao->setPlainText(resultado_.texto);
    situacao->setText(QStringLiteral("%1: %2 página(s).").arg(exportacao.first).arg((resultado_.segundoJob ? tela_.job2() : tela_.job1()).pageCount()));
    return true;
}

} // namespace host
