#pragma once
// Datasets in design data: queries (SQL, parameter types, database name, update object, cached
// updates, master source), update objects, in-memory tables and data sources, and their events.
#include "platform/ui/ComponentRegistry.h"

#include <QHash>

KW_NS_BEGIN
namespace ui {

QHash<QString, DatasetClass> builtinDatasetClasses();

// Binds a dataset's or data source's event (AfterOpen, BeforePost, OnDataChange, ...) to the
// form's handler. These run without the exception hook: an exception stops the operation.
bool bindDatasetEvent(Form& form, QObject* component, const QString& event);

} // namespace ui
KW_NS_END
