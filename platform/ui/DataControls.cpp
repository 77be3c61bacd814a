/*
 * Ties one widget to one field: a DataLink, living as a child of the widget, reloads it when the
 * data source signals a change and writes the user's input back. Text controls collect input and
 * write it later, while combos, boxes and radio groups write at once. Flags in the link tell
 * reloads, unwritten input and its own writes apart. The lookup combo has a second data source for
 * its list and moves that dataset's current row along with the key. The functions at the end let a
 * form's YAML create and configure lookup combos, check boxes and radio groups.
 */
#include "platform/ui/DataControls.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Form.h"
#include "platform/text/EditMask.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>

KW_NS_BEGIN
namespace ui {

namespace {

// Keeps one control and one field in step.
class DataLink : public QObject {
    Q_OBJECT
public:
    DataLink(QWidget* control, data::DataSource* source, QString fieldName)
        : QObject(control), control_(control), source_(source), fieldName_(std::move(fieldName))
    {
        connect(source, &data::DataSource::dataChanged, this, [this](data::Field* f) {
            if (!f || f->fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
                refresh();
        });
        connect(source, &data::DataSource::dataSetChanged, this, &DataLink::refresh);
        // A new display format or mask shows at once, unless the user is typing the value.
        connect(source, &data::DataSource::fieldFormatChanged, this, [this](data::Field* f) {
            if (!pending_ && f && f->fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
                refresh();
        });
        // A state change alone (browse to edit) leaves the values as they are: no reload, so the
        // text the user is typing stays.
        connect(source, &data::DataSource::updateData, this, &DataLink::writePending);
        watchControl();
        refresh();
    }

private:
    // Looked up by name on each use, so a dataset that was closed, reopened or exchanged under the
    // source is followed. Null when the source is gone, has no open dataset, or the dataset lacks
    // the field.
    data::Field* field() const
    {
        data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
        return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
    }

    QString checkedValue() const { return control_->property("valueChecked").toString(); }
    QString uncheckedValue() const { return control_->property("valueUnchecked").toString(); }

    // Connects the signal that means a user's change for each kind of control. textEdited,
    // activated and clicked stay silent when code sets the value; textChanged and toggled do not,
    // so their handlers test refreshing_.
    void watchControl()
    {
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) {
            connect(edit, &QLineEdit::textEdited, this, [this] { pending_ = true; startEdit(); });
            const bool dateEdit = qobject_cast<DateEdit*>(edit);
            // Leaving an edit writes through the focus watch below (Return writes here).
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, dateEdit] {
                // editingFinished comes on Return and on leaving. A plain edit has lost the focus
                // in the second case and leaves the write to eventFilter; a date edit has no
                // filter and writes here both times.
                if (dateEdit || edit->hasFocus())
                    writePending();
            });
            if (!dateEdit)
                edit->installEventFilter(this);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control_)) {
            connect(memo, &QPlainTextEdit::textChanged, this, [this] {
                if (!refreshing_) {
                    pending_ = true;
                    startEdit();
                }
            });
        } else if (auto* lookup = qobject_cast<LookupCombo*>(control_)) {
            connect(lookup, &LookupCombo::keyValueChanged, this, [this] { write(); });
        } else if (auto* combo = qobject_cast<QComboBox*>(control_)) {
            connect(combo, &QComboBox::activated, this, [this] { write(); });
        } else if (auto* check = qobject_cast<QCheckBox*>(control_)) {
            // The box's click handler runs on the toggle, before the click: the toggle marks the
            // value pending so the handler's binder can write it first (writeDataControl).
            connect(check, &QCheckBox::toggled, this, [this] {
                if (!refreshing_) pending_ = true;
            });
            connect(check, &QCheckBox::clicked, this, [this] { write(); });
        } else if (auto* group = qobject_cast<RadioGroup*>(control_)) {
            connect(group, &RadioGroup::clicked, this, [this] { write(); });
        }
    }

    void startEdit()
    {
        // edit() may make the source report changes; with ownChange_ set refresh() ignores them,
        // and the character just typed survives.
        ownChange_ = true;
        runGuarded(control_, [this] {
            if (data::Field* f = field(); f && f->dataSet()->state() == data::DataSetState::Browse)
                f->dataSet()->edit();
        });
        ownChange_ = false;
    }

public:
    void writePending()
    {
        if (pending_)
            write();
    }

    // An edit shows the field's display text; while it has the focus, the value to type over, in
    // the field's edit mask. Leaving it writes what was typed first: a value the field refuses
    // stays in the edit as typed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        // A pop-up menu of the edit takes the focus for a moment: the edit stays as it is.
        if (watched != control_ || !focus || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        // The edit already counts as focused here, so refresh() swaps the display text for the
        // value to type over. Refused input is still pending and stays.
        if (event->type() == QEvent::FocusIn && !pending_)
            refresh();
        else if (event->type() == QEvent::FocusOut) {
            // write() holds back reloads while it runs, so the display text has to be fetched
            // here: 1500 typed may then show as 1,500.00 if the field's format says so.
            if (!pending_ || write())
                refresh();
            else
                pending_ = true;  // written again when the edit is left or the row posted
        }
        return false;
    }

private:
    static bool isEditing(const QLineEdit* edit) { return edit->hasFocus() && !edit->isReadOnly(); }

    void showInEdit(QLineEdit* edit, const data::Field* f)
    {
        const bool editing = f && isEditing(edit);
        const QString mask = editing && !f->editMask().isEmpty() ? text::EditMask(f->editMask()).lineEditMask() : QString();
        // The mask is changed before the text, so that setText() fits the value into the new mask,
        // or into none for display text.
        if (edit->inputMask() != mask)
            edit->setInputMask(mask);
        edit->setText(!f ? QString() : editing ? f->asString() : f->displayText());
    }

    // The control's value as the field should hold it.
    QVariant controlValue() const
    {
        // DateEdit is tested before QLineEdit and LookupCombo before QComboBox, because each is
        // also the later type: in the other order a lookup would write its list text instead of
        // its key.
        if (auto* date = qobject_cast<DateEdit*>(control_))
            return date->isBlank() ? QVariant() : QVariant(date->date());
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) {
            const data::Field* f = field();
            // text() would drop the mask's blanks; displayText() keeps them, so each character
            // still stands at its mask position when valueOf() reads it. An edit without an active
            // mask gives its plain text.
            if (f && !f->editMask().isEmpty() && !edit->inputMask().isEmpty())
                return text::EditMask(f->editMask()).valueOf(edit->displayText());
            return edit->text();
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control_))
            return memo->toPlainText();
        if (auto* lookup = qobject_cast<LookupCombo*>(control_))
            return lookup->keyValue();
        if (auto* combo = qobject_cast<QComboBox*>(control_))
            return combo->currentText();
        if (auto* check = qobject_cast<QCheckBox*>(control_)) {
            if (checkedValue().isEmpty())
                return check->isChecked();
            return check->isChecked() ? checkedValue() : uncheckedValue();
        }
        if (auto* group = qobject_cast<RadioGroup*>(control_)) {
            const QStringList values = group->property("values").toStringList();
            const int i = group->itemIndex();
            // No button chosen gives a null value. With items Open, Closed and values O, C index 1
            // writes C; with no values it writes Closed.
            return i < 0 ? QVariant() : QVariant(i < values.size() ? values[i] : group->items().value(i));
        }
        return {};
    }

    // Whether the field took the control's value.
    bool write()
    {
        if (refreshing_)
            return true;
        pending_ = false;
        // Read before edit() runs, so handlers of the edit state cannot alter what is written.
        const QVariant value = controlValue();
        ownChange_ = true;
        const bool written = runGuarded(control_, [this, &value] {
            data::Field* f = field();
            // Having no field to write to raises no exception and so counts as written.
            if (!f)
                return;
            if (f->dataSet()->state() == data::DataSetState::Browse)
                f->dataSet()->edit();
            f->setValue(value);
        });
        ownChange_ = false;
        return written;
    }

    // Loads the field into the control and drops input that was not written yet, so callers that
    // want to keep it test pending_ first.
    void refresh()
    {
        if (ownChange_)
            return;
        refreshing_ = true;
        pending_ = false;
        data::Field* f = field();
        const QVariant value = f ? f->value() : QVariant();
        const QString text = f ? f->asString() : QString();
        if (auto* date = qobject_cast<DateEdit*>(control_))
            date->setDate(f ? f->asDateTime().date() : QDate());
        else if (auto* edit = qobject_cast<QLineEdit*>(control_))
            showInEdit(edit, f);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control_))
            memo->setPlainText(text);
        else if (auto* lookup = qobject_cast<LookupCombo*>(control_))
            lookup->setKeyValue(value);
        else if (auto* combo = qobject_cast<QComboBox*>(control_))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto* check = qobject_cast<QCheckBox*>(control_))
            check->setChecked(checkedValue().isEmpty() ? (f && f->asBoolean()) : text == checkedValue());
        else if (auto* group = qobject_cast<RadioGroup*>(control_)) {
            // indexOf() gives -1 for a text that no item stands for, and setItemIndex(-1) leaves
            // no button chosen. With values O, C the text C gives index 1.
            const QStringList values = group->property("values").toStringList();
            group->setItemIndex((values.isEmpty() ? group->items() : values).indexOf(text));
        } else if (auto* label = qobject_cast<QLabel*>(control_))
            label->setText(f ? f->displayText() : QString());
        refreshing_ = false;
    }

    QWidget* control_;
    QPointer<data::DataSource> source_;
    QString fieldName_;
    bool refreshing_ = false;
    bool pending_ = false;
    bool ownChange_ = false;  // our own edit or write is under way: the control already shows it
};

QString text(const YAML::Node& node) { return QString::fromStdString(node.as<std::string>()); }

} // namespace

// Both objects must exist: the error text reads their names. Bind a control once, since each call
// adds a link and writeDataControl reaches one of them.
void bindDataControl(Form& form, QObject* control, QObject* dataSource, const QString& field)
{
    auto* widget = qobject_cast<QWidget*>(control);
    auto* source = qobject_cast<data::DataSource*>(dataSource);
    if (!widget || !source)
        throw FormLoadError(form.designName(), QStringLiteral("%1 cannot show data of %2").arg(control->objectName(), dataSource->objectName()));
    new DataLink(widget, source, field);
}

void writeDataControl(QObject* control)
{
    // Direct children only: a container must not pick up the link of a control inside it.
    if (auto* link = control->findChild<DataLink*>(QString(), Qt::FindDirectChildrenOnly))
        link->writePending();
}

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &LookupCombo::picked);
    // Made after the pick's connection: the close-up follows the new key.
    closeUpWatch_ = new CloseUpWatch(this);
    connect(closeUpWatch_, &CloseUpWatch::closeUp, this, &LookupCombo::closeUp);
}

void LookupCombo::hidePopup()
{
    // The base class is named explicitly: a plain hidePopup() would call this override again.
    closeUpWatch_->closeList([this] { QComboBox::hidePopup(); });
}

data::DataSet* LookupCombo::listDataSet() const
{
    return listSource_ ? listSource_->dataSet() : nullptr;
}

void LookupCombo::setListSource(data::DataSource* source)
{
    if (listSource_)
        disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    if (source)
        connect(source, &data::DataSource::dataSetChanged, this, &LookupCombo::refreshList);
    refreshList();
}

void LookupCombo::setListField(const QString& name)
{
    listField_ = name;
    refreshList();
}

// The value of a field in a row, read in place (the list dataset does not move).
QVariant LookupCombo::valueAt(int row, const QString& fieldName) const
{
    data::DataSet* ds = listDataSet();
    data::Field* field = ds && ds->active() ? ds->findField(fieldName) : nullptr;
    return field ? ds->valueAt(row, *field) : QVariant();
}

int LookupCombo::rowOfKey(const QVariant& key) const
{
    data::DataSet* ds = listDataSet();
    if (!ds || data::isNull(key))
        return -1;
    // Keys match by value or by text, so the number 7 finds a row holding the text 7. With
    // duplicate keys the first row wins.
    for (int row = 0; row < ds->recordCount(); ++row)
        if (valueAt(row, keyField_) == key || valueAt(row, keyField_).toString() == key.toString())
            return row;
    return -1;
}

void LookupCombo::refreshList()
{
    // Emptying and filling moves the current index; the blocked signals keep that from listeners.
    // keyValue_ is left alone, so a key whose row is missing now is selected again once a later
    // refresh finds it.
    const QSignalBlocker blocker(this);
    clear();
    data::DataSet* ds = listDataSet();
    if (!ds || !ds->active() || !ds->findField(listField_))
        return;
    // One item per record in record order: item index and row number are the same, which
    // setKeyValue and picked rely on.
    for (int row = 0; row < ds->recordCount(); ++row)
        addItem(valueAt(row, listField_).toString());
    setCurrentIndex(rowOfKey(keyValue_));
}

void LookupCombo::setKeyValue(const QVariant& key)
{
    keyValue_ = key;
    const QSignalBlocker blocker(this);
    const int row = rowOfKey(key);
    setCurrentIndex(row);
    data::DataSet* ds = listDataSet();
    // A found row implies a dataset, so ds needs no null test. Record numbers start at 1: row 0 is
    // record 1. A list dataset being edited stays on its record.
    if (row >= 0 && !ds->isEditing())
        ds->setRecNo(row + 1);
}

void LookupCombo::picked(int index)
{
    data::DataSet* ds = listDataSet();
    if (!ds || !ds->active() || index < 0)
        return;
    ds->setRecNo(index + 1);
    // The key is read from the current record, so the move comes first; it is stored before the
    // signal because DataLink's write asks for keyValue().
    keyValue_ = ds->fieldByName(keyField_)->value();
    emit keyValueChanged();
}

ComponentClass lookupComboClass()
{
    ComponentClass cls;
    cls.create = [](QWidget* container) -> QObject* { return new LookupCombo(container); };
    cls.keys = {QStringLiteral("listSource"), QStringLiteral("keyField"), QStringLiteral("listField")};
    cls.configure = [](Form& form, QObject* component, const YAML::Node& node) {
        auto* combo = static_cast<LookupCombo*>(component);
        // The field names go in before the source: setKeyField does not refresh, so a key field
        // named after the list was built would leave the old selection.
        if (node["keyField"])
            combo->setKeyField(text(node["keyField"]));
        if (node["listField"])
            combo->setListField(text(node["listField"]));
        if (node["listSource"]) {
            auto* source = qobject_cast<data::DataSource*>(form.findComponent(text(node["listSource"])));
            if (!source)
                throw FormLoadError(form.designName(), QStringLiteral("list source %1 of %2 not found").arg(text(node["listSource"]), combo->objectName()));
            combo->setListSource(source);
        }
    };
    return cls;
}

ComponentClass dataCheckBoxClass()
{
    ComponentClass cls;
    cls.create = [](QWidget* container) -> QObject* { return new QCheckBox(container); };
    cls.keys = {QStringLiteral("valueChecked"), QStringLiteral("valueUnchecked")};
    cls.configure = [](Form&, QObject* component, const YAML::Node& node) {
        // Kept under the property names that DataLink reads. valueUnchecked alone has no effect,
        // since an empty valueChecked means boolean.
        for (const char* key : {"valueChecked", "valueUnchecked"})
            if (node[key])
                component->setProperty(key, text(node[key]));
    };
    return cls;
}

ComponentClass dataRadioGroupClass()
{
    ComponentClass cls;
    cls.create = [](QWidget* container) -> QObject* { return new RadioGroup(container); };
    cls.keys = {QStringLiteral("values")};
    cls.configure = [](Form&, QObject* component, const YAML::Node& node) {
        QStringList values;
        // Without the key the loop does not run, and the empty list makes DataLink use the item
        // texts.
        for (const auto& v : node["values"])
            values << text(v);
        component->setProperty("values", values);
    };
    return cls;
}

} // namespace ui
KW_NS_END

#include "DataControls.moc"
