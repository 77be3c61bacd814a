/*
 * Builds the library's shared database component, language dispatcher and grid texts, and prepares
 * the database session. When the component connects, its AfterConnect hook enables the role, sets
 * the NLS parameters and selects the default company, in that order and on the database that has
 * just connected. SetEmpresa changes the company later with the same PL/SQL block, run through the
 * library's own query. An error in any of these steps is raised to the caller.
 */
#include "shell/DataModuleLibrary.h"

#include "shell/InstallationSettings.h"
#include "shell/SessaoPropria.h"
#include "shell/LibraryQuery.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/NumberParse.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

KW_NS_BEGIN

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Used when the parameter "DEFAULT COMPANY" is absent or not a number.
constexpr double kDefaultCompany = 1;

// Ties the query to the database passed in, by its name, so that the session statements run on the
// connection being prepared.
std::unique_ptr<data::Query> queryOn(const data::Database& database, const QString& sql)
{
    auto query = std::make_unique<data::Query>();
    query->setDatabaseName(database.databaseName());
    query->sql().setText(sql);
    return query;
}

// Takes the query over and frees it on return; it must contain the parameter "empresa".
void runSetEmpresa(std::unique_ptr<data::Query> query, double company)
{
    query->paramByName(QStringLiteral("empresa")).setAsFloat(company);
    query->execSQL();
}

QString setEmpresaBlock() { return QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"); }

// SET ROLE takes the password as a (quoted) identifier, not as a bind value: it is checked to be
// quotable, and any failure gets a message of its own, so the password never reaches one.
void enableRole(const data::Database& database)
{
    // A missing and an empty password are refused alike, before any statement is sent.
    const std::optional<QString> password = roleKorvoUserPassword();
    if (!password || password->isEmpty())
        throw data::DatabaseError("A senha do papel KORVO_USER não está configurada nesta instalação.");
    // A double quote would close the quoted identifier early and leave the rest to be read as SQL,
    // so ab"c is refused, as are the control characters up to U+001F.
    static const QRegularExpression unquotable(QStringLiteral("[\"\\x00-\\x1f]"));
    if (password->contains(unquotable))
        throw data::DatabaseError("A senha configurada para o papel KORVO_USER contém caracteres inválidos.");
    try {
        queryOn(database, QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY \"%1\"").arg(*password))->execSQL();
    } catch (const data::DatabaseError& e) {
        // Only the code at the start of the database's message is kept: "ORA-01979: ..." adds "
        // (ORA-01979)" to the new message, and a text without such a start adds nothing. The
        // numeric code is passed on, so callers can still tell the errors apart.
        static const QRegularExpression oraCode(QStringLiteral("^ORA-\\d+"));
        const QString code = oraCode.match(QString::fromUtf8(e.what())).captured();
        throw data::DatabaseError(("Não foi possível habilitar o papel KORVO_USER do banco de dados"
                                   + (code.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(code)) + u'.')
                                      .toStdString(),
                                  e.code());
    }
}

double defaultCompany(const data::Database& database)
{
    bool ok = false;
    // The text is parsed at each connection, so the value that counts is the one in the parameter
    // list at that moment. An unreadable text gives company 1, not an error.
    const double company = text::parseFloat(database.param(QStringLiteral("DEFAULT COMPANY")), &ok);
    return ok ? company : kDefaultCompany;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new data::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QString::fromLatin1(kLibraryDatabaseName));
    Database1->setParams(initialDatabaseParams());
    // Set while the component is being built, before it can be opened, so that the first
    // connection is prepared too.
    Database1->AfterConnect = [this](data::Database& sender) { Database1AfterConnect(sender); };

    siLangDispatcher_Main = new ui::LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->setActiveLanguage(ui::lnPortuguese);
    ui::LanguageDispatcher::setMain(siLangDispatcher_Main);

    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Runs before the base class deletes the child objects, so the global main dispatcher is not
    // left pointing to a deleted one. If another dispatcher has become the main one meanwhile, it
    // stays.
    if (ui::LanguageDispatcher::main() == siLangDispatcher_Main) ui::LanguageDispatcher::setMain(nullptr);
}

QStringList TDataModule_Library::initialDatabaseParams()
{
    // The design-time server, user and password are installation settings, never needed after
    // DBSync replaces the list; they are not carried here.
    return {QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate()
{
    // The library may run in a process without a Qt application object; the folder is then unknown
    // and the grid keeps its own texts.
    const QString hostFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!hostFolder.isEmpty()) loadGridLocalization(hostFolder);
}

void TDataModule_Library::loadGridLocalization(const QString& folder)
{
    // A file that is absent or cannot be loaded is no error: the localiser is simply not
    // activated. The language is chosen before activation.
    if (!cxLocalizer.loadFromFile(QDir(folder).filePath(QString::fromLatin1(kLocalizationFileName)))) return;
    cxLocalizer.setLanguage(1);
    cxLocalizer.setActive(true);
}

// The role comes first, so that the NLS procedure already runs with its privileges; if enabling it
// fails, the procedure is not called. No company is selected here: a caller that needs one has to
// do so afterwards.
void PreparaSessaoPropria(const data::Database& database)
{
    enableRole(database);
    queryOn(database, QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;"))->execSQL();
}

void TDataModule_Library::Database1AfterConnect(data::Database& sender)
{
    PreparaSessaoPropria(sender);
    runSetEmpresa(queryOn(sender, setEmpresaBlock()), defaultCompany(sender));
}

// Works on the library's database, not on one passed in, and hands the code over unchecked;
// whether the company exists is left to the database.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    runSetEmpresa(libraryQuery(setEmpresaBlock()), codigo_empresa);
}

KW_NS_END
