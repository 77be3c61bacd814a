#pragma once
// TFilter: base of small modal OK/Cancel dialogs. Both buttons only close the dialog, so its modal
// result does not tell them apart: descendants keep a result field of their own. Enter moves to the
// next control (not in grids and memos).
#include "bindings/TFilter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

KW_NS_BEGIN

class TFilter : public ui::Form, public Ui_TFilter {
    Q_OBJECT
    KW_FORM_CLASS(TFilter)
public:
    explicit TFilter(QWidget* owner = nullptr, const QString& design = QStringLiteral("TFilter"));


public slots:
    void B_OKClick();
    void B_CancelaClick();
    void FormKeyPress(QObject* sender, QChar& key);
};

KW_NS_END
