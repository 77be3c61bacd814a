/*
 * Supplies two named form designs and the form classes that go with them, so that tests can drive
 * the form runtime and then read back what it did. The design texts are registered under the names
 * the constructors hand to Form, so registration comes before the first form is built. Handlers
 * named in the designs are slots here; most append an entry to calls, and the public fields let a
 * test steer the outcome.
 */
#pragma once
// Small forms for the runtime tests: a base design and a derived one that keeps only differences.
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"

#include <QPlainTextEdit>

namespace kw::ui::testing {

inline void registerTestDesigns()
{
    registerDesignText("TT_Base", R"(
form: TT_Base
caption: "Cadastro Base"
width: 320
height: 200
keyPreview: true
enterMovesFocus: true
events: {OnCreate: FormCreate, OnDestroy: FormDestroy, OnCloseQuery: FormCloseQuery, OnShow: FormShow, OnKeyPress: FormKeyPress, OnClose: FormClose}
components:
  - name: pnTop
    class: Panel
    align: top
    height: 40
    color: clWhite
    children:
      - {name: B_Novo, class: SpeedButton, left: 4, top: 4, width: 70, height: 26, caption: "&Novo",
         hint: "Novo registro", events: {OnClick: B_NovoClick}}
      - {name: B_Sair, class: SpeedButton, left: 80, top: 4, width: 70, height: 26, caption: "&Sair",
         font: {bold: true, color: clNavy}, events: {OnClick: B_SairClick}}
  - {name: edNome, class: Edit, left: 10, top: 50, width: 200, height: 22, charCase: upper, maxLength: 20,
     events: {OnExit: edNomeExit}}
  - {name: mmObs, class: Memo, left: 10, top: 80, width: 200, height: 60}
  - {name: edFim, class: Edit, left: 10, top: 150, width: 200, height: 22}
  - name: PopupMenu1
    class: PopupMenu
    items:
      - {name: Novo1, class: MenuItem, caption: "Novo", shortcut: "Insert", events: {OnClick: B_NovoClick}}
translations:
  B_Novo: {caption: ["&Novo", "&Nuevo", "&New"], hint: ["Novo registro", "Nuevo registro", "New record"]}
  IDS_0: {message: ["Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"]}
)");
    // An entry that repeats a base name without a class, such as B_Novo, carries only what
    // changes: here the caption and the OnClick handler. Entries with a class are additions, and
    // parent places B_Extra inside the base's pnTop.
    registerDesignText("TT_Derived", R"(
form: TT_Derived
inherits: TT_Base
caption: "Cadastro Derivado"
components:
  - {name: B_Novo, caption: "&Incluir", events: {OnClick: B_IncluirClick}}
  - {name: B_Extra, class: Button, parent: pnTop, left: 160, top: 4, width: 70, height: 26, caption: "E&xtra",
     events: {OnClick: B_ExtraClick}}
  - {name: cbAtivo, class: CheckBox, left: 220, top: 50, width: 80, height: 22, caption: "Ativo", checked: true}
)");
}

class TT_Base : public Form {
    Q_OBJECT
public:
    explicit TT_Base(QWidget* owner = nullptr, const QString& design = "TT_Base") : Form(owner, design)
    {
        // Looked up by name after Form's constructor, so these names must also exist in
        // TT_Derived's design, which inherits them.
        B_Novo = component<SpeedButton>("B_Novo");
        edNome = component<Edit>("edNome");
        mmObs = component<QPlainTextEdit>("mmObs");
        edFim = component<Edit>("edFim");
    }

    QStringList calls;
    bool allowClose = true;
    int closeAction = caHide;
    // A default QChar is the null character, so no real key is swallowed until a test sets this.
    QChar swallowedKey;
    std::function<void()> onNovo;
    // Belongs to the test and must outlive the form; calls cannot serve here because it goes away
    // with the form.
    QStringList* destroyLog = nullptr;

    SpeedButton* B_Novo;
    Edit* edNome;
    QPlainTextEdit* mmObs;
    Edit* edFim;

public slots:
    void B_NovoClick(QObject* sender)
    {
        // The button B_Novo and the menu item Novo1 share this slot, so the sender's name is
        // logged to tell them apart.
        calls << "B_NovoClick:" + sender->objectName();
        if (onNovo)
            onNovo();
    }
    void B_SairClick() { calls << "B_SairClick"; }
    void FormCloseQuery(QObject*, bool& canClose)
    {
        calls << "CloseQuery";
        canClose = allowClose;
    }
    void FormClose(QObject*, int& action)
    {
        calls << "Close";
        action = closeAction;
    }
    void FormShow() { calls << "Show"; }
    // Reads B_Novo, so OnCreate has to fire after the constructor body has set that pointer.
    void FormCreate() { calls << "Create:" + B_Novo->text(); }
    void FormDestroy()
    {
        if (destroyLog)
            *destroyLog << objectName() + ":" + B_Novo->text();
    }
    void edNomeExit() { calls << "edNomeExit"; }
    void FormKeyPress(QObject*, QChar& key)
    {
        if (key == swallowedKey)
            key = QChar();
    }
};

class TT_Derived : public TT_Base {
    Q_OBJECT
public:
    explicit TT_Derived(QWidget* owner = nullptr) : TT_Base(owner, "TT_Derived") {}
public slots:
    void B_IncluirClick() { calls << "B_IncluirClick"; }
    void B_ExtraClick() { calls << "B_ExtraClick"; }
};

} // namespace kw::ui::testing
