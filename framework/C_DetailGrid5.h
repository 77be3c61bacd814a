#pragma once
// TF_DetailGrid5: base of the screens that show or edit one record of a list another screen owns.
// The screen owns no data: every entry of the record protocol takes the caller's cached-updates
// query by reference and makes it MainTable; the descendant's data-aware controls are bound to that
// query's data source. The base fixes the protocol (new, change, view, delete), the save with its
// transaction and commit hook, the question asked when a changed screen closes, the user's rights
// and the read-only state of a screen the user may not change.
//
// A save or delete commits the database transaction even when the caller had started it: a nested
// detail save therefore also commits the caller's pending work.
#include "bindings/TF_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenu;

KW_NS_BEGIN

namespace data {
class Query;
}

// One control whose state the read-only activation changed (entry 0 keeps the form's show handler).
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::Handler OnShow;
};

class TF_DetailGrid5 : public ui::Form, public Ui_TF_DetailGrid5 {
    Q_OBJECT
    KW_FORM_CLASS(TF_DetailGrid5)
public:
    using CommitProc = std::function<void(int flag)>;
    using CancelProc = std::function<void()>;

    explicit TF_DetailGrid5(QWidget* owner = nullptr, const QString& design = QStringLiteral("TF_DetailGrid5"));

    // --- the record protocol: each returns when the modal screen has closed ---
    void NovoRegistro(data::Query& MTable);
    void AlteraRegistro(data::Query& MTable);
    void ConsultaRegistro(data::Query& MTable);
    // Deletes the current record without showing the screen. With Pergunta the user is asked
    // (IDS_0); otherwise Retorno decides: only 6 (Yes) deletes.
    void ExcluiRegistro(data::Query& MTable, bool Pergunta, int Retorno);

    // --- operations on MainTable ---
    void Novo();
    void Altera();
    // Post, apply, OnCommit(0) and commit in one transaction; on failure everything is rolled
    // back, the record goes back to edit state and the error is raised again.
    void Grava();
    void Cancela();
    // Runs the exit validation of the focused data-aware edit now (its exception reaches the
    // caller with the focus back in the edit).
    void ExecutaOnExit();

    static void CommitVazio(int) {}
    static void CancelVazio() {}

    data::Query* MainTable = nullptr;
    CommitProc OnCommit = CommitVazio;
    CancelProc OnCancel = CancelVazio;   // kept for descendants; the base never calls it
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;


public slots:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose(QObject* sender, int& action);
    void FormKeyPress(QObject* sender, QChar& key);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    // Title click of a descendant's data-aware grid: re-sorts the grid's query by that column.
    void CliqueTitulo(QObject* grid);

private:
    void LeDireitos();
    void AplicaDireitoInclusao();
    void RestauraObjetos();
    void TornaSomenteLeitura();
    void ExibeEDescarta();
    void EmTransacao(const std::function<void()>& trabalho, const std::function<void()>& aoFalhar);

    bool SaveObjectsNow = false;
    // Entry 0 is the form's show handler; one entry per changed button, menu item or grid follows
    // (as many as the form has: the table grows with it).
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool novoBloqueadoPorDireito_ = false;
};

KW_NS_END
