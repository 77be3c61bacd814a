// Every form class of the libraries, made by its registered name on the demo database, headless.
#include "platform/ui/FormClass.h"
#include "platform/ui/FormDesign.h"
#include "tests/orders_list/OrderListFixture.h"

#include <QWidget>

#include <functional>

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
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_THROW(ui::createForm(QStringLiteral("TF_NaoExiste"), &owner), ui::FormLoadError);
}

} // namespace
} // namespace kw::testing
