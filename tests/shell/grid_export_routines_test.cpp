/*
 * Runs ExportaGridPlanilha on a grid of one column and one row, with the save dialog and the
 * message boxes answered by a script. Each test queues its answers before the call, then checks
 * the file on disk and the dialogs on record. Covered are a new file, a cancelled dialog, an
 * existing file kept or replaced, and an extension that ends in a GridError.
 */
#include "shell/GridExportRoutines.h"

#include "tests/support/ScreenFixture.h"

#include "platform/grid/GridError.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TableRowSource.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kw;

namespace {

class GridExportRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kw::testing::ensureApplication();
        rows = std::make_unique<grid::TableRowSource>(std::vector<grid::TableField>{{"NUMERO", data::FieldType::Integer}});
        rows->appendRow({1001});
        view = std::make_unique<grid::GridView>();
        view->setSource(rows.get());
        std::vector<grid::GridColumn> columns(1);
        columns[0].fieldName = "NUMERO";
        view->setColumns(columns);
    }
    QString path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Declared before view, which is given a plain pointer to it: members are destroyed in reverse
    // order, so the view goes first.
    std::unique_ptr<grid::TableRowSource> rows;
    std::unique_ptr<grid::GridView> view;  // made once the application exists
    ui::ScopedDialogs<ui::ScriptedDialogs> dialogs;
};

TEST_F(GridExportRoutinesTest, WritesTheChosenWorkbookAndTells)
{
    dialogs->answerSaveFile(path("pedidos.xlsx")).expect("Exportação do grid concluída.");
    ExportaGridPlanilha(*view);
    EXPECT_GT(QFileInfo(path("pedidos.xlsx")).size(), 0);
    // Stops the test here if no dialog was recorded, as the next lines read entry 0.
    ASSERT_EQ(dialogs->saveRequests().size(), 1u);
    EXPECT_EQ(dialogs->saveRequests()[0].title.toStdString(), "Exportar dados do grid");
    EXPECT_EQ(dialogs->saveRequests()[0].filter.toStdString(), "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    EXPECT_EQ(dialogs->messages().back().icon, ui::MsgIcon::Information);
}

TEST_F(GridExportRoutinesTest, CancelAndRefusedReplacementWriteNothing)
{
    // An empty file name stands for a cancelled dialog.
    dialogs->answerSaveFile(QString());
    ExportaGridPlanilha(*view);
    EXPECT_TRUE(dialogs->messages().empty());

    QFile existing(path("antigo.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Three bytes, so a size of 3 later means the file was left alone, and a larger one that a
    // workbook replaced it.
    existing.write("old");
    existing.close();
    dialogs->answerSaveFile(path("antigo.xlsx")).expect("Arquivo já existe. Deseja substituí-lo?", ui::mrNo);
    ExportaGridPlanilha(*view);
    EXPECT_EQ(QFileInfo(path("antigo.xlsx")).size(), 3);
    // The question is still the last message, so no completion message followed the No.
    EXPECT_EQ(dialogs->messages().back().buttons, ui::MsgButtons::YesNo);

    dialogs->answerSaveFile(path("antigo.xlsx"))
        .expect("Arquivo já existe. Deseja substituí-lo?", ui::mrYes)
        .expect("Exportação do grid concluída.");
    ExportaGridPlanilha(*view);
    EXPECT_GT(QFileInfo(path("antigo.xlsx")).size(), 3);
}

TEST_F(GridExportRoutinesTest, OtherExtensionsAreRefused)
{
    dialogs->answerSaveFile(path("x.csv"));
    try {
        ExportaGridPlanilha(*view);
        // Reached only when the export did not throw.
        FAIL() << "no error";
    } catch (const grid::GridError& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_FALSE(QFileInfo::exists(path("x.csv")));
    EXPECT_TRUE(dialogs->messages().empty());
}

} // namespace
