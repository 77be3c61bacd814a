/*
 * Turns parsed YAML design data into live Qt objects on a form and ties the design's event
 * handlers to them. build() sets the form's own properties, makes the datasets, then makes the
 * component tree depth first, and last resolves what refers to other components by name. The
 * form's name table is the shared state: each new object is entered there, and the later steps
 * look objects up in it. wireEvents() is a separate step that needs the finished table and the
 * whole form object. Bad design data met by build() ends as a FormLoadError carrying the design's
 * name.
 */
#include "platform/ui/FormBuilder.h"

#include "platform/ui/AlignLayout.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormDesign.h"
#include "platform/ui/ErpColor.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormClass.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <QPixmap>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

KW_NS_BEGIN
namespace ui {

namespace {

// Throws a YAML exception when the node is missing or is not a scalar. Most callers do not test
// for that, because build() turns the exception into a load error.
QString text(const YAML::Node& node) { return QString::fromStdString(node.as<std::string>()); }

// A single scalar counts as a list of one, so a design may write one entry without list syntax.
QStringList textList(const YAML::Node& node)
{
    QStringList list;
    if (node.IsSequence())
        for (const auto& item : node)
            list << text(item);
    else
        list << text(node);
    return list;
}

// yaml-cpp accepts yes/no and on/off here as well as true/false; other text throws.
bool flag(const YAML::Node& node) { return node.as<bool>(); }

// An unknown name gives Align::None, the same as an explicit "none", so the component then keeps
// its designed geometry.
Align alignFrom(const QString& name)
{
    static const QHash<QString, Align> aligns = {{QStringLiteral("top"), Align::Top},       {QStringLiteral("bottom"), Align::Bottom},
                                                 {QStringLiteral("left"), Align::Left},     {QStringLiteral("right"), Align::Right},
                                                 {QStringLiteral("client"), Align::Client}, {QStringLiteral("none"), Align::None}};
    return aligns.value(name.toLower(), Align::None);
}

// The prefix test takes both "center" and "centre". A name that is neither right nor centred means
// left, and the text is vertically centred in each case.
Qt::Alignment textAlignFrom(const QString& name)
{
    const QString n = name.toLower();
    const Qt::Alignment h = n == QStringLiteral("right") ? Qt::AlignRight : n.startsWith(QStringLiteral("cent")) ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

} // namespace

// Qt has two keys for Enter: Key_Return on the main keyboard and Key_Enter on the keypad.
// "Ctrl+Enter" is cut to "Ctrl+" and gives Ctrl+Return and Ctrl+Enter. Return stays first because
// a button takes only the first entry. The list has at least one entry.
QList<QKeySequence> shortcutsFromErpName(const QString& name)
{
    QString s = name;
    // Changes the long key names to the short ones Qt writes itself, so "Shift+Insert" becomes
    // "Shift+Ins".
    s.replace(QStringLiteral("Insert"), QStringLiteral("Ins")).replace(QStringLiteral("Delete"), QStringLiteral("Del"));
    s.replace(QStringLiteral("Escape"), QStringLiteral("Esc"));
    if (s.endsWith(QStringLiteral("Enter"))) {
        const QString prefix = s.chopped(5);
        return {QKeySequence::fromString(prefix + QStringLiteral("Return")), QKeySequence::fromString(prefix + QStringLiteral("Enter"))};
    }
    return {QKeySequence::fromString(s)};
}

namespace {

void setFont(QWidget* w, const YAML::Node& node)
{
    // Starts from the widget's current font, so an attribute the design leaves out keeps its
    // value.
    QFont font = w->font();
    if (node["name"])
        font.setFamily(text(node["name"]));
    if (node["size"])
        font.setPointSize(node["size"].as<int>());
    if (node["bold"])
        font.setBold(flag(node["bold"]));
    if (node["italic"])
        font.setItalic(flag(node["italic"]));
    if (node["underline"])
        font.setUnderline(flag(node["underline"]));
    w->setFont(font);
    if (node["color"]) {
        // The design's colour for the enabled states only: a disabled control keeps the greyed text.
        QPalette p = w->palette();
        const QColor color = erpColor(text(node["color"]));
        // Which role paints the text depends on the widget: labels use WindowText, buttons
        // ButtonText, edits Text. Setting all three spares a test of the widget's class.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                p.setColor(group, role, color);
        w->setPalette(p);
    }
}

void setBackground(QWidget* w, const QColor& c)
{
    // Works on a copy of the current palette, so a text colour set earlier by setFont() survives,
    // and the two keys may come in either order.
    QPalette p = w->palette();
    // Window is the ground of panels and labels, Base that of edits and lists.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    // Without this a plain child widget does not paint its Window colour and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

// Sets a Qt property by name without regard to case; false when the object has no such property.
bool setQtProperty(QObject* object, const QString& key, const YAML::Node& value)
{
    // The property count includes inherited properties, so those of QWidget and QObject can be set
    // too.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        if (QString::fromLatin1(p.name()).compare(key, Qt::CaseInsensitive) != 0 || !p.isWritable())
            continue;
        // The value travels as text and Qt converts it to the property's type: "12" becomes the
        // int 12, while "abc" for an int property fails and returns false.
        QVariant v(text(value));
        if (!v.convert(p.metaType()))
            return false;
        return p.write(object, v);
    }
    return false;
}

// Keys that applyProperties() must pass over because other steps of the builder read them. A new
// key of that kind has to be added here, or it is taken for a property and the load fails as
// unknown. The comparison is case-sensitive.
const QSet<QString>& structuralKeys()
{
    static const QSet<QString> keys = {QStringLiteral("name"), QStringLiteral("class"), QStringLiteral("children"), QStringLiteral("events"),
                                       QStringLiteral("dataSource"), QStringLiteral("field"), QStringLiteral("parent"),
                                       QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"), QStringLiteral("height"),
                                       QStringLiteral("form"), QStringLiteral("inherits"), QStringLiteral("components"),
                                       QStringLiteral("datasets"), QStringLiteral("translations"), QStringLiteral("columns")};
    return keys;
}

} // namespace

// Callers go on to use the pointers they have just tested, so this must never return.
void FormBuilder::fail(const QString& detail) const { throw FormLoadError(design_.name, detail); }

void FormBuilder::build()
{
    // A bad value among a component's properties is already reported with the component's name by
    // buildComponent(). What arrives here comes from elsewhere, such as the form's own properties
    // or the links.
    try {
        buildAll();
    } catch (const YAML::Exception& error) {
        fail(QStringLiteral("bad design data (%1)").arg(QString::fromStdString(error.msg)));
    }
}

void FormBuilder::buildAll()
{
    const YAML::Node& root = design_.root;
    form_.setObjectName(design_.name);
    setDesignClass(&form_, QStringLiteral("Form"));
    // The form's options are applied before any component exists, so an option that names a
    // component can only be stored or put off at this point.
    applyProperties(&form_, root, true);
    // Datasets come before the components, so they can already be found by name while a component
    // is being configured.
    if (root["datasets"])
        buildDatasets(root["datasets"]);
    if (root["components"])
        buildComponents(root["components"], &form_);
    // Second pass: what refers to other components by name.
    std::function<void(const YAML::Node&)> link = [&](const YAML::Node& list) {
        // Runs after the whole tree is made, so a reference may point forward: a label can name an
        // edit that stands later in the design.
        for (const auto& node : list) {
            QObject* component = form_.findComponent(text(node["name"]));
            bindData(component, node);
            if (node["popupMenu"]) {
                auto* menu = qobject_cast<QMenu*>(form_.findComponent(text(node["popupMenu"])));
                auto* widget = qobject_cast<QWidget*>(component);
                if (!menu || !widget)
                    fail(QStringLiteral("popup menu %1 of %2 not found").arg(text(node["popupMenu"]), text(node["name"])));
                // Shown by the form on a right click, Shift+F10 or the Menu key (Form::popupAt).
                widget->setProperty("kwPopupMenu", QVariant::fromValue<QObject*>(menu));
                // A pop-up menu's shortcuts work only while its actions belong to a widget that is
                // in use. Adding them to the control makes them work while the focus is in it or
                // in one of its children.
                for (QAction* action : menu->actions()) {
                    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                    widget->addAction(action);
                }
            }
            if (node["focusControl"]) {
                auto* label = qobject_cast<QLabel*>(component);
                auto* buddy = qobject_cast<QWidget*>(form_.findComponent(text(node["focusControl"])));
                if (!label || !buddy)
                    fail(QStringLiteral("focus control %1 of %2 not found").arg(text(node["focusControl"]), text(node["name"])));
                label->setBuddy(buddy);
                // QLabel treats & as a mnemonic mark only while it has a buddy, so the raw caption
                // is set again once the buddy is known.
                if (node["caption"])
                    label->setText(text(node["caption"]));
            }
            if (node["children"])
                link(node["children"]);
        }
    };
    if (root["components"])
        link(root["components"]);
    if (root["popupMenu"]) {
        auto* menu = qobject_cast<QMenu*>(form_.findComponent(text(root["popupMenu"])));
        if (!menu)
            fail(QStringLiteral("popup menu %1 not found").arg(text(root["popupMenu"])));
        form_.setProperty("kwPopupMenu", QVariant::fromValue<QObject*>(menu));
        // The window context makes the shortcuts work wherever the focus is in the form. The
        // context belongs to the action, not to the widget, so when the form and a control share a
        // menu, this later and wider setting is the one that holds.
        for (QAction* action : menu->actions()) {
            action->setShortcutContext(Qt::WindowShortcut);
            form_.addAction(action);
        }
    }
}

void FormBuilder::buildComponents(const YAML::Node& list, QWidget* container)
{
    for (const auto& node : list)
        buildComponent(node, container);
}

// Makes one component and then everything below it. The parent is registered and has its
// properties before its first child is created.
QObject* FormBuilder::buildComponent(const YAML::Node& node, QWidget* container)
{
    if (!node["name"] || !node["class"])
        fail(QStringLiteral("a component needs a name and a class"));
    const QString name = text(node["name"]);
    const QString className = text(node["class"]);
    const ComponentClass* cls = findComponentClass(className);
    if (!cls)
        fail(QStringLiteral("component %1 has the unknown class %2").arg(name, className));
    // The lookup ignores case and also covers the datasets, so "Edit1" clashes with "edit1" and
    // with a dataset of that name.
    if (form_.findComponent(name))
        fail(QStringLiteral("component %1 appears twice").arg(name));
    QObject* component = cls->create(container);
    form_.addComponent(component, name);
    // Must come before applyProperties(), which reads the design class back to learn which keys
    // belong to the component class.
    setDesignClass(component, className);
    try {
        applyProperties(component, node, false);
        // Runs after the general properties, so the class's own set-up finds geometry, caption and
        // items in place.
        if (cls->configure)
            cls->configure(form_, component, node);
    } catch (const YAML::Exception& error) {
        fail(QStringLiteral("component %1 has a bad value (%2)").arg(name, QString::fromStdString(error.msg)));
    }
    // A label is as big as its text (the design's labels size themselves), unless the design sizes it.
    if (auto* label = qobject_cast<QLabel*>(component); label && !node["width"] && !node["height"] && !node["align"])
        label->adjustSize();
    if (node["children"]) {
        auto* widget = qobject_cast<QWidget*>(component);
        if (!widget)
            fail(QStringLiteral("component %1 cannot hold children").arg(name));
        buildComponents(node["children"], widget);
    }
    // A menu's items are components with names of their own, created with the menu as their
    // container. The items of combo boxes and radio groups are plain text, which applyProperties()
    // has already read.
    if (node["items"] && qobject_cast<QMenu*>(component))
        buildComponents(node["items"], static_cast<QWidget*>(component));
    return component;
}

void FormBuilder::buildDatasets(const YAML::Node& list)
{
    // Creating and linking are two rounds, so a dataset can be linked to one that stands later in
    // the list.
    std::vector<std::pair<const DatasetClass*, QObject*>> made;
    for (const auto& node : list) {
        const QString name = text(node["name"]);
        const QString className = node["class"] ? text(node["class"]) : QStringLiteral("Query");
        const DatasetClass* cls = findDatasetClass(className);
        if (!cls)
            fail(QStringLiteral("dataset %1 has the unavailable class %2").arg(name, className));
        if (form_.findComponent(name))
            fail(QStringLiteral("component %1 appears twice").arg(name));
        QObject* dataset = cls->create(form_, node);
        form_.addComponent(dataset, name);
        setDesignClass(dataset, className);
        made.emplace_back(cls, dataset);
    }
    // made runs parallel to the list: the first round added one entry for each node or threw, so
    // the same index belongs to the same node.
    std::size_t i = 0;
    for (const auto& node : list) {
        const auto& [cls, dataset] = made[i++];
        if (cls->link)
            cls->link(form_, dataset, node);
    }
}

void FormBuilder::bindData(QObject* component, const YAML::Node& node)
{
    if (!node["dataSource"])
        return;
    const QString sourceName = text(node["dataSource"]);
    QObject* source = form_.findComponent(sourceName);
    if (!source)
        fail(QStringLiteral("data source %1 of %2 not found").arg(sourceName, component->objectName()));
    // The binder is a hook that may be unset. Only a component that names a data source needs it;
    // other designs load without it.
    if (!dataBinder())
        fail(QStringLiteral("data-aware controls are not available (%1)").arg(component->objectName()));
    // A missing field is passed as an empty string, for controls bound to the source as a whole.
    dataBinder()(form_, component, source, node["field"] ? text(node["field"]) : QString());
}

void FormBuilder::applyProperties(QObject* component, const YAML::Node& node, bool isForm)
{
    auto* widget = qobject_cast<QWidget*>(component);
    // Starts from the present geometry, so sides the design leaves out keep their values. From (0,
    // 0, 100, 30), left 8 and width 75 give (8, 0, 75, 30). moveLeft() and moveTop() shift the
    // rectangle without changing its size, so the order of these steps does not matter.
    if (widget && (node["left"] || node["top"] || node["width"] || node["height"])) {
        QRect r = widget->geometry();
        if (node["left"]) r.moveLeft(node["left"].as<int>());
        if (node["top"]) r.moveTop(node["top"].as<int>());
        if (node["width"]) r.setWidth(node["width"].as<int>());
        if (node["height"]) r.setHeight(node["height"].as<int>());
        if (isForm) {
            // A form is a window: move() places it by its frame, which setGeometry() would not.
            // With neither left nor top given it is not moved at all, which leaves its position
            // open.
            widget->resize(r.size());
            if (node["left"] || node["top"])
                widget->move(r.topLeft());
        } else {
            widget->setGeometry(r);
        }
    }
    // Items are read before the other keys, wherever they stand in the design, because itemIndex
    // has no effect on a list that is still empty.
    if (const YAML::Node items = node["items"]; items && !qobject_cast<QMenu*>(component)) {
        if (auto* combo = qobject_cast<QComboBox*>(component))
            combo->addItems(textList(items));
        else if (auto* group = qobject_cast<RadioGroup*>(component))
            group->setItems(textList(items), node["columns"] ? node["columns"].as<int>() : 1);
        else
            fail(QStringLiteral("component %1 has no items").arg(component->objectName()));
    }
    const ComponentClass* cls = isForm ? nullptr : findComponentClass(designClass(component));
    // The remaining keys take effect in the order of the design. Keys claimed by the component
    // class are skipped, since as unknown properties they would make the load fail.
    for (const auto& entry : node) {
        const QString key = QString::fromStdString(entry.first.as<std::string>());
        if (structuralKeys().contains(key) || (cls && cls->keys.contains(key)))
            continue;
        applyProperty(component, key, entry.second, isForm);
    }
}

// Many branches test the component's type along with the key. When the type does not match, the
// key falls through to the form options or to a Qt property of that name, and only then counts as
// unknown.
void FormBuilder::applyProperty(QObject* c, const QString& key, const YAML::Node& value, bool isForm)
{
    auto* widget = qobject_cast<QWidget*>(c);
    if (key == QStringLiteral("caption")) {
        setCaption(c, text(value));
    } else if (key == QStringLiteral("hint")) {
        setHint(c, text(value));
    } else if (key == QStringLiteral("align") && widget && !isForm) {
        if (const Align a = alignFrom(text(value)); a != Align::None)
            alignLayoutOf(widget->parentWidget())->addAligned(widget, a);
    } else if (key == QStringLiteral("visible")) {
        // For the form itself this key is accepted without effect: making a top-level widget
        // visible here would show it half built.
        if (auto* action = qobject_cast<QAction*>(c))
            action->setVisible(flag(value));
        else if (widget && !isForm)
            widget->setHidden(!flag(value));
    } else if (key == QStringLiteral("enabled")) {
        if (auto* action = qobject_cast<QAction*>(c))
            action->setEnabled(flag(value));
        else if (widget)
            widget->setEnabled(flag(value));
    } else if (key == QStringLiteral("font") && widget) {
        setFont(widget, value);
    } else if (key == QStringLiteral("color") && widget) {
        setBackground(widget, erpColor(text(value)));
    } else if (key == QStringLiteral("tag")) {
        c->setProperty("tag", value.as<int>());
    } else if (key == QStringLiteral("items")) {
        // read before the other keys (applyProperties); a menu's items are components
    } else if (key == QStringLiteral("itemIndex")) {
        if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex(value.as<int>());
        else if (auto* group = qobject_cast<RadioGroup*>(c))
            group->setItemIndex(value.as<int>());
    } else if (key == QStringLiteral("style") && qobject_cast<QComboBox*>(c)) {
        // Every style except the exact text "pick-only" lets the user type into the box.
        static_cast<QComboBox*>(c)->setEditable(text(value) != QStringLiteral("pick-only"));
    } else if (key == QStringLiteral("charCase") && qobject_cast<Edit*>(c)) {
        const QString cc = text(value).toLower();
        static_cast<Edit*>(c)->setCharCase(cc == QStringLiteral("upper") ? CharCase::Upper : cc == QStringLiteral("lower") ? CharCase::Lower : CharCase::Normal);
    } else if (key == QStringLiteral("passwordChar") && qobject_cast<QLineEdit*>(c)) {
        // Only whether a character is given counts. The mask shown is Qt's own, not the design's
        // character.
        static_cast<QLineEdit*>(c)->setEchoMode(text(value).isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    } else if (key == QStringLiteral("lines") && qobject_cast<QPlainTextEdit*>(c)) {
        static_cast<QPlainTextEdit*>(c)->setPlainText(textList(value).join(u'\n'));
    } else if (key == QStringLiteral("shortcut") && qobject_cast<QAction*>(c)) {
        static_cast<QAction*>(c)->setShortcuts(shortcutsFromErpName(text(value)));
    } else if (key == QStringLiteral("shortcut") && qobject_cast<QAbstractButton*>(c)) {
        // A button holds a single shortcut, so for Enter it gets the Return key only; an action
        // above takes both.
        static_cast<QAbstractButton*>(c)->setShortcut(shortcutsFromErpName(text(value)).value(0));
    } else if (key == QStringLiteral("alignment") && qobject_cast<QLineEdit*>(c)) {
        static_cast<QLineEdit*>(c)->setAlignment(textAlignFrom(text(value)));
    } else if (key == QStringLiteral("alignment") && qobject_cast<QLabel*>(c)) {
        static_cast<QLabel*>(c)->setAlignment(textAlignFrom(text(value)));
    } else if (key == QStringLiteral("bevel") && qobject_cast<QFrame*>(c)) {
        const QString b = text(value).toLower();
        static_cast<QFrame*>(c)->setFrameStyle(b == QStringLiteral("none") ? QFrame::NoFrame
                                               : QFrame::Panel | (b == QStringLiteral("lowered") ? QFrame::Sunken : QFrame::Raised));
    } else if (key == QStringLiteral("picture") && qobject_cast<QLabel*>(c)) {
        QPixmap picture;
        // Qt finds the image format from the data itself. Empty data, or data it cannot read as an
        // image, ends in the same error.
        if (!picture.loadFromData(embeddedFile(text(value))))
            fail(QStringLiteral("picture %1 of %2 not found").arg(text(value), c->objectName()));
        static_cast<QLabel*>(c)->setPixmap(picture);
    } else if (key == QStringLiteral("stretch") && qobject_cast<QLabel*>(c)) {
        static_cast<QLabel*>(c)->setScaledContents(flag(value));
    } else if (key == QStringLiteral("popupMenu") || key == QStringLiteral("focusControl")) {
        // linked once every component exists
    } else if (key == QStringLiteral("properties")) {
        // Here a name that Qt does not know becomes a dynamic text property, whereas an unknown
        // key directly on a component fails the load.
        for (const auto& p : value) {
            const QString name = QString::fromStdString(p.first.as<std::string>());
            if (!setQtProperty(c, name, p.second))
                c->setProperty(name.toLatin1().constData(), text(p.second));
        }
    } else if (isForm) {
        applyFormOption(key, value);
    } else if (!setQtProperty(c, key, value)) {
        fail(QStringLiteral("component %1 has no property %2").arg(c->objectName(), key));
    }
}

namespace {

// Events the form raises itself (no binding to a signal needed).
bool isFormEvent(const QString& event)
{
    // wireComponentEvents() refuses a form event that is not in this set, so an event newly raised
    // by the form must be added here before a design can use it.
    static const QSet<QString> events = {QStringLiteral("OnCreate"), QStringLiteral("OnShow"), QStringLiteral("OnActivate"),
                                         QStringLiteral("OnDeactivate"), QStringLiteral("OnClose"), QStringLiteral("OnCloseQuery"),
                                         QStringLiteral("OnDestroy"), QStringLiteral("OnKeyPress"), QStringLiteral("OnKeyDown"),
                                         QStringLiteral("OnKeyUp"), QStringLiteral("OnResize"), QStringLiteral("OnHide")};
    return events.contains(event);
}

// The slot named handlerName whose parameters are a leading part of what the event hands over.
int findHandlerSlot(const QObject& form, const QString& handlerName, const QString& event)
{
    const QStringList wanted = eventParameters(event);
    const QMetaObject* meta = form.metaObject();
    // Counts down because a derived class's methods have the higher indexes, so its slot is found
    // before one of the same name in a base form.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal || QString::fromLatin1(m.name()) != handlerName)
            continue;
        const auto types = m.parameterTypes();
        // A slot may take fewer arguments than the event gives, but not others. If the event gives
        // (A, B), then (), (A) and (A, B) fit, while (B) does not. Types are compared as text, so
        // an alias does not match the type it stands for.
        bool fits = types.size() <= wanted.size();
        for (int t = 0; fits && t < types.size(); ++t)
            fits = QString::fromLatin1(types[t]) == wanted[t];
        if (fits)
            return i;
    }
    return -1;
}

} // namespace

// Must not run from the Form constructor: until the derived constructors have started,
// metaObject() is that of the base class and the slots of the derived form would not be found.
void FormBuilder::wireEvents(const FormClass* formClass)
{
    // The table serves only the design it was built with. When both pointers are null they are
    // equal, and the slots are used as well.
    if (design_.builtFor != formClass)
        formClass = nullptr;  // a design made at run time: its handlers are the slots of their names
    wireComponentEvents(&form_, design_.root["events"], formClass);
    std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& list) {
        for (const auto& node : list) {
            if (node["events"])
                wireComponentEvents(form_.findComponent(text(node["name"])), node["events"], formClass);
            if (node["children"])
                walk(node["children"]);
            // Items can be plain text (combo box, radio group) or maps (menu entries). The first
            // entry decides: ["A", "B"] is passed over, while a list of maps is walked like
            // children, nested menus included.
            if (node["items"] && node["items"].IsSequence() && node["items"].size() > 0 && node["items"][0].IsMap())
                walk(node["items"]);
        }
    };
    // A design without components or datasets gives an undefined node here, which iterates as
    // empty, so no test is needed.
    walk(design_.root["components"]);
    walk(design_.root["datasets"]);
}

void FormBuilder::wireComponentEvents(QObject* component, const YAML::Node& events, const FormClass* formClass)
{
    if (!events)
        return;
    const bool isForm = component == &form_;
    const QString owner = component->objectName();
    for (const auto& entry : events) {
        const QString event = QString::fromStdString(entry.first.as<std::string>());
        const QString handlerName = text(entry.second);
        Handler handler;
        // The handler is resolved before the event is bound, so a missing handler fails the load
        // before its event is connected.
        if (formClass) {
            const BoundHandler* bound = formClass->handler(handlerName, event);
            if (!bound)
                fail(QStringLiteral("handler %1 for %2.%3 is not in the class's table").arg(handlerName, owner, event));
            handler = bound->bind(form_, bound->name);
        } else {
            const int slot = findHandlerSlot(form_, handlerName, event);
            if (slot < 0)
                fail(QStringLiteral("handler %1 for %2.%3 not found").arg(handlerName, owner, event));
            handler = Handler::slot(&form_, slot);
        }
        // The form raises its own events, so a name check is enough for it. For a component,
        // bindEvent() also makes the connection, and its false result means that the component has
        // no such event.
        if (isForm ? !isFormEvent(event) : !bindEvent(form_, component, event))
            fail(QStringLiteral("%1 has no event %2").arg(owner, event));
        form_.setHandler(component, event, std::move(handler));
    }
}

// Options that matter only when the window is shown are left on the form as dynamic properties
// with the prefix kw. Setting them here changes nothing on the screen yet.
void FormBuilder::applyFormOption(const QString& key, const YAML::Node& value)
{
    if (key == QStringLiteral("keyPreview")) {
        form_.setKeyPreview(flag(value));
    } else if (key == QStringLiteral("enterMovesFocus")) {
        form_.setEnterMovesFocus(flag(value));
    } else if (key == QStringLiteral("enterInMemos")) {
        form_.setEnterInMemos(flag(value));
    } else if (key == QStringLiteral("position")) {
        // center / screenCenter / desktopCenter: on the screen; ownerCenter / ownerFormCenter /
        // mainFormCenter: on the owner's window while it is shown, else on the screen.
        const QString p = text(value).toLower();
        // The owner tests come first because "ownerCenter" also contains "cent" and would
        // otherwise be placed on the screen. A name matching none of the tests leaves the property
        // empty.
        form_.setProperty("kwPosition", p.contains(QLatin1String("owner")) || p.contains(QLatin1String("mainform")) ? QStringLiteral("owner")
                                        : p.contains(QLatin1String("cent"))                                      ? QStringLiteral("screen")
                                                                                                                 : QString());
    } else if (key == QStringLiteral("windowState")) {
        form_.setProperty("kwMaximized", text(value).toLower() == QStringLiteral("maximized"));
    } else if (key == QStringLiteral("constraints")) {
        // The smallest size the window may take (nothing of the design leaves it).
        form_.setMinimumSize(value["minWidth"] ? value["minWidth"].as<int>() : 0, value["minHeight"] ? value["minHeight"].as<int>() : 0);
    } else if (key == QStringLiteral("activeControl")) {
        // Kept as a name, because the control it refers to has not been created yet.
        form_.setProperty("kwActiveControl", text(value));
    } else if (key == QStringLiteral("border")) {
        const QString b = text(value).toLower();
        if (b == QStringLiteral("none"))
            form_.setWindowFlag(Qt::FramelessWindowHint);
        form_.setProperty("kwFixedSize", b == QStringLiteral("single") || b == QStringLiteral("dialog"));
    } else if (key == QStringLiteral("borderIcons")) {
        const QStringList icons = textList(value);
        // Turns off the default title bar buttons, so the title and each button must be asked for
        // one by one. With only systemMenu listed, the window has its title, system menu and close
        // button, but no minimize or maximize. Changing window flags hides a window that is
        // already shown, so this belongs before the first show.
        form_.setWindowFlag(Qt::CustomizeWindowHint);
        form_.setWindowFlag(Qt::WindowTitleHint);
        form_.setWindowFlag(Qt::WindowSystemMenuHint, icons.contains(QStringLiteral("systemMenu")));
        form_.setWindowFlag(Qt::WindowCloseButtonHint, icons.contains(QStringLiteral("systemMenu")));
        form_.setWindowFlag(Qt::WindowMinimizeButtonHint, icons.contains(QStringLiteral("minimize")));
        form_.setWindowFlag(Qt::WindowMaximizeButtonHint, icons.contains(QStringLiteral("maximize")));
    } else if (!setQtProperty(&form_, key, value)) {
        fail(QStringLiteral("the form has no property %1").arg(key));
    }
}

} // namespace ui
KW_NS_END
