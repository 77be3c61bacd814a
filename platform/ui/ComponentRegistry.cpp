/*
 * Maps the class names used in form designs to the functions that build the components, and keeps
 * the data binder that ties controls to data sources. The tables start with the built-in classes,
 * and the register functions add to them or replace entries. The remaining functions work on
 * finished components: they store the design class and caption as dynamic properties and pass
 * captions and hints to whichever setter the Qt type offers.
 */
#include "platform/ui/ComponentRegistry.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataDesign.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/TNumEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

KW_NS_BEGIN
namespace ui {

namespace {

// Fills in create alone; configure stays an empty function, which must be tested before it is
// called, and keys stays empty.
ComponentClass made(std::function<QObject*(QWidget*)> create)
{
    ComponentClass cls;
    cls.create = std::move(create);
    return cls;
}

// W needs a constructor that takes its parent widget; the container becomes the owner of the new
// component.
template <class W>
ComponentClass widget()
{
    return made([](QWidget* container) -> QObject* { return new W(container); });
}

QTabWidget* tabWidgetOf(const QObject* page)
{
    // A page sits in the tab widget's stack: page -> stack -> tab widget.
    return page ? nearest<QTabWidget>(page->parent()) : nullptr;
}

// The tab is added with an empty title, which setCaption can fill in later once it finds the page
// in its tab widget. In a container of another type the page is just a child widget.
ComponentClass tabSheet()
{
    return made([](QWidget* container) -> QObject* {
                auto* page = new QWidget(container);
                if (auto* tabs = qobject_cast<QTabWidget*>(container))
                    tabs->addTab(page, QString());
                return page;
            });
}

ComponentClass popupMenu()
{
    return made([](QWidget* container) -> QObject* { return new QMenu(container); });
}

ComponentClass menuItem()
{
    return made([](QWidget* container) -> QObject* {
                auto* action = new QAction(container);
                // Being a child of the menu does not make an action appear in it; it has to be
                // added as well.
                if (auto* menu = qobject_cast<QMenu*>(container))
                    menu->addAction(action);
                return action;
            });
}

ComponentClass timer()
{
    return made([](QWidget* container) -> QObject* { return new QTimer(container); });
}

ComponentClass memo()
{
    return made([](QWidget* container) -> QObject* {
                auto* m = new QPlainTextEdit(container);
                // Tab moves on to the next control instead of putting a tab character into the
                // text.
                m->setTabChangesFocus(true);
                return m;
            });
}

// The table is built on the first call, so a class can be registered from another file's static
// initialisation without depending on the order in which files are initialised. Several names
// build the same widget, such as Edit and DBEdit, or Label, DBText and Image.
QHash<QString, ComponentClass>& classes()
{
    static QHash<QString, ComponentClass> table = [] {
        QHash<QString, ComponentClass> t;
        t.insert(QStringLiteral("SpeedButton"), widget<SpeedButton>());
        t.insert(QStringLiteral("Button"), widget<QPushButton>());
        t.insert(QStringLiteral("Edit"), widget<Edit>());
        t.insert(QStringLiteral("DBEdit"), widget<Edit>());
        t.insert(QStringLiteral("DBLookupComboBox"), lookupComboClass());
        t.insert(QStringLiteral("DateEdit"), widget<DateEdit>());
        t.insert(QStringLiteral("DBDateEdit"), widget<DateEdit>());
        t.insert(QStringLiteral("Memo"), memo());
        t.insert(QStringLiteral("DBMemo"), memo());
        t.insert(QStringLiteral("RichEdit"), widget<QTextEdit>());
        t.insert(QStringLiteral("ComboBox"), widget<ComboBox>());
        t.insert(QStringLiteral("DBComboBox"), widget<ComboBox>());
        t.insert(QStringLiteral("CheckBox"), widget<QCheckBox>());
        t.insert(QStringLiteral("DBCheckBox"), dataCheckBoxClass());
        t.insert(QStringLiteral("RadioButton"), widget<QRadioButton>());
        t.insert(QStringLiteral("RadioGroup"), widget<RadioGroup>());
        t.insert(QStringLiteral("DBRadioGroup"), dataRadioGroupClass());
        t.insert(QStringLiteral("DBText"), widget<QLabel>());
        t.insert(QStringLiteral("GroupBox"), widget<QGroupBox>());
        t.insert(QStringLiteral("Panel"), widget<Panel>());
        t.insert(QStringLiteral("PageControl"), widget<QTabWidget>());
        t.insert(QStringLiteral("TabSheet"), tabSheet());
        t.insert(QStringLiteral("Label"), widget<QLabel>());
        t.insert(QStringLiteral("Image"), widget<QLabel>());
        t.insert(QStringLiteral("ProgressBar"), widget<QProgressBar>());
        t.insert(QStringLiteral("SpinEdit"), widget<QSpinBox>());
        t.insert(QStringLiteral("NumEdit"), widget<TNumEdit>());
        t.insert(QStringLiteral("PopupMenu"), popupMenu());
        t.insert(QStringLiteral("MenuItem"), menuItem());
        t.insert(QStringLiteral("Timer"), timer());
        return t;
    }();
    return table;
}

QHash<QString, DatasetClass>& datasetClasses()
{
    static QHash<QString, DatasetClass> table = builtinDatasetClasses();
    return table;
}

// Starts out as bindDataControl; setDataBinder replaces that function as a whole, so a new binder
// must cover the controls the old one handled.
DataBinder& installedDataBinder()
{
    static DataBinder binder = bindDataControl;
    return binder;
}

} // namespace

// A name that is already registered gets the new entry in place of the old one, built-in classes
// included.
void registerComponentClass(const QString& className, ComponentClass componentClass)
{
    classes().insert(className, std::move(componentClass));
}

// Null for an unknown name. The pointer leads into the hash table, so it should not be kept across
// a later registration, which may move or overwrite the entry.
const ComponentClass* findComponentClass(const QString& className)
{
    auto it = classes().constFind(className);
    return it == classes().constEnd() ? nullptr : &*it;
}

void registerDatasetClass(const QString& className, DatasetClass datasetClass)
{
    datasetClasses().insert(className, std::move(datasetClass));
}

const DatasetClass* findDatasetClass(const QString& className)
{
    auto it = datasetClasses().constFind(className);
    return it == datasetClasses().constEnd() ? nullptr : &*it;
}

void setDataBinder(DataBinder binder) { installedDataBinder() = std::move(binder); }
const DataBinder& dataBinder() { return installedDataBinder(); }

// Empty for a null component or one that was never marked. The C++ type could not answer this,
// since Edit and DBEdit are made as the same class.
QString designClass(const QObject* component)
{
    return component ? component->property("kwDesignClass").toString() : QString();
}

void setDesignClass(QObject* component, const QString& className)
{
    component->setProperty("kwDesignClass", className);
}

// The order of the tests matters: a QMenu is itself a popup window, so it has to be caught before
// the isWindow() branch, which would set its window title instead. For tab pages, indexOf rules
// out widgets that merely sit somewhere inside a tab widget.
void setCaption(QObject* component, const QString& text)
{
    // A label without a buddy has no accelerator and would show the ampersand, so single ones are
    // removed and double ones become one: "P&&D &Total" is parked as "P\x01D &Total" and ends as
    // "P&D Total".
    if (auto* button = qobject_cast<QAbstractButton*>(component))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(label->buddy() ? text : QString(text).replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&'));
    else if (auto* group = qobject_cast<QGroupBox*>(component))
        group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(text);
    else if (auto* tabs = tabWidgetOf(component); tabs && tabs->indexOf(static_cast<QWidget*>(component)) >= 0)
        tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(component)), text);
    else if (auto* w = qobject_cast<QWidget*>(component); w && w->isWindow())
        w->setWindowTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setText(text);
    // Kept for every type, with its ampersands, because caption() reads it back and Panel, which
    // has no caption setter of its own, paints from it.
    component->setProperty("kwCaption", text);
}

QString caption(const QObject* component) { return component->property("kwCaption").toString(); }

// Components that are neither widgets nor actions, such as timers, have no tooltip and are left as
// they are.
void setHint(QObject* component, const QString& hint)
{
    if (auto* w = qobject_cast<QWidget*>(component))
        w->setToolTip(hint);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setToolTip(hint);
}

} // namespace ui
KW_NS_END
