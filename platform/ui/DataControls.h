#pragma once
// Data-aware controls: a control bound to a field of a data source shows the field of the current
// row and writes what the user changes back into it (putting the dataset in edit state). The lookup
// combo lists a list dataset's field and selects by key: setting KeyValue positions the list dataset.
#include "platform/data/DataSource.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

KW_NS_BEGIN
namespace data {
class DataSet;
}
namespace ui {

// The data binder the design's `dataSource:`/`field:` keys use (installed by default).
void bindDataControl(Form& form, QObject* control, QObject* dataSource, const QString& field);
// Writes what the user typed into a data control's field now (nothing when the control has no
// field or nothing changed): a control that loses the focus does so before its exit handler runs.
void writeDataControl(QObject* control);

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void setListSource(data::DataSource* source);
    data::DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name) { keyField_ = name; }
    const QString& keyField() const { return keyField_; }
    void setListField(const QString& name);
    const QString& listField() const { return listField_; }

    QVariant keyValue() const { return keyValue_; }
    // Selects the row with this key and makes it the list dataset's current row (nothing
    // selected when no row has it).
    void setKeyValue(const QVariant& key);
    // Reads the list again from the list dataset.
    void refreshList();

signals:
    // The user picked a row (not emitted by setKeyValue).
    void keyValueChanged();
    // The user closed the drop-down list, after the pick (if any) is the key value.
    void closeUp();

public:
    void hidePopup() override;

private:
    data::DataSet* listDataSet() const;
    QVariant valueAt(int row, const QString& fieldName) const;
    int rowOfKey(const QVariant& key) const;
    void picked(int index);

    CloseUpWatch* closeUpWatch_ = nullptr;
    QPointer<data::DataSource> listSource_;
    QString keyField_;
    QString listField_;
    QVariant keyValue_;
};

// The design class of the lookup combo (keys listSource, keyField, listField).
ComponentClass lookupComboClass();
// Data-aware check box (keys valueChecked, valueUnchecked: the field's texts for the two states;
// without them the field is read as a boolean) and radio group (key values: the field's text of
// each item; without it the item texts).
ComponentClass dataCheckBoxClass();
ComponentClass dataRadioGroupClass();

} // namespace ui
KW_NS_END
