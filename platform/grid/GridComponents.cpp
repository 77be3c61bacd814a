/*
 * Makes the grid available to forms loaded from design data. registerGridComponents() enters the
 * two class names, an event binder and a data binder with the form runtime, which then calls back
 * to create, configure and connect each grid. Data reaches a grid through setGridDataSource, which
 * wraps the data source in a row source owned by the grid.
 */
#include "platform/grid/GridComponents.h"

#include "platform/data/DataSource.h"
#include "platform/grid/DataSetRowSource.h"
#include "platform/grid/GridDesign.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormLoadError.h"

#include <yaml-cpp/yaml.h>

KW_NS_BEGIN
namespace grid {
namespace {

// Enter moves to the next column in both classes: the forms' Enter rule for a focused data grid.
ui::ComponentClass gridClass()
{
    ui::ComponentClass cls;
    cls.create = [](QWidget* container) {
        auto* grid = new GridView(container);
        grid->setEnterMovesToNextColumn(true);
        return grid;
    };
    cls.configure = [](ui::Form& form, QObject* component, const YAML::Node& design) {
        try {
            // The cast relies on create above having made the component. A bad design value
            // arrives as invalid_argument and leaves with the form and component names added, so
            // the message shows where to look.
            applyGridDesign(*static_cast<GridView*>(component), design);
        } catch (const std::invalid_argument& e) {
            throw ui::FormLoadError(form.designName(), QStringLiteral("%1: %2").arg(component->objectName(), QString::fromUtf8(e.what())));
        }
    };
    cls.keys = gridDesignKeys();
    return cls;
}

bool bindGridEvent(ui::Form& form, QObject* component, const QString& event)
{
    auto* grid = qobject_cast<GridView*>(component);
    // False means nothing was connected, either because the component is no grid or because the
    // event name is unknown here.
    if (!grid)
        return false;
    // The form is captured by reference; as it is also the context object of the connections, they
    // end when it is destroyed.
    auto fire = [&form, grid, event] { form.fire(grid, event); };
    if (event == u"OnTitleClick")
        QObject::connect(grid, &GridView::titleClicked, &form, fire);
    else if (event == u"OnDblClick" || event == u"OnCellDblClick")
        QObject::connect(grid, &GridView::cellDoubleClicked, &form, fire);
    else if (event == u"OnFocusedRecordChanged")
        QObject::connect(grid, &GridView::focusedRowChanged, &form, fire);
    else if (event == u"OnFocusedItemChanged")
        QObject::connect(grid, &GridView::focusedColumnChanged, &form, fire);
    else if (event == u"OnEnter")
        QObject::connect(grid, &GridView::entered, &form, fire);
    else if (event == u"OnExit")
        QObject::connect(grid, &GridView::exited, &form, fire);
    else if (event == u"OnKeyDown")
        grid->OnKeyDown = [&form, grid](int& key, Qt::KeyboardModifiers shift) { form.fire(grid, QStringLiteral("OnKeyDown"), {&key, &shift}); };
    else if (event == u"OnKeyPress")
        grid->OnKeyPress = [&form, grid](QChar& ch) { form.fire(grid, QStringLiteral("OnKeyPress"), {&ch}); };
    else
        return false;
    return true;
}

} // namespace

void setGridDataSource(GridView& grid, data::DataSource* dataSource)
{
    GridRowSource* previous = grid.source();
    // The new source is set before the old one is deleted, so the grid never points at a destroyed
    // object.
    grid.setSource(dataSource ? new DataSetRowSource(dataSource, &grid) : nullptr);
    // Only a dataset source parented to this grid is deleted; any other source is left to its
    // owner. The cast also gives null for a null previous, which protects the parent() call.
    if (qobject_cast<DataSetRowSource*>(previous) && previous->parent() == &grid)
        delete previous;
}

data::DataSource* gridDataSource(const GridView& grid)
{
    auto* rows = qobject_cast<DataSetRowSource*>(grid.source());
    return rows ? rows->dataSource() : nullptr;
}

void registerGridComponents()
{
    static bool registered = false;
    // A second run would wrap the data binder around itself and add the event binder again.
    if (registered)
        return;
    registered = true;
    ui::registerComponentClass(QStringLiteral("Grid"), gridClass());
    ui::registerComponentClass(QStringLiteral("DBGrid"), gridClass());
    ui::registerEventBinder(bindGridEvent);
    // The grid takes the whole dataset of its data source; other controls keep the runtime's binding.
    ui::setDataBinder([previous = ui::dataBinder()](ui::Form& form, QObject* control, QObject* source, const QString& field) {
        auto* grid = qobject_cast<GridView*>(control);
        if (!grid) {
            if (previous)
                previous(form, control, source, field);
            return;
        }
        auto* dataSource = qobject_cast<data::DataSource*>(source);
        if (!dataSource)
            throw ui::FormLoadError(form.designName(), QStringLiteral("%1 cannot show data of %2").arg(control->objectName(), source->objectName()));
        // The field name is not used: a grid shows all the fields of the dataset.
        setGridDataSource(*grid, dataSource);
    });
}

} // namespace grid
KW_NS_END
