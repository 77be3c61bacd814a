#pragma once
// The grid's localiser: the translations of the grid's own texts (captions of its menus, empty-
// data text, filter words ...) loaded from "traducaodevexpress.ini" beside the host executable.
// Each section of that file is one language, in file order; language 1 is the first of them
// (0 stands for the grid's built-in texts). The grid asks text() for its keys.
#include "platform/common/Namespace.h"

#include <QHash>
#include <QString>

#include <vector>

KW_NS_BEGIN

class GridLocalizer {
public:
    // Reads the file; false (and nothing changes) when it does not exist or cannot be read.
    bool loadFromFile(const QString& path);
    void loadFromText(const QString& text);

    int languageCount() const { return static_cast<int>(languages_.size()); }
    int language() const { return language_; }
    void setLanguage(int index) { language_ = index; }
    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }

    // The translation of a key in the active language; empty when there is none (or inactive).
    QString text(const QString& key) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int language_ = 0;
    bool active_ = false;
};

KW_NS_END
