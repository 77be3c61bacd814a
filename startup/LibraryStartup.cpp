#include "startup/LibraryStartup.h"

#include "shell/DataModuleLibrary.h"
#include "shell/LibraryApplication.h"
#include "shell/U_KORVO.h"

#include "bankslips/files/FileBanks.h"
#include "erp/DatabaseConnector.h"
#include "framework/C_Erro.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "release/U_LiberacaoPreco.h"
#include "release/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/data/Database.h"
#include "platform/data/SessionHandle.h"
#include "platform/grid/GridComponents.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/LanguageDispatcher.h"
#include "stockquery/C_PesquisaGlobal5Report.h"

#include <QStringList>
#include <QWidget>

KW_NS_BEGIN

namespace {

constexpr int kDefaultLanguage = ui::lnPortuguese;

// The session-parameter text comes as lines separated by CR LF; no rows make an empty list.
QStringList parameterLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int languageOf(const data::Database& database)
{
    bool ok = false;
    const int language = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : kDefaultLanguage;
}

const KwSessionHandle* sessionHandle(void* handle)
{
    return static_cast<const KwSessionHandle*>(handle);
}

// A start-up form of the library's application object, into its global.
template <class T>
void makeStartUpForm(ui::FormVariable<T>& global)
{
    global = ui::Form::create<T>(Application());
}

// Clears the global first, then frees the form (its OnDestroy runs).
template <class T>
void freeStartUpForm(ui::FormVariable<T>& global)
{
    T* form = global;
    global = nullptr;
    if (form)
        form->free();
}

// The start-up objects alive now, in creation order.
QList<QObject*> startUpObjects()
{
    QList<QObject*> objects;
    for (QObject* search :
         std::initializer_list<QObject*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobalXE, F_PesquisaGlobal5Report})
        if (search) objects << search;
    if (F_Erro) objects << F_Erro;
    if (DataModule_Library) objects << DataModule_Library;
    return objects;
}

} // namespace

void InicializaBiblioteca()
{
    // The grid suite needs no units loader here: its classes are ready once the library is loaded.
    // A database component that connects by itself does so through the ERP's own connector.
    data::Database::setConnector(erp::databaseConnector());

    QObject* owner = Application();
    // Start-up objects in their order: the search forms F_PesquisaGlobal, F_PesquisaGlobal2 and
    // F_PesquisaGlobal5, then F_PesquisaGlobalXE (the stock-query library makes
    // F_PesquisaGlobal5Report in this place), then the error form F_Erro, then the data module.
    grid::registerGridComponents();
    makeStartUpForm(F_PesquisaGlobal);
    makeStartUpForm(F_PesquisaGlobal2);
    makeStartUpForm(F_PesquisaGlobal5);
#ifdef KW_MODULE_estoqueext
    makeStartUpForm(F_PesquisaGlobal5Report);
#else
    makeStartUpForm(F_PesquisaGlobalXE);
#endif
    F_Erro = ui::Form::create<TF_Erro>(Application());
    DataModule_Library = new TDataModule_Library(owner);

    boleto::registerCollectionFileBanks();
    RegistraTelaPedido();
    RegistraSolicitacaoCredito();
    RegistraLiberacaoPreco();
    RegistraRomaneio();
    RegistraCortesProdutos();
    // The short date format "dd/mm/yyyy" is the fixed format of the library's format settings
    // (text::kShortDateFormat): every date text made or read without a format of its own uses it.
}

void DBSync(void* handle)
{
    Application();
    // From here on the error form shows what escapes an event handler.
    InstalaTratamentoErros();
    data::Database& database = *DataModule_Library->Database1;
    database.close();
    database.bindHandle(sessionHandle(handle));
    const QString parameters = LeParametrosSessao();
    database.unbindHandle();
    database.setParams(parameterLines(parameters));
    database.bindHandle(sessionHandle(handle));
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageOf(database));
}

void LibExit()
{
    freeLibraryScreens(startUpObjects());
    // In creation order; each variable is cleared before its object goes.
    freeStartUpForm(F_PesquisaGlobal);
    freeStartUpForm(F_PesquisaGlobal2);
    freeStartUpForm(F_PesquisaGlobal5);
    freeStartUpForm(F_PesquisaGlobalXE);
    freeStartUpForm(F_PesquisaGlobal5Report);
    if (TF_Erro* form = F_Erro) {
        F_Erro = nullptr;
        ui::setExceptionHandler({});
        form->free();
    }
    if (TDataModule_Library* module = DataModule_Library) {
        DataModule_Library = nullptr;
        delete module;
    }
    freeApplication();
}

KW_NS_END
