#pragma once
// Links data-aware controls (and detail queries) to a dataset. The dataset tells its data sources
// what changed; they pass it on as std::function events and as Qt signals.
#include "platform/common/Namespace.h"

#include <QObject>

#include <functional>

KW_NS_BEGIN
namespace data {

class DataSet;
class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // field is null when the current row moved or the whole row changed.
    std::function<void(DataSource&, Field* field)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&)> OnUpdateData;

    // --- called by the dataset ---
    void notifyDataChange(Field* field);
    void notifyDataSetChanged();
    void notifyStateChange();
    void notifyUpdateData();
    void notifyFieldFormat(Field* field);
    void dataSetDestroyed();

signals:
    // A field's value changed (field set) or the current row moved / was replaced (null).
    void dataChanged(kw::data::Field* field);
    // Rows or fields changed as a whole (open, close, refresh, insert, delete, filter).
    void dataSetChanged();
    // The dataset's state changed (inactive, browse, edit, insert).
    void stateChanged();
    // Controls should write their pending text into the fields now (before a post).
    void updateData();
    // A field's display format or edit mask changed: what shows the field draws it again.
    void fieldFormatChanged(kw::data::Field* field);

private:
    DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
};

} // namespace data
KW_NS_END
