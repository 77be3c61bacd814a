/*
 * Builds the dialog on which a clerk fills a certificate and runs the chosen print export on it.
 * Most controls write each change straight into the screen object tela_ through their signals, so
 * it is up to date before printing starts. The load list number, document number, issue date and
 * seal time are plain edits that imprime() reads when it runs: it hands the first two to the
 * export as arguments and stores the other two in tela_. The constructor makes its own controls
 * first and then calls montaJanela(), which adds the print controls below them.
 */
#include "host/JanelaCertificado.h"


#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>


namespace host {

using hostapi::Caixa;
using hostapi::Edicao;

namespace {

// Qt tells the month (MM) from the minutes (mm) by case, so "05/03/2024" reads as 5 March and
// "14:30" as half past two in the afternoon.
const char* const kFormatoData = "dd/MM/yyyy";
const char* const kFormatoHora = "HH:mm";

// One form row: the screen edit it is bound to, the control's object name and its caption. The
// caption holds accents and is read as UTF-8, the name as Latin-1. On the first tab memo also
// sends the row to the right column.
struct Rotulo {
    Edicao edicao;
    const char* nome;  // the component's name
    const char* texto;
    bool memo;
};

// The first tab's controls, in tab order.
const Rotulo kDocumento[] = {
    {Edicao::edit_notas, "edit_notas", "Notas", false},
    {Edicao::edSerie, "edSerie", "Série", false},
    {Edicao::edGrau1, "edGrau1", "Graus", false},
    {Edicao::edGrau2, "edGrau2", "Unidade", false},
    {Edicao::EdtSIF, "EdtSIF", "SIF", false},
    {Edicao::edit_consignatario, "edit_consignatario", "Consignatário", false},
    {Edicao::edit_destino, "edit_destino", "Destino", false},
    {Edicao::edit_embarcador, "edit_embarcador", "Embarcador", false},
    {Edicao::edit_remetente, "edit_remetente", "Remetente", false},
    {Edicao::edObsGeral, "edObsGeral", "Obs. Geral", false},
    {Edicao::Memo1, "Memo1", "Obs. Corpo", true},
    {Edicao::DBMemo1, "DBMemo1", "Obs. do Pedido", true},
};
// The rows of the second tab, laid out in one column in this order.
const Rotulo kDesdobramento[] = {
    {Edicao::edtEmbarcador, "edtEmbarcador", "Embarcador", false},
    {Edicao::edtRemetente, "edtRemetente", "Remetente", false},
    {Edicao::edtEstabelecimentoOrigem, "edtEstabelecimentoOrigem", "Estabelecimento de Origem", false},
    {Edicao::edtMarca, "edtMarca", "Marca ou Letreiro", false},
    {Edicao::edtPontoEmbarque, "edtPontoEmbarque", "Ponto Embarque", false},
};

} // namespace

// tela is kept by reference and used by the signal handlers, so it must outlive the window. Each
// bound control is given its starting value before its handler is connected, so showing the
// screen's state does not write it back.
JanelaCertificado::JanelaCertificado(TelaCertificado& tela, std::vector<Exportacao> exportacoes, QWidget* parent)
    : JanelaImpressao(std::move(exportacoes), parent), tela_(tela)
{
    setWindowTitle(QStringLiteral("Certificado de Inspeção"));
    setObjectName(QStringLiteral("F_CertificadoInspecao"));

    auto* carga = new QFormLayout;
    edRomaneio = new QLineEdit(this);
    // Nine digits stay below the int limit of 2147483647, so toInt() in imprime() cannot overflow.
    // The validator still lets the edit be empty, which imprime() has to check.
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
        // The button's index becomes its id and goes unchanged to setTipoDocumento(), so the order
        // of nomesTipo must follow the screen's numbering from 0 to 2.
        botoesTipo->addButton(tipos[i], i);
        tiposLayout->addWidget(tipos[i], 0, Qt::AlignLeft);  // a click beside the caption is no click on it
    }
    // The stored kind is used directly as an array index and must therefore be 0, 1 or 2.
    tipos[tela_.AdrockRadioGroup1()]->setChecked(true);
    connect(botoesTipo, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        // A change of kind signals twice, once for each button. Going from 0 to 2 reports 0 as off
        // and 2 as on, and just the 2 is stored.
        if (marcado) tela_.setTipoDocumento(id);
    });

    // The parties and numbers on the left, observations, copies, dates and options on the right.
    auto* partes = new QFormLayout;
    auto* documento = new QFormLayout;
    for (const Rotulo& r : kDocumento)
        (r.edicao == Edicao::edObsGeral || r.memo ? documento : partes)->addRow(QString::fromUtf8(r.texto), criaEdicao(r.edicao, r.memo, r.nome));
    // The cast holds because the edObsGeral row has memo false, which makes its control a
    // QLineEdit. The row must stay in kDocumento, or at() throws.
    auto* lineObs = static_cast<QLineEdit*>(edicoes.at(Edicao::edObsGeral));
    // textEdited is sent for typing but not for setText(), so the handler does not call itself.
    // setText() moves the cursor to the end, hence the saved position: an "x" typed inside "AB"
    // gives "AXB" with the cursor still after the X.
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
    for (const Rotulo& r : kDesdobramento) desdobramento->addRow(QString::fromUtf8(r.texto), criaEdicao(r.edicao, r.memo, r.nome));
    auto* abas = new QTabWidget(this);
    abas->addTab(paginaDocumento, QStringLiteral("Certificado"));
    abas->addTab(paginaDesdobramento, QStringLiteral("Desdobramento de Transferência"));

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(carga);
    esquerda->addWidget(grupoTipo);
    esquerda->addWidget(abas, 1);
    montaJanela(esquerda);
    // btImprimir exists only after montaJanela(), so this cannot move up. The dialog has no
    // default button set here, so Enter in a line edit presses this one.
    btImprimir->setAutoDefault(true);
    // The components by name, as the host's scripts reach them.
    const std::pair<QWidget*, const char*> nomes[] = {
        {edRomaneio, "edRomaneio"}, {edDocumento, "edDocumento"}, {CheckBox1, "CheckBox1"}, {CheckBox2, "CheckBox2"},
        {edVias, "edVias"}, {edit_data_emissao, "edit_data_emissao"}, {AdrockDateTimeEdit3, "AdrockDateTimeEdit3"}};
    for (const auto& [widget, nome] : nomes) widget->setObjectName(QString::fromLatin1(nome));
    edRomaneio->setFocus();
}

// Makes the bound control and files it in edicoes under its key, where the constructor later finds
// edObsGeral. The handler holds its own copy of the key. A key listed twice would leave just the
// later control in the map.
QWidget* JanelaCertificado::criaEdicao(Edicao edicao, bool memo, const char* nome)
{
    QWidget* controle = criaEdicaoLigada(this, tela_.Texto(edicao), memo, [this, edicao](const QString& texto) { tela_.setTexto(edicao, texto); });
    controle->setObjectName(QString::fromLatin1(nome));
    edicoes[edicao] = controle;
    return controle;
}

bool JanelaCertificado::imprime()
{
    // Cleared here as well as in imprimeEscolhida(), because a refusal below returns before that
    // call and ultimoResultado() would still give the previous job.
    resultado_ = {};
    bool ok = false;
    const int romaneio = edRomaneio->text().toInt(&ok);
    if (!ok) return recusa(QStringLiteral("Informe o número do romaneio."), edRomaneio);
    // An empty document number is not refused: toInt() yields 0 for it and 0 is passed on.
    const int documento = edDocumento->text().toInt();
    // Dates and times are read as typed; an empty edit means none.
    const QString dataTexto = edit_data_emissao->text().trimmed();
    const QDate data = QDate::fromString(dataTexto, QString::fromLatin1(kFormatoData));
    // An empty text also gives an invalid date, so the emptiness test separates "no date" from a
    // mistyped one such as "31/02/2024", which is refused.
    if (!dataTexto.isEmpty() && !data.isValid()) return recusa(QStringLiteral("Data Emissão inválida: %1").arg(dataTexto), edit_data_emissao);
    const QString horaTexto = AdrockDateTimeEdit3->text().trimmed();
    const QTime hora = QTime::fromString(horaTexto, QString::fromLatin1(kFormatoHora));
    if (!horaTexto.isEmpty() && !hora.isValid()) return recusa(QStringLiteral("Hora Lacre inválida: %1").arg(horaTexto), AdrockDateTimeEdit3);
    // Stored once both values have passed, so a bad time does not leave a new date in tela_. An
    // empty edit stores a null value over any earlier one.
    tela_.setDataEmissao(data);
    tela_.setHoraLacre(hora);
    // The page count is asked for after the export's result is in resultado_, so segundoJob
    // already tells which of the two jobs was printed.
    return imprimeEscolhida([&](ExportacaoImpressao exportacao) { return imprimeCertificado(tela_, exportacao, romaneio, documento); },
                            [this] { return (resultado_.segundoJob ? tela_.job2() : tela_.job1()).pageCount(); });
}

} // namespace host
