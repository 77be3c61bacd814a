/*
 * Passes a dataset's notifications on to its listeners, running the std::function event, where
 * there is one, before the Qt signal. Switching datasets or enabling the source replays a state
 * change and then a data set change, and each data set change ends in a data change with a null
 * field.
 */
#include "platform/data/DataSource.h"

#include "platform/data/DataSet.h"

KW_NS_BEGIN
namespace data {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent) { setDataSet(dataSet); }

DataSource::~DataSource()
{
    if (dataSet_) dataSet_->detach(this);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attach(this);
    notifyStateChange();
    notifyDataSetChanged();
}

// The flag is set before the notifications, which test it: enabling announces the current state
// and rows, disabling sends nothing.
void DataSource::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notifyStateChange();
    notifyDataSetChanged();
}

void DataSource::notifyDataChange(Field* field)
{
    if (!enabled_) return;
    if (OnDataChange) OnDataChange(*this, field);
    emit dataChanged(field);
}

void DataSource::notifyDataSetChanged()
{
    if (!enabled_) return;
    emit dataSetChanged();
    notifyDataChange(nullptr);
}

void DataSource::notifyStateChange()
{
    if (!enabled_) return;
    if (OnStateChange) OnStateChange(*this);
    emit stateChanged();
}

void DataSource::notifyUpdateData()
{
    if (!enabled_) return;
    if (OnUpdateData) OnUpdateData(*this);
    emit updateData();
}

void DataSource::notifyFieldFormat(Field* field)
{
    if (!enabled_) return;
    emit fieldFormatChanged(field);
}

// Drops the pointer without calling detach(), then notifies, so listeners already read a null
// dataSet().
void DataSource::dataSetDestroyed()
{
    dataSet_ = nullptr;
    notifyStateChange();
    notifyDataSetChanged();
}

} // namespace data
KW_NS_END
