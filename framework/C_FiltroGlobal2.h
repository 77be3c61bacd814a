#pragma once
// TF_FiltroGlobal2: the filter dialog of the record lists. The user builds criteria over the
// columns of the list's main query; on OK the WHERE part between the query's marker lines is
// rewritten (values bound, never written into the text), tested, and the query reopened.
#include "bindings/TF_FiltroGlobal2.h"
#include "framework/FilterCriteria.h"
#include "platform/data/FieldType.h"
#include "platform/ui/Form.h"

#include <vector>

KW_NS_BEGIN

namespace data {
class DataSource;
class Query;
}
namespace ui {
class ComboBox;
class Edit;
}

class TF_FiltroGlobal2 : public ui::Form, public Ui_TF_FiltroGlobal2 {
    Q_OBJECT
    KW_FORM_CLASS(TF_FiltroGlobal2)
public:
    explicit TF_FiltroGlobal2(QWidget* owner, const QString& design = QStringLiteral("TF_FiltroGlobal2"));

    // Edits the criteria and, on OK, rewrites and reopens MTable. Sets OK.
    void Filtro(data::Query& MTable);
    // Whether the query, holding the rewritten text, can be opened (tried on an always-empty variant).
    bool TestaCriterio(data::Query& query);

    // True only after a filter was applied.
    bool OK = false;
  // column  // operator  // connector

public slots:
    void B_OKClick();
    void B_CancelaClick();
    void DBNavigator1InsertClick();
    void DBNavigator1DeleteClick();
    void Q_CriterioNewRecord();
    void DS_CriterioDataChange(QObject* sender, QObject* field);
    // Makes the value edits editable or read-only after the operator shown.
    void ValorClick();

private:
    struct KeptParam {
        QString name;
        data::FieldType type;
        data::Variant value;
    };
    void keepParameters(const data::Query& query);
    void giveParameters(data::Query& query) const;
    QString operatorShown() const;

    QString CampoDefault;
    std::vector<KeptParam> ParametersValues;
    FilterWhere where_;
};

KW_NS_END
