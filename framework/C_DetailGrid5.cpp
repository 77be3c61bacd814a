#include "framework/C_DetailGrid5.h"

#include "framework/EnterKeyRule.h"
#include "framework/GridTitleSort.h"
#include "framework/UserRights.h"
#include "platform/common/Abort.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_KORVO.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

KW_NS_BEGIN

namespace {

// The component classes the read-only state switches off (by exact design class).
const QString kSpeedButton = QStringLiteral("SpeedButton");
const QString kMenuItem = QStringLiteral("MenuItem");
const QString kDBGrid = QStringLiteral("DBGrid");

bool isDataAwareEdit(const QWidget* control)
{
    const QString cls = ui::designClass(control);
    return cls == QStringLiteral("DBEdit") || cls == QStringLiteral("DBDateEdit");
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner, const QString& design)
    : ui::Form(owner, design), Ui_TF_DetailGrid5(this)
{
}

// --- the record protocol ----------------------------------------------------------------------

void TF_DetailGrid5::NovoRegistro(data::Query& MTable)
{
    MainTable = &MTable;
    LeDireitos();
    // A new record is always editable: undo a read-only showing completely.
    RestauraObjetos();
    SaveObjectsNow = false;
    AplicaDireitoInclusao();
    Novo();
    ExibeEDescarta();
}

void TF_DetailGrid5::AlteraRegistro(data::Query& MTable)
{
    MainTable = &MTable;
    LeDireitos();
    if (!handler(this, QStringLiteral("OnShow")) && !SavedObjects.empty())
        setHandler(this, QStringLiteral("OnShow"), SavedObjects.front().OnShow);
    SaveObjectsNow = NO_Update;
    AplicaDireitoInclusao();
    Altera();
    ExibeEDescarta();
}

void TF_DetailGrid5::ConsultaRegistro(data::Query& MTable)
{
    MainTable = &MTable;
    QWidget* buttons[] = {B_Grava, B_Novo};
    QAction* items[] = {Grava1, Novo1};
    const bool buttonWas[] = {B_Grava->isEnabled(), B_Novo->isEnabled()};
    const bool itemWas[] = {Grava1->isEnabled(), Novo1->isEnabled()};
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 2; ++i) {
            buttons[i]->setEnabled(buttonWas[i]);
            items[i]->setEnabled(itemWas[i]);
        }
    });
    for (int i = 0; i < 2; ++i) {
        buttons[i]->setEnabled(false);
        items[i]->setEnabled(false);
    }
    showModal();
}

void TF_DetailGrid5::ExcluiRegistro(data::Query& MTable, bool Pergunta, int Retorno)
{
    if (!Pergunta && Retorno != ui::mrYes)
        return;
    // The delete right is checked here too, not only by the list's buttons: no caller can delete
    // for a user the ERP forbids it.
    LeDireitos();
    if (NO_Delete) {
        ui::messageBox(QStringLiteral("Usuário sem permissão para excluir o registro!"), ui::MsgIcon::Warning, ui::MsgButtons::OK);
        Abort();
    }
    if (Pergunta)
        Retorno = ui::messageBox(translated(QStringLiteral("IDS_0")), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNo);
    if (Retorno != ui::mrYes)
        return;
    MainTable = &MTable;
    EmTransacao(
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            OnCommit(1);
        },
        [this] { Cancela(); });
}

// --- operations on MainTable --------------------------------------------------------------------

void TF_DetailGrid5::Novo() { MainTable->insert(); }

void TF_DetailGrid5::Altera() { MainTable->edit(); }

void TF_DetailGrid5::Grava()
{
    EmTransacao(
        [this] {
            if (MainTable->isEditing())
                MainTable->post();
            MainTable->applyUpdates();
            OnCommit(0);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::Cancela() { MainTable->cancelUpdates(); }

void TF_DetailGrid5::EmTransacao(const std::function<void()>& trabalho, const std::function<void()>& aoFalhar)
{
    data::Database& database = MainTable->database();
    if (!database.inTransaction())
        database.startTransaction();
    try {
        trabalho();
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        aoFalhar();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* control = activeControl();
    const bool dataEdit = control && isDataAwareEdit(control);
    const ui::Handler detached = dataEdit ? handler(control, QStringLiteral("OnExit")) : ui::Handler();
    if (dataEdit)
        setHandler(control, QStringLiteral("OnExit"), ui::Handler());
    const auto reattach = qScopeGuard([&] {
        if (!dataEdit)
            return;
        setHandler(control, QStringLiteral("OnExit"), detached);
        focusControl(control);
    });
    // Losing the focus makes the edit write its text into the field.
    clearActiveControl();
    if (detached) {
        QObject* sender = control;
        void* args[] = {nullptr, &sender};
        detached(args);
    }
}

// --- rights and the read-only state -----------------------------------------------------------

void TF_DetailGrid5::LeDireitos()
{
    const UserRights rights = readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// "Save and insert" creates a record: a user without the insert right does not get it.
void TF_DetailGrid5::AplicaDireitoInclusao()
{
    if (NO_Insert && B_Novo->isEnabled()) {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        novoBloqueadoPorDireito_ = true;
    } else if (!NO_Insert && novoBloqueadoPorDireito_) {
        B_Novo->setEnabled(true);
        Novo1->setEnabled(true);
        novoBloqueadoPorDireito_ = false;
    }
}

void TF_DetailGrid5::RestauraObjetos()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<std::size_t>(i)];
        if (i == 0) {
            setHandler(this, QStringLiteral("OnShow"), saved.OnShow);
            continue;
        }
        if (!saved.SavedObject)
            continue;
        if (saved.SavedClass == kSpeedButton)
            static_cast<QWidget*>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == kMenuItem)
            static_cast<QAction*>(saved.SavedObject.data())->setEnabled(saved.Enabled);
        else if (saved.SavedClass == kDBGrid)
            static_cast<grid::GridView*>(saved.SavedObject.data())->setReadOnly(saved.ReadOnly);
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid5::TornaSomenteLeitura()
{
    // A read-only state still in place is undone first, so a second read-only showing saves the
    // states the controls really had and a later new record gets them back.
    if (SavedObjectsCount > 0)
        RestauraObjetos();
    SavedObjects.clear();
    TSavedObject first;
    first.OnShow = handler(this, QStringLiteral("OnShow"));
    SavedObjects.push_back(first);
    setHandler(this, QStringLiteral("OnShow"), ui::Handler());
    for (QObject* c : components()) {
        const QString cls = ui::designClass(c);
        TSavedObject saved;
        saved.SavedObject = c;
        saved.SavedClass = cls;
        if (cls == kSpeedButton && c != B_Sair) {
            auto* button = static_cast<QWidget*>(c);
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (cls == kMenuItem && c != Sair1) {
            auto* item = static_cast<QAction*>(c);
            saved.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (cls == kDBGrid) {
            auto* grid = static_cast<grid::GridView*>(c);
            saved.ReadOnly = grid->readOnly();
            grid->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(saved);
    }
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
}

void TF_DetailGrid5::ExibeEDescarta()
{
    // The read-only state comes with the activation; a window system that does not activate a
    // window shown again gets it from this call, which the modal loop runs right after the show.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
    showModal();
    if (MainTable->isEditing())
        MainTable->cancel();
}

// --- events -----------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate()
{
    FirstTabField = qobject_cast<QWidget*>(findComponent(property("kwActiveControl").toString()));
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField)
        focusControl(FirstTabField);
}

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    TornaSomenteLeitura();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(QObject*, int& action)
{
    // A user who may not change records is asked nothing; a new record is still asked about, so
    // what was typed into it is never dropped without a question.
    if (!MainTable || (NO_Update && MainTable->state() != data::DataSetState::Insert))
        return;
    // Until the question is settled the screen stays open: an exception below keeps it open too.
    const int wanted = action;
    action = ui::caNone;
    if (MainTable->isEditing())
        ExecutaOnExit();
    if (MainTable->cachedUpdates() && (MainTable->updatesPending() || RegistroAlterado(MainTable))) {
        switch (ui::messageBox(translated(QStringLiteral("IDS_1")), ui::MsgIcon::Confirmation, ui::MsgButtons::YesNoCancel)) {
        case ui::mrYes: Grava(); break;
        case ui::mrNo: Cancela(); break;
        default: return;
        }
    }
    action = wanted;
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& key) { MoveFocusOnEnter(*this, key); }

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The descendant's show handler prepares the screen for the next record.
    call(this, QStringLiteral("OnShow"));
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    closeForm();
}

void TF_DetailGrid5::B_SairClick() { closeForm(); }

void TF_DetailGrid5::CliqueTitulo(QObject* sender)
{
    SortGridQueryByClickedTitle(sender, WhereMarkerRule::WhenNoOrderByMarker);
}

KW_NS_END
