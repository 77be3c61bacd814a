/*
 * Looks up a postal code at an outside service, keeps the answer in Dados and adds the city and
 * CEP rows that are missing. Consulta runs the sequence: check the text, ask the service, validate
 * the record, fill Dados, then SincronizaTabelas, which reads its values from Dados. The search
 * dialog fills mtEndereco from an address, and Pesquisa passes the chosen row's CEP on to
 * Consulta, so both ways end in the same checks.
 */
#include "services/U_CEP.h"

#include "platform/data/Field.h"
#include "platform/data/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "services/CadastroSefaz.h"
#include "shell/LibraryQuery.h"
#include "shell/U_KORVO.h"

#include <QSpinBox>

KW_NS_BEGIN

TF_CEP::TF_CEP(QWidget* owner) : ui::Form(owner, QStringLiteral("TF_CEP")), Ui_TF_CEP(this) {}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP{};
}

int TF_CEP::Consulta(const QString& CEP)
{
    ultimaFalha.clear();
    // A malformed CEP returns before Inicializa, so Dados still holds the previous lookup's
    // values.
    if (!CepConsultavel(CEP))
        return ResultadoCep::NaoEncontrado;
    try {
        Inicializa();
        const QString digitos = QString(CEP).remove(QLatin1Char('-'));
        const ConfiguracaoServicoCep cfg = LeConfiguracaoServicoCep();
        const CepStructArray registros = ObtemServicoCep(false, {}, tempoLimiteMs)->ConsultaCep(cfg.pHashAut, digitos, cfg.pInfo);
        if (registros.empty())
            return ResultadoCep::NaoEncontrado;
        const CepStruct& r = registros.front();
        // Validation comes before Dados is filled and before the tables are written. The throw
        // lands in the catch below, which puts the text in ultimaFalha and returns Falha.
        if (const QString problema = ProblemaDoRegistroCep(r); !problema.isEmpty())
            throw ErroServicoCep(problema.toStdString());
        Dados.CodigoMunicipio = r.cod_munic;
        Dados.CEP = FormataCep(r.cep);
        Dados.Endereco = r.endereco;
        Dados.UF = r.uf;
        Dados.Municipio = r.nome_munic;
        Dados.Bairro = r.bairro;
        SincronizaTabelas();
        return ResultadoCep::Encontrado;
    } catch (const std::exception& e) {
        // An error in SincronizaTabelas arrives here with Dados already filled, so callers must go
        // by the result and not by the contents of Dados.
        ultimaFalha = QString::fromStdString(e.what());
        return ResultadoCep::Falha;
    }
}

void TF_CEP::SincronizaTabelas()
{
    // The city is matched by state and name, not by its municipality code; a different spelling in
    // the answer therefore adds a new city.
    auto cidade = libraryQuery(QStringLiteral("SELECT ID_CIDADE FROM KORVO_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :DESCRICAO"));
    cidade->paramByName(QStringLiteral("UF")).setAsString(Dados.UF);
    cidade->paramByName(QStringLiteral("DESCRICAO")).setAsString(Dados.Municipio);
    const data::Variant id = firstValue(*cidade);
    if (!data::isNull(id)) {
        Dados.IDCidade = id.toDouble();
    } else {
        // One sequence number serves as both ID_CIDADE and CODIGO. It also stays in Dados, because
        // the CEP row below refers to the city by it.
        Dados.IDCidade = ProximoSequencial(QStringLiteral("KORVO_FIN.SQ_CIDADE"));
        auto insere = libraryQuery(QStringLiteral(
            "INSERT INTO KORVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)\n"
            "VALUES (:ID_CIDADE, :CODIGO, :DESCRICAO, :UF, :CODIGO_MUNICIPIO_IBGE)"));
        insere->paramByName(QStringLiteral("ID_CIDADE")).setAsFloat(Dados.IDCidade);
        insere->paramByName(QStringLiteral("CODIGO")).setAsFloat(Dados.IDCidade);
        insere->paramByName(QStringLiteral("DESCRICAO")).setAsString(Dados.Municipio);
        insere->paramByName(QStringLiteral("UF")).setAsString(Dados.UF);
        // The trip through a number drops leading zeros: "0012345" is stored as "12345". The
        // ten-digit limit in ProblemaDoRegistroCep keeps the value within a 64-bit integer.
        insere->paramByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).setAsString(QString::number(Dados.CodigoMunicipio.toLongLong()));
        insere->execSQL();
    }

    auto cep = libraryQuery(QStringLiteral("SELECT CEP FROM KORVO_FIN.CEP WHERE CEP = :CEP"));
    cep->paramByName(QStringLiteral("CEP")).setAsString(Dados.CEP);
    // A CEP already on file keeps its street, district and city; the new answer does not update
    // it.
    if (data::isNull(firstValue(*cep))) {
        auto insere = libraryQuery(QStringLiteral(
            "INSERT INTO KORVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)"));
        insere->paramByName(QStringLiteral("CEP")).setAsString(Dados.CEP);
        insere->paramByName(QStringLiteral("LOGRADOURO")).setAsString(Dados.Endereco);
        insere->paramByName(QStringLiteral("CODIGO_CIDADE")).setAsFloat(Dados.IDCidade);
        insere->paramByName(QStringLiteral("BAIRRO")).setAsString(Dados.Bairro);
        insere->execSQL();
    }
}

int TF_CEP::Pesquisa()
{
    if (showModal() != ui::mrOk || mtEndereco->isEmpty())
        return ResultadoCep::Cancelado;
    return Consulta(mtEndereco->fieldByName(QStringLiteral("Cep"))->asString());
}

void TF_CEP::B_LocalizaClick()
{
    // The service is asked before the table is closed, so an error raised here leaves the previous
    // list in place.
    const ConfiguracaoServicoCep cfg = LeConfiguracaoServicoCep();
    const CepStructArray registros = ObtemServicoCep(false, {}, tempoLimiteMs)
                                         ->ConsultaEndereco(cfg.pHashAut, edtEnd->text(), edtBairro->text(), edtMunic->text(),
                                                            edtUf->text(), spnLimite->value(), cfg.pInfo);
    mtEndereco->close();
    mtEndereco->createDataSet();
    for (const CepStruct& r : registros) {
        mtEndereco->append();
        mtEndereco->fieldByName(QStringLiteral("Cep"))->setAsString(FormataCep(r.cep));
        // These cuts affect the list alone: the chosen CEP is asked again by Consulta, which takes
        // the uncut texts.
        mtEndereco->fieldByName(QStringLiteral("Endereco"))->setAsString(r.endereco.left(100));
        mtEndereco->fieldByName(QStringLiteral("Bairro"))->setAsString(r.bairro.left(100));
        mtEndereco->fieldByName(QStringLiteral("Municipio"))->setAsString(r.nome_munic.left(100));
        mtEndereco->fieldByName(QStringLiteral("Uf"))->setAsString(r.uf.left(2));
        mtEndereco->post();
    }
    // Pesquisa reads the current row, so pressing OK without moving takes the first address.
    mtEndereco->first();
    focusControl(DBGrid1);
}

void TF_CEP::B_OKClick() { setModalResult(ui::mrOk); }

void TF_CEP::B_CancelaClick() { setModalResult(ui::mrCancel); }

KW_NS_END
