#pragma once
// The language dispatcher: holds the active language (Portuguese 1, Spanish 2, English 3) and tells
// the forms bound to it when it changes. The shell owns the main one; forms bind to it when made.
#include "platform/common/Namespace.h"

#include <QObject>

#include <functional>

KW_NS_BEGIN
namespace ui {

enum Language : int { lnPortuguese = 1, lnSpanish = 2, lnEnglish = 3 };

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr) : QObject(parent) {}

    int activeLanguage() const { return active_; }
    void setActiveLanguage(int language);

    // Calls onChange with the new language until context is destroyed.
    QMetaObject::Connection onChange(QObject* context, std::function<void(int language)> onChange);

    // The module's main dispatcher (null until the shell sets one); new forms follow it.
    static LanguageDispatcher* main();
    static void setMain(LanguageDispatcher* dispatcher);

signals:
    void languageChanged(int language);

private:
    int active_ = lnPortuguese;
};

} // namespace ui
KW_NS_END
