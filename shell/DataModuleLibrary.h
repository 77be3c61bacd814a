#pragma once
// The shared data module: one per loaded library, in the global DataModule_Library, made at
// start-up and freed by LibExit. It holds the database component every query names
// ("Data_Base"), the language dispatcher the translated forms follow and the grid's localiser.
#include "shell/GridLocalizer.h"

#include "platform/common/Namespace.h"

#include <QObject>
#include <QStringList>

KW_NS_BEGIN

namespace data {
class Database;
}
namespace ui {
class LanguageDispatcher;
}

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Makes the components and runs DataModuleCreate.
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    // Database name "Data_Base", driver "ORACLE", no login prompt, session "Default"; its
    // parameter list starts as initialDatabaseParams() and DBSync replaces it whole.
    data::Database* Database1 = nullptr;
    // Portuguese 1 (initial), Spanish 2, English 3; the module's main dispatcher.
    ui::LanguageDispatcher* siLangDispatcher_Main = nullptr;
    GridLocalizer cxLocalizer;

    // Loads the grid localisation file from the host executable's folder when it is there.
    void DataModuleCreate();
    void loadGridLocalization(const QString& folder);
    // Runs only when Database1 connects by itself (never when bound to the host's handle): enables
    // the role KORVO_USER (password from the installation settings), sets the session's NLS
    // parameters and selects the company of the parameter "DEFAULT COMPANY" (default 1).
    void Database1AfterConnect(data::Database& sender);
    void SetEmpresa(double codigo_empresa);

    static QStringList initialDatabaseParams();
    static constexpr const char* kLocalizationFileName = "traducaodevexpress.ini";
};

// The module's instance (null outside start-up .. LibExit).
extern TDataModule_Library* DataModule_Library;

KW_NS_END
