/*
 * Turns a design name into a merged design tree and keeps it for later requests. loadFormDesign
 * asks the cache first, then buildDesign, which prefers a registered text, follows its inherits
 * chain recursively and falls back to the design embedded in a registered form class. Texts and
 * cache are shared static tables, and registering a text empties the cache.
 */
#include "platform/ui/FormDesign.h"

#include "platform/ui/DesignCode.h"
#include "platform/ui/DesignMerge.h"
#include "platform/ui/FormClass.h"
#include "platform/ui/FormLoadError.h"

#include <QHash>


KW_NS_BEGIN
namespace ui {

namespace {

QHash<QString, QByteArray>& registeredTexts()
{
    static QHash<QString, QByteArray> texts;
    return texts;
}

QHash<QString, std::shared_ptr<const FormDesign>>& designCache()
{
    static QHash<QString, std::shared_ptr<const FormDesign>> cache;
    return cache;
}

YAML::Node parse(const QString& name, const QByteArray& text)
{
    try {
        YAML::Node root = YAML::Load(text.toStdString());
        // Empty text loads as a null node and is refused here too. FormLoadError is no
        // YAML::Exception, so the catch below lets it through.
        if (!root.IsMap())
            throw FormLoadError(name, QStringLiteral("design data is not a map"));
        return root;
    } catch (const YAML::Exception& error) {
        throw FormLoadError(name, QStringLiteral("bad design data: %1").arg(QString::fromStdString(error.what())));
    }
}

// A design embedded at build time: already merged with its bases, in its compact encoding.
std::shared_ptr<const FormDesign> builtDesign(const FormClass& formClass)
{
    auto design = std::make_shared<FormDesign>();
    design->name = QString::fromLatin1(formClass.name);
    design->lineage = QString::fromLatin1(formClass.lineage).split(u' ');
    design->builtFor = &formClass;
    try {
        design->root = decodeDesign(formClass.design);
    } catch (const std::invalid_argument& error) {
        throw FormLoadError(design->name, QString::fromUtf8(error.what()));
    }
    return design;
}

std::shared_ptr<const FormDesign> buildDesign(const QString& name, QStringList& pending)
{
    // pending holds the names whose bases are still being resolved. With A inheriting B and B
    // inheriting A, the second visit to A finds both in the list and throws with "A > B" instead
    // of recursing forever.
    if (pending.contains(name))
        throw FormLoadError(name, QStringLiteral("inherits from itself (%1)").arg(pending.join(QStringLiteral(" > "))));
    const auto text = registeredTexts().constFind(name);
    if (text == registeredTexts().constEnd()) {
        if (const FormClass* formClass = findFormClass(name))
            return builtDesign(*formClass);
        throw FormLoadError(name, QStringLiteral("design data not found"));
    }
    YAML::Node own = parse(name, *text);
    auto design = std::make_shared<FormDesign>();
    design->name = name;
    if (own["inherits"]) {
        pending << name;
        const QString baseName = QString::fromStdString(own["inherits"].as<std::string>());
        auto base = buildDesign(baseName, pending);
        pending.removeLast();
        // The base's lineage goes first and the own name is appended last: C over B over A gives
        // A, B, C. builtFor stays null even when the base is a built design.
        design->lineage = base->lineage;
        design->root = mergeDesigns(base->root, own, name);
    } else {
        design->root = own;
    }
    design->lineage << name;
    return design;
}

} // namespace

YAML::Node mergeDesigns(const YAML::Node& base, const YAML::Node& derived, const QString& formName)
{
    try {
        return mergeDesignNodes(base, derived);
    } catch (const DesignMergeError& error) {
        throw FormLoadError(formName, QString::fromStdString(error.what()));
    }
}

void registerDesignText(const QString& name, const QByteArray& yamlText)
{
    registeredTexts().insert(name, yamlText);
    designCache().clear();  // designs derived from it must be merged again
}

QByteArray embeddedFile(const QString& path)
{
    const QByteArray wanted = path.toUtf8();
    // Classes come sorted by name, so the first of them wins when two embed the same path.
    for (const FormClass* formClass : registeredFormClasses())
        for (const EmbeddedFile* f = formClass->files; f->path; ++f)
            if (wanted == f->path)
                return QByteArray(f->bytes.data(), static_cast<qsizetype>(f->bytes.size()));
    return {};
}

std::shared_ptr<const FormDesign> loadFormDesign(const QString& name)
{
    if (auto it = designCache().constFind(name); it != designCache().constEnd())
        return *it;
    QStringList pending;
    auto design = buildDesign(name, pending);
    // Reached only on success, so a failed name is tried afresh next time; bases resolved on the
    // way are not cached themselves.
    designCache().insert(name, design);
    return design;
}

} // namespace ui
KW_NS_END
