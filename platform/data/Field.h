#pragma once
// A column of a dataset, reading and writing the dataset's current row.
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

#include <QObject>
#include <QString>

#include <functional>

KW_NS_BEGIN
namespace data {

class DataSet;

class Field : public QObject {
    Q_OBJECT
public:
    Field(DataSet* dataSet, const QString& name, FieldType type, int size, int column);

    DataSet* dataSet() const { return dataSet_; }
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    int index() const { return index_; }  // position among the dataset's fields

    // Natural value of the current row (QDateTime for DateTime fields, null variant for NULL).
    Variant value() const;
    // Only in edit or insert state (or for a calculated field while computing); empty text is null.
    void setValue(const Variant& value);
    void clear() { setValue(Variant()); }
    // Value before the current edit; for a row changed in the update cache, the value the
    // database holds; null for an inserted row.
    Variant oldValue() const;

    bool isNull() const;
    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    void setAsString(const QString& v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }

    // Text for display: the display format applied to a number or date when set; a text laid into
    // the edit mask when set (text::EditMask); else asString(). Null shows as empty.
    QString displayText() const;
    // Both may change at any time (a form's show, a query's AfterOpen): the controls bound to the
    // field show it again at once (DataSource::fieldFormatChanged).
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& f);
    // The mask a bound edit types the value into; the value holds the literals or not as the
    // mask says.
    const QString& editMask() const { return editMask_; }
    void setEditMask(const QString& m);
    // Caption shown for the field; the field name unless set.
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    int displayWidth() const { return displayWidth_ > 0 ? displayWidth_ : (size_ > 0 ? size_ : 10); }
    void setDisplayWidth(int w) { displayWidth_ = w; }

    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool required() const { return required_; }
    void setRequired(bool v) { required_ = v; }
    bool calculated() const { return calculated_; }
    // True once a BLOB or memo field was written during the current edit.
    bool blobModified() const { return blobModified_; }

    // Runs after the field's value was changed by setValue.
    std::function<void(Field&)> OnChange;
    // Runs before the value is stored; an exception refuses it.
    std::function<void(Field&, const Variant& newValue)> OnValidate;

    // --- for the dataset ---
    int column() const { return column_; }
    void setIndex(int i) { index_ = i; }
    void redefine(FieldType type, int size, int column);
    void setCalculated(bool c) { calculated_ = c; }
    void setBlobModified(bool m) { blobModified_ = m; }
    Variant storedValue() const;

private:
    DataSet* dataSet_;
    QString name_;
    FieldType type_;
    int size_;
    int column_;
    int index_ = 0;
    QString displayFormat_;
    QString editMask_;
    QString displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    bool calculated_ = false;
    bool blobModified_ = false;
};

} // namespace data
KW_NS_END
