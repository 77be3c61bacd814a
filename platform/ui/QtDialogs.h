#pragma once
// The dialog service that shows real Qt dialogs. Every dialog carries an object name
// ("kwMessageBox", "kwInputBox", "kwSaveDialog") so that a driver can find it among the
// application's modal widgets.
#include "platform/ui/Dialogs.h"

#include <QStringList>

KW_NS_BEGIN
namespace ui {

class QtDialogs : public DialogService {
public:
    int messageBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial) override;
    QString saveFileName(const SaveFileRequest& request) override;
    int showModal(Form& form) override;
};

// The caption a message box shows when the caller gives none.
QString defaultCaption(MsgIcon icon);

// The ERP's "description|pattern|description|pattern" filter as Qt name filters.
QStringList nameFiltersFromErpFilter(const QString& erpFilter);

// A name typed without extension takes the selected filter's first concrete extension (or the
// default extension when the filter has none), provided a default extension is set at all.
QString applyDefaultExtension(const QString& fileName, const QString& selectedPattern, const QString& defaultExt);

} // namespace ui
KW_NS_END
