// The look-ups of unit U_KORVO.
#include "shell/U_KORVO.h"

#include "shell/LibraryQuery.h"
#include "shell/SqlIdentifier.h"

#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <exception>
#include <stdexcept>

KW_NS_BEGIN

namespace {

// A key compared with a text column must read as the ERP wrote it: a whole double binds as an
// integer, so 123.0 finds the text "123".
data::Variant keyBinding(const data::Variant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing; 123.5,
        // infinities and NaN stay as they are.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) return static_cast<qlonglong>(d);
    }
    return value;
}

// "SELECT columns FROM table WHERE key = :1" plus the line "AND (condition)" when there is one.
std::unique_ptr<data::Query> keyedQuery(const char* routine, const QString& tabela, const QString& colunas,
                                        const QString& campoChave, const data::Variant& valorChave,
                                        const QString& condicao)
{
    // Names cannot be bound as parameters, so table, columns and key go through the identifier
    // checks before they join the text; only the key's value is bound.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1")
                      .arg(requireSqlIdentifierList(colunas, routine), requireSqlIdentifier(tabela, routine),
                           requireSqlIdentifier(campoChave, routine));
    // The parentheses keep an OR inside the condition from widening the search: key = :1 AND (A OR
    // B) still demands the key.
    if (!condicao.isEmpty()) sql += QStringLiteral("\nAND (") + condicao + u')';
    auto query = libraryQuery(sql);
    query->params().byName(QStringLiteral("1")).setValue(keyBinding(valorChave));
    return query;
}

// For statements without parameters. With no row the result is null, which the callers below turn
// into empty text or 0.
data::Variant singleValue(const QString& sql)
{
    auto query = libraryQuery(sql);
    return firstValue(*query);
}

} // namespace

data::Variant ValorConfiguracao(const QString& coluna)
{
    return singleValue(QStringLiteral("SELECT ") + requireSqlIdentifier(coluna, "ValorConfiguracao")
                       + QStringLiteral(" FROM KORVO.CONFIG_KORVO"));
}

QString UsuarioAtual()
{
    return singleValue(QStringLiteral("SELECT USER FROM DUAL")).toString();
}

int CodigoUsuarioAtual()
{
    return singleValue(QStringLiteral("SELECT UID CODIGO_USER FROM DUAL")).toInt();
}

int EmpresaAtual()
{
    // Rounds instead of truncating, so a value that arrives as 2.9999999 gives 3. A null answer
    // gives 0, which NomeEmpresa shows as "<Todas>".
    return static_cast<int>(std::llround(singleValue(QStringLiteral("SELECT KORVO.PKG_KORVO.GET_EMPRESA EMPRESA FROM DUAL")).toDouble()));
}

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero and negative codes mean all companies and run no query. A positive code that is not
    // found gives an empty name instead.
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    auto query = libraryQuery(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    query->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    return firstValue(*query).toString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        auto query = libraryQuery(QStringLiteral(
            "SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA"));
        query->open();
        if (query->isEmpty() || query->field(0)->isNull()) return {};
        // Bytes that QImage cannot read as a picture give a null image, the same result as a
        // company without a logo.
        return QImage::fromData(query->field(0)->asBytes());
    } catch (...) {
        return {};  // a logo is decoration: any failure just leaves it out
    }
}

QDateTime DataHoraServidor()
{
    auto query = libraryQuery(QStringLiteral("SELECT SYSDATE Data FROM DUAL"));
    // An expression column has no declared type in the stand-in; on the server it is a DATE.
    query->setFieldType(QStringLiteral("Data"), data::FieldType::DateTime);
    query->open();
    // The name must match the alias in the SELECT. DUAL yields one row, so there is no test for an
    // empty result.
    return query->fieldByName(QStringLiteral("Data"))->asDateTime();
}

// Each successful call uses up a number of the sequence, and a rollback does not give it back, so
// gaps are normal.
double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        return singleValue(QStringLiteral("SELECT ") + requireSqlIdentifier(nome, "ProximoSequencial")
                           + QStringLiteral(".NEXTVAL FROM DUAL"))
            .toDouble();
    } catch (...) {
        // Whatever fails inside the try, be it the name check or the query, reaches the caller
        // under this message. The cause stays nested and can be reached with
        // std::rethrow_if_nested.
        std::throw_with_nested(std::runtime_error(("Sequence " + nome + " não existe!").toStdString()));
    }
}

data::Variant BuscaValorCampo(const QString& tabela, const QString& coluna, const QString& campoChave,
                              const data::Variant& valorChave, const QString& condicao)
{
    // keyedQuery accepts a list of columns, so the column is first checked here as a single
    // identifier. A null result can mean either no matching row or a null column.
    auto query = keyedQuery("BuscaValorCampo", tabela, requireSqlIdentifier(coluna, "BuscaValorCampo"), campoChave,
                            valorChave, condicao);
    return firstValue(*query);
}

// Copies the first matching row into parameters named after its columns, so the result outlives
// the query. The caller owns it and must test for nullptr, which means no row matched.
std::unique_ptr<data::Params> BuscaRegistro(const QString& tabela, const QString& colunas, const QString& campoChave,
                                            const data::Variant& valorChave, const QString& condicao)
{
    auto query = keyedQuery("BuscaRegistro", tabela, colunas, campoChave, valorChave, condicao);
    query->open();
    if (query->isEmpty()) return nullptr;
    auto result = std::make_unique<data::Params>();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const data::Field* field = query->field(i);
        data::Param& param = result->add(field->fieldName());
        param.setType(field->dataType());
        // The value is handed over as text whatever the column's type; a null column becomes a
        // null QString.
        param.setValue(field->isNull() ? QString() : field->asString());
    }
    return result;
}

// Returns the stored flag itself. An entity that does not exist gives 0, just like an inactive
// one, and the user is told nothing.
int EntidadeAtiva(double idEntidade)
{
    auto query = libraryQuery(QStringLiteral("SELECT ATIVA FROM KORVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    query->paramByName(QStringLiteral("ID_ENTIDADE")).setAsFloat(idEntidade);
    query->open();
    return query->isEmpty() ? 0 : query->field(0)->asInteger();
}

// Tells the user why a category is refused before returning false, so a caller has no message of
// its own to show.
bool CategoriaPedidoAtiva(double sequencialCategoria)
{
    // Zero stands for no category chosen, which passes without a query.
    if (sequencialCategoria == 0) return true;
    auto query = libraryQuery(QStringLiteral(
        "SELECT ATIVA FROM KORVO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"));
    query->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setAsFloat(sequencialCategoria);
    query->open();
    const QString caption = QStringLiteral("Atenção");
    if (query->isEmpty()) {
        ui::messageBox(QStringLiteral("Categoria não cadastrada!"), ui::MsgIcon::Warning, ui::MsgButtons::OK, caption);
        return false;
    }
    if (query->field(0)->asInteger() == 0) {  // a null flag reads as 0 too
        ui::messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), ui::MsgIcon::Error, ui::MsgButtons::OK, caption);
        return false;
    }
    return true;
}

KW_NS_END
