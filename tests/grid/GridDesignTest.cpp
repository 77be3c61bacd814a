// Grid settings read from form design data.
#include "GridFixture.h"

#include "platform/grid/GridDesign.h"

#include <QTreeView>

#include <yaml-cpp/yaml.h>

namespace kw::grid::testing {
namespace {

// Applies one design that sets nearly every kind of option and reads each back through the view or
// its model. The columns are listed in a different order from the one shown, so position in the
// design and position on screen are told apart.
TEST_F(GridTest, DesignDataSetsColumnsBandsAndOptions)
{
    const YAML::Node design = YAML::Load(R"(
readOnly: true
alternatingRows: true
autoWidth: false
selectionColumn: true
enterMovesToNextColumn: true
bands: [{caption: "Valores", fixed: false}, {caption: "Pedido", fixed: true}]
columns:
  - {field: VALOR, caption: "Valor", format: ",0.00", band: 0, width: 90, footer: {kind: sum, format: "Total:,0.00"}}
  - {field: NUMERO, caption: "Pedido", band: 1, align: left, sort: desc, footer: {kind: count, visible: false}}
  - {field: CLIENTE, visible: false, band: 1}
  - {field: MARCADO, checkBox: true, checked: "S", unchecked: "N", band: 0}
)");
    applyGridDesign(*view, design);
    // NUMERO comes second in the design but belongs to band 1, which is fixed, so it is shown
    // ahead of band 0. CLIENTE is in the fixed band too but not visible.
    EXPECT_EQ(view->visibleFieldNames(), (QStringList{"NUMERO", "VALOR", "MARCADO"}));  // the fixed band first
    EXPECT_EQ(view->columnWidth("VALOR"), 90);
    EXPECT_EQ(view->summaryText("VALOR"), "Total:1.334,75");
    EXPECT_EQ(view->summaryText("NUMERO"), "3");  // hidden in the footer, readable by code
    EXPECT_EQ(view->sortOrder("NUMERO"), SortOrder::Descending);
    // The role can also carry a vertical flag, so only the horizontal part is compared.
    EXPECT_EQ(model().data(cell(0, "NUMERO"), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(model().data(cell(0, "VALOR")).toString(), "1.234,50");
    EXPECT_TRUE(view->readOnly());
    EXPECT_TRUE(view->tree()->alternatingRowColors());
    EXPECT_FALSE(view->columnsAutoWidth());
    EXPECT_TRUE(model().selectionColumnVisible());
    // columns() keeps the design's order and counts hidden columns, so MARCADO is at index 3
    // although it is the third one visible.
    const GridColumn& marcado = view->columns()[3];
    EXPECT_TRUE(marcado.checkBox);
    EXPECT_FALSE(marcado.readOnly);  // a check-box column is editable unless it says otherwise
    EXPECT_EQ(marcado.checkedValue, "S");
    EXPECT_EQ(view->bands()[1].caption, "Pedido");
    EXPECT_TRUE(view->bands()[1].fixedLeft);
}

TEST_F(GridTest, DesignDataFixesBandsAtEitherSideAndSetsTheFooterText)
{
    // A null entry stands for a band without the key, which must act like "false". "true" and
    // "left" mean the same side.
    struct { const char* fixed; bool left; bool right; } cases[] = {
        {"true", true, false}, {"left", true, false}, {"right", false, true}, {"false", false, false}, {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed ? c.fixed : "absent");
        const std::string band = c.fixed ? std::string("{caption: B, fixed: ") + c.fixed + "}" : "{caption: B}";
        // The same view is used for each case, so a design must also clear what the one before it
        // set: after "right", the "false" case has to end with neither side fixed.
        applyGridDesign(*view, YAML::Load("footerText: \"Quantidade->\"\nbands: [" + band + "]"));
        EXPECT_EQ(view->bands()[0].fixedLeft, c.left);
        EXPECT_EQ(view->bands()[0].fixedRight, c.right);
    }
    EXPECT_EQ(view->footerText(), "Quantidade->");
    EXPECT_THROW(applyGridDesign(*view, YAML::Load("bands: [{caption: B, fixed: middle}]")), std::invalid_argument);
}

TEST_F(GridTest, BadDesignDataIsRefusedWithItsKey)
{
    // Each text has exactly one fault: a column without its field, an unknown footer kind,
    // alignment or sort word, and a width that is not a number. The exception is
    // std::invalid_argument here; when a whole form is loaded, the same bad footer kind surfaces
    // as a FormLoadError.
    const char* bad[] = {
        "columns: [{caption: \"no field\"}]",
        "columns: [{field: VALOR, footer: {kind: median}}]",
        "columns: [{field: VALOR, align: middle}]",
        "columns: [{field: VALOR, width: wide}]",
        "columns: [{field: VALOR, sort: up}]",
    };
    for (const char* text : bad)
        EXPECT_THROW(applyGridDesign(*view, YAML::Load(text)), std::invalid_argument) << text;
}

} // namespace
} // namespace kw::grid::testing
