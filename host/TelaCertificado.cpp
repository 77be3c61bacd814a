/*
 * Supplies the data and print jobs of an inspection certificate and runs an export function on
 * them. preparaTrabalho() loads all that depends on the load list: the IN-list, the queries, the
 * totals and the two opened jobs. imprimeCertificado() calls it first, then runs the export in a
 * transaction and takes the printed text from one of the jobs. The screen object keeps edits,
 * check boxes, queries and fields between jobs, so whatever belongs to a single job has to be
 * reset in preparaTrabalho().
 */
#include "host/TelaCertificado.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace host {

using hostapi::Caixa;
using hostapi::Consulta;
using hostapi::Edicao;

namespace {

// The report rows: one per order and product of the shipped invoices of the orders in IN-list
// key 0, with the load list's, the company's and the customer's data.
const char* const kRelatorio =
    "SELECT /*PRG# 247*/ P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.DESCRICAO_CERTIFICADO DESCRICAO,\n"
    "       SUM(I.PESO) PESO, SUM(I.QUANTIDADE) QUANTIDADE, PR.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
    "       SUM(I.QUANTIDADE) NUMERO_VOLUMES, PR.ESPECIE_VOLUME EMBALAGEM,\n"
    "       C.RAZAO_SOCIAL CONSIGNATARIO, C.CIDADE || ' - ' || C.UF DESTINO,\n"
    "       CASE WHEN MIN(N.NOTA_SAIDA) = MAX(N.NOTA_SAIDA) THEN TO_CHAR(MIN(N.NOTA_SAIDA))\n"
    "            ELSE TO_CHAR(MIN(N.NOTA_SAIDA)) || ' a ' || TO_CHAR(MAX(N.NOTA_SAIDA)) END NOTAS,\n"
    "       E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE,\n"
    "       MIN(N.MARCA) MARCA, E.ESTABELECIMENTO_ORIGEM, PR.SIF, E.SIF SIF_EMPRESA,\n"
    "       CASE WHEN R.PLACA_CARRETA IS NULL THEN R.PLACA_VEICULO ELSE R.PLACA_VEICULO || ' / ' || R.PLACA_CARRETA END PLACAS,\n"
    "       R.PLACA_VEICULO, R.CODIGO_VEICULO MEIO_TRANSPORTE, R.NUMERO_LACRE, MIN(N.DATA_EMISSAO) DATA_EMISSAO,\n"
    "       P.OBSERVACAO_CERTIFICADO, E.CIDADE || ' - ' || E.UF CIDADE, E.CODIGO_EMPRESA, E.NOME_EMPRESA NOME_FANTASIA,\n"
    "       (SELECT 'PROD: ' || TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' VAL: ' || TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY')\n"
    "          FROM KORVO_VEN.ITEM_PEDIDO IP, KORVO_VEN.ITEM_PEDIDO_LOTE IPL, KORVO_PCP.LOTE_ENTRADA LE\n"
    "         WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "           AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"
    "           AND LE.DATA_PRODUCAO IS NOT NULL) producao_validade_produto,\n"
    "       R.HORA_LACRE\n"
    "  FROM KORVO_MAT.NOTA_SAIDA N, KORVO_VEN.ITEM_SAIDA_PRODUTO I, KORVO_VEN.PRODUTO PR, KORVO_VEN.PEDIDO P,\n"
    "       KORVO_FIN.CLIENTE C, KORVO_FIS.EMPRESA E, KORVO_VEN.ROMANEIO R\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "   AND N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " GROUP BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.DESCRICAO_CERTIFICADO, PR.ESPECIE_VOLUME, C.RAZAO_SOCIAL, C.CIDADE, C.UF,\n"
    "          E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.ESTABELECIMENTO_ORIGEM, PR.SIF, E.SIF, R.PLACA_VEICULO, R.PLACA_CARRETA,\n"
    "          R.CODIGO_VEICULO, R.NUMERO_LACRE, P.OBSERVACAO_CERTIFICADO, E.CODIGO_EMPRESA, E.NOME_EMPRESA, R.HORA_LACRE\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO";

// The company of the load list itself, whereas kRelatorio takes the company of each order.
// NOME_EMPRESA is filled from RAZAO_SOCIAL here; the column E.NOME_EMPRESA appears in kRelatorio
// as NOME_FANTASIA.
const char* const kEmpresa =
    "SELECT /*PRG# 247*/ E.CODIGO_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE, E.RAZAO_SOCIAL NOME_EMPRESA\n"
    "  FROM KORVO_FIS.EMPRESA E, KORVO_VEN.ROMANEIO R\n"
    " WHERE E.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO";

// The sort order matters beyond this query: preparaTrabalho() copies the orders in this sequence
// into the list that serves as the default selection.
const char* const kPedidos =
    "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM KORVO_VEN.PEDIDO\n"
    " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO";

// The parameters are found through the load list's company, not through the orders' companies.
const char* const kImprimeDados =
    "SELECT PA.IMPRIME_DADOS_CERTIFICADO, PA.CODIGO_EMPRESA, PA.SOMA_FRETE_NOTA FROM KORVO_VEN.PARAMETROS PA, KORVO_VEN.ROMANEIO R\n"
    " WHERE PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO";

// Inspection numbers of the establishments that produced the batches of the job's orders, and of
// the order's company for items without batches.
const char* const kSif =
    "SELECT /*PRG# 247*/ TO_CHAR(LE.CODIGO_SIF) SIF\n"
    "  FROM KORVO_VEN.ITEM_PEDIDO IP, KORVO_VEN.ITEM_PEDIDO_LOTE IPL, KORVO_PCP.LOTE_ENTRADA LE\n"
    " WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"
    "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "UNION\n"
    "SELECT TO_CHAR(E.SIF)\n"
    "  FROM KORVO_VEN.PEDIDO P, KORVO_FIS.EMPRESA E, KORVO_VEN.ITEM_PEDIDO IP\n"
    " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVO_VEN.ITEM_PEDIDO_LOTE IPL WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)\n"
    " ORDER BY 1";

} // namespace

// Only creates the queries; they are opened in preparaTrabalho(), once the load list is known. The
// position in consultas_ is the value of the Consulta enum, which Q() relies on.
TelaCertificado::TelaCertificado(const KwSessionHandle* sessionHandle) : database_(bancoDoHost(sessionHandle))
{
    consultas_[static_cast<int>(Consulta::Q_Relatorio)] = std::make_unique<ConsultaHost>(kRelatorio);
    consultas_[static_cast<int>(Consulta::Q_Empresa)] = std::make_unique<ConsultaHost>(kEmpresa);
    consultas_[static_cast<int>(Consulta::Q_Pedidos)] = std::make_unique<ConsultaHost>(kPedidos);
    consultas_[static_cast<int>(Consulta::Q_Verifica_Imprime_Dados)] = std::make_unique<ConsultaHost>(kImprimeDados);
    consultas_[static_cast<int>(Consulta::Q_SIF)] = std::make_unique<ConsultaHost>(kSif);
    // Design values of the edits.
    textos_[Edicao::edSerie] = QStringLiteral("0");
    textos_[Edicao::edGrau1] = QStringLiteral("0");
    textos_[Edicao::edGrau2] = QStringLiteral("GRAUS");
    // Check boxes not named here have no entry and count as unchecked.
    caixas_[Caixa::CheckBox1] = true;
    job1_.Titulo = QStringLiteral("Certificado de Inspeção");
    job2_.Titulo = job1_.Titulo;
    restauraConfiguracaoImpressao();
}

TelaCertificado::~TelaCertificado()
{
    // The queries go before the handle is unbound. Left to the members' own destruction, they
    // would be released only after this body, when the database no longer has its handle.
    for (auto& c : consultas_) c.reset();
    database_->unbindHandle();
}

// Runs at construction, before each job and after printing, so settings an export changes on the
// jobs do not carry over to the next one.
void TelaCertificado::restauraConfiguracaoImpressao()
{
    configuraRDprint1(job1_);
    configuraRDprint2(job2_);
}

// Makes the object ready for one load list. The order counts: the IN-list is filled first because
// the report and SIF queries read it, and the totals need the report query open.
void TelaCertificado::preparaTrabalho(int romaneio, int numeroDocumento)
{
    kw::data::Query inList;
    // Key 0 is used again for each job, so the orders of the one before must go first or they
    // would show up in this report. For a load list with orders 501 and 502 the table then holds
    // (0, 501) and (0, 502).
    noBancoDoHost(inList, QStringLiteral("DELETE FROM KORVO.CLAUSULA_IN WHERE CHAVE = 0"));
    inList.execSQL();
    inList.sql().setText(QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_PEDIDO FROM KORVO_VEN.PEDIDO "
                                        "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    inList.paramByName(QStringLiteral("ROMANEIO")).setAsInteger(romaneio);
    inList.execSQL();

    // The report gets the host's own text again: a printer may have left its own on it.
    consultas_[static_cast<int>(Consulta::Q_Relatorio)]->SetSQL(QString::fromUtf8(kRelatorio));
    // Closed before the parameter changes and opened again after it, so that no rows of an earlier
    // load list remain. The loop goes through all slots, so a new Consulta value needs its query
    // in the constructor.
    for (auto& c : consultas_) {
        c->Close();
        c->setParametro(QStringLiteral("ROMANEIO"), romaneio);
        c->Open();
    }
    int pedidos = 0;
    pedidosDoRomaneio_.clear();
    for (ConsultaHost& q = *consultas_[static_cast<int>(Consulta::Q_Pedidos)]; !q.Eof(); q.Next()) {
        ++pedidos;
        pedidosDoRomaneio_ << q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).toInt();
    }
    // Counting has moved the query to its end; the export must find it at the first order again.
    consultas_[static_cast<int>(Consulta::Q_Pedidos)]->First();
    campos_.QuantidadePedidos = pedidos;
    // The document's totals, which the compact forms' shared blocks print unless the billing
    // method keeps running totals.
    campos_.TotalQuantidade = campos_.TotalPeso = 0;
    ConsultaHost& relatorio = *consultas_[static_cast<int>(Consulta::Q_Relatorio)];
    // The report has one row per order and product, so the sums cover all orders of the load list:
    // rows with quantities 10 and 5 give 15. Without rows both totals stay 0.
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
        campos_.TotalQuantidade += relatorio.FieldByName(QStringLiteral("QUANTIDADE")).toDouble();
        campos_.TotalPeso += relatorio.FieldByName(QStringLiteral("PESO")).toDouble();
    }
    // Back to the first row, as the sum has used up the query the export is going to read.
    relatorio.First();
    campos_.NumeroDocumento = numeroDocumento;
    // These fields carry values along while a certificate is printed; cleared here, they do not
    // bring the previous job's consignee or destination into this one.
    campos_.DiversosCalculado = false;
    campos_.Diversos = false;
    campos_.ConsignatarioAnterior.clear();
    campos_.DestinoAnterior.clear();
    restauraConfiguracaoImpressao();
    job1_.Abrir();
    job2_.Abrir();
}

// An edit without an entry reads as empty text.
QString TelaCertificado::Texto(Edicao edicao) const
{
    const auto it = textos_.find(edicao);
    return it == textos_.end() ? QString() : it->second;
}

// Without a selection all orders of the load list count as selected. A selection that is set but
// empty is returned as it is and means no orders.
QList<int> TelaCertificado::DBGrid2PedidosSelecionados() const
{
    return selecao_ ? *selecao_ : pedidosDoRomaneio_;
}

bool TelaCertificado::Marcada(Caixa caixa) const
{
    const auto it = caixas_.find(caixa);
    return it != caixas_.end() && it->second;
}

// at() throws for a value beyond the stored queries instead of reading past them.
hostapi::ConsultaTela& TelaCertificado::Q(Consulta consulta)
{
    return *consultas_.at(static_cast<std::size_t>(consulta));
}

// Prints one certificate and returns its text. A silent abort is no error for the caller: it gets
// a result in which impresso was not set here. Other exceptions are passed on after the rollback.
ResultadoImpressao imprimeCertificado(TelaCertificado& tela, ExportacaoImpressao exportacao, int romaneio, int numeroDocumento)
{
    hostapi::TF_CertificadoInspecao* F_CertificadoInspecao = &tela;
    kw::data::Database& database = kw::data::Database::named(QString::fromLatin1(kBancoCertificado));
    // Runs before the transaction starts, so an error in here goes straight to the caller with
    // nothing to roll back.
    tela.preparaTrabalho(romaneio, numeroDocumento);
    // The job and the batches it stamps stand or fall together: the stamping is committed once the
    // job is printed.
    database.startTransaction();
    // Declared outside the try block because it is also returned after a silent abort.
    ResultadoImpressao resultado;
    try {
        exportacao(&F_CertificadoInspecao);
        tela.job1().Fechar();
        tela.job2().Fechar();
        resultado.impresso = true;
        // The second job counts only if the first has recorded no calls and the second has. If
        // both have, or neither, the text comes from the first.
        resultado.segundoJob = tela.job1().calls().empty() && !tela.job2().calls().empty();
        resultado.texto = (resultado.segundoJob ? tela.job2() : tela.job1()).renderText();
        // Comes after the text is rendered, so an error while closing or rendering still leads to
        // the rollback below and leaves no batches stamped for a job that was not delivered.
        database.commit();
    } catch (const hostapi::AbortSilencioso&) {
        database.rollback();
    } catch (...) {
        database.rollback();
        // The throw skips the restore at the end of the function, so it is done here as well.
        tela.restauraConfiguracaoImpressao();
        throw;
    }
    tela.restauraConfiguracaoImpressao();
    return resultado;
}

} // namespace host
