/*
 * Drives the stock query screen around one search routine, B_LocalizaClick, which the first
 * display, a change of stock base and the refresh timer all end up calling. A search writes the
 * warehouse codes to an IN-list table, takes snapshots of both grids, reopens the product query
 * and then the order items that follow it, and puts the snapshots back. FormShow has to open the
 * sales parameters before it lays out the screen, because the segment and the band choices are
 * read from them. buscando_ keeps one search from starting inside another. Between searches, a key
 * released in the product grid can refresh the figures of the current row alone.
 */
#include "stockquery/U_ConsultaEstoqueVendas.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/TNumEdit.h"
#include "platform/ui/Dialogs.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"
#include "stockquery/C_PesquisaGlobal5Report.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

KW_NS_BEGIN

ui::FormVariable<TF_ConsultaEstoqueVendas> F_ConsultaEstoqueVendas;

namespace {

// The trailing number is this same colour packed with blue in the high byte: 255 * 65536 + 196 *
// 256 + 196 = 16762052.
const QColor kFundoConteudo(196, 196, 255);  // 16762052

// The product figures a refresh of one row rewrites.
const char* const kTotaisProduto[] = {"ESTOQUE_PESO",     "ESTOQUE_CAIXA",   "PEDIDO_PESO",          "PEDIDO_CAIXA",
                                      "PRODUCAO_DIA_PESO", "PRODUCAO_DIA_CAIXA", "DISPONIVEL_PESO",   "DISPONIVEL_CAIXA",
                                      "QUANTIDADE_BLOQUEADA", "PESO_BLOQUEADO", "DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO"};

// Gives one display format to several fields. A name the data set does not have is skipped, so a
// list may name columns that a query leaves out.
void setFormats(data::DataSet& ds, std::initializer_list<const char*> fields, const QString& format)
{
    for (const char* f : fields)
        if (data::Field* field = ds.findField(QString::fromLatin1(f)))
            field->setDisplayFormat(format);
}

} // namespace

TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas(QWidget* owner)
    : TF_Consult_Form5(owner, QStringLiteral("TF_ConsultaEstoqueVendas")), Ui_TF_ConsultaEstoqueVendas(this)
{
    // Several rows can be selected at once, which is why the snapshot stores a list of selected
    // rows beside the single focused one.
    grdFamiliaGrupo->tree()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The delivery date is an order's own or its emission date: a date either way.
    Q_ConsultaDetalhe->setFieldType(QStringLiteral("DATA_ENTREGA"), data::FieldType::DateTime);
    grdFamiliaGrupo->setCustomDrawCell([this](const grid::GridCell& cell, grid::GridCellStyle& style) { CorDaCelula(cell, style); });
    // A key released in the product view refreshes the focused row's figures.
    grdFamiliaGrupo->tree()->installEventFilter(this);
    // The order detail works on an order item: a product row takes it away.
    connect(grdFamiliaGrupo, &grid::GridView::entered, this, [this] { ProdutoFocado(); });
    // Counterpart of the connection above: entering the order items offers the detail button
    // again, provided there is an item to open.
    connect(grdPedidos, &grid::GridView::entered, this, [this] { ItemFocado(); });
    // The customer's name is a link to the customer's contact data.
    connect(grdPedidos->tree(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The clicked index counts the tree's columns, not the positions in columns(), so it is
        // mapped first. A negative result means there is no grid column there and must not reach
        // at().
        const int column = grdPedidos->model()->gridColumn(index.column());
        if (column >= 0 && grdPedidos->columns().at(static_cast<std::size_t>(column)).fieldName == QLatin1String("RAZAO_SOCIAL_CLIENTE"))
            DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick();
    });
    // Row changes that happen while the focus is elsewhere, such as during a search, are ignored.
    // The button then stays as ProdutoFocado left it.
    connect(grdPedidos, &grid::GridView::focusedRowChanged, this, [this] {
        if (grdPedidos->tree()->hasFocus())
            ItemFocado();
    });
}

TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() = default;

bool TF_ConsultaEstoqueVendas::eventFilter(QObject* watched, QEvent* event)
{
    // Holding an arrow key down produces auto-repeat releases; skipping them means one possible
    // database read when the key is really let go, not one for each row passed. The event still
    // goes on to the base class.
    if (watched == grdFamiliaGrupo->tree() && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        AtualizaTotaisProduto();
    return TF_Consult_Form5::eventFilter(watched, event);
}

// Index 1 is the quota base; any other index, including -1 for no choice, counts as physical
// stock.
BaseEstoque TF_ConsultaEstoqueVendas::base() const { return RG_BaseEstoque->itemIndex() == 1 ? BaseEstoque::Cota : BaseEstoque::Fisico; }

// Yields an empty string while the sales parameters are closed, so callers get a usable value
// before FormShow has opened them. "R" makes the filter code a sales region; the lookups treat any
// other value as a sales sector.
QString TF_ConsultaEstoqueVendas::segmento() const
{
    return Q_ParametroVenda->active() ? Q_ParametroVenda->fieldByName(QStringLiteral("COTA_ESTOQUE_SEGMENTAR"))->asString() : QString();
}

void TF_ConsultaEstoqueVendas::FormCreate()
{
    TF_Single_Form5::FormCreate();
    l_DescVenda->setText(QStringLiteral("< Todas >"));
    QR_CampanhaFIFO->close();
    QR_CampanhaFIFO->open();
    DBLkCB_Campanha->refreshList();
    // The cursor goes to the first campaign so that its key can be preselected on the next line.
    QR_CampanhaFIFO->first();
    DBLkCB_Campanha->setKeyValue(QR_CampanhaFIFO->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->value());
}

void TF_ConsultaEstoqueVendas::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_Funcionario->close();
    Q_Funcionario->open();
    // Opened before anything below, since segmento() and AplicaLayoutBase both read this query and
    // fall back to an empty segment and no automatic cut while it is closed.
    Q_ParametroVenda->close();
    Q_ParametroVenda->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    Q_ParametroVenda->open();

    // With fewer than two campaigns there is nothing to choose, so the panel stays hidden and the
    // preselected key applies.
    Pnl_Campanha->setVisible(QR_CampanhaFIFO->recordCount() >= 2);
    const FiltroSegmento filtro = SegmentoDaCota(segmento());
    Pnl_Regiao->setVisible(filtro.visivel);
    if (filtro.visivel)
        Lbl_Regiao->setText(filtro.rotulo);
    // Asks whether the table has any row at all, regardless of company or date. AplicaBandas uses
    // the answer, so it must be known before the layout is applied further down.
    existeCampanha_ = !data::isNull(firstValue(*libraryQuery(QStringLiteral("SELECT /*PRG #7654*/ 1 FROM KORVO_VEN.CAMPANHA_FIFO WHERE ROWNUM = 1"))));

    // A user without a staff row passes a null here, leaving the choice of base to
    // BaseDoFuncionario.
    const BaseEstoque baseUsuario = BaseDoFuncionario(Q_Funcionario->isEmpty() ? data::Variant()
                                                                              : Q_Funcionario->fieldByName(QStringLiteral("BASE_ESTOQUE_COMERCIAL"))->value());
    // Default warehouses and delivery date before the first search.
    const data::Variant padrao = Q_ParametroVenda->isEmpty() ? data::Variant() : Q_ParametroVenda->fieldByName(QStringLiteral("ALMOXARIFADO_PADRAO"))->value();
    // The clear and the fill below raise no change signal; Memo1Change is called once by hand when
    // the text is complete.
    Memo1->blockSignals(true);
    // Without a default warehouse the memo receives all warehouses of the current company, one
    // code to a line, which is the layout the picker also appends in.
    if (data::isNull(padrao)) {
        Memo1->clear();
        auto q = libraryQuery(QStringLiteral("SELECT /*PRG #7654*/ CODIGO_ALMOXARIFADO FROM KORVO_MAT.ALMOXARIFADO WHERE CODIGO_EMPRESA = :EMPRESA"));
        q->paramByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual());
        QStringList codigos;
        for (q->open(); !q->eof(); q->next())
            codigos << q->field(0)->asString();
        Memo1->setPlainText(codigos.join(QLatin1Char('\n')));
    } else {
        // Going through an integer writes the code without decimals, so 7.0 becomes "7".
        Memo1->setPlainText(QString::number(padrao.toLongLong()));
    }
    Memo1->blockSignals(false);
    Memo1Change();
    // Counts from the server's date, not the workstation's: on 10 March the field starts at 9
    // April.
    cxDataEntrega->setDate(DataHoraServidor().date().addDays(30));

    // The index is set before either branch because base() reads it, and through it AplicaBandas
    // does too. The quota branch uses the click handler, which also stores the base and searches;
    // the physical branch only arranges the controls.
    RG_BaseEstoque->setItemIndex(baseUsuario == BaseEstoque::Cota ? 1 : 0);
    if (baseUsuario == BaseEstoque::Cota)
        RG_BaseEstoqueClick();
    else
        AplicaLayoutBase(BaseEstoque::Fisico);
    B_LocalizaClick();

    auto config = libraryQuery(QStringLiteral("SELECT /*PRG #7654*/ ESTOQUE_AUTOMATICO, ESTOQUE_ON_LINE FROM KORVO.CONFIG_KORVO WHERE ROWNUM = 1"));
    config->open();
    // A missing configuration row counts as both flags being off.
    const bool automatico = !config->isEmpty() && config->field(0)->asFloat() == 1;
    const bool onLine = !config->isEmpty() && config->field(1)->asFloat() == 1;
    b_AtualizarEstoque->setVisible(automatico && base() == BaseEstoque::Fisico);
    // The on-line flag wins over the automatic one: with both at 1 the update button is hidden
    // here even though the line above has just shown it.
    if (onLine) {
        b_AtualizarEstoque->setVisible(false);
        lbl_ultimaAtualizacaoJob->setVisible(false);
        Label1->setVisible(false);
    }
    // The product grid gets the form's height less 365, but at least 120: a height of 768 gives
    // 403, while 480 would give 115 and is raised to 120. It is worked out when the form is shown,
    // not on later resizing.
    grdFamiliaGrupo->setFixedHeight(std::max(120, height() - 365));
}

// Shows or hides what belongs to one stock base. The parameter decides most controls, but the
// product bands come from base(), so the radio group must already hold the same value when this is
// called.
void TF_ConsultaEstoqueVendas::AplicaLayoutBase(BaseEstoque baseEscolhida)
{
    const bool fisico = baseEscolhida == BaseEstoque::Fisico;
    AplicaBandas();
    // The active and empty checks come first so that the field is not read without a parameter
    // row; in that case the automatic cut counts as off.
    const bool corte = Q_ParametroVenda->active() && !Q_ParametroVenda->isEmpty() &&
                       Q_ParametroVenda->fieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO"))->asFloat() == 1;
    grdPedidos->setBandVisible(3, fisico && corte);
    B_Imprimir->setVisible(fisico);
    ToolButton3->setVisible(fisico);
    Imprimir1->setVisible(fisico);
    PnlDataEntrega->setVisible(fisico);
    grdPedidos->setColumnVisible(QStringLiteral("USUARIO_DIGITACAO"), !fisico);
    if (fisico)
        Pn_Filtro->setVisible(false);
    else if (Pnl_Campanha->isVisibleTo(this) || Pnl_Regiao->isVisibleTo(this))
        Pn_Filtro->setVisible(true);
}

// The position in the returned vector is the band's index in the product grid, so the order of the
// rule's result and the order of the bands have to stay the same. Bands past the end of the vector
// keep their visibility.
void TF_ConsultaEstoqueVendas::AplicaBandas()
{
    const std::vector<bool> bandas = BandasProduto(base(), ckbProducao_Disponivel->isChecked(), existeCampanha_);
    for (std::size_t b = 0; b < bandas.size(); ++b)
        grdFamiliaGrupo->setBandVisible(static_cast<int>(b), bandas[b]);
}

// Applies the chosen base, remembers it for the user's next visit and searches again, because both
// queries take the base as a parameter.
void TF_ConsultaEstoqueVendas::RG_BaseEstoqueClick()
{
    AplicaLayoutBase(base());
    auto grava = libraryQuery(QStringLiteral("UPDATE /*PRG #7654*/ KORVO_RH.FUNCIONARIO SET BASE_ESTOQUE_COMERCIAL = :BASE WHERE USERNAME = :USUARIO"));
    grava->paramByName(QStringLiteral("BASE")).setAsString(CodigoBase(base()));
    grava->paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    grava->execSQL();
    B_LocalizaClick();
}

// Replaces the codes stored under the given key. A blank memo leaves a single 0 there; otherwise a
// code goes in once and only if the warehouse table knows it. With 5, 5 and 999 in the memo and no
// warehouse 999, just 5 is stored.
void TF_ConsultaEstoqueVendas::MontaClausulaAlmoxarifados(int chave)
{
    LimpaClausulaIn(chave);
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        InsereClausulaIn(chave, data::Variant(0.0));
        return;
    }
    for (const double codigo : CodigosAlmoxarifado(Memo1->toPlainText())) {
        // This looks in the list being built, so a code repeated in the memo is found from its
        // first insertion and passed over.
        if (!data::isNull(BuscaValorCampo(QStringLiteral("KORVO.CLAUSULA_IN"), QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), codigo,
                                          QStringLiteral("chave = %1").arg(chave))))
            continue;
        // The lookup is by code alone; no company condition is passed.
        if (!data::isNull(BuscaValorCampo(QStringLiteral("KORVO_MAT.ALMOXARIFADO"), QStringLiteral("CODIGO_ALMOXARIFADO"),
                                          QStringLiteral("CODIGO_ALMOXARIFADO"), codigo)))
            InsereClausulaIn(chave, data::Variant(codigo));
    }
}

// Old snapshots are dropped first, so afterwards a null pointer means that grid had nothing worth
// keeping. With sempre set, a snapshot is taken even of a closed or empty query.
void TF_ConsultaEstoqueVendas::SalvaLayouts(bool sempre)
{
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    if (sempre || (Q_Consulta->active() && !Q_Consulta->isEmpty()))
        LayoutConsulta = std::make_unique<TcxGridStatus>(*grdFamiliaGrupo, QString::fromLatin1(kChaveProduto));
    if (sempre || (Q_ConsultaDetalhe->active() && !Q_ConsultaDetalhe->isEmpty()))
        LayoutDetalhe = std::make_unique<TcxGridStatus>(*grdPedidos, QString::fromLatin1(kChaveDetalhe));
}

// The product grid comes first because its focused row decides which order items the lower grid
// lists; restoring the items earlier would look for them under another product.
void TF_ConsultaEstoqueVendas::RestauraLayouts()
{
    if (LayoutConsulta)
        LayoutConsulta->Restore(*grdFamiliaGrupo);
    if (LayoutDetalhe)
        LayoutDetalhe->Restore(*grdPedidos);
}

void TF_ConsultaEstoqueVendas::B_LocalizaClick()
{
    // A second call while a search is running returns at once. The scope guard below clears the
    // flag on an exception too, otherwise one failed query would block later searches and the
    // timer.
    if (buscando_)
        return;
    buscando_ = true;
    const auto fim = qScopeGuard([this] { buscando_ = false; });
    TF_Consult_Form5::B_LocalizaClick();
    // Key 1 belongs to the search. The warehouse picker uses 3 and the printed report 99, so none
    // of them overwrites another's list.
    MontaClausulaAlmoxarifados(1);

    // Base, campaign and date are read once here so that the product query and the order items are
    // opened with the same values. A campaign box without a key gives 0, and an invalid date is
    // passed as null.
    const QString codigoBase = CodigoBase(base());
    const double campanha = DBLkCB_Campanha->keyValue().toDouble();
    const QDate entrega = cxDataEntrega->date();
    const data::Variant dataEntrega = entrega.isValid() ? data::Variant(entrega) : data::Variant();
    // The order items follow the product rows only once these are read: else they would be read
    // again for every row the product query passes.
    Q_ConsultaDetalhe->setMasterSource(nullptr);
    {
        // The link comes back even if opening the product query throws; without it the order items
        // would stop following the focused product.
        const auto religa = qScopeGuard([this] { Q_ConsultaDetalhe->setMasterSource(DS_Consulta); });
        // Must run before the close below, since the snapshot reads its keys from the rows still
        // on display.
        SalvaLayouts(false);
        Q_Consulta->close();
        Q_Consulta->paramByName(QStringLiteral("data_entrega")).setValue(dataEntrega);
        Q_Consulta->paramByName(QStringLiteral("base_estoque_comercial")).setAsString(codigoBase);
        Q_Consulta->paramByName(QStringLiteral("id_campanha_fifo")).setAsFloat(campanha);
        // The single number typed by the user is split into a region and a sector value according
        // to the segment, and both parameters are set either way.
        const FiltroSegmento filtro = SegmentoDaCota(segmento(), NumEdit1->value());
        Q_Consulta->paramByName(QStringLiteral("sequencial_regiao_venda")).setAsFloat(filtro.regiao);
        Q_Consulta->paramByName(QStringLiteral("sequencial_setor_venda")).setAsFloat(filtro.setor);
        Q_Consulta->open();
    }
    // Reopened after the link is back, so the items are read for the product that is current now.
    Q_ConsultaDetalhe->close();
    Q_ConsultaDetalhe->paramByName(QStringLiteral("data_entrega")).setValue(dataEntrega);
    Q_ConsultaDetalhe->paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(0);
    Q_ConsultaDetalhe->paramByName(QStringLiteral("base_estoque_comercial")).setAsString(codigoBase);
    Q_ConsultaDetalhe->paramByName(QStringLiteral("id_campanha_fifo")).setAsFloat(campanha);
    Q_ConsultaDetalhe->open();

    // Noted before the snapshots are released below, as the scroll decision at the end still needs
    // it.
    const bool restaurado = LayoutConsulta != nullptr;
    RestauraLayouts();
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    // Runs after the restore, so a search ends with the groups open whatever the snapshot
    // recorded.
    grdFamiliaGrupo->expandAll();
    // A first search shows the list from its first group.
    if (!restaurado)
        grdFamiliaGrupo->tree()->scrollToTop();
}

void TF_ConsultaEstoqueVendas::Memo1KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F3) {
        // The key is passed by reference; setting it to 0 marks F3 as used up.
        key = 0;
        b_AlmoxarifadoClick();
    }
}

// Clears the warehouse label once the memo holds a real entry; an empty memo or a lone 0 leaves
// the label as it is.
void TF_ConsultaEstoqueVendas::Memo1Change()
{
    const QString texto = Memo1->toPlainText();
    if (!texto.isEmpty() && texto.trimmed() != QLatin1String("0"))
        LbAlmoxarifado->clear();
}

void TF_ConsultaEstoqueVendas::b_AlmoxarifadoClick()
{
    // The codes already in the memo go under key 3, and the query's NOT IN leaves them out of the
    // list offered. With no codes stored, the condition excludes nothing.
    LimpaClausulaIn(3);
    for (const double codigo : CodigosAlmoxarifado(Memo1->toPlainText()))
        InsereClausulaIn(3, data::Variant(codigo));
    TF_PesquisaGlobal5Report* pesquisa = F_PesquisaGlobal5Report;
    if (!pesquisa)
        return;
    pesquisa->parametrosPesquisa.Sql = QStringLiteral(
                                           "SELECT /*PRG #7654*/ 0 sel, CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO"
                                           " FROM KORVO_MAT.ALMOXARIFADO"
                                           " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVO.EMPRESAS_PERMITIDAS)"
                                           " AND CODIGO_EMPRESA = %1"
                                           " AND CODIGO_ALMOXARIFADO NOT IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 3)"
                                           " ORDER BY \"Código\"")
                                           .arg(EmpresaAtual());
    pesquisa->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> escolhidos = pesquisa->Open();
    // No value means the user gave up the choice, and the memo keeps its text.
    if (!escolhidos)
        return;
    // A blank memo or a lone 0 is replaced, while real codes are added to: choosing 12 and 15
    // turns "0" into 12, 15 and "10" into 10, 12, 15.
    const QString atual = Memo1->toPlainText().trimmed();
    if (atual.isEmpty() || atual == QLatin1String("0"))
        Memo1->clear();
    for (const QString& codigo : *escolhidos)
        Memo1->appendPlainText(codigo);
}

// Lets the user pick a region or a sector, depending on the segment. The UNION adds a row with
// code 0 for all of them, the same 0 that NumEdit1Exit shows as "< Todas >".
void TF_ConsultaEstoqueVendas::SpeedButton1Click()
{
    focusControl(NumEdit1);
    const bool regiao = segmento() == QLatin1String("R");
    const QString sql = regiao ? QStringLiteral("SELECT /*PRG# 7654*/ 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION "
                                                "SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA, NOME FROM KORVO_FIN.REGIAO_VENDA")
                               : QStringLiteral("SELECT /*PRG# 7654*/ 0 \"Código\", '< TODAS >' \"Fantasia\" FROM DUAL UNION "
                                                "SELECT SEQUENCIAL_SETOR_VENDA, NOME FROM KORVO_FIN.SETOR_VENDA");
    if (!F_PesquisaGlobal5)
        return;
    const data::Variant valor = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
    if (data::isNull(valor))
        return;
    NumEdit1->setValue(valor.toDouble());
    // Called directly because setting the value does not move the focus away, and the name beside
    // the field has to match the new code.
    NumEdit1Exit();
}

// Turns the typed code into a name. Zero needs no lookup; an unknown code gives a message, an
// empty name and the focus back in the field.
void TF_ConsultaEstoqueVendas::NumEdit1Exit()
{
    const double codigo = NumEdit1->value();
    if (codigo == 0) {
        l_DescVenda->setText(QStringLiteral("< Todas >"));
        return;
    }
    const bool regiao = segmento() == QLatin1String("R");
    const data::Variant nome = regiao ? BuscaValorCampo(QStringLiteral("KORVO_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                                        QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), codigo)
                                      : BuscaValorCampo(QStringLiteral("KORVO_FIN.SETOR_VENDA"), QStringLiteral("NOME"),
                                                        QStringLiteral("SEQUENCIAL_SETOR_VENDA"), codigo);
    if (!data::isNull(nome)) {
        l_DescVenda->setText(nome.toString());
        return;
    }
    ui::showMessage(regiao ? QStringLiteral("Região de Venda Inválida !") : QStringLiteral("Setor de Venda Inválido !"), ui::MsgIcon::Information);
    l_DescVenda->clear();
    focusControl(NumEdit1);
}

// Fills the parameters from the screen just before the query opens, so closing and reopening it is
// enough to make it follow a changed delivery date.
void TF_ConsultaEstoqueVendas::QR_CampanhaFIFOBeforeOpen()
{
    QR_CampanhaFIFO->paramByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
    const QDate entrega = cxDataEntrega->date();
    QR_CampanhaFIFO->paramByName(QStringLiteral("DATA_ENTREGA")).setValue(entrega.isValid() ? data::Variant(entrega) : data::Variant());
}

// The campaign list depends on the delivery date and is read again when the user leaves that
// field, unless the filter panel is hidden. The chosen key is kept aside because the reload would
// otherwise lose it.
void TF_ConsultaEstoqueVendas::cxDataEntregaExit()
{
    if (!Pn_Filtro->isVisibleTo(this))
        return;
    const QVariant chave = DBLkCB_Campanha->keyValue();
    QR_CampanhaFIFO->close();
    QR_CampanhaFIFO->open();
    DBLkCB_Campanha->refreshList();
    DBLkCB_Campanha->setKeyValue(chave);
}

void TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick() { AplicaBandas(); }

// Colours product cells by field and value. A cell the rule classes as Conteudo returns early and
// keeps both its text colour and its background; the other classes get a text colour and the
// shaded background.
void TF_ConsultaEstoqueVendas::CorDaCelula(const grid::GridCell& cell, grid::GridCellStyle& style) const
{
    if (!cell.column || cell.detail)
        return;
    switch (EstiloCelulaProduto(cell.column->fieldName, cell.record.value(cell.column->fieldName))) {
    case EstiloCelula::Conteudo:
        return;
    case EstiloCelula::Vermelho:
        style.textColor = Qt::red;
        break;
    case EstiloCelula::Preto:
        style.textColor = Qt::black;
        break;
    case EstiloCelula::Branco:
        style.textColor = Qt::white;
        break;
    }
    // Selected cells keep their own background so that the selection stays visible.
    if (!cell.selected)
        style.background = kFundoConteudo;
}

// Starts or stops the timer and says so in the label. The interval is not set here, so the "1
// minuto" in the text has to be kept in step with the timer's setting.
void TF_ConsultaEstoqueVendas::B_LigaTimerClick()
{
    const bool ligado = B_LigaTimer->isChecked();
    if (ligado)
        TimerAtualiacaoAuto->start();
    else
        TimerAtualiacaoAuto->stop();
    lblAtualizacaoAutomatica->setText(ligado ? QStringLiteral("Ativada de 1 em 1 minuto") : QStringLiteral("Desativada"));
    QPalette p = lblAtualizacaoAutomatica->palette();
    p.setColor(QPalette::WindowText, ligado ? QColor(Qt::darkGreen) : QColor(Qt::red));
    lblAtualizacaoAutomatica->setPalette(p);
}

void TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer()
{
    // While the order screen opened from here is up, the search waits for the next tick.
    if (detalheAberto_ || buscando_)
        return;
    // An automatic refresh repeats a search that found something. After an empty result the ticks
    // do nothing until a search started another way brings rows.
    if (Q_Consulta->active() && Q_Consulta->recordCount() > 0)
        B_LocalizaClick();
}

// Reads the last run from the database's job table. If several jobs match, the lowest job number
// counts. Errors are logged and give an empty text, because this runs after each opening of the
// product query and a user without access to that table must still be able to search.
QString TF_ConsultaEstoqueVendas::DataUltimaAtualizacaoEstoque()
{
    try {
        auto q = libraryQuery(QStringLiteral("SELECT /*PRG #7654*/ LAST_DATE FROM SYS.DBA_JOBS"
                                             " WHERE UPPER(WHAT) LIKE '%KORVO_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO%'"
                                             " ORDER BY JOB"));
        q->open();
        if (q->isEmpty() || q->field(0)->isNull())
            return {};
        return q->field(0)->asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    } catch (const std::exception& e) {
        qWarning("Data da atualização do estoque: %s", e.what());
        return {};
    }
}

void TF_ConsultaEstoqueVendas::b_AtualizarEstoqueClick()
{
    if (ui::messageBox(QStringLiteral("Deseja executar o processo de atualização do estoque?"), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo) !=
        ui::mrYes)
        return;
    const QString titulo = QStringLiteral(".:: Advertência ::.");
    try {
        Q_AtualizaEstoque->execSQL();
        ui::showMessage(QStringLiteral("Procedimento de atualização do Estoque concluído."), ui::MsgIcon::Information, titulo);
    } catch (const std::exception& e) {
        ui::showMessage(QStringLiteral("Ocorreu algum erro na atualização do Estoque.") + QLatin1Char('\n') + QString::fromUtf8(e.what()),
                        ui::MsgIcon::Error, titulo);
    }
    // Refreshed after success and failure alike, so the label shows what the job table says and
    // not what the procedure was expected to do.
    lbl_ultimaAtualizacaoJob->setText(DataUltimaAtualizacaoEstoque());
}

// Weights get three decimals, boxes none and the average price two, with a thousands separator: a
// weight of 1234.5 shows three decimals, a box count of 1234 shows none.
void TF_ConsultaEstoqueVendas::Q_ConsultaAfterOpen()
{
    setFormats(*Q_Consulta,
               {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO", "PRODUCAO_DIA_PESO", "DISPONIVEL_PESO_PRODUCAO", "PESO_BLOQUEADO", "COTA_PESO",
                "COTA_PESO_VENDA", "COTA_PESO_DISPONIVEL"},
               QStringLiteral(",0.000"));
    setFormats(*Q_Consulta,
               {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA", "PRODUCAO_DIA_CAIXA", "DISPONIVEL_CAIXA_PRODUCAO", "COTA_CAIXA",
                "COTA_CAIXA_VENDA", "COTA_CAIXA_DISPONIVEL"},
               QStringLiteral(",0"));
    setFormats(*Q_Consulta, {"PRECO_MEDIO"}, QStringLiteral(",0.00"));
    lbl_ultimaAtualizacaoJob->setText(DataUltimaAtualizacaoEstoque());
}

void TF_ConsultaEstoqueVendas::Q_ConsultaDetalheAfterOpen()
{
    setFormats(*Q_ConsultaDetalhe, {"QUANTIDADE_PEDIDO_CAIXA", "QUANTIDADE_EXPEDIDO_CAIXA"}, QStringLiteral(",0"));
    setFormats(*Q_ConsultaDetalhe, {"QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_EXPEDIDO_PESO"}, QStringLiteral(",0.000"));
    setFormats(*Q_ConsultaDetalhe, {"VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "VALOR_TOTAL"}, QStringLiteral(",0.00"));
}

void TF_ConsultaEstoqueVendas::Q_ConsultaRelAfterOpen()
{
    setFormats(*Q_ConsultaRel, {"ESTOQUE_PESO", "PEDIDO_PESO", "DISPONIVEL_PESO"}, QStringLiteral(",0.000"));
    setFormats(*Q_ConsultaRel, {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA"}, QStringLiteral(",0"));
    lbl_ultimaAtualizacaoJob->setText(DataUltimaAtualizacaoEstoque());
}

void TF_ConsultaEstoqueVendas::ProdutoFocado() { B_DetalhePedido->setEnabled(false); }

void TF_ConsultaEstoqueVendas::ItemFocado()
{
    // Focus can reach the order grid while it has no rows, so the button also depends on there
    // being an item.
    B_DetalhePedido->setEnabled(Q_ConsultaDetalhe->active() && !Q_ConsultaDetalhe->isEmpty());
}

// The focused product row takes the figures of its material at its own company when the order
// items no longer add up to what it shows; the change stays in the query's local cache.
void TF_ConsultaEstoqueVendas::AtualizaTotaisProduto()
{
    // Both queries need a current row, since the comparison below reads one from each.
    if (!Q_ConsultaDetalhe->active() || Q_ConsultaDetalhe->isEmpty() || !Q_Consulta->active() || Q_Consulta->isEmpty())
        return;
    const auto valor = [](data::DataSet& ds, const char* campo) { return ds.fieldByName(QString::fromLatin1(campo))->value(); };
    // Boxes and weight must both agree for the database read to be skipped. If the items total 130
    // boxes and the row shows 120, the row is read again even when the weights match.
    if (MesmoValor(valor(*Q_ConsultaDetalhe, "QUANTIDADE_PEDIDO_CAIXA_TOTAL"), valor(*Q_Consulta, "PEDIDO_CAIXA")) &&
        MesmoValor(valor(*Q_ConsultaDetalhe, "QUANTIDADE_PEDIDO_PESO_TOTAL"), valor(*Q_Consulta, "PEDIDO_PESO")))
        return;
    // Closes the helper query on success and on failure, so the next refresh starts from a closed
    // one.
    const auto fecha = qScopeGuard([this] { Q_AtualizaGrid->close(); });
    try {
        Q_AtualizaGrid->close();
        const QDate entrega = cxDataEntrega->date();
        Q_AtualizaGrid->paramByName(QStringLiteral("data_entrega")).setValue(entrega.isValid() ? data::Variant(entrega) : data::Variant());
        Q_AtualizaGrid->paramByName(QStringLiteral("codigo_material")).setValue(valor(*Q_Consulta, "CODIGO_MATERIAL"));
        // Taken from the row and not from the current company, because the list can hold the same
        // product for several companies.
        Q_AtualizaGrid->paramByName(QStringLiteral("codigo_empresa")).setValue(valor(*Q_Consulta, "CODIGO_EMPRESA"));
        Q_AtualizaGrid->open();
        // The figures are written as one edit: if an assignment fails, the handler cancels it and
        // the row does not end up with a mix of old and new values.
        Q_Consulta->edit();
        for (const char* campo : kTotaisProduto)
            Q_Consulta->fieldByName(QString::fromLatin1(campo))->setValue(valor(*Q_AtualizaGrid, campo));
        Q_Consulta->post();
    } catch (const std::exception& e) {
        // The row keeps what it showed; the reason goes to the log.
        if (Q_Consulta->isEditing())
            Q_Consulta->cancel();
        qWarning("Atualização da linha do produto: %s", e.what());
    }
}

void TF_ConsultaEstoqueVendas::FormClose(QObject*, int&)
{
    // Stopped before the queries are closed, so no tick starts a search on a screen that is going
    // away.
    TimerAtualiacaoAuto->stop();
    Q_Consulta->close();
    Q_ConsultaDetalhe->close();
}

// Stops the timer again for a form destroyed without having been closed, and frees the snapshots
// before the base class does its own clearing up.
void TF_ConsultaEstoqueVendas::FormDestroy()
{
    TimerAtualiacaoAuto->stop();
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    TF_Single_Form5::FormDestroy();
}

KW_NS_END
