// Every form class of the libraries, made by its registered name on the demo database, headless.
#include "platform/ui/FormClass.h"
#include "platform/ui/FormDesign.h"
#include "tests/orders_list/OrderListFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QWidget>

#include <functional>
#include <set>

namespace kw::testing {
namespace {

using EveryForm = OrderListTest;

// Each event the design names has a handler on the form (its own, or one the form put in its
// place when it was created, as the print forms do).
void expectWired(ui::Form& form, QObject* component, const YAML::Node& events)
{
    ASSERT_NE(component, nullptr);
    for (const auto& entry : events) {
        const QString event = QString::fromStdString(entry.first.as<std::string>());
        EXPECT_TRUE(form.handler(component, event)) << component->objectName().toStdString() << "." << event.toStdString() << " ("
                                                   << entry.second.as<std::string>() << ")";
    }
}

// Every button a finished screen shows, and every item of a pop-up menu it attaches to a control,
// does something when clicked: a design that names no click handler for one fails here, instead of
// a button left disabled for good. Base forms leave some to the screens that inherit them.
void expectClickable(ui::Form& form, const YAML::Node& design)
{
    std::set<std::string> attached;
    std::function<void(const YAML::Node&)> menus = [&](const YAML::Node& node) {
        if (node.IsMap() && node["popupMenu"])
            attached.insert(node["popupMenu"].as<std::string>());
        if (node.IsMap() || node.IsSequence())
            for (const auto& child : node)
                menus(node.IsMap() ? child.second : child);
    };
    menus(design);
    // The order screen's item menu keeps "Modifica" for its shortcut's look alone: the grid takes Ctrl+Enter.
    const std::set<std::string> withoutCommand{"TF_DigitacaoPedidoDetalhe.Modifica2"};
    std::function<void(const YAML::Node&, bool)> walk = [&](const YAML::Node& list, bool shown) {
        for (const auto& node : list) {
            if (!node.IsMap() || !node["name"])
                continue;
            const std::string name = node["name"].as<std::string>();
            QObject* component = form.findComponent(QString::fromStdString(name));
            if (node["items"]) {
                walk(node["items"], attached.count(name) > 0);
                continue;
            }
            const bool hidden = node["visible"] && !node["visible"].as<bool>();
            const bool clickable = qobject_cast<QAction*>(component) ||
                                   (qobject_cast<QAbstractButton*>(component) && !qobject_cast<QCheckBox*>(component) && !qobject_cast<QRadioButton*>(component));
            if (shown && clickable && !hidden && !withoutCommand.count(form.objectName().toStdString() + "." + name)) {
                EXPECT_TRUE(form.handler(component, QStringLiteral("OnClick"))) << name << " has no click handler";
            }
            walk(node["children"], shown);
        }
    };
    walk(design["components"], true);
}

void forEachComponent(const YAML::Node& design, const std::function<void(const YAML::Node&)>& visit)
{
    std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& list) {
        for (const auto& node : list) {
            if (!node.IsMap())
                continue;
            visit(node);
            walk(node["children"]);
            walk(node["items"]);
        }
    };
    walk(design["datasets"]);
    walk(design["components"]);
}

TEST_F(EveryForm, EachRegisteredFormClassBuildsWithItsDesignAndHandlers)
{
    ui::registerFormClasses(ui::builtFormClasses());
    const auto classes = ui::registeredFormClasses();
    for (const char* expected : {"TF_DigitacaoPedido", "TF_EntryGrid5", "TF_Erro", "TF_PesquisaGlobal5", "TF_Single_Form5"})
        EXPECT_NE(ui::findFormClass(QString::fromLatin1(expected)), nullptr) << expected;
    std::set<std::string> inherited;
    for (const ui::FormClass* formClass : classes) {
        const QStringList lineage = ui::loadFormDesign(QString::fromLatin1(formClass->name))->lineage;
        for (int i = 0; i + 1 < lineage.size(); ++i)
            inherited.insert(lineage[i].toStdString());
    }
    QWidget owner;
    for (const ui::FormClass* formClass : classes) {
        SCOPED_TRACE(formClass->name);
        ui::Form* form = nullptr;
        ASSERT_NO_THROW(form = ui::createForm(QString::fromLatin1(formClass->name), &owner));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(formClass->name));
        EXPECT_EQ(form->designName(), QString::fromLatin1(formClass->name));
        expectWired(*form, form, ui::loadFormDesign(form->designName())->root["events"]);
        forEachComponent(ui::loadFormDesign(form->designName())->root, [&](const YAML::Node& node) {
            expectWired(*form, form->findComponent(QString::fromStdString(node["name"].as<std::string>())), node["events"]);
        });
        if (!inherited.count(formClass->name))
            expectClickable(*form, ui::loadFormDesign(form->designName())->root);
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_THROW(ui::createForm(QStringLiteral("TF_NaoExiste"), &owner), ui::FormLoadError);
}

} // namespace
} // namespace kw::testing
