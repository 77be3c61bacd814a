#pragma once
// Unit U_KORVO: the global routines every screen calls for small look-ups on the ERP's database,
// the IN-list table, record-change detection and check-box preferences. None keeps state; each one
// that touches the database runs its own query on the database "Data_Base".
//
// Table, column, key-column and sequence names are SQL fragments written by program code; they are
// checked to be identifiers (SqlIdentifier.h). Values always travel as bound parameters.
#include "shell/TextRoutines.h"

#include "platform/data/Params.h"
#include "platform/data/Variant.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <vector>

#include <memory>

class QWidget;

KW_NS_BEGIN

namespace data {
class DataSet;
class Query;
}

// --- look-ups ---

// The column of KORVO.CONFIG_KORVO (first row); null when the table has no row.
data::Variant ValorConfiguracao(const QString& coluna);
// Name and numeric id of the connected database user.
QString UsuarioAtual();
int CodigoUsuarioAtual();
// The current company (KORVO.PKG_KORVO.GET_EMPRESA).
int EmpresaAtual();
// Upper-cased RAZAO_SOCIAL of the company; "<Todas>" for 0 or less (no query); empty when missing.
QString NomeEmpresa(double codigoEmpresa);
// LOGOTIPO of the current company; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
// The database server's clock.
QDateTime DataHoraServidor();
// Next value of the sequence. Any failure raises "Sequence <name> não existe!" with the cause
// attached as the nested exception (std::throw_with_nested).
double ProximoSequencial(const QString& sequencia);
// SELECT coluna FROM tabela WHERE campoChave = :1 [second line "AND (" condicao ")"]: the first
// column of the first row, null when none.
data::Variant BuscaValorCampo(const QString& tabela, const QString& coluna, const QString& campoChave,
                              const data::Variant& valorChave, const QString& condicao = {});
// The same statement over a column list: one parameter per column of the first row (name, data
// type, the column's text, empty for null); null when no row.
std::unique_ptr<data::Params> BuscaRegistro(const QString& tabela, const QString& colunas, const QString& campoChave,
                                            const data::Variant& valorChave, const QString& condicao = {});
// ATIVA of KORVO_VEN.ENTIDADE; 0 when there is no row.
int EntidadeAtiva(double idEntidade);
// True for 0 (no query); otherwise false with a message box when the category is missing or
// inactive, true when active.
bool CategoriaPedidoAtiva(double sequencialCategoria);

// --- the IN-list table KORVO.CLAUSULA_IN ---

void LimpaClausulaIn(int chave);
// Numbers (small integer, integer, single, double, byte) go to NUMERO, dates to DATA (time kept),
// texts to CARACTER; any other type raises "Tipo de dado inválido!" before anything is sent.
void InsereClausulaIn(int chave, const data::Variant& valor);
// Every value in one transaction (the caller's, when one is open) through one prepared statement
// per column; a value of a type the table does not take refuses the whole list before any insert.
void InsereClausulaIn(int chave, const std::vector<data::Variant>& valores);

// --- SQL text, records and preferences ---

// SubstituiTexto on every line of the query's SQL.
void SubstituiTextoSQL(data::Query& query, const QString& procura, const QString& substituto);
// Walks the container's children (containers first, recursively): edits become read-only when
// habilita is false, buttons, check boxes, radio groups, date and numeric edits, memos and grids
// become disabled; other controls are left as they are.
void HabilitaControles(QWidget& container, bool habilita);
// Whether the query's current record really changed (re-typed unchanged values do not count).
bool RegistroAlterado(const data::DataSet* query);
// Stores / restores the states of every check box in the container for the connected user and
// the given form name (KORVO.PREFERENCIA_USUARIO). No commit is issued.
void GravaPreferencias(const QString& nomeForm, const QWidget& container);
void CarregaPreferencias(const QString& nomeForm, QWidget& container);

// --- session parameters ---

// The rows of KORVO.KORVO_SESSION whose NAME begins "*BDE*", by N_VALUE, as "name=C_VALUE" lines
// (every "*BDE*" removed from the name) joined by CR LF; the rows are then deleted. The values
// include the connection's password: they are never logged or shown.
QString LeParametrosSessao();

KW_NS_END
