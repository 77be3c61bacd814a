/*
 * Gives simple dialogs their closing, Enter handling and entry as the active screen. FormShow
 * registers the object name and FormDestroy removes it, so the name must not change in between.
 */
#include "framework/C_Single_Form5.h"

#include "framework/ActiveScreen.h"
#include "framework/EnterKeyRule.h"

#include <QCoreApplication>

KW_NS_BEGIN

TF_Single_Form5::TF_Single_Form5(QWidget* owner, const QString& design)
    : TF_Global_Form5(owner, design), Ui_TF_Single_Form5(this)
{
}

void TF_Single_Form5::B_SairClick() { closeForm(); }

// Goes through the button so that whatever is wired to its click also runs for the menu item.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

void TF_Single_Form5::FormCreate()
{
    // Lets what the caller queued (paints, deferred deletes) finish before the screen fills itself.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormShow() { RegistraTelaAtiva(objectName()); }

void TF_Single_Form5::FormDestroy() { EsqueceTelaAtiva(objectName()); }

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) { MoveFocusOnEnter(*this, key); }

KW_NS_END
