/*
 * Tests the binding between datasets and the controls of a form. SetUp registers a design text,
 * creates the form from it and fills two in-memory tables; the tests then act as the user, through
 * typing, clicks or emitted signals, or as the program, through field values, and check that the
 * other side follows. Edits write their text into the field when they are left or when the dataset
 * posts, and changes made to a field show in its controls. The form logs its event handlers in
 * calls, which gives the tests their order.
 */
#include "platform/data/MemTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormDesign.h"
#include "tests/support/ScreenFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace ::kw::testing;

namespace kw::ui::testing {
namespace {

// Form whose slots are connected by name from the design's events entries, so renaming a slot here
// means renaming it in the design text too. The constructor looks its members up by name, which
// needs the design to be registered beforehand.
class TT_Data : public Form {
    Q_OBJECT
public:
    explicit TT_Data(QWidget* owner = nullptr) : Form(owner, "TT_Data")
    {
        MT_Empresa = component<data::MemTable>("MT_Empresa");
        MT_Pedido = component<data::MemTable>("MT_Pedido");
        DBLookupComboBox1 = component<LookupCombo>("DBLookupComboBox1");
        edObs = component<QLineEdit>("edObs");
    }
    data::MemTable* MT_Empresa;
    data::MemTable* MT_Pedido;
    LookupCombo* DBLookupComboBox1;
    QLineEdit* edObs;
    // Log of the handlers that ran, in order, each with what it saw at that time.
    QStringList calls;
    // Makes MT_PedidoBeforePost throw. It must be false while SetUp fills the tables, since those
    // posts go through the same handler.
    bool refusePost = false;

public slots:
    void MT_EmpresaAfterScroll(QObject* dataSet) { calls << "AfterScroll:" + dataSet->objectName(); }
    // Logs the field and not the edit's text, which shows whether the typed text had already
    // reached the dataset when OnExit ran.
    void edObsExit() { calls << "Exit:" + MT_Pedido->fieldByName("OBS")->asString(); }
    void MT_PedidoBeforePost()
    {
        if (refusePost)
            throw std::runtime_error("Informe a observação");
    }
};

class DataFormTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Has to come before the form is created, because creation reads the design registered
        // under this name.
        registerDesignText("TT_Data", R"(
form: TT_Data
datasets:
  - {name: MT_Empresa, class: MemTable, events: {AfterScroll: MT_EmpresaAfterScroll},
     fields: [{name: CODIGO_EMPRESA, type: Integer}, {name: NOME, type: String, size: 40}]}
  - {name: DS_Empresa, class: DataSource, dataSet: MT_Empresa}
  - {name: MT_Pedido, class: MemTable, events: {BeforePost: MT_PedidoBeforePost},
     fields: [{name: CODIGO_EMPRESA, type: Integer}, {name: OBS, type: String, size: 40},
              {name: TIPO, type: String, size: 1}, {name: ATIVO, type: String, size: 1},
              {name: CGC, type: String, size: 18}, {name: VALOR, type: Float}]}
  - {name: DS_Pedido, class: DataSource, dataSet: MT_Pedido}
components:
  - {name: DBLookupComboBox1, class: DBLookupComboBox, listSource: DS_Empresa, keyField: CODIGO_EMPRESA,
     listField: NOME, dataSource: DS_Pedido, field: CODIGO_EMPRESA, left: 10, top: 10, width: 200, height: 22}
  - {name: edObs, class: DBEdit, dataSource: DS_Pedido, field: OBS, left: 10, top: 40, width: 200, height: 22,
     events: {OnExit: edObsExit}}
  - {name: lbObs, class: DBText, dataSource: DS_Pedido, field: OBS}
  - {name: rgTipo, class: DBRadioGroup, items: ["Unidade", "Peso"], values: [U, P], dataSource: DS_Pedido, field: TIPO}
  - {name: cbAtivo, class: DBCheckBox, valueChecked: "1", valueUnchecked: "0", dataSource: DS_Pedido, field: ATIVO}
  - {name: edCgc, class: DBEdit, dataSource: DS_Pedido, field: CGC, left: 10, top: 70, width: 200, height: 22}
  - {name: lbCgc, class: DBText, dataSource: DS_Pedido, field: CGC, left: 220, top: 74, width: 200, height: 16}
  - {name: edValor, class: DBEdit, dataSource: DS_Pedido, field: VALOR, left: 10, top: 100, width: 200, height: 22}
  - {name: lbValor, class: DBText, dataSource: DS_Pedido, field: VALOR, left: 220, top: 104, width: 200, height: 16}
)");
        form.reset(Form::create<TT_Data>());
        fill(*form->MT_Empresa, {{1, "Sul"}, {2, "Norte"}, {3, "Leste"}}, "NOME");
        // The single row has key 2, which the combo shows as "Norte". TIPO, ATIVO, CGC and VALOR
        // get no value here, and some tests rely on finding them empty.
        fill(*form->MT_Pedido, {{2, "entrega cedo"}}, "OBS");
        // Filling the tables can fire handlers too; the tests compare the log as a whole, so it
        // starts empty.
        form->calls.clear();
    }

    // Opens the table and posts one row per pair, leaving the last row current. Both tables share
    // CODIGO_EMPRESA, so only the name of the text field is passed.
    static void fill(data::MemTable& table, std::initializer_list<std::pair<int, const char*>> rows, const char* textField)
    {
        table.createDataSet();
        for (const auto& [code, text] : rows) {
            table.append();
            table.fieldByName("CODIGO_EMPRESA")->setValue(code);
            table.fieldByName(textField)->setValue(QString::fromUtf8(text));
            table.post();
        }
    }

    ui::FormPtr<TT_Data> form;
};

TEST_F(DataFormTest, TheExitHandlerReadsWhatWasTypedInTheField)
{
    activate(form.get());
    typeInto(form->edObs, "entrega tarde");
    press("Tab");
    // The typed text must be written before the exit handler runs, otherwise the handler would log
    // "Exit:entrega cedo".
    EXPECT_EQ(form->calls, QStringList{"Exit:entrega tarde"});
    // Leaving again without typing writes nothing new.
    click(form->edObs);
    press("Tab");
    EXPECT_EQ(form->calls, (QStringList{"Exit:entrega tarde", "Exit:entrega tarde"}));
}

TEST_F(DataFormTest, KeyValueSelectsAndPositionsTheListDataset)
{
    LookupCombo* combo = form->DBLookupComboBox1;
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Norte");  // the bound field's key

    combo->setKeyValue(3);
    EXPECT_EQ(combo->currentText(), "Leste");
    EXPECT_EQ(form->MT_Empresa->recNo(), 3);
    // SetUp emptied the log, so this entry comes from positioning the list dataset in this test.
    EXPECT_TRUE(form->calls.contains("AfterScroll:MT_Empresa"));

    // No row has key 99: the combo then selects nothing instead of keeping "Leste".
    combo->setKeyValue(99);
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(DataFormTest, APickIsWrittenIntoTheBoundField)
{
    // activated is the signal a QComboBox sends for a user's pick, so it is emitted by hand. Index
    // 0 is "Sul", whose key 1 must land in the order's field.
    emit form->DBLookupComboBox1->activated(0);
    EXPECT_EQ(form->DBLookupComboBox1->keyValue().toInt(), 1);
    // Nobody called edit(): writing the pick puts the dataset into Edit by itself.
    EXPECT_EQ(form->MT_Pedido->state(), data::DataSetState::Edit);
    EXPECT_EQ(form->MT_Pedido->fieldByName("CODIGO_EMPRESA")->asInteger(), 1);
}

TEST_F(DataFormTest, EditsShowTheCurrentRowAndWriteBackWhatTheUserTyped)
{
    EXPECT_EQ(form->edObs->text(), "entrega cedo");
    form->edObs->setText("entrega tarde");
    // setText() does not send textEdited, which QLineEdit keeps for changes by the user, so the
    // signal is emitted to make the text count as typed.
    emit form->edObs->textEdited("entrega tarde");
    EXPECT_EQ(form->MT_Pedido->state(), data::DataSetState::Edit);
    form->MT_Pedido->post();  // the pending text is written before the post
    EXPECT_EQ(form->MT_Pedido->fieldByName("OBS")->asString(), "entrega tarde");

    // The other direction: a value set by the program replaces what the edit shows at once, with
    // no post needed.
    form->MT_Pedido->edit();
    form->MT_Pedido->fieldByName("OBS")->setValue(QStringLiteral("pelo sistema"));
    EXPECT_EQ(form->edObs->text(), "pelo sistema");
}

TEST_F(DataFormTest, RadioGroupsCheckBoxesAndTextsUseTheFieldsOwnValues)
{
    auto* tipo = form->component<RadioGroup>("rgTipo");
    auto* ativo = form->component<QCheckBox>("cbAtivo");
    EXPECT_EQ(form->component<QLabel>("lbObs")->text(), "entrega cedo");
    // TIPO is still null and matches neither U nor P, so no button is selected.
    EXPECT_EQ(tipo->itemIndex(), -1);

    data::MemTable& pedido = *form->MT_Pedido;
    pedido.edit();
    pedido.fieldByName("TIPO")->setValue(QStringLiteral("P"));
    pedido.fieldByName("ATIVO")->setValue(QStringLiteral("1"));
    pedido.post();
    // The second entry of values is P, hence index 1; the field never holds the caption "Peso".
    EXPECT_EQ(tipo->itemIndex(), 1);
    EXPECT_TRUE(ativo->isChecked());

    tipo->setItemIndex(0);
    // Setting the index from code is not a user's choice; the signal is what stands for the click
    // that writes U.
    emit tipo->clicked();
    // The box was checked by the value "1", so this click unchecks it and writes "0".
    ativo->click();
    EXPECT_EQ(pedido.fieldByName("TIPO")->asString(), "U");
    EXPECT_EQ(pedido.fieldByName("ATIVO")->asString(), "0");
}

// What a clerk types into a masked edit fits the mask; the field holds it as the mask says, and
// the edit and the texts bound to the field show it through the mask.
TEST_F(DataFormTest, AMaskedEditTakesTheTypedValueAndStoresItAsTheMaskSays)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // The middle part of the mask decides about the literals: with 0 the field gets the bare
    // characters, with 1 it gets them as shown. In the last row the mask also turns ab into AB
    // before the value is stored.
    const Case cases[] = {
        {"99.999.999/9999-99;0;_", "12345678000199", "12345678000199", "12.345.678/0001-99"},
        {"99.999.999/9999-99;0;_", "12.345.678/0001-99", "12345678000199", "12.345.678/0001-99"},  // the literals typed too
        {"999.999.999-99;0;_", "1234567890", "1234567890", "123.456.789-0_"},                     // one digit short
        {"99.999-999;1;_", "12345678", "12.345-678", "12.345-678"},                                // literals stored
        {">LL-0000;0;_", "ab1234", "AB1234", "AB-1234"},
    };
    auto* edit = form->component<QLineEdit>("edCgc");
    auto* label = form->component<QLabel>("lbCgc");
    data::Field* cgc = form->MT_Pedido->fieldByName("CGC");
    activate(form.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // All rounds use the same field and row, so the mask changes while the value of the round
        // before is still there.
        cgc->setEditMask(QString::fromUtf8(c.mask));
        typeInto(edit, QString::fromUtf8(c.typed));
        // Under an input mask QLineEdit::text() leaves out the blanks, so displayText() is used
        // while typing. Once the edit is left, text() itself must hold them, as in
        // "123.456.789-0_".
        EXPECT_EQ(edit->displayText(), QString::fromUtf8(c.shown));
        press("Tab");
        EXPECT_EQ(cgc->asString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
    }
    // Emptied, the edit leaves the field null.
    typeInto(edit, "");
    press("Tab");
    EXPECT_TRUE(cgc->isNull());
    EXPECT_EQ(label->text(), "");
}

// A display format (or mask) set once the controls are bound, as a form's show or a query's
// AfterOpen sets it, shows at once; the edit shows the plain value while the clerk types it.
TEST_F(DataFormTest, AFormatSetAfterBindingShowsAtOnceAndTheEditTypesThePlainValue)
{
    auto* edit = form->component<QLineEdit>("edValor");
    auto* label = form->component<QLabel>("lbValor");
    data::MemTable& pedido = *form->MT_Pedido;
    pedido.edit();
    pedido.fieldByName("VALOR")->setValue(1234.5);
    pedido.fieldByName("CGC")->setValue(QStringLiteral("12345678909"));
    pedido.post();
    // Without a display format the edit shows the plain number, with neither grouping nor padded
    // decimals.
    EXPECT_EQ(edit->text(), "1234,5");

    pedido.fieldByName("VALOR")->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    pedido.fieldByName("CGC")->setEditMask(QStringLiteral("999.999.999-99;0;_"));
    EXPECT_EQ(edit->text(), "1.234,50");
    EXPECT_EQ(label->text(), "1.234,50");
    EXPECT_EQ(form->component<QLabel>("lbCgc")->text(), "123.456.789-09");

    activate(form.get());
    // Focus switches the edit from "1.234,50" back to the plain value, and leaving it applies the
    // format again.
    click(edit);
    EXPECT_EQ(edit->text(), "1234,5");
    typeInto(edit, "99,5");
    press("Tab");
    EXPECT_DOUBLE_EQ(pedido.fieldByName("VALOR")->asFloat(), 99.5);
    EXPECT_EQ(edit->text(), "99,50");
    EXPECT_EQ(label->text(), "99,50");
}

TEST_F(DataFormTest, AValueTheFieldRefusesStaysInTheEditAsTyped)
{
    // The refused text raises an error while the edit is being left; it is counted in errors, and
    // must arrive there once.
    recordHandlerErrors();
    auto* edit = form->component<QLineEdit>("edValor");
    form->MT_Pedido->fieldByName("VALOR")->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    activate(form.get());
    typeInto(edit, "doze");
    press("Tab");
    EXPECT_EQ(errors.size(), 1);
    // The typed text stays, so the user can correct it; the field keeps the null it had from
    // SetUp.
    EXPECT_EQ(edit->text(), "doze");
    EXPECT_TRUE(form->MT_Pedido->fieldByName("VALOR")->isNull());
}

TEST_F(DataFormTest, ADatasetHandlersExceptionStopsTheOperation)
{
    form->refusePost = true;
    form->MT_Pedido->edit();
    form->MT_Pedido->fieldByName("OBS")->setValue(QStringLiteral("x"));
    EXPECT_THROW(form->MT_Pedido->post(), std::runtime_error);
    // A throwing BeforePost leaves the row in Edit, so the change is not posted and can still be
    // corrected or cancelled.
    EXPECT_EQ(form->MT_Pedido->state(), data::DataSetState::Edit);
}

} // namespace
} // namespace kw::ui::testing

#include "DataFormTest.moc"
