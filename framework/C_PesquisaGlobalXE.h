#pragma once
// TF_PesquisaGlobalXE: a search form made and freed with the library but opened by no screen. It
// behaves as TF_PesquisaGlobal5 (its rows come through the one dataset layer this system has).
#include "bindings/TF_PesquisaGlobalXE.h"
#include "framework/C_PesquisaGlobal5.h"

KW_NS_BEGIN

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5, public Ui_TF_PesquisaGlobalXE {
    Q_OBJECT
    KW_FORM_CLASS(TF_PesquisaGlobalXE)
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr) : TF_PesquisaGlobal5(owner, QStringLiteral("TF_PesquisaGlobalXE")), Ui_TF_PesquisaGlobalXE(this)
    {
    }
};

extern ui::FormVariable<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

KW_NS_END
